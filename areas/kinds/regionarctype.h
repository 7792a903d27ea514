#ifndef REGIONARCTYPE_H
#define REGIONARCTYPE_H

#include "areas/kinds/regionsingletype.h"

/// A circular sector around the region's centre, given by its two ends at the same radius.
class RegionArcType : public RegionSingleType
{
public:
    RegionTypeEnum type() const override { return ArcType; }
    RegionTypeChar letter() const override { return ArcChar; }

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

    /// Both ends turned by `degrees` about `centre`, at the radius their fit gives them, so
    /// that fitting them again keeps it: rounded on their own, turned ends could land a unit
    /// nearer or farther, and turns repeated walked the radius away.
    static QVector<QPoint> turnEnds(const QVector<QPoint>& ends, const QPoint& centre,
                                    double degrees);

    /// Line angle given to an end that sits on the centre; 90 runs along -y, the right side.
    double defaultAngle() const { return m_defaultAngle; }

    /// Letter, radius and both end angles: 17 characters.
    static constexpr int kStringLength = 17;

private:
    double m_defaultAngle = 90.0;
};

#endif
