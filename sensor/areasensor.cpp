#include "sensor/areasensor.h"

AreaSensor::AreaSensor(QObject* parent)
    : QObject(parent)
{}

AreaSensor::~AreaSensor() = default;

void AreaSensor::notifyCommunicationReady()
{
    emit communicationReady();
}
