#ifndef TABLECOORDINATES_H
#define TABLECOORDINATES_H

#include <QPointF>

// The coordinate tables show a region point as the plot shows it: mirrored first (y negated)
// when the plot is flipped, then turned by the plot's rotation from the forward axis toward the
// left one. Cartesian columns hold (X, Y) = (-y', x'), X to the right and Y forward; polar
// columns hold R and Th, Th in degrees over (-90, 270] with 90 straight ahead.

/// A region point (millimetres, x forward, y left) as the table's two values.
QPointF toTableCoordinates(const QPointF& point, double rotation, bool flipped, bool polar);

/// The region point whose table values are `values`: the inverse of toTableCoordinates.
QPointF fromTableCoordinates(const QPointF& values, double rotation, bool flipped, bool polar);

/// A shown value rounded to whole millimetres, halves toward +infinity.
int roundedTableValue(double value);

#endif
