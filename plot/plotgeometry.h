#ifndef PLOTGEOMETRY_H
#define PLOTGEOMETRY_H

#include <QPoint>
#include <QPointF>

// Frames of the plot, all in millimetres with the sensor at the origin:
// - scene frame: what the scene paints in; +x is drawn up, +y to the left;
// - sensor frame: x forward, y to the sensor's left; areas, scans and every registered item;
// - display frame: X to the sensor's right, Y forward; coordinate tables and the status line;
// - polar: distance and an angle counter-clockwise from the display X axis (0 right, 90 ahead).
// Items go from the sensor frame into the scene mirrored first (y negated while the sensor is
// flipped), then turned by the sensor rotation from +x toward +y.

/// `point` turned about `centre` by `angle` degrees from +x toward +y; its distance to the
/// centre does not change.
QPointF rotatePointAround(const QPointF& point, const QPointF& centre, double angle);

/// A sensor-frame point in the display frame: (x, y) becomes (-y, x).
QPoint toSensorPoint(const QPoint& point);

/// A display-frame point in the sensor frame: (X, Y) becomes (Y, -X).
QPoint fromSensorPoint(const QPoint& point);

/// A sensor-frame point as (distance, angle): the angle in [0, 360), or in (-90, 270] when
/// `signedAngle` is set, so that points just right of straight behind read as small negatives.
QPointF toPolar(const QPointF& point, bool signedAngle);

/// The rotation a sensor-frame item takes in the scene: a mirrored item turns the other way.
double sensorItemRotation(double sensorRotation, bool sensorFlipped);

/// A rotation in degrees as the whole degrees a dial shows: truncated toward zero, and held
/// within a dial's reach when it is out of all reason (a damaged settings file).
int dialDegrees(double rotation);

/// A scene position in the sensor frame: the exact inverse of the orientation items take, so a
/// click on a drawn vertex reports that vertex's own coordinates.
QPointF sceneToSensorFrame(const QPointF& scenePoint, double sensorRotation, bool sensorFlipped);

#endif
