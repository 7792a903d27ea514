#include "areafixtures.h"

#include <QJsonDocument>

#include "areas/abstractregionfactory.h"
#include "areas/areaobject.h"
#include "sensor/areasensor.h"

const QByteArray kRegionParameters = R"([
    {"name": "OnDelay", "default_value": 0, "values": [{"min": 0}, {"max": 5000}]},
    {"name": "OffDelay", "default_value": 0, "values": [{"min": 0}, {"max": 5000}]},
    {"name": "Hysteresis", "default_value": 0, "values": [{"min": 0}, {"max": 300}]},
    {"name": "RainFilter", "default_value": 0, "values": [{"min": 0}, {"max": 255}]},
    {"name": "RetroReflectorMode", "default_value": 0, "values": [{"min": 0}, {"max": 3}]},
    {"name": "MinimumWidth", "default_value": 0, "values": [{"min": 0}, {"max": 1000}]},
    {"name": "VariableAreaMode", "default_value": 0, "values": [{"min": 0}, {"max": 1}]},
    {"name": "OutputSelectionMode", "default_value": 0, "values": [{"min": 0}, {"max": 1}]},
    {"name": "NonDetectionOutputMode", "default_value": 0, "values": [{"min": 0}, {"max": 1}]}
])";

const QByteArray kAreaParameters = R"([
    {"name": "NoBlackDetectionMode", "default_value": 0, "values": [{"min": 0}, {"max": 3}]}
])";

QJsonArray jsonArray(const QByteArray& text)
{
    return QJsonDocument::fromJson(text).array();
}

AreaGeometry geometryOf(AreaSensor& sensor)
{
    const KivInformation* information = sensor.getInformation(false);
    AreaGeometry geometry;
    geometry.minRange = double(information->minRange());
    geometry.maxRange = double(information->areaMaxRange());
    geometry.resolution = information->rangeResolution();
    geometry.detached = information->supportsDetached();
    geometry.sections = information->supportsMultipleSections();
    geometry.excluded = information->supportsExcluded();
    geometry.maxSections = QString::fromLatin1(information->maximumSections());
    geometry.fieldOfView = sensor.sensorShape();
    return geometry;
}

QPainterPath squareField(double range)
{
    QPainterPath field;
    field.addRect(-range, -range, 2 * range, 2 * range);
    return field;
}

QSharedPointer<AreaObject> makeArea(AbstractRegionFactory* factory, int id, int regions,
                                    const AreaGeometry& geometry)
{
    QSharedPointer<AreaObject> area(new AreaObject(nullptr, factory));
    area->setId(id);
    area->setParametersModel(jsonArray(kAreaParameters));
    area->setRegionParametersModel(jsonArray(kRegionParameters));
    area->setMinRange(geometry.minRange);
    area->setMaxRange(geometry.maxRange);
    area->setRangeResolution(geometry.resolution);
    area->setSupportsDetached(geometry.detached);
    area->setFieldOfView(geometry.fieldOfView);
    area->setRegionCount(regions);
    area->setSectionsSupport(geometry.sections);
    area->setExcludedSupport(geometry.excluded);
    area->setMaxSections(geometry.maxSections);
    return area;
}
