// The measurement worker driven from the interface thread against the emulator: polled and
// streamed scans, start conditions, the lock, abnormal statuses and a link that goes away.
#include <QSignalSpy>
#include <QtTest>
#include <algorithm>
#include <functional>

#include "sensor/measurementresponse.h"
#include "sensor/variablearearesponse.h"
#include "support/emulatordevice.h"
#include "support/threadsignalspy.h"

namespace {

constexpr int kWait = 10000;

bool hasMark(const ThreadSignalSpy& marks, const QString& id)
{
    for (const QVariantList& m : marks) {
        if (m.at(0).toString() == id) {
            return true;
        }
    }
    return false;
}

bool sentFrameStarting(const ThreadSignalSpy& frames, const QByteArray& head)
{
    for (const QVariantList& f : frames) {
        if (f.at(0).toByteArray().startsWith(head)) {
            return true;
        }
    }
    return false;
}

}  // namespace

class TestMeasurementWorker : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void scansReachTheInterfaceThread_data();
    void scansReachTheInterfaceThread();
    void eachAreaComesRightAfterItsScan_data();
    void eachAreaComesRightAfterItsScan();
    void receiverThatFellBehindTakesTheLatestCycle();
    void streamThatLostScansGoesOnInOrder();
    void streamThatStopsMidCycleIsLost_data();
    void streamThatStopsMidCycleIsLost();
    void startDoesNothingUnlessReady_data();
    void startDoesNothingUnlessReady();
    void threadWithoutLinkEndsAtOnce();
    void lockedWorkerIgnoresStartAndStop();
    void abnormalStatusIsReportedNotEmitted();
    void switchingModeRestartsARunningWorker();
    void droppedConnectionStopsCleanly();
    void sensorThatForgetsItsStreamIsRestarted();
    void requestThatCannotBeSentStopsTheWorker_data();
    void requestThatCannotBeSentStopsTheWorker();

private:
    bool startSensor(EmulatorProcess::Link link, const QString& model = QStringLiteral("full"));

    EmulatorDevice m_sensor;
};

bool TestMeasurementWorker::startSensor(EmulatorProcess::Link link, const QString& model)
{
    if (!m_sensor.start(link, model)) {
        qWarning() << m_sensor.errorString();
        return false;
    }
    return m_sensor.device().getInformation(false)->isValid();
}

void TestMeasurementWorker::cleanup()
{
    if (m_sensor.link()) {
        m_sensor.device().measurementWorker()->unlock();
        m_sensor.device().measurementWorker()->stopMeasurement();
    }
    m_sensor.emulator().stop();
}

void TestMeasurementWorker::scansReachTheInterfaceThread_data()
{
    QTest::addColumn<bool>("continuous");
    QTest::newRow("polled") << false;
    QTest::newRow("streamed") << true;
}

void TestMeasurementWorker::scansReachTheInterfaceThread()
{
    QFETCH(bool, continuous);
    QVERIFY(startSensor(EmulatorProcess::Tcp));
    KivDevice& device = m_sensor.device();
    MeasurementWorker* worker = device.measurementWorker();
    worker->setContinuous(continuous);
    ThreadSignalSpy started(worker, &MeasurementWorker::measurementStarted);
    ThreadSignalSpy stopped(worker, &MeasurementWorker::measurementStopped);
    ThreadSignalSpy areas(worker, &MeasurementWorker::variableAreaAvailable);
    QList<quint64> stamps;
    bool offThread = false;
    // Dies with this scope, and with it any queued call still pending.
    QObject receiver;
    connect(worker, &MeasurementWorker::measurementAvailable, &receiver,
            [&](const QZelProtocolTransaction& reply) {
                offThread |= QThread::currentThread() != receiver.thread();
                const MeasurementResponse scan(reply.data, device.measurementTypes(),
                                               device.getInformation(false), device.getConverter());
                if (scan.valid) {
                    stamps << scan.timestamp;
                }
            });

    for (int round = 0; round < 2; ++round) {
        stamps.clear();
        worker->startMeasurement();
        QVERIFY(device.isMeasuring());
        worker->startMeasurement();
        QTRY_VERIFY_WITH_TIMEOUT(stamps.size() >= 5, kWait);
        QVERIFY(areas.count() >= 4);
        QVERIFY(std::is_sorted(stamps.begin(), stamps.end()));
        QVERIFY(std::adjacent_find(stamps.begin(), stamps.end()) == stamps.end());
        worker->stopMeasurement();
        QVERIFY(!worker->isRunning());
        QTRY_COMPARE_WITH_TIMEOUT(stopped.count(), round + 1, kWait);
        // The link is the interface thread's again, with no stream left in the way.
        QCOMPARE(device.getParameterValue("response_time", "default"), QByteArray("060"));
    }
    QCOMPARE(started.count(), 2);
    QVERIFY(!offThread);
}

void TestMeasurementWorker::eachAreaComesRightAfterItsScan_data()
{
    QTest::addColumn<bool>("continuous");
    QTest::newRow("polled") << false;
    QTest::newRow("streamed") << true;
}

void TestMeasurementWorker::eachAreaComesRightAfterItsScan()
{
    QFETCH(bool, continuous);
    QVERIFY(startSensor(EmulatorProcess::Tcp));
    KivDevice& device = m_sensor.device();
    MeasurementWorker* worker = device.measurementWorker();
    worker->setContinuous(continuous);
    // What a receiver in this thread saw, in order: scans as 'S', areas as 'A', with stamps.
    QByteArray kinds;
    QList<quint64> stamps;
    QObject receiver;
    connect(worker, &MeasurementWorker::measurementAvailable, &receiver,
            [&](const QZelProtocolTransaction& reply) {
                const MeasurementResponse scan(reply.data, device.measurementTypes(),
                                               device.getInformation(false), device.getConverter());
                kinds += 'S';
                stamps << scan.timestamp;
            });
    connect(worker, &MeasurementWorker::variableAreaAvailable, &receiver,
            [&](const QZelProtocolTransaction& reply) {
                const VariableAreaResponse area(reply.data, device.getConverter());
                kinds += 'A';
                stamps << area.timestamp;
            });
    worker->startMeasurement();
    QTRY_VERIFY_WITH_TIMEOUT(kinds.count('A') >= 8, kWait);
    worker->stopMeasurement();
    QTRY_COMPARE_WITH_TIMEOUT(kinds.size() % 2, 0, kWait);

    QCOMPARE(kinds, QByteArray("SA").repeated(kinds.size() / 2));
    for (int i = 0; i + 1 < stamps.size(); i += 2) {
        QVERIFY(stamps.at(i) > 0);
        // A streamed area belongs to the scan it follows; a polled one is asked for after it.
        if (continuous) {
            QCOMPARE(stamps.at(i + 1), stamps.at(i));
        } else {
            QVERIFY(stamps.at(i + 1) >= stamps.at(i));
        }
        if (i >= 2) {
            QVERIFY(stamps.at(i) > stamps.at(i - 2));
        }
    }
}

void TestMeasurementWorker::receiverThatFellBehindTakesTheLatestCycle()
{
    QVERIFY(startSensor(EmulatorProcess::Tcp));
    KivDevice& device = m_sensor.device();
    MeasurementWorker* worker = device.measurementWorker();
    worker->setContinuous(true);
    QList<quint64> stamps;
    QObject receiver;
    connect(worker, &MeasurementWorker::measurementAvailable, &receiver,
            [&](const QZelProtocolTransaction& reply) {
                stamps << MeasurementResponse(reply.data, device.measurementTypes(),
                                              device.getInformation(false), device.getConverter())
                              .timestamp;
            });
    ThreadSignalSpy ready(worker, &MeasurementWorker::cycleReady);
    worker->startMeasurement();
    // Nothing is taken meanwhile: the worker told of its first cycle only.
    QTRY_VERIFY_WITH_TIMEOUT(stamps.size() >= 5, kWait);
    worker->stopMeasurement();
    // The thread has ended: whatever it told is delivered now.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(ready.count(), 1);

    QZelProtocolTransaction scan;
    QZelProtocolTransaction area;
    QVERIFY(worker->takeCycle(&scan, &area));
    const MeasurementResponse latest(scan.data, device.measurementTypes(),
                                     device.getInformation(false), device.getConverter());
    QCOMPARE(latest.timestamp, stamps.last());
    // The streamed area that came with it, not an older one.
    QCOMPARE(VariableAreaResponse(area.data, device.getConverter()).timestamp, latest.timestamp);
    QVERIFY(!worker->takeCycle(&scan, &area));

    // Taken, the next cycle is told again.
    worker->startMeasurement();
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 2, kWait);
    worker->stopMeasurement();
    QVERIFY(worker->takeCycle(&scan, &area));
    QVERIFY(!scan.data.isEmpty());
}

void TestMeasurementWorker::streamThatLostScansGoesOnInOrder()
{
    // The worker waits for a streamed cycle of the last one's size whole: cycles the sensor
    // sent without their scan must neither stall it nor pair an area with another scan.
    QVERIFY(startSensor(EmulatorProcess::Tcp));
    KivDevice& device = m_sensor.device();
    MeasurementWorker* worker = device.measurementWorker();
    worker->setContinuous(true);
    QList<quint64> scans;
    QList<quint64> areas;
    QObject receiver;
    connect(worker, &MeasurementWorker::measurementAvailable, &receiver,
            [&](const QZelProtocolTransaction& reply) {
                scans << MeasurementResponse(reply.data, device.measurementTypes(),
                                             device.getInformation(false), device.getConverter())
                             .timestamp;
            });
    connect(worker, &MeasurementWorker::variableAreaAvailable, &receiver,
            [&](const QZelProtocolTransaction& reply) {
                areas << VariableAreaResponse(reply.data, device.getConverter()).timestamp;
            });
    worker->startMeasurement();
    QTRY_VERIFY_WITH_TIMEOUT(areas.size() >= 3, kWait);
    QVERIFY(m_sensor.control("dropscans 3"));
    const int before = scans.size();
    QTRY_VERIFY_WITH_TIMEOUT(areas.size() >= before + 8, kWait);
    worker->stopMeasurement();
    QCoreApplication::sendPostedEvents();

    QCOMPARE(areas, scans);
    QVERIFY(std::adjacent_find(scans.begin(), scans.end(), std::greater_equal<quint64>()) ==
            scans.end());
    // The lost scans show as a gap of at least four periods.
    QList<quint64> gaps;
    for (int i = 1; i < scans.size(); ++i) {
        gaps << scans.at(i) - scans.at(i - 1);
    }
    const auto [shortest, longest] = std::minmax_element(gaps.begin(), gaps.end());
    QVERIFY2(*longest >= 4 * *shortest, qPrintable(QString::number(*longest)));
}

void TestMeasurementWorker::streamThatStopsMidCycleIsLost_data()
{
    QTest::addColumn<QByteArray>("then");  // what the sensor does after the scan, if anything
    QTest::addColumn<int>("reason");
    QTest::newRow("falls silent") << QByteArray() << int(QZelConnection::SensorSilent);
    QTest::newRow("closes its end") << QByteArray("disconnect") << int(QZelConnection::FarEndGone);
}

void TestMeasurementWorker::streamThatStopsMidCycleIsLost()
{
    // Over TCP the worker's wait is held until the rest of a cycle has come: a sensor that
    // stops after a scan must not hold it for ever, and a far end that closes then must be
    // told as gone at once, not taken for a silent sensor seconds later.
    QFETCH(QByteArray, then);
    QFETCH(int, reason);
    QVERIFY(startSensor(EmulatorProcess::Tcp));
    QZelConnection* link = m_sensor.link();
    link->setLossDetection(KivDevice::kReplyTimeout);
    MeasurementWorker* worker = m_sensor.device().measurementWorker();
    worker->setContinuous(true);
    ThreadSignalSpy areas(worker, &MeasurementWorker::variableAreaAvailable);
    ThreadSignalSpy stopped(worker, &MeasurementWorker::measurementStopped);
    worker->startMeasurement();
    QTRY_VERIFY_WITH_TIMEOUT(areas.count() >= 3, kWait);

    // The areas leave long after their scans from now on, and what follows waits behind them.
    QVERIFY(m_sensor.control("late 60000 VA"));
    if (!then.isEmpty()) {
        QVERIFY(m_sensor.control(then));
    }
    QTRY_VERIFY_WITH_TIMEOUT(link->isLost(), kWait);
    QCOMPARE(int(link->lossReason()), reason);
    QTRY_COMPARE_WITH_TIMEOUT(stopped.count(), 1, kWait);
}

void TestMeasurementWorker::startDoesNothingUnlessReady_data()
{
    QTest::addColumn<QString>("condition");
    QTest::newRow("locked") << "locked";
    QTest::newRow("no link") << "no link";
    QTest::newRow("link closed") << "link closed";
    QTest::newRow("sensor in error") << "error";
}

void TestMeasurementWorker::startDoesNothingUnlessReady()
{
    QFETCH(QString, condition);
    QVERIFY(startSensor(EmulatorProcess::Tcp));
    KivDevice& device = m_sensor.device();
    MeasurementWorker* worker = device.measurementWorker();
    if (condition == "locked") {
        worker->lock();
    } else if (condition == "no link") {
        device.removeConnection();
    } else if (condition == "link closed") {
        m_sensor.link()->close();
    } else {
        QVERIFY(m_sensor.control("state error"));
        QVERIFY(device.isErrorState(true));
    }
    ThreadSignalSpy started(worker, &MeasurementWorker::measurementStarted);
    ThreadSignalSpy frames(m_sensor.link(), &QZelConnection::dataSent);
    worker->setContinuous(true);
    worker->startMeasurement();
    QVERIFY(!worker->isRunning());
    QCOMPARE(started.count(), 0);
    QCOMPARE(frames.count(), 0);
}

void TestMeasurementWorker::threadWithoutLinkEndsAtOnce()
{
    KivDevice device;
    MeasurementWorker* worker = device.measurementWorker();
    ThreadSignalSpy started(worker, &MeasurementWorker::measurementStarted);
    ThreadSignalSpy stopped(worker, &MeasurementWorker::measurementStopped);
    // As if the link had been removed between the start request and the thread's start.
    worker->start();
    QVERIFY(worker->wait(kWait));
    QTRY_COMPARE_WITH_TIMEOUT(stopped.count(), 1, kWait);
    QCOMPARE(started.count(), 1);
}

void TestMeasurementWorker::lockedWorkerIgnoresStartAndStop()
{
    QVERIFY(startSensor(EmulatorProcess::Tcp));
    MeasurementWorker* worker = m_sensor.device().measurementWorker();
    worker->startMeasurement();
    QVERIFY(worker->isRunning());
    worker->lock();
    worker->stopMeasurement();
    QVERIFY(worker->isRunning());
    worker->unlock();
    worker->stopMeasurement();
    QVERIFY(!worker->isRunning());
}

void TestMeasurementWorker::abnormalStatusIsReportedNotEmitted()
{
    QVERIFY(startSensor(EmulatorProcess::Tcp));
    MeasurementWorker* worker = m_sensor.device().measurementWorker();
    ThreadSignalSpy scans(worker, &MeasurementWorker::measurementAvailable);
    ThreadSignalSpy errors(worker, &MeasurementWorker::error);
    QVERIFY(m_sensor.control("status GT 01"));
    worker->startMeasurement();
    QTRY_VERIFY_WITH_TIMEOUT(errors.count() >= 2, kWait);
    QCOMPARE(scans.count(), 0);
    QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("Meaurement worker"));
    QCOMPARE(errors.at(0).at(1).toString(), QStringLiteral("Data reception error with status 01"));
    QVERIFY(m_sensor.control("status GT off"));
    QTRY_VERIFY_WITH_TIMEOUT(scans.count() >= 2, kWait);
}

void TestMeasurementWorker::switchingModeRestartsARunningWorker()
{
    QVERIFY(startSensor(EmulatorProcess::Tcp));
    MeasurementWorker* worker = m_sensor.device().measurementWorker();
    ThreadSignalSpy changed(worker, &MeasurementWorker::continuousChanged);
    ThreadSignalSpy scans(worker, &MeasurementWorker::measurementAvailable);
    worker->startMeasurement();
    QTRY_VERIFY_WITH_TIMEOUT(scans.count() >= 2, kWait);

    ThreadSignalSpy frames(m_sensor.link(), &QZelConnection::dataSent);
    worker->setContinuous(true);
    QCOMPARE(changed.count(), 1);
    QVERIFY(worker->isRunning());
    QVERIFY(sentFrameStarting(frames, "#GT1"));
    QVERIFY(sentFrameStarting(frames, "#VA1"));
    worker->setContinuous(true);
    QCOMPARE(changed.count(), 1);
    scans.clear();
    QTRY_VERIFY_WITH_TIMEOUT(scans.count() >= 3, kWait);

    frames.clear();
    worker->setContinuous(false);
    QVERIFY(sentFrameStarting(frames, "#ST"));
    QVERIFY(worker->isRunning());
    scans.clear();
    QTRY_VERIFY_WITH_TIMEOUT(scans.count() >= 2, kWait);
    QCOMPARE(changed.count(), 2);
}

void TestMeasurementWorker::droppedConnectionStopsCleanly()
{
    QVERIFY(startSensor(EmulatorProcess::Tcp, QStringLiteral("plain")));
    KivDevice& device = m_sensor.device();
    MeasurementWorker* worker = device.measurementWorker();
    worker->setContinuous(true);
    ThreadSignalSpy scans(worker, &MeasurementWorker::measurementAvailable);
    ThreadSignalSpy marks(worker,
                          QOverload<QString, qlonglong>::of(&MeasurementWorker::performance));
    worker->startMeasurement();
    QTRY_VERIFY_WITH_TIMEOUT(scans.count() >= 3, kWait);

    QVERIFY(m_sensor.control("disconnect"));
    QTRY_VERIFY_WITH_TIMEOUT(hasMark(marks, QStringLiteral("Worker Meas Failure CNT")), kWait);
    worker->stopMeasurement();
    QVERIFY(!worker->isRunning());

    m_sensor.link()->close();
    QVERIFY(m_sensor.reopen());
    scans.clear();
    worker->startMeasurement();
    QTRY_VERIFY_WITH_TIMEOUT(scans.count() >= 3, kWait);
    // Stopped before the spies go: a scan the worker's thread sent while they went left its
    // connection behind, a leak on a loaded machine.
    worker->stopMeasurement();
}

void TestMeasurementWorker::sensorThatForgetsItsStreamIsRestarted()
{
    // Over the pseudo-terminal the link survives while the sensor forgets its stream.
    QVERIFY(startSensor(EmulatorProcess::Pty, QStringLiteral("plain")));
    MeasurementWorker* worker = m_sensor.device().measurementWorker();
    m_sensor.link()->setLostRetries(1);
    worker->setContinuous(true);
    ThreadSignalSpy scans(worker, &MeasurementWorker::measurementAvailable);
    ThreadSignalSpy restarts(worker, QOverload<QString>::of(&MeasurementWorker::performance));
    worker->startMeasurement();
    QTRY_VERIFY_WITH_TIMEOUT(scans.count() >= 3, kWait);

    QVERIFY(m_sensor.control("disconnect"));
    QTRY_VERIFY_WITH_TIMEOUT(hasMark(restarts, QStringLiteral("Worker Meas restarted")), kWait);
    scans.clear();
    QTRY_VERIFY_WITH_TIMEOUT(scans.count() >= 3, kWait);
    QVERIFY(worker->isRunning());
}

void TestMeasurementWorker::requestThatCannotBeSentStopsTheWorker_data()
{
    QTest::addColumn<bool>("continuous");
    QTest::newRow("polled") << false;
    QTest::newRow("continuous") << true;
}

void TestMeasurementWorker::requestThatCannotBeSentStopsTheWorker()
{
    QFETCH(bool, continuous);
    QVERIFY(startSensor(EmulatorProcess::Tcp, QStringLiteral("plain")));
    KivDevice& device = m_sensor.device();
    MeasurementWorker* worker = device.measurementWorker();
    worker->setContinuous(continuous);
    // Levels without ranges: no scan command asks for that.
    device.setMeasurementTypes(AreaSensor::MeasurementTypes(2));
    ThreadSignalSpy stopped(worker, &MeasurementWorker::measurementStopped);
    ThreadSignalSpy errors(worker, &MeasurementWorker::error);
    worker->startMeasurement();
    // Each refused request came back at once: the continuous worker spun without a pause,
    // two million cycles a second, and the polled one never ended either.
    QTRY_COMPARE_WITH_TIMEOUT(stopped.count(), 1, kWait);
    QVERIFY(worker->wait(kWait));
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("Meaurement worker"));
    QCOMPARE(errors.at(0).at(1).toString(), QStringLiteral("Scan request could not be sent"));

    // With a scan command the worker runs again.
    device.setMeasurementTypes(AreaSensor::RangeLevelType);
    ThreadSignalSpy scans(worker, &MeasurementWorker::measurementAvailable);
    worker->startMeasurement();
    QTRY_VERIFY_WITH_TIMEOUT(scans.count() >= 2, kWait);
}

QTEST_GUILESS_MAIN(TestMeasurementWorker)
#include "tst_measurementworker.moc"
