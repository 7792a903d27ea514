#ifndef TCPSTREAM_H
#define TCPSTREAM_H

#include <QByteArray>
#include <QString>
#include <QtGlobal>

/// A TCP connection to a numeric IPv4 address, used without an event loop.
class TcpStream
{
public:
    TcpStream() = default;
    ~TcpStream();

    TcpStream(const TcpStream&) = delete;
    TcpStream& operator=(const TcpStream&) = delete;

    /// Parses a dotted-decimal address; false for anything else, the broadcast address included.
    static bool parseAddress(const QByteArray& text, quint32* address);

    /// Connects within `timeout` ms; false when refused, unreachable or not done in time.
    bool connectTo(quint32 address, quint16 port, int timeout);
    void close();
    bool isOpen() const { return m_fd >= 0; }
    QString errorString() const { return m_error; }
    /// The open descriptor, to wait on for input; -1 when closed.
    int descriptor() const { return m_fd; }

    int bytesWaiting() const;
    /// Holds a wait for input (a poll of `descriptor`) until at least `bytes` bytes have come,
    /// or the peer has closed or failed; 1 ends it with the first byte. False when the system
    /// refuses it.
    bool setWakeThreshold(int bytes);
    /// Receives at most `size` bytes, waiting up to `timeout` ms (0: not at all); 0 when the
    /// peer has closed or nothing came, -1 on an error.
    int receive(char* buffer, int size, int timeout);
    /// One send of all bytes; the count accepted, -1 on an error (a closed peer included).
    int send(const char* bytes, int size);

private:
    int m_fd = -1;
    QString m_error;
};

#endif
