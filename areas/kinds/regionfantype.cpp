#include "areas/kinds/regionfantype.h"

#include <algorithm>

#include "areas/regiongeometry.h"

QByteArray RegionFanType::encodeRegion(const QVector<QPoint>& points, const QPoint& origin,
                                       int step, bool* fits) const
{
    return encodeForwardDistance(points, origin, step, fits);
}

QVector<QPoint> RegionFanType::decodeRegion(const QByteArray& text, const QByteArray&,
                                            const QPoint& origin, int* consumed, int step) const
{
    return decodeForwardDistance(text, origin, consumed, step);
}

QVector<QPoint> RegionFanType::insertPoint(const QVector<QPoint>& points, const QPoint& centre,
                                           const QPoint& point,
                                           const QPainterPath& masterOutline) const
{
    return insertFirstPoint(points, centre, point, masterOutline);
}

QVector<QPoint> RegionFanType::movePoint(const QVector<QPoint>& points, const QPoint& centre,
                                         int index, const QPoint& point,
                                         const QPainterPath& masterOutline) const
{
    return fitPoints(replaced(points, index, point), centre, masterOutline);
}

QVector<QPoint> RegionFanType::fitPoints(const QVector<QPoint>& points, const QPoint& centre,
                                         const QPainterPath& masterOutline) const
{
    int farthest = 0;
    const QPolygonF polygon = masterOutline.toFillPolygon();
    for (const QPointF& vertex : polygon) {
        farthest = std::max(farthest, roundToInt(pointDistance(centre, roundPoint(vertex))));
    }
    return holdAhead(points, centre, saturateToInt(qint64(centre.x()) + clampDistance(farthest)));
}

QPainterPath RegionFanType::outline(const QVector<QPoint>& points, const QPoint& centre,
                                    const QPainterPath& masterOutline) const
{
    if (points.isEmpty() || points.first().x() <= centre.x()) {
        return QPainterPath();
    }
    const double radius = double(points.first().x()) - centre.x();
    QPainterPath circle;
    circle.addEllipse(QPointF(centre), radius, radius);
    return circle.intersected(masterOutline);
}
