#ifndef HELDPIPE_H
#define HELDPIPE_H

#include <QByteArray>
#include <QFile>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

/// A named pipe with a few bytes in it, whose writing end the test holds: a reader's open does
/// not wait, but a reader that reads it waits for its end. That end comes when the test lets
/// go, or from a guard after a while, so that a program that reads the pipe does not hang the
/// test for ever.
class HeldPipe
{
public:
    ~HeldPipe() { release(); }

    bool create(const QString& path, const QByteArray& bytes)
    {
        const QByteArray name = QFile::encodeName(path);
        if (::mkfifo(name.constData(), 0600) != 0) {
            return false;
        }
        m_fd = ::open(name.constData(), O_RDWR | O_NONBLOCK);
        if (m_fd < 0 || ::write(m_fd, bytes.constData(), size_t(bytes.size())) != bytes.size()) {
            return false;
        }
        m_guard = std::thread([this] {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (!m_released.wait_for(lock, std::chrono::seconds(10), [this] { return m_done; })) {
                ::close(m_fd);
                m_fd = -1;
            }
        });
        return true;
    }

    /// What is left in the pipe; the pipe is closed after.
    QByteArray release()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_released.notify_all();
        if (m_guard.joinable()) {
            m_guard.join();
        }
        QByteArray left;
        if (m_fd >= 0) {
            char buffer[256];
            ssize_t count = 0;
            while ((count = ::read(m_fd, buffer, sizeof buffer)) > 0) {
                left.append(buffer, int(count));
            }
            ::close(m_fd);
            m_fd = -1;
        }
        return left;
    }

private:
    int m_fd = -1;
    bool m_done = false;
    std::mutex m_mutex;
    std::condition_variable m_released;
    std::thread m_guard;
};

#endif
