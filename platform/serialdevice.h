#ifndef SERIALDEVICE_H
#define SERIALDEVICE_H

#include <QByteArray>
#include <QString>

/// A serial device opened raw (8N1, no flow control) and exclusively, read and written without
/// an event loop so that whichever thread holds the link may use it.
class SerialDevice
{
public:
    SerialDevice() = default;
    ~SerialDevice();

    SerialDevice(const SerialDevice&) = delete;
    SerialDevice& operator=(const SerialDevice&) = delete;

    /// Opens `path` at `baud`; false (with `errorString`) when the device is missing, busy or
    /// refuses the line settings.
    bool open(const QByteArray& path, int baud);
    void close();
    bool isOpen() const { return m_fd >= 0; }
    QString errorString() const { return m_error; }
    /// The open descriptor, to wait on for input; -1 when closed.
    int descriptor() const { return m_fd; }

    /// Bytes the driver holds for reading; 0 when closed or unknown.
    int bytesWaiting() const;
    /// Reads at most `size` bytes, waiting up to `timeout` ms for the first (0: not at all); -1
    /// on an error, a line whose far end has gone included.
    int read(char* buffer, int size, int timeout);
    /// Writes all bytes unless the line stays blocked for `timeout` ms; the count written.
    int write(const char* bytes, int size, int timeout);
    /// Drops what waits in both directions.
    void purge();

private:
    int m_fd = -1;
    QString m_error;
};

#endif
