#include "sensor/qzelethernetconnection.h"

#include "platform/tcpstream.h"
#include "sensor/sensorlogging.h"

QZelEthernetConnection::QZelEthernetConnection(QObject* parent)
    : QZelConnection(parent, '\n')
    , m_socket(new TcpStream)
{
    setName("192.168.0.10");
    setExtra(10940);
}

QZelEthernetConnection::~QZelEthernetConnection() = default;

int QZelEthernetConnection::write(const QByteArray& data)
{
    // A far end that has hung up never gets the frame: the link is lost before it is sent, not
    // after a reply that cannot come, and whoever asked knows that nothing went out.
    if (!isOpen() || isInWaitingHook() || checkFarEnd()) {
        return 0;
    }
    // A frame goes out in one send; a shorter count is a failed send, never resent in parts.
    const int n = m_socket->send(data.constData(), data.size());
    if (n < data.size()) {
        // A connection its far end reset refuses what is sent to it.
        checkFarEnd();
    }
    return QZelConnection::write(data.left(qMax(n, 0)));
}

void QZelEthernetConnection::purge() {}

QZelConnection::ConnectionType QZelEthernetConnection::type() const
{
    return EthernetConnectionType;
}

bool QZelEthernetConnection::isOpen() const
{
    // A lost link keeps its descriptor until it is closed, but nothing goes over it.
    return m_socket->isOpen() && !isLost();
}

bool QZelEthernetConnection::open(const QByteArray& name, long extra)
{
    // The descriptor of a lost link leads nowhere: it is replaced, not kept.
    if (isLost()) {
        m_socket->close();
    }
    QZelConnection::open(name, extra);
    if (m_socket->isOpen()) {
        return true;
    }
    // Only numeric addresses: a name lookup could block far longer than the connect may take.
    const QByteArray host = name.toLower() == "localhost" ? QByteArray("127.0.0.1") : name;
    quint32 address = 0;
    if (!TcpStream::parseAddress(host, &address) || extra < 0 || extra > 65535) {
        return false;
    }
    if (!m_socket->connectTo(address, quint16(extra), kConnectTimeout)) {
        qCInfo(lcSensor) << "Connect to" << name << extra << "failed:" << m_socket->errorString();
        return false;
    }
    // The receive buffer keeps the system's size: shrunk to one chunk, Linux closes the TCP
    // window so far that every scan reply of several kilobytes waits on delayed
    // acknowledgements, about 40 ms a round.
    return true;
}

void QZelEthernetConnection::close()
{
    m_socket->close();
    QZelConnection::close();
}

int QZelEthernetConnection::inputDescriptor() const
{
    return m_socket->descriptor();
}

bool QZelEthernetConnection::setWakeThreshold(int bytes)
{
    return m_socket->setWakeThreshold(bytes);
}

int QZelEthernetConnection::readPending()
{
    if (!m_socket->isOpen()) {
        return -1;
    }
    const int n = m_socket->receive(m_block.get(), kPendingBlock, 0);
    if (n > 0) {
        pushReceived(m_block.get(), n);
    }
    return n;
}

int QZelEthernetConnection::read(int size, int timeout)
{
    if (!m_socket->isOpen() || size > kChunkSize) {
        return -1;
    }
    if (size <= 0) {
        return 0;
    }
    const int n = m_socket->receive(m_chunk, size, timeout);
    if (n > 0) {
        pushReceived(m_chunk, n);
    }
    return n;
}
