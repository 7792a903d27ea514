// Reading scan logs: round trips in every capture mode and view, the header with its per-model
// defaults, the record index and seek, damaged records, and logs written on another platform.
#include <QCoreApplication>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>

#include <sys/stat.h>

#include "logfixture.h"
#include "logs/kivloghandler.h"
#include "logs/logheader.h"
#include "sensor/kivinformation.h"
#include "tests/support/swappedname.h"

namespace {

using Ints = QVector<int>;

struct HeaderValues
{
    QString model;
    int startStep, endStep, frontStep, totalSteps, minDistance, maxDistance, motorSpeed, scanMsec;
};

}  // namespace

Q_DECLARE_METATYPE(HeaderValues)

class TestKivLogHandlerRead : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void roundTrip_data();
    void roundTrip();
    void everyFieldRoundTrips();
    void header_data();
    void header();
    void unknownCaptureModeRefusesRecords();
    void viewIsNarrowedOnly();
    void blockAtTheEndKeepsItsLastLine_data();
    void blockAtTheEndKeepsItsLastLine();
    void indexAndSeek();
    void recordsAreCutToTheSteps();
    void oneStepKeepsOneEcho();
    void absentUnitLinesGiveZero();
    void damagedRecord_data();
    void damagedRecord();
    void truncatedRecord_data();
    void truncatedRecord();
    void crlfAndLatin1ReadLikeTheirTwin();
    void closingWhileIndexingEndsIt_data();
    void closingWhileIndexingEndsIt();
    void secondReaderTakesTheIndex();
    void longLinesSpanTheBuffer();
    void overlongLineIsLeftOut();
    void recordLinesAreReadNoFurtherThanTheirLimit();
    void minusOneKeepsTheStepsAligned_data();
    void minusOneKeepsTheStepsAligned();
    void headerTextsReadBackAsWritten_data();
    void headerTextsReadBackAsWritten();
    void headerTextsThatWouldNotReadBackAreRefused();
    void valuesLongerThanReadAreLeftOut_data();
    void valuesLongerThanReadAreLeftOut();
    void filesWithoutALogHeaderAreNotIndexed_data();
    void filesWithoutALogHeaderAreNotIndexed();
    void indexingMovesOnWithinOneLine();
    void whatIsNoFileIsNotOpened();
    void aNameSwappedForAPipeIsNeverWaitedOn();

private:
    QString writeScans(const QString& name, int mode, const QVector<ScanRecord>& scans,
                       int lastStep = 2);

    LogFixture m_files;
};

void TestKivLogHandlerRead::initTestCase()
{
    QVERIFY(m_files.isValid());
    QCoreApplication::setApplicationName(QStringLiteral("Skarnel"));
    QCoreApplication::setApplicationVersion(QStringLiteral("3.4.1"));
}

QString TestKivLogHandlerRead::writeScans(const QString& name, int mode,
                                          const QVector<ScanRecord>& scans, int lastStep)
{
    KivLogHandler log;
    const QString file = m_files.path(name);
    if (!LogFixture::createLog(log, file, mode, lastStep, "Warning;Fault")) {
        return QString();
    }
    log.writeAreaRecord(QStringLiteral("Area=1\nLabel=Door\n"));
    log.writeSettingRecord(QStringLiteral("scan_filter=2\n"));
    log.writeAreaInputMapRecord(QStringLiteral("Map=00|01|05\n"));
    for (const ScanRecord& scan : scans) {
        if (log.writeScan(scan) < 0) {
            return QString();
        }
    }
    return log.close() ? file : QString();
}

void TestKivLogHandlerRead::roundTrip_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("view");
    QTest::addColumn<Ints>("distances");
    QTest::addColumn<Ints>("levels");
    QTest::addColumn<Ints>("expectedDistances");
    QTest::addColumn<Ints>("expectedLevels");

    // Three steps; the second has no echo.
    const Ints single{1200, 0, 1187};
    const Ints singleLevels{800, 0, 812};
    struct Row
    {
        int mode, view;
        Ints levels;
    };
    for (const Row& row :
         {Row{1, 1, {}}, Row{2, 1, {}}, Row{2, 2, singleLevels}, Row{5, 1, {}}, Row{5, 5, {}},
          Row{6, 1, {}}, Row{6, 2, singleLevels}, Row{6, 5, {}}, Row{6, 6, singleLevels}}) {
        QTest::addRow("mode %d view %d", row.mode, row.view)
            << row.mode << row.view << single << singleLevels << single << row.levels;
    }

    // Two echoes, a step without echoes (it comes back as one echo of 0), one echo.
    const Ints multi{1500, 1720, -1, -1, 900};
    const Ints multiLevels{300, 120, -1, -1, 80};
    const Ints allEchoes{1500, 1720, -1, 0, -1, 900};
    const Ints allLevels{300, 120, -1, 0, -1, 80};
    const Ints firstEchoes{1500, 0, 900};
    const Ints firstLevels{300, 0, 80};
    for (const Row& row :
         {Row{3, 1, {}},          Row{3, 3, {}}, Row{3, 5, {}},          Row{7, 1, {}},
          Row{7, 3, {}},          Row{7, 5, {}}, Row{7, 7, {}},          Row{4, 1, {}},
          Row{4, 2, firstLevels}, Row{4, 3, {}}, Row{4, 4, allLevels},   Row{4, 5, {}},
          Row{4, 6, firstLevels}, Row{8, 1, {}}, Row{8, 2, firstLevels}, Row{8, 3, {}},
          Row{8, 4, allLevels},   Row{8, 5, {}}, Row{8, 6, firstLevels}, Row{8, 7, {}},
          Row{8, 8, allLevels}}) {
        const bool multiView = row.view == 3 || row.view == 4 || row.view == 7 || row.view == 8;
        QTest::addRow("mode %d view %d, empty step", row.mode, row.view)
            << row.mode << row.view << multi << multiLevels << (multiView ? allEchoes : firstEchoes)
            << row.levels;
    }

    // The line 1500|300&1700|120;900|80.
    const Ints example{1500, 1700, -1, 900};
    const Ints exampleLevels{300, 120, -1, 80};
    QTest::newRow("mode 4 line in view 2")
        << 4 << 2 << example << exampleLevels << Ints{1500, 900} << Ints{300, 80};
    QTest::newRow("mode 4 line in view 3")
        << 4 << 3 << example << exampleLevels << Ints{1500, 1700, -1, 900} << Ints{};
}

void TestKivLogHandlerRead::roundTrip()
{
    QFETCH(int, mode);
    QFETCH(int, view);
    QFETCH(Ints, distances);
    QFETCH(Ints, levels);
    QFETCH(Ints, expectedDistances);
    QFETCH(Ints, expectedLevels);
    ScanRecord scan;
    scan.distances = distances;
    scan.levels = levels;
    scan.timestamp = 4242;
    const QString file = writeScans(QStringLiteral("trip.ubh"), mode, {scan});
    QVERIFY(!file.isEmpty());

    KivLogHandler log;
    QVERIFY(log.open(file));
    QVERIFY(log.getDataInit(false));
    QCOMPARE(log.fileCaptureMode(), mode);
    log.setCaptureMode(view);
    QCOMPARE(log.viewCaptureMode(), view);
    ScanRecord read;
    QCOMPARE(log.readRecord(read), 0);
    QCOMPARE(read.distances, expectedDistances);
    QCOMPARE(read.levels, expectedLevels);
    QCOMPARE(read.timestamp, quint64(4242));
}

void TestKivLogHandlerRead::everyFieldRoundTrips()
{
    ScanRecord scan;
    scan.distances = {1200, 0, 1187};
    scan.levels = {800, 0, 812};
    scan.timestamp = 281474976710;
    scan.areaNumbers = {1, 2, 3};
    scan.detections = {3, 0, 1};
    scan.auxiliaries = {32768, 0, 0};
    scan.sensorStatus = {0, 0, 4};
    scan.sensorCount = 2;
    scan.variableAreaStep = 0;
    scan.variableAreaRange = 1500;
    scan.variableAreaLevel = 700;
    scan.variableAreaPosition = -1200;
    scan.variableAreaOffset = 200;
    scan.variableAreaState = true;
    scan.originDistances = {1000, 1001, 1002};
    scan.originLevels = {500, 501, 502};
    scan.errorCode = QStringLiteral("1A");
    ScanRecord plain;
    plain.distances = {1, 2, 3};
    plain.timestamp = 7;
    const QString file = writeScans(QStringLiteral("fields.ubh"), 6, {scan, plain});
    QVERIFY(!file.isEmpty());

    KivLogHandler log;
    QSignalSpy errorCodes(&log, &KivLogHandler::errorCodeExistChanged);
    QVERIFY(log.open(file));
    QVERIFY(log.getDataInit(false));
    ScanRecord read;
    QCOMPARE(log.readRecord(read), 0);
    // The error code behind an origin scan that follows the variable-area lines was lost.
    QCOMPARE(read.errorCode, scan.errorCode);
    QVERIFY(!log.currentRecordTime().isEmpty());
    read.logTime.clear();
    scan.originDistances.clear();
    scan.originLevels.clear();
    QCOMPARE(read, scan);
    QCOMPARE(errorCodes.count(), 1);
    QCOMPARE(errorCodes.at(0).at(0).toBool(), true);

    QCOMPARE(log.readRecord(read), 1);
    QCOMPARE(read.distances, plain.distances);
    QCOMPARE(read.levels, (Ints{0, 0, 0}));
    QCOMPARE(read.variableAreaStep, -1);
    QCOMPARE(read.errorCode, QString());
    QCOMPARE(read.auxiliaries, (Ints{}));
    QCOMPARE(errorCodes.count(), 1);

    QVERIFY(log.open(file));
    QCOMPARE(errorCodes.count(), 2);
    QCOMPARE(errorCodes.at(1).at(0).toBool(), false);
    QVERIFY(log.reloadHeader());
    QCOMPARE(log.areasText(), QStringLiteral("Area=1\nLabel=Door\n"));
    QCOMPARE(log.settingsText(), QStringLiteral("scan_filter=2\n"));
    QCOMPARE(log.areaInputMapText(), QStringLiteral("Map=00|01|05\n"));
    QCOMPARE(log.auxiliaryOutputs(), QStringLiteral("Warning;Fault"));
    QCOMPARE(log.serialNumber(), QStringLiteral("H1234567"));
    QCOMPARE(log.version(), QStringLiteral("3.4.1"));
}

void TestKivLogHandlerRead::header_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<HeaderValues>("values");
    QTest::addColumn<int>("code");

    const QByteArray tail =
        "[captureMode]\nME_Capture_mode\n[areaRecord]\nA=1\n"
        "[settingRecord]\nS=1\n[areaInputMapRecord]\nMap=00\n";
    const QByteArray geometry =
        "[startStep]\n0\n[endStep]\n1080\n[frontStep]\n540\n"
        "[totalSteps]\n1440\n[minDistance]\n23\n[maxDistance]\n60000\n"
        "[motorSpeed]\n2400\n[scanMsec]\n25\n";
    QTest::newRow("complete") << "[appVersion]\n3.4.1\n[model]\nQEB-20LX\n[serialNumber]\nH1\n" +
                                     geometry + tail
                              << HeaderValues{"QEB-20LX", 0, 1080, 540, 1440, 23, 60000, 2400, 25}
                              << 0;
    QByteArray noEnd = geometry;
    noEnd.replace("[endStep]\n1080\n", "");
    QTest::newRow("QEB without end step")
        << "[model]\nQEB-20LX\n[serialNumber]\nH1\n" + noEnd + tail
        << HeaderValues{"QEB-20LX", 0, 1080, 540, 1440, 23, 60000, 2400, 25} << -4;

    struct Family
    {
        const char* model;
        HeaderValues values;
    };
    for (const Family& family :
         {Family{"UTM ZEL-04LX", {"UTM ZEL-04LX", 44, 725, 384, 1024, 60, 4095, -1, 100}},
          Family{"JOF-38QV-R05", {"JOF-38QV-R05", 44, 725, 384, 1024, 20, 5600, -1, 100}},
          Family{"JOF-37QV-K05", {"JOF-37QV-K05", 44, 725, 384, 1024, 20, 5600, -1, 28}},
          Family{"JOF-30LX", {"JOF-30LX", 44, 725, 384, 1024, 20, 5600, -1, 27}},
          Family{"MOP-30LX", {"MOP-30LX", 0, 768, 384, 1024, 100, 8000, -1, 67}},
          Family{"QEB-20LX", {"QEB-20LX", 0, 1080, 540, 1440, 23, 60000, -1, 25}},
          Family{"DOV-30LX", {"DOV-30LX", 0, 760, 380, 1440, 23, 100000, -1, 50}},
          Family{"KIV-65PT-07", {"KIV-65PT-07", 0, -1, -1, -1, -1, -1, -1, -1}},
          Family{"Other", {"Other", -1, -1, -1, -1, -1, -1, -1, -1}}}) {
        QTest::addRow("defaults of %s", family.model)
            << "[model]\n" + QByteArray(family.model) + "\n[serialNumber]\nH1\n" + tail
            << family.values << -10;
    }

    QByteArray notNumbers = geometry;
    notNumbers.replace("[startStep]\n0\n", "[startStep]\nabc\n");
    notNumbers.replace("[motorSpeed]\n2400\n", "[motorSpeed]\n \n");
    QTest::newRow("not a number reads 0, blank is missing")
        << "[model]\nQEB-20LX\n[serialNumber]\nH1\n" + notNumbers + tail
        << HeaderValues{"QEB-20LX", 0, 1080, 540, 1440, 23, 60000, -1, 25} << -9;
    // Written before blanks at the ends were escaped: such a value reads trimmed, as it did.
    QTest::newRow("blanks around a value of an older log")
        << "[appVersion]\n3.4.1\n[model]\n \tQEB-20LX \n[serialNumber]\n H1 \n" + geometry + tail
        << HeaderValues{"QEB-20LX", 0, 1080, 540, 1440, 23, 60000, 2400, 25} << 0;
    QTest::newRow("no model") << "[serialNumber]\nH1\n" + geometry + tail
                              << HeaderValues{"", 0, 1080, 540, 1440, 23, 60000, 2400, 25} << -1;
    QTest::newRow("no serial number")
        << "[model]\nQEB-20LX\n" + geometry + tail
        << HeaderValues{"QEB-20LX", 0, 1080, 540, 1440, 23, 60000, 2400, 25} << -2;
    QTest::newRow("no project") << "[model]\nQEB-20LX\n[serialNumber]\nH1\n" + geometry +
                                       "[captureMode]\nME_Capture_mode\n"
                                << HeaderValues{"QEB-20LX", 0, 1080, 540, 1440, 23, 60000, 2400, 25}
                                << -14;
}

void TestKivLogHandlerRead::header()
{
    QFETCH(QByteArray, text);
    QFETCH(HeaderValues, values);
    QFETCH(int, code);
    KivLogHandler log;
    QCOMPARE(log.model(), QStringLiteral("No model"));
    QVERIFY(log.open(m_files.write(QStringLiteral("header.ubh"), text)));
    QCOMPARE(log.readHeader(), code);
    QCOMPARE(log.model(), values.model);
    QCOMPARE(log.startStep(), values.startStep);
    QCOMPARE(log.endStep(), values.endStep);
    QCOMPARE(log.frontStep(), values.frontStep);
    QCOMPARE(log.totalSteps(), values.totalSteps);
    QCOMPARE(log.minDistance(), values.minDistance);
    QCOMPARE(log.maxDistance(), values.maxDistance);
    QCOMPARE(log.motorSpeed(), values.motorSpeed);
    QCOMPARE(log.scanMsec(), values.scanMsec);
    QCOMPARE(log.version(),
             text.contains("[appVersion]") ? QStringLiteral("3.4.1") : QStringLiteral("1.2.5"));
    QCOMPARE(log.reloadHeader(), code == 0);
}

void TestKivLogHandlerRead::unknownCaptureModeRefusesRecords()
{
    const QString file =
        m_files.write(QStringLiteral("unknown.ubh"), LogFixture::header(0, 0, 2) +
                                                         LogFixture::record(1, "1|2;3|4;5|6") +
                                                         LogFixture::record(2, "1|2;3|4;5|6"));
    KivLogHandler log;
    QVERIFY(log.open(file));
    QCOMPARE(log.readHeader(), -11);
    QCOMPARE(log.fileCaptureMode(), 0);
    QVERIFY(log.getDataInit(false));
    QCOMPARE(log.recordCount(), 2);
    ScanRecord read;
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(log.readRecord(read), -1);
        QCOMPARE(log.lastError(), QStringLiteral("Please run getDataInit() first!"));
    }
}

void TestKivLogHandlerRead::viewIsNarrowedOnly()
{
    const QString file = m_files.write(QStringLiteral("view.ubh"), LogFixture::header(6, 0, 2));
    KivLogHandler log;
    QVERIFY(log.open(file));
    // Before the header is read the log has no mode: a view stays what the file gives.
    log.setCaptureMode(2);
    QCOMPARE(log.viewCaptureMode(), 0);
    QVERIFY(log.getDataInit(false));
    QCOMPARE(log.viewCaptureMode(), 6);
    log.setCaptureMode(4);
    QCOMPARE(log.viewCaptureMode(), 6);
    log.setCaptureMode(5);
    QCOMPARE(log.viewCaptureMode(), 5);
    log.setCaptureMode(6);
    QCOMPARE(log.viewCaptureMode(), 6);
}

void TestKivLogHandlerRead::blockAtTheEndKeepsItsLastLine_data()
{
    QTest::addColumn<QByteArray>("end");
    QTest::addColumn<QString>("map");
    // A block's lines are joined by line ends: the one that ends the last line is the file's.
    QTest::newRow("with line end") << QByteArray("Map=00|01\n") << QStringLiteral("Map=00|01");
    QTest::newRow("without line end") << QByteArray("Map=00|01") << QStringLiteral("Map=00|01");
    QTest::newRow("two lines, CR LF")
        << QByteArray("Map=00|01\r\nMore\r\n") << QStringLiteral("Map=00|01\nMore");
    QTest::newRow("an empty line at the end")
        << QByteArray("Map=00|01\n\n") << QStringLiteral("Map=00|01\n");
}

void TestKivLogHandlerRead::blockAtTheEndKeepsItsLastLine()
{
    QFETCH(QByteArray, end);
    QFETCH(QString, map);
    QByteArray text = LogFixture::header(6, 0, 2);
    text.chop(strlen("Map=00|01\n"));
    KivLogHandler log;
    QVERIFY(log.open(m_files.write(QStringLiteral("block.ubh"), text + end)));
    QCOMPARE(log.readHeader(), 0);
    QCOMPARE(log.areaInputMapText(), map);
    QCOMPARE(log.areasText(), QStringLiteral("Area=1"));
    QVERIFY(log.getDataInit(false));
    QCOMPARE(log.recordCount(), 0);
    ScanRecord read;
    QCOMPARE(log.readRecord(read), -1);
    QCOMPARE(log.lastError(), QStringLiteral("No record found!"));
}

void TestKivLogHandlerRead::indexAndSeek()
{
    QVector<ScanRecord> scans(5);
    for (int i = 0; i < scans.size(); ++i) {
        scans[i].distances = {i, i, i};
        scans[i].timestamp = quint64(1000 + i);
    }
    const QString file = writeScans(QStringLiteral("index.ubh"), 1, scans);
    KivLogHandler log;
    QCOMPARE(log.getDataInit(false), false);
    QCOMPARE(log.lastError(), QStringLiteral("Log file is not open."));
    QVERIFY(log.open(file));
    QSignalSpy started(&log, &KivLogHandler::initializationStarted);
    QSignalSpy ended(&log, &KivLogHandler::initializationEnded);
    QSignalSpy progress(&log, &KivLogHandler::initProgress);
    QVERIFY(log.getDataInit(false));
    QCOMPARE(started.count(), 1);
    QCOMPARE(ended.count(), 1);
    QCOMPARE(progress.first().at(0).toInt(), 0);
    QCOMPARE(progress.last().at(0).toInt(), 100);
    for (int i = 1; i < progress.count(); ++i) {
        QVERIFY(progress.at(i).at(0).toInt() > progress.at(i - 1).at(0).toInt());
    }
    QCOMPARE(log.recordCount(), 5);

    QCOMPARE(log.seek(5), -1);
    QCOMPARE(log.lastError(), QStringLiteral("Target position is out of range."));
    QCOMPARE(log.seek(-1), -1);
    QCOMPARE(log.seek(4), 4);
    ScanRecord read;
    QCOMPARE(log.readRecord(read), 4);
    QCOMPARE(read.timestamp, quint64(1004));
    QCOMPARE(log.currentIndex(), 5);
    QCOMPARE(log.readRecord(read), -1);
    QCOMPARE(log.lastError(), QStringLiteral("No record found!"));

    QCOMPARE(log.seek(1), 1);
    QCOMPARE(log.readRecord(read), 1);
    QCOMPARE(log.readRecord(read), 2);
    QCOMPARE(read.distances, (Ints{2, 2, 2}));
    QCOMPARE(log.currentIndex(), 3);

    QVERIFY(log.close());
    QCOMPARE(log.recordCount(), 0);
    QCOMPARE(log.seek(0), -1);
    QCOMPARE(log.readRecord(read), -1);
}

void TestKivLogHandlerRead::recordsAreCutToTheSteps()
{
    const QString file =
        m_files.write(QStringLiteral("cut.ubh"), LogFixture::header(3, 0, 2) +
                                                     LogFixture::record(1, "1&2;3;4;5;6") +
                                                     LogFixture::record(2, "1;2"));
    KivLogHandler log;
    QVERIFY(log.open(file));
    QVERIFY(log.getDataInit(false));
    ScanRecord read;
    QCOMPARE(log.readRecord(read), 0);
    QCOMPARE(read.distances, (Ints{1, 2, -1, 3, -1, 4}));
    // One part fewer than the steps is let through.
    QCOMPARE(log.readRecord(read), 1);
    QCOMPARE(read.distances, (Ints{1, -1, 2}));
}

void TestKivLogHandlerRead::oneStepKeepsOneEcho()
{
    const QString file = m_files.write(
        QStringLiteral("onestep.ubh"),
        LogFixture::header(8, 5, 5) + LogFixture::record(1, "1500|300&1700|120;900|80"));
    KivLogHandler log;
    QVERIFY(log.open(file));
    QVERIFY(log.getDataInit(false));
    log.setCaptureMode(2);
    ScanRecord read;
    QCOMPARE(log.readRecord(read), 0);
    // Cut to its one step the record had no marker left, and both echoes passed for steps.
    QCOMPARE(read.distances, Ints{1500});
    QCOMPARE(read.levels, Ints{300});
}

void TestKivLogHandlerRead::absentUnitLinesGiveZero()
{
    const QByteArray bare =
        "[timestamp]\n5\n[logtime]\nt\n[scan]\n1|1;2|2;3|3\n[areaNumber]\n\n[sensorCount]\n4\n";
    const QString file =
        m_files.write(QStringLiteral("bare.ubh"), LogFixture::header(6, 0, 2) + bare);
    KivLogHandler log;
    QVERIFY(log.open(file));
    QVERIFY(log.getDataInit(false));
    ScanRecord read;
    read.errorCode = QStringLiteral("stale");
    QCOMPARE(log.readRecord(read), 0);
    QCOMPARE(read.areaNumbers, Ints{});
    QCOMPARE(read.detections, Ints{0});
    QCOMPARE(read.auxiliaries, Ints{0});
    QCOMPARE(read.sensorStatus, Ints{0});
    QCOMPARE(read.sensorCount, 4);
    QCOMPARE(read.errorCode, QString());
    QCOMPARE(log.currentRecordTime(), QStringLiteral("t"));
}

void TestKivLogHandlerRead::damagedRecord_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("message");

    const QByteArray good = "1|1;2|2;3|3";
    QTest::newRow("empty timestamp")
        << 6 << QByteArray("[timestamp]\n \n[logtime]\nt\n[scan]\n" + good + "\n")
        << "An empty timestamp is found.";
    QTest::newRow("log time out of place")
        << 6 << QByteArray("[timestamp]\n5\n[scan]\n" + good + "\n")
        << "Log time place order is wrong.";
    QTest::newRow("scan out of place")
        << 6 << QByteArray("[timestamp]\n5\n[logtime]\nt\n[areaNumber]\n1\n")
        << "Scan place order is wrong.";
    QTest::newRow("too few steps") << 6 << LogFixture::record(5, "1|1")
                                   << "Number of scan data is not fit to the steps record.";
    QTest::newRow("intensity in mode 1")
        << 1 << LogFixture::record(5, "1;2|2;3") << "Intensity values in distance only mode.";
    QTest::newRow("echoes in mode 5")
        << 5 << LogFixture::record(5, "1;2&3;4") << "Multiecho values in distance only mode.";
    QTest::newRow("echoes in mode 6") << 6 << LogFixture::record(5, "1|1;2|2&3|3;4|4")
                                      << "Multiecho values in distance and intensity only mode.";
    QTest::newRow("no intensity in mode 2")
        << 2 << LogFixture::record(5, "1|1;2;3|3") << "No Intensity values in intenisty mode.";
    QTest::newRow("intensity in mode 7")
        << 7 << LogFixture::record(5, "1;2&3|4;5") << "Intensity values in distance only mode.";
    QTest::newRow("no intensity in mode 8")
        << 8 << LogFixture::record(5, "1|1;2;3|3") << "No Intensity values in intenisty mode.";
    QTest::newRow("one echo without intensity in mode 4")
        << 4 << LogFixture::record(5, "1500|300&1700;1|1;2|2")
        << "No Intensity values in intenisty mode.";
}

void TestKivLogHandlerRead::damagedRecord()
{
    QFETCH(int, mode);
    QFETCH(QByteArray, record);
    QFETCH(QString, message);
    const QByteArray line = mode == 1 || mode == 5   ? "7;8;9"
                            : mode == 3 || mode == 7 ? "7;8;9"
                                                     : "7|1;8|1;9|1";
    const QString file =
        m_files.write(QStringLiteral("damaged.ubh"),
                      LogFixture::header(mode, 0, 2) + record + LogFixture::record(77, line));
    KivLogHandler log;
    QVERIFY(log.open(file));
    QVERIFY(log.getDataInit(false));
    QCOMPARE(log.recordCount(), 2);
    ScanRecord read;
    QCOMPARE(log.readRecord(read), -1);
    QCOMPARE(log.lastError(), message);
    // The next read passes over the damaged record; it keeps the number the index gives it,
    // where counting the records read used to call it record 0.
    QCOMPARE(log.readRecord(read), 1);
    QCOMPARE(read.timestamp, quint64(77));
    QCOMPARE(read.distances.value(0), 7);
    QCOMPARE(log.currentIndex(), 2);
}

void TestKivLogHandlerRead::truncatedRecord_data()
{
    QTest::addColumn<QByteArray>("end");
    QTest::addColumn<QString>("message");
    QTest::newRow("after the tag") << QByteArray("[timestamp]\n") << "An empty timestamp is found.";
    QTest::newRow("after the timestamp")
        << QByteArray("[timestamp]\n5\n") << "Log time is not found";
    QTest::newRow("after the log time tag")
        << QByteArray("[timestamp]\n5\n[logtime]\n") << "Log time data is not found";
    QTest::newRow("after the log time")
        << QByteArray("[timestamp]\n5\n[logtime]\nt\n") << "Scan record is not found";
    QTest::newRow("after the scan tag")
        << QByteArray("[timestamp]\n5\n[logtime]\nt\n[scan]\n") << "Scan data is not found";
    QTest::newRow("in the scan line") << QByteArray("[timestamp]\n5\n[logtime]\nt\n[scan]\n1|1")
                                      << "Number of scan data is not fit to the steps record.";
}

void TestKivLogHandlerRead::truncatedRecord()
{
    QFETCH(QByteArray, end);
    QFETCH(QString, message);
    const QString file =
        m_files.write(QStringLiteral("truncated.ubh"),
                      LogFixture::header(6, 0, 2) + LogFixture::record(1, "1|1;2|2;3|3") + end);
    KivLogHandler log;
    QVERIFY(log.open(file));
    QVERIFY(log.getDataInit(false));
    QCOMPARE(log.recordCount(), 2);
    ScanRecord read;
    QCOMPARE(log.readRecord(read), 0);
    QCOMPARE(log.readRecord(read), -1);
    QCOMPARE(log.lastError(), message);
    QCOMPARE(log.readRecord(read), -1);
    QCOMPARE(log.lastError(), QStringLiteral("No record found!"));
    QCOMPARE(log.seek(1), 1);
    QCOMPARE(log.readRecord(read), -1);
    QCOMPARE(log.lastError(), message);
}

void TestKivLogHandlerRead::crlfAndLatin1ReadLikeTheirTwin()
{
    const QString project = QStringLiteral("Label=Tür µ ½\n");
    QByteArray unix = LogFixture::header(8, 0, 2);
    unix.replace("Area=1\n", "Area=1\n" + project.toUtf8());
    unix += LogFixture::record(1, "1|2&3|4;;5|6", "[errorCode]\nÄ1\n") +
            LogFixture::record(2, "7|8;9|10;11|12");
    QByteArray windows = unix;
    windows.replace(project.toUtf8(), project.toLatin1());
    windows.replace(QString::fromUtf8("Ä1").toUtf8(), QString::fromUtf8("Ä1").toLatin1());
    windows.replace("\n", "\r\n");

    KivLogHandler fromUnix;
    KivLogHandler fromWindows;
    QVERIFY(fromUnix.open(m_files.write(QStringLiteral("unix.ubh"), unix)));
    QVERIFY(fromWindows.open(m_files.write(QStringLiteral("windows.ubh"), windows)));
    QVERIFY(fromUnix.getDataInit(false));
    QVERIFY(fromWindows.getDataInit(false));
    QCOMPARE(fromUnix.areasText(), QStringLiteral("Area=1\n") + project.chopped(1));
    QCOMPARE(fromWindows.areasText(), fromUnix.areasText());
    QCOMPARE(fromWindows.model(), fromUnix.model());
    QCOMPARE(fromWindows.endStep(), 2);
    QCOMPARE(fromWindows.recordCount(), 2);
    for (int i = 0; i < 2; ++i) {
        ScanRecord a;
        ScanRecord b;
        QCOMPARE(fromUnix.readRecord(a), i);
        QCOMPARE(fromWindows.readRecord(b), i);
        QCOMPARE(b, a);
        QCOMPARE(fromWindows.currentRecordTime(), fromUnix.currentRecordTime());
    }
    QCOMPARE(fromUnix.seek(0), 0);
    ScanRecord first;
    QCOMPARE(fromUnix.readRecord(first), 0);
    QCOMPARE(first.errorCode, QString::fromUtf8("Ä1"));
    QCOMPARE(first.distances, (Ints{1, 3, -1, 0, -1, 5}));
}

void TestKivLogHandlerRead::closingWhileIndexingEndsIt_data()
{
    QTest::addColumn<bool>("openAnother");
    QTest::addColumn<bool>("indexWithin");
    QTest::newRow("closed") << false << false;
    QTest::newRow("another log opened") << true << false;
    QTest::newRow("another log opened and indexed") << true << true;
}

void TestKivLogHandlerRead::closingWhileIndexingEndsIt()
{
    QFETCH(bool, openAnother);
    QFETCH(bool, indexWithin);
    QVector<ScanRecord> scans(50);
    for (int i = 0; i < scans.size(); ++i) {
        scans[i].distances = {i, i, i};
    }
    const QString file = writeScans(QStringLiteral("busy.ubh"), 1, scans);
    const QString other = writeScans(QStringLiteral("other.ubh"), 1, scans.mid(0, 3));
    KivLogHandler log;
    QVERIFY(log.open(file));
    QSignalSpy progress(&log, &KivLogHandler::initProgress);
    QSignalSpy ended(&log, &KivLogHandler::initializationEnded);
    // A handler that runs while the index is built closes the log, or opens another one; the
    // run went on indexing a file that was gone.
    bool handled = false;
    connect(&log, &KivLogHandler::initProgress, &log, [&] {
        if (handled) {
            return;
        }
        handled = true;
        if (openAnother) {
            log.open(other);
            // A second run within the first: each hands on the thread it leaves to be joined.
            if (indexWithin) {
                QVERIFY(log.getDataInit(true));
            }
        } else {
            log.close();
        }
    });
    QCOMPARE(log.getDataInit(true), false);
    QCOMPARE(progress.at(0).at(0).toInt(), 0);
    QCOMPARE(log.isOpen(), openAnother);
    if (indexWithin) {
        // The run within took the other log's index; the first one left it as it was.
        QCOMPARE(ended.count(), 2);
        QCOMPARE(log.recordCount(), 3);
        return;
    }
    QCOMPARE(progress.count(), 1);
    QCOMPARE(ended.count(), 1);
    QCOMPARE(log.recordCount(), 0);
    if (openAnother) {
        QCOMPARE(log.fileName(), other);
        QVERIFY(log.getDataInit(true));
        QCOMPARE(log.recordCount(), 3);
    }
}

void TestKivLogHandlerRead::secondReaderTakesTheIndex()
{
    QVector<ScanRecord> scans(4);
    for (int i = 0; i < scans.size(); ++i) {
        scans[i].distances = {i, i, i};
        scans[i].timestamp = quint64(i);
    }
    const QString file = writeScans(QStringLiteral("shared.ubh"), 1, scans);
    KivLogHandler player;
    KivLogHandler table;
    QVERIFY(player.open(file));
    QVERIFY(player.getDataInit(true));
    QVERIFY(table.open(file));
    QVERIFY(table.reloadHeader());
    table.setRecordIndex(player.recordIndex());
    QCOMPARE(table.recordCount(), 4);
    QCOMPARE(table.seek(2), 2);
    ScanRecord read;
    QCOMPARE(table.readRecord(read), 2);
    QCOMPARE(read.timestamp, quint64(2));
    QCOMPARE(player.currentIndex(), 0);
}

void TestKivLogHandlerRead::longLinesSpanTheBuffer()
{
    constexpr int kSteps = 30000;
    QVector<ScanRecord> scans(3);
    for (int i = 0; i < scans.size(); ++i) {
        for (int s = 0; s < kSteps; ++s) {
            scans[i].distances << 100000 + s + i;
            scans[i].levels << 50000 + s;
        }
        scans[i].timestamp = quint64(i);
    }
    const QString file = writeScans(QStringLiteral("wide.ubh"), 6, scans, kSteps - 1);
    QVERIFY(QFileInfo(file).size() > 3 * kSteps * 12);
    KivLogHandler log;
    QVERIFY(log.open(file));
    QVERIFY(log.getDataInit(false));
    QCOMPARE(log.recordCount(), 3);
    for (const int i : {2, 0, 1}) {
        QCOMPARE(log.seek(i), i);
        ScanRecord read;
        QCOMPARE(log.readRecord(read), i);
        QCOMPARE(read.distances, scans.at(i).distances);
        QCOMPARE(read.levels, scans.at(i).levels);
    }
}

void TestKivLogHandlerRead::overlongLineIsLeftOut()
{
    QByteArray text = LogFixture::header(6, 0, 2);
    const QByteArray overlong(LogLineReader::kMaxLineLength + 1000, 'x');
    text.replace("Area=1\n", "Area=1\n" + overlong + "\n");
    text += LogFixture::record(9, "1|1;2|2;3|3");
    KivLogHandler log;
    QVERIFY(log.open(m_files.write(QStringLiteral("overlong.ubh"), text)));
    QVERIFY(log.getDataInit(false));
    // A damaged file must not take the memory: the value is left out, the lines after it still
    // read.
    QCOMPARE(log.areasText(), QString());
    QCOMPARE(log.tooLongValues(), QStringList{QStringLiteral("[areaRecord]")});
    QCOMPARE(log.settingsText(), QStringLiteral("key=1"));
    ScanRecord read;
    QCOMPARE(log.readRecord(read), 0);
    QCOMPARE(read.timestamp, quint64(9));
}

void TestKivLogHandlerRead::recordLinesAreReadNoFurtherThanTheirLimit()
{
    // Showing a record of a scan line of a gigabyte read the whole line each time: seconds.
    const int limit = KivLogHandler::kMinRecordLineLength;
    const QByteArray longScan = "4|4;5|5;6|6" + QByteArray(";7|7").repeated(limit / 4 + 1000);
    const QByteArray longRecord = "[timestamp]\n2\n[logtime]\nsecond\n[scan]\n" + longScan +
                                  "\n[areaNumber]\n2\n[detection]\n3\n";
    QByteArray text = LogFixture::header(6, 0, 2) + LogFixture::record(1, "1|1;2|2;3|3");
    const int longLine = text.size() + longRecord.indexOf(longScan);
    text += longRecord + LogFixture::record(3, "8|8;9|9;10|10");
    const QString path = m_files.write(QStringLiteral("longrecord.ubh"), text);
    KivLogHandler log;
    QVERIFY(log.open(path));
    QVERIFY(log.getDataInit(false));
    QCOMPARE(log.recordCount(), 3);

    // Past the part a record reads, the line now holds what a reader going through it to its
    // end would take for the record's outputs; the index knows where the line really ends.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.seek(longLine + limit + 100));
    QVERIFY(file.write("\n[areaNumber]\n9\n[detection]\n9\n") > 0);
    file.close();

    for (int pass = 0; pass < 2; ++pass) {
        ScanRecord read;
        QCOMPARE(log.seek(1), 1);
        QCOMPARE(log.readRecord(read), 1);
        QCOMPARE(read.distances, (Ints{4, 5, 6}));
        QCOMPARE(read.areaNumbers, (QVector<int>{2}));
        QCOMPARE(read.detections, (QVector<int>{3}));
        QCOMPARE(log.readRecord(read), 2);
        QCOMPARE(read.timestamp, quint64(3));
    }

    // A reader handed the index reads the same.
    KivLogHandler second;
    QVERIFY(second.open(path));
    second.takeReadingFrom(log);
    ScanRecord read;
    QCOMPARE(second.seek(1), 1);
    QCOMPARE(second.readRecord(read), 1);
    QCOMPARE(read.detections, (QVector<int>{3}));
}

void TestKivLogHandlerRead::minusOneKeepsTheStepsAligned_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("view");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<Ints>("distances");
    QTest::addColumn<Ints>("levels");

    QTest::newRow("mode 5, a distance")
        << 5 << 5 << QByteArray("-1;2;3") << Ints{0, 2, 3} << Ints{};
    QTest::newRow("mode 6, a distance")
        << 6 << 6 << QByteArray("-1|5;7|8;9|10") << Ints{0, 7, 9} << Ints{5, 8, 10};
    QTest::newRow("mode 6, a level")
        << 6 << 6 << QByteArray("1|-1;2|3;4|5") << Ints{1, 2, 4} << Ints{0, 3, 5};
    QTest::newRow("mode 6, a distance without level")
        << 6 << 2 << QByteArray("-1|;2|3;4|5") << Ints{0, 2, 4} << Ints{0, 3, 5};
    QTest::newRow("mode 7, an echo")
        << 7 << 7 << QByteArray("5&-1;6;7") << Ints{5, 0, -1, 6, -1, 7} << Ints{};
    QTest::newRow("mode 8, an echo") << 8 << 8 << QByteArray("-1|4&6|7;8|9;10|11")
                                     << Ints{0, 6, -1, 8, -1, 10} << Ints{4, 7, -1, 9, -1, 11};
    QTest::newRow("mode 8, an echo, first echoes")
        << 8 << 2 << QByteArray("-1|4&6|-1;8|9;10|11") << Ints{0, 8, 10} << Ints{4, 9, 11};
}

void TestKivLogHandlerRead::minusOneKeepsTheStepsAligned()
{
    // A value of -1 was taken for the end of a step: the step was lost, and the distances and
    // levels after it no longer belonged together.
    QFETCH(int, mode);
    QFETCH(int, view);
    QFETCH(QByteArray, line);
    QFETCH(Ints, distances);
    QFETCH(Ints, levels);
    KivLogHandler log;
    QVERIFY(log.open(m_files.write(QStringLiteral("minus.ubh"),
                                   LogFixture::header(mode, 0, 2) + LogFixture::record(1, line))));
    QVERIFY(log.getDataInit(false));
    log.setCaptureMode(view);
    ScanRecord read;
    QCOMPARE(log.readRecord(read), 0);
    QCOMPARE(read.distances, distances);
    QCOMPARE(read.levels, levels);
}

void TestKivLogHandlerRead::headerTextsReadBackAsWritten_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("serialNumber");
    QTest::addColumn<QString>("areas");
    QTest::addColumn<QString>("settings");

    const QString areas = QStringLiteral("Area=1\nLabel=Door\n");
    const QString settings = QStringLiteral("scan_filter=2\n");
    const QString model = QStringLiteral("QEB-20LX");
    const QString serialNumber = QStringLiteral("H1");
    QTest::newRow("plain") << model << serialNumber << areas << settings;
    QTest::newRow("a record tag on a line of its own")
        << model << serialNumber << QStringLiteral("Area=1\nLabel=Door\n[timestamp]\n3\n")
        << settings;
    QTest::newRow("the next tag on a line of its own")
        << model << serialNumber << areas << QStringLiteral("a=1\n[areaInputMapRecord]\nb=2\n");
    QTest::newRow("lines that begin with a backslash")
        << model << serialNumber << QStringLiteral("\\\n\\[x]\n[\\\n") << settings;
    QTest::newRow("line breaks in one-line values")
        << QStringLiteral("QEB-20LX\n[timestamp]\n3") << QStringLiteral("H1\r\n[scan]\\n\\")
        << areas << settings;
    QTest::newRow("a one-line value that begins like a tag")
        << QStringLiteral("[timestamp] QEB-20LX") << QStringLiteral("\\[x") << areas << settings;
    // The reader trimmed blanks and tabs off a one-line value, dropped a carriage return before
    // a line end of a block and gave a block's last line a line end; a NUL cut the text.
    QTest::newRow("blanks and tabs at the ends of one-line values")
        << QStringLiteral(" \tQEB-20LX\t ") << QStringLiteral(" H1 ") << areas << settings;
    QTest::newRow("a one-line value of blanks alone")
        << QStringLiteral("\v\f") << QStringLiteral("   ") << areas << settings;
    QTest::newRow("escapes written as text")
        << QStringLiteral("\\x20QEB\\x2") << QStringLiteral("\\:H1") << QStringLiteral("\\:a=1\n")
        << QStringLiteral("\\x20=1\n");
    QTest::newRow("carriage returns in blocks")
        << model << serialNumber << QStringLiteral("Area=1\r\nLabel=Door\r\n")
        << QStringLiteral("\ra=1\rb=2\r");
    QTest::newRow("blocks without a line end at their end")
        << model << serialNumber << QStringLiteral("Area=1\nLabel=Door")
        << QStringLiteral("[a]=\\");
    QTest::newRow("empty blocks") << model << serialNumber << QString() << QStringLiteral("\n\n");
    QTest::newRow("NUL characters")
        << QStringLiteral("QEB") + QChar(0) + QStringLiteral("20LX") << QString(QChar(0))
        << QStringLiteral("Area=1\n") + QChar(0) + QStringLiteral("\n") << QString(2, QChar(0));
}

void TestKivLogHandlerRead::headerTextsReadBackAsWritten()
{
    // An area text with "[timestamp]" on a line of its own made two records read as three, and
    // the settings behind it read back empty.
    QFETCH(QString, model);
    QFETCH(QString, serialNumber);
    QFETCH(QString, areas);
    QFETCH(QString, settings);
    const QString file = m_files.path(QStringLiteral("texts.ubh"));
    {
        KivLogHandler log;
        QVERIFY(log.create(file));
        QVERIFY(log.writeEntry(QStringLiteral("[model]"), model) > 0);
        QVERIFY(log.writeEntry(QStringLiteral("[serialNumber]"), serialNumber) > 0);
        QVERIFY(log.writeEntry(QStringLiteral("[startStep]"), 0) > 0);
        QVERIFY(log.writeEntry(QStringLiteral("[endStep]"), 2) > 0);
        QVERIFY(log.writeCaptureMode(6) > 0);
        QVERIFY(log.writeAreaRecord(areas) > 0);
        QVERIFY(log.writeSettingRecord(settings) > 0);
        QVERIFY(log.writeAreaInputMapRecord(QStringLiteral("Map=00\n")) > 0);
        for (const quint64 timestamp : {11, 12}) {
            ScanRecord scan;
            scan.distances = {1, 2, 3};
            scan.levels = {4, 5, 6};
            scan.timestamp = timestamp;
            QVERIFY(log.writeScan(scan) > 0);
        }
        QVERIFY(log.close());
    }
    KivLogHandler log;
    QVERIFY(log.open(file));
    QVERIFY(log.getDataInit(false));
    QCOMPARE(log.model(), model);
    QCOMPARE(log.serialNumber(), serialNumber);
    QCOMPARE(log.areasText(), areas);
    QCOMPARE(log.settingsText(), settings);
    QCOMPARE(log.areaInputMapText(), QStringLiteral("Map=00\n"));
    QCOMPARE(log.endStep(), 2);
    QCOMPARE(log.recordCount(), 2);
    ScanRecord read;
    for (const int number : {0, 1}) {
        QCOMPARE(log.readRecord(read), number);
        QCOMPARE(read.timestamp, quint64(11 + number));
        QCOMPARE(read.levels, (Ints{4, 5, 6}));
    }
}

void TestKivLogHandlerRead::headerTextsThatWouldNotReadBackAreRefused()
{
    const QString file = m_files.path(QStringLiteral("refused.ubh"));
    const QString model = QStringLiteral("QEB-20LX");
    {
        KivLogHandler log;
        QVERIFY(log.create(file));
        // The reader cuts a line longer than this.
        const QString overlong(LogLineReader::kMaxLineLength + 1, QLatin1Char('x'));
        QCOMPARE(log.writeEntry(QStringLiteral("[model]"), overlong), 0);
        QCOMPARE(log.lastError(),
                 QStringLiteral("Key [model] could not be written so that it reads back."));
        QCOMPARE(log.writeAreaRecord(QStringLiteral("Area=1\n") + overlong), 0);
        QVERIFY(log.writeEntry(QStringLiteral("[model]"), model) > 0);
        QVERIFY(log.writeCaptureMode(6) > 0);
        // The reader looks for one-line values in the first 60 lines only.
        QVERIFY(log.writeAreaRecord(QStringLiteral("Area=1\n").repeated(60)) > 0);
        QCOMPARE(log.writeEntry(QStringLiteral("[serialNumber]"), QStringLiteral("H1")), 0);
        QVERIFY(log.writeSettingRecord(QStringLiteral("key=1\n")) > 0);
        QVERIFY(log.close());
    }
    KivLogHandler log;
    QVERIFY(log.open(file));
    QVERIFY(log.getDataInit(false));
    QCOMPARE(log.model(), model);
    QCOMPARE(log.serialNumber(), QString());
    QCOMPARE(log.areasText(), QStringLiteral("Area=1\n").repeated(60));
    QCOMPARE(log.settingsText(), QStringLiteral("key=1\n"));
}

void TestKivLogHandlerRead::filesWithoutALogHeaderAreNotIndexed_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("isLog");

    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("carriage returns only") << QByteArray(4096, '\r') << false;
    QTest::newRow("NUL bytes") << QByteArray(1 << 20, '\0') << false;
    QTest::newRow("a table") << QByteArray("timestamp;step 0\n1;1200\n2;1201\n") << false;
    QTest::newRow("records alone") << LogFixture::record(1, "1|1;2|2;3|3") << false;
    // Header values are looked for only so far into a file.
    QTest::newRow("a header behind an enormous line")
        << QByteArray(int(2 * LogLineReader::kMaxLineLength + 100), 'x') + '\n' +
               LogFixture::header(6, 0, 2)
        << false;
    QTest::newRow("a capture mode alone")
        << QByteArray("[captureMode]\nME_Capture_mode\n") + LogFixture::record(1, "1|1") << true;
    QTest::newRow("a header") << LogFixture::header(6, 0, 2) + LogFixture::record(1, "1|1") << true;
}

void TestKivLogHandlerRead::filesWithoutALogHeaderAreNotIndexed()
{
    // Empty and foreign files opened as logs without records, and a file of gigabytes without
    // a line end was read once for every header value.
    QFETCH(QByteArray, text);
    QFETCH(bool, isLog);
    KivLogHandler log;
    QSignalSpy started(&log, &KivLogHandler::initializationStarted);
    QSignalSpy ended(&log, &KivLogHandler::initializationEnded);
    QVERIFY(log.open(m_files.write(QStringLiteral("foreign.ubh"), text)));
    QVERIFY(log.hasLogHeader());
    QCOMPARE(log.getDataInit(true), isLog);
    QCOMPARE(log.hasLogHeader(), isLog);
    QCOMPARE(log.recordCount(), isLog ? 1 : 0);
    QCOMPARE(started.count(), 1);
    QCOMPARE(ended.count(), 1);
    if (!isLog) {
        QCOMPARE(log.lastError(), QStringLiteral("The file holds no log header."));
        QVERIFY(log.isOpen());
    }
}

void TestKivLogHandlerRead::indexingMovesOnWithinOneLine()
{
    // Indexing passed a line of any length in one go: a log with gigabytes without a line end
    // kept the interface from its events for seconds, its progress bar standing still.
    QByteArray text = LogFixture::header(6, 0, 2) + LogFixture::record(1, "1|1;2|2;3|3");
    text += QByteArray(40 << 20, '\0');
    text += '\n' + LogFixture::record(2, "4|4;5|5;6|6");
    KivLogHandler log;
    QVERIFY(log.open(m_files.write(QStringLiteral("tail.ubh"), text)));
    QSignalSpy progress(&log, &KivLogHandler::initProgress);
    QVERIFY(log.getDataInit(true));
    QCOMPARE(log.recordCount(), 2);
    QSet<int> values;
    for (const QVariantList& emitted : progress) {
        values << emitted.at(0).toInt();
    }
    QVERIFY2(values.size() >= 30, qPrintable(QString::number(values.size())));
    ScanRecord read;
    QCOMPARE(log.seek(1), 1);
    QCOMPARE(log.readRecord(read), 1);
    QCOMPARE(read.distances, (Ints{4, 5, 6}));
}

void TestKivLogHandlerRead::valuesLongerThanReadAreLeftOut_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<bool>("leftOut");
    // The bytes of a value: its line ends count.
    const auto row = [](const char* name, const char* tag, const QByteArray& line, qint64 lines,
                        bool leftOut) {
        QTest::newRow(name) << QString::fromLatin1(tag) << line << lines * line.size() << leftOut;
    };
    const qint64 oneLine = maxLogValueBytes(QStringLiteral("[model]"));
    const qint64 areas = maxLogValueBytes(QStringLiteral("[areaRecord]"));
    const qint64 block = maxLogValueBytes(QStringLiteral("[settingRecord]"));
    QCOMPARE(maxLogValueBytes(QStringLiteral("[areaInputMapRecord]")), block);
    row("model at its limit", "[model]", "x", oneLine - 1, false);
    row("model past its limit", "[model]", "x", oneLine, true);
    const QByteArray kibLine = QByteArray(1023, 'a') + '\n';
    row("areas at their limit", "[areaRecord]", kibLine, areas / 1024, false);
    row("areas past their limit", "[areaRecord]", kibLine, areas / 1024 + 1, true);
    row("settings past their limit", "[settingRecord]", kibLine, block / 1024 + 1, true);
    row("input map of empty lines", "[areaInputMapRecord]", "\n", block + 1, true);
}

void TestKivLogHandlerRead::valuesLongerThanReadAreLeftOut()
{
    // A header of millions of empty lines was taken as an area input map of tens of megabytes
    // and handed whole to the interface thread.
    QFETCH(QString, tag);
    QFETCH(QByteArray, line);
    QFETCH(qint64, bytes);
    QFETCH(bool, leftOut);
    const bool oneLine = !isMultiLineLogTag(tag);
    QByteArray value = line.repeated(int(bytes / line.size()));
    if (oneLine) {
        value += '\n';
    }
    // In place of the fixture's own value of the tag.
    QByteArray text = LogFixture::header(6, 0, 2);
    text.replace(tag.toLatin1(), "[other]");
    text += tag.toLatin1() + '\n' + value + LogFixture::record(1, "1|1;2|2;3|3");
    KivLogHandler log;
    QVERIFY(log.open(m_files.write(QStringLiteral("long-value.ubh"), text)));
    QVERIFY(log.getDataInit(false));
    QCOMPARE(log.tooLongValues(), leftOut ? QStringList{tag} : QStringList());
    const QString read = tag == QLatin1String("[model]")           ? log.model()
                         : tag == QLatin1String("[areaRecord]")    ? log.areasText()
                         : tag == QLatin1String("[settingRecord]") ? log.settingsText()
                                                                   : log.areaInputMapText();
    QCOMPARE(read.size(), leftOut ? 0 : int(oneLine ? bytes : bytes - 1));
    QCOMPARE(log.recordCount(), 1);
    ScanRecord scan;
    QCOMPARE(log.readRecord(scan), 0);

    // What is left out on reading is not written either.
    KivLogHandler writer;
    QVERIFY(writer.create(m_files.path(QStringLiteral("long-value-written.ubh"))));
    const QString written = QString::fromLatin1(value.chopped(1));
    QCOMPARE(writer.writeEntry(tag, written) > 0, !leftOut);
}

QTEST_GUILESS_MAIN(TestKivLogHandlerRead)
void TestKivLogHandlerRead::whatIsNoFileIsNotOpened()
{
    // Opening a named pipe as a log waited for a writer for ever.
    const QString pipe = m_files.path(QStringLiteral("pipe.ubh"));
    QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
    for (const QString& name : {pipe, m_files.path(QString())}) {
        KivLogHandler log;
        QVERIFY(!log.open(name));
        QCOMPARE(log.lastError(), QStringLiteral("File could not be opened."));
        QVERIFY(!log.isOpen());
    }
}

// A name looked at and then opened could be a named pipe by the open, which waited for a
// writer: the log is judged as opened, and a pipe is let go at once.
void TestKivLogHandlerRead::aNameSwappedForAPipeIsNeverWaitedOn()
{
    const QString path = m_files.path(QStringLiteral("swapped.ubh"));
    SwappedName name;
    QVERIFY(name.start(path, "[timestamp]\n"));
    int opened = 0;
    int refused = 0;
    // The swap is another thread's: on a loaded machine it may take many opens before one of
    // them meets the pipe, which the test must see to tell anything.
    for (int i = 0; i < 3000 || (refused == 0 && i < 300000); ++i) {
        KivLogHandler log;
        if (log.open(path)) {
            ++opened;
        } else {
            QCOMPARE(log.lastError(), QStringLiteral("File could not be opened."));
            ++refused;
        }
        log.close();
    }
    name.stop();
    QCOMPARE(name.waitedOn(), 0);
    QVERIFY(opened > 0);
    QVERIFY(refused > 0);
}

#include "tst_kivloghandlerread.moc"
