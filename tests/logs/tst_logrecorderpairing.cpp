// How the recorder puts the replies of one moment together and counts the scans it never got:
// replies the emulator sent, given chosen time stamps, reach the recorder's slots from a thread
// of their own, as the measurement worker's do, and the log shows what was paired.
#include <QSignalSpy>
#include <QtTest>
#include <thread>

#include "logfixture.h"
#include "logs/kivloghandler.h"
#include "logs/logrecorderwidget.h"
#include "recorderfixture.h"
#include "sensor/measurementworker.h"
#include "support/emulatordevice.h"
#include "support/scripteduserdialogs.h"
#include "support/threadsignalspy.h"

namespace {

constexpr qint64 kPeriod = 25000;
constexpr qint64 kWrap = qint64(1) << 48;

}  // namespace

class TestLogRecorderPairing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pairsAndCountsSkipped_data();
    void pairsAndCountsSkipped();
    void stopWritesWhatIsQueued();
    void sameDeviceTwiceIsConnectedOnce();

private:
    /// Starts `recorder` on a log named `name` with the worker locked, so that only the test's
    /// replies reach it.
    bool startLocked(LogRecorderWidget& recorder, ScriptedUserDialogs& dialogs,
                     const QString& name);
    QVector<ScanRecord> readLog(const QString& name);

    EmulatorDevice m_sensor;
    LogFixture m_files;
    ScriptedDiskSpace m_space;
    QZelProtocolTransaction m_scan;
    QZelProtocolTransaction m_area;
};

void TestLogRecorderPairing::initTestCase()
{
    QVERIFY(m_files.isValid());
    QVERIFY2(m_sensor.start(EmulatorProcess::Tcp, QStringLiteral("full"),
                            {QStringLiteral("--scan-period"), QStringLiteral("5")}),
             qPrintable(m_sensor.errorString()));
    KivDevice& device = m_sensor.device();
    QVERIFY(device.getInformation(false)->supportsVariableArea());
    MeasurementWorker* worker = device.measurementWorker();
    worker->setContinuous(true);
    ThreadSignalSpy scans(worker, &MeasurementWorker::measurementAvailable);
    ThreadSignalSpy areas(worker, &MeasurementWorker::variableAreaAvailable);
    worker->startMeasurement();
    QTRY_VERIFY_WITH_TIMEOUT(scans.count() >= 1 && areas.count() >= 1, 10000);
    worker->stopMeasurement();
    m_scan = scans.at(0).at(0).value<QZelProtocolTransaction>();
    m_area = areas.at(0).at(0).value<QZelProtocolTransaction>();
}

void TestLogRecorderPairing::cleanupTestCase()
{
    m_sensor.device().measurementWorker()->unlock();
    m_sensor.emulator().stop();
}

bool TestLogRecorderPairing::startLocked(LogRecorderWidget& recorder, ScriptedUserDialogs& dialogs,
                                         const QString& name)
{
    recorder.setDialogs(&dialogs);
    recorder.setDiskSpaceQuery(&m_space);
    recorder.setScanRate(int(kPeriod));
    recorder.setSensor(&m_sensor.device());
    m_sensor.device().measurementWorker()->lock();
    dialogs.answerFileName(m_files.path(name));
    RecorderControls(recorder).start->click();
    return recorder.isRecording();
}

QVector<ScanRecord> TestLogRecorderPairing::readLog(const QString& name)
{
    QVector<ScanRecord> records;
    KivLogHandler reader;
    if (!reader.open(m_files.path(name)) || !reader.getDataInit(false)) {
        return records;
    }
    for (qint64 i = 0; i < reader.recordCount(); ++i) {
        ScanRecord record;
        if (reader.readRecord(record) < 0) {
            break;
        }
        records << record;
    }
    return records;
}

void TestLogRecorderPairing::pairsAndCountsSkipped_data()
{
    // Variable-area replies are queued first, then the scans; each record names the area reply
    // it was paired with (its position in the list, written as its step), or -1.
    QTest::addColumn<QVector<qint64>>("areaTimes");
    QTest::addColumn<QVector<qint64>>("scanTimes");
    QTest::addColumn<QVector<int>>("paired");
    QTest::addColumn<qint64>("skipped");

    const qint64 t = 1000000;
    QTest::newRow("2.5 periods later: one skipped")
        << QVector<qint64>{} << QVector<qint64>{t, t + 62500} << QVector<int>{-1, -1} << qint64(1);
    QTest::newRow("2 periods later: one skipped")
        << QVector<qint64>{} << QVector<qint64>{t, t + 50000} << QVector<int>{-1, -1} << qint64(1);
    QTest::newRow("1.9 periods later: none skipped")
        << QVector<qint64>{} << QVector<qint64>{t, t + 47500} << QVector<int>{-1, -1} << qint64(0);
    QTest::newRow("area reply 30 ms older: paired")
        << QVector<qint64>{t - 30000} << QVector<qint64>{t} << QVector<int>{0} << qint64(0);
    QTest::newRow("area reply 60 ms older: dropped, the next one paired")
        << QVector<qint64>{t - 60000, t - 10000} << QVector<qint64>{t} << QVector<int>{1}
        << qint64(0);
    QTest::newRow("area reply 60 ms newer: kept for the later scan")
        << QVector<qint64>{t + 60000} << QVector<qint64>{t, t + 60000} << QVector<int>{-1, 0}
        << qint64(1);
    QTest::newRow("counter wrapped between scan and area reply: 271 us apart, paired")
        << QVector<qint64>{16} << QVector<qint64>{kWrap - 256} << QVector<int>{0} << qint64(0);
    QTest::newRow("counter wrapped between two scans three periods apart: two skipped")
        << QVector<qint64>{} << QVector<qint64>{kWrap - 10000, 65000} << QVector<int>{-1, -1}
        << qint64(2);
    QTest::newRow("scans in a row at the period: none skipped, nothing paired")
        << QVector<qint64>{} << QVector<qint64>{t, t + kPeriod, t + 2 * kPeriod}
        << QVector<int>{-1, -1, -1} << qint64(0);
}

void TestLogRecorderPairing::pairsAndCountsSkipped()
{
    QFETCH(QVector<qint64>, areaTimes);
    QFETCH(QVector<qint64>, scanTimes);
    QFETCH(QVector<int>, paired);
    QFETCH(qint64, skipped);
    const QString name = QStringLiteral("%1.ubh").arg(QTest::currentDataTag());
    LogRecorderWidget recorder;
    ScriptedUserDialogs dialogs;
    QVERIFY(startLocked(recorder, dialogs, name));

    std::thread worker([&] {
        for (int i = 0; i < areaTimes.size(); ++i) {
            recorder.onVariableAreaReady(restamped(m_area, quint64(areaTimes.at(i)), i));
        }
        for (qint64 time : scanTimes) {
            recorder.onMeasurementReady(restamped(m_scan, quint64(time)));
        }
    });
    worker.join();
    QTRY_COMPARE(recorder.recordsWritten(), scanTimes.size());
    QCOMPARE(recorder.skippedScans(), skipped);
    RecorderControls(recorder).stop->click();
    m_sensor.device().measurementWorker()->unlock();

    const QVector<ScanRecord> records = readLog(name);
    QCOMPARE(records.size(), scanTimes.size());
    for (int i = 0; i < records.size(); ++i) {
        QCOMPARE(records.at(i).timestamp, quint64(scanTimes.at(i)) / 1000);
        QCOMPARE(records.at(i).variableAreaStep, paired.at(i));
    }
}

void TestLogRecorderPairing::stopWritesWhatIsQueued()
{
    LogRecorderWidget recorder;
    ScriptedUserDialogs dialogs;
    QVERIFY(startLocked(recorder, dialogs, QStringLiteral("drain.ubh")));
    QSignalSpy information(&recorder, &SkarnelPlugin::information);
    const int count = 400;
    std::thread worker([&] {
        for (int i = 0; i < count; ++i) {
            recorder.onMeasurementReady(restamped(m_scan, quint64(1000000 + i * kPeriod)));
        }
    });
    worker.join();
    // Stopped at once, with most replies still waiting for the writer.
    RecorderControls(recorder).stop->click();
    m_sensor.device().measurementWorker()->unlock();
    QCOMPARE(recorder.recordsWritten(), count);
    QCOMPARE(information.count(), 1);
    QCOMPARE(information.at(0).at(1).toString(), QStringLiteral("400 scans were saved."));
    const QVector<ScanRecord> records = readLog(QStringLiteral("drain.ubh"));
    QCOMPARE(records.size(), count);
    QCOMPARE(records.last().timestamp, quint64(1000000 + (count - 1) * kPeriod) / 1000);
    QVERIFY(!recorder.isRecording());
}

void TestLogRecorderPairing::sameDeviceTwiceIsConnectedOnce()
{
    LogRecorderWidget recorder;
    ScriptedUserDialogs dialogs;
    recorder.setSensor(&m_sensor.device());
    QVERIFY(startLocked(recorder, dialogs, QStringLiteral("once.ubh")));
    // The worker's own signal, as it sends a reply.
    emit m_sensor.device().measurementWorker()->measurementAvailable(m_scan);
    QTRY_COMPARE(recorder.recordsWritten(), 1);
    RecorderControls(recorder).stop->click();
    m_sensor.device().measurementWorker()->unlock();
    QCOMPARE(recorder.recordsWritten(), 1);
    QCOMPARE(readLog(QStringLiteral("once.ubh")).size(), 1);
}

QTEST_MAIN(TestLogRecorderPairing)
#include "tst_logrecorderpairing.moc"
