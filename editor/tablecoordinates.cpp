#include "editor/tablecoordinates.h"

#include <cmath>
#include <limits>

#include "areas/regiongeometry.h"
#include "plot/plotgeometry.h"

namespace {

// Turning a point onto the sensor's right side leaves a rounding residue of about 1e-14 degrees
// in Th, which would read as "-5.68434188608080e-14" in the table and in copied text.
constexpr double kAngleNoise = 1e-9;

QPointF mirrored(const QPointF& point, bool flipped)
{
    return flipped ? QPointF(point.x(), -point.y()) : point;
}

}  // namespace

QPointF toTableCoordinates(const QPointF& point, double rotation, bool flipped, bool polar)
{
    const QPointF shown = rotatePointAround(mirrored(point, flipped), QPointF(), rotation);
    if (!polar) {
        return QPointF(-shown.y(), shown.x());
    }
    QPointF distanceAngle = toPolar(shown, true);
    if (std::abs(distanceAngle.y()) < kAngleNoise) {
        distanceAngle.setY(0.0);
    }
    return distanceAngle;
}

QPointF fromTableCoordinates(const QPointF& values, double rotation, bool flipped, bool polar)
{
    const QPointF shown =
        polar ? polarToPoint(values.x(), values.y()) : QPointF(values.y(), -values.x());
    return mirrored(rotatePointAround(shown, QPointF(), -rotation), flipped);
}

int roundedTableValue(double value)
{
    if (!std::isfinite(value)) {
        return 0;
    }
    const double rounded = std::floor(value + 0.5);
    constexpr double low = std::numeric_limits<int>::min();
    constexpr double high = std::numeric_limits<int>::max();
    return rounded <= low    ? std::numeric_limits<int>::min()
           : rounded >= high ? std::numeric_limits<int>::max()
                             : static_cast<int>(rounded);
}
