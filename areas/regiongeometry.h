#ifndef REGIONGEOMETRY_H
#define REGIONGEOMETRY_H

#include <QLineF>
#include <QPainterPath>
#include <QPoint>
#include <QPointF>
#include <QPolygonF>
#include <QVector>

// Geometry shared by the region kinds and the region. Millimetres in the sensor's plane, x
// forward and y to the left; angles named "line angle" are QLineF's (counter-clockwise from +x
// with y taken as pointing down), "sensor angle" is the sensor's own (90 ahead, 180 left).

/// `points` sorted ascending by (line angle from `centre` + 180) mod 360: from straight behind
/// the centre through the left, ahead and the right.
QVector<QPoint> sortedByAngle(QVector<QPoint> points, QPoint centre);
/// The ordering of sortedByAngle for real points.
bool angleLess(const QPointF& a, const QPointF& b, const QPointF& centre);
/// The sort key of sortedByAngle.
double angleKey(const QPointF& point, const QPointF& centre);

double pointDistance(const QPointF& a, const QPointF& b);

/// The path united with its own stroke of `width` (bevel joins).
QPainterPath widenPath(const QPainterPath& path, double width);
/// The outline together with everything between `origin` and it.
QPainterPath unionWithWedges(const QPainterPath& outline, QPoint origin);
/// The outline with the pockets that lie behind a nearer part of it, as seen from `origin`.
QPainterPath addShadows(const QPainterPath& outline, QPoint origin, double length);

enum SegmentCrossing
{
    ParallelSegments = 0,
    SegmentsCross = 1,
    LinesCrossOutside = 2
};

/// Crossing of p1-p2 with p3-p4. `crossing` receives the crossing of the two lines whenever
/// they are not parallel, also when it lies outside a segment.
int intersectSegments(const QPointF& p1, const QPointF& p2, const QPointF& p3, const QPointF& p4,
                      QPointF* crossing = nullptr);
/// Crossings of the segment a-b with the closed polygon, in the order its edges are walked.
QVector<QPointF> polygonCrossings(const QPolygonF& polygon, const QPointF& a, const QPointF& b);
/// The crossings of polygonCrossings nearest to and farthest from a (the first of equally near
/// or far ones), without a list of them; false when there is none.
bool extremeCrossings(const QPolygonF& polygon, const QPointF& a, const QPointF& b,
                      QPointF* nearest, QPointF* farthest);

enum class OutlineClosure
{
    OpenPolyline,
    ClosedPolygon
};

/// The crossing of `segment` with the outline's edges that lies farthest from the sensor origin
/// (on equal distances the earlier edge's). Crossings at the segment's start do not count, and
/// `segment.p1()` is the answer when none is left; `found` tells that case apart. A closed
/// outline also has the edge from its last vertex back to its first; one of 2 vertices or fewer
/// encloses nothing and is never crossed.
QPointF farthestCrossing(const QPolygonF& outline, const QLineF& segment, OutlineClosure closure,
                         bool* found = nullptr);

/// Degrees from 0 up to 360, seen from `centre`: 90 straight ahead (+x), 180 left (+y).
double sensorAngle(const QPointF& point, const QPointF& centre);
/// The point at `distance` from `centre` in the direction of `angle` (sensor angle, degrees).
QPointF pointAtSensorAngle(const QPointF& centre, double distance, double angle);
/// The point at `distance` from the sensor in the direction of `angle` as the polar coordinate
/// tables give it (sensor angle: 90 straight ahead, 180 left, negative angles to the right).
QPointF polarToPoint(double distance, double angle);

/// Rounds halves up like qRound, but saturates at the int range and maps NaN to 0 instead of
/// overflowing: decoded sensor text can hold anything.
int roundToInt(double value);
QPoint roundPoint(const QPointF& point);
/// Cuts toward zero, saturating like roundToInt.
int truncateToInt(double value);
/// A 64-bit result held to the int range.
int saturateToInt(qint64 value);

#endif
