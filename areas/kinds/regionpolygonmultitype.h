#ifndef REGIONPOLYGONMULTITYPE_H
#define REGIONPOLYGONMULTITYPE_H

#include "areas/kinds/regionmultitype.h"

class RegionPolygonType;

/// A polygon divided into sections; drawn lines and rectangles edit it as they edit a polygon.
class RegionPolygonMultiType : public RegionMultiType
{
public:
    RegionPolygonMultiType();

    RegionTypeEnum type() const override { return PolygonMultiType; }
    RegionTypeChar letter() const override { return PolygonMultiChar; }
    RegionTypeChar profileLetter() const { return PolygonMultiProfileChar; }

    QByteArray encodeRegion(const QVector<QPoint>& points, const QPoint& origin, int step,
                            bool* fits = nullptr) const override;
    /// Unlike the plain polygon, a vertex list read here does not end with the origin; the
    /// centre is added when the region fits the points.
    QVector<QPoint> decodeRegion(const QByteArray& text, const QByteArray& profile,
                                 const QPoint& origin, int* consumed, int step) const override;

    QVector<QPoint> addLine(const QVector<QPoint>& points, const QLineF& line,
                            const QPoint& centre) override;
    QVector<QPoint> removeLine(const QVector<QPoint>& points, const QLineF& line,
                               const QPoint& centre) override;
    QVector<QPoint> addSquare(const QVector<QPoint>& points, const QPolygonF& corners,
                              const QPoint& centre) override;
    QVector<QPoint> removeSquare(const QVector<QPoint>& points, const QPolygonF& corners,
                                 const QPoint& centre) override;

private:
    RegionPolygonType* polygon() const;
};

#endif
