#include "editor/teachingpipeline.h"

#include <cmath>

#include "areas/regiongeometry.h"

namespace {

constexpr double kSamePoint = 1e-12;

bool samePoint(const QPointF& a, const QPointF& b)
{
    return std::abs(a.x() - b.x()) <= kSamePoint && std::abs(a.y() - b.y()) <= kSamePoint;
}

double length(const QPointF& point)
{
    return std::hypot(point.x(), point.y());
}

double manhattanLength(const QPointF& point)
{
    return std::abs(point.x()) + std::abs(point.y());
}

// Moves W's points in the window (i - l, i + l) onto the near side of the disc around `centre`
// where they lie beyond it.
void erodeAround(QVector<QPointF>& w, const QPointF& centre, double radius, int i, int l)
{
    const double d = length(centre);
    const QLineF toCentre(QPointF(), centre);
    const int first = std::max(0, i - l + 1);
    const int last = std::min(w.size() - 1, i + l - 1);
    for (int j = first; j <= last; ++j) {
        const double h = length(w.at(j));
        if (h <= 0) {
            continue;
        }
        const double cosTheta =
            std::cos(QLineF(QPointF(), w.at(j)).angleTo(toCentre) * M_PI / 180.0);
        const double discriminant =
            4.0 * d * d * cosTheta * cosTheta - 4.0 * (d * d - radius * radius);
        if (discriminant < 0) {
            // The ray passes beside the disc (the scan's points lie farther apart than the
            // step the window was sized with): the disc does not reach it.
            continue;
        }
        const double t = (2.0 * d * cosTheta - std::sqrt(discriminant)) * 0.5;
        if (t <= 0) {
            // Both crossings lie behind the sensor: the ray points away from the disc.
            continue;
        }
        w[j] = withLength(w.at(j), std::min(h, t));
    }
}

template <typename Length>
QVector<QPointF> scaleInside(const TeachingSamples& samples, Length newLength)
{
    QVector<QPointF> result;
    result.reserve(samples.size());
    for (const TeachingSample& sample : samples) {
        result.append(sample.inside ? withLength(sample.point, newLength(length(sample.point)))
                                    : sample.point);
    }
    return result;
}

QPointF heldToRanges(const QPointF& point, double minimumRange, double maximumRange)
{
    const double l = length(point);
    if (maximumRange < l) {
        return withLength(point, maximumRange);
    }
    if (minimumRange > l) {
        return withLength(point, minimumRange);
    }
    return point;
}

}  // namespace

QPointF withLength(const QPointF& point, double newLength)
{
    const double l = length(point);
    if (l <= 0) {
        return point;
    }
    return point * (newLength / l);
}

QPointF farthestCrossing(const QPolygonF& region, const QLineF& segment)
{
    return farthestCrossing(region, segment, OutlineClosure::ClosedPolygon);
}

TeachingSamples clipSamplesToRegion(const QVector<QPointF>& points, const QPolygonF& region,
                                    const QPointF& centre)
{
    TeachingSamples samples;
    samples.reserve(points.size());
    for (const QPointF& p : points) {
        if (samePoint(p, centre)) {
            samples.append({false, p});
        } else if (region.containsPoint(p, Qt::OddEvenFill)) {
            samples.append({true, p});
        } else {
            // A millimetre past the point, so that a point lying on the outline still meets it.
            QLineF ray(centre, p);
            ray.setLength(ray.length() + 1.0);
            samples.append({false, farthestCrossing(region, ray)});
        }
    }
    return samples;
}

QVector<QPointF> samplePoints(const TeachingSamples& samples)
{
    QVector<QPointF> points;
    points.reserve(samples.size());
    for (const TeachingSample& sample : samples) {
        points.append(sample.point);
    }
    return points;
}

QVector<QPointF> simplifyPath(const QVector<QPointF>& points, double threshold)
{
    if (points.isEmpty()) {
        return points;
    }
    QVector<QPointF> result{points.first()};
    for (int i = 1; i + 1 < points.size(); ++i) {
        const double a1 = QLineF(points.at(i - 1), points.at(i)).angle();
        const double a2 = QLineF(points.at(i), points.at(i + 1)).angle();
        if (std::abs(a2 - a1) > threshold) {
            result.append(points.at(i));
        }
    }
    result.append(points.last());
    return result;
}

QVector<QPointF> teachScan(const QVector<QPointF>& points, const QPolygonF& region,
                           const QPointF& centre, const TeachingFunction& method,
                           double angularStep)
{
    const TeachingSamples clipped = clipSamplesToRegion(points, region, centre);
    const QVector<QPointF> taught = method ? method(clipped, angularStep) : samplePoints(clipped);
    return samplePoints(clipSamplesToRegion(taught, region, centre));
}

QVector<QPointF> erodeSamples(const TeachingSamples& samples, int radius, double angularStep)
{
    const double alpha = angularStep > 0 ? angularStep : 1.0;
    QVector<QPointF> w = samplePoints(samples);
    for (int i = 0; i < samples.size(); ++i) {
        const TeachingSample& sample = samples.at(i);
        const double d = length(sample.point);
        if (!sample.inside || d <= radius) {
            continue;
        }
        const int l = static_cast<int>(std::asin(radius / d) / alpha + 0.5);
        erodeAround(w, sample.point, radius, i, l);
    }
    return w;
}

QVector<QPointF> offsetSamples(const TeachingSamples& samples, double offset)
{
    return scaleInside(samples, [offset](double l) { return l - offset > 0 ? l - offset : 0.0; });
}

QVector<QPointF> percentSamples(const TeachingSamples& samples, double percent)
{
    return scaleInside(samples, [percent](double l) { return l * (1.0 - percent / 100.0); });
}

QVector<QPointF> mergeMinimum(const QVector<QPointF>& previous, const QVector<QPointF>& current,
                              double minimumRange, double maximumRange)
{
    if (previous.size() != current.size()) {
        return current;
    }
    QVector<QPointF> result(current.size());
    for (int i = 0; i < current.size(); ++i) {
        const QPointF& c = current.at(i);
        const double l = length(c);
        if (minimumRange > l) {
            result[i] = withLength(c, minimumRange);
            continue;
        }
        const QPointF shortened = maximumRange < l ? withLength(c, maximumRange) : c;
        // Manhattan, not Euclidean: the comparison the taught outlines have always used.
        result[i] = manhattanLength(shortened) > manhattanLength(previous.at(i)) ? previous.at(i)
                                                                                 : shortened;
    }
    return result;
}

QVector<QPointF> mergeAverage(const QVector<QPointF>& previous, const QVector<QPointF>& current,
                              double minimumRange, double maximumRange)
{
    if (previous.size() != current.size()) {
        return current;
    }
    QVector<QPointF> result(current.size());
    for (int i = 0; i < current.size(); ++i) {
        const QPointF held = heldToRanges(current.at(i), minimumRange, maximumRange);
        result[i] =
            QPointF((previous.at(i).x() + held.x()) * 0.5, (previous.at(i).y() + held.y()) * 0.5);
    }
    return result;
}
