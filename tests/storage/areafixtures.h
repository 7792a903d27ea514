#ifndef AREAFIXTURES_H
#define AREAFIXTURES_H

#include <QByteArray>
#include <QJsonArray>
#include <QPainterPath>
#include <QSharedPointer>
#include <QString>

class AbstractRegionFactory;
class AreaObject;
class AreaSensor;

/// What the area table hands every area of a sensor.
struct AreaGeometry
{
    double minRange = 0;
    double maxRange = 4000;
    int resolution = 1;
    bool detached = false;
    bool sections = false;
    bool excluded = false;
    QString maxSections;
    QPainterPath fieldOfView;
};

/// Region parameters as a sensor profile describes them: delays, hysteresis, rain filter,
/// retro-reflector mode, minimum width and the variable-area switches.
extern const QByteArray kRegionParameters;
/// Area parameters: the black non-detection mode.
extern const QByteArray kAreaParameters;

QJsonArray jsonArray(const QByteArray& text);
/// The geometry a connected sensor gives its areas.
AreaGeometry geometryOf(AreaSensor& sensor);
/// A square field of view of `range` around the sensor.
QPainterPath squareField(double range);
/// A new area with the geometry, both parameter models and `regions` regions.
QSharedPointer<AreaObject> makeArea(AbstractRegionFactory* factory, int id, int regions,
                                    const AreaGeometry& geometry);

#endif
