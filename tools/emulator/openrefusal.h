#ifndef OPENREFUSAL_H
#define OPENREFUSAL_H

#include <QByteArray>
#include <QString>
#include <thread>

/// Makes the first clients of the pseudo-terminal fail to open it, as a sensor that is still
/// starting up would: the device stays locked (the lock a serial client takes) until that many
/// clients have opened and closed it again. Runs beside the server, on its own thread.
class OpenRefusal
{
public:
    OpenRefusal() = default;
    ~OpenRefusal();

    OpenRefusal(const OpenRefusal&) = delete;
    OpenRefusal& operator=(const OpenRefusal&) = delete;

    /// Refuses the next `count` opens of the device at `path`.
    bool start(const QByteArray& path, int count, QString* error);

private:
    void run();
    void release();

    int m_lockFd = -1;
    int m_notifyFd = -1;
    int m_wake[2] = {-1, -1};
    int m_left = 0;
    std::thread m_thread;
};

#endif
