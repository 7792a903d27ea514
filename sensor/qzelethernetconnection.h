#ifndef QZELETHERNETCONNECTION_H
#define QZELETHERNETCONNECTION_H

#include <memory>

#include "sensor/qzelconnection.h"

class TcpStream;

/// Link to the sensor over TCP.
class QZelEthernetConnection : public QZelConnection
{
    Q_OBJECT

public:
    /// Largest chunk one read takes.
    static constexpr int kChunkSize = 2048;
    /// A sensor on the local network answers a connect at once; a caller retries on its own.
    static constexpr int kConnectTimeout = 10;

    explicit QZelEthernetConnection(QObject* parent = nullptr);
    ~QZelEthernetConnection() override;

    int write(const QByteArray& data) override;
    void purge() override;
    ConnectionType type() const override;
    bool isOpen() const override;

public slots:
    bool open(const QByteArray& name, long extra) override;
    void close() override;
    int read(int size, int timeout) override;

protected:
    int inputDescriptor() const override;
    int readPending() override;
    bool setWakeThreshold(int bytes) override;

private:
    std::unique_ptr<TcpStream> m_socket;
    char m_chunk[kChunkSize];
    std::unique_ptr<char[]> m_block{new char[kPendingBlock]};
};

#endif
