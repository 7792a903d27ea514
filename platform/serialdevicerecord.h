#ifndef SERIALDEVICERECORD_H
#define SERIALDEVICERECORD_H

#include <QByteArray>
#include <QList>
#include <QSerialPortInfo>
#include <QString>
#include <QVector>

/// What the system tells about one present serial device, in the terms port discovery reads.
struct SerialDeviceRecord
{
    QByteArray portName;
    /// Description followed by the port name in parentheses.
    QByteArray friendlyName;
    QString description;
    QString manufacturer;
    /// "USB\VID_vvvv&PID_pppp" in upper-case hexadecimal for USB devices, else empty.
    QByteArray hardwareId;
};

/// The hardware id text of a USB device.
QByteArray usbHardwareId(quint16 vendorId, quint16 productId);

/// Serial devices present now, from the serial-port library.
QVector<SerialDeviceRecord> presentSerialDevices();
/// A short text that changes whenever a terminal device, a device node or what the device
/// manager knows of a device comes or goes: while it stays the same, so do the serial ports.
/// Costs a handful of system calls, where listing the ports walks every terminal device.
QByteArray serialDeviceFingerprint();
/// The records of the ports the serial-port library listed.
QVector<SerialDeviceRecord> serialDeviceRecords(const QList<QSerialPortInfo>& ports);

#endif
