#include "areas/kinds/regionratiotype.h"

#include "areas/regiongeometry.h"

namespace {

double rightEdge(const QPainterPath& path)
{
    const QRectF extent = path.controlPointRect();
    return extent.x() + extent.width();
}

QVector<QPoint> scaledAbout(const QVector<QPoint>& points, const QPoint& centre, double ratio)
{
    QVector<QPoint> result;
    result.reserve(points.size());
    const QPointF c(centre);
    for (const QPoint& point : points) {
        result.append(point == centre ? point : roundPoint(c + (QPointF(point) - c) * ratio));
    }
    return result;
}

}  // namespace

QByteArray RegionRatioType::encodeRegion(const QVector<QPoint>& points, const QPoint& origin,
                                         int step, bool* fits) const
{
    return encodeForwardDistance(points, origin, step, fits);
}

QVector<QPoint> RegionRatioType::decodeRegion(const QByteArray& text, const QByteArray&,
                                              const QPoint& origin, int* consumed, int step) const
{
    return decodeForwardDistance(text, origin, consumed, step);
}

QVector<QPoint> RegionRatioType::insertPoint(const QVector<QPoint>& points, const QPoint& centre,
                                             const QPoint& point,
                                             const QPainterPath& masterOutline) const
{
    return insertFirstPoint(points, centre, point, masterOutline);
}

QVector<QPoint> RegionRatioType::movePoint(const QVector<QPoint>& points, const QPoint& centre,
                                           int index, const QPoint& point,
                                           const QPainterPath& masterOutline) const
{
    return fitPoints(replaced(points, index, point), centre, masterOutline);
}

QVector<QPoint> RegionRatioType::fitPoints(const QVector<QPoint>& points, const QPoint& centre,
                                           const QPainterPath& masterOutline) const
{
    // A master that itself follows a master keeps its forward distance in its first point.
    const bool masterHoldsDistance =
        m_masterType && m_masterType->isDependent() && !m_masterPoints.isEmpty();
    const int candidate =
        masterHoldsDistance ? m_masterPoints.first().x() : truncateToInt(rightEdge(masterOutline));
    return holdAhead(points, centre, clampDistance(candidate));
}

QPainterPath RegionRatioType::outline(const QVector<QPoint>& points, const QPoint& centre,
                                      const QPainterPath& masterOutline) const
{
    if (points.isEmpty() || points.first().x() <= centre.x() || !m_masterType) {
        return QPainterPath();
    }
    const double ahead = double(points.first().x()) - centre.x();
    const QSharedPointer<RegionType> master = m_masterType;
    if (!master->isDependent()) {
        const double reach = rightEdge(masterOutline) - centre.x();
        if (reach <= 0) {
            return QPainterPath();
        }
        return master->outline(scaledAbout(m_masterPoints, centre, ahead / reach), centre,
                               masterOutline);
    }
    const QSharedPointer<RegionType> grandMaster = master->masterType();
    if (!grandMaster) {
        return QPainterPath();
    }
    const QPainterPath grandOutline =
        grandMaster->outline(master->masterPoints(), master->masterCenter(), QPainterPath());
    if (master->type() != type()) {
        // On a fan or straight master the region is drawn like its master at its own distance.
        return master->outline(points, centre, grandOutline);
    }
    // A ratio of a ratio scales the grand-master's own shape directly.
    const double reach = rightEdge(grandOutline) - centre.x();
    if (reach <= 0) {
        return QPainterPath();
    }
    return grandMaster->outline(scaledAbout(master->masterPoints(), centre, ahead / reach),
                                master->masterCenter(), QPainterPath());
}
