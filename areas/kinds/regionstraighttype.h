#ifndef REGIONSTRAIGHTTYPE_H
#define REGIONSTRAIGHTTYPE_H

#include "areas/kinds/regionsingletype.h"

/// The part of the master's outline up to a forward distance.
class RegionStraightType : public RegionSingleType
{
public:
    RegionTypeEnum type() const override { return StraightType; }
    RegionTypeChar letter() const override { return StraightChar; }

    QByteArray encodeRegion(const QVector<QPoint>& points, const QPoint& origin, int step,
                            bool* fits = nullptr) const override;
    QVector<QPoint> decodeRegion(const QByteArray& text, const QByteArray& profile,
                                 const QPoint& origin, int* consumed, int step) const override;

    /// One point on the centre's line, between the centre and the master's far edge.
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
