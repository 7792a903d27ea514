#include "platform/serialdevicerecord.h"

#include <QSerialPortInfo>

QByteArray usbHardwareId(quint16 vendorId, quint16 productId)
{
    return QByteArray("USB\\VID_") +
           QByteArray::number(vendorId, 16).toUpper().rightJustified(4, '0') + "&PID_" +
           QByteArray::number(productId, 16).toUpper().rightJustified(4, '0');
}

QVector<SerialDeviceRecord> presentSerialDevices()
{
    return serialDeviceRecords(QSerialPortInfo::availablePorts());
}

QVector<SerialDeviceRecord> serialDeviceRecords(const QList<QSerialPortInfo>& ports)
{
    QVector<SerialDeviceRecord> records;
    for (const QSerialPortInfo& info : ports) {
        SerialDeviceRecord record;
        record.portName = info.portName().toLocal8Bit();
        const QString description =
            info.description().isEmpty() ? QStringLiteral("Serial Port") : info.description();
        record.friendlyName = description.toLocal8Bit() + " (" + record.portName + ")";
        record.description = info.description();
        record.manufacturer = info.manufacturer();
        if (info.hasVendorIdentifier()) {
            record.hardwareId = usbHardwareId(info.vendorIdentifier(), info.productIdentifier());
        }
        records.append(record);
    }
    return records;
}
