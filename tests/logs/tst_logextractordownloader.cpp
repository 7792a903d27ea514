// The sensor's own log downloaded into scan log files, and erased, against the emulated sensor.
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <memory>
#include <mutex>

#include "logs/kivloghandler.h"
#include "logs/logextractordownloader.h"
#include "sensor/qzelconnection.h"
#include "support/emulatordevice.h"
#include "support/filesizelimit.h"
#include "support/threadsignalspy.h"
#include "workbookmanifest.h"
#include "xlsstreamreader.h"

namespace {

using Lines = QList<QByteArray>;
const QString kFinished = QStringLiteral("Log extraction finished.");
const QString kWithErrors = QStringLiteral("Log extraction finished with errors.");
const QString kAgain = kWithErrors + QStringLiteral("\nPlease download the log again.");

// A download that ended short of the log says how much of it the file holds, and why.
QString withErrors(const QString& cause, quint64 saved, quint64 requested)
{
    return kWithErrors + (cause.isEmpty() ? QString() : QLatin1Char('\n') + cause) +
           QStringLiteral("\n%1 of %2 records were saved to the file.").arg(saved).arg(requested);
}

/// What a record line says, read field by field as the sensor documents it: the record the log
/// file must give back.
ScanRecord expectedRecord(const QByteArray& line)
{
    const QList<QByteArray> fields = line.split(':');
    ScanRecord record;
    record.logTime = QString::fromLatin1(fields.at(0));
    record.timestamp = fields.at(2).toULongLong(nullptr, 16) / 1000;
    record.areaNumbers = {fields.at(3).left(2).toInt()};
    record.detections = {fields.at(3).mid(2, 4).toInt(nullptr, 16)};
    for (int at = 0; at + 8 <= fields.at(4).size(); at += 8) {
        record.distances.append(fields.at(4).mid(at, 4).toInt(nullptr, 16));
        record.levels.append(fields.at(4).mid(at + 4, 4).toInt(nullptr, 16));
    }
    return record;
}

/// Frames sent on a link with the thread that sent each.
class SentFrames : public QObject
{
public:
    explicit SentFrames(QZelConnection* link)
    {
        connect(
            link, &QZelConnection::dataSent, this,
            [this](const QByteArray& data) {
                std::lock_guard<std::mutex> locker(m_mutex);
                m_frames.append({data.mid(1, 2), QThread::currentThread()});
            },
            Qt::DirectConnection);
    }
    /// The threads that sent `command`, in order.
    QList<QThread*> senders(const QByteArray& command) const
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        QList<QThread*> threads;
        for (const auto& frame : m_frames) {
            if (frame.first == command) {
                threads.append(frame.second);
            }
        }
        return threads;
    }
    /// Commands sent after the first `command`.
    Lines after(const QByteArray& command) const
    {
        std::lock_guard<std::mutex> locker(m_mutex);
        Lines commands;
        bool seen = false;
        for (const auto& frame : m_frames) {
            if (seen) {
                commands.append(frame.first);
            }
            seen = seen || frame.first == command;
        }
        return commands;
    }

private:
    // Seen by ThreadSanitizer, unlike a QMutex.
    mutable std::mutex m_mutex;
    QList<QPair<QByteArray, QThread*>> m_frames;
};

/// One run of a downloader with its signals recorded on the test's thread.
struct Run
{
    explicit Run(LogExtractorDownloader* downloader)
        : progress(downloader, &LogExtractorDownloader::downloadProgressing)
        , errors(downloader, &LogExtractorDownloader::downloadErrorHappened)
        , criticals(downloader, &LogExtractorDownloader::downloadCriticalHappened)
        , finished(downloader, &LogExtractorDownloader::downloadFinished)
    {}
    QList<int> progressValues() const
    {
        QList<int> values;
        for (const QVariantList& call : progress) {
            values.append(call.at(0).toInt());
        }
        return values;
    }
    QString outcome() const
    {
        return errors.count() == 1 ? errors.at(0).at(0).toString()
               : criticals.count() == 1
                   ? QStringLiteral("critical: ") + criticals.at(0).at(0).toString()
                   : QStringLiteral("%1 messages").arg(errors.count() + criticals.count());
    }
    ThreadSignalSpy progress;
    ThreadSignalSpy errors;
    ThreadSignalSpy criticals;
    ThreadSignalSpy finished;
};

}  // namespace

class TestLogExtractorDownloader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void download_data();
    void download();
    void lastRecordCheck_data();
    void lastRecordCheck();
    void sensorFailsOnARecord_data();
    void sensorFailsOnARecord();
    void droppedConnection();
    void refusedReadPosition();
    void writeFailures_data();
    void writeFailures();
    void stopping_data();
    void stopping();
    void progressAndRate();
    void projectInHeader();
    void refusedStarts();
    void erase_data();
    void erase();

private:
    bool startSensor(EmulatorProcess::Link link = EmulatorProcess::Tcp);
    /// The newest `count` records of the sensor's log, read straight from the device.
    Lines sensorLog(int count);
    Lines fileRecords(const QString& path, QList<ScanRecord>* records);
    void setUp(LogExtractorDownloader& downloader, const QString& name, bool continuous);
    bool waitForEnd(const Run& run, int timeout = 60000);

    std::unique_ptr<EmulatorDevice> m_sensor;
    QTemporaryDir m_dir;
};

void TestLogExtractorDownloader::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QDir(QStringLiteral(SKARNEL_XLS_CHECK_DIR)).removeRecursively();
}

void TestLogExtractorDownloader::cleanup()
{
    m_sensor.reset();
}

bool TestLogExtractorDownloader::startSensor(EmulatorProcess::Link link)
{
    m_sensor = std::make_unique<EmulatorDevice>();
    if (!m_sensor->start(link)) {
        qWarning() << m_sensor->errorString();
        return false;
    }
    return true;
}

Lines TestLogExtractorDownloader::sensorLog(int count)
{
    KivDevice& device = m_sensor->device();
    Lines lines;
    if (device.setLogReadPosition(count) != count) {
        return lines;
    }
    for (int i = 0; i < count; ++i) {
        lines.append(device.readLogRecord(false, false));
    }
    return lines;
}

Lines TestLogExtractorDownloader::fileRecords(const QString& path, QList<ScanRecord>* records)
{
    KivLogHandler reader;
    Lines failures;
    if (!reader.open(path) || !reader.getDataInit(false)) {
        failures.append("not readable: " + reader.lastError().toUtf8());
        return failures;
    }
    for (int i = 0; i < reader.recordCount(); ++i) {
        ScanRecord record;
        if (reader.seek(i) != i || reader.readRecord(record) != i) {
            failures.append("record " + QByteArray::number(i));
        }
        // The reader hands the log time out on its own.
        record.logTime = reader.currentRecordTime();
        records->append(record);
    }
    return failures;
}

void TestLogExtractorDownloader::setUp(LogExtractorDownloader& downloader, const QString& name,
                                       bool continuous)
{
    downloader.setDevice(&m_sensor->device());
    downloader.setFileName(m_dir.filePath(name));
    downloader.setContinuous(continuous);
}

bool TestLogExtractorDownloader::waitForEnd(const Run& run, int timeout)
{
    return QTest::qWaitFor([&run] { return run.finished.count() == 1; }, timeout);
}

void TestLogExtractorDownloader::download_data()
{
    QTest::addColumn<int>("link");
    QTest::addColumn<bool>("continuous");
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("expected");
    // The "full" model keeps 40 records.
    QTest::newRow("handshake, whole log") << int(EmulatorProcess::Tcp) << false << 0 << 40;
    QTest::newRow("continuous, whole log") << int(EmulatorProcess::Tcp) << true << 0 << 40;
    QTest::newRow("handshake, newest 7") << int(EmulatorProcess::Tcp) << false << 7 << 7;
    QTest::newRow("continuous, newest 7") << int(EmulatorProcess::Tcp) << true << 7 << 7;
    QTest::newRow("more than the log holds") << int(EmulatorProcess::Tcp) << false << 100 << 40;
    QTest::newRow("handshake, serial line") << int(EmulatorProcess::Pty) << false << 0 << 40;
    QTest::newRow("continuous, serial line") << int(EmulatorProcess::Pty) << true << 0 << 40;
}

void TestLogExtractorDownloader::download()
{
    QFETCH(int, link);
    QFETCH(bool, continuous);
    QFETCH(int, requested);
    QFETCH(int, expected);
    QVERIFY(startSensor(EmulatorProcess::Link(link)));
    const Lines log = sensorLog(expected);
    QCOMPARE(log.size(), expected);

    LogExtractorDownloader downloader;
    setUp(downloader, QStringLiteral("download.ubh"), continuous);
    downloader.setRequestedRecords(quint64(requested));
    Run run(&downloader);
    QVERIFY(downloader.start());
    QVERIFY(waitForEnd(run));
    QCOMPARE(run.outcome(), kFinished);
    QCOMPARE(run.progressValues().last(), 100);
    QCOMPARE(downloader.downloadedRecords(), quint64(expected));
    QCOMPARE(downloader.requestedRecords(), quint64(expected));
    QCOMPARE(downloader.availableRecords(), quint64(40));

    QList<ScanRecord> records;
    QCOMPARE(fileRecords(downloader.fileName(), &records), Lines());
    QCOMPARE(records.size(), expected);
    for (int i = 0; i < expected; ++i) {
        const ScanRecord want = expectedRecord(log.at(i));
        QCOMPARE(records.at(i).logTime, want.logTime);
        QCOMPARE(records.at(i).timestamp, want.timestamp);
        QCOMPARE(records.at(i).areaNumbers, want.areaNumbers);
        QCOMPARE(records.at(i).detections, want.detections);
        QCOMPARE(records.at(i).distances, want.distances);
        QCOMPARE(records.at(i).levels, want.levels);
    }
    // The link is free for the next exchange: nothing of the stream is left on it.
    QVERIFY(m_sensor->device().updateInformation());
}

void TestLogExtractorDownloader::lastRecordCheck_data()
{
    QTest::addColumn<Lines>("faults");
    QTest::addColumn<bool>("check");
    QTest::addColumn<bool>("passes");
    // Ten records at the model's 25 ms: the check allows the last one 40 periods, 1 s.
    QTest::newRow("last record a second later") << Lines{"log gap 9 1000000"} << true << false;
    QTest::newRow("last record just under a second later")
        << Lines{"log gap 9 999999"} << true << true;
    QTest::newRow("last counter steps back") << Lines{"log back 9 1"} << true << false;
    QTest::newRow("last counter wraps") << Lines{"log counter 999999991"} << true << true;
    QTest::newRow("earlier gap is not checked") << Lines{"log gap 5 5000000"} << true << true;
    QTest::newRow("no check, late last record") << Lines{"log gap 9 5000000"} << false << true;
    QTest::newRow("no check, counter back") << Lines{"log back 9 3"} << false << true;
}

void TestLogExtractorDownloader::lastRecordCheck()
{
    QFETCH(Lines, faults);
    QFETCH(bool, check);
    QFETCH(bool, passes);
    QVERIFY(startSensor());
    QVERIFY(m_sensor->control("log records 10"));
    for (const QByteArray& fault : faults) {
        QVERIFY(m_sensor->control(fault));
    }
    LogExtractorDownloader downloader;
    setUp(downloader, QStringLiteral("checked.ubh"), false);
    downloader.setExtractFailSupport(check);
    downloader.setScanPeriod(25000);
    Run run(&downloader);
    QVERIFY(downloader.start());
    QVERIFY(waitForEnd(run));
    QList<ScanRecord> records;
    QCOMPARE(fileRecords(downloader.fileName(), &records), Lines());
    if (passes) {
        QCOMPARE(run.outcome(), kFinished);
        QCOMPARE(run.progressValues().last(), 100);
        QCOMPARE(records.size(), 10);
    } else {
        QCOMPARE(run.outcome(),
                 withErrors(QString(), 9, 10) + QStringLiteral("\nPlease download the log again."));
        // The failed record is not kept, and one record less is reported, rounded down.
        QCOMPARE(run.progressValues().last(), 90);
        QCOMPARE(downloader.downloadedRecords(), quint64(9));
        QCOMPARE(records.size(), 9);
    }
}

void TestLogExtractorDownloader::sensorFailsOnARecord_data()
{
    QTest::addColumn<bool>("continuous");
    QTest::newRow("handshake") << false;
    QTest::newRow("continuous") << true;
}

void TestLogExtractorDownloader::sensorFailsOnARecord()
{
    QFETCH(bool, continuous);
    QVERIFY(startSensor());
    QVERIFY(m_sensor->control("log records 10"));
    QVERIFY(m_sensor->control("log status 4 61"));
    LogExtractorDownloader downloader;
    setUp(downloader, QStringLiteral("status.ubh"), continuous);
    Run run(&downloader);
    QVERIFY(downloader.start());
    QVERIFY(waitForEnd(run));
    QCOMPARE(run.outcome(),
             withErrors(QString(), 3, 10) + QStringLiteral("\nPlease download the log again."));
    QCOMPARE(run.progressValues().last(), 30);
    QVERIFY(m_sensor->device().lastStatus().isEmpty());
    QList<ScanRecord> records;
    QCOMPARE(fileRecords(downloader.fileName(), &records), Lines());
    QCOMPARE(records.size(), 4);
}

void TestLogExtractorDownloader::droppedConnection()
{
    QVERIFY(startSensor());
    QVERIFY(m_sensor->control("drop LP"));
    LogExtractorDownloader downloader;
    setUp(downloader, QStringLiteral("dropped.ubh"), false);
    Run run(&downloader);
    QVERIFY(downloader.start());
    QVERIFY(waitForEnd(run));
    QCOMPARE(run.outcome(),
             QStringLiteral("critical: ") +
                 withErrors(QStringLiteral("The sensor stopped sending records."), 1, 40));
    QCOMPARE(downloader.downloadedRecords(), quint64(1));
}

void TestLogExtractorDownloader::refusedReadPosition()
{
    QVERIFY(startSensor());
    QVERIFY(m_sensor->control("status LR 13"));
    SentFrames frames(m_sensor->link());
    LogExtractorDownloader downloader;
    setUp(downloader, QStringLiteral("refused.ubh"), true);
    Run run(&downloader);
    QVERIFY(downloader.start());
    QVERIFY(waitForEnd(run));
    // Nothing came: no percentage of nothing, and no "finished".
    QCOMPARE(run.outcome(), kAgain);
    QCOMPARE(run.progress.count(), 0);
    QCOMPARE(downloader.requestedRecords(), quint64(0));
    // Nobody would read a stream asked for after the refusal.
    QCOMPARE(frames.after("LR"), Lines());
}

void TestLogExtractorDownloader::writeFailures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("records");
    QTest::addColumn<qint64>("fileLimit");
    // A record of the full model is about 5 kB: the disk fills after a few.
    QTest::newRow("disk full") << QStringLiteral("full.ubh") << 40 << qint64(20000);
    // A workbook takes 201 records at most.
    QTest::newRow("workbook full") << QStringLiteral("typed.xls") << 260 << qint64(0);
}

void TestLogExtractorDownloader::writeFailures()
{
    QFETCH(QString, name);
    QFETCH(int, records);
    QFETCH(qint64, fileLimit);
    QVERIFY(startSensor());
    QVERIFY(m_sensor->control("log records " + QByteArray::number(records)));
    LogExtractorDownloader downloader;
    setUp(downloader, name, false);
    Run run(&downloader);
    std::unique_ptr<FileSizeLimit> limit;
    if (fileLimit > 0) {
        limit = std::make_unique<FileSizeLimit>(rlim_t(fileLimit));
    }
    QVERIFY(downloader.start());
    QVERIFY(waitForEnd(run));
    limit.reset();
    // Never claimed complete, however far the download thread had got meanwhile; what the
    // file holds is told.
    const QRegularExpressionMatch told =
        QRegularExpression(QStringLiteral("^Log extraction finished with errors\\.\\nThe file "
                                          "could not be written\\.\\n(\\d+) of (\\d+) records "
                                          "were saved to the file\\.$"))
            .match(run.outcome());
    QVERIFY2(told.hasMatch(), qPrintable(run.outcome()));
    QCOMPARE(told.captured(2).toInt(), records);
    const int saved = told.captured(1).toInt();
    QCOMPARE(run.errors.count() + run.criticals.count(), 1);
    if (!name.endsWith(QLatin1String(".xls"))) {
        QList<ScanRecord> kept;
        QCOMPARE(fileRecords(downloader.fileName(), &kept), Lines());
        QCOMPARE(kept.size(), saved);
    } else {
        QCOMPARE(saved, 201);
        // What fitted is kept as a workbook that opens, here and in the independent readers.
        XlsStreamReader reader;
        QVERIFY2(reader.read(XlsStreamReader::streamOf(downloader.fileName())),
                 qPrintable(reader.error()));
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
                                       QStringLiteral("extracted_full"), downloader.fileName(),
                                       sheets));
    }
}

void TestLogExtractorDownloader::stopping_data()
{
    QTest::addColumn<bool>("continuous");
    QTest::newRow("handshake") << false;
    QTest::newRow("continuous") << true;
}

void TestLogExtractorDownloader::stopping()
{
    QFETCH(bool, continuous);
    QVERIFY(startSensor());
    QVERIFY(m_sensor->control("log records 100000"));
    SentFrames frames(m_sensor->link());
    LogExtractorDownloader downloader;
    setUp(downloader, QStringLiteral("stopped.ubh"), continuous);
    Run run(&downloader);
    QVERIFY(downloader.start());
    QTRY_VERIFY_WITH_TIMEOUT(downloader.downloadedRecords() >= 20, 30000);
    QVERIFY(downloader.stop());
    QVERIFY(!downloader.stop() || downloader.isRunning());
    QVERIFY(waitForEnd(run));
    const QList<QThread*> stops = frames.senders("ST");
    if (continuous) {
        // Sent by the download thread itself, so no other thread read from the link meanwhile.
        QCOMPARE(stops.size(), 1);
        QVERIFY(stops.first() != QThread::currentThread());
    } else {
        QCOMPARE(stops.size(), 0);
    }
    // The link serves the next request. Records the sensor sent before it took the stop are
    // still on their way, and on a loaded machine they can outlast one reply time-out.
    QTRY_VERIFY2_WITH_TIMEOUT(m_sensor->device().updateInformation(),
                              qPrintable(m_sensor->device().errorString()), 20000);
    QList<ScanRecord> records;
    QCOMPARE(fileRecords(downloader.fileName(), &records), Lines());
    QCOMPARE(quint64(records.size()), downloader.downloadedRecords());
    // The stop said nothing of how much of the log the file held.
    QCOMPARE(run.outcome(), QStringLiteral("Log extraction stopped by the user\n%1 of %2 records "
                                           "were saved to the file.")
                                .arg(records.size())
                                .arg(downloader.requestedRecords()));
}

void TestLogExtractorDownloader::progressAndRate()
{
    QVERIFY(startSensor());
    QVERIFY(m_sensor->control("log records 120"));
    LogExtractorDownloader downloader;
    setUp(downloader, QStringLiteral("progress.ubh"), false);
    // Every record passes the interval: the rate is taken over a few milliseconds each time.
    downloader.setProgressInterval(0);
    Run run(&downloader);
    QVERIFY(downloader.start());
    QVERIFY(waitForEnd(run));
    QCOMPARE(run.outcome(), kFinished);
    const QList<int> values = run.progressValues();
    QVERIFY(values.size() > 2);
    for (int i = 1; i < values.size(); ++i) {
        QVERIFY(values.at(i) >= values.at(i - 1));
    }
    QCOMPARE(values.last(), 100);
    QVERIFY(downloader.rate() > 0);
}

void TestLogExtractorDownloader::projectInHeader()
{
    QVERIFY(startSensor());
    QVERIFY(m_sensor->control("log records 2"));
    LogExtractorDownloader downloader;
    setUp(downloader, QStringLiteral("project.ubh"), false);
    downloader.setIncludeProject(true);
    Run run(&downloader);
    QVERIFY(downloader.start());
    QVERIFY(waitForEnd(run));
    QCOMPARE(run.outcome(), kFinished);
    QFile file(downloader.fileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // No source was given: every block is there, empty.
    for (const char* tag :
         {"[areaRecord]\n\n", "[settingRecord]\n\n", "[areaInputMapRecord]\n\n"}) {
        QVERIFY2(text.contains(tag), tag);
    }
    QVERIFY(text.indexOf("[areaRecord]") < text.indexOf("[settingRecord]"));
    QVERIFY(text.indexOf("[settingRecord]") < text.indexOf("[areaInputMapRecord]"));
}

void TestLogExtractorDownloader::refusedStarts()
{
    LogExtractorDownloader downloader;
    Run run(&downloader);
    QVERIFY(!downloader.start());
    QVERIFY(startSensor());
    setUp(downloader, QString(), false);
    downloader.setFileName(QString());
    QVERIFY(!downloader.start());
    downloader.setFileName(m_dir.filePath(QStringLiteral("missing/folder/log.ubh")));
    QVERIFY(!downloader.start());
    QVERIFY(m_sensor->control("log records 0"));
    downloader.setFileName(m_dir.filePath(QStringLiteral("empty.ubh")));
    QVERIFY(downloader.start());
    QVERIFY(waitForEnd(run));
    QTRY_COMPARE(run.errors.count(), 4);
    QCOMPARE(run.errors.at(0).at(0).toString(), QStringLiteral("The sensor is not connected."));
    QCOMPARE(run.errors.at(1).at(0).toString(), QStringLiteral("No output file is set."));
    QCOMPARE(run.errors.at(2).at(0).toString(),
             QStringLiteral("The log file could not be created."));
    QCOMPARE(run.errors.at(3).at(0).toString(), QStringLiteral("No record to extract."));
    QCOMPARE(run.progress.count(), 0);
    QCOMPARE(run.finished.count(), 1);
}

void TestLogExtractorDownloader::erase_data()
{
    QTest::addColumn<Lines>("faults");
    QTest::addColumn<bool>("stop");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("busy card polled")
        << Lines{"log erase 300"} << false << QStringLiteral("Log erase finished.");
    QTest::newRow("done at once") << Lines{} << false << QStringLiteral("Log erase finished.");
    QTest::newRow("refused") << Lines{"status LE 21"} << false
                             << QStringLiteral("Log erase finished with error.");
    QTest::newRow("stopped while busy") << Lines{"log erase 600000"} << true << QString();
}

void TestLogExtractorDownloader::erase()
{
    QFETCH(Lines, faults);
    QFETCH(bool, stop);
    QFETCH(QString, outcome);
    QVERIFY(startSensor());
    for (const QByteArray& fault : faults) {
        QVERIFY(m_sensor->control(fault));
    }
    SentFrames frames(m_sensor->link());
    LogExtractorDownloader downloader;
    setUp(downloader, QString(), false);
    downloader.setOperationMode(LogExtractorDownloader::CLEAR_MODE);
    Run run(&downloader);
    QVERIFY(downloader.start());
    if (stop) {
        QTRY_VERIFY_WITH_TIMEOUT(frames.after("LE").count("IN") >= 3, 30000);
        QVERIFY(downloader.stop());
    }
    QVERIFY(waitForEnd(run));
    QCOMPARE(run.errors.count() + run.criticals.count(), outcome.isEmpty() ? 0 : 1);
    if (!outcome.isEmpty()) {
        QCOMPARE(run.outcome(), outcome);
    }
    if (QTest::currentDataTag() == QLatin1String("busy card polled")) {
        // The card said "erasing" at least once before it was done.
        QVERIFY(frames.after("LE").count("IN") >= 3);
    }
    // Only an erase that ended fills the bar.
    const QList<int> progress = run.progressValues();
    if (outcome == QLatin1String("Log erase finished.")) {
        QCOMPARE(progress, QList<int>{100});
    } else {
        QVERIFY(progress.isEmpty());
    }
    if (outcome == QLatin1String("Log erase finished.")) {
        QCOMPARE(m_sensor->device().getInformation(true)->value("log_records"),
                 QByteArray("00000000"));
    }
}

QTEST_GUILESS_MAIN(TestLogExtractorDownloader)
#include "tst_logextractordownloader.moc"
