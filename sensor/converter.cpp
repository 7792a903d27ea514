#include "sensor/converter.h"

#include <QtMath>
#include <cmath>

namespace {

// Written out rather than derived: the step/angle results below are compared for equality by the
// region and plot code, so the exact double values matter.
constexpr double kTwoPi = 6.283185307179586;
constexpr double kPi = 3.141592653589793;
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kRadiansPerDegree = 0.017453292519943295;

}  // namespace

Converter::Converter(int frontStep, int totalSteps, int firstStep, int lastStep, int minRange,
                     int maxRange, int areaMaxRange)
    : frontStep(frontStep)
    , totalSteps(totalSteps)
    , firstStep(firstStep)
    , lastStep(lastStep)
    , minRange(minRange)
    , maxRange(maxRange)
    , areaMaxRange(areaMaxRange)
{}

int Converter::clampStep(int step) const
{
    // The lower bound goes last so that firstStep wins when the bounds cross.
    return qMax(firstStep, qMin(step, lastStep));
}

double Converter::stepToAngle(int step) const
{
    return double(qint64(clampStep(step)) - frontStep) * kTwoPi / totalSteps * kDegreesPerRadian;
}

int Converter::angleToStep(double angle) const
{
    // Negative angles are not moved up into (-pi, pi], and 0.5 is added here and again by the
    // rounding, so that the result is floor(totalSteps * x / 2pi) + 1, not the nearest step.
    // Areas already stored in projects and on sensors were converted with these numbers, and
    // the area code builds on them: do not "fix" the rounding.
    double x = std::fmod(angle, 360.0) * kRadiansPerDegree;
    if (x > kPi) {
        x -= kTwoPi;
    }
    const double y = totalSteps / kTwoPi * x + 0.5;
    // A NaN angle or an absurd geometry must not reach an integer conversion.
    const qint64 k = std::isfinite(y) && std::fabs(y) < 1e15 ? qRound64(y) : 0;
    const qint64 step = k + frontStep - firstStep;
    return int(qMax<qint64>(firstStep, qMin<qint64>(step, lastStep)));
}

QPointF Converter::toPoint(int step, int distance, double rotation, const QPointF& origin,
                           int limit) const
{
    double d = distance;
    if (limit >= 0) {
        d = qMax(0, qMin(distance, limit));
    }
    const double angle =
        rotation + double(qint64(clampStep(step)) - frontStep) * kTwoPi / totalSteps;
    return QPointF(origin.x() + d * std::cos(angle), origin.y() + d * std::sin(angle));
}

QPointF clampPointToRadius(const QPointF& point, double radius, const QPointF& centre)
{
    const double dx = point.x() - centre.x();
    const double dy = point.y() - centre.y();
    if (std::hypot(dx, dy) > radius) {
        const double theta = std::atan2(dy, dx);
        return QPointF(centre.x() + radius * std::cos(theta),
                       centre.y() + radius * std::sin(theta));
    }
    return point;
}
