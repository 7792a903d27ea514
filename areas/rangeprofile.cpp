#include "areas/rangeprofile.h"

#include <QtConcurrent>
#include <functional>

#include "areas/regiongeometry.h"

namespace {

// The rays reach this far beyond the maximum range, so that a region drawn up to the range
// limit is still left by every ray that enters it.
constexpr qint64 kRayOvershoot = 1000;
// Rays times polygon corners up to which a profile is computed on the calling thread.
constexpr qint64 kSequentialWork = 200000;

}  // namespace

QVector<QLineF> rangeProfileRays(const Converter& converter, const QPointF& origin)
{
    const int length = saturateToInt(qint64(converter.maxRange) + kRayOvershoot);
    QVector<QLineF> rays;
    // A span beyond any sensor's turn is a broken geometry, not a profile to compute.
    const qint64 steps = qint64(converter.lastStep) - converter.firstStep + 1;
    if (steps <= 0 || steps > Converter::kMaxSteps) {
        return rays;
    }
    rays.reserve(int(steps));
    for (qint64 step = converter.firstStep; step <= converter.lastStep; ++step) {
        rays.append(QLineF(origin, converter.toPoint(int(step), length, 0.0, QPointF(), -1)));
    }
    return rays;
}

RangePoint rayCrossingRange(const QPolygonF& polygon, const QLineF& ray)
{
    // A profile asks this once per step of the sensor: no list of the crossings is made.
    QPointF nearest;
    QPointF farthest;
    if (!extremeCrossings(polygon, ray.p1(), ray.p2(), &nearest, &farthest)) {
        return RangePoint(QPointF(0, 0), QPointF(0, 0));
    }
    return RangePoint(nearest, farthest);
}

RangePoints computeRangeProfile(const QPolygonF& polygon, const QVector<QLineF>& rays)
{
    // A small profile is over before the pool's threads would have woken up.
    if (qint64(rays.size()) * polygon.size() <= kSequentialWork) {
        RangePoints points;
        points.reserve(rays.size());
        for (const QLineF& ray : rays) {
            points.append(rayCrossingRange(polygon, ray));
        }
        return points;
    }
    // Each worker reads its own shallow copy of the polygon; the reduce runs one item at a time
    // in ray order, so the result lines up with the steps.
    const std::function<RangePoint(const QLineF&)> map = [polygon](const QLineF& ray) {
        return rayCrossingRange(polygon, ray);
    };
    const auto append = [](RangePoints& all, const RangePoint& one) { all.append(one); };
    return QtConcurrent::blockingMappedReduced<RangePoints>(
        rays, map, append,
        QtConcurrent::ReduceOptions(QtConcurrent::OrderedReduce | QtConcurrent::SequentialReduce));
}
