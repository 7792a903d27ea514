#include "sensor/serialportlist.h"

#include <QSerialPortInfo>

QByteArray portFromFriendlyName(const QByteArray& friendlyName)
{
    if (friendlyName.size() < 7) {
        return QByteArray();
    }
    const int close = friendlyName.lastIndexOf(')');
    if (close < 0) {
        return QByteArray();
    }
    const int open = friendlyName.lastIndexOf('(', close);
    if (open < 0) {
        return QByteArray();
    }
    return friendlyName.mid(open + 1, close - open - 1);
}

std::vector<SerialPortEntry> serialPortsFromRecords(const QVector<SerialDeviceRecord>& devices,
                                                    const std::vector<SerialPortEntry>& library)
{
    std::vector<SerialPortEntry> entries;
    for (const SerialDeviceRecord& device : devices) {
        const QByteArray& name = device.friendlyName;
        const int close = name.lastIndexOf(')');
        if (name.size() < 7 || close < 0 || name.lastIndexOf('(', close) < 0) {
            continue;
        }
        const QByteArray port = portFromFriendlyName(name);
        // A bridged pair of virtual ports is not a port to talk to a sensor through.
        if (port.contains("<->")) {
            continue;
        }
        SerialPortEntry entry{port, device.description, device.manufacturer};
        // The sensor family's USB vendor id; the match is case-sensitive as the ids are written.
        if (device.hardwareId.contains("VID_6A3F")) {
            entry.manufacturer = QStringLiteral("tavrin");
        }
        entries.push_back(entry);
    }
    for (const SerialPortEntry& candidate : library) {
        bool known = false;
        for (size_t i = 0; i < entries.size() && !known; ++i) {
            known = entries[i].port == candidate.port;
        }
        if (!known) {
            entries.push_back(candidate);
        }
    }
    return entries;
}

std::vector<SerialPortEntry> listSerialPorts()
{
    // One look at the system serves both lists: the look walks every terminal device the
    // system has, and the port watcher asks for the list every second.
    std::vector<SerialPortEntry> library;
    const auto ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo& info : ports) {
        library.push_back({info.portName().toLocal8Bit(), info.description(), info.manufacturer()});
    }
    return serialPortsFromRecords(serialDeviceRecords(ports), library);
}
