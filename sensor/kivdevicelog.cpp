// The sensor's internal log: read position, record transfer and erasing.
#include "sensor/kivdevice.h"

qint64 KivDevice::setLogReadPosition(qint64 position)
{
    Q_UNUSED(position);
    notAvailable("setLogReadPosition");
    return 0;
}

void KivDevice::startLogTransfer(bool developer)
{
    Q_UNUSED(developer);
    notAvailable("startLogTransfer");
}

QByteArray KivDevice::readLogRecord(bool continuous, bool developer)
{
    Q_UNUSED(continuous);
    Q_UNUSED(developer);
    notAvailable("readLogRecord");
    return QByteArray();
}

void KivDevice::stopLogTransfer()
{
    notAvailable("stopLogTransfer");
}

bool KivDevice::eraseLog()
{
    notAvailable("eraseLog");
    return false;
}
