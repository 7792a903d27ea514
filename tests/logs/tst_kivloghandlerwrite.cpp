// Writing scan logs: the header and records against a golden file, the scan line of every
// capture mode, the optional record lines, and what a writer refuses.
#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include "logfixture.h"
#include "logs/kivloghandler.h"
#include "sensor/kivinformation.h"
#include "support/filesizelimit.h"

using Steps = QVector<QVector<int>>;

namespace {

LogRecord firstRecord()
{
    LogRecord r;
    r.distances = {{1200}, {}, {1187}};
    r.levels = {{800}, {}, {812}};
    r.timestamp = 123456;
    r.areaNumbers = {1};
    r.detections = {3};
    r.auxiliaries = {0};
    r.sensorStatus = {0};
    r.logTime = QStringLiteral("2024-05-01 10:00:00.000");
    return r;
}

// The lines of `text` that follow the first line equal to `tag`, up to the next tag line.
QByteArrayList valuesOf(const QByteArray& text, const QByteArray& tag)
{
    QByteArrayList lines = text.split('\n');
    if (text.endsWith('\n')) {
        lines.removeLast();
    }
    const int at = lines.indexOf(tag);
    QByteArrayList values;
    for (int i = at + 1; at >= 0 && i < lines.size() && !lines.at(i).startsWith('['); ++i) {
        values << lines.at(i);
    }
    return values;
}

}  // namespace

class TestKivLogHandlerWrite : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void logMatchesGoldenFile();
    void scanLine_data();
    void scanLine();
    void optionalLines_data();
    void optionalLines();
    void scanTimeFollowsMotorSpeed_data();
    void scanTimeFollowsMotorSpeed();
    void flatScansBecomeSteps_data();
    void flatScansBecomeSteps();
    void emptyScanIsSkipped();
    void multiLineValuesAreWrittenAsLines();
    void otherSuffixesAreRefused_data();
    void otherSuffixesAreRefused();
    void writingNeedsAnOpenLog();
    void closeReportsWhetherALogWasOpen();
    void fullDiskFailsTheRecord();

private:
    QByteArray writeOne(const LogRecord& record, int mode, const QByteArray& auxiliary = "A;B");

    LogFixture m_files;
};

void TestKivLogHandlerWrite::initTestCase()
{
    QVERIFY(m_files.isValid());
    QCoreApplication::setApplicationName(QStringLiteral("Skarnel"));
    QCoreApplication::setApplicationVersion(QStringLiteral("3.4.1"));
}

QByteArray TestKivLogHandlerWrite::writeOne(const LogRecord& record, int mode,
                                            const QByteArray& auxiliary)
{
    KivLogHandler log;
    const QString file = m_files.path(QStringLiteral("one.ubh"));
    if (!LogFixture::createLog(log, file, mode, 2, auxiliary)) {
        return QByteArray();
    }
    log.writeRecord(record);
    log.close();
    const QByteArray text = LogFixture::read(file);
    return text.mid(text.indexOf("[timestamp]"));
}

void TestKivLogHandlerWrite::logMatchesGoldenFile()
{
    KivInformation information;
    LogFixture::loadSensor(information, 2, "Warning;Fault");
    KivLogHandler log;
    QSignalSpy created(&log, &KivLogHandler::created);
    const QString file = m_files.path(QStringLiteral("golden.ubh"));
    QVERIFY(log.create(file));
    QCOMPARE(created.count(), 1);
    QVERIFY(log.isOpen());
    QVERIFY(log.writeSensorInfo(&information) > 0);
    QVERIFY(log.writeCaptureMode(6) > 0);
    QVERIFY(log.writeAreaRecord(QStringLiteral("Area=1\nLabel=Door")) > 0);
    QVERIFY(log.writeSettingRecord(QStringLiteral("scan_filter=2")) > 0);
    QCOMPARE(log.writeAreaInputMapRecord(QStringLiteral("Map=00|01|05")),
             int(strlen("[areaInputMapRecord]") + strlen("Map=00|01|05") + 2));

    QVERIFY(log.writeRecord(firstRecord()) > 0);
    LogRecord second;
    second.distances = {{1201}, {}, {1186}};
    second.levels = {{801}, {}, {813}};
    second.timestamp = 123481;
    second.areaNumbers = {1, 2, 3};
    second.detections = {3, 0, 1};
    second.auxiliaries = {32768, 0, 0};
    second.sensorStatus = {0, 0, 4};
    second.sensorCount = 2;
    second.logTime = QStringLiteral("2024-05-01 10:00:00.025");
    second.variableAreaStep = 0;
    second.variableAreaRange = 1500;
    second.variableAreaLevel = 700;
    second.variableAreaPosition = 1200;
    second.variableAreaOffset = 200;
    second.variableAreaState = true;
    second.originDistances = {{1000}, {1001}, {1002}};
    second.originLevels = {{500}, {501}, {502}};
    second.errorCode = QStringLiteral("1A");
    QVERIFY(log.writeRecord(second) > 0);
    QCOMPARE(log.recordsWritten(), 2);
    QVERIFY(log.close());
    QVERIFY(!log.isOpen());

    QCOMPARE(LogFixture::read(file),
             LogFixture::read(QStringLiteral(SKARNEL_LOG_FIXTURES "/mode6.ubh")));
}

void TestKivLogHandlerWrite::scanLine_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<Steps>("distances");
    QTest::addColumn<Steps>("levels");
    QTest::addColumn<QByteArray>("line");

    const Steps example{{1200}, {}, {1187}};
    const Steps exampleLevels{{800}, {}, {812}};
    QTest::newRow("mode 6, step without echo")
        << 6 << example << exampleLevels << QByteArray("1200|800;0|0;1187|812");
    QTest::newRow("mode 2 like mode 6")
        << 2 << example << exampleLevels << QByteArray("1200|800;0|0;1187|812");
    QTest::newRow("mode 2, levels shorter")
        << 2 << example << Steps{{800}} << QByteArray("1200|800;0|0;1187|0");
    QTest::newRow("mode 1, first echo only")
        << 1 << Steps{{1200, 1300}, {}, {5}} << Steps{} << QByteArray("1200;0;5");
    QTest::newRow("mode 5") << 5 << example << exampleLevels << QByteArray("1200;0;1187");
    QTest::newRow("mode 3, echoes and an empty step")
        << 3 << Steps{{1500, 1720}, {}} << Steps{} << QByteArray("1500&1720;");
    QTest::newRow("mode 7") << 7 << Steps{{1}, {2, 3}} << Steps{} << QByteArray("1;2&3");
    QTest::newRow("mode 4") << 4 << Steps{{1500, 1700}, {900}} << Steps{{300, 120}, {80}}
                            << QByteArray("1500|300&1700|120;900|80");
    QTest::newRow("mode 8, missing level")
        << 8 << Steps{{1500, 1700}, {}} << Steps{{300}} << QByteArray("1500|300&1700|0;");
    QTest::newRow("mode 0 like mode 4") << 0 << Steps{{-5}} << Steps{{7}} << QByteArray("-5|7");
}

void TestKivLogHandlerWrite::scanLine()
{
    QFETCH(int, mode);
    QFETCH(Steps, distances);
    QFETCH(Steps, levels);
    QFETCH(QByteArray, line);
    LogRecord record = firstRecord();
    record.distances = distances;
    record.levels = levels;
    QCOMPARE(valuesOf(writeOne(record, mode), "[scan]"), QByteArrayList{line});
}

void TestKivLogHandlerWrite::optionalLines_data()
{
    QTest::addColumn<QByteArray>("auxiliaryOutputs");
    QTest::addColumn<int>("variableAreaStep");
    QTest::addColumn<bool>("withOrigin");
    QTest::addColumn<QString>("errorCode");
    QTest::addColumn<QByteArrayList>("present");
    QTest::addColumn<QByteArrayList>("absent");

    const QByteArrayList variableArea{"[variableAreaStep]",   "[variableAreaRange]",
                                      "[variableAreaLevel]",  "[variableAreaPosition]",
                                      "[variableAreaOffset]", "[variableAreaState]"};
    QTest::newRow("no variable area")
        << QByteArray("A") << -1 << false << QString() << QByteArrayList{"[auxiliary]"}
        << variableArea + QByteArrayList{"[originScan]", "[errorCode]"};
    QTest::newRow("variable area at step 0")
        << QByteArray("A") << 0 << false << QString() << variableArea << QByteArrayList{};
    QTest::newRow("no auxiliary outputs")
        << QByteArray() << -1 << false << QString() << QByteArrayList{"[sensorStatus]"}
        << QByteArrayList{"[auxiliary]"};
    QTest::newRow("origin scan and error code")
        << QByteArray("A") << -1 << true << QStringLiteral("2F")
        << QByteArrayList{"[originScan]", "[errorCode]"} << QByteArrayList{};
}

void TestKivLogHandlerWrite::optionalLines()
{
    QFETCH(QByteArray, auxiliaryOutputs);
    QFETCH(int, variableAreaStep);
    QFETCH(bool, withOrigin);
    QFETCH(QString, errorCode);
    QFETCH(QByteArrayList, present);
    QFETCH(QByteArrayList, absent);
    LogRecord record = firstRecord();
    record.auxiliaries = {5};
    record.variableAreaStep = variableAreaStep;
    if (withOrigin) {
        record.originDistances = {{1}, {2}, {3}};
    }
    record.errorCode = errorCode;
    const QByteArrayList lines = writeOne(record, 6, auxiliaryOutputs).split('\n');
    for (const QByteArray& tag : present) {
        QVERIFY2(lines.contains(tag), tag);
    }
    for (const QByteArray& tag : absent) {
        QVERIFY2(!lines.contains(tag), tag);
    }
    // Every tag line has exactly one value line.
    for (int i = 0; i < lines.size() - 1; i += 2) {
        QVERIFY2(lines.at(i).startsWith('[') && !lines.at(i + 1).startsWith('['), lines.at(i));
    }
}

void TestKivLogHandlerWrite::scanTimeFollowsMotorSpeed_data()
{
    QTest::addColumn<int>("motorSpeed");
    QTest::addColumn<QByteArray>("scanMsec");
    QTest::newRow("2400 rpm") << 2400 << QByteArray("25");
    QTest::newRow("1800 rpm") << 1800 << QByteArray("33");
    QTest::newRow("59 rpm, below one turn a second") << 59 << QByteArray("25");
    QTest::newRow("stopped") << 0 << QByteArray("25");
}

void TestKivLogHandlerWrite::scanTimeFollowsMotorSpeed()
{
    QFETCH(int, motorSpeed);
    QFETCH(QByteArray, scanMsec);
    KivInformation information;
    LogFixture::loadSensor(information, 2, QByteArray(), motorSpeed);
    KivLogHandler log;
    const QString file = m_files.path(QStringLiteral("speed.ubh"));
    QVERIFY(log.create(file));
    log.writeSensorInfo(&information);
    log.close();
    const QByteArray text = LogFixture::read(file);
    QCOMPARE(valuesOf(text, "[scanMsec]"), QByteArrayList{scanMsec});
    QVERIFY(!text.contains("[auxiliaryOutputs]"));
}

void TestKivLogHandlerWrite::flatScansBecomeSteps_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QVector<int>>("distances");
    QTest::addColumn<QVector<int>>("levels");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("one echo per value")
        << 6 << QVector<int>{1200, 0, 1187} << QVector<int>{800, 0, 812}
        << QByteArray("1200|800;0|0;1187|812");
    QTest::newRow("markers between steps")
        << 4 << QVector<int>{1500, 1700, -1, 900} << QVector<int>{300, 120, -1, 80}
        << QByteArray("1500|300&1700|120;900|80");
    QTest::newRow("two markers: an empty step")
        << 3 << QVector<int>{1, -1, -1, 2} << QVector<int>{} << QByteArray("1;;2");
}

void TestKivLogHandlerWrite::flatScansBecomeSteps()
{
    QFETCH(int, mode);
    QFETCH(QVector<int>, distances);
    QFETCH(QVector<int>, levels);
    QFETCH(QByteArray, line);
    KivLogHandler log;
    const QString file = m_files.path(QStringLiteral("flat.ubh"));
    QVERIFY(log.create(file));
    log.setCaptureMode(mode);
    ScanRecord scan;
    scan.distances = distances;
    scan.levels = levels;
    scan.timestamp = 77;
    scan.logTime = QStringLiteral("not written: a scan is logged at the time of writing");
    scan.errorCode = QStringLiteral("3");
    QVERIFY(log.writeScan(scan) > 0);
    log.close();
    const QByteArray text = LogFixture::read(file);
    QCOMPARE(valuesOf(text, "[scan]"), QByteArrayList{line});
    QCOMPARE(valuesOf(text, "[errorCode]"), QByteArrayList{"3"});
    const QByteArray logTime = valuesOf(text, "[logtime]").value(0);
    QVERIFY(QDateTime::fromString(QString::fromLatin1(logTime),
                                  QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"))
                .isValid());
}

void TestKivLogHandlerWrite::emptyScanIsSkipped()
{
    KivLogHandler log;
    const QString file = m_files.path(QStringLiteral("empty.ubh"));
    QVERIFY(log.create(file));
    ScanRecord scan;
    scan.levels = {1, 2};
    QCOMPARE(log.writeScan(scan), 0);
    QCOMPARE(log.recordsWritten(), 0);
    log.close();
    QVERIFY(!LogFixture::read(file).contains("[timestamp]"));
}

void TestKivLogHandlerWrite::multiLineValuesAreWrittenAsLines()
{
    KivLogHandler log;
    const QString file = m_files.path(QStringLiteral("lines.ubh"));
    QVERIFY(log.create(file));
    // A carriage return before a line end was dropped, and a text that ended with a line end
    // read back as one that did not.
    QCOMPARE(log.writeSettingRecord(QStringLiteral("a=1\r\nb=2\n")),
             int(strlen("[settingRecord]") + strlen("a=1\r\nb=2\n") + 2));
    QCOMPARE(log.writeAreaRecord(QString()), int(strlen("[areaRecord]") + 2));
    QCOMPARE(log.writeAreaInputMapRecord(QStringLiteral("Map=00\nMore")),
             int(strlen("[areaInputMapRecord]") + strlen("Map=00\nMore") + 2));
    log.close();
    QVERIFY(LogFixture::read(file).endsWith("[settingRecord]\n\\:a=1\\r\nb=2\n\n[areaRecord]\n\n"
                                            "[areaInputMapRecord]\nMap=00\nMore\n"));
}

void TestKivLogHandlerWrite::otherSuffixesAreRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("ubh") << QStringLiteral("log.ubh") << true;
    QTest::newRow("suffix in upper case") << QStringLiteral("LOG.UBH") << true;
    QTest::newRow("text") << QStringLiteral("log.txt") << false;
    QTest::newRow("no suffix") << QStringLiteral("log") << false;
    QTest::newRow("csv") << QStringLiteral("log.csv") << true;
    QTest::newRow("xls, written when closed") << QStringLiteral("log.XLS") << true;
}

void TestKivLogHandlerWrite::otherSuffixesAreRefused()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    KivLogHandler log;
    QSignalSpy created(&log, &KivLogHandler::created);
    const QString file = m_files.path(name);
    QFile::remove(file);
    // A recording into a file nobody writes once reported its scans as saved.
    QCOMPARE(log.create(file), accepted);
    QCOMPARE(created.count(), accepted ? 1 : 0);
    QCOMPARE(log.isOpen(), accepted);
    QCOMPARE(QFile::exists(file), accepted && !name.endsWith(QLatin1String(".XLS")));
    QCOMPARE(log.writeRecord(firstRecord()) > 0, accepted);
    QCOMPARE(log.recordsWritten(), accepted ? 1 : 0);
    if (accepted) {
        QVERIFY(log.close());
        QVERIFY(QFile::exists(file));
    } else {
        QCOMPARE(log.lastError(), QStringLiteral("File could not be created."));
        QVERIFY(!log.close());
    }
}

void TestKivLogHandlerWrite::writingNeedsAnOpenLog()
{
    KivLogHandler log;
    QCOMPARE(log.writeEntry(QStringLiteral("[model]"), QStringLiteral("X")), 0);
    QCOMPARE(log.lastError(), QStringLiteral("Create log file first!"));
    QCOMPARE(log.writeRecord(firstRecord()), -1);
    QCOMPARE(log.recordsWritten(), 0);

    QVERIFY(!log.create(m_files.path(QStringLiteral("missing/folder/log.ubh"))));
    QCOMPARE(log.lastError(), QStringLiteral("File could not be created."));
    QVERIFY(!log.isOpen());

    QVERIFY(log.create(m_files.path(QStringLiteral("closed.ubh"))));
    QVERIFY(log.close());
    QCOMPARE(log.writeRecord(firstRecord()), -1);
    QCOMPARE(log.lastError(), QString());
    QCOMPARE(log.writeEntry(QStringLiteral("[model]"), 5), 0);
    QCOMPARE(log.lastError(), QStringLiteral("Create log file first!"));
}

void TestKivLogHandlerWrite::closeReportsWhetherALogWasOpen()
{
    KivLogHandler neverOpened;
    QSignalSpy closedNever(&neverOpened, &KivLogHandler::closed);
    QVERIFY(!neverOpened.close());
    QCOMPARE(closedNever.count(), 1);
    QCOMPARE(neverOpened.lastError(), QStringLiteral("Log file is already closed"));

    KivLogHandler log;
    QSignalSpy closed(&log, &KivLogHandler::closed);
    QVERIFY(log.create(m_files.path(QStringLiteral("twice.ubh"))));
    QVERIFY(log.close());
    QCOMPARE(log.lastError(), QString());
    QVERIFY(!log.close());
    QCOMPARE(closed.count(), 1);
}

void TestKivLogHandlerWrite::fullDiskFailsTheRecord()
{
    KivLogHandler log;
    QVERIFY(log.create(m_files.path(QStringLiteral("full.ubh"))));
    log.setAutoFlush(true);
    log.setCaptureMode(6);
    LogRecord record = firstRecord();
    record.distances = Steps(1081, {4000});
    record.levels = Steps(1081, {900});
    QVERIFY(log.writeRecord(record) > 0);
    {
        const FileSizeLimit limit(16 * 1024);
        // Records that never reached the disk were counted as saved.
        QCOMPARE(log.writeRecord(record), -1);
        QCOMPARE(log.lastError(), QStringLiteral("Log file could not be written."));
    }
    QCOMPARE(log.recordsWritten(), 1);
    record.timestamp += 25;
    QVERIFY(log.writeRecord(record) > 0);
    log.close();

    // No half record stays behind: the log holds the two records that were counted.
    const QByteArray text = LogFixture::read(log.fileName());
    QCOMPARE(text.count("[timestamp]"), 2);
    QCOMPARE(valuesOf(text, "[timestamp]"), QByteArrayList{"123456"});
    QVERIFY(text.endsWith("[sensorCount]\n0\n"));
    QCOMPARE(text.count("[scan]\n4000|900;"), 2);
}

QTEST_GUILESS_MAIN(TestKivLogHandlerWrite)
#include "tst_kivloghandlerwrite.moc"
