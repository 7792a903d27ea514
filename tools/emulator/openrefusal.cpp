#include "openrefusal.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <string.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

QString systemError(const char* what)
{
    return QStringLiteral("%1: %2").arg(QString::fromLatin1(what),
                                        QString::fromLocal8Bit(strerror(errno)));
}

}  // namespace

OpenRefusal::~OpenRefusal()
{
    if (m_thread.joinable()) {
        const char stop = 0;
        if (::write(m_wake[1], &stop, 1) < 0) {
            // The thread still ends when the descriptors go away below.
        }
        m_thread.join();
    }
    release();
    for (int fd : {m_notifyFd, m_wake[0], m_wake[1]}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

bool OpenRefusal::start(const QByteArray& path, int count, QString* error)
{
    if (count <= 0) {
        return true;
    }
    m_lockFd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_lockFd < 0 || flock(m_lockFd, LOCK_EX | LOCK_NB) != 0) {
        *error = systemError("refuse: lock");
        return false;
    }
    // Watched only after the lock's own open, so that every close seen is a client's.
    m_notifyFd = inotify_init1(IN_CLOEXEC);
    if (m_notifyFd < 0 ||
        inotify_add_watch(m_notifyFd, path.constData(), IN_CLOSE_WRITE | IN_CLOSE_NOWRITE) < 0 ||
        pipe2(m_wake, O_CLOEXEC) != 0) {
        *error = systemError("refuse: watch");
        return false;
    }
    m_left = count;
    m_thread = std::thread(&OpenRefusal::run, this);
    return true;
}

void OpenRefusal::run()
{
    alignas(inotify_event) char buffer[4096];
    while (m_left > 0) {
        pollfd fds[2] = {{m_notifyFd, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        if (fds[1].revents != 0) {
            return;
        }
        const ssize_t n = ::read(m_notifyFd, buffer, sizeof buffer);
        for (ssize_t offset = 0; offset < n && m_left > 0;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
            --m_left;
            offset += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    release();
}

void OpenRefusal::release()
{
    if (m_lockFd >= 0) {
        flock(m_lockFd, LOCK_UN);
        ::close(m_lockFd);
        m_lockFd = -1;
    }
}
