#include "areas/kinds/regionstraighttype.h"

#include "areas/regiongeometry.h"

QByteArray RegionStraightType::encodeRegion(const QVector<QPoint>& points, const QPoint& origin,
                                            int step, bool* fits) const
{
    return encodeForwardDistance(points, origin, step, fits);
}

QVector<QPoint> RegionStraightType::decodeRegion(const QByteArray& text, const QByteArray&,
                                                 const QPoint& origin, int* consumed,
                                                 int step) const
{
    return decodeForwardDistance(text, origin, consumed, step);
}

QVector<QPoint> RegionStraightType::insertPoint(const QVector<QPoint>& points, const QPoint& centre,
                                                const QPoint& point,
                                                const QPainterPath& masterOutline) const
{
    return insertFirstPoint(points, centre, point, masterOutline);
}

QVector<QPoint> RegionStraightType::movePoint(const QVector<QPoint>& points, const QPoint& centre,
                                              int index, const QPoint& point,
                                              const QPainterPath& masterOutline) const
{
    return fitPoints(replaced(points, index, point), centre, masterOutline);
}

QVector<QPoint> RegionStraightType::fitPoints(const QVector<QPoint>& points, const QPoint& centre,
                                              const QPainterPath& masterOutline) const
{
    const QRectF extent = masterOutline.controlPointRect();
    return holdAhead(points, centre, clampDistance(truncateToInt(extent.x() + extent.width())));
}

QPainterPath RegionStraightType::outline(const QVector<QPoint>& points, const QPoint& centre,
                                         const QPainterPath& masterOutline) const
{
    if (points.isEmpty() || points.first().x() <= centre.x()) {
        return QPainterPath();
    }
    // A margin around the master's extent, so that the cut does not clip its other sides.
    const QRectF extent = masterOutline.controlPointRect();
    const QRectF kept(extent.x() - 10, extent.y() - 10, points.first().x() - extent.x() + 10,
                      extent.height() + 20);
    QPainterPath cut;
    cut.addRect(kept);
    return cut.intersected(masterOutline);
}
