#include "sensor/qzelserialconnection.h"

#include "platform/serialdevice.h"
#include "sensor/sensorlogging.h"

namespace {

// A write that cannot get rid of a frame within this time has failed; the reply time-out of
// the caller is far longer.
constexpr int kWriteTimeout = 1000;

}  // namespace

QZelSerialConnection::QZelSerialConnection(QObject* parent)
    : QZelConnection(parent, '\n')
    , m_port(new SerialDevice)
{
    // How a USB virtual COM port appears on Linux.
    setName("ttyACM0");
    setExtra(115200);
}

QZelSerialConnection::~QZelSerialConnection() = default;

QByteArray QZelSerialConnection::devicePath(const QByteArray& name)
{
    return name.contains('/') ? name : QByteArray("/dev/") + name;
}

int QZelSerialConnection::write(const QByteArray& data)
{
    // A hung-up line never carries the frame: the link is lost before it is sent.
    if (!isOpen() || isInWaitingHook() || checkFarEnd()) {
        return 0;
    }
    const int n = m_port->write(data.constData(), data.size(), kWriteTimeout);
    if (n < data.size()) {
        // A line hung up takes nothing more.
        checkFarEnd();
    }
    return QZelConnection::write(data.left(n));
}

void QZelSerialConnection::purge()
{
    m_port->purge();
}

QZelConnection::ConnectionType QZelSerialConnection::type() const
{
    return SerialConnectionType;
}

bool QZelSerialConnection::isOpen() const
{
    // A lost link keeps its descriptor until it is closed, but nothing goes over it.
    return m_port->isOpen() && !isLost();
}

bool QZelSerialConnection::open(const QByteArray& name, long extra)
{
    // The descriptor of a lost link leads nowhere: it is replaced, not kept.
    if (isLost()) {
        m_port->close();
    }
    QZelConnection::open(name, extra);
    if (m_port->isOpen()) {
        return true;
    }
    if (!m_port->open(devicePath(name), int(extra))) {
        qCWarning(lcSensor) << "Serial port" << name << "not opened:" << m_port->errorString();
        return false;
    }
    return true;
}

void QZelSerialConnection::close()
{
    m_port->close();
    QZelConnection::close();
}

int QZelSerialConnection::inputDescriptor() const
{
    return m_port->descriptor();
}

int QZelSerialConnection::readPending()
{
    if (!m_port->isOpen()) {
        return -1;
    }
    const int n = m_port->read(m_block.get(), kPendingBlock, 0);
    if (n > 0) {
        pushReceived(m_block.get(), n);
    }
    return n;
}

int QZelSerialConnection::read(int size, int timeout)
{
    if (!m_port->isOpen()) {
        return -1;
    }
    if (size < 1) {
        return 0;
    }
    if (size > kChunkSize) {
        return -1;
    }
    const int n = m_port->read(m_chunk, size, timeout);
    if (n > 0) {
        pushReceived(m_chunk, n);
    }
    return n;
}
