#include <QSignalSpy>
#include <QtTest>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "sensor/qzelethernetconnection.h"
#include "sensor/qzellaprotocol.h"
#include "support/emulatorprocess.h"

namespace {

constexpr int kReply = 3000;

QZelProtocolTransaction request(const QByteArray& command, const QByteArray& data = QByteArray())
{
    return QZelProtocolTransaction(command, data, QByteArray(), QByteArray());
}

// A port on which nothing listens: bound, so no one else takes it, but never listening.
class ClosedPort
{
public:
    ClosedPort()
    {
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof local;
        bind(m_fd, reinterpret_cast<sockaddr*>(&local), sizeof local);
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&local), &length);
        m_port = ntohs(local.sin_port);
    }
    ~ClosedPort() { ::close(m_fd); }
    quint16 port() const { return m_port; }

private:
    int m_fd = -1;
    quint16 m_port = 0;
};

}  // namespace

class TestEthernetConnection : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void openExchangeCloseReopen_data();
    void openExchangeCloseReopen();
    void refusedConnectIsFailure();
    void badAddressesFail_data();
    void badAddressesFail();
    void openWhileOpenKeepsSocket();
    void readAndWriteLimits();
    void peerClosingMidExchange();
    void rebootDropsAndAcceptsAgain();
    void fastStreamKeepsEveryLineWhole();
    void waitHeldForMoreTakesWhatCame();

private:
    EmulatorProcess m_emulator;
};

void TestEthernetConnection::init()
{
    QVERIFY2(m_emulator.start(EmulatorProcess::Tcp), qPrintable(m_emulator.errorString()));
}

void TestEthernetConnection::openExchangeCloseReopen_data()
{
    QTest::addColumn<QByteArray>("host");
    QTest::newRow("numeric") << QByteArray("127.0.0.1");
    QTest::newRow("localhost") << QByteArray("localhost");
    QTest::newRow("localhost any case") << QByteArray("LocalHost");
}

void TestEthernetConnection::openExchangeCloseReopen()
{
    QFETCH(QByteArray, host);
    QZelEthernetConnection link;
    QCOMPARE(link.type(), QZelConnection::EthernetConnectionType);
    QZelLAProtocol protocol;
    protocol.setConnection(&link);
    for (int round = 0; round < 2; ++round) {
        QVERIFY(link.open(host, m_emulator.port()));
        QVERIFY(link.isOpen());
        const QZelProtocolTransaction reply = protocol.exchange(request("IN"), kReply);
        QVERIFY(reply.success);
        QCOMPARE(reply.status, QByteArray("00"));
        QVERIFY(reply.data.contains("product_name,5="));
        link.close();
        QVERIFY(!link.isOpen());
        QCOMPARE(protocol.exchange(request("IN"), kReply).errorCode, 1);
    }
}

void TestEthernetConnection::refusedConnectIsFailure()
{
    // A refused connect looks "ready" to poll; reporting it as connected was the fault.
    ClosedPort closed;
    QZelEthernetConnection link;
    QVERIFY(!link.open("127.0.0.1", closed.port()));
    QVERIFY(!link.isOpen());
    QVERIFY(link.open("127.0.0.1", m_emulator.port()));
}

void TestEthernetConnection::badAddressesFail_data()
{
    QTest::addColumn<QByteArray>("host");
    QTest::newRow("host name") << QByteArray("sensor.local");
    QTest::newRow("broadcast") << QByteArray("255.255.255.255");
    QTest::newRow("short form") << QByteArray("127.1");
    QTest::newRow("empty") << QByteArray();
}

void TestEthernetConnection::badAddressesFail()
{
    QFETCH(QByteArray, host);
    QZelEthernetConnection link;
    QVERIFY(!link.open(host, m_emulator.port()));
    QVERIFY(!link.isOpen());
    QCOMPARE(link.name(), host);
}

void TestEthernetConnection::openWhileOpenKeepsSocket()
{
    QZelEthernetConnection link;
    QZelLAProtocol protocol;
    protocol.setConnection(&link);
    QVERIFY(link.open("127.0.0.1", m_emulator.port()));
    QVERIFY(link.open("10.255.0.1", 1));
    QCOMPARE(link.name(), QByteArray("10.255.0.1"));
    QVERIFY(protocol.exchange(request("WRU"), kReply).success);
}

void TestEthernetConnection::readAndWriteLimits()
{
    QZelEthernetConnection link;
    QCOMPARE(link.read(16, 1), -1);
    QCOMPARE(link.write("#IN"), 0);
    QVERIFY(link.open("127.0.0.1", m_emulator.port()));
    QCOMPARE(link.read(2049, 1), -1);
    QCOMPARE(link.read(0, 1), 0);
}

void TestEthernetConnection::peerClosingMidExchange()
{
    QZelEthernetConnection link;
    QZelLAProtocol protocol;
    protocol.setConnection(&link);
    QSignalSpy lost(&link, &QZelConnection::connectionLost);
    QVERIFY(link.open("127.0.0.1", m_emulator.port()));
    QVERIFY(m_emulator.control("drop WRU"));
    QVERIFY(protocol.exchange(request("WRU"), kReply).success);
    // Writing to the closed connection must neither kill the program nor pass as a reply.
    for (int i = 0; i < 6; ++i) {
        QVERIFY(!protocol.exchange(request("IN"), 20).success);
    }
    QCOMPARE(lost.count(), 1);
    link.close();
    QVERIFY(link.open("127.0.0.1", m_emulator.port()));
    QVERIFY(protocol.exchange(request("IN"), kReply).success);
}

void TestEthernetConnection::rebootDropsAndAcceptsAgain()
{
    QZelEthernetConnection link;
    QZelLAProtocol protocol;
    protocol.setConnection(&link);
    QVERIFY(link.open("127.0.0.1", m_emulator.port()));
    QVERIFY(protocol.exchange(request("PD"), kReply).success);
    QCOMPARE(protocol.exchange(request("RB"), kReply).status, QByteArray("00"));
    QVERIFY(!protocol.exchange(request("IN"), 50).success);
    link.close();
    QVERIFY(link.open("127.0.0.1", m_emulator.port()));
    const QZelProtocolTransaction info = protocol.exchange(request("IN"), kReply);
    QVERIFY(info.success);
    QVERIFY(info.data.contains("current_state,5=protection mode"));
}

void TestEthernetConnection::fastStreamKeepsEveryLineWhole()
{
    // Reading ahead of the lines taken out filled the reception buffer within a second of a
    // fast stream; the bytes it then dropped cut scans apart.
    m_emulator.stop();
    QVERIFY2(
        m_emulator.start(EmulatorProcess::Tcp, QStringLiteral("full"), {"--scan-period", "0.02"}),
        qPrintable(m_emulator.errorString()));
    QZelEthernetConnection link;
    QZelLAProtocol protocol;
    protocol.setConnection(&link);
    QSignalSpy crcErrors(&protocol, &QZelProtocol::crcErrorDetected);
    QVERIFY(link.open("127.0.0.1", m_emulator.port()));
    QVERIFY(protocol.send(request("GT", "1")));
    for (int i = 0; i < 1500; ++i) {
        const QZelProtocolTransaction scan = protocol.receiveTransaction("GT", kReply);
        QVERIFY2(scan.success, qPrintable(QString::number(i)));
        QCOMPARE(scan.data.size(), 16 + 541 * 8);
    }
    QCOMPARE(crcErrors.count(), 0);
    QCOMPARE(protocol.exchange(request("ST"), kReply).status, QByteArray("00"));
}

void TestEthernetConnection::waitHeldForMoreTakesWhatCame()
{
    // A wait held until more bytes came than the reply holds must still end with the reply, at
    // the end of its slice: the bytes must not wait unread until the sensor looks silent.
    QZelEthernetConnection link;
    QZelLAProtocol protocol;
    protocol.setConnection(&link);
    link.setLossDetection(kReply);
    QVERIFY(link.open("127.0.0.1", m_emulator.port()));
    for (const int awaited : {1 << 20, 1 << 20, 0}) {
        link.setAwaitedBytes(awaited);
        const QZelProtocolTransaction info = protocol.exchange(request("IN"), kReply);
        QVERIFY(info.success);
        QVERIFY(info.data.contains("current_state"));
        // "#IN00", the data (after a colon or not), the checksum and the terminator.
        const int framing = link.lastLineBytes() - info.data.size();
        QVERIFY2(framing == 10 || framing == 11, qPrintable(QString::number(framing)));
        QCOMPARE(link.failedCount(), 0);
        QVERIFY(!link.isLost());
    }
}

QTEST_GUILESS_MAIN(TestEthernetConnection)
#include "tst_ethernetconnection.moc"
