// The device's information, parameter, state and measurement commands against the emulator,
// over TCP and over a pseudo-terminal.
#include <QSignalSpy>
#include <QtTest>

#include "sensor/measurementresponse.h"
#include "sensor/variablearearesponse.h"
#include "support/emulatordevice.h"

Q_DECLARE_METATYPE(KivParameter::AccessLevel)
Q_DECLARE_METATYPE(EmulatorProcess::Link)

namespace {

// What the "full" model tells about itself.
constexpr int kFrontStep = 0x10E;
constexpr int kTotalSteps = 0x2D0;
constexpr int kLastStep = 0x21C;
constexpr int kMaxRange = 0xBB8 * 2;
constexpr int kMeasuredSteps = kLastStep + 1;

}  // namespace

class TestKivDevice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data();
    void init();
    void cleanup();

    void readsInformationOnceAndGeometryFollows();
    void readsParameterList();
    void parameterWriteAndReadBack_data();
    void parameterWriteAndReadBack();
    void polledScansDecode_data();
    void polledScansDecode();
    void variableAreaPolledAndStreamed();
    void streamedScansThenStop();
    void stateQueries_data();
    void stateQueries();
    void protectionModeSwitch();
    void protectionSwitchOutlivesTheLink_data();
    void protectionSwitchOutlivesTheLink();
    void errorStatusesGiveTheirTexts_data();
    void errorStatusesGiveTheirTexts();
    void waveforms_data();
    void waveforms();

private:
    EmulatorDevice m_sensor;
};

void TestKivDevice::initTestCase_data()
{
    QTest::addColumn<EmulatorProcess::Link>("link");
    QTest::newRow("tcp") << EmulatorProcess::Tcp;
    QTest::newRow("pty") << EmulatorProcess::Pty;
}

void TestKivDevice::init()
{
    QFETCH_GLOBAL(EmulatorProcess::Link, link);
    QVERIFY2(m_sensor.start(link), qPrintable(m_sensor.errorString()));
}

void TestKivDevice::cleanup()
{
    m_sensor.emulator().stop();
}

void TestKivDevice::readsInformationOnceAndGeometryFollows()
{
    KivDevice& device = m_sensor.device();
    QSignalSpy changed(&device, &AreaSensor::informationChanged);
    QSignalSpy sent(m_sensor.link(), &QZelConnection::dataSent);
    KivInformation* info = device.getInformation(false);
    QVERIFY(info->isValid());
    QCOMPARE(info->productName(), QByteArray("ZX-EMU-40"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(device.getInformation(false), info);
    QCOMPARE(sent.count(), 1);
    device.getInformation(true);
    QCOMPARE(sent.count(), 2);
    QCOMPARE(changed.count(), 2);

    const Converter scan = device.getConverter();
    QCOMPARE(scan.frontStep, kFrontStep);
    QCOMPARE(scan.totalSteps, kTotalSteps);
    QCOMPARE(scan.lastStep, kLastStep);
    QCOMPARE(scan.maxRange, kMaxRange);
    const Converter area = device.getAreaConverter();
    QCOMPARE(area.frontStep, 0x87);
    QCOMPARE(area.totalSteps, 0x168);
    QCOMPARE(device.areaBoundingRect(),
             QRectF(-kMaxRange, -kMaxRange, 2 * kMaxRange, 2 * kMaxRange));
    QVERIFY(device.sensorShape().contains(QPointF(1000, 0)));
    QVERIFY(!device.sensorShape().contains(QPointF(-1000, 0)));
}

void TestKivDevice::readsParameterList()
{
    KivDevice& device = m_sensor.device();
    QSignalSpy changed(&device, &AreaSensor::parametersChanged);
    KivParameter* parameters = device.getParameters(false);
    QVERIFY(parameters->isValid());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(parameters->length("ip_address"), 12);
    QCOMPARE(parameters->accessLevel("laser_power"), KivParameter::DEVELOPER_ACCESS_LEVEL);
    QCOMPARE(parameters->accessLevel("response_time"), KivParameter::USER_ACCESS_LEVEL);
    QSignalSpy sent(m_sensor.link(), &QZelConnection::dataSent);
    QCOMPARE(device.getParameters(false), parameters);
    QCOMPARE(sent.count(), 0);
}

void TestKivDevice::parameterWriteAndReadBack_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<KivParameter::AccessLevel>("level");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QByteArray>("readBack");
    QTest::addColumn<QString>("errorText");

    const auto user = KivParameter::USER_ACCESS_LEVEL;
    const auto developer = KivParameter::DEVELOPER_ACCESS_LEVEL;
    const auto any = KivParameter::UNKNOWN_ACCESS_LEVEL;
    QTest::newRow("user key at user level")
        << QByteArray("response_time") << QByteArray("120") << user << true << true
        << QByteArray("120") << QString();
    QTest::newRow("user key at any level") << QByteArray("restart_mode") << QByteArray("1") << any
                                           << true << true << QByteArray("1") << QString();
    QTest::newRow("developer key at developer level")
        << QByteArray("laser_power") << QByteArray("4A") << developer << true << true
        << QByteArray("4A") << QString();
    QTest::newRow("developer key at user level")
        << QByteArray("laser_power") << QByteArray("4A") << user << false << false
        << QByteArray("default") << QString();
    QTest::newRow("unknown key at user level")
        << QByteArray("no_such_key") << QByteArray("1") << user << false << false
        << QByteArray("default") << QString();
    QTest::newRow("unknown key at any level")
        << QByteArray("no_such_key") << QByteArray("1") << any << true << false
        << QByteArray("default")
        << "CW: Err: 12 -> Problem in the provided parameter(s)\n command: CWno_such_key=1";
    // Sent as passed: the sensor refuses a value wider than its field, not the device.
    QTest::newRow("value wider than the field")
        << QByteArray("response_time") << QByteArray("1200") << any << true << false
        << QByteArray("060")
        << "CW: Err: 12 -> Problem in the provided parameter(s)\n command: CWresponse_time=1200";
    QTest::newRow("read-only key")
        << QByteArray("model_code") << QByteArray("X") << any << true << false
        << QByteArray("ZXEMU10")
        << "CW: Err: 52 -> Failed writing the requested parameter to sensor memory\n"
           " command: CWmodel_code=X";
    QTest::newRow("empty text value") << QByteArray("list_of_slaves") << QByteArray() << any << true
                                      << true << QByteArray() << QString();
}

void TestKivDevice::parameterWriteAndReadBack()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, value);
    QFETCH(KivParameter::AccessLevel, level);
    QFETCH(bool, sent);
    QFETCH(bool, written);
    QFETCH(QByteArray, readBack);
    QFETCH(QString, errorText);
    KivDevice& device = m_sensor.device();
    QVERIFY(device.getParameters(false)->isValid());
    QSignalSpy frames(m_sensor.link(), &QZelConnection::dataSent);
    QSignalSpy changed(&device, &AreaSensor::parameterChanged);
    QSignalSpy errors(&device, &AreaSensor::error);

    QCOMPARE(device.setParameterValue(key, value, level), written);
    QCOMPARE(frames.count(), sent ? 1 : 0);
    if (sent) {
        QVERIFY(frames.at(0).at(0).toByteArray().startsWith("#CW" + key + '=' + value));
    }
    QCOMPARE(changed.count(), written ? 1 : 0);
    if (written) {
        QCOMPARE(changed.at(0).at(0).toByteArray(), key);
        QCOMPARE(changed.at(0).at(1).toByteArray(), value);
    }
    if (!errorText.isEmpty()) {
        QCOMPARE(device.errorString(), errorText);
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.at(0).at(1).toString(), errorText);
    } else {
        QCOMPARE(errors.count(), 0);
    }
    QCOMPARE(device.getParameterValue(key, "default", level), readBack);
}

void TestKivDevice::polledScansDecode_data()
{
    QTest::addColumn<int>("types");
    QTest::addColumn<QByteArray>("command");
    QTest::newRow("ranges") << int(AreaSensor::RangeOnlyType) << QByteArray("GR");
    QTest::newRow("ranges and levels") << int(AreaSensor::RangeLevelType) << QByteArray("GT");
    QTest::newRow("master/slave ranges") << int(AreaSensor::MS_RangeOnlyType) << QByteArray("mGR");
    QTest::newRow("master/slave ranges and levels")
        << int(AreaSensor::MS_RangeLevelType) << QByteArray("mGT");
    QTest::newRow("levels without ranges") << int(AreaSensor::LevelType) << QByteArray();
    QTest::newRow("master/slave levels only") << 6 << QByteArray();
}

void TestKivDevice::polledScansDecode()
{
    QFETCH(int, types);
    QFETCH(QByteArray, command);
    KivDevice& device = m_sensor.device();
    KivInformation* info = device.getInformation(false);
    device.setMeasurementTypes(AreaSensor::MeasurementTypes(types));
    QSignalSpy frames(m_sensor.link(), &QZelConnection::dataSent);
    const QZelProtocolTransaction reply = device.requestMeasurement(false);
    if (command.isEmpty()) {
        QVERIFY(!reply.success);
        QCOMPARE(frames.count(), 0);
        return;
    }
    QVERIFY(reply.success);
    QCOMPARE(reply.command, command);
    QCOMPARE(reply.status, QByteArray("00"));
    QCOMPARE(frames.at(0).at(0).toByteArray().left(command.size() + 2), "#" + command + "0");
    const MeasurementResponse scan(reply.data, types, info, device.getConverter());
    QVERIFY2(scan.valid, qPrintable(scan.errorText));
    QCOMPARE(scan.ranges().size(), kMeasuredSteps);
    QCOMPARE(scan.levels().size(), (types & AreaSensor::LevelType) ? kMeasuredSteps : 0);
    QCOMPARE(scan.slaveCount, (types & AreaSensor::MasterSlaveType) ? 2 : 0);
    int echoes = 0;
    for (int range : scan.ranges()) {
        QVERIFY(range >= 0 && range <= kMaxRange);
        echoes += range > 0 ? 1 : 0;
    }
    QVERIFY(echoes > kMeasuredSteps / 2);
    QVERIFY(scan.timestamp > 0);
}

void TestKivDevice::variableAreaPolledAndStreamed()
{
    KivDevice& device = m_sensor.device();
    device.getInformation(false);
    const QZelProtocolTransaction polled = device.requestVariableArea(false);
    QVERIFY(polled.success);
    QCOMPARE(polled.command, QByteArray("VA"));
    QVERIFY(VariableAreaResponse(polled.data, device.getConverter()).valid);

    device.startContinuousMeasurement();
    for (int i = 0; i < 3; ++i) {
        QVERIFY(device.requestMeasurement(true).success);
        const QZelProtocolTransaction streamed = device.requestVariableArea(true);
        QVERIFY(streamed.success);
        QVERIFY(VariableAreaResponse(streamed.data, device.getConverter()).valid);
    }
    device.stopContinuousMeasurement();

    // A sensor without the variable area is not asked at all.
    QVERIFY(m_sensor.start(EmulatorProcess::Tcp, QStringLiteral("plain")));
    KivDevice& plain = m_sensor.device();
    plain.getInformation(false);
    QSignalSpy frames(m_sensor.link(), &QZelConnection::dataSent);
    QSignalSpy marks(&plain, QOverload<QString>::of(&AreaSensor::performance));
    QVERIFY(!plain.requestVariableArea(false).success);
    QCOMPARE(frames.count(), 0);
    QCOMPARE(marks.count(), 1);
    QCOMPARE(marks.at(0).at(0).toString(), QStringLiteral("Get Variable Area Freq"));
}

void TestKivDevice::streamedScansThenStop()
{
    KivDevice& device = m_sensor.device();
    device.getInformation(false);
    QSignalSpy frames(m_sensor.link(), &QZelConnection::dataSent);
    QSignalSpy errors(&device, &AreaSensor::error);
    device.startContinuousMeasurement();
    QCOMPARE(frames.count(), 2);
    QCOMPARE(frames.at(0).at(0).toByteArray().left(4), QByteArray("#GT1"));
    QCOMPARE(frames.at(1).at(0).toByteArray().left(4), QByteArray("#VA1"));
    // Nothing was due at the start: that is no reception failure.
    QCOMPARE(errors.count(), 0);

    quint64 last = 0;
    for (int i = 0; i < 5; ++i) {
        const QZelProtocolTransaction reply = device.requestMeasurement(true);
        QVERIFY(reply.success);
        QVERIFY(device.requestVariableArea(true).success);
        const MeasurementResponse scan(reply.data, AreaSensor::RangeLevelType,
                                       device.getInformation(false), device.getConverter());
        QVERIFY(scan.valid);
        QVERIFY(scan.timestamp > last);
        last = scan.timestamp;
    }
    QCOMPARE(frames.count(), 2);
    device.stopContinuousMeasurement();
    // After the stop a polled scan is answered by a fresh reply, not by a streamed one.
    const QZelProtocolTransaction polled = device.requestMeasurement(false);
    QVERIFY(polled.success);
    QCOMPARE(frames.count(), 4);
    QVERIFY(MeasurementResponse(polled.data, AreaSensor::RangeLevelType,
                                device.getInformation(false), device.getConverter())
                .timestamp > last);
}

void TestKivDevice::stateQueries_data()
{
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<bool>("protection");
    QTest::addColumn<bool>("noProtection");
    QTest::addColumn<bool>("error");
    QTest::addColumn<QString>("status");
    QTest::newRow("protection") << QByteArray("state protection") << true << false << false << "ok";
    QTest::newRow("no protection")
        << QByteArray("state no-protection") << false << true << false << "ok";
    QTest::newRow("error") << QByteArray("state error area.lost") << false << false << true
                           << "area.lost";
}

void TestKivDevice::stateQueries()
{
    QFETCH(QByteArray, control);
    QFETCH(bool, protection);
    QFETCH(bool, noProtection);
    QFETCH(bool, error);
    QFETCH(QString, status);
    KivDevice& device = m_sensor.device();
    QVERIFY(device.isProtectionState(false));
    QVERIFY(m_sensor.control(control));
    // Without force the table read at first is asked again: nothing is sent.
    QSignalSpy frames(m_sensor.link(), &QZelConnection::dataSent);
    QVERIFY(device.isProtectionState(false));
    QCOMPARE(frames.count(), 0);

    QSignalSpy errors(&device, &AreaSensor::error);
    QCOMPARE(device.isProtectionState(true), protection);
    QCOMPARE(device.isNoProtectionState(true), noProtection);
    QCOMPARE(device.isErrorState(true), error);
    QCOMPARE(device.errorString(), status);
    QCOMPARE(errors.count(), 0);
}

void TestKivDevice::protectionModeSwitch()
{
    KivDevice& device = m_sensor.device();
    QVERIFY(device.isProtectionState(false));
    QVERIFY(device.setProtectionMode(AreaSensor::NON_PROTECTION_MODE));
    QVERIFY(device.isNoProtectionState(false));
    QVERIFY(device.setProtectionMode(AreaSensor::PROTECTION_MODE));
    QVERIFY(device.isProtectionState(false));

    QVERIFY(m_sensor.control("state error"));
    QSignalSpy errors(&device, &AreaSensor::error);
    QVERIFY(!device.setProtectionMode(AreaSensor::NON_PROTECTION_MODE));
    QCOMPARE(device.errorString(),
             QStringLiteral("PD: Err: 21 -> The command is not valid in the current state"));
    QCOMPARE(errors.count(), 1);
}

void TestKivDevice::protectionSwitchOutlivesTheLink_data()
{
    QTest::addColumn<QByteArray>("state");
    QTest::addColumn<bool>("protect");
    QTest::addColumn<QByteArray>("fault");
    QTest::newRow("left, then dropped")
        << QByteArray("protection") << false << QByteArray("drop PD");
    QTest::newRow("left, then cut before the table")
        << QByteArray("protection") << false << QByteArray("cut after 1 IN");
    QTest::newRow("taken, then dropped")
        << QByteArray("no-protection") << true << QByteArray("drop PE");
}

// A link that went right after the sensor confirmed the switch kept the table's old state: the
// sensor left unguarded read as protecting, and nothing owed it its protection back.
void TestKivDevice::protectionSwitchOutlivesTheLink()
{
    QFETCH(QByteArray, state);
    QFETCH(bool, protect);
    QFETCH(QByteArray, fault);
    KivDevice& device = m_sensor.device();
    QVERIFY(m_sensor.control("state " + state));
    QVERIFY(device.getInformation(true)->isValid());
    QVERIFY(m_sensor.control(fault));

    QVERIFY(device.setProtectionMode(protect ? AreaSensor::PROTECTION_MODE
                                             : AreaSensor::NON_PROTECTION_MODE));
    QCOMPARE(device.isProtectionState(false), protect);
    QCOMPARE(device.isNoProtectionState(false), !protect);
    // The rest of the table is the sensor's as it was read.
    QCOMPARE(device.getInformation(false)->productName(), QByteArray("ZX-EMU-40"));
    QVERIFY(device.getInformation(false)->maxAreas() > 0);
}

void TestKivDevice::errorStatusesGiveTheirTexts_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<QString>("errorText");
    QTest::newRow("parameter read") << QByteArray("CR") << QByteArray("51")
                                    << "CR command status is abnormal: 51 for: response_time";
    QTest::newRow("parameter write")
        << QByteArray("CW") << QByteArray("52")
        << "CW: Err: 52 -> Failed writing the requested parameter to sensor memory\n"
           " command: CWresponse_time=060";
    QTest::newRow("protection") << QByteArray("PE") << QByteArray("21")
                                << "PE: Err: 21 -> The command is not valid in the current state";
    QTest::newRow("waveform") << QByteArray("WD") << QByteArray("12")
                              << "WD command status is abnormal: 12 for: 001000FF";
}

void TestKivDevice::errorStatusesGiveTheirTexts()
{
    QFETCH(QByteArray, command);
    QFETCH(QByteArray, status);
    QFETCH(QString, errorText);
    KivDevice& device = m_sensor.device();
    QVERIFY(m_sensor.control("status " + command + ' ' + status));
    QSignalSpy errors(&device, &AreaSensor::error);
    if (command == "CR") {
        QCOMPARE(device.getParameterValue("response_time", "default"), QByteArray("default"));
    } else if (command == "CW") {
        QVERIFY(!device.setParameterValue("response_time", "060"));
    } else if (command == "PE") {
        QVERIFY(!device.setProtectionMode(AreaSensor::PROTECTION_MODE));
    } else {
        QVERIFY(device.acquireWave(16, 255, 4).isEmpty());
    }
    QCOMPARE(device.errorString(), errorText);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("Area Sensor"));
    QCOMPARE(errors.at(0).at(1).toString(), errorText);
}

void TestKivDevice::waveforms_data()
{
    QTest::addColumn<bool>("tdc");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("width");
    QTest::addColumn<QByteArray>("sentData");
    QTest::newRow("four digits") << false << 16 << 255 << 4 << QByteArray("001000FF");
    QTest::newRow("second kind") << true << 0 << 7 << 2 << QByteArray("0007");
    QTest::newRow("first too wide") << false << 0x10000 << 0x10010 << 4 << QByteArray();
    QTest::newRow("second too wide") << true << 1 << 0x100 << 2 << QByteArray();
    QTest::newRow("negative") << false << -1 << 4 << 4 << QByteArray();
}

void TestKivDevice::waveforms()
{
    QFETCH(bool, tdc);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(int, width);
    QFETCH(QByteArray, sentData);
    KivDevice& device = m_sensor.device();
    QSignalSpy frames(m_sensor.link(), &QZelConnection::dataSent);
    QSignalSpy errors(&device, &AreaSensor::error);
    const QByteArray samples = tdc ? device.acquireTdcWave(first, second, width)
                                   : device.acquireWave(first, second, width);
    if (sentData.isEmpty()) {
        // Cut to the field, such an argument used to ask the sensor for another range.
        QVERIFY(samples.isEmpty());
        QCOMPARE(frames.count(), 0);
        QCOMPARE(errors.count(), 1);
        QVERIFY(device.errorString().contains(QStringLiteral("do not fit")));
        return;
    }
    QCOMPARE(frames.count(), 1);
    QCOMPARE(frames.at(0).at(0).toByteArray().mid(1, 2 + sentData.size()),
             (tdc ? QByteArray("WE") : QByteArray("WD")) + sentData);
    QCOMPARE(samples.size(), (second - first + 1) * 4);
    QCOMPARE(errors.count(), 0);
}

QTEST_GUILESS_MAIN(TestKivDevice)
#include "tst_kivdevice.moc"
