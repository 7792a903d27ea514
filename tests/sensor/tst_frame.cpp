#include <QMetaType>
#include <QRandomGenerator>
#include <QtTest>

#include "sensor/qzellaprotocol.h"
#include "sensor/qzelprotocoltransaction.h"

class TestFrame : public QObject
{
    Q_OBJECT

private slots:
    void checksum_data();
    void checksum();
    void checksumMatchesBitwiseDefinition();
    void checksumValidity_data();
    void checksumValidity();
    void buildFrameAlwaysAddsHash();
    void modifierCount_data();
    void modifierCount();
    void splitReply_data();
    void splitReply();
    void splitByRequestCommand_data();
    void splitByRequestCommand();
    void transactionConstruction();
    void metaTypeIsRegisteredBeforeUse();
};

void TestFrame::checksum_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("empty") << QByteArray() << QByteArray("FFFF");
    QTest::newRow("hash") << QByteArray("#") << QByteArray("F5F1");
    QTest::newRow("digits") << QByteArray("123456789") << QByteArray("29B1");
    // A byte from 0x80 meeting a register whose top bit is clear only shifts in its first step.
    QTest::newRow("utf8 e acute") << QByteArray("\xC3\xA9") << QByteArray("EB43");
}

void TestFrame::checksum()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    QCOMPARE(QZelLAProtocol::checksum(input), expected);
}

// The register update written out bit by bit, with the sensor's rule for bytes from 0x80.
static quint16 bitwiseCrc(const QByteArray& bytes)
{
    quint16 r = 0xFFFF;
    for (const char c : bytes) {
        const int b = static_cast<unsigned char>(c);
        for (int bit = 7; bit >= 0; --bit) {
            const bool top = (r & 0x8000) != 0;
            const bool in = ((b >> bit) & 1) != 0;
            const bool signedFirstStep = bit == 7 && b >= 0x80;
            if (!signedFirstStep && (top != in)) {
                r = quint16((r << 1) ^ 0x1021);
            } else {
                r = quint16(r << 1);
            }
        }
    }
    return r;
}

void TestFrame::checksumMatchesBitwiseDefinition()
{
    QRandomGenerator random(20261212);
    for (int round = 0; round < 2000; ++round) {
        // Mostly plain text with the odd high byte, as in a project file with accented names.
        QByteArray bytes(int(random.bounded(200)), Qt::Uninitialized);
        const bool anyByte = round % 2 == 0;
        for (char& c : bytes) {
            const bool high = anyByte || random.bounded(40) == 0;
            c = char(high ? random.bounded(256) : random.bounded(0x20, 0x7F));
        }
        const QByteArray expected =
            QByteArray::number(bitwiseCrc(bytes), 16).toUpper().rightJustified(4, '0');
        QCOMPARE(QZelLAProtocol::checksum(bytes), expected);
        QCOMPARE(expected.size(), 4);
    }
}

void TestFrame::checksumValidity_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("valid");
    QTest::newRow("hash and its crc") << QByteArray("#F5F1") << true;
    QTest::newRow("four bytes only") << QByteArray("FFFF") << false;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("wrong digits") << QByteArray("#F5F2") << false;
    QTest::newRow("lower-case digits") << QByteArray("#f5f1") << false;
    QTest::newRow("reply") << QByteArray("#GR00:123") + QZelLAProtocol::checksum("#GR00:123")
                           << true;
}

void TestFrame::checksumValidity()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, valid);
    QCOMPARE(QZelLAProtocol::isChecksumValid(line), valid);
}

void TestFrame::buildFrameAlwaysAddsHash()
{
    QCOMPARE(QZelLAProtocol::buildFrame("IN"),
             QByteArray("#IN") + QZelLAProtocol::checksum("#IN") + "\n");
    QCOMPARE(QZelLAProtocol::buildFrame("#IN"),
             QByteArray("##IN") + QZelLAProtocol::checksum("##IN") + "\n");
}

void TestFrame::modifierCount_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("count");
    QTest::newRow("none") << QByteArray("#GR00") << 1 << 0;
    QTest::newRow("one") << QByteArray("#mGR00") << 1 << 1;
    QTest::newRow("two") << QByteArray("#sxAR00") << 1 << 2;
    QTest::newRow("past end") << QByteArray("#") << 1 << 0;
    QTest::newRow("negative start") << QByteArray("abc") << -1 << 0;
    QTest::newRow("all lower") << QByteArray("#abc") << 1 << 3;
}

void TestFrame::modifierCount()
{
    QFETCH(QByteArray, line);
    QFETCH(int, start);
    QFETCH(int, count);
    QCOMPARE(QZelLAProtocol::modifierCount(line, start), count);
}

void TestFrame::splitReply_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("checksum");
    QTest::newRow("modifier with colon")
        << QByteArray("#mGR00:123ABCD") << QByteArray("mGR") << QByteArray("00")
        << QByteArray("123") << QByteArray("ABCD");
    QTest::newRow("modifier without colon")
        << QByteArray("#mGR00123ABCD") << QByteArray("mGR") << QByteArray("00") << QByteArray("123")
        << QByteArray("ABCD");
    QTest::newRow("no data") << QByteArray("#IN00ABCD") << QByteArray("IN") << QByteArray("00")
                             << QByteArray() << QByteArray("ABCD");
    QTest::newRow("colon only") << QByteArray("#IN00:ABCD") << QByteArray("IN") << QByteArray("00")
                                << QByteArray() << QByteArray("ABCD");
    QTest::newRow("three letters lose one to status")
        << QByteArray("#WRU00:xABCD") << QByteArray("WR") << QByteArray("U0") << QByteArray("0:x")
        << QByteArray("ABCD");
    QTest::newRow("too short") << QByteArray("#G") << QByteArray("G") << QByteArray()
                               << QByteArray() << QByteArray("#G");
    QTest::newRow("empty") << QByteArray() << QByteArray() << QByteArray() << QByteArray()
                           << QByteArray();
}

void TestFrame::splitReply()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, command);
    QFETCH(QByteArray, status);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, checksum);
    const QZelProtocolTransaction t = QZelLAProtocol::splitReply(line);
    QCOMPARE(t.command, command);
    QCOMPARE(t.status, status);
    QCOMPARE(t.data, data);
    QCOMPARE(t.checksum, checksum);
    QVERIFY(t.success);
    QCOMPARE(t.errorCode, 0);
}

void TestFrame::splitByRequestCommand_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("three letters")
        << QByteArray("#WRU00:UST-10LXABCD") << QByteArray("WRU") << QByteArray("WRU")
        << QByteArray("00") << QByteArray("UST-10LX");
    QTest::newRow("modifiers") << QByteArray("#sxAR00:01ABCD") << QByteArray("sxAR")
                               << QByteArray("sxAR") << QByteArray("00") << QByteArray("01");
    QTest::newRow("request with hash") << QByteArray("#WRU00ABCD") << QByteArray("#WRU")
                                       << QByteArray("WRU") << QByteArray("00") << QByteArray();
    QTest::newRow("other command falls back")
        << QByteArray("#GR00:1ABCD") << QByteArray("WRU") << QByteArray("GR") << QByteArray("00")
        << QByteArray("1");
}

void TestFrame::splitByRequestCommand()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, command);
    QFETCH(QByteArray, status);
    QFETCH(QByteArray, data);
    const QZelProtocolTransaction t = QZelLAProtocol::splitReply(line, request);
    QCOMPARE(t.command, command);
    QCOMPARE(t.status, status);
    QCOMPARE(t.data, data);
    QCOMPARE(t.checksum, QByteArray("ABCD"));
}

void TestFrame::transactionConstruction()
{
    const QZelProtocolTransaction blank;
    QVERIFY(!blank.success);
    QCOMPARE(blank.errorCode, -1);

    const QZelProtocolTransaction failed(3);
    QVERIFY(!failed.success);
    QCOMPARE(failed.errorCode, 3);
    QVERIFY(failed.command.isEmpty());

    const QZelProtocolTransaction full("GR", "x", "00", "ABCD");
    QVERIFY(full.success);
    QCOMPARE(full.errorCode, 0);

    QZelProtocolTransaction copy;
    copy = full;
    QCOMPARE(copy.command, QByteArray("GR"));
    QCOMPARE(copy.checksum, QByteArray("ABCD"));
    QVERIFY(copy.success);
}

void TestFrame::metaTypeIsRegisteredBeforeUse()
{
    const int id = QMetaType::type("QZelProtocolTransaction");
    QVERIFY(id != QMetaType::UnknownType);
    QCOMPARE(id, registerProtocolTransactionMetaType());
    QCOMPARE(id, qMetaTypeId<QZelProtocolTransaction>());

    const QVariant v = QVariant::fromValue(QZelProtocolTransaction("VA", "d", "00", "1234"));
    QCOMPARE(v.value<QZelProtocolTransaction>().data, QByteArray("d"));
}

QTEST_GUILESS_MAIN(TestFrame)
#include "tst_frame.moc"
