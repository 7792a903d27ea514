#ifndef QZELSERIALCONNECTION_H
#define QZELSERIALCONNECTION_H

#include <memory>

#include "sensor/qzelconnection.h"

class SerialDevice;

/// Link to the sensor over its serial port (the USB virtual COM port).
class QZelSerialConnection : public QZelConnection
{
    Q_OBJECT

public:
    /// Largest chunk one read takes.
    static constexpr int kChunkSize = 2048;

    explicit QZelSerialConnection(QObject* parent = nullptr);
    ~QZelSerialConnection() override;

    int write(const QByteArray& data) override;
    void purge() override;
    ConnectionType type() const override;
    bool isOpen() const override;

    /// The device path of a port name: a name without "/" lives in /dev.
    static QByteArray devicePath(const QByteArray& name);

public slots:
    bool open(const QByteArray& name, long extra) override;
    void close() override;
    int read(int size, int timeout) override;

protected:
    int inputDescriptor() const override;
    int readPending() override;

private:
    std::unique_ptr<SerialDevice> m_port;
    char m_chunk[kChunkSize];
    std::unique_ptr<char[]> m_block{new char[kPendingBlock]};
};

#endif
