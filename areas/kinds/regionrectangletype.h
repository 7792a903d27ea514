#ifndef REGIONRECTANGLETYPE_H
#define REGIONRECTANGLETYPE_H

#include "areas/kinds/regionsingletype.h"

/// An axis-aligned rectangle, together with the wedge between it and the centre that sees it.
class RegionRectangleType : public RegionSingleType
{
public:
    RegionTypeEnum type() const override { return RectangleType; }
    RegionTypeChar letter() const override { return RectangleChar; }

    QByteArray encodeRegion(const QVector<QPoint>& points, const QPoint& origin, int step,
                            bool* fits = nullptr) const override;
    QVector<QPoint> decodeRegion(const QByteArray& text, const QByteArray& profile,
                                 const QPoint& origin, int* consumed, int step) const override;

    /// Four corners (x1, y1), (x2, y1), (x2, y2), (x1, y2).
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
