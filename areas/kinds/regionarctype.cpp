#include "areas/kinds/regionarctype.h"

#include <algorithm>
#include <cmath>

#include "areas/kinds/regionfieldreader.h"
#include "areas/kinds/regionfieldwriter.h"
#include "areas/regiongeometry.h"

namespace {

constexpr int kRadiusWidth = 4;
constexpr int kAngleWidth = 6;
// The sensor counts arc angles in thousandths of a degree.
constexpr double kAngleScale = 1000.0;
// Rounding a point to whole millimetres moves it by at most half a millimetre on each axis, so
// by at most the square root of one half along its ray.
constexpr double kRoundingSlack = 0.75;

}  // namespace

QByteArray RegionArcType::encodeRegion(const QVector<QPoint>& points, const QPoint& origin,
                                       int step, bool* fits) const
{
    const int unit = effectiveStep(step);
    RegionFieldWriter writer(letter());
    if (points.size() < 2) {
        writer.appendUnsigned(0, kRadiusWidth);
        writer.appendUnsigned(0, kAngleWidth);
        writer.appendUnsigned(0, kAngleWidth);
        return writer.finish(fits);
    }
    const QPointF first = points.at(0) - origin;
    const QPointF second = points.at(1) - origin;
    // The radius is rounded, unlike every other length of the region strings.
    const double radius = pointDistance(QPointF(), first) / unit;
    writer.appendUnsigned(roundToInt(radius), kRadiusWidth);
    writer.appendUnsigned(roundToInt(sensorAngle(first, QPointF()) * kAngleScale), kAngleWidth);
    writer.appendUnsigned(roundToInt(sensorAngle(second, QPointF()) * kAngleScale), kAngleWidth);
    return writer.finish(fits);
}

QVector<QPoint> RegionArcType::decodeRegion(const QByteArray& text, const QByteArray&,
                                            const QPoint& origin, int* consumed, int step) const
{
    if (!startsWith(text, letter()) || text.size() < kStringLength) {
        return QVector<QPoint>();
    }
    RegionFieldReader reader(text, 1);
    const int radius = scaled(reader.readUnsigned(kRadiusWidth), step);
    const double first = reader.readUnsigned(kAngleWidth) / kAngleScale;
    const double second = reader.readUnsigned(kAngleWidth) / kAngleScale;
    QVector<QPoint> points;
    for (const double angle : {first, second}) {
        const QPoint end = roundPoint(pointAtSensorAngle(QPointF(), radius, angle));
        points.append(QPoint(saturateToInt(qint64(end.x()) + origin.x()),
                             saturateToInt(qint64(end.y()) + origin.y())));
    }
    if (consumed) {
        *consumed += kStringLength;
    }
    return points;
}

QVector<QPoint> RegionArcType::fitPoints(const QVector<QPoint>& points, const QPoint& centre,
                                         const QPainterPath& masterOutline) const
{
    if (points.isEmpty()) {
        return {centre, centre};
    }
    if (points.size() == 1) {
        // A full disc through the point, held to the maximum range like any other arc: taken
        // as it was, it came back cut to that range from its own text.
        return fitPoints({points.at(0), points.at(0)}, centre, masterOutline);
    }
    const QPointF c(centre);
    // A centre far out would make the limit negative and flip both ends through the centre.
    const double limit = std::max(0.0, m_maxRange - pointDistance(QPointF(), c));
    const double distances[] = {pointDistance(c, points.at(0)), pointDistance(c, points.at(1))};
    // Fitted ends are rounded to whole millimetres and so lie up to the slack off their common
    // radius. Fitting them again must give them back unchanged, or an arc read from its own text
    // would move: the radius is the whole millimetre the slack allows, and an end already within
    // the slack of it stays where it is.
    const double radius = std::min(
        std::floor(std::min(distances[0], distances[1]) + kRoundingSlack), std::floor(limit));
    QVector<QPoint> fitted;
    for (int i = 0; i < 2; ++i) {
        if (points.at(i) == centre || std::abs(distances[i] - radius) <= kRoundingSlack) {
            fitted.append(points.at(i));
            continue;
        }
        QLineF ray(c, points.at(i));
        ray.setLength(radius);
        fitted.append(roundPoint(ray.p2()));
    }
    return fitted;
}

QVector<QPoint> RegionArcType::turnEnds(const QVector<QPoint>& ends, const QPoint& centre,
                                        double degrees)
{
    if (ends.size() != 2) {
        return ends;
    }
    const QPointF c(centre);
    const double radius = std::floor(
        std::min(pointDistance(c, ends.at(0)), pointDistance(c, ends.at(1))) + kRoundingSlack);
    QVector<QPoint> turned;
    for (const QPoint& end : ends) {
        if (end == centre) {
            turned.append(end);
            continue;
        }
        QLineF ray(c, end);
        ray.setAngle(ray.angle() - degrees);
        ray.setLength(radius);
        const QPointF exact = ray.p2();
        // Of the whole-millimetre points around the exact end, the nearest whose distance the
        // fit takes for this radius.
        QPoint best = roundPoint(exact);
        double bestOff = -1;
        for (const double x : {std::floor(exact.x()), std::ceil(exact.x())}) {
            for (const double y : {std::floor(exact.y()), std::ceil(exact.y())}) {
                const QPoint candidate(roundToInt(x), roundToInt(y));
                const double distance = pointDistance(c, candidate);
                if (distance < radius - kRoundingSlack || distance >= radius + 1 - kRoundingSlack) {
                    continue;
                }
                const double off = QLineF(exact, QPointF(candidate)).length();
                if (bestOff < 0 || off < bestOff) {
                    best = candidate;
                    bestOff = off;
                }
            }
        }
        turned.append(best);
    }
    return turned;
}

QVector<QPoint> RegionArcType::insertPoint(const QVector<QPoint>& points, const QPoint& centre,
                                           const QPoint& point,
                                           const QPainterPath& masterOutline) const
{
    QVector<QPoint> copy = points;
    if (copy.size() == 1) {
        copy.append(point);
    }
    return fitPoints(copy, centre, masterOutline);
}

QVector<QPoint> RegionArcType::movePoint(const QVector<QPoint>& points, const QPoint& centre,
                                         int index, const QPoint& point,
                                         const QPainterPath& masterOutline) const
{
    QVector<QPoint> copy = points;
    const int other = 1 - index;
    if (index >= 0 && index < copy.size() && other >= 0 && other < copy.size()) {
        const QPointF c(centre);
        QLineF toOther(c, copy.at(other));
        if (copy.at(other) == centre) {
            toOther = QLineF(c, c + QPointF(1, 1));
            toOther.setAngle(m_defaultAngle);
        }
        // Dragging one end sets the radius of both and keeps the other end's direction.
        toOther.setLength(pointDistance(c, point));
        copy[other] = roundPoint(toOther.p2());
        copy[index] = point;
    }
    return fitPoints(copy, centre, masterOutline);
}

QPainterPath RegionArcType::outline(const QVector<QPoint>& points, const QPoint& centre,
                                    const QPainterPath&) const
{
    QPainterPath path;
    if (points.size() < 2) {
        return path;
    }
    const QVector<QPoint> sorted = sortedByAngle(points, centre);
    const QPointF c(centre);
    const QPointF a = sorted.at(0);
    const QPointF b = sorted.at(1);
    const double radius = pointDistance(c, a);
    const double start = QLineF(c, a).angle();
    const double end = QLineF(c, b).angle();
    const QRectF square(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius);
    if (start == end) {
        path.addEllipse(square);
        return path;
    }
    // The sector never spans the direction straight behind the centre.
    path.setFillRule(Qt::WindingFill);
    path.moveTo(c);
    path.arcTo(square, start, end > start ? end - start : 360.0 - (start - end));
    path.closeSubpath();
    return path;
}
