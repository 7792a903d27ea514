#ifndef PATHFLATTENING_H
#define PATHFLATTENING_H

#include <QPainterPath>

/// The closed polygon through the points of `path` at every `step` of its length (0, step,
/// 2 step, ... below 1), each exactly where QPainterPath::pointAtPercent places it. That function
/// measures the whole path again for every point, which takes a second for a thousand points of
/// a wide sensor's outline; here the path is measured once.
QPainterPath flattenPath(const QPainterPath& path, double step);

#endif
