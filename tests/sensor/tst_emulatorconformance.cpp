#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <cstdio>
#include <memory>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "sensor/qzelethernetconnection.h"
#include "sensor/qzellaprotocol.h"
#include "sensor/qzelserialconnection.h"
#include "support/emulatorprocess.h"

namespace {

constexpr int kReply = 3000;

QZelProtocolTransaction request(const QByteArray& command, const QByteArray& data = QByteArray())
{
    return QZelProtocolTransaction(command, data, QByteArray(), QByteArray());
}

QByteArray repeat(const QByteArray& unit, int count)
{
    QByteArray text;
    for (int i = 0; i < count; ++i) {
        text += unit;
    }
    return text;
}

// The full model's geometry: 541 measured steps, 271 area steps, 32 map entries.
const QByteArray kScanHead = "^[0-9A-F]{8,}:\\d{2}[0-9A-F]{4}:";
const QByteArray kSlaves = "02(\\d{2}[0-9A-F]{6}){2}:";
const QByteArray kRanges = "([0-9A-F]{4}){541}$";
const QByteArray kRangesLevels = "([0-9A-F]{8}){541}$";

}  // namespace

/// Every command family against the running emulator, over TCP and over a pseudo-terminal.
class TestEmulatorConformance : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void commandReplies_data();
    void commandReplies();
    void badRequestChecksumIsRejected_data();
    void badRequestChecksumIsRejected();
    void badReplyChecksumIsDetected_data();
    void badReplyChecksumIsDetected();
    void faultsShapeReplies_data();
    void faultsShapeReplies();
    void statusForOneKeyRefusesThatKeyAlone_data();
    void statusForOneKeyRefusesThatKeyAlone();
    void resetTurnsEveryFaultOff_data();
    void resetTurnsEveryFaultOff();
    void restartTakesItsTime_data();
    void restartTakesItsTime();
    void splitReplyIsJoined_data();
    void splitReplyIsJoined();
    void streamedScansUntilStop_data();
    void streamedScansUntilStop();
    void continuousLogTransfer_data();
    void continuousLogTransfer();
    void outputsFollowStoredArea_data();
    void outputsFollowStoredArea();
    void plainModelRefusesMissingCapabilities_data();
    void plainModelRefusesMissingCapabilities();
    void dumpHoldsWhatTheSensorKeeps_data();
    void dumpHoldsWhatTheSensorKeeps();
    void modelGivesTheAreaInputMap();
    void regionsAfterTheFirstMaskOnAnExcludedModel();
    void streamEndsWithTheTerminalsClient_data();
    void streamEndsWithTheTerminalsClient();
    void streamsFasterThanAMillisecond_data();
    void streamsFasterThanAMillisecond();
    void scanPeriodMustBeUsable_data();
    void scanPeriodMustBeUsable();
    void emulatorDiesWithItsTest();
    void clockRunsFromWhereItWasSet();
    void scanCounterWrapsDropsAndKeepsWhatWasSent();
    void repliesLeftUnreadHoldBackTheRequests();
    void streamLeftUnreadHoldsBackNoRequest();
    void overlongControlLinesAreRefused();

private:
    /// A raw client of the TCP emulator that reads only when a test says so; -1 on failure.
    int connectSlowReader();
    void addLinkRows();
    void openLink(const QString& model = QStringLiteral("full"),
                  const QStringList& arguments = QStringList());
    /// Opens a link of the kind asked for to the running emulator.
    void connectLink(bool serial);

    EmulatorProcess m_emulator;
    /// The link of the emulator the command rows share (1 for the pseudo-terminal), -1: none.
    int m_sharedLink = -1;
    std::unique_ptr<QZelConnection> m_link;
    QZelLAProtocol m_protocol;
};

void TestEmulatorConformance::initTestCase()
{
    QVERIFY2(!EmulatorProcess::program().isEmpty(), "SKARNEL_EMULATOR is not set");
}

void TestEmulatorConformance::init()
{
    // The command rows of a link share its emulator, reset to a fresh sensor for each row:
    // starting an emulator for every one of them took most of this test's time.
    const bool serial = QByteArray(QTest::currentDataTag()).startsWith("pty");
    if (QByteArray(QTest::currentTestFunction()) == "commandReplies" && m_sharedLink >= 0 &&
        m_sharedLink == int(serial)) {
        QVERIFY2(m_emulator.control("reset"), qPrintable(m_emulator.errorString()));
        connectLink(serial);
        return;
    }
    openLink();
    if (QByteArray(QTest::currentTestFunction()) == "commandReplies") {
        m_sharedLink = int(serial);
    }
}

void TestEmulatorConformance::cleanup()
{
    m_protocol.setConnection(nullptr);
    m_link.reset();
    if (QByteArray(QTest::currentTestFunction()) != "commandReplies" ||
        QTest::currentTestFailed()) {
        m_emulator.stop();
        m_sharedLink = -1;
    }
}

void TestEmulatorConformance::openLink(const QString& model, const QStringList& arguments)
{
    m_protocol.setConnection(nullptr);
    m_link.reset();
    m_sharedLink = -1;
    const bool serial = QByteArray(QTest::currentDataTag()).startsWith("pty");
    QVERIFY2(
        m_emulator.start(serial ? EmulatorProcess::Pty : EmulatorProcess::Tcp, model, arguments),
        qPrintable(m_emulator.errorString()));
    connectLink(serial);
}

void TestEmulatorConformance::connectLink(bool serial)
{
    m_protocol.setConnection(nullptr);
    m_link.reset();
    if (serial) {
        m_link.reset(new QZelSerialConnection);
        QVERIFY(m_link->open(m_emulator.ptyPath(), 115200));
    } else {
        m_link.reset(new QZelEthernetConnection);
        QVERIFY(m_link->open("127.0.0.1", m_emulator.port()));
    }
    m_protocol.setConnection(m_link.get());
}

void TestEmulatorConformance::addLinkRows()
{
    QTest::addColumn<int>("unused");
    QTest::newRow("tcp") << 0;
    QTest::newRow("pty") << 0;
}

void TestEmulatorConformance::commandReplies_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<QByteArray>("layout");

    const QByteArray entry = "[a-z_]+,-?\\d+=[^:=]*";
    const QByteArray parameter = "[a-z_]+,\\d[0-9A-F]{2}[UD]";
    const QByteArray packet =
        "020" + repeat("0", 20) + "A01F4000000002BF20:X" + repeat("0100", 271);
    const QByteArray map = repeat("05", 32);
    struct Row
    {
        const char* name;
        QByteArray command;
        QByteArray data;
        QByteArray status;
        QByteArray layout;
    };
    const QList<Row> rows = {
        {"IN", "IN", "", "00", "^" + entry + "(:" + entry + ")*$"},
        {"CL", "CL", "", "00", "^" + parameter + "(:" + parameter + ")*$"},
        {"CR", "CR", "response_time", "00", "^response_time=\\d{3}$"},
        {"CR unknown key", "CR", "no_such", "12", "^$"},
        {"CW", "CW", "response_time=070", "00", "^$"},
        {"CW too short", "CW", "response_time=70", "12", "^$"},
        {"CW read-only", "CW", "model_code=ABC", "52", "^$"},
        {"CW without value", "CW", "response_time", "13", "^$"},
        {"CR clock", "CR", "system_date_time", "00",
         "^system_date_time=\\d{4}\\.\\d\\d\\.\\d\\d \\d\\d\\.\\d\\d\\.\\d\\d$"},
        {"CW clock", "CW", "system_date_time=2030.02.28 23.59.59", "00", "^$"},
        {"CW clock, no such day", "CW", "system_date_time=2030.02.30 12.00.00", "12", "^$"},
        {"CW clock, short form", "CW", "system_date_time=2030.2.28 23.59.59", "12", "^$"},
        {"GR", "GR", "0", "00", kScanHead + kRanges},
        {"GT", "GT", "0", "00", kScanHead + kRangesLevels},
        {"mGR", "mGR", "0", "00", kScanHead + kSlaves + kRanges},
        {"mGT", "mGT", "0", "00", kScanHead + kSlaves + kRangesLevels},
        {"GR bad mode", "GR", "2", "12", "^$"},
        {"VA", "VA", "0", "00",
         "^[0-9A-F]{8,}:[01]:[0-9A-F]{3}:[0-9A-F]{4}:[0-9A-F]{4}:[0-9A-F]{4}:[0-9A-F]{4}$"},
        {"AR", "AR", "010", "00", "^010[^:]*:X([0-9A-F]{4}){271}$"},
        {"xAR", "xAR", "011", "00", "^011[^:]*:X([0-9A-F]{4}){271}$"},
        {"sAR", "sAR", "020", "00", "^020[^:]*:X([0-9A-F]{4}){271}$"},
        {"sxAR", "sxAR", "010", "00", "^010[^:]*:X([0-9A-F]{4}){271}$"},
        {"AR outside", "AR", "990", "53", "^$"},
        {"AW", "AW", packet, "00", "^$"},
        {"sAW", "sAW", packet, "00", "^$"},
        {"AW truncated", "AW", "02", "13", "^$"},
        {"AW outside", "AW", "99" + packet.mid(2), "54", "^$"},
        {"AC", "AC", "", "00", "^$"},
        {"AF", "AF", "", "00", "^[01]{93}$"},
        {"MR", "MR", "", "00", "^(\\d{2}){32}$"},
        {"MW", "MW", map, "00", "^$"},
        {"MW short", "MW", "01", "13", "^$"},
        {"MC", "MC", "", "00", "^$"},
        {"LR", "LR", "00000004", "00", "^00000004$"},
        {"LP handshake", "LP", "00", "00",
         "^\\d+:0:[0-9A-F]{8}:\\d{2}[0-9A-F]{4}:([0-9A-F]{8}){541}::$"},
        {"LE", "LE", "", "00", "^$"},
        {"NS", "NS", "", "00", "^[0-9A-F]{4}$"},
        {"NR", "NR", "001A", "00", "^[0-9A-F]{4}$"},
        {"NW", "NW", "0003:1F40", "00", "^$"},
        {"NR outside", "NR", "FFFF", "56", "^$"},
        // Negative numbers used to index the tables and stores (a crash) or to be stored.
        {"NR negative", "NR", "-001", "56", "^$"},
        {"NW negative", "NW", "-001:1234", "57", "^$"},
        {"VW negative", "VW", "-002:ABCD", "57", "^$"},
        {"JR negative", "JR", "-001", "56", "^$"},
        {"MW negative", "MW", "-1" + repeat("05", 31), "12", "^$"},
        {"AW negative area", "AW", "-1" + packet.mid(2), "12", "^$"},
        {"AR negative area", "AR", "-10", "12", "^$"},
        {"WD negative", "WD", "-0010010", "12", "^$"},
        {"VS", "VS", "", "00", "^[0-9A-F]{4}$"},
        {"VR", "VR", "0000", "00", "^[0-9A-F]{4}$"},
        {"VW outside", "VW", "FFFF:0001", "57", "^$"},
        {"JS", "JS", "", "00", "^[0-9A-F]{4}$"},
        {"JR", "JR", "0007", "00", "^[0-9A-F]{4}$"},
        {"JW", "JW", "0007:0042", "00", "^$"},
        {"PE", "PE", "", "00", "^$"},
        {"PD", "PD", "", "00", "^$"},
        {"SM", "SM", "1030002A0", "00", "^$"},
        {"SM short", "SM", "103", "13", "^$"},
        {"EE", "EE", "", "00", "^$"},
        {"WRU", "WRU", "", "00", "^firmware "},
        {"WD", "WD", "001000FF", "00", "^([0-9A-F]{4}){240}$"},
        {"WE", "WE", "00000003", "00", "^([0-9A-F]{4}){4}$"},
        {"ST", "ST", "", "00", "^$"},
        {"unknown command", "XY", "", "11", "^$"},
    };
    for (const char* link : {"tcp", "pty"}) {
        for (const Row& row : rows) {
            QTest::addRow("%s %s", link, row.name)
                << row.command << row.data << row.status << row.layout;
        }
    }
}

void TestEmulatorConformance::commandReplies()
{
    QFETCH(QByteArray, command);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, status);
    QFETCH(QByteArray, layout);
    const QZelProtocolTransaction reply = m_protocol.exchange(request(command, data), kReply);
    // success means the reply came, matched the command and its checksum held.
    QVERIFY(reply.success);
    QCOMPARE(reply.command, command);
    QCOMPARE(reply.status, status);
    const QRegularExpression expected(QString::fromLatin1(layout));
    QVERIFY2(expected.match(QString::fromLatin1(reply.data)).hasMatch(),
             reply.data.left(200).constData());
    if (command == "SM") {
        // The control channel tells what the sensor simulates now.
        QByteArray simulated;
        QVERIFY(m_emulator.simulation(&simulated));
        QCOMPARE(simulated, status == "00" ? data : QByteArray("000000000"));
    }
}

void TestEmulatorConformance::badRequestChecksumIsRejected_data()
{
    addLinkRows();
}

void TestEmulatorConformance::badRequestChecksumIsRejected()
{
    QZelProtocolTransaction bad = request("IN");
    bad.checksum = "0000";
    QCOMPARE(m_protocol.exchange(bad, kReply).status, QByteArray("24"));
    QCOMPARE(m_protocol.exchange(request("IN"), kReply).status, QByteArray("00"));
}

void TestEmulatorConformance::badReplyChecksumIsDetected_data()
{
    addLinkRows();
}

void TestEmulatorConformance::badReplyChecksumIsDetected()
{
    QSignalSpy crcErrors(&m_protocol, &QZelProtocol::crcErrorDetected);
    QVERIFY(m_emulator.control("crc 2"));
    QCOMPARE(m_protocol.exchange(request("IN"), kReply).errorCode, 1);
    QCOMPARE(m_protocol.exchange(request("GT", "0"), kReply).errorCode, 1);
    QCOMPARE(crcErrors.count(), 2);
    QVERIFY(m_protocol.exchange(request("IN"), kReply).success);
}

void TestEmulatorConformance::faultsShapeReplies_data()
{
    QTest::addColumn<QByteArray>("fault");
    QTest::addColumn<int>("timeout");
    QTest::addColumn<QByteArray>("status");  // empty: no reply in time
    for (const char* link : {"tcp", "pty"}) {
        QTest::addRow("%s given status", link)
            << QByteArray("status WRU 21") << kReply << QByteArray("21");
        QTest::addRow("%s silent", link) << QByteArray("silent on") << 100 << QByteArray();
        QTest::addRow("%s late", link) << QByteArray("late 600") << 100 << QByteArray();
    }
}

void TestEmulatorConformance::faultsShapeReplies()
{
    QFETCH(QByteArray, fault);
    QFETCH(int, timeout);
    QFETCH(QByteArray, status);
    QSignalSpy timedOut(&m_protocol, &QZelProtocol::receptionTimedOut);
    QVERIFY(m_emulator.control(fault));
    const QZelProtocolTransaction reply = m_protocol.exchange(request("WRU"), timeout);
    QCOMPARE(reply.status, status);
    QCOMPARE(timedOut.count(), status.isEmpty() ? 1 : 0);
    QVERIFY(m_emulator.control("clear"));
    // A late reply still on its way is not taken for the next command's.
    const QZelProtocolTransaction next = m_protocol.exchange(request("IN"), kReply);
    QVERIFY(next.success);
    QCOMPARE(next.command, QByteArray("IN"));
}

void TestEmulatorConformance::statusForOneKeyRefusesThatKeyAlone_data()
{
    addLinkRows();
}

// A sensor refuses one setting of a write and takes the others: the refused one keeps its value.
void TestEmulatorConformance::statusForOneKeyRefusesThatKeyAlone()
{
    QVERIFY(m_emulator.control("status CWrestart_mode 12"));
    QCOMPARE(m_protocol.exchange(request("CW", "response_time=120"), kReply).status,
             QByteArray("00"));
    QCOMPARE(m_protocol.exchange(request("CW", "restart_mode=1"), kReply).status, QByteArray("12"));
    QByteArray held;
    QVERIFY(m_emulator.parameter("response_time", &held));
    QCOMPARE(held, QByteArray("120"));
    QVERIFY(m_emulator.parameter("restart_mode", &held));
    QCOMPARE(held, QByteArray("0"));
    QVERIFY(m_emulator.control("status CWrestart_mode off"));
    QCOMPARE(m_protocol.exchange(request("CW", "restart_mode=1"), kReply).status, QByteArray("00"));
}

void TestEmulatorConformance::resetTurnsEveryFaultOff_data()
{
    QTest::addColumn<QByteArray>("fault");
    for (const char* link : {"tcp", "pty"}) {
        // A held reply, and a hold still in force, outlived the reset: a suite that reset after
        // a hold waited for a reply that never came.
        QTest::addRow("%s hold", link) << QByteArray("hold WRU");
        QTest::addRow("%s silent", link) << QByteArray("silent on");
        QTest::addRow("%s late", link) << QByteArray("late 5000");
        QTest::addRow("%s given status", link) << QByteArray("status WRU 21");
    }
}

void TestEmulatorConformance::resetTurnsEveryFaultOff()
{
    QFETCH(QByteArray, fault);
    QVERIFY(m_emulator.control(fault));
    // The fault in force: the reply does not come, or not as it should.
    const QZelProtocolTransaction faulty = m_protocol.exchange(request("WRU"), 200);
    QVERIFY(faulty.status != "00");
    QVERIFY2(m_emulator.control("reset"), qPrintable(m_emulator.errorString()));
    connectLink(QByteArray(QTest::currentDataTag()).startsWith("pty"));
    const QZelProtocolTransaction reply = m_protocol.exchange(request("WRU"), kReply);
    QVERIFY(reply.success);
    QCOMPARE(reply.status, QByteArray("00"));
    QCOMPARE(reply.command, QByteArray("WRU"));
}

void TestEmulatorConformance::restartTakesItsTime_data()
{
    QTest::addColumn<QByteArray>("restart");
    // Whether the sensor can be reached again at once after it answered the restart.
    QTest::addColumn<bool>("reachable");
    QTest::newRow("at once") << QByteArray() << true;
    QTest::newRow("1.5 s") << QByteArray("restart 1500") << false;
}

void TestEmulatorConformance::restartTakesItsTime()
{
    QFETCH(QByteArray, restart);
    QFETCH(bool, reachable);
    if (!restart.isEmpty()) {
        QVERIFY(m_emulator.control(restart));
    }
    QZelEthernetConnection again;
    QElapsedTimer clock;
    clock.start();
    const QZelProtocolTransaction reply = m_protocol.exchange(request("RB"), kReply);
    QCOMPARE(reply.status, QByteArray("00"));
    // The sensor dropped the link after its answer; until it has restarted, nothing connects.
    QCOMPARE(again.open("127.0.0.1", m_emulator.port()), reachable);
    QTRY_VERIFY_WITH_TIMEOUT(again.isOpen() || again.open("127.0.0.1", m_emulator.port()), 5000);
    QVERIFY(reachable || clock.elapsed() >= 1400);
    QZelLAProtocol protocol;
    protocol.setConnection(&again);
    QCOMPARE(protocol.exchange(request("WRU"), kReply).status, QByteArray("00"));
    protocol.setConnection(nullptr);
}

void TestEmulatorConformance::splitReplyIsJoined_data()
{
    addLinkRows();
}

void TestEmulatorConformance::splitReplyIsJoined()
{
    const QZelProtocolTransaction whole = m_protocol.exchange(request("IN"), kReply);
    QVERIFY(whole.success);
    QSignalSpy chunks(m_link.get(), &QZelConnection::dataReceived);
    QVERIFY(m_emulator.control("split 50"));
    const QZelProtocolTransaction pieces = m_protocol.exchange(request("IN"), kReply);
    QVERIFY(pieces.success);
    QCOMPARE(pieces.data, whole.data);
    // The pieces usually arrive in separate reads, but a busy machine may let the link merge
    // them; joining is pinned down byte by byte in the connection's own tests.
    QVERIFY(chunks.count() >= 1);
}

void TestEmulatorConformance::streamedScansUntilStop_data()
{
    addLinkRows();
}

void TestEmulatorConformance::streamedScansUntilStop()
{
    QVERIFY(m_protocol.send(request("GT", "1")));
    QVERIFY(m_protocol.send(request("VA", "1")));
    const QRegularExpression scan(QString::fromLatin1(kScanHead + kRangesLevels));
    QByteArray previous;
    for (int i = 0; i < 3; ++i) {
        const QZelProtocolTransaction reply = m_protocol.receiveTransaction("GT", kReply);
        QVERIFY(reply.success);
        QCOMPARE(reply.status, QByteArray("00"));
        QVERIFY(scan.match(QString::fromLatin1(reply.data)).hasMatch());
        QVERIFY(reply.data.left(8) != previous);
        previous = reply.data.left(8);
        QVERIFY(m_protocol.receiveTransaction("VA", kReply).success);
    }
    // The stop's reply comes after whatever the stream had already sent.
    QCOMPARE(m_protocol.exchange(request("ST"), kReply).status, QByteArray("00"));
    QVERIFY(m_protocol.exchange(request("GR", "0"), kReply).success);
}

void TestEmulatorConformance::continuousLogTransfer_data()
{
    addLinkRows();
}

void TestEmulatorConformance::continuousLogTransfer()
{
    QCOMPARE(m_protocol.exchange(request("LR", "00000003"), kReply).data, QByteArray("00000003"));
    QVERIFY(m_protocol.send(request("LP", "10")));
    QList<QByteArray> counters;
    for (int i = 0; i < 3; ++i) {
        const QZelProtocolTransaction record = m_protocol.receiveTransaction("LP", kReply);
        QVERIFY(record.success);
        counters << record.data.split(':').value(0);
    }
    QCOMPARE(counters, (QList<QByteArray>{"37", "38", "39"}));
    // Every record was sent: asking for one more is refused.
    QCOMPARE(m_protocol.exchange(request("LP", "00"), kReply).status, QByteArray("21"));
    QVERIFY(m_protocol.exchange(request("LE"), kReply).success);
    QVERIFY(m_protocol.exchange(request("IN"), kReply).data.contains("log_records,2=00000000"));
}

void TestEmulatorConformance::outputsFollowStoredArea_data()
{
    QTest::addColumn<QByteArray>("far");
    QTest::addColumn<QByteArray>("inputs");
    QTest::addColumn<QByteArray>("outputs");
    for (const char* link : {"tcp", "pty"}) {
        QTest::addRow("%s empty profile", link)
            << QByteArray("0000") << QByteArray("1") << QByteArray("0000");
        QTest::addRow("%s profile beyond the walls", link)
            << QByteArray("1770") << QByteArray("1") << QByteArray("0001");
        QTest::addRow("%s other area selected", link)
            << QByteArray("1770") << QByteArray("2") << QByteArray("0000");
    }
}

void TestEmulatorConformance::outputsFollowStoredArea()
{
    QFETCH(QByteArray, far);
    QFETCH(QByteArray, inputs);
    QFETCH(QByteArray, outputs);
    // The plain model: resolution 1, one region per area, 541 area steps, walls within 6 m.
    openLink(QStringLiteral("plain"));
    const QByteArray packet = "010" + repeat("0", 16) + "A07D000000002BF20:X" + repeat(far, 541);
    QCOMPARE(m_protocol.exchange(request("AW", packet), kReply).status, QByteArray("00"));
    QCOMPARE(m_protocol.exchange(request("AR", "010"), kReply).data, packet);
    QVERIFY(m_emulator.control("inputs " + inputs));
    const QZelProtocolTransaction scan = m_protocol.exchange(request("GR", "0"), kReply);
    QVERIFY(scan.success);
    QCOMPARE(scan.data.split(':').value(1).mid(2, 4), outputs);
}

void TestEmulatorConformance::plainModelRefusesMissingCapabilities_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QByteArray>("data");
    for (const char* link : {"tcp", "pty"}) {
        QTest::addRow("%s master/slave scan", link) << QByteArray("mGT") << QByteArray("0");
        QTest::addRow("%s variable area", link) << QByteArray("VA") << QByteArray("0");
        QTest::addRow("%s area input map", link) << QByteArray("MR") << QByteArray();
        QTest::addRow("%s area commit", link) << QByteArray("AC") << QByteArray();
        QTest::addRow("%s J table", link) << QByteArray("JS") << QByteArray();
    }
}

void TestEmulatorConformance::plainModelRefusesMissingCapabilities()
{
    QFETCH(QByteArray, command);
    QFETCH(QByteArray, data);
    openLink(QStringLiteral("plain"));
    QCOMPARE(m_protocol.exchange(request(command, data), kReply).status, QByteArray("11"));
    QVERIFY(m_protocol.exchange(request("GR", "0"), kReply).success);
}

void TestEmulatorConformance::dumpHoldsWhatTheSensorKeeps_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QByteArray>("data");
    // The entry that the request changes, as the dump shows it afterwards; empty: the request
    // is refused and the dump stays as it was.
    QTest::addColumn<QByteArray>("entry");
    // A fault in force as the request comes; empty: none.
    QTest::addColumn<QByteArray>("fault");

    const QByteArray packet =
        "040" + repeat("0", 20) + "A01F4000000002BF20:X" + repeat("0100", 271);
    const QByteArray map = "03" + repeat("05", 31);
    for (const char* link : {"tcp", "pty"}) {
        QTest::addRow("%s region written", link)
            << QByteArray("AW") << packet << "region 040 " + packet << QByteArray();
        QTest::addRow("%s region written from a slave's address", link)
            << QByteArray("sAW") << "051" + packet.mid(3) << "region 051 051" + packet.mid(3)
            << QByteArray();
        QTest::addRow("%s region outside", link)
            << QByteArray("AW") << "99" + packet.mid(2) << QByteArray() << QByteArray();
        QTest::addRow("%s parameter written", link)
            << QByteArray("CW") << QByteArray("sensor_name=DOCK7")
            << QByteArray("parameter sensor_name=DOCK7") << QByteArray();
        QTest::addRow("%s parameter refused", link)
            << QByteArray("CW") << QByteArray("response_time=70") << QByteArray() << QByteArray();
        QTest::addRow("%s map written", link)
            << QByteArray("MW") << map << "map " + map << QByteArray();
        QTest::addRow("%s protection lifted", link)
            << QByteArray("PD") << QByteArray() << QByteArray("state no-protection mode")
            << QByteArray();
        QTest::addRow("%s simulation", link) << QByteArray("SM") << QByteArray("1030002A0")
                                             << QByteArray("simulation 1030002A0") << QByteArray();
        // A sensor that refuses a command does not do it: the emulator's refusals neither.
        QTest::addRow("%s region write refused", link)
            << QByteArray("AW") << packet << QByteArray() << QByteArray("status AW 54");
        QTest::addRow("%s parameter write refused", link)
            << QByteArray("CW") << QByteArray("sensor_name=DOCK7") << QByteArray()
            << QByteArray("status CW 12");
        QTest::addRow("%s map write refused", link)
            << QByteArray("MW") << map << QByteArray() << QByteArray("status MW 12");
        QTest::addRow("%s protection lift refused", link)
            << QByteArray("PD") << QByteArray() << QByteArray() << QByteArray("status PD 21");
        QTest::addRow("%s simulation refused", link) << QByteArray("SM") << QByteArray("1030002A0")
                                                     << QByteArray() << QByteArray("status SM 21");
    }
}

void TestEmulatorConformance::dumpHoldsWhatTheSensorKeeps()
{
    QFETCH(QByteArray, command);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, entry);
    QFETCH(QByteArray, fault);
    QList<QByteArray> before;
    QVERIFY2(m_emulator.dump(&before), qPrintable(m_emulator.errorString()));
    // 32 areas of 3 regions, 17 parameters, the map, the state and the simulation.
    QCOMPARE(before.size(), 96 + 17 + 3);
    QCOMPARE(before.count("state protection mode"), 1);
    QCOMPARE(before.count("simulation 000000000"), 1);
    // A region never written reads as the model's default or as a cleared record.
    QVERIFY(before.at(3 * 1 + 0).startsWith("region 010 010" + QByteArray(19, '0') + "A03E8"));
    QVERIFY(before.at(3 * 4 + 0).startsWith("region 040 040" + QByteArray(19, '0') + "P003"));

    QVERIFY(fault.isEmpty() || m_emulator.control(fault));
    const QZelProtocolTransaction reply = m_protocol.exchange(request(command, data), kReply);
    QVERIFY(m_emulator.control("clear"));
    QVERIFY(reply.success);
    QCOMPARE(reply.status, entry.isEmpty() ? reply.status : QByteArray("00"));
    if (!fault.isEmpty()) {
        QCOMPARE(reply.status, fault.right(2));
    }
    QList<QByteArray> after;
    QVERIFY(m_emulator.dump(&after));
    QCOMPARE(after.size(), before.size());
    // The clock runs on its own.
    const auto withoutClock = [](QList<QByteArray> entries) {
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [](const QByteArray& e) {
                                         return e.startsWith("parameter system_date_time=");
                                     }),
                      entries.end());
        return entries;
    };
    QList<QByteArray> changed;
    const QList<QByteArray> was = withoutClock(before);
    const QList<QByteArray> is = withoutClock(after);
    for (int i = 0; i < is.size(); ++i) {
        if (is.at(i) != was.at(i)) {
            changed << is.at(i);
        }
    }
    QCOMPARE(changed, entry.isEmpty() ? QList<QByteArray>() : QList<QByteArray>{entry});
    // What the dump shows is what the sensor answers.
    if (command.endsWith("AW")) {
        const QByteArray address = entry.isEmpty() ? "040" : entry.mid(7, 3);
        const QByteArray read = m_protocol.exchange(request("AR", address), kReply).data;
        QVERIFY(is.contains("region " + address + ' ' + read));
    }
}

void TestEmulatorConformance::modelGivesTheAreaInputMap()
{
    QTemporaryDir folder;
    QFile builtIn(QStringLiteral(SKARNEL_EMULATOR_MODELS "/full.json"));
    QVERIFY(builtIn.open(QIODevice::ReadOnly));
    QJsonObject model = QJsonDocument::fromJson(builtIn.readAll()).object();
    QJsonArray map;
    for (int i = 0; i < 32; ++i) {
        map.append((i * 7) % 32);
    }
    const auto write = [&folder, &model](const QString& name) {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(model).toJson()) > 0;
    };
    model.insert(QStringLiteral("area_input_map"), map);
    QVERIFY(write(QStringLiteral("mapped.json")));
    // A map of the wrong length, and one that names an area the sensor lacks.
    model.insert(QStringLiteral("area_input_map"), QJsonArray{1, 2, 3});
    QVERIFY(write(QStringLiteral("short.json")));
    map[5] = 32;
    model.insert(QStringLiteral("area_input_map"), map);
    QVERIFY(write(QStringLiteral("outside.json")));

    QByteArray expected;
    for (int i = 0; i < 32; ++i) {
        expected += QByteArray::number((i * 7) % 32).rightJustified(2, '0');
    }
    openLink(folder.filePath(QStringLiteral("mapped.json")));
    QCOMPARE(m_protocol.exchange(request("MR"), kReply).data, expected);
    QList<QByteArray> entries;
    QVERIFY(m_emulator.dump(&entries));
    QVERIFY(entries.contains("map " + expected));
    // `MC` gives the plain map, and a reset the model's again.
    QCOMPARE(m_protocol.exchange(request("MC"), kReply).status, QByteArray("00"));
    QByteArray plain;
    for (int i = 0; i < 32; ++i) {
        plain += QByteArray::number(i).rightJustified(2, '0');
    }
    QVERIFY(m_emulator.dump(&entries));
    QVERIFY(entries.contains("map " + plain));
    QVERIFY(m_emulator.control("reset"));
    connectLink(false);
    QCOMPARE(m_protocol.exchange(request("MR"), kReply).data, expected);

    for (const char* bad : {"short.json", "outside.json"}) {
        // The emulator names the fault on its error output and does not come up.
        EmulatorProcess refused;
        QVERIFY2(!refused.start(EmulatorProcess::Tcp, folder.filePath(QString::fromLatin1(bad))),
                 bad);
    }
}

// The full model started with a plain arc as area 1's second region, a region no sensor with
// excluded regions holds: a project saved from it read back with that region masking.
void TestEmulatorConformance::regionsAfterTheFirstMaskOnAnExcludedModel()
{
    // The default second region and a region never written, as the sensor answers them.
    const QByteArray blocks = repeat("0", 19);
    const QByteArray defaulted = m_protocol.exchange(request("AR", "011"), kReply).data;
    QVERIFY2(defaulted.startsWith("011" + blocks + "C05DC"), defaulted.left(40).constData());
    const QByteArray first = m_protocol.exchange(request("AR", "010"), kReply).data;
    QVERIFY2(first.startsWith("010" + blocks + "A03E8"), first.left(40).constData());
    const QByteArray cleared = m_protocol.exchange(request("AR", "042"), kReply).data;
    QVERIFY2(cleared.startsWith("042" + blocks + "E003"), cleared.left(40).constData());
}

void TestEmulatorConformance::streamEndsWithTheTerminalsClient_data()
{
    QTest::addColumn<int>("unused");
    QTest::newRow("pty") << 0;
}

void TestEmulatorConformance::streamEndsWithTheTerminalsClient()
{
    QVERIFY(m_protocol.send(request("GT", "1")));
    QVERIFY(m_protocol.receiveTransaction("GT", kReply).success);
    // The client goes away without stopping the stream, and another one comes.
    m_link->close();
    QVERIFY(m_link->open(m_emulator.ptyPath(), 115200));
    QSignalSpy received(m_link.get(), &QZelConnection::dataReceived);
    // Twelve scan periods of work: the stream used to run on for nobody, its scans piling up
    // in the emulator and reaching whoever opened the terminal next.
    QDeadlineTimer window(300);
    while (!window.hasExpired()) {
        QVERIFY(m_protocol.exchange(request("IN"), kReply).success);
    }
    QByteArray bytes;
    for (const QList<QVariant>& chunk : received) {
        bytes += chunk.at(0).toByteArray();
    }
    QVERIFY(bytes.contains("#IN00"));
    QVERIFY2(!bytes.contains("#GT"), bytes.left(200).constData());
}

namespace {

// Gone, or a zombie nobody reaps: either way no emulator runs any more.
bool processRuns(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2, 1) != "Z";
}

}  // namespace

void TestEmulatorConformance::streamsFasterThanAMillisecond_data()
{
    addLinkRows();
}

void TestEmulatorConformance::streamsFasterThanAMillisecond()
{
    // Benchmarks need a stream that outruns the host; the scans keep the period's time stamps.
    m_emulator.stop();
    openLink(QStringLiteral("full"), {"--scan-period", "0.25"});
    QVERIFY(m_protocol.send(request("GT", "1")));
    qint64 previous = -1;
    int quarterSteps = 0;
    for (int i = 0; i < 100; ++i) {
        const QZelProtocolTransaction reply = m_protocol.receiveTransaction("GT", kReply);
        QVERIFY(reply.success);
        bool ok = false;
        const qint64 stamp = reply.data.left(reply.data.indexOf(':')).toLongLong(&ok, 16);
        QVERIFY(ok);
        QVERIFY(stamp > previous);
        // A host that falls far behind gets the latest scan instead of a backlog, so only most
        // steps are exactly one period.
        quarterSteps += previous >= 0 && stamp - previous == 250 ? 1 : 0;
        previous = stamp;
    }
    QVERIFY2(quarterSteps > 0, "no two scans a quarter millisecond apart");
    QCOMPARE(m_protocol.exchange(request("ST"), kReply).status, QByteArray("00"));
}

void TestEmulatorConformance::scanPeriodMustBeUsable_data()
{
    QTest::addColumn<QString>("period");
    QTest::addColumn<bool>("starts");
    QTest::newRow("fraction") << "0.5" << true;
    QTest::newRow("smallest") << "0.01" << true;
    QTest::newRow("below the smallest") << "0.001" << false;
    QTest::newRow("zero") << "0" << false;
    QTest::newRow("negative") << "-1" << false;
    QTest::newRow("not a number") << "fast" << false;
}

void TestEmulatorConformance::scanPeriodMustBeUsable()
{
    QFETCH(QString, period);
    QFETCH(bool, starts);
    m_protocol.setConnection(nullptr);
    m_link.reset();
    m_emulator.stop();
    EmulatorProcess emulator;
    QCOMPARE(emulator.start(EmulatorProcess::Tcp, QStringLiteral("full"),
                            {QStringLiteral("--scan-period"), period}),
             starts);
}

void TestEmulatorConformance::emulatorDiesWithItsTest()
{
    if (qEnvironmentVariableIsSet("SKARNEL_ORPHAN_PROBE")) {
        // The probe: a test that dies with its emulator running and no chance to stop it.
        std::printf("emulator %lld\n", m_emulator.processId());
        std::fflush(stdout);
        ::kill(::getpid(), SIGKILL);
    }
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SKARNEL_ORPHAN_PROBE"), QStringLiteral("1"));
    probe.setProcessEnvironment(environment);
    probe.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("emulatorDiesWithItsTest")});
    QVERIFY(probe.waitForFinished(30000));
    QCOMPARE(probe.exitStatus(), QProcess::CrashExit);
    qint64 pid = 0;
    for (const QByteArray& line : probe.readAllStandardOutput().split('\n')) {
        if (line.startsWith("emulator ")) {
            pid = line.mid(9).toLongLong();
        }
    }
    QVERIFY(pid > 0);
    // An emulator left behind used to run on, holding its port, until someone killed it.
    const auto leftBehind = qScopeGuard([pid]() {
        if (processRuns(pid)) {
            ::kill(pid_t(pid), SIGKILL);
        }
    });
    QTRY_VERIFY_WITH_TIMEOUT(!processRuns(pid), 10000);
}

void TestEmulatorConformance::clockRunsFromWhereItWasSet()
{
    const QString format = QStringLiteral("yyyy.MM.dd HH.mm.ss");
    const auto read = [this, &format] {
        const QZelProtocolTransaction reply =
            m_protocol.exchange(request("CR", "system_date_time"), kReply);
        return QDateTime::fromString(QString::fromLatin1(reply.data.mid(17)), format);
    };

    QVERIFY(m_emulator.control("clock -3600"));
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    const qint64 behind = read().toSecsSinceEpoch();
    const qint64 after = QDateTime::currentSecsSinceEpoch();
    QVERIFY2(behind >= before - 3600 && behind <= after - 3600,
             qPrintable(QString::number(behind)));

    const QZelProtocolTransaction write =
        m_protocol.exchange(request("CW", "system_date_time=2030.02.28 23.59.59"), kReply);
    QCOMPARE(write.status, QByteArray("00"));
    const QDateTime written = QDateTime::fromString(QStringLiteral("2030.02.28 23.59.59"), format);
    const QDateTime first = read();
    QVERIFY2(first >= written && first <= written.addSecs(5), qPrintable(first.toString(format)));
    QTRY_VERIFY_WITH_TIMEOUT(read() > first, 5000);
}

void TestEmulatorConformance::scanCounterWrapsDropsAndKeepsWhatWasSent()
{
    constexpr quint64 kWrap = quint64(1) << 48;
    constexpr quint64 kPeriod = 25000;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray sentPath = QFile::encodeName(dir.filePath(QStringLiteral("sent.txt")));
    // Two seconds before the wrap: with three scans' margin, a loaded machine took longer than
    // that to start the stream, and no wrap was seen.
    QVERIFY(m_emulator.control("scanclock " + QByteArray::number(kWrap - 80 * kPeriod)));
    QVERIFY(m_emulator.control("sentlog " + sentPath));
    QVERIFY(!m_emulator.control("scanclock " + QByteArray::number(kWrap)));
    QVERIFY(!m_emulator.control("dropscans -1"));
    QVERIFY(m_protocol.send(request("GR", "1")));

    QVector<quint64> received;
    const auto receive = [&] {
        const QZelProtocolTransaction reply = m_protocol.receiveTransaction("GR", kReply);
        bool ok = false;
        received << reply.data.split(':').value(0).toULongLong(&ok, 16);
        return reply.success && ok;
    };
    QVERIFY(receive());
    QVERIFY(receive());
    QVERIFY(m_emulator.control("dropscans 2"));
    // On through the wrap and a few scans past it; six seconds of scans at most.
    int pastWrap = 0;
    for (int i = 0; i < 240 && pastWrap < 3; ++i) {
        QVERIFY(receive());
        if (pastWrap > 0 || received.last() < received.at(received.size() - 2)) {
            ++pastWrap;
        }
    }
    QCOMPARE(m_protocol.exchange(request("ST"), kReply).status, QByteArray("00"));
    QVERIFY(m_emulator.control("sentlog off"));

    // The counter runs on through the wrap, a period a scan, with one gap of three periods
    // where two scans were left out.
    int gaps = 0;
    bool wrapped = false;
    for (int i = 1; i < received.size(); ++i) {
        QVERIFY(received.at(i) < kWrap);
        wrapped = wrapped || received.at(i) < received.at(i - 1);
        const quint64 step = (received.at(i) - received.at(i - 1)) & (kWrap - 1);
        QVERIFY2(step == kPeriod || step == 3 * kPeriod, qPrintable(QString::number(step)));
        gaps += step == 3 * kPeriod ? 1 : 0;
    }
    QVERIFY(wrapped);
    QCOMPARE(gaps, 1);
    QFile sent(QFile::decodeName(sentPath));
    QVERIFY(sent.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = sent.readAll().split('\n');
    QVERIFY(lines.size() > received.size());
    for (int i = 0; i < received.size(); ++i) {
        QCOMPARE(lines.at(i).toULongLong(), received.at(i));
    }
}

QTEST_GUILESS_MAIN(TestEmulatorConformance)
int TestEmulatorConformance::connectSlowReader()
{
    m_protocol.setConnection(nullptr);
    m_link.reset();
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // A small receive buffer keeps the kernel from taking tens of megabytes in the emulator's
    // place.
    const int receiveBuffer = 64 * 1024;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(m_emulator.port());
    ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    if (fd < 0 ||
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        if (fd >= 0) {
            ::close(fd);
        }
        return -1;
    }
    return fd;
}

void TestEmulatorConformance::repliesLeftUnreadHoldBackTheRequests()
{
    // A client that sent requests and never read grew the emulator by every reply, without end.
    // What the README promises to keep for such a client: about 2 MiB, within one reply.
    constexpr qint64 kHeldBack = 2 << 20;
    // Twice what the kernel's buffers (the emulator's sending side grows to 4 MiB) and the
    // emulator's own hold together.
    constexpr int kRequests = 800;
    const int fd = connectSlowReader();
    QVERIFY(fd >= 0);
    const auto closeSocket = qScopeGuard([fd] { ::close(fd); });

    // Each asks for 4096 samples: 16 KiB of reply for 16 bytes of request.
    const QByteArray requests = repeat(QZelLAProtocol::buildFrame("WD00000FFF"), kRequests);
    for (qint64 sent = 0; sent < requests.size();) {
        const ssize_t n =
            ::send(fd, requests.constData() + sent, size_t(requests.size() - sent), MSG_NOSIGNAL);
        QVERIFY(n > 0);
        sent += n;
    }
    qint64 queued = 0;
    QTRY_VERIFY_WITH_TIMEOUT(m_emulator.queuedBytes(&queued) && queued >= kHeldBack, 30000);
    QList<QByteArray> taken;
    QVERIFY2(m_emulator.requests(&taken), qPrintable(m_emulator.errorString()));
    QVERIFY2(taken.size() < kRequests, "every request was taken in");
    for (int look = 0; look < 3; ++look) {
        QVERIFY(m_emulator.queuedBytes(&queued));
        QVERIFY2(queued < kHeldBack + 20000, qPrintable(QString::number(queued)));
    }

    // Read now, every reply comes: none was dropped, the requests held back are answered.
    QByteArray received;
    int replies = 0;
    char chunk[65536];
    while (replies < kRequests) {
        pollfd readable{fd, POLLIN, 0};
        QVERIFY2(::poll(&readable, 1, 30000) == 1,
                 qPrintable(QStringLiteral("%1 replies").arg(replies)));
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        QVERIFY(n > 0);
        received.append(chunk, int(n));
        int end;
        while ((end = received.indexOf('\n')) >= 0) {
            QVERIFY2(received.startsWith("#WD00:") && end > 4 * 4096,
                     received.left(qMin(end, 40)).constData());
            received.remove(0, end + 1);
            ++replies;
        }
    }
    QList<QByteArray> takenLater;
    QVERIFY(m_emulator.requests(&takenLater));
    QCOMPARE(taken.size() + takenLater.size(), kRequests);
    QVERIFY(m_emulator.queuedBytes(&queued));
    QCOMPARE(queued, 0);
}

void TestEmulatorConformance::overlongControlLinesAreRefused()
{
    // A control line without a line feed was taken without bound, searched again from its start
    // at every kilobyte that came.
    constexpr int kLimit = 64 * 1024;
    for (const int blanks : {kLimit, 4 << 20}) {
        QVERIFY(!m_emulator.control("crc 1" + QByteArray(blanks, ' ')));
        QCOMPARE(m_emulator.errorString(),
                 QStringLiteral("error control line longer than 65536 bytes"));
    }
    // A refused line takes no effect; a line at the limit, after them, is read as ever.
    QVERIFY(m_protocol.exchange(request("IN"), kReply).success);
    QVERIFY2(m_emulator.control("crc 1" + QByteArray(kLimit - 5, ' ')),
             qPrintable(m_emulator.errorString()));
    QCOMPARE(m_protocol.exchange(request("IN"), kReply).errorCode, 1);
}

void TestEmulatorConformance::streamLeftUnreadHoldsBackNoRequest()
{
    // Streamed scans that the client is slow to take fill what the emulator keeps for it; the
    // stop must still be read, or the stream never ends.
    m_emulator.stop();
    openLink(QStringLiteral("full"), {"--scan-period", "0.1"});
    const int fd = connectSlowReader();
    QVERIFY(fd >= 0);
    const auto closeSocket = qScopeGuard([fd] { ::close(fd); });
    const QByteArray start = QZelLAProtocol::buildFrame("GT1");
    QCOMPARE(::send(fd, start.constData(), size_t(start.size()), MSG_NOSIGNAL),
             ssize_t(start.size()));
    qint64 queued = 0;
    QTRY_VERIFY_WITH_TIMEOUT(m_emulator.queuedBytes(&queued) && queued >= (1 << 20), 30000);
    QList<QByteArray> taken;
    QVERIFY(m_emulator.requests(&taken));
    const QByteArray stop = QZelLAProtocol::buildFrame("ST");
    QCOMPARE(::send(fd, stop.constData(), size_t(stop.size()), MSG_NOSIGNAL), ssize_t(stop.size()));
    // Each look empties the emulator's list: what it answered is kept here.
    const auto stopTaken = [&] {
        QList<QByteArray> more;
        if (m_emulator.requests(&more)) {
            taken += more;
        }
        return taken.contains("ST");
    };
    QTRY_VERIFY_WITH_TIMEOUT(stopTaken(), 10000);
}

#include "tst_emulatorconformance.moc"
