// Area, region and area input map commands.
#include "sensor/kivdevice.h"

QByteArray KivDevice::getRegion(int areaId, int regionId, AreaSensor::RegionReceptionMode mode)
{
    Q_UNUSED(areaId);
    Q_UNUSED(regionId);
    Q_UNUSED(mode);
    notAvailable("getRegion");
    return QByteArray();
}

QByteArray KivDevice::getRegion(int areaId, int regionId)
{
    return getRegion(areaId, regionId, DefaultMode);
}

bool KivDevice::setArea(QByteArray content, AreaSensor::RegionReceptionMode mode)
{
    Q_UNUSED(content);
    Q_UNUSED(mode);
    notAvailable("setArea");
    return false;
}

bool KivDevice::setArea(QByteArray content)
{
    return setArea(content, DefaultMode);
}

bool KivDevice::areaCommit()
{
    notAvailable("areaCommit");
    return false;
}

QByteArray KivDevice::getWriteFailureArea()
{
    notAvailable("getWriteFailureArea");
    return QByteArray();
}

QVector<int> KivDevice::getMapValue()
{
    notAvailable("getMapValue");
    return QVector<int>();
}

bool KivDevice::setMapValue(QVector<int> value)
{
    Q_UNUSED(value);
    notAvailable("setMapValue");
    return false;
}

bool KivDevice::initMapValue()
{
    notAvailable("initMapValue");
    return false;
}
