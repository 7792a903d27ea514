#include "plot/plotgeometry.h"

#include <QLineF>
#include <QtMath>
#include <algorithm>
#include <cmath>

QPointF rotatePointAround(const QPointF& point, const QPointF& centre, double angle)
{
    const double radians = qDegreesToRadians(angle);
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const QPointF d = point - centre;
    return QPointF(centre.x() + d.x() * c - d.y() * s, centre.y() + d.x() * s + d.y() * c);
}

QPoint toSensorPoint(const QPoint& point)
{
    return QPoint(-point.y(), point.x());
}

QPoint fromSensorPoint(const QPoint& point)
{
    return QPoint(point.y(), -point.x());
}

QPointF toPolar(const QPointF& point, bool signedAngle)
{
    const QLineF line(QPointF(0.0, 0.0), point);
    // QLineF counts its angle counter-clockwise with y pointing down: 0 along sensor +x,
    // 90 along sensor -y (the sensor's right), which is 0 in the display frame.
    double angle = std::fmod(450.0 - line.angle(), 360.0);
    if (signedAngle && angle > 270.0) {
        angle -= 360.0;
    }
    return QPointF(line.length(), angle);
}

double sensorItemRotation(double sensorRotation, bool sensorFlipped)
{
    return sensorFlipped ? 360.0 - sensorRotation : sensorRotation;
}

int dialDegrees(double rotation)
{
    // Beyond an int a plain truncation is undefined; far beyond a turn, any dial clamps anyway.
    constexpr double kReach = 1.0e6;
    if (!std::isfinite(rotation)) {
        return 0;
    }
    return static_cast<int>(std::clamp(rotation, -kReach, kReach));
}

QPointF sceneToSensorFrame(const QPointF& scenePoint, double sensorRotation, bool sensorFlipped)
{
    QPointF p = rotatePointAround(scenePoint, QPointF(0.0, 0.0), -sensorRotation);
    if (sensorFlipped) {
        p.setY(-p.y());
    }
    return p;
}
