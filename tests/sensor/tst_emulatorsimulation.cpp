#include <QtTest>
#include <memory>

#include "sensor/measurementresponse.h"
#include "support/emulatordevice.h"

/// The emulator's simulated faults and group members, which the simulation and master/slave
/// panels are tested against: what its control lines promise, seen through the device.
class TestEmulatorSimulation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void simulatedFaultReachesTheState_data();
    void simulatedFaultReachesTheState();
    void membersReportWhatTheyAreTold();
    void requestLogListsWhatWasAskedInOrder();
    void malformedControlLinesAreRefused_data();
    void malformedControlLinesAreRefused();

private:
    QByteArray state() { return m_sensor->device().getInformation(true)->value("current_state"); }

    std::unique_ptr<EmulatorDevice> m_sensor;
};

void TestEmulatorSimulation::initTestCase()
{
    QVERIFY2(!EmulatorProcess::program().isEmpty(), "SKARNEL_EMULATOR is not set");
}

void TestEmulatorSimulation::init()
{
    m_sensor = std::make_unique<EmulatorDevice>();
    QVERIFY2(m_sensor->start(EmulatorProcess::Tcp), qPrintable(m_sensor->errorString()));
}

void TestEmulatorSimulation::cleanup()
{
    m_sensor.reset();
}

void TestEmulatorSimulation::simulatedFaultReachesTheState_data()
{
    QTest::addColumn<int>("errorFromRead");
    QTest::addColumn<QByteArrayList>("states");
    const QByteArray protection = "protection mode";
    QTest::newRow("never, the default") << 0 << QByteArrayList{protection, protection, protection};
    QTest::newRow("first read") << 1 << QByteArrayList{"error", "error", "error"};
    QTest::newRow("third read") << 3 << QByteArrayList{protection, protection, "error"};
}

void TestEmulatorSimulation::simulatedFaultReachesTheState()
{
    QFETCH(int, errorFromRead);
    QFETCH(QByteArrayList, states);

    KivDevice& device = m_sensor->device();
    QVERIFY(m_sensor->control("confirm-fault " + QByteArray::number(errorFromRead)));
    // Reads before the fault is simulated do not count.
    QCOMPARE(state(), QByteArray("protection mode"));
    QVERIFY(device.setSimulationMode(false, 0, false, 0, true));
    QByteArrayList seen;
    for (int read = 0; read < states.size(); ++read) {
        seen.append(state());
    }
    QCOMPARE(seen, states);
    QCOMPARE(device.getInformation(false)->value("current_status"), QByteArray("simulated.fault"));
    if (errorFromRead == 0) {
        return;
    }
    // Erased, the error comes back at the next read while the fault is still simulated.
    QVERIFY(device.errorErase());
    QCOMPARE(state(), QByteArray("error"));
    // Switched off, the fault leaves the error to be erased; on again, it counts its reads
    // afresh.
    QVERIFY(device.setSimulationMode(false, 0, false, 0, false));
    QCOMPARE(state(), QByteArray("error"));
    QVERIFY(device.errorErase());
    QCOMPARE(state(), QByteArray("protection mode"));
    QVERIFY(device.setSimulationMode(false, 0, false, 0, true));
    QCOMPARE(state(), errorFromRead == 1 ? QByteArray("error") : QByteArray("protection mode"));
}

void TestEmulatorSimulation::membersReportWhatTheyAreTold()
{
    KivDevice& device = m_sensor->device();
    QVERIFY(m_sensor->control("slave 2 7 5 17"));
    device.setMeasurementTypes(AreaSensor::MS_RangeOnlyType);
    const MeasurementResponse scan(device.requestMeasurement(false).data, device.measurementTypes(),
                                   device.getInformation(false), device.getConverter());
    QVERIFY(scan.valid);
    QCOMPARE(scan.inputs().mid(1), (QVector<int>{0, 7}));
    QCOMPARE(scan.detections().mid(1), (QVector<int>{0, 5}));
    QCOMPARE(scan.errorCodes(), (QVector<int>{0, 0, 17}));
}

void TestEmulatorSimulation::requestLogListsWhatWasAskedInOrder()
{
    KivDevice& device = m_sensor->device();
    QList<QByteArray> requests;
    // Whatever connecting asked is forgotten with the first look.
    QVERIFY(m_sensor->emulator().requests(&requests));
    const QByteArray clock = "2026.12.13 04.05.06";
    QVERIFY(device.getInformation(false));
    QVERIFY(device.setParameterValue("system_date_time", clock));
    QVERIFY(m_sensor->emulator().requests(&requests));
    // Data with blanks stays one entry.
    QCOMPARE(requests, (QList<QByteArray>{"IN", "CWsystem_date_time=" + clock}));
    QVERIFY(m_sensor->emulator().requests(&requests));
    QVERIFY(requests.isEmpty());
}

void TestEmulatorSimulation::malformedControlLinesAreRefused_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("negative read count") << QByteArray("confirm-fault -1");
    QTest::newRow("no read count") << QByteArray("confirm-fault");
    QTest::newRow("read count not a number") << QByteArray("confirm-fault two");
    QTest::newRow("member beyond the model") << QByteArray("slave 3 0 0 0");
    QTest::newRow("member 0") << QByteArray("slave 0 1 1 1");
    QTest::newRow("value not a number") << QByteArray("slave 1 a 0 0");
    QTest::newRow("value missing") << QByteArray("slave 1 0 0");
}

void TestEmulatorSimulation::malformedControlLinesAreRefused()
{
    QFETCH(QByteArray, line);
    QVERIFY(!m_sensor->control(line));
    // The emulator is still there and answers.
    QVERIFY(m_sensor->control("confirm-fault 0"));
}

QTEST_MAIN(TestEmulatorSimulation)
#include "tst_emulatorsimulation.moc"
