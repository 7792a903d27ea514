#include "areas/kinds/regionarcmultitype.h"

#include <algorithm>

#include "areas/kinds/regionarctype.h"
#include "areas/regiongeometry.h"

RegionArcMultiType::RegionArcMultiType()
    : RegionMultiType(new RegionArcType)
{}

int RegionArcMultiType::sectionLimit(const QVector<QPoint>& points, const QPoint& centre) const
{
    if (points.isEmpty()) {
        return centre.x();
    }
    if (points.size() == 2) {
        const double side =
            (double(points.at(0).y()) - centre.y()) * (double(points.at(1).y()) - centre.y());
        if (side >= 0) {
            return std::max(points.at(0).x(), points.at(1).x());
        }
    }
    // Ends on both sides of the centre: the arc reaches one radius straight ahead.
    double radius = -1;
    for (const QPoint& point : points) {
        radius = std::max(radius, pointDistance(centre, point));
    }
    return truncateToInt(radius + centre.x());
}
