#ifndef TEACHINGPIPELINE_H
#define TEACHINGPIPELINE_H

#include <QLineF>
#include <QPointF>
#include <QPolygonF>
#include <QVector>
#include <functional>

#include "editor/teachingsample.h"

// The maths of area teaching, free of widgets. Millimetres in the sensor's own plane, sensor at
// the origin; scans are one point per measured step in step order, so neighbours lie one
// angular step apart as the sensor sees them.

/// A teaching method's computation: the clipped samples and the angular step in radians in,
/// one point per sample out.
using TeachingFunction = std::function<QVector<QPointF>(const TeachingSamples&, double)>;

/// Marks the points inside `region` (odd-even rule); a point outside is moved back along its
/// ray from `centre` to the ray's last crossing with the outline, or onto `centre` when the ray
/// never meets it. A point at `centre` itself stays there and counts as outside.
TeachingSamples clipSamplesToRegion(const QVector<QPointF>& points, const QPolygonF& region,
                                    const QPointF& centre);
/// The crossing of `segment` with the closed `region` farthest from the sensor; the segment's
/// start when it crosses nowhere else.
QPointF farthestCrossing(const QPolygonF& region, const QLineF& segment);
QVector<QPointF> samplePoints(const TeachingSamples& samples);
/// Drops the inner points where the path turns by no more than `threshold` degrees. Directions
/// are compared in [0, 360) without wrapping, so a small turn across 0° keeps its point: that
/// only keeps a point too many, never loses a corner.
QVector<QPointF> simplifyPath(const QVector<QPointF>& points, double threshold);
/// One scan through clipping, the teaching method and clipping again.
QVector<QPointF> teachScan(const QVector<QPointF>& points, const QPolygonF& region,
                           const QPointF& centre, const TeachingFunction& method,
                           double angularStep);

/// Every inside point pulled in by a disc of `radius` mm rolled along the scan from the
/// sensor's side; `angularStep` in radians sizes the window of neighbours each disc reaches.
QVector<QPointF> erodeSamples(const TeachingSamples& samples, int radius, double angularStep);
/// Every inside point moved `offset` mm towards the sensor, never past it.
QVector<QPointF> offsetSamples(const TeachingSamples& samples, double offset);
/// Every inside point's distance cut by `percent` per cent.
QVector<QPointF> percentSamples(const TeachingSamples& samples, double percent);

/// The shorter of the two points by their Manhattan length, after the current one is held to
/// the ranges; a current point nearer than `minimumRange` is stretched to it whatever the
/// previous point was.
QVector<QPointF> mergeMinimum(const QVector<QPointF>& previous, const QVector<QPointF>& current,
                              double minimumRange, double maximumRange);
/// The midpoint of the previous point and the current one held to the ranges.
QVector<QPointF> mergeAverage(const QVector<QPointF>& previous, const QVector<QPointF>& current,
                              double minimumRange, double maximumRange);

/// `point` moved along its own direction to `length`; a point at the origin stays there.
QPointF withLength(const QPointF& point, double length);

#endif
