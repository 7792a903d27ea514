#include "areas/regiongeometry.h"

#include <QLineF>
#include <QPainterPathStroker>
#include <QPair>
#include <QRectF>
#include <QtConcurrent>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {

// Up to this many edges or angle ranges the worker pool costs more than it saves.
constexpr int kParallelThreshold = 11;
// Every wedge and shadow piece is widened by this much before it is united, so that pieces
// meeting along a shared edge join instead of leaving a hairline gap.
constexpr double kPieceStroke = 0.001;
constexpr double kShadowAngleWidening = 0.0001;
constexpr double kParallelDeterminant = 1e-7;
constexpr double kSameVertex = 1e-12;

const QtConcurrent::ReduceOptions kReduceOptions =
    QtConcurrent::ReduceOptions(QtConcurrent::OrderedReduce | QtConcurrent::SequentialReduce);

using Edge = QPair<QPointF, QPointF>;
using AngleRange = QPair<qreal, qreal>;

QPainterPath wedgePiece(const Edge& edge, const QPointF& origin)
{
    QPainterPath piece;
    piece.addPolygon(QPolygonF({origin, edge.first, edge.second, origin}));
    return widenPath(piece, kPieceStroke);
}

void uniteUnlessContained(QPainterPath& accumulator, const QPainterPath& piece)
{
    if (!accumulator.contains(piece)) {
        accumulator += piece;
    }
}

QVector<QPolygonF> shadowPieces(const AngleRange& range, const QPainterPath& outline,
                                const QPointF& origin, double length, const QRectF& extent)
{
    const QPointF from =
        QLineF::fromPolar(length, range.first - kShadowAngleWidening).translated(origin).p2();
    const QPointF to =
        QLineF::fromPolar(length, range.second + kShadowAngleWidening).translated(origin).p2();
    QPainterPath triangle;
    triangle.addPolygon(QPolygonF({origin, from, to}));
    triangle.closeSubpath();
    QVector<QPolygonF> kept;
    const QList<QPolygonF> polygons = triangle.subtracted(outline).toSubpathPolygons();
    for (const QPolygonF& polygon : polygons) {
        if (!polygon.contains(origin) && extent.contains(polygon.boundingRect())) {
            kept.append(polygon);
        }
    }
    return kept;
}

bool sameVertex(const QPointF& a, const QPointF& b)
{
    return std::abs(a.x() - b.x()) <= kSameVertex && std::abs(a.y() - b.y()) <= kSameVertex;
}

}  // namespace

double angleKey(const QPointF& point, const QPointF& centre)
{
    return std::fmod(QLineF(centre, point).angle() + 180.0, 360.0);
}

bool angleLess(const QPointF& a, const QPointF& b, const QPointF& centre)
{
    return angleKey(a, centre) < angleKey(b, centre);
}

QVector<QPoint> sortedByAngle(QVector<QPoint> points, QPoint centre)
{
    std::stable_sort(points.begin(), points.end(), [centre](const QPoint& a, const QPoint& b) {
        return angleLess(a, b, centre);
    });
    return points;
}

double pointDistance(const QPointF& a, const QPointF& b)
{
    return QLineF(a, b).length();
}

QPainterPath widenPath(const QPainterPath& path, double width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setJoinStyle(Qt::BevelJoin);
    return stroker.createStroke(path) + path;
}

QPainterPath unionWithWedges(const QPainterPath& outline, QPoint origin)
{
    const QPolygonF polygon = outline.toFillPolygon();
    QVector<Edge> edges;
    for (int i = 1; i < polygon.size(); ++i) {
        edges.append(Edge(polygon.at(i - 1), polygon.at(i)));
    }
    const QPointF from(origin);
    if (edges.size() < kParallelThreshold) {
        QPainterPath accumulator = outline;
        for (const Edge& edge : qAsConst(edges)) {
            uniteUnlessContained(accumulator, wedgePiece(edge, from));
        }
        return accumulator.simplified();
    }
    const std::function<QPainterPath(const Edge&)> map = [from](const Edge& edge) {
        return wedgePiece(edge, from);
    };
    const QPainterPath wedges = QtConcurrent::blockingMappedReduced<QPainterPath>(
        edges, map, uniteUnlessContained, kReduceOptions);
    QPainterPath result = outline;
    result += wedges;
    return result.simplified();
}

QPainterPath addShadows(const QPainterPath& outline, QPoint origin, double length)
{
    const QPointF from(origin);
    QVector<qreal> angles;
    const QPolygonF polygon = outline.toFillPolygon();
    for (const QPointF& vertex : polygon) {
        if (vertex != from) {
            angles.append(QLineF(from, vertex).angle());
        }
    }
    QVector<AngleRange> ranges;
    for (int i = 1; i < angles.size(); ++i) {
        if (angles.at(i) != angles.at(i - 1)) {
            const AngleRange range(angles.at(i - 1), angles.at(i));
            if (!ranges.contains(range)) {
                ranges.append(range);
            }
        }
    }
    const QRectF bounds = outline.controlPointRect();
    const QRectF extent(bounds.x() - 1, bounds.y() - 1, bounds.width() + 2, bounds.height() + 2);

    QVector<QPolygonF> pieces;
    if (ranges.size() < kParallelThreshold) {
        for (const AngleRange& range : qAsConst(ranges)) {
            pieces += shadowPieces(range, outline, from, length, extent);
        }
    } else {
        const std::function<QVector<QPolygonF>(const AngleRange&)> map =
            [outline, from, length, extent](const AngleRange& range) {
                return shadowPieces(range, outline, from, length, extent);
            };
        const auto append = [](QVector<QPolygonF>& all, const QVector<QPolygonF>& some) {
            if (!some.isEmpty()) {
                all += some;
            }
        };
        pieces = QtConcurrent::blockingMappedReduced<QVector<QPolygonF>>(ranges, map, append,
                                                                         kReduceOptions);
    }
    QPainterPath result = outline;
    for (const QPolygonF& piece : qAsConst(pieces)) {
        QPainterPath closed;
        closed.addPolygon(piece);
        closed.closeSubpath();
        result = result + widenPath(closed, kPieceStroke);
    }
    result.closeSubpath();
    return result;
}

int intersectSegments(const QPointF& p1, const QPointF& p2, const QPointF& p3, const QPointF& p4,
                      QPointF* crossing)
{
    const QPointF d1 = p2 - p1;
    const QPointF d2 = p4 - p3;
    const double det = d1.x() * d2.y() - d1.y() * d2.x();
    if (std::abs(det) < kParallelDeterminant || std::isinf(det) || std::isnan(det)) {
        return ParallelSegments;
    }
    const QPointF d3 = p3 - p1;
    const double t = (d3.x() * d2.y() - d3.y() * d2.x()) / det;
    const double u = (d3.x() * d1.y() - d3.y() * d1.x()) / det;
    if (crossing) {
        *crossing = p1 + t * d1;
    }
    return (t >= 0 && t <= 1 && u >= 0 && u <= 1) ? SegmentsCross : LinesCrossOutside;
}

namespace {

template <typename Visit>
void visitPolygonCrossings(const QPolygonF& polygon, const QPointF& a, const QPointF& b,
                           const Visit& visit)
{
    const int n = polygon.size();
    if (n <= 1) {
        return;
    }
    QPointF previous = polygon.at(0);
    for (int i = 1; i <= n; ++i) {
        const QPointF current = polygon.at(i % n);
        if (sameVertex(previous, current)) {
            continue;
        }
        QPointF crossing;
        if (intersectSegments(a, b, previous, current, &crossing) == SegmentsCross) {
            visit(crossing);
        }
        previous = current;
    }
}

}  // namespace

QVector<QPointF> polygonCrossings(const QPolygonF& polygon, const QPointF& a, const QPointF& b)
{
    QVector<QPointF> crossings;
    visitPolygonCrossings(polygon, a, b,
                          [&crossings](const QPointF& crossing) { crossings.append(crossing); });
    return crossings;
}

bool extremeCrossings(const QPolygonF& polygon, const QPointF& a, const QPointF& b,
                      QPointF* nearest, QPointF* farthest)
{
    bool found = false;
    double nearestDistance = 0;
    double farthestDistance = 0;
    visitPolygonCrossings(polygon, a, b, [&](const QPointF& crossing) {
        const double distance = pointDistance(a, crossing);
        if (!found) {
            found = true;
            *nearest = *farthest = crossing;
            nearestDistance = farthestDistance = distance;
        } else if (distance < nearestDistance) {
            nearestDistance = distance;
            *nearest = crossing;
        } else if (distance > farthestDistance) {
            farthestDistance = distance;
            *farthest = crossing;
        }
    });
    return found;
}

QPointF farthestCrossing(const QPolygonF& outline, const QLineF& segment, OutlineClosure closure,
                         bool* found)
{
    const bool closed = closure == OutlineClosure::ClosedPolygon;
    const int n = outline.size();
    const QPointF start = segment.p1();
    QPointF farthest = start;
    double farthestDistance = -1;
    if (!closed || n > 2) {
        const int last = closed ? n : n - 1;
        QPointF previous = n > 0 ? outline.at(0) : QPointF();
        for (int k = 1; k <= last; ++k) {
            const QPointF current = outline.at(k % n);
            if (sameVertex(previous, current)) {
                continue;
            }
            QPointF crossing;
            // The segment goes first so that a crossing at its start comes out as that very
            // point, which the test against the start below relies on.
            if (intersectSegments(start, segment.p2(), previous, current, &crossing) ==
                    SegmentsCross &&
                !sameVertex(crossing, start)) {
                const double distance = std::hypot(crossing.x(), crossing.y());
                if (distance > farthestDistance) {
                    farthest = crossing;
                    farthestDistance = distance;
                }
            }
            previous = current;
        }
    }
    if (found) {
        *found = farthestDistance >= 0;
    }
    return farthest;
}

double sensorAngle(const QPointF& point, const QPointF& centre)
{
    const double radians = std::atan2(-(point.y() - centre.y()), point.x() - centre.x());
    double lineAngle = radians * 180.0 / M_PI;
    if (lineAngle < 0) {
        lineAngle += 360.0;
    }
    const double angle = std::fmod(450.0 - lineAngle, 360.0);
    return angle >= 360.0 ? angle - 360.0 : angle;
}

QPointF pointAtSensorAngle(const QPointF& centre, double distance, double angle)
{
    const double lineAngle = std::fmod(std::fmod(360.0 - angle, 360.0) + 360.0, 360.0) + 90.0;
    return QLineF::fromPolar(distance, lineAngle).translated(centre).p2();
}

QPointF polarToPoint(double distance, double angle)
{
    return pointAtSensorAngle(QPointF(), distance, angle);
}

int roundToInt(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    constexpr double low = std::numeric_limits<int>::min();
    constexpr double high = std::numeric_limits<int>::max();
    const double rounded = std::floor(value + 0.5);
    return int(std::max(low, std::min(rounded, high)));
}

int truncateToInt(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    constexpr double low = std::numeric_limits<int>::min();
    constexpr double high = std::numeric_limits<int>::max();
    return int(std::max(low, std::min(std::trunc(value), high)));
}

QPoint roundPoint(const QPointF& point)
{
    return QPoint(roundToInt(point.x()), roundToInt(point.y()));
}

int saturateToInt(qint64 value)
{
    return int(
        qBound<qint64>(std::numeric_limits<int>::min(), value, std::numeric_limits<int>::max()));
}
