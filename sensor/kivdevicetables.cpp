// The range, intensity and J correction tables.
#include "sensor/kivdevice.h"

QByteArray KivDevice::correctionTableStatus(AreaSensor::CompansationTableMode mode)
{
    Q_UNUSED(mode);
    notAvailable("correctionTableStatus");
    return QByteArray();
}

QByteArray KivDevice::readCorrectionTableEntry(int entry, AreaSensor::CompansationTableMode mode)
{
    Q_UNUSED(entry);
    Q_UNUSED(mode);
    notAvailable("readCorrectionTableEntry");
    return QByteArray();
}

bool KivDevice::writeCorrectionTableEntry(int entry, QByteArray value,
                                          AreaSensor::CompansationTableMode mode)
{
    Q_UNUSED(entry);
    Q_UNUSED(value);
    Q_UNUSED(mode);
    notAvailable("writeCorrectionTableEntry");
    return false;
}

QByteArray KivDevice::jTableStatus()
{
    notAvailable("jTableStatus");
    return QByteArray();
}

QByteArray KivDevice::readJTableEntry(int entry)
{
    Q_UNUSED(entry);
    notAvailable("readJTableEntry");
    return QByteArray();
}

bool KivDevice::writeJTableEntry(int entry, QByteArray value)
{
    Q_UNUSED(entry);
    Q_UNUSED(value);
    notAvailable("writeJTableEntry");
    return false;
}
