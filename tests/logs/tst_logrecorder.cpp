// The log recorder against the emulated sensor over TCP: what it asks, when it refuses, how a
// recording ends, and that the log holds every scan the sensor sent while it ran.
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>
#include <algorithm>
#include <atomic>

#include "areas/areatablemodel.h"
#include "logfixture.h"
#include "logs/kivloghandler.h"
#include "recorderfixture.h"
#include "sensor/measurementresponse.h"
#include "sensor/measurementworker.h"
#include "support/emulatordevice.h"
#include "support/filesizelimit.h"
#include "support/screenshot.h"
#include "support/scripteduserdialogs.h"
#include "support/threadsignalspy.h"
#include "workbookmanifest.h"
#include "xlsstreamreader.h"

class TestLogRecorder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void saveDialogOffersWorkbooksOnlyWithLimit_data();
    void saveDialogOffersWorkbooksOnlyWithLimit();
    void earlyExitGivesBackTheLiveScan_data();
    void earlyExitGivesBackTheLiveScan();
    void limitEndsRecordingAndRestoresWorker_data();
    void limitEndsRecordingAndRestoresWorker();
    void hoursEstimate_data();
    void hoursEstimate();
    void periodicCheckStopsRecording();
    void writeCutShortIsReported();
    void typedWorkbookNameEndsAtItsLastRecord();
    void droppedConnectionEndsCleanly();
    void everySentScanIsRecorded_data();
    void everySentScanIsRecorded();
    void pictures();

private:
    void attach(LogRecorderWidget& recorder);
    /// The worker as a user left it before recording.
    void setWorkerRunning(bool running);
    QVector<ScanRecord> readLog(const QString& path, QString* model = nullptr);

    EmulatorDevice m_sensor;
    LogFixture m_files;
    ScriptedDiskSpace m_space;
    ScriptedUserDialogs m_dialogs;
};

void TestLogRecorder::initTestCase()
{
    QVERIFY(m_files.isValid());
    QCoreApplication::setApplicationName(QStringLiteral("Skarnel"));
    QDir(QStringLiteral(SKARNEL_XLS_CHECK_DIR)).removeRecursively();
    QVERIFY2(m_sensor.start(EmulatorProcess::Tcp, QStringLiteral("full"),
                            {QStringLiteral("--scan-period"), QStringLiteral("5")}),
             qPrintable(m_sensor.errorString()));
    m_sensor.device().measurementWorker()->setContinuous(true);
}

void TestLogRecorder::init()
{
    m_space = ScriptedDiskSpace();
    m_dialogs = ScriptedUserDialogs();
    if (!m_sensor.link()->isOpen()) {
        QVERIFY(m_sensor.reopen());
    }
}

void TestLogRecorder::cleanup()
{
    m_sensor.device().measurementWorker()->stopMeasurement();
    m_sensor.control("clear");
}

void TestLogRecorder::attach(LogRecorderWidget& recorder)
{
    recorder.setDialogs(&m_dialogs);
    recorder.setDiskSpaceQuery(&m_space);
    recorder.setSensor(&m_sensor.device());
}

void TestLogRecorder::setWorkerRunning(bool running)
{
    MeasurementWorker* worker = m_sensor.device().measurementWorker();
    if (running) {
        worker->startMeasurement();
        QTRY_VERIFY(worker->isRunning());
    } else {
        worker->stopMeasurement();
    }
}

QVector<ScanRecord> TestLogRecorder::readLog(const QString& path, QString* model)
{
    QVector<ScanRecord> records;
    KivLogHandler reader;
    if (!reader.open(path) || !reader.getDataInit(false)) {
        return records;
    }
    if (model) {
        *model = reader.model();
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

void TestLogRecorder::saveDialogOffersWorkbooksOnlyWithLimit_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("filters");
    QTest::newRow("no limit") << 0 << QStringLiteral("Log file (*.ubh);;CSV file (*.csv)");
    QTest::newRow("limit 1") << 1
                             << QStringLiteral(
                                    "Log file (*.ubh);;CSV file (*.csv);;MS Excel file (*.xls)");
}

void TestLogRecorder::saveDialogOffersWorkbooksOnlyWithLimit()
{
    QFETCH(int, limit);
    QFETCH(QString, filters);
    LogRecorderWidget recorder;
    attach(recorder);
    RecorderControls controls(recorder);
    controls.limit->setValue(limit);
    controls.start->click();
    const QList<ScriptedUserDialogs::Request> asked = m_dialogs.requests();
    QCOMPARE(asked.size(), 1);
    QVERIFY(asked.at(0).isFileDialog);
    QCOMPARE(asked.at(0).mode, UserDialogs::SaveFile);
    QCOMPARE(asked.at(0).title, QStringLiteral("Save Sensor Data"));
    QCOMPARE(asked.at(0).filter, filters);
    QVERIFY(QRegularExpression(QStringLiteral("/\\d{4}(_\\d\\d){5}_\\d{3}\\.ubh$"))
                .match(asked.at(0).directory)
                .hasMatch());
}

void TestLogRecorder::earlyExitGivesBackTheLiveScan_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<double>("freeKiB");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("running");
    QTest::newRow("dialog cancelled") << QString() << 104857600.0 << QString() << true;
    QTest::newRow("dialog cancelled, live scan paused")
        << QString() << 104857600.0 << QString() << false;
    QTest::newRow("499.5 MiB free")
        << QStringLiteral("short.ubh") << 511488.0
        << QStringLiteral(
               "The target disk does not have the required 500Mb of free space,\n"
               "you have only 499.5Mb.")
        << true;
    QTest::newRow("folder that is a file")
        << QStringLiteral("plain-file/log.ubh") << 104857600.0
        << QStringLiteral("This file could not be created.\n%1") << true;
    // A name with another ending was refused without the reason.
    QTest::newRow("unsupported ending")
        << QStringLiteral("scan.txt") << 104857600.0
        << QStringLiteral(
               "This file could not be created.\n%1\n"
               "Sensor data is saved in a file ending in .ubh, .csv or .xls.")
        << true;
}

void TestLogRecorder::earlyExitGivesBackTheLiveScan()
{
    QFETCH(QString, answer);
    QFETCH(double, freeKiB);
    QFETCH(QString, message);
    QFETCH(bool, running);
    m_files.write(QStringLiteral("plain-file"), "not a folder");
    const QString path = answer.isEmpty() ? QString() : m_files.path(answer);
    if (message.contains(QLatin1String("%1"))) {
        message = message.arg(path);
    }
    m_space.space.availableKiB = freeKiB;
    LogRecorderWidget recorder;
    attach(recorder);
    QSignalSpy errors(&recorder, &SkarnelPlugin::error);
    QSignalSpy stopped(&recorder, &LogRecorderWidget::recordStopped);
    setWorkerRunning(running);
    m_dialogs.answerFileName(path);
    RecorderControls controls(recorder);
    controls.start->click();

    QVERIFY(!recorder.isRecording());
    // The live scan stopped for the dialog stayed stopped: the plot and the I/O monitor went
    // blank while the window said connected.
    QCOMPARE(m_sensor.device().measurementWorker()->isRunning(), running);
    QVERIFY(controls.isIdle());
    QVERIFY(recorder.findChild<QLineEdit*>(QStringLiteral("recordFilenameLine"))->text().isEmpty());
    QVERIFY(!recorder.findChild<QLabel*>(QStringLiteral("recordActivityIndicator"))->isVisible());
    QCOMPARE(stopped.count(), 0);
    QVERIFY(path.isEmpty() || !QFileInfo::exists(path));
    const QList<ScriptedUserDialogs::Request> asked = m_dialogs.requests();
    if (message.isEmpty()) {
        QCOMPARE(errors.count(), 0);
        QCOMPARE(asked.size(), 1);
        return;
    }
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("Skarnel"));
    QCOMPARE(errors.at(0).at(1).toString(), message);
    // Shown by the panel itself: without it the user would not know no log was written.
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked.at(1).kind, UserDialogs::Critical);
    QCOMPARE(asked.at(1).title, QStringLiteral("Skarnel"));
    QCOMPARE(asked.at(1).text, message);
}

void TestLogRecorder::limitEndsRecordingAndRestoresWorker_data()
{
    QTest::addColumn<bool>("workerRan");
    QTest::newRow("worker stopped before") << false;
    QTest::newRow("worker running before") << true;
}

void TestLogRecorder::limitEndsRecordingAndRestoresWorker()
{
    QFETCH(bool, workerRan);
    const QString path = m_files.path(QStringLiteral("limit-%1.ubh").arg(workerRan));
    AreaTableModel areas;
    QVERIFY(areas.insertRows(0, 2));
    QVERIFY(!areas.localContent().isEmpty());
    LogRecorderWidget recorder;
    attach(recorder);
    recorder.areaModel = &areas;
    QSignalSpy information(&recorder, &SkarnelPlugin::information);
    QSignalSpy stopped(&recorder, &LogRecorderWidget::recordStopped);
    setWorkerRunning(workerRan);
    RecorderControls controls(recorder);
    controls.limit->setValue(100);
    m_dialogs.answerFileName(path);
    controls.start->click();
    QVERIFY(recorder.isRecording());
    QVERIFY(!controls.start->isEnabled() && controls.stop->isEnabled());
    QVERIFY(!controls.limit->isEnabled());
    QVERIFY(m_sensor.device().measurementWorker()->isRunning());

    QTRY_VERIFY_WITH_TIMEOUT(controls.isIdle(), 20000);
    QVERIFY(stopped.count() >= 1);
    QVERIFY(!recorder.isRecording());
    QCOMPARE(recorder.recordsWritten(), 100);
    // With a limit there is no estimate of the hours left: only the count.
    QCOMPARE(information.count(), 1);
    QCOMPARE(information.at(0).at(1).toString(), QStringLiteral("100 scans were saved."));
    // The count went out only as a signal nobody shows, and the stop clears the counters: the
    // user could not read how many scans the file holds. The panel's note keeps it.
    QCOMPARE(recorder.findChild<QLabel*>(QStringLiteral("scansCount"))->text(),
             QStringLiteral("0 scans"));
    const auto* saved = recorder.findChild<QLabel*>(QStringLiteral("recordNote"));
    QVERIFY(saved);
    QVERIFY(saved->isVisibleTo(&recorder));
    QCOMPARE(saved->text(), QStringLiteral("100 scans were saved."));
    QCOMPARE(m_sensor.device().measurementWorker()->isRunning(), workerRan);
    QString model;
    QCOMPARE(readLog(path, &model).size(), 100);
    QCOMPARE(model, QString::fromLatin1(m_sensor.device().getInformation(false)->productName()));
    KivLogHandler reader;
    QVERIFY(reader.open(path));
    QVERIFY(reader.getDataInit(false));
    QCOMPARE(reader.areasText().trimmed(), areas.localContent().trimmed());
    QCOMPARE(reader.fileCaptureMode(), 6);
}

void TestLogRecorder::hoursEstimate_data()
{
    QTest::addColumn<double>("freeKiB");
    QTest::addColumn<double>("totalKiB");
    QTest::addColumn<int>("period");
    QTest::addColumn<QString>("message");
    QTest::newRow("100 of 400 GiB at 25 ms")
        << 104857600.0 << 419430400.0 << 25000
        << QStringLiteral(
               "Knowing you have 25% of free space,\nyou can record approximately "
               "81 hours.");
    QTest::newRow("100 of 400 GiB at 50 ms")
        << 104857600.0 << 419430400.0 << 50000
        << QStringLiteral(
               "Knowing you have 25% of free space,\nyou can record approximately "
               "162 hours.");
    QTest::newRow("just over the reserve, a third free")
        << 600000.0 << 1800000.0 << 25000
        << QStringLiteral(
               "Knowing you have 33% of free space,\nyou can record approximately "
               "0 hours.");
}

void TestLogRecorder::hoursEstimate()
{
    QFETCH(double, freeKiB);
    QFETCH(double, totalKiB);
    QFETCH(int, period);
    QFETCH(QString, message);
    m_space.space = DiskSpace{freeKiB, totalKiB};
    LogRecorderWidget recorder;
    attach(recorder);
    recorder.setScanRate(period);
    QSignalSpy information(&recorder, &SkarnelPlugin::information);
    m_dialogs.answerFileName(m_files.path(QStringLiteral("estimate.csv")));
    RecorderControls controls(recorder);
    controls.start->click();
    QVERIFY(recorder.isRecording());
    QVERIFY(recorder.findChild<QLabel*>(QStringLiteral("recordActivityIndicator"))
                ->isVisibleTo(&recorder));
    QCOMPARE(information.count(), 1);
    QCOMPARE(information.at(0).at(0).toString(), QStringLiteral("Skarnel"));
    QCOMPARE(information.at(0).at(1).toString(), message);
    // The estimate was emitted and nobody showed it: the panel tells it itself.
    const auto* note = recorder.findChild<QLabel*>(QStringLiteral("recordNote"));
    QVERIFY(note);
    QVERIFY(note->isVisibleTo(&recorder));
    QCOMPARE(note->text(), message);
    QCOMPARE(m_space.asked.value(0), m_files.path(QStringLiteral("estimate.csv")));
    recorder.stopRecording();
    QVERIFY(controls.isIdle());
}

void TestLogRecorder::periodicCheckStopsRecording()
{
    const QString path = m_files.path(QStringLiteral("periodic.ubh"));
    LogRecorderWidget recorder;
    attach(recorder);
    recorder.setDiskCheckSeconds(1);
    QSignalSpy errors(&recorder, &SkarnelPlugin::error);
    RecorderControls controls(recorder);
    m_dialogs.answerFileName(path);
    controls.start->click();
    QVERIFY(recorder.isRecording());
    QTRY_VERIFY(recorder.recordsWritten() >= 5);
    m_space.space.availableKiB = 100 * 1024;
    QTRY_VERIFY_WITH_TIMEOUT(controls.isIdle(), 10000);
    QVERIFY(m_space.asked.size() >= 2);
    QCOMPARE(m_space.asked.last(), path);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(1).toString(),
             QStringLiteral("The target disk does not have the required 500Mb of free space,\n"
                            "you have only 100Mb."));
    QCOMPARE(m_dialogs.requests().last().kind, UserDialogs::Critical);
    QVERIFY(!m_sensor.device().measurementWorker()->isRunning());
    QVERIFY(readLog(path).size() >= 5);
}

void TestLogRecorder::writeCutShortIsReported()
{
    const QString path = m_files.path(QStringLiteral("cut.ubh"));
    LogRecorderWidget recorder;
    attach(recorder);
    QSignalSpy errors(&recorder, &SkarnelPlugin::error);
    QSignalSpy information(&recorder, &SkarnelPlugin::information);
    RecorderControls controls(recorder);
    {
        // Room for the header and a few records of 541 steps.
        FileSizeLimit limit(64 * 1024);
        m_dialogs.answerFileName(path);
        controls.start->click();
        QVERIFY(recorder.isRecording());
        QTRY_VERIFY_WITH_TIMEOUT(controls.isIdle(), 20000);
    }
    // A failed write used to end the recording without a word, or with a count as if all went
    // well.
    QCOMPARE(errors.count(), 1);
    const QString message = errors.at(0).at(1).toString();
    QVERIFY2(message.contains(QStringLiteral("Log file could not be written.")),
             qPrintable(message));
    QVERIFY2(message.contains(path), qPrintable(message));
    QCOMPARE(m_dialogs.requests().last().kind, UserDialogs::Critical);
    QCOMPARE(m_dialogs.requests().last().text, message);
    for (const QList<QVariant>& info : information) {
        QVERIFY(!info.at(1).toString().contains(QStringLiteral("scans were saved")));
    }
    const QVector<ScanRecord> records = readLog(path);
    QVERIFY(!records.isEmpty());
    QVERIFY(QFileInfo(path).size() <= 64 * 1024);
}

void TestLogRecorder::typedWorkbookNameEndsAtItsLastRecord()
{
    const QString path = m_files.path(QStringLiteral("typed.xls"));
    LogRecorderWidget recorder;
    attach(recorder);
    QSignalSpy errors(&recorder, &SkarnelPlugin::error);
    QSignalSpy information(&recorder, &SkarnelPlugin::information);
    RecorderControls controls(recorder);
    // No limit: the dialog offers no workbook, but the typed suffix decides the format.
    m_dialogs.answerFileName(path);
    controls.start->click();
    QVERIFY(recorder.isRecording());
    // The recording ended at the workbook's last record without a word of why: the panel says
    // so while it records.
    const auto* note = recorder.findChild<QLabel*>(QStringLiteral("recordNote"));
    QVERIFY(note);
    QVERIFY(note->isVisibleTo(&recorder));
    QCOMPARE(
        note->text(),
        QStringLiteral("An Excel workbook holds at most 201 scans: the recording stops there."));
    QTRY_VERIFY_WITH_TIMEOUT(controls.isIdle(), 30000);
    QCOMPARE(errors.count(), 0);
    QCOMPARE(information.last().at(1).toString(), QStringLiteral("201 scans were saved."));
    QCOMPARE(note->text(), QStringLiteral("201 scans were saved."));

    XlsStreamReader reader;
    QVERIFY2(reader.read(XlsStreamReader::streamOf(path)), qPrintable(reader.error()));
    QCOMPARE(reader.sheetCount(), 3);
    const XlsSheet info = reader.sheet(0);
    const XlsSheet distances = reader.sheet(1);
    const XlsSheet levels = reader.sheet(2);
    // The step column, then one column per record.
    QCOMPARE(distances.columnCount(), 202u);
    QCOMPARE(levels.columnCount(), 202u);
    const ManifestSheets sheets{{reader.sheetName(0), &info},
                                {reader.sheetName(1), &distances},
                                {reader.sheetName(2), &levels}};
    QVERIFY(keepWorkbookForReaders(QStringLiteral(SKARNEL_XLS_CHECK_DIR),
                                   QStringLiteral("recorded_201"), path, sheets));
}

void TestLogRecorder::droppedConnectionEndsCleanly()
{
    const QString path = m_files.path(QStringLiteral("dropped.ubh"));
    LogRecorderWidget recorder;
    attach(recorder);
    QSignalSpy information(&recorder, &SkarnelPlugin::information);
    RecorderControls controls(recorder);
    m_dialogs.answerFileName(path);
    controls.start->click();
    QTRY_VERIFY(recorder.recordsWritten() >= 10);
    const auto reconnect = qScopeGuard([this] {
        m_sensor.link()->close();
        QVERIFY(m_sensor.reopen());
    });
    // The worker tells of scans that no longer come.
    ThreadSignalSpy performance(m_sensor.device().measurementWorker(),
                                static_cast<void (MeasurementWorker::*)(QString, qlonglong)>(
                                    &MeasurementWorker::performance));
    const auto scansFail = [&performance] {
        return std::any_of(performance.begin(), performance.end(), [](const QVariantList& call) {
            return call.at(0).toString() == QLatin1String("Worker Meas Failure CNT");
        });
    };
    QVERIFY(m_sensor.control("disconnect"));
    QTRY_VERIFY_WITH_TIMEOUT(scansFail(), 20000);
    // What the shell does when the link goes.
    recorder.stopRecording();
    QVERIFY(controls.isIdle());
    const int written = recorder.recordsWritten();
    QCOMPARE(information.last().at(1).toString(),
             QStringLiteral("%1 scans were saved.").arg(written));
    QCOMPARE(readLog(path).size(), written);
}

void TestLogRecorder::everySentScanIsRecorded_data()
{
    QTest::addColumn<qint64>("counterStart");
    QTest::newRow("counter far from its wrap") << qint64(-1);
    // Half a second before the 48-bit counter wraps: a start on a loaded machine still comes
    // before it, and the recording of a second after it.
    QTest::newRow("counter wrapping meanwhile") << (qint64(1) << 48) - 500000;
}

void TestLogRecorder::everySentScanIsRecorded()
{
    QFETCH(qint64, counterStart);
    constexpr qint64 kPeriod = 5000;
    constexpr qint64 kWrap = qint64(1) << 48;
    const QString path = m_files.path(QStringLiteral("sent-%1.ubh").arg(QTest::currentDataTag()));
    const QString sentPath = m_files.path(QStringLiteral("sent.txt"));
    KivDevice& device = m_sensor.device();
    device.setMeasurementTypes(AreaSensor::MS_RangeLevelType);
    LogRecorderWidget recorder;
    attach(recorder);
    recorder.setScanRate(int(kPeriod));
    // Read as the writer ends, before the stop resets it.
    std::atomic<qint64> skipped{-1};
    connect(
        &recorder, &LogRecorderWidget::recordProcessStopped, this,
        [&] { skipped = recorder.skippedScans(); }, Qt::DirectConnection);
    ThreadSignalSpy replies(device.measurementWorker(), &MeasurementWorker::measurementAvailable);
    if (counterStart >= 0) {
        QVERIFY(m_sensor.control("scanclock " + QByteArray::number(counterStart)));
    }
    QVERIFY(m_sensor.control("sentlog " + QFile::encodeName(sentPath)));
    m_dialogs.answerFileName(path);
    RecorderControls controls(recorder);
    controls.limit->setValue(200);
    controls.start->click();
    QTRY_VERIFY_WITH_TIMEOUT(controls.isIdle(), 20000);
    QVERIFY(m_sensor.control("sentlog off"));
    device.setMeasurementTypes(AreaSensor::RangeLevelType);

    // The scans the worker handed on, in their order, with the sensor's microseconds.
    QVector<QPair<qint64, ScanRecord>> live;
    KivInformation* information = device.getInformation(false);
    for (const QVariantList& reply : replies) {
        const MeasurementResponse scan(reply.at(0).value<QZelProtocolTransaction>().data,
                                       AreaSensor::MS_RangeLevelType, information,
                                       device.getConverter());
        QVERIFY(scan.valid);
        live.append({qint64(scan.timestamp), LogFixture::scanRecord(scan)});
    }
    QFile sent(sentPath);
    QVERIFY(sent.open(QIODevice::ReadOnly));
    QSet<quint64> sentMilliseconds;
    for (const QByteArray& line : sent.readAll().split('\n')) {
        if (!line.isEmpty()) {
            sentMilliseconds.insert(line.toULongLong() / 1000);
        }
    }

    // From the first scan on, every one the worker handed on is in the log, in its order, as
    // the sensor sent it; the skip count is what the sensor's own time stamps say was lost
    // (nothing, unless the emulator fell behind on a loaded machine).
    const QVector<ScanRecord> records = readLog(path);
    QCOMPARE(records.size(), 200);
    QVERIFY(live.size() >= records.size());
    qint64 expectedSkipped = 0;
    bool wrapped = false;
    for (int i = 0; i < records.size(); ++i) {
        const ScanRecord& record = records.at(i);
        QVERIFY(sentMilliseconds.contains(record.timestamp));
        ScanRecord expected = live.at(i).second;
        // Pairing is checked elsewhere; here the scan itself must come back whole.
        expected.variableAreaStep = record.variableAreaStep;
        expected.variableAreaRange = record.variableAreaRange;
        expected.variableAreaLevel = record.variableAreaLevel;
        expected.variableAreaPosition = record.variableAreaPosition;
        expected.variableAreaOffset = record.variableAreaOffset;
        expected.variableAreaState = record.variableAreaState;
        QCOMPARE(record, expected);
        if (i > 0) {
            const qint64 d = (live.at(i).first - live.at(i - 1).first + kWrap) % kWrap;
            expectedSkipped += d >= 2 * kPeriod ? d / kPeriod - 1 : 0;
            wrapped = wrapped || live.at(i).first < live.at(i - 1).first;
        }
    }
    QCOMPARE(wrapped, counterStart >= 0);
    QCOMPARE(skipped.load(), expectedSkipped);
}

void TestLogRecorder::pictures()
{
    AreaTableModel areas;
    LogRecorderWidget recorder;
    attach(recorder);
    recorder.areaModel = &areas;
    recorder.setScanRate(5000);
    recorder.resize(400, 125);
    QVERIFY(!saveScreenshots(&recorder, QStringLiteral("logrecorder_idle")).contains(QString()));

    RecorderControls controls(recorder);
    m_dialogs.answerFileName(m_files.path(QStringLiteral("picture.ubh")));
    controls.start->click();
    QTRY_VERIFY(recorder.recordsWritten() >= 20);
    QVERIFY(m_sensor.control("dropscans 3"));
    QTRY_VERIFY(recorder.skippedScans() >= 3);
    auto* skipCount = recorder.findChild<QLabel*>(QStringLiteral("skipCount"));
    QTRY_VERIFY(skipCount->text() != QStringLiteral("0 scans"));
    auto* elapsed = recorder.findChild<QLabel*>(QStringLiteral("elapsedTime"));
    QTRY_VERIFY_WITH_TIMEOUT(elapsed->text() != QStringLiteral("00:00:00"), 5000);
    QVERIFY(
        !saveScreenshots(&recorder, QStringLiteral("logrecorder_recording")).contains(QString()));
    controls.stop->click();
    QVERIFY(!saveScreenshots(&recorder, QStringLiteral("logrecorder_after")).contains(QString()));

    // The three boxes the panel shows itself.
    m_dialogs = ScriptedUserDialogs();
    m_space.space.availableKiB = 300 * 1024;
    m_dialogs.answerFileName(m_files.path(QStringLiteral("short.ubh")));
    controls.start->click();
    m_space = ScriptedDiskSpace();
    m_files.write(QStringLiteral("file-not-folder"), "x");
    m_dialogs.answerFileName(m_files.path(QStringLiteral("file-not-folder/log.ubh")));
    controls.start->click();
    {
        FileSizeLimit limit(32 * 1024);
        m_dialogs.answerFileName(m_files.path(QStringLiteral("full-disk.ubh")));
        controls.start->click();
        QTRY_VERIFY_WITH_TIMEOUT(controls.isIdle(), 20000);
    }
    const QStringList names{QStringLiteral("logrecorder_box_short_space"),
                            QStringLiteral("logrecorder_box_not_created"),
                            QStringLiteral("logrecorder_box_write_failed")};
    QList<ScriptedUserDialogs::Request> boxes;
    for (const ScriptedUserDialogs::Request& request : m_dialogs.requests()) {
        if (!request.isFileDialog) {
            boxes << request;
        }
    }
    QCOMPARE(boxes.size(), names.size());
    for (int i = 0; i < boxes.size(); ++i) {
        QMessageBox box(QMessageBox::Critical, boxes.at(i).title, boxes.at(i).text,
                        boxes.at(i).buttons);
        QVERIFY(!saveScreenshot(&box, names.at(i)).isEmpty());
    }
}

QTEST_MAIN(TestLogRecorder)
#include "tst_logrecorder.moc"
