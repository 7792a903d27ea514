#include "platform/tcpstream.h"

#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

TcpStream::~TcpStream()
{
    close();
}

bool TcpStream::parseAddress(const QByteArray& text, quint32* address)
{
    in_addr parsed{};
    if (inet_pton(AF_INET, text.constData(), &parsed) != 1 || parsed.s_addr == INADDR_NONE) {
        return false;
    }
    *address = parsed.s_addr;
    return true;
}

bool TcpStream::connectTo(quint32 address, quint16 port, int timeout)
{
    close();
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (fd < 0) {
        m_error = QString::fromLocal8Bit(strerror(errno));
        return false;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(port);
    peer.sin_addr.s_addr = address;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) != 0) {
        if (errno != EINPROGRESS) {
            m_error = QString::fromLocal8Bit(strerror(errno));
            ::close(fd);
            return false;
        }
        pollfd p{fd, POLLIN | POLLOUT, 0};
        if (poll(&p, 1, timeout) <= 0) {
            m_error = QStringLiteral("Connection timed out");
            ::close(fd);
            return false;
        }
        // A refused connect also reports the socket ready; only SO_ERROR tells the two apart.
        int error = 0;
        socklen_t length = sizeof error;
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
            m_error = QString::fromLocal8Bit(strerror(error != 0 ? error : errno));
            ::close(fd);
            return false;
        }
    }
    // Frames are small and each waits for its reply: sending them at once matters more than
    // coalescing.
    int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    m_fd = fd;
    m_error.clear();
    return true;
}

void TcpStream::close()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

int TcpStream::bytesWaiting() const
{
    int count = 0;
    if (m_fd < 0 || ioctl(m_fd, FIONREAD, &count) != 0) {
        return 0;
    }
    return count;
}

bool TcpStream::setWakeThreshold(int bytes)
{
    const int value = qMax(bytes, 1);
    return m_fd >= 0 && setsockopt(m_fd, SOL_SOCKET, SO_RCVLOWAT, &value, sizeof value) == 0;
}

int TcpStream::receive(char* buffer, int size, int timeout)
{
    if (m_fd < 0) {
        return -1;
    }
    // A read that must not wait needs no poll first: every system call counts when a stream
    // delivers a thousand replies a second.
    if (timeout > 0) {
        pollfd p{m_fd, POLLIN, 0};
        const int ready = poll(&p, 1, timeout);
        if (ready <= 0) {
            return ready < 0 ? -1 : 0;
        }
    }
    const ssize_t n = recv(m_fd, buffer, size_t(size), MSG_DONTWAIT);
    if (n < 0) {
        return (errno == EAGAIN || errno == EWOULDBLOCK) ? 0 : -1;
    }
    return int(n);
}

int TcpStream::send(const char* bytes, int size)
{
    if (m_fd < 0) {
        return -1;
    }
    // Without MSG_NOSIGNAL a sensor that closed the connection would end the whole program.
    const ssize_t n = ::send(m_fd, bytes, size_t(size), MSG_NOSIGNAL);
    return n < 0 ? -1 : int(n);
}
