#include <QSignalSpy>
#include <QtTest>

#include "sensor/qzellaprotocol.h"
#include "support/scriptedconnection.h"

namespace {

QByteArray reply(const QByteArray& body)
{
    return body + QZelLAProtocol::checksum(body) + "\n";
}

}  // namespace

class TestProtocol : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sendFramesTextCommand_data();
    void sendFramesTextCommand();
    void sendRecordUsesGivenChecksum();
    void sendSkipsWriteWhileReplyIsUnread();
    void shortWriteFailsAndCountsReception();
    void receiveStripsTerminatorAndChecksum();
    void receiveRejectsBadChecksum();
    void receiveAcceptsBadChecksumWhenCheckIsOff();
    void exchangeText_data();
    void exchangeText();
    void exchangeRecordSplitsReply_data();
    void exchangeRecordSplitsReply();
    void exchangeRecordTimesOut();
    void exchangeRecordBadChecksumBecomesCodeOne();
    void repliesArriveInPieces_data();
    void repliesArriveInPieces();
    void lateRepliesArePaidOff_data();
    void lateRepliesArePaidOff();
    void withoutConnectionNothingHappens();
    void destroyedConnectionCountsAsClosed();

private:
    ScriptedConnection* m_link = nullptr;
    QZelLAProtocol* m_protocol = nullptr;
};

void TestProtocol::init()
{
    m_link = new ScriptedConnection;
    m_link->open("test", 0);
    m_protocol = new QZelLAProtocol;
    m_protocol->setConnection(m_link);
}

void TestProtocol::cleanup()
{
    delete m_protocol;
    delete m_link;
}

void TestProtocol::sendFramesTextCommand_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QByteArray>("frame");
    QTest::newRow("plain") << QByteArray("IN") << QZelLAProtocol::buildFrame("IN");
    QTest::newRow("hash not doubled") << QByteArray("#IN") << QZelLAProtocol::buildFrame("IN");
    QTest::newRow("with data") << QByteArray("CR0001") << QZelLAProtocol::buildFrame("CR0001");
}

void TestProtocol::sendFramesTextCommand()
{
    QFETCH(QByteArray, command);
    QFETCH(QByteArray, frame);
    QVERIFY(m_protocol->send(command));
    QCOMPARE(m_link->written(), QList<QByteArray>({frame}));
}

void TestProtocol::sendRecordUsesGivenChecksum()
{
    QVERIFY(m_protocol->send(QZelProtocolTransaction("CW", "01", "", "ZZZZ")));
    QVERIFY(m_protocol->send(QZelProtocolTransaction("#CW", "01", "", "")));
    QCOMPARE(m_link->written().at(0), QByteArray("#CW01ZZZZ\n"));
    QCOMPARE(m_link->written().at(1), QZelLAProtocol::buildFrame("#CW01"));
}

void TestProtocol::sendSkipsWriteWhileReplyIsUnread()
{
    m_link->feed(reply("#GR00:1"));
    m_link->readAvailable();
    QVERIFY(m_protocol->send("GR"));
    QVERIFY(m_protocol->send(QZelProtocolTransaction("GR", "", "", "")));
    QVERIFY(m_link->written().isEmpty());
    QCOMPARE(m_protocol->receive("GR", 100), QByteArray("#GR00:1"));

    // Fewer than three unread bytes never match.
    m_link->feed("#G");
    m_link->readAvailable();
    QVERIFY(m_protocol->send("GR"));
    QCOMPARE(m_link->written().size(), 1);
}

void TestProtocol::shortWriteFailsAndCountsReception()
{
    m_link->setWriteLimit(3);
    QVERIFY(!m_protocol->send("IN"));
    QCOMPARE(m_link->failedCount(), 0);
    const QZelProtocolTransaction result =
        m_protocol->exchange(QZelProtocolTransaction("IN", "", "", ""), 100);
    QCOMPARE(result.errorCode, 4);
    QVERIFY(!result.success);
    QCOMPARE(m_link->failedCount(), 1);
}

void TestProtocol::lateRepliesArePaidOff_data()
{
    QTest::addColumn<QString>("next");
    QTest::addColumn<QByteArray>("lateLine");
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<int>("owedAfter");

    const QByteArray late = reply("#CW00");
    QByteArray garbled = late;
    garbled[garbled.size() - 2] = garbled.at(garbled.size() - 2) == '0' ? '1' : '0';
    // Without a key or an echo in the reply, the late "00" used to answer the next write.
    QTest::newRow("late answer ahead of the next write's")
        << "write" << late << QByteArray("12") << 0;
    QTest::newRow("garbled late answer ahead of the next write's")
        << "write" << garbled << QByteArray("12") << 0;
    QTest::newRow("late answer while another command waits")
        << "read" << late << QByteArray("00") << 0;
    QTest::newRow("late answer among the input thrown away")
        << "discard" << late << QByteArray() << 0;
    // The repeated request belongs to the same exchange: the first attempt's answer is its
    // answer, and the reply to the repetition is owed from then on.
    QTest::newRow("late answer to the first attempt of a retry")
        << "retry" << late << QByteArray("00") << 1;
    QTest::newRow("link opened again") << "reopen" << QByteArray() << QByteArray() << 0;
    QTest::newRow("never sent") << "expire" << QByteArray() << QByteArray() << 0;
}

void TestProtocol::lateRepliesArePaidOff()
{
    QFETCH(QString, next);
    QFETCH(QByteArray, lateLine);
    QFETCH(QByteArray, status);
    QFETCH(int, owedAfter);
    const QZelProtocolTransaction write("CW", "restart_mode=22", "", "");
    constexpr int kShort = 20;
    QCOMPARE(m_protocol->exchange(write, kShort).errorCode, 1);
    QCOMPARE(m_protocol->owedReplies("CW"), 1);

    QSignalSpy crcErrors(m_protocol, &QZelProtocol::crcErrorDetected);
    if (next == "write" || next == "retry") {
        m_link->setResponder([&](const QByteArray&) { return lateLine + reply("#CW12"); });
        const QZelProtocolTransaction answer =
            next == "write" ? m_protocol->exchange(write, 1000) : m_protocol->retry(write, 1000);
        QCOMPARE(answer.status, status);
    } else if (next == "read") {
        m_link->setResponder([&](const QByteArray&) { return lateLine + reply("#IN00:a,1=1"); });
        const QZelProtocolTransaction answer =
            m_protocol->exchange(QZelProtocolTransaction("IN", "", "", ""), 1000);
        QCOMPARE(answer.status, status);
    } else if (next == "discard") {
        m_link->feed(lateLine);
        m_link->readAvailable();
        m_protocol->discardStaleInput();
    } else if (next == "reopen") {
        m_link->close();
        m_link->open("test", 0);
    }
    // A reply the sensor never sent stops being owed after a few time-outs.
    QTRY_COMPARE_WITH_TIMEOUT(m_protocol->owedReplies("CW"), owedAfter, 1000);
    QCOMPARE(crcErrors.count(), 0);
}

void TestProtocol::receiveStripsTerminatorAndChecksum()
{
    m_link->feed(reply("#VA00:abc"));
    const QByteArray line = m_protocol->receive("VA", 1000);
    QCOMPARE(line, QByteArray("#VA00:abc"));
}

void TestProtocol::receiveRejectsBadChecksum()
{
    QSignalSpy crc(m_protocol, &QZelProtocol::crcErrorDetected);
    m_link->feed("#VA00:abc0000\n");
    QCOMPARE(m_protocol->receive("VA", 1000), QByteArray());
    m_link->feed("#VA00:abc0000\n");
    QCOMPARE(m_protocol->receiveTransaction("VA", 1000).errorCode, 3);
    QCOMPARE(crc.count(), 2);
}

void TestProtocol::receiveAcceptsBadChecksumWhenCheckIsOff()
{
    m_protocol->setCheckCRC(false);
    m_link->feed("#VA00:abc0000\n");
    const QZelProtocolTransaction t = m_protocol->receiveTransaction("VA", 1000);
    QVERIFY(t.success);
    QCOMPARE(t.data, QByteArray("abc"));
    QCOMPARE(t.checksum, QByteArray("0000"));
}

void TestProtocol::exchangeText_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("two letters") << QByteArray("IN") << reply("#IN00:x") << QByteArray("#IN00:x");
    QTest::newRow("matched on three characters")
        << QByteArray("mGR0") << reply("#mGR00:1") << QByteArray("#mGR00:1");
    QTest::newRow("with hash") << QByteArray("#GR") << reply("#GR00") << QByteArray("#GR00");
    QTest::newRow("other reply ignored") << QByteArray("IN") << reply("#GR00") << QByteArray();
}

void TestProtocol::exchangeText()
{
    QFETCH(QByteArray, command);
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, expected);
    m_link->setResponder([answer](const QByteArray&) { return answer; });
    QCOMPARE(m_protocol->exchange(command, 50), expected);
}

void TestProtocol::exchangeRecordSplitsReply_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("scan") << QByteArray("mGR") << reply("#mGR00:0102") << QByteArray("00")
                          << QByteArray("0102");
    // A three-letter command keeps its status when split by the request it answers.
    QTest::newRow("three letters")
        << QByteArray("WRU") << reply("#WRU00:1") << QByteArray("00") << QByteArray("1");
    QTest::newRow("error status") << QByteArray("CR") << reply("#CR07") << QByteArray("07")
                                  << QByteArray();
}

void TestProtocol::exchangeRecordSplitsReply()
{
    QFETCH(QByteArray, command);
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, status);
    QFETCH(QByteArray, data);
    m_link->setResponder([answer](const QByteArray&) { return answer; });
    const QZelProtocolTransaction t =
        m_protocol->exchange(QZelProtocolTransaction(command, "", "", ""), 1000);
    QVERIFY(t.success);
    QCOMPARE(t.command, command);
    QCOMPARE(t.status, status);
    QCOMPARE(t.data, data);
}

void TestProtocol::exchangeRecordTimesOut()
{
    QSignalSpy timedOut(m_protocol, &QZelProtocol::receptionTimedOut);
    const QZelProtocolTransaction t =
        m_protocol->exchange(QZelProtocolTransaction("IN", "", "", ""), 20);
    QCOMPARE(t.errorCode, 1);
    QVERIFY(!t.success);
    QCOMPARE(timedOut.count(), 1);
    QCOMPARE(m_protocol->receiveTransaction("IN", 0).errorCode, 2);
}

void TestProtocol::exchangeRecordBadChecksumBecomesCodeOne()
{
    QSignalSpy crc(m_protocol, &QZelProtocol::crcErrorDetected);
    m_link->setResponder([](const QByteArray&) { return QByteArray("#IN00:x0000\n"); });
    const QZelProtocolTransaction t =
        m_protocol->exchange(QZelProtocolTransaction("IN", "", "", ""), 1000);
    QCOMPARE(t.errorCode, 1);
    QCOMPARE(crc.count(), 1);
}

void TestProtocol::repliesArriveInPieces_data()
{
    QTest::addColumn<int>("chunkSize");
    QTest::newRow("byte by byte") << 1;
    QTest::newRow("odd pieces") << 7;
    QTest::newRow("whole") << 0;
}

void TestProtocol::repliesArriveInPieces()
{
    QFETCH(int, chunkSize);
    const QByteArray data = QByteArray(4400, '0');
    // Noise and a stale reply come first; then the reply we wait for and one more behind it.
    const QByteArray stream = QByteArray("garbage\n", 8) + reply("#IN00:old") +
                              reply("#GR00:" + data) + reply("#GR00:later");
    m_link->setResponder([stream](const QByteArray&) { return stream; }, chunkSize);
    const QZelProtocolTransaction t =
        m_protocol->exchange(QZelProtocolTransaction("GR", "", "", ""), 5000);
    QVERIFY(t.success);
    QCOMPARE(t.data, data);
    QCOMPARE(m_protocol->receiveTransaction("GR", 5000).data, QByteArray("later"));
}

void TestProtocol::withoutConnectionNothingHappens()
{
    QZelLAProtocol protocol;
    QSignalSpy timedOut(&protocol, &QZelProtocol::receptionTimedOut);
    QVERIFY(!protocol.send("IN"));
    QVERIFY(!protocol.send(QZelProtocolTransaction("IN", "", "", "")));
    QCOMPARE(protocol.receive("IN", 1000), QByteArray());
    QCOMPARE(protocol.exchange("IN", 1000), QByteArray());
    QCOMPARE(protocol.receiveTransaction("IN", 1000).errorCode, 1);
    QCOMPARE(protocol.exchange(QZelProtocolTransaction("IN", "", "", ""), 1000).errorCode, 1);
    QCOMPARE(timedOut.count(), 0);

    ScriptedConnection closed;
    protocol.setConnection(&closed);
    QCOMPARE(protocol.exchange(QZelProtocolTransaction("IN", "", "", ""), 1000).errorCode, 1);
    QVERIFY(closed.written().isEmpty());
}

void TestProtocol::destroyedConnectionCountsAsClosed()
{
    QZelLAProtocol protocol;
    {
        ScriptedConnection link;
        link.open("x", 0);
        protocol.setConnection(&link);
    }
    QCOMPARE(protocol.connection(), nullptr);
    QVERIFY(!protocol.send("IN"));
}

QTEST_GUILESS_MAIN(TestProtocol)
#include "tst_protocol.moc"
