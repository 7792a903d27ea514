#ifndef REGIONRATIOTYPE_H
#define REGIONRATIOTYPE_H

#include "areas/kinds/regionsingletype.h"

/// The master's shape shrunk towards the centre by a ratio.
class RegionRatioType : public RegionSingleType
{
public:
    RegionTypeEnum type() const override { return RatioType; }
    RegionTypeChar letter() const override { return RatioChar; }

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
