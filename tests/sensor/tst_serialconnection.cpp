#include <QSignalSpy>
#include <QtTest>

#include "sensor/qzellaprotocol.h"
#include "sensor/qzelserialconnection.h"
#include "support/emulatorprocess.h"

namespace {

constexpr int kReply = 3000;

QZelProtocolTransaction request(const QByteArray& command, const QByteArray& data = QByteArray())
{
    return QZelProtocolTransaction(command, data, QByteArray(), QByteArray());
}

}  // namespace

class TestSerialConnection : public QObject
{
    Q_OBJECT

private slots:
    void openExchangeCloseReopen();
    void secondOpenerIsRefused();
    void failedOpensLeaveLinkClosed_data();
    void failedOpensLeaveLinkClosed();
    void readAndWriteLimits();
    void pacedReplyArrivesInManyReads();
    void pacedRequestTakesItsLineTime();
};

void TestSerialConnection::openExchangeCloseReopen()
{
    EmulatorProcess emulator;
    QVERIFY2(emulator.start(EmulatorProcess::Pty), qPrintable(emulator.errorString()));
    QZelSerialConnection link;
    QCOMPARE(link.type(), QZelConnection::SerialConnectionType);
    QCOMPARE(link.name(), QByteArray("ttyACM0"));
    QZelLAProtocol protocol;
    protocol.setConnection(&link);
    for (int round = 0; round < 2; ++round) {
        QVERIFY(link.open(emulator.ptyPath(), 115200));
        const QZelProtocolTransaction reply = protocol.exchange(request("IN"), kReply);
        QVERIFY(reply.success);
        QVERIFY(reply.data.contains("product_name,5="));
        link.close();
        QVERIFY(!link.isOpen());
    }
}

void TestSerialConnection::secondOpenerIsRefused()
{
    EmulatorProcess emulator;
    QVERIFY2(emulator.start(EmulatorProcess::Pty), qPrintable(emulator.errorString()));
    QZelSerialConnection first;
    QZelSerialConnection second;
    QVERIFY(first.open(emulator.ptyPath(), 115200));
    QVERIFY(!second.open(emulator.ptyPath(), 115200));
    QVERIFY(!second.isOpen());
    first.close();
    QVERIFY(second.open(emulator.ptyPath(), 115200));
}

void TestSerialConnection::failedOpensLeaveLinkClosed_data()
{
    QTest::addColumn<bool>("missingPort");
    QTest::addColumn<long>("baud");
    QTest::newRow("no such port") << true << 115200L;
    QTest::newRow("refused baud rate") << false << 12345L;
}

void TestSerialConnection::failedOpensLeaveLinkClosed()
{
    QFETCH(bool, missingPort);
    QFETCH(long, baud);
    EmulatorProcess emulator;
    QVERIFY2(emulator.start(EmulatorProcess::Pty), qPrintable(emulator.errorString()));
    const QByteArray path =
        missingPort ? QByteArray("/dev/skarnel-no-such-port") : emulator.ptyPath();
    QZelSerialConnection link;
    QVERIFY(!link.open(path, baud));
    QVERIFY(!link.isOpen());
    // A failed open holds nothing: the port can be opened right after.
    QVERIFY(link.open(emulator.ptyPath(), 115200));
}

void TestSerialConnection::readAndWriteLimits()
{
    EmulatorProcess emulator;
    QVERIFY2(emulator.start(EmulatorProcess::Pty), qPrintable(emulator.errorString()));
    QZelSerialConnection link;
    QCOMPARE(link.read(16, 1), -1);
    QCOMPARE(link.write("#IN"), 0);
    QVERIFY(link.open(emulator.ptyPath(), 115200));
    QCOMPARE(link.read(2049, 1), -1);
    QCOMPARE(link.read(0, 1), 0);
}

void TestSerialConnection::pacedReplyArrivesInManyReads()
{
    EmulatorProcess emulator;
    QVERIFY2(emulator.start(EmulatorProcess::Pty, QStringLiteral("full"), {"--baud", "115200"}),
             qPrintable(emulator.errorString()));
    QZelSerialConnection link;
    QZelLAProtocol protocol;
    protocol.setConnection(&link);
    QSignalSpy chunks(&link, &QZelConnection::dataReceived);
    QVERIFY(link.open(emulator.ptyPath(), 115200));
    const QZelProtocolTransaction scan = protocol.exchange(request("GT", "0"), kReply);
    QVERIFY(scan.success);
    QCOMPARE(scan.data.size(), 16 + 541 * 8);
    QVERIFY2(chunks.count() > 3, qPrintable(QString::number(chunks.count())));
}

void TestSerialConnection::pacedRequestTakesItsLineTime()
{
    // A real line carries what we write no faster than its rate either; an emulator that read
    // at once would let a benchmark of a long transfer pass for many times faster than it is.
    EmulatorProcess emulator;
    QVERIFY2(emulator.start(EmulatorProcess::Pty, QStringLiteral("full"), {"--baud", "115200"}),
             qPrintable(emulator.errorString()));
    QZelSerialConnection link;
    QZelLAProtocol protocol;
    protocol.setConnection(&link);
    QVERIFY(link.open(emulator.ptyPath(), 115200));
    const QByteArray noise = QByteArray(1500, 'z') + '\n';
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(link.write(noise), noise.size());
    QVERIFY(protocol.exchange(request("GR", "0"), kReply).success);
    // Ten bit times a byte, less the few bytes a receive buffer may take at once.
    const qint64 lineMs = qint64(noise.size() - 64) * 10 * 1000 / 115200;
    QVERIFY2(timer.elapsed() >= lineMs, qPrintable(QString::number(timer.elapsed())));
}

QTEST_GUILESS_MAIN(TestSerialConnection)
#include "tst_serialconnection.moc"
