#include "sensor/systemserialportsource.h"

#include "platform/serialdevicerecord.h"

std::vector<SerialPortEntry> SystemSerialPortSource::ports() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Taken before the look, so that a device that comes during it is looked for again.
    const QByteArray fingerprint = serialDeviceFingerprint();
    if (fingerprint.isEmpty() || fingerprint != m_fingerprint) {
        m_ports = listSerialPorts();
        m_fingerprint = fingerprint;
    }
    return m_ports;
}
