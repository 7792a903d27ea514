#ifndef RANGEPROFILE_H
#define RANGEPROFILE_H

#include <QLineF>
#include <QPair>
#include <QPointF>
#include <QPolygonF>
#include <QVector>

#include "sensor/converter.h"

/// Where one step's ray enters and leaves a region: (nearest, farthest) crossing.
using RangePoint = QPair<QPointF, QPointF>;
/// One pair per scan step in step order; ((0, 0), (0, 0)) where the ray misses.
using RangePoints = QVector<RangePoint>;

/// One ray per step from the first to the last, from `origin` to a point 1000 mm beyond the
/// maximum range along the step's direction from the sensor origin.
QVector<QLineF> rangeProfileRays(const Converter& converter, const QPointF& origin);
/// Nearest and farthest crossing of `ray` with the closed polygon, by distance from the ray's
/// start; a ray that touches one edge gives that point twice.
RangePoint rayCrossingRange(const QPolygonF& polygon, const QLineF& ray);
/// rayCrossingRange of every ray, in ray order, computed on the shared worker pool.
RangePoints computeRangeProfile(const QPolygonF& polygon, const QVector<QLineF>& rays);

#endif
