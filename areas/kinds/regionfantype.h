#ifndef REGIONFANTYPE_H
#define REGIONFANTYPE_H

#include "areas/kinds/regionsingletype.h"

/// The part of the master's outline within a circle around the centre.
class RegionFanType : public RegionSingleType
{
public:
    RegionTypeEnum type() const override { return FanType; }
    RegionTypeChar letter() const override { return FanChar; }

    QByteArray encodeRegion(const QVector<QPoint>& points, const QPoint& origin, int step,
                            bool* fits = nullptr) const override;
    QVector<QPoint> decodeRegion(const QByteArray& text, const QByteArray& profile,
                                 const QPoint& origin, int* consumed, int step) const override;

    /// One point on the centre's line, between the centre and the master's farthest vertex.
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
};

#endif
