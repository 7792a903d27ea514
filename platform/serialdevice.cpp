#include "platform/serialdevice.h"

#include <QElapsedTimer>

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <string.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

speed_t speedFor(int baud)
{
    switch (baud) {
        case 9600:
            return B9600;
        case 19200:
            return B19200;
        case 38400:
            return B38400;
        case 57600:
            return B57600;
        case 115200:
            return B115200;
        case 230400:
            return B230400;
        case 460800:
            return B460800;
        case 500000:
            return B500000;
        case 921600:
            return B921600;
        case 1000000:
            return B1000000;
        default:
            return B0;
    }
}

QString systemError(const char* what)
{
    return QStringLiteral("%1: %2").arg(QString::fromLatin1(what),
                                        QString::fromLocal8Bit(strerror(errno)));
}

}  // namespace

SerialDevice::~SerialDevice()
{
    close();
}

bool SerialDevice::open(const QByteArray& path, int baud)
{
    close();
    const speed_t speed = speedFor(baud);
    if (speed == B0) {
        m_error = QStringLiteral("Unsupported baud rate %1").arg(baud);
        return false;
    }
    const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        m_error = systemError("open");
        return false;
    }
    // TIOCEXCL does not hold back root, and tests run as root: the lock is what makes a second
    // opener fail.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        m_error = systemError("lock");
        ::close(fd);
        return false;
    }
    ioctl(fd, TIOCEXCL);
    termios tio{};
    if (tcgetattr(fd, &tio) != 0) {
        m_error = systemError("line settings");
        ::close(fd);
        return false;
    }
    cfmakeraw(&tio);
    tio.c_cflag &= ~tcflag_t(CSTOPB | PARENB | CRTSCTS | CSIZE);
    tio.c_cflag |= CS8 | CLOCAL | CREAD;
    tio.c_iflag &= ~tcflag_t(IXON | IXOFF | IXANY);
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    cfsetispeed(&tio, speed);
    cfsetospeed(&tio, speed);
    if (tcsetattr(fd, TCSANOW, &tio) != 0) {
        m_error = systemError("line settings");
        tcflush(fd, TCIOFLUSH);
        ::close(fd);
        return false;
    }
    // A pseudo-terminal has no modem lines and refuses this; that is no reason to fail.
    int lines = TIOCM_DTR | TIOCM_RTS;
    ioctl(fd, TIOCMBIS, &lines);
    m_fd = fd;
    m_error.clear();
    return true;
}

void SerialDevice::close()
{
    if (m_fd >= 0) {
        flock(m_fd, LOCK_UN);
        ::close(m_fd);
        m_fd = -1;
    }
}

int SerialDevice::bytesWaiting() const
{
    int count = 0;
    if (m_fd < 0 || ioctl(m_fd, FIONREAD, &count) != 0) {
        return 0;
    }
    return count;
}

int SerialDevice::read(char* buffer, int size, int timeout)
{
    if (m_fd < 0) {
        return -1;
    }
    // The descriptor does not block: a read that must not wait needs no poll first.
    if (timeout > 0) {
        pollfd p{m_fd, POLLIN, 0};
        const int ready = poll(&p, 1, timeout);
        if (ready <= 0 || !(p.revents & POLLIN)) {
            return ready < 0 ? -1 : 0;
        }
    }
    const ssize_t n = ::read(m_fd, buffer, size_t(size));
    if (n < 0) {
        return errno == EAGAIN || errno == EINTR ? 0 : -1;
    }
    return int(n);
}

int SerialDevice::write(const char* bytes, int size, int timeout)
{
    if (m_fd < 0) {
        return 0;
    }
    QElapsedTimer timer;
    timer.start();
    int written = 0;
    while (written < size) {
        const ssize_t n = ::write(m_fd, bytes + written, size_t(size - written));
        if (n > 0) {
            written += int(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) {
            break;
        }
        const qint64 left = timeout - timer.elapsed();
        if (left <= 0) {
            break;
        }
        pollfd p{m_fd, POLLOUT, 0};
        if (poll(&p, 1, int(left)) <= 0 || (p.revents & (POLLERR | POLLHUP))) {
            break;
        }
    }
    return written;
}

void SerialDevice::purge()
{
    if (m_fd >= 0) {
        tcflush(m_fd, TCIOFLUSH);
    }
}
