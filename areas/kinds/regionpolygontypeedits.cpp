// The line and rectangle edits of the polygon kind: a shape drawn on the plot grows the region
// up to it or cuts the region back to it, as the sensor sees the region from its origin.
#include <cmath>

#include "areas/kinds/regionpolygontype.h"
#include "areas/regiongeometry.h"

namespace {

// Rays from the sensor are segments this long: the largest millimetre count an int holds.
constexpr double kRayLength = 2147483647.0;
constexpr double kSamePoint = 1e-12;
// A vertex this close to where the drawn line crosses its ray already lies on the line.
constexpr double kOnLineMargin = 1.0;
constexpr double kProbeLength = 10.0;
constexpr int kExtendTries = 500;
constexpr double kExtendStep = 5.0;
constexpr int kShrinkTries = 200;
constexpr double kShrinkStep = 1.0;

bool samePoint(const QPointF& a, const QPointF& b)
{
    return std::abs(a.x() - b.x()) <= kSamePoint && std::abs(a.y() - b.y()) <= kSamePoint;
}

double norm(const QPointF& point)
{
    return std::hypot(point.x(), point.y());
}

// Sensor angle from the sensor origin, folded into (-90, 270] so that the right side (-y) and
// the space behind it stay next to each other.
double foldedAngle(const QPointF& point)
{
    const double angle = sensorAngle(point, QPointF());
    return angle > 270.0 ? angle - 360.0 : angle;
}

double endAngle(const QLineF& line)
{
    return foldedAngle(roundPoint(line.p2()));
}

// Moves the end along the line's original direction; a negative length runs past the start
// instead of turning the direction round at every step as QLineF::setLength would.
QLineF withLength(const QLineF& line, const QPointF& unit, double length)
{
    return QLineF(line.p1(), line.p1() + unit * length);
}

QPointF unitOf(const QLineF& line)
{
    const double length = line.length();
    return length > 0 ? QPointF(line.dx() / length, line.dy() / length) : QPointF();
}

// Nudges the end outward until its rounded position looks along another sensor direction than
// it started with, so that the line's whole angular span is covered.
void extendEnd(QLineF& line)
{
    const double start = endAngle(line);
    const QPointF unit = unitOf(line);
    double length = line.length();
    const bool up = endAngle(withLength(line, unit, length + kProbeLength)) > start;
    for (int i = 0; i < kExtendTries; ++i) {
        const double angle = endAngle(line);
        if (up ? angle > start : angle < start) {
            return;
        }
        length += kExtendStep;
        line = withLength(line, unit, length);
    }
}

void shrinkEnd(QLineF& line)
{
    const double start = endAngle(line);
    const QPointF unit = unitOf(line);
    double length = line.length();
    const bool down = endAngle(withLength(line, unit, length - kProbeLength)) < start;
    for (int i = 0; i < kShrinkTries; ++i) {
        const double angle = endAngle(line);
        if (down ? angle < start : angle > start) {
            return;
        }
        length -= kShrinkStep;
        line = withLength(line, unit, length);
    }
}

QLineF swapped(const QLineF& line)
{
    return QLineF(line.p2(), line.p1());
}

QLineF extendedBothEnds(QLineF line)
{
    extendEnd(line);
    line = swapped(line);
    extendEnd(line);
    return swapped(line);
}

QLineF shrunkBothEnds(QLineF line)
{
    shrinkEnd(line);
    line = swapped(line);
    shrinkEnd(line);
    return swapped(line);
}

QLineF orderedAround(const QLineF& line, const QPointF& centre)
{
    return angleLess(line.p2(), line.p1(), centre) ? swapped(line) : line;
}

QPointF farEnd(const QPointF& through)
{
    QLineF ray(QPointF(), through);
    ray.setLength(kRayLength);
    return ray.p2();
}

// The pieces of the line between its crossings with the polyline whose middle lies inside.
QVector<QLineF> insidePieces(const QLineF& line, const QPolygonF& polyline,
                             const QPainterPath& path)
{
    QVector<QLineF> pieces;
    QPointF cut = line.p1();
    for (int i = 1; i < polyline.size(); ++i) {
        if (samePoint(polyline.at(i - 1), polyline.at(i))) {
            continue;
        }
        QPointF crossing;
        if (intersectSegments(line.p1(), line.p2(), polyline.at(i - 1), polyline.at(i),
                              &crossing) == SegmentsCross) {
            const QLineF piece(cut, crossing);
            if (path.contains(piece.center())) {
                pieces.append(piece);
            }
            cut = crossing;
        }
    }
    const QLineF last(cut, line.p2());
    if (path.contains(last.center())) {
        pieces.append(last);
    }
    return pieces;
}

QPolygonF fromSensor(const QVector<QPoint>& points)
{
    QPolygonF polyline;
    polyline.append(QPointF());
    for (const QPoint& point : points) {
        polyline.append(point);
    }
    return polyline;
}

QPointF atDistance(const QPointF& through, double distance)
{
    QLineF ray(QPointF(), through);
    ray.setLength(distance);
    return ray.p2();
}

// Adds the piece's outer ends: a piece that starts or ends with the line only adds its other end.
template <typename Add>
void addPieceEnds(const QLineF& piece, const QLineF& moved, const QLineF& line, Add add)
{
    const QPoint a = roundPoint(moved.p1());
    const QPoint b = roundPoint(moved.p2());
    if (samePoint(piece.p1(), line.p1())) {
        add(b);
    } else if (samePoint(piece.p2(), line.p2())) {
        add(a);
    } else {
        add(a);
        add(b);
    }
}

struct SpanCorners
{
    QPointF first;
    QPointF last;
};

SpanCorners angularSpan(const QPolygonF& corners)
{
    SpanCorners span{corners.first(), corners.first()};
    for (const QPointF& corner : corners) {
        if (foldedAngle(corner) < foldedAngle(span.first)) {
            span.first = corner;
        }
        if (foldedAngle(corner) > foldedAngle(span.last)) {
            span.last = corner;
        }
    }
    return span;
}

QLineF spanLine(const QPolygonF& corners)
{
    const SpanCorners span = angularSpan(corners);
    const QLineF line(span.first, span.last);
    return line.length() > 0 ? extendedBothEnds(line) : line;
}

QPair<QPointF, QPointF> nearFarPoints(const QPolygonF& points)
{
    if (points.isEmpty()) {
        return {QPointF(), QPointF()};
    }
    QPointF nearest = points.first();
    QPointF farthest = points.first();
    for (const QPointF& point : points) {
        if (norm(point) < norm(nearest)) {
            nearest = point;
        }
        if (norm(point) > norm(farthest)) {
            farthest = point;
        }
    }
    return {nearest, farthest};
}

// The rectangle's edges at its farthest corner first, then those at its nearest corner.
QVector<QLineF> outerThenInnerEdges(const QPolygonF& corners)
{
    const QPair<QPointF, QPointF> nearFar = nearFarPoints(corners);
    QVector<QLineF> far;
    QVector<QLineF> near;
    for (int i = 1; i < corners.size(); ++i) {
        const QLineF edge(corners.at(i - 1), corners.at(i));
        if (edge.p1() == nearFar.second || edge.p2() == nearFar.second) {
            far.append(edge);
        }
        if (edge.p1() == nearFar.first || edge.p2() == nearFar.first) {
            near.append(edge);
        }
    }
    return far + near;
}

void appendMissing(QVector<QPoint>& points, const QVector<QPoint>& added)
{
    for (const QPoint& point : added) {
        if (!points.contains(point)) {
            points.append(point);
        }
    }
}

void removeFirstOccurrences(QVector<QPoint>& points, const QVector<QPoint>& marked)
{
    for (const QPoint& point : marked) {
        const int index = points.indexOf(point);
        if (index >= 0) {
            points.remove(index);
        }
    }
}

}  // namespace

QVector<QPoint> RegionPolygonType::addLine(const QVector<QPoint>& points, const QLineF& line,
                                           const QPoint& centre)
{
    const QPointF c(centre);
    const QLineF working = orderedAround(line, c);
    QVector<QPoint> d = points;
    const QPainterPath path = outline(d, centre, QPainterPath());

    bool joinEnds = false;
    QVector<QPoint> marked;
    if (d.size() == 1 && d.first() == centre) {
        joinEnds = true;
    } else {
        for (const QPoint& vertex : qAsConst(d)) {
            if (intersectSegments(c, vertex, working.p1(), working.p2()) == SegmentsCross) {
                continue;  // the region already reaches past the line there
            }
            joinEnds = true;
            const QPointF f =
                farthestCrossing(QPolygonF(QVector<QPointF>{working.p1(), working.p2()}),
                                 QLineF(QPointF(), farEnd(vertex)), OutlineClosure::OpenPolyline);
            if (!samePoint(f, c) && pointDistance(f, vertex) > kOnLineMargin) {
                marked.append(vertex);  // the line lies beyond this vertex on its ray
            }
        }
    }

    const QPolygonF polyline = fromSensor(d);
    QVector<QPoint> added;
    const auto addOutside = [&added, &path](const QPoint& point) {
        if (!path.contains(QPointF(point))) {
            added.append(point);
        }
    };
    for (const QLineF& piece : insidePieces(working, polyline, path)) {
        addPieceEnds(piece, extendedBothEnds(piece), working, addOutside);
    }

    if (joinEnds) {
        const QLineF widened = extendedBothEnds(working);
        const QPainterPath nothing;
        const auto join = [&](const QPointF& end, const QPointF& widenedEnd) {
            QVector<QPoint> joined;
            const QPointF f = farthestCrossing(polyline, QLineF(QPointF(), farEnd(end)),
                                               OutlineClosure::OpenPolyline);
            double radius = 0;
            const QPainterPath* within = &path;
            if (samePoint(f, QPointF())) {
                // The ray misses the polygon: join down at the region's nearest range.
                radius = m_minRange;
                within = &nothing;
            } else if (norm(f) < norm(end)) {
                radius = norm(f);
            } else {
                return joined;
            }
            QLineF joining(atDistance(end, radius), atDistance(widenedEnd, radius));
            extendEnd(joining);
            const auto add = [&joined, within](const QPoint& point) {
                if (!within->contains(QPointF(point))) {
                    joined.append(point);
                }
            };
            add(roundPoint(end));
            if (!m_squareMode) {
                add(roundPoint(joining.p2()));
            }
            return joined;
        };
        const QVector<QPoint> second = join(working.p2(), widened.p2());
        const QVector<QPoint> first = join(working.p1(), widened.p1());
        added += first;
        added += second;
    }

    appendMissing(d, added);
    removeFirstOccurrences(d, marked);
    return fitPoints(sortedByAngle(d, centre), centre, QPainterPath());
}

QVector<QPoint> RegionPolygonType::removeLine(const QVector<QPoint>& points, const QLineF& line,
                                              const QPoint& centre)
{
    const QPointF c(centre);
    const QLineF working = orderedAround(line, c);
    const QPainterPath path = outline(points, centre, QPainterPath());
    // Work on the polygon as drawn, which passes through the centre where the outline does.
    // Its first vertex comes again at its end, which closes the polyline walked below.
    const QPolygonF drawn = path.toFillPolygon();
    QVector<QPoint> d;
    for (const QPointF& vertex : qAsConst(drawn)) {
        d.append(roundPoint(vertex));
    }

    QVector<QPoint> marked;
    for (const QPoint& vertex : qAsConst(d)) {
        QPointF crossing;
        if (intersectSegments(c, vertex, working.p1(), working.p2(), &crossing) != SegmentsCross) {
            crossing = QPointF();
        }
        if (!samePoint(crossing, c)) {
            marked.append(vertex);  // the line cuts the region before reaching this vertex
        }
    }

    const QLineF widened = extendedBothEnds(working);
    const QPolygonF polyline = fromSensor(d);
    const auto join = [&](const QPointF& end, const QPointF& widenedEnd) {
        QVector<QPoint> joined;
        bool crossed = false;
        const QPointF f = farthestCrossing(polyline, QLineF(end, farEnd(end)),
                                           OutlineClosure::OpenPolyline, &crossed);
        if (!crossed || samePoint(f, QPointF())) {
            return joined;
        }
        QLineF outward(QPointF(), widenedEnd);
        if (norm(f) > norm(end)) {
            outward.setLength(norm(f));
        }
        joined.append(roundPoint(end));
        if (!m_squareMode) {
            joined.append(roundPoint(outward.p2()));
        }
        return joined;
    };
    const QVector<QPoint> second = join(working.p2(), widened.p2());
    const QVector<QPoint> first = join(working.p1(), widened.p1());

    QVector<QPoint> added;
    const auto add = [&added](const QPoint& point) { added.append(point); };
    for (const QLineF& piece : insidePieces(working, polyline, path)) {
        addPieceEnds(piece, shrunkBothEnds(piece), working, add);
    }
    added += first;
    added += second;

    removeFirstOccurrences(d, marked);
    appendMissing(d, added);
    return fitPoints(sortedByAngle(d, centre), centre, QPainterPath());
}

QVector<QPoint> RegionPolygonType::addSquare(const QVector<QPoint>& points,
                                             const QPolygonF& corners, const QPoint& centre)
{
    if (corners.isEmpty()) {
        return fitPoints(points, centre, QPainterPath());
    }
    QVector<QPoint> result = addLine(points, spanLine(corners), centre);
    // The rectangle's own edges need no joining vertex at their ends: the span line added them.
    m_squareMode = true;
    for (const QLineF& edge : outerThenInnerEdges(corners)) {
        result = addLine(result, edge, centre);
    }
    m_squareMode = false;
    return fitPoints(result, centre, QPainterPath());
}

QVector<QPoint> RegionPolygonType::removeSquare(const QVector<QPoint>& points,
                                                const QPolygonF& corners, const QPoint& centre)
{
    if (corners.isEmpty()) {
        return fitPoints(points, centre, QPainterPath());
    }
    QVector<QPoint> result = removeLine(points, spanLine(corners), centre);
    m_squareMode = true;
    for (int i = 1; i < corners.size(); ++i) {
        result = removeLine(result, QLineF(corners.at(i - 1), corners.at(i)), centre);
    }
    m_squareMode = false;
    return fitPoints(result, centre, QPainterPath());
}
