#ifndef SYSTEMSERIALPORTSOURCE_H
#define SYSTEMSERIALPORTSOURCE_H

#include <QByteArray>
#include <mutex>

#include "sensor/serialportsource.h"

/// The machine's serial ports. The list is made again only when the system's devices have
/// changed since the last one: the port watcher asks every second, and a full look walks
/// every terminal device of the machine.
class SystemSerialPortSource : public SerialPortSource
{
public:
    std::vector<SerialPortEntry> ports() const override;

private:
    mutable std::mutex m_mutex;
    mutable QByteArray m_fingerprint;
    mutable std::vector<SerialPortEntry> m_ports;
};

#endif
