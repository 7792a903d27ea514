// The measurement lock around exchanges of the interface thread, with the worker polling or
// streaming from the emulator.
#include <QSignalSpy>
#include <QtTest>

#include "sensor/measurementlocker.h"
#include "support/emulatordevice.h"
#include "support/threadsignalspy.h"

namespace {

constexpr int kWait = 10000;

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

class TestMeasurementLocker : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void idleWorkerStaysIdleThroughTheLock();
    void runningWorkerPausesForTheExchange_data();
    void runningWorkerPausesForTheExchange();
    void nestedLockersRestartOnlyAtTheOuterEnd();
    void workerDestroyedBeforeTheLockerEnds();
    void sensorLostDuringTheLock();

private:
    MeasurementWorker* worker() { return m_sensor.device().measurementWorker(); }

    EmulatorDevice m_sensor;
};

void TestMeasurementLocker::init()
{
    QVERIFY2(m_sensor.start(EmulatorProcess::Tcp), qPrintable(m_sensor.errorString()));
    QVERIFY(m_sensor.device().getInformation(false)->isValid());
}

void TestMeasurementLocker::cleanup()
{
    worker()->unlock();
    worker()->stopMeasurement();
    m_sensor.emulator().stop();
}

void TestMeasurementLocker::idleWorkerStaysIdleThroughTheLock()
{
    {
        MeasurementLocker locker(worker());
        // A start queued while a long exchange processes events, as the progress overlay does;
        // the idle worker used to be left unlocked and started beside the exchange.
        QMetaObject::invokeMethod(worker(), &MeasurementWorker::startMeasurement,
                                  Qt::QueuedConnection);
        QCoreApplication::processEvents();
        QVERIFY(!worker()->isRunning());
        QVERIFY(worker()->isLocked());
        QCOMPARE(m_sensor.device().getParameterValue("response_time", "default"),
                 QByteArray("060"));
    }
    QVERIFY(!worker()->isLocked());
    QVERIFY(!worker()->isRunning());
}

void TestMeasurementLocker::runningWorkerPausesForTheExchange_data()
{
    QTest::addColumn<bool>("continuous");
    QTest::newRow("polled") << false;
    QTest::newRow("streamed") << true;
}

void TestMeasurementLocker::runningWorkerPausesForTheExchange()
{
    QFETCH(bool, continuous);
    KivDevice& device = m_sensor.device();
    worker()->setContinuous(continuous);
    ThreadSignalSpy scans(worker(), &MeasurementWorker::measurementAvailable);
    worker()->startMeasurement();
    QTRY_VERIFY_WITH_TIMEOUT(scans.count() >= 3, kWait);

    ThreadSignalSpy frames(m_sensor.link(), &QZelConnection::dataSent);
    {
        MeasurementLocker locker(worker());
        QVERIFY(!worker()->isRunning());
        QCOMPARE(sentFrameStarting(frames, "#ST"), continuous);
        worker()->startMeasurement();
        QVERIFY(!worker()->isRunning());
        QVERIFY(device.setParameterValue("response_time", "090"));
        QCOMPARE(device.getParameterValue("response_time", "default"), QByteArray("090"));
        frames.clear();
    }
    QVERIFY(worker()->isRunning());
    QVERIFY(!worker()->isLocked());
    QCOMPARE(sentFrameStarting(frames, "#GT1"), continuous);
    scans.clear();
    QTRY_VERIFY_WITH_TIMEOUT(scans.count() >= 3, kWait);
}

void TestMeasurementLocker::nestedLockersRestartOnlyAtTheOuterEnd()
{
    worker()->startMeasurement();
    QVERIFY(worker()->isRunning());
    {
        MeasurementLocker outer(worker());
        {
            MeasurementLocker inner(worker());
            QVERIFY(!worker()->isRunning());
        }
        QVERIFY(!worker()->isRunning());
        QVERIFY(worker()->isLocked());
    }
    QVERIFY(worker()->isRunning());
}

void TestMeasurementLocker::workerDestroyedBeforeTheLockerEnds()
{
    auto* worker = new MeasurementWorker;
    MeasurementLocker locker(worker);
    QVERIFY(worker->isLocked());
    delete worker;
}

void TestMeasurementLocker::sensorLostDuringTheLock()
{
    worker()->startMeasurement();
    QVERIFY(worker()->isRunning());
    {
        MeasurementLocker locker(worker());
        m_sensor.link()->close();
    }
    QVERIFY(!worker()->isLocked());
    QVERIFY(!worker()->isRunning());
}

QTEST_GUILESS_MAIN(TestMeasurementLocker)
#include "tst_measurementlocker.moc"
