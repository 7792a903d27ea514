// The device's log extraction, correction table, simulation, reboot, error erase and software
// identity commands against the emulator.
#include <QSignalSpy>
#include <QtTest>
#include <functional>

#include "support/emulatordevice.h"
#include "support/sentcommand.h"
#include "support/threadsignalspy.h"

Q_DECLARE_METATYPE(EmulatorProcess::Link)
Q_DECLARE_METATYPE(AreaSensor::CompansationTableMode)
Q_DECLARE_METATYPE(AreaSensor::SensorSoftwareMode)

namespace {

// The "full" model keeps 40 log records and 256 entries per correction table.
constexpr int kLogRecords = 40;
const QString kBadlyFormatted = QStringLiteral("Parameter badly formatted");

}  // namespace

class TestKivDeviceMaintenance : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void logReadPosition_data();
    void logReadPosition();
    void logRecords_data();
    void logRecords();
    void logErase();
    void logFailures_data();
    void logFailures();
    void correctionTables_data();
    void correctionTables();
    void correctionTableFailures_data();
    void correctionTableFailures();
    void simulationData_data();
    void simulationData();
    void simulationFlagAfterFailure_data();
    void simulationFlagAfterFailure();
    void rebootClosesTheLink();
    void failedRebootRestoresProtectionAndWorker();
    void errorErase();
    void softwareIdentity_data();
    void softwareIdentity();

private:
    bool start(EmulatorProcess::Link link = EmulatorProcess::Tcp);

    EmulatorDevice m_sensor;
};

bool TestKivDeviceMaintenance::start(EmulatorProcess::Link link)
{
    if (!m_sensor.start(link)) {
        qWarning("%s", qPrintable(m_sensor.errorString()));
        return false;
    }
    return m_sensor.device().getInformation(false)->isValid();
}

void TestKivDeviceMaintenance::init()
{
    QVERIFY(start());
}

void TestKivDeviceMaintenance::cleanup()
{
    m_sensor.emulator().stop();
}

void TestKivDeviceMaintenance::logReadPosition_data()
{
    QTest::addColumn<qint64>("position");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<qint64>("result");

    QTest::newRow("whole log") << qint64(4096) << QByteArray() << QByteArray("LR00001000")
                               << qint64(kLogRecords);
    QTest::newRow("last records") << qint64(10) << QByteArray() << QByteArray("LR0000000A")
                                  << qint64(10);
    QTest::newRow("widest position")
        << qint64(0xFFFFFFFF) << QByteArray() << QByteArray("LRFFFFFFFF") << qint64(kLogRecords);
    QTest::newRow("hexadecimal answer")
        << qint64(4096) << QByteArray("00000FFF") << QByteArray("LR00001000") << qint64(4095);
    QTest::newRow("answer not a number")
        << qint64(4096) << QByteArray("0000XYZ0") << QByteArray("LR00001000") << qint64(0);
    // Cut to eight digits, these used to start the download somewhere else.
    QTest::newRow("beyond eight digits")
        << qint64(0x100000000) << QByteArray() << QByteArray() << qint64(0);
    QTest::newRow("negative") << qint64(-1) << QByteArray() << QByteArray() << qint64(0);
}

void TestKivDeviceMaintenance::logReadPosition()
{
    QFETCH(qint64, position);
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, sent);
    QFETCH(qint64, result);
    KivDevice& device = m_sensor.device();
    if (!answer.isEmpty()) {
        QVERIFY(m_sensor.control("answer LR " + answer));
    }
    QSignalSpy frames(m_sensor.link(), &QZelConnection::dataSent);
    QSignalSpy errors(&device, &AreaSensor::error);
    QCOMPARE(device.setLogReadPosition(position), result);
    if (sent.isEmpty()) {
        QCOMPARE(frames.count(), 0);
        QCOMPARE(errors.count(), 1);
        QCOMPARE(device.errorString(), kBadlyFormatted);
        return;
    }
    QCOMPARE(sentCommands(frames), QList<QByteArray>{sent});
    QCOMPARE(errors.count(), 0);
}

void TestKivDeviceMaintenance::logRecords_data()
{
    QTest::addColumn<EmulatorProcess::Link>("link");
    QTest::addColumn<bool>("continuous");
    QTest::addColumn<bool>("developer");
    QTest::newRow("handshake") << EmulatorProcess::Tcp << false << false;
    QTest::newRow("handshake, developer records") << EmulatorProcess::Tcp << false << true;
    QTest::newRow("continuous") << EmulatorProcess::Tcp << true << false;
    QTest::newRow("continuous, developer records") << EmulatorProcess::Tcp << true << true;
    QTest::newRow("continuous over a serial line") << EmulatorProcess::Pty << true << false;
}

void TestKivDeviceMaintenance::logRecords()
{
    QFETCH(EmulatorProcess::Link, link);
    QFETCH(bool, continuous);
    QFETCH(bool, developer);
    QVERIFY(start(link));
    KivDevice& device = m_sensor.device();
    const int wanted = 5;
    QCOMPARE(device.setLogReadPosition(wanted), qint64(wanted));

    QSignalSpy frames(m_sensor.link(), &QZelConnection::dataSent);
    QSignalSpy errors(&device, &AreaSensor::error);
    const QByteArray developerBit = developer ? "1" : "0";
    if (continuous) {
        device.startLogTransfer(developer);
        QCOMPARE(sentCommands(frames), QList<QByteArray>{"LP1" + developerBit});
    }
    for (int i = 0; i < wanted; ++i) {
        const QByteArray record = device.readLogRecord(continuous, developer);
        // Records come oldest first, each led by its counter.
        QCOMPARE(record.left(record.indexOf(':')), QByteArray::number(kLogRecords - wanted + i));
        QVERIFY(record.endsWith("::"));
    }
    if (continuous) {
        QCOMPARE(frames.count(), 1);
        device.stopLogTransfer();
        QCOMPARE(sentCommand(frames, 1), QByteArray("ST"));
    } else {
        QCOMPARE(frames.count(), wanted);
        QCOMPARE(sentCommand(frames, 0), "LP0" + developerBit);
        // The log is read to its end: the sensor refuses one more.
        QVERIFY(device.readLogRecord(false, developer).isEmpty());
        QCOMPARE(device.errorString(), QStringLiteral("LP command status is abnormal: 21 for: "));
        QCOMPARE(errors.count(), 1);
        return;
    }
    QCOMPARE(errors.count(), 0);
    // The link is free again once the transfer stopped.
    QVERIFY(device.getInformation(true)->isValid());
}

void TestKivDeviceMaintenance::logErase()
{
    KivDevice& device = m_sensor.device();
    QCOMPARE(device.getInformation(false)->value("log_records"), QByteArray("00000028"));
    QSignalSpy changed(&device, &AreaSensor::informationChanged);
    QVERIFY(device.eraseLog());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(device.getInformation(false)->value("log_records"), QByteArray("00000000"));

    QVERIFY(m_sensor.control("status LE 21"));
    QSignalSpy frames(m_sensor.link(), &QZelConnection::dataSent);
    QSignalSpy errors(&device, &AreaSensor::error);
    QVERIFY(!device.eraseLog());
    QCOMPARE(device.errorString(),
             QStringLiteral("LE: Err: 21 -> The command is not valid in the current state"));
    QCOMPARE(errors.count(), 1);
    // Refused: the information is not read again.
    QCOMPARE(sentCommands(frames), QList<QByteArray>{"LE"});
    QCOMPARE(changed.count(), 1);
}

void TestKivDeviceMaintenance::logFailures_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("fault");
    QTest::addColumn<QString>("errorText");
    QTest::newRow("position refused") << "position" << QByteArray("status LR 12")
                                      << "LR command status is abnormal: 12 for: 00000005";
    QTest::newRow("position without reply") << "position" << QByteArray("close") << QString();
    QTest::newRow("record refused")
        << "record" << QByteArray("status LP 22") << "LP command status is abnormal: 22 for: ";
    // Only a line on the standard error stream tells of it.
    QTest::newRow("record without reply") << "record" << QByteArray("close") << QString();
    QTest::newRow("erase without reply") << "erase" << QByteArray("close") << "LE: Err: 0 -> ";
}

void TestKivDeviceMaintenance::logFailures()
{
    QFETCH(QString, operation);
    QFETCH(QByteArray, fault);
    QFETCH(QString, errorText);
    KivDevice& device = m_sensor.device();
    QVERIFY(m_sensor.injectFault(fault));
    QSignalSpy errors(&device, &AreaSensor::error);
    if (operation == "position") {
        QCOMPARE(device.setLogReadPosition(5), qint64(0));
    } else if (operation == "record") {
        QVERIFY(device.readLogRecord(false, false).isEmpty());
    } else {
        QVERIFY(!device.eraseLog());
    }
    QCOMPARE(errors.count(), errorText.isEmpty() ? 0 : 1);
    QCOMPARE(device.errorString(), errorText);
}

void TestKivDeviceMaintenance::correctionTables_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("letter");
    QTest::addColumn<QByteArray>("field");
    QTest::newRow("range") << "range" << 3 << QByteArray("1F40") << QByteArray("N")
                           << QByteArray("0003");
    QTest::newRow("intensity") << "intensity" << 26 << QByteArray("0123") << QByteArray("V")
                               << QByteArray("001A");
    QTest::newRow("any other mode is intensity")
        << "mode 7" << 255 << QByteArray("FFFF") << QByteArray("V") << QByteArray("00FF");
    QTest::newRow("J") << "J" << 0 << QByteArray("7") << QByteArray("J") << QByteArray("0000");
}

void TestKivDeviceMaintenance::correctionTables()
{
    QFETCH(QString, table);
    QFETCH(int, entry);
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, letter);
    QFETCH(QByteArray, field);
    KivDevice& device = m_sensor.device();
    const auto mode = table == "range"       ? AreaSensor::COMPANSATIONRANGE_MODE
                      : table == "intensity" ? AreaSensor::COMPANSATIONINTENSITY_MODE
                                             : AreaSensor::CompansationTableMode(7);
    const bool j = table == "J";
    QSignalSpy frames(m_sensor.link(), &QZelConnection::dataSent);
    QSignalSpy errors(&device, &AreaSensor::error);

    QCOMPARE(j ? device.jTableStatus() : device.correctionTableStatus(mode), QByteArray("0100"));
    QCOMPARE(j ? device.readJTableEntry(entry) : device.readCorrectionTableEntry(entry, mode),
             QByteArray("0000"));
    QVERIFY(j ? device.writeJTableEntry(entry, value)
              : device.writeCorrectionTableEntry(entry, value, mode));
    QCOMPARE(j ? device.readJTableEntry(entry) : device.readCorrectionTableEntry(entry, mode),
             value);
    QCOMPARE(sentCommands(frames),
             (QList<QByteArray>{letter + "S", letter + "R" + field,
                                letter + "W" + field + ':' + value, letter + "R" + field}));
    QCOMPARE(errors.count(), 0);
}

void TestKivDeviceMaintenance::correctionTableFailures_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QByteArray>("fault");
    QTest::addColumn<QString>("errorText");

    QTest::newRow("range status") << "NS" << 0 << QByteArray("status NS 21")
                                  << "NS command status is abnormal: 21";
    QTest::newRow("range entry outside the table")
        << "NR" << 0x100 << QByteArray() << "NR command status is abnormal: 56for entry: 0100";
    QTest::newRow("intensity write outside the table")
        << "VW" << 0x100 << QByteArray()
        << "VW: Err: 57 -> Failed writing the requested correction table record to sensor memory";
    QTest::newRow("intensity write without reply")
        << "VW" << 1 << QByteArray("close") << "VW: Err: 0 -> ";
    QTest::newRow("J status") << "JS" << 0 << QByteArray("status JS 11")
                              << "JS command status is abnormal: 11";
    QTest::newRow("J read") << "JR" << 7 << QByteArray("status JR 53")
                            << "JR command status is abnormal: 53for entry: 0007";
    QTest::newRow("J write without reply") << "JW" << 1 << QByteArray("close") << "JW: Err: 0 -> ";
    // Cut to four digits, these numbers used to read or overwrite another entry.
    QTest::newRow("entry beyond four digits, read")
        << "NR" << 0x10000 << QByteArray("none") << kBadlyFormatted;
    QTest::newRow("entry beyond four digits, write")
        << "VW" << 0x10003 << QByteArray("none") << kBadlyFormatted;
    QTest::newRow("negative entry, J write") << "JW" << -1 << QByteArray("none") << kBadlyFormatted;
    QTest::newRow("negative entry, J read") << "JR" << -2 << QByteArray("none") << kBadlyFormatted;
}

void TestKivDeviceMaintenance::correctionTableFailures()
{
    QFETCH(QString, operation);
    QFETCH(int, entry);
    QFETCH(QByteArray, fault);
    QFETCH(QString, errorText);
    KivDevice& device = m_sensor.device();
    if (!fault.isEmpty() && fault != "none") {
        QVERIFY(m_sensor.injectFault(fault));
    }
    using Operation = std::function<bool(KivDevice&, int)>;
    constexpr auto range = AreaSensor::COMPANSATIONRANGE_MODE;
    constexpr auto intensity = AreaSensor::COMPANSATIONINTENSITY_MODE;
    const QHash<QString, Operation> operations = {
        {"NS", [](KivDevice& d, int) { return d.correctionTableStatus(range).isEmpty(); }},
        {"NR", [](KivDevice& d, int e) { return d.readCorrectionTableEntry(e, range).isEmpty(); }},
        {"VW",
         [](KivDevice& d, int e) { return !d.writeCorrectionTableEntry(e, "0001", intensity); }},
        {"JS", [](KivDevice& d, int) { return d.jTableStatus().isEmpty(); }},
        {"JR", [](KivDevice& d, int e) { return d.readJTableEntry(e).isEmpty(); }},
        {"JW", [](KivDevice& d, int e) { return !d.writeJTableEntry(e, "0001"); }},
    };
    QVERIFY(operations.contains(operation));
    QSignalSpy frames(m_sensor.link(), &QZelConnection::dataSent);
    QSignalSpy errors(&device, &AreaSensor::error);
    QVERIFY(operations.value(operation)(device, entry));
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("Area Sensor"));
    QCOMPARE(errors.at(0).at(1).toString(), errorText);
    QCOMPARE(device.errorString(), errorText);
    if (fault == "none") {
        QCOMPARE(frames.count(), 0);
    }
}

void TestKivDeviceMaintenance::simulationData_data()
{
    QTest::addColumn<bool>("inputSimulation");
    QTest::addColumn<int>("inputValue");
    QTest::addColumn<bool>("outputSimulation");
    QTest::addColumn<int>("outputValue");
    QTest::addColumn<bool>("faultSimulation");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<bool>("active");

    QTest::newRow("inputs") << true << 3 << false << 0x2A << false << QByteArray("SM1030002A0")
                            << true;
    QTest::newRow("nothing") << false << 0 << false << 0 << false << QByteArray("SM000000000")
                             << false;
    QTest::newRow("an output value alone")
        << false << 0 << false << 0xA0 << false << QByteArray("SM000000A00") << true;
    QTest::newRow("widest values")
        << false << 99 << true << 0xFFFF << true << QByteArray("SM0991FFFF1") << true;
    // Cut to their fields, these used to simulate another input pattern or output word.
    QTest::newRow("input of three digits")
        << true << 100 << false << 0 << false << QByteArray() << false;
    QTest::newRow("negative input") << true << -1 << false << 0 << false << QByteArray() << false;
    QTest::newRow("output beyond four digits")
        << false << 0 << true << 0x10000 << false << QByteArray() << false;
    QTest::newRow("negative output") << false << 0 << true << -5 << false << QByteArray() << false;
}

void TestKivDeviceMaintenance::simulationData()
{
    QFETCH(bool, inputSimulation);
    QFETCH(int, inputValue);
    QFETCH(bool, outputSimulation);
    QFETCH(int, outputValue);
    QFETCH(bool, faultSimulation);
    QFETCH(QByteArray, sent);
    QFETCH(bool, active);
    KivDevice& device = m_sensor.device();
    QSignalSpy frames(m_sensor.link(), &QZelConnection::dataSent);
    QSignalSpy errors(&device, &AreaSensor::error);
    QCOMPARE(device.setSimulationMode(inputSimulation, inputValue, outputSimulation, outputValue,
                                      faultSimulation),
             !sent.isEmpty());
    QCOMPARE(device.isSimulationActive(), active);
    if (sent.isEmpty()) {
        QCOMPARE(frames.count(), 0);
        QCOMPARE(errors.count(), 1);
        QCOMPARE(device.errorString(), kBadlyFormatted);
        return;
    }
    QCOMPARE(sentCommands(frames), QList<QByteArray>{sent});
    QCOMPARE(errors.count(), 0);
    QCOMPARE(device.getInformation(true)->sensorStatus() == "simulated.fault", faultSimulation);
}

void TestKivDeviceMaintenance::simulationFlagAfterFailure_data()
{
    QTest::addColumn<bool>("simulating");
    QTest::addColumn<bool>("requested");
    QTest::addColumn<QByteArray>("fault");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("errorText");

    const QString refused = QStringLiteral(
        "SM: Err: 21 -> The command is not valid in the "
        "current state");
    const QString unanswered = QStringLiteral("SM: Err: 0 -> ");
    // The flag was cleared before the answer, so the settings dialog stopped warning while
    // the sensor still simulated.
    QTest::newRow("refused end") << true << false << QByteArray("status SM 21") << true << refused;
    QTest::newRow("unanswered end") << true << false << QByteArray("close") << true << unanswered;
    QTest::newRow("refused start")
        << false << true << QByteArray("status SM 21") << true << refused;
    QTest::newRow("refused, no simulation either way")
        << false << false << QByteArray("status SM 21") << false << refused;
    QTest::newRow("accepted end") << true << false << QByteArray() << false << QString();
}

void TestKivDeviceMaintenance::simulationFlagAfterFailure()
{
    QFETCH(bool, simulating);
    QFETCH(bool, requested);
    QFETCH(QByteArray, fault);
    QFETCH(bool, active);
    QFETCH(QString, errorText);
    KivDevice& device = m_sensor.device();
    QVERIFY(device.setSimulationMode(simulating, simulating ? 5 : 0, false, 0, false));
    QCOMPARE(device.isSimulationActive(), simulating);
    if (!fault.isEmpty()) {
        QVERIFY(m_sensor.injectFault(fault));
    }
    QSignalSpy errors(&device, &AreaSensor::error);
    QCOMPARE(device.setSimulationMode(requested, 0, requested, 0, false), errorText.isEmpty());
    QCOMPARE(device.isSimulationActive(), active);
    QCOMPARE(errors.count(), errorText.isEmpty() ? 0 : 1);
    QCOMPARE(device.errorString(), errorText);
}

void TestKivDeviceMaintenance::rebootClosesTheLink()
{
    KivDevice& device = m_sensor.device();
    QVERIFY(device.isProtectionState(false));
    QVERIFY(device.setSimulationMode(true, 2, false, 0, false));
    QSignalSpy frames(m_sensor.link(), &QZelConnection::dataSent);
    QSignalSpy closing(&device, &AreaSensor::disconnecting);
    QVERIFY(device.reboot());
    QCOMPARE(sentCommands(frames).first(), QByteArray("PD"));
    QCOMPARE(sentCommands(frames).last(), QByteArray("RB"));
    QVERIFY(!device.isConnected());
    QVERIFY(!device.isMeasuring());
    QCOMPARE(closing.count(), 1);

    // The restarted sensor takes a new connection and comes up protecting.
    QVERIFY2(m_sensor.reopen(), qPrintable(m_sensor.errorString()));
    QVERIFY(device.isProtectionState(true));
    QCOMPARE(device.getSensorMode(), AreaSensor::FIRMWARE_MODE);
}

void TestKivDeviceMaintenance::failedRebootRestoresProtectionAndWorker()
{
    KivDevice& device = m_sensor.device();
    QVERIFY(device.isProtectionState(false));
    device.measurementWorker()->startMeasurement();
    QVERIFY(device.isMeasuring());
    QVERIFY(m_sensor.control("status RB 21"));

    // The running worker writes scan requests and may report from its own thread: a plain
    // QSignalSpy raced it and crashed now and then.
    ThreadSignalSpy frames(m_sensor.link(), &QZelConnection::dataSent);
    ThreadSignalSpy errors(static_cast<AreaSensor*>(&device), &AreaSensor::error);
    QVERIFY(!device.reboot());
    QVERIFY(device.isMeasuring());
    device.measurementWorker()->stopMeasurement();

    QList<QByteArray> modeCommands;
    for (const QByteArray& command : sentCommands(frames)) {
        if (command == "PD" || command == "RB" || command == "PE") {
            modeCommands.append(command);
        }
    }
    QCOMPARE(modeCommands, (QList<QByteArray>{"PD", "RB", "PE"}));
    QVERIFY(device.isConnected());
    QVERIFY(device.isProtectionState(true));
    const QString text =
        QStringLiteral("RB: Err: 21 -> The command is not valid in the current state");
    QCOMPARE(device.errorString(), text);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(1).toString(), text);
}

void TestKivDeviceMaintenance::errorErase()
{
    KivDevice& device = m_sensor.device();
    QVERIFY(m_sensor.control("state error motor.stalled"));
    QVERIFY(device.isErrorState(true));
    QVERIFY(device.errorErase());
    // Read again after the erase: no forced read needed to see the new state.
    QVERIFY(device.isProtectionState(false));

    QSignalSpy errors(&device, &AreaSensor::error);
    QVERIFY(m_sensor.control("status EE 81"));
    QVERIFY(!device.errorErase());
    QCOMPARE(device.errorString(), QStringLiteral("EE: Err: 81 -> Motor malfunction problem"));
    m_sensor.link()->close();
    QVERIFY(!device.errorErase());
    QCOMPARE(device.errorString(), QStringLiteral("EE: Err: 0 -> "));
    QCOMPARE(errors.count(), 2);
}

void TestKivDeviceMaintenance::softwareIdentity_data()
{
    QTest::addColumn<QByteArray>("fault");
    QTest::addColumn<QByteArray>("identity");
    QTest::addColumn<AreaSensor::SensorSoftwareMode>("mode");
    QTest::addColumn<QString>("errorText");
    QTest::newRow("firmware") << QByteArray() << QByteArray("firmware 2.0.0 full")
                              << AreaSensor::FIRMWARE_MODE << QString();
    QTest::newRow("boot loader") << QByteArray("answer WRU bootloader_1.4")
                                 << QByteArray("bootloader_1.4") << AreaSensor::BOOTLOADER_MODE
                                 << QString();
    QTest::newRow("something else") << QByteArray("answer WRU loader") << QByteArray("loader")
                                    << AreaSensor::UNKNOWN_SENSOR_MODE << QString();
    QTest::newRow("refused") << QByteArray("status WRU 11") << QByteArray()
                             << AreaSensor::UNKNOWN_SENSOR_MODE
                             << "WRU command status is abnormal: 11";
    QTest::newRow("without reply")
        << QByteArray("close") << QByteArray() << AreaSensor::UNKNOWN_SENSOR_MODE << QString();
}

void TestKivDeviceMaintenance::softwareIdentity()
{
    QFETCH(QByteArray, fault);
    QFETCH(QByteArray, identity);
    QFETCH(AreaSensor::SensorSoftwareMode, mode);
    QFETCH(QString, errorText);
    KivDevice& device = m_sensor.device();
    if (!fault.isEmpty()) {
        QVERIFY(m_sensor.injectFault(fault));
    }
    QSignalSpy errors(&device, &AreaSensor::error);
    QCOMPARE(device.getImageIdentity(), identity);
    QCOMPARE(device.getSensorMode(), mode);
    QCOMPARE(errors.count(), errorText.isEmpty() ? 0 : 2);
    QCOMPARE(device.errorString(), errorText);
}

QTEST_GUILESS_MAIN(TestKivDeviceMaintenance)
#include "tst_kivdevicemaintenance.moc"
