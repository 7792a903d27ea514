#ifndef SERIALPORTLIST_H
#define SERIALPORTLIST_H

#include <QByteArray>
#include <QString>
#include <vector>

#include "platform/serialdevicerecord.h"

/// One port the user can choose.
struct SerialPortEntry
{
    QByteArray port;
    QString description;
    /// "tavrin" for a port of the sensor family.
    QString manufacturer;
};

/// The text between the last "(" and the last ")" of a friendly name; empty when the name is
/// too short or lacks either.
QByteArray portFromFriendlyName(const QByteArray& friendlyName);

/// Entries for the described devices (skipping those without a port in their friendly name and
/// bridged ones), then the ports only the library knows, each port once.
std::vector<SerialPortEntry> serialPortsFromRecords(const QVector<SerialDeviceRecord>& devices,
                                                    const std::vector<SerialPortEntry>& library);

/// The serial ports present now.
std::vector<SerialPortEntry> listSerialPorts();

#endif
