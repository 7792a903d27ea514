#include "panels/sensorinformation.h"

SensorInformation::SensorInformation(QWidget* parent)
    : SkarnelPlugin(parent)
{}

QString SensorInformation::title() const
{
    return tr("Sensor Information");
}
