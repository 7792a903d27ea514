#ifndef REGIONPOLYGONTYPE_H
#define REGIONPOLYGONTYPE_H

#include "areas/kinds/regionsingletype.h"

/// A polygon joined in angular order around the centre; its point list ends with the centre.
class RegionPolygonType : public RegionSingleType
{
public:
    RegionTypeEnum type() const override { return PolygonType; }
    RegionTypeChar letter() const override { return PolygonChar; }
    /// The letter that stands alone for a polygon sent as a range profile.
    virtual RegionTypeChar profileLetter() const { return PolygonProfileChar; }

    QByteArray encodeRegion(const QVector<QPoint>& points, const QPoint& origin, int step,
                            bool* fits = nullptr) const override;
    QVector<QPoint> decodeRegion(const QByteArray& text, const QByteArray& profile,
                                 const QPoint& origin, int* consumed, int step) const override;

    QVector<QPoint> fitPoints(const QVector<QPoint>& points, const QPoint& centre,
                              const QPainterPath& masterOutline) const override;
    QVector<QPoint> insertPoint(const QVector<QPoint>& points, const QPoint& centre,
                                const QPoint& point,
                                const QPainterPath& masterOutline) const override;
    QVector<QPoint> movePoint(const QVector<QPoint>& points, const QPoint& centre, int index,
                              const QPoint& point,
                              const QPainterPath& masterOutline) const override;
    QPainterPath outline(const QVector<QPoint>& points, const QPoint& centre,
                         const QPainterPath& masterOutline) const override;

    QVector<QPoint> addLine(const QVector<QPoint>& points, const QLineF& line,
                            const QPoint& centre) override;
    QVector<QPoint> removeLine(const QVector<QPoint>& points, const QLineF& line,
                               const QPoint& centre) override;
    QVector<QPoint> addSquare(const QVector<QPoint>& points, const QPolygonF& corners,
                              const QPoint& centre) override;
    QVector<QPoint> removeSquare(const QVector<QPoint>& points, const QPolygonF& corners,
                                 const QPoint& centre) override;

    bool squareMode() const { return m_squareMode; }

    /// Polygons with more entries than this travel as a range profile.
    static constexpr int kMaxVertexPoints = 30;

    /// Reads a vertex string opened by `vertexLetter` or a profile announced by
    /// `profileChar`; the origin closes a vertex list only when `appendOrigin` is set.
    QVector<QPoint> decodePolygon(const QByteArray& text, const QByteArray& profile,
                                  const QPoint& origin, int* consumed, int step, char vertexLetter,
                                  char profileChar, bool appendOrigin) const;
    QByteArray encodePolygon(const QVector<QPoint>& points, int step, bool* fits, char vertexLetter,
                             char profileChar) const;

private:
    QVector<QPoint> decodeProfile(const QByteArray& profile, int step) const;

    bool m_squareMode = false;
};

#endif
