// The device's area, region and area input map commands against the emulator, over TCP and
// over a pseudo-terminal.
#include <QSignalSpy>
#include <QtTest>
#include <functional>

#include "support/emulatordevice.h"
#include "support/sentcommand.h"

Q_DECLARE_METATYPE(EmulatorProcess::Link)
Q_DECLARE_METATYPE(AreaSensor::RegionReceptionMode)

namespace {

using Mode = AreaSensor::RegionReceptionMode;

// What the "full" model holds: 32 areas of 3 regions, a map of 32 entries, and area 1 region 0
// as one of its default regions.
constexpr int kMapEntries = 32;
const QByteArray kDefaultRegionStart =
    QByteArray("010") + "0000000000000000000A03E800000002BF20" + ":X03E8";

// One region packet as the area storage builds it: address, head, profile letter and one
// range entry per area step.
QByteArray packet(const QByteArray& address, char letter, int steps)
{
    QByteArray entry = letter == 'Y' ? "01F403E8" : "0FA0";
    QByteArray data = address + "00000000000000000000A0FA0000000002BF20:" + letter;
    for (int i = 0; i < steps; ++i) {
        data += entry;
    }
    return data;
}

}  // namespace

class TestKivDeviceAreas : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data();
    void init();
    void cleanup();

    void regionReadCommand_data();
    void regionReadCommand();
    void packetsWrittenAndReadBack_data();
    void packetsWrittenAndReadBack();
    void echoOfAnotherRegion();
    void commitAndFailedArea();
    void commitWhoseReplyIsLost_data();
    void commitWhoseReplyIsLost();
    void mapWrittenAndReadBack();
    void mapValuesThatDoNotFitAreRefused_data();
    void mapValuesThatDoNotFitAreRefused();
    void mapReplies_data();
    void mapReplies();
    void failuresGiveTheirTexts_data();
    void failuresGiveTheirTexts();

private:
    EmulatorDevice m_sensor;
};

void TestKivDeviceAreas::initTestCase_data()
{
    QTest::addColumn<EmulatorProcess::Link>("link");
    QTest::newRow("tcp") << EmulatorProcess::Tcp;
    QTest::newRow("pty") << EmulatorProcess::Pty;
}

void TestKivDeviceAreas::init()
{
    QFETCH_GLOBAL(EmulatorProcess::Link, link);
    QVERIFY2(m_sensor.start(link), qPrintable(m_sensor.errorString()));
}

void TestKivDeviceAreas::cleanup()
{
    m_sensor.emulator().stop();
}

void TestKivDeviceAreas::regionReadCommand_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<bool>("extended");
    QTest::addColumn<QByteArray>("sent");

    const Mode plain = AreaSensor::DefaultMode;
    const Mode hysteresis = AreaSensor::HysteresisExtMode;
    const Mode variable = AreaSensor::VariableAreaMode;
    QTest::newRow("default") << plain << false << QByteArray("AR010");
    QTest::newRow("default, extended") << plain << true << QByteArray("xAR010");
    QTest::newRow("hysteresis") << hysteresis << false << QByteArray("sAR010");
    QTest::newRow("hysteresis, extended") << hysteresis << true << QByteArray("sxAR010");
    QTest::newRow("variable area") << variable << false << QByteArray("sAR010");
    QTest::newRow("variable area, extended") << variable << true << QByteArray("sxAR010");
    QTest::newRow("two flags read as default")
        << Mode(AreaSensor::HysteresisExtMode | AreaSensor::VariableAreaMode) << false
        << QByteArray("AR010");
}

void TestKivDeviceAreas::regionReadCommand()
{
    QFETCH(Mode, mode);
    QFETCH(bool, extended);
    QFETCH(QByteArray, sent);
    KivDevice& device = m_sensor.device();
    device.setExtendedRegion(extended);
    QSignalSpy frames(m_sensor.link(), &QZelConnection::dataSent);
    QSignalSpy errors(&device, &AreaSensor::error);
    // The reply comes whole, the echoed address included.
    QCOMPARE(device.getRegion(1, 0, mode).left(kDefaultRegionStart.size()), kDefaultRegionStart);
    QCOMPARE(frames.count(), 1);
    QCOMPARE(sentCommand(frames, 0), sent);
    QCOMPARE(errors.count(), 0);
}

void TestKivDeviceAreas::packetsWrittenAndReadBack_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("region");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("command");

    QTest::newRow("default, far only")
        << Mode(AreaSensor::DefaultMode) << 3 << 1 << packet("031", 'X', 541) << QByteArray("AW");
    QTest::newRow("hysteresis, near and far") << Mode(AreaSensor::HysteresisExtMode) << 12 << 2
                                              << packet("122", 'Y', 541) << QByteArray("sAW");
    QTest::newRow("variable area") << Mode(AreaSensor::VariableAreaMode) << 31 << 0
                                   << packet("310", 'X', 361) << QByteArray("sAW");
    QTest::newRow("flags combined")
        << Mode(AreaSensor::RetroReflectorMode | AreaSensor::DefaultMode) << 0 << 2
        << packet("002", 'X', 1) << QByteArray("AW");
}

void TestKivDeviceAreas::packetsWrittenAndReadBack()
{
    QFETCH(Mode, mode);
    QFETCH(int, area);
    QFETCH(int, region);
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, command);
    KivDevice& device = m_sensor.device();
    QSignalSpy frames(m_sensor.link(), &QZelConnection::dataSent);
    QSignalSpy errors(&device, &AreaSensor::error);
    QVERIFY(device.setArea(content, mode));
    QCOMPARE(sentCommand(frames, 0), command + content);

    QCOMPARE(device.getRegion(area, region, mode), content);
    device.setExtendedRegion(true);
    QCOMPARE(device.getRegion(area, region, mode), content);
    QCOMPARE(errors.count(), 0);
}

void TestKivDeviceAreas::echoOfAnotherRegion()
{
    KivDevice& device = m_sensor.device();
    QSignalSpy errors(&device, &AreaSensor::error);

    // A late reply for the region read before used to fail the read of the next region.
    QCOMPARE(device.getRegion(1, 0).left(kDefaultRegionStart.size()), kDefaultRegionStart);
    QVERIFY(m_sensor.control("stale AR"));
    QCOMPARE(device.getRegion(1, 1).left(3), QByteArray("011"));
    QCOMPARE(errors.count(), 0);

    // A sensor that keeps answering for another region gets nothing through.
    QVERIFY(m_sensor.control("answer AR 041:X"));
    QSignalSpy frames(m_sensor.link(), &QZelConnection::dataSent);
    QVERIFY(device.getRegion(3, 1).isEmpty());
    QCOMPARE(frames.count(), 3);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(device.errorString(), QStringLiteral("AR command output is abnormal: 4/1/ for: 3/1"));

    // An area number wider than its field is cut; the sensor's echo gives the cut away.
    QVERIFY(m_sensor.control("answer AR off"));
    QVERIFY(device.getRegion(123, 1).isEmpty());
    QCOMPARE(device.errorString(),
             QStringLiteral("AR command output is abnormal: 12/1/ for: 123/1"));
}

void TestKivDeviceAreas::commitAndFailedArea()
{
    KivDevice& device = m_sensor.device();
    QVERIFY(device.setArea(packet("050", 'X', 4)));
    QVERIFY(device.areaCommit());
    QCOMPARE(device.getWriteFailureArea(), QByteArray(31 * 3, '0'));

    QSignalSpy errors(&device, &AreaSensor::error);
    QVERIFY(!device.setArea(packet("400", 'X', 4)));
    QCOMPARE(device.errorString(),
             QStringLiteral("AW: Err: 54 -> Failed writing the requested area/region to sensor "
                            "memory"));
    QVERIFY(!device.areaCommit());
    QCOMPARE(device.errorString(),
             QStringLiteral("AC: Err: 54 -> Failed writing the requested area/region to sensor "
                            "memory"));
    QCOMPARE(errors.count(), 2);
    // Area 40 lies outside the sensor: the per-region string of areas 1 to 31 names none.
    QCOMPARE(device.getWriteFailureArea(), QByteArray(31 * 3, '0'));
    QCOMPARE(errors.count(), 2);
}

void TestKivDeviceAreas::commitWhoseReplyIsLost_data()
{
    QTest::addColumn<QByteArrayList>("controls");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<QString>("errorText");
    // The sensor reverts refused areas, so a repeated commit used to come back "00" and the
    // refused areas passed for kept.
    QTest::newRow("refused, reply garbled") << QByteArrayList{"reject 2 1", "corrupt AC"} << false
                                            << QStringLiteral("AC: the sensor refused the commit");
    QTest::newRow("accepted, reply garbled") << QByteArrayList{"corrupt AC"} << true << QString();
    QTest::newRow("refused, no failed-area list")
        << QByteArrayList{"reject 2 1", "corrupt AC", "status AF 11"} << false
        << QStringLiteral("AC: the commit could not be confirmed");
    QTest::newRow("refused, failed-area list of another sensor")
        << QByteArrayList{"reject 2 1", "corrupt AC", "answer AF 0100"} << false
        << QStringLiteral("AC: the commit could not be confirmed");
    // The reply comes after the time-out, while the failed-area query waits for its own.
    QTest::newRow("refused, reply late") << QByteArrayList{"reject 2 1", "late 3500"} << false
                                         << QStringLiteral("AC: the sensor refused the commit");
}

void TestKivDeviceAreas::commitWhoseReplyIsLost()
{
    QFETCH(QByteArrayList, controls);
    QFETCH(bool, kept);
    QFETCH(QString, errorText);
    KivDevice& device = m_sensor.device();
    QVERIFY(device.getInformation(false)->isValid());
    QVERIFY(m_sensor.control("revert on"));
    for (const QByteArray& control : controls) {
        QVERIFY(m_sensor.control(control));
    }
    QSignalSpy frames(m_sensor.link(), &QZelConnection::dataSent);
    QCOMPARE(device.areaCommit(), kept);
    QCOMPARE(device.errorString(), errorText);
    QStringList sent;
    for (const QByteArray& command : sentCommands(frames)) {
        sent.append(QString::fromLatin1(command));
    }
    // A commit is never sent twice; the failed-area list is asked for instead.
    QCOMPARE(sent.count("AC"), 1);
    QVERIFY(sent.contains("AF"));
}

void TestKivDeviceAreas::mapWrittenAndReadBack()
{
    KivDevice& device = m_sensor.device();
    QVector<int> map;
    QByteArray text;
    for (int i = 0; i < kMapEntries; ++i) {
        map.append((i * 7) % kMapEntries);
        text += QByteArray::number(map.last()).rightJustified(2, '0');
    }
    QSignalSpy frames(m_sensor.link(), &QZelConnection::dataSent);
    QVERIFY(device.setMapValue(map));
    QCOMPARE(sentCommand(frames, 0), "MW" + text);
    QCOMPARE(device.getMapValue(), map);

    QVERIFY(device.initMapValue());
    QVector<int> initial;
    for (int i = 0; i < kMapEntries; ++i) {
        initial.append(i);
    }
    QCOMPARE(device.getMapValue(), initial);
}

void TestKivDeviceAreas::mapValuesThatDoNotFitAreRefused_data()
{
    QTest::addColumn<QVector<int>>("map");
    QTest::newRow("empty") << QVector<int>();
    // Sent as written, a third digit or a minus sign shifted every later entry on the sensor.
    QTest::newRow("three digits") << QVector<int>{1, 123, 2};
    QTest::newRow("one hundred") << QVector<int>{100};
    QTest::newRow("negative") << QVector<int>{0, -1};
}

void TestKivDeviceAreas::mapValuesThatDoNotFitAreRefused()
{
    QFETCH(QVector<int>, map);
    KivDevice& device = m_sensor.device();
    QSignalSpy frames(m_sensor.link(), &QZelConnection::dataSent);
    QSignalSpy errors(&device, &AreaSensor::error);
    QVERIFY(!device.setMapValue(map));
    QCOMPARE(frames.count(), 0);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(1).toString(), QStringLiteral("Parameter badly formatted"));
    QCOMPARE(device.errorString(), QStringLiteral("Parameter badly formatted"));
}

void TestKivDeviceAreas::mapReplies_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QVector<int>>("map");
    QTest::addColumn<QString>("errorText");
    QTest::newRow("pairs") << QByteArray("0102") << QVector<int>{1, 2} << QString();
    QTest::newRow("pair of non-digits") << QByteArray("01AB") << QVector<int>{1, 0} << QString();
    QTest::newRow("odd length") << QByteArray("01020") << QVector<int>()
                                << QStringLiteral("Parameter badly formatted: 01020");
}

void TestKivDeviceAreas::mapReplies()
{
    QFETCH(QByteArray, data);
    QFETCH(QVector<int>, map);
    QFETCH(QString, errorText);
    KivDevice& device = m_sensor.device();
    QVERIFY(m_sensor.control("answer MR " + data));
    QSignalSpy errors(&device, &AreaSensor::error);
    QCOMPARE(device.getMapValue(), map);
    QCOMPARE(errors.count(), errorText.isEmpty() ? 0 : 1);
    QCOMPARE(device.errorString(), errorText);
}

void TestKivDeviceAreas::failuresGiveTheirTexts_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("fault");
    QTest::addColumn<QString>("errorText");

    const QString noStatus = QStringLiteral("Err: 0 -> ");
    QTest::newRow("region read status")
        << "read" << QByteArray("status AR 53") << "AR command status is abnormal: 53 for: 3/1";
    QTest::newRow("extended region read status") << "read extended" << QByteArray("status xAR 53")
                                                 << "AR command status is abnormal: 53 for: 3/1";
    QTest::newRow("region read too short")
        << "read" << QByteArray("answer AR 03") << "AR command status is abnormal: 00 for: 3/1";
    // Only a line on the standard error stream tells of it.
    QTest::newRow("region read without reply") << "read" << QByteArray("close") << QString();
    QTest::newRow("region write status")
        << "write" << QByteArray("status AW 54")
        << "AW: Err: 54 -> Failed writing the requested area/region to sensor memory";
    QTest::newRow("hysteresis region write status")
        << "write hysteresis" << QByteArray("status sAW 13")
        << "AW: Err: 13 -> The format of the request message is incorrect";
    QTest::newRow("region write without reply")
        << "write" << QByteArray("close") << "AW: " + noStatus;
    QTest::newRow("commit status")
        << "commit" << QByteArray("status AC 21")
        << "AC: Err: 21 -> The command is not valid in the current state";
    QTest::newRow("commit without reply") << "commit" << QByteArray("close") << "AC: " + noStatus;
    QTest::newRow("failed area status") << "failed area" << QByteArray("status AF 11")
                                        << "AF: Err: 11 -> The provided command code is unknown";
    QTest::newRow("failed area without reply")
        << "failed area" << QByteArray("close") << "AF: " + noStatus;
    QTest::newRow("map read status")
        << "map read" << QByteArray("status MR 21") << "MR command status is abnormal: 21";
    QTest::newRow("map read without reply")
        << "map read" << QByteArray("close") << "Got answer for a different command then MR";
    QTest::newRow("map write status")
        << "map write" << QByteArray("status MW 12") << "MW command status is abnormal: 12";
    QTest::newRow("map write without reply")
        << "map write" << QByteArray("close") << "Got answer for a different command then MW";
    QTest::newRow("map init status")
        << "map init" << QByteArray("status MC 21") << "MC command status is abnormal: 21";
    QTest::newRow("map init without reply")
        << "map init" << QByteArray("close") << "Got answer for a different command then MC";
}

void TestKivDeviceAreas::failuresGiveTheirTexts()
{
    QFETCH(QString, operation);
    QFETCH(QByteArray, fault);
    QFETCH(QString, errorText);
    KivDevice& device = m_sensor.device();
    QVERIFY(m_sensor.injectFault(fault));
    using Operation = std::function<bool(KivDevice&)>;
    const QHash<QString, Operation> operations = {
        {"read", [](KivDevice& d) { return d.getRegion(3, 1).isEmpty(); }},
        {"read extended",
         [](KivDevice& d) {
             d.setExtendedRegion(true);
             return d.getRegion(3, 1).isEmpty();
         }},
        {"write", [](KivDevice& d) { return !d.setArea(packet("031", 'X', 4)); }},
        {"write hysteresis",
         [](KivDevice& d) {
             return !d.setArea(packet("031", 'Y', 4), AreaSensor::HysteresisExtMode);
         }},
        {"commit", [](KivDevice& d) { return !d.areaCommit(); }},
        {"failed area", [](KivDevice& d) { return d.getWriteFailureArea().isEmpty(); }},
        {"map read", [](KivDevice& d) { return d.getMapValue().isEmpty(); }},
        {"map write", [](KivDevice& d) { return !d.setMapValue(QVector<int>(kMapEntries, 1)); }},
        {"map init", [](KivDevice& d) { return !d.initMapValue(); }},
    };
    QVERIFY(operations.contains(operation));
    QSignalSpy errors(&device, &AreaSensor::error);
    QVERIFY(operations.value(operation)(device));
    QCOMPARE(device.errorString(), errorText);
    QCOMPARE(errors.count(), errorText.isEmpty() ? 0 : 1);
    if (!errorText.isEmpty()) {
        QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("Area Sensor"));
        QCOMPARE(errors.at(0).at(1).toString(), errorText);
    }
}

QTEST_GUILESS_MAIN(TestKivDeviceAreas)
#include "tst_kivdeviceareas.moc"
