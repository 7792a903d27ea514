// The log player on logs written with the log writer: the rhythm of a replay (as the waits the
// loops ask for), jumps to output changes, positioning, unreadable records, the replies, the
// open and the shell closing the log from its signals, and the log marks.
#include <QAbstractItemModel>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <QtTest>

#include <errno.h>
#include <string.h>

#include "logs/kivloghandler.h"
#include "logs/logplayerwidget.h"
#include "logs/logrecordsmodel.h"
#include "logs/logrecordstable.h"
#include "panels/ledlabelwidget.h"
#include "playerlog.h"
#include "support/heldpipe.h"
#include "support/scripteduserdialogs.h"
#include "support/swappedname.h"
#include "support/threadsignalspy.h"

using Longs = QList<quint64>;
using Ints = QList<int>;

namespace {

template <typename T>
T* child(const QWidget& widget, const char* name)
{
    return widget.findChild<T*>(QLatin1String(name));
}

QToolButton* button(const QWidget& widget, const char* name)
{
    return child<QToolButton>(widget, name);
}

/// The positions that the replies of a run showed, read back from their distances.
Ints shownPositions(const ThreadSignalSpy& replies)
{
    Ints shown;
    for (const QVariantList& reply : replies) {
        shown << reply.at(0).value<MeasurementResponse>().ranges().value(0) - 1000;
    }
    return shown;
}

}  // namespace

class TestLogPlayer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pacing_data();
    void pacing();
    void playAtLastRecord();
    void jumps_data();
    void jumps();
    void sliderDragRestartsRun();
    void unreadableRecords_data();
    void unreadableRecords();
    void replies();
    void openFailureAndAuxiliaryColumn();
    void filesWithoutALogHeaderAreRefused_data();
    void filesWithoutALogHeaderAreRefused();
    void logsWithoutARecordAreTold_data();
    void logsWithoutARecordAreTold();
    void shellClosesLogOnOpen_data();
    void shellClosesLogOnOpen();
    void closedWhileIndexing();
    void headerOfManyLinesLetsEventsIn_data();
    void headerOfManyLinesLetsEventsIn();
    void marksFile_data();
    void marksFile();
    void marksFromNoFile_data();
    void marksFromNoFile();
    void marksReadBack();
    void marksSavedOnlyAsLargeAsTheyAreRead();
    void marksOfANameSwappedForAPipe();
    void marksSaveUsesNameAsTyped();
    void marksSaveFailureIsTold();

private:
    /// Opens `path` and waits until the run the open starts has ended.
    void openAndRun(const QString& path);
    /// Opens a log of `count` records and lets its run end.
    void openLogOfRecords(int count);

    QTemporaryDir m_dir;
    std::unique_ptr<LogPlayerWidget> m_player;
    ScriptedUserDialogs m_dialogs;
    RecordingPacer m_pacer;
    QString m_startDirectory;
};

void TestLogPlayer::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_startDirectory = QDir::currentPath();
    QCoreApplication::setApplicationName(QStringLiteral("Skarnel"));
}

void TestLogPlayer::init()
{
    m_player = std::make_unique<LogPlayerWidget>();
    m_player->setPacer(&m_pacer);
    m_player->setDialogs(&m_dialogs);
    m_pacer.clear();
}

void TestLogPlayer::cleanup()
{
    m_player.reset();
    // Opening a file makes its folder the current one.
    QDir::setCurrent(m_startDirectory);
}

void TestLogPlayer::openAndRun(const QString& path)
{
    ThreadSignalSpy stopped(m_player.get(), &LogPlayerWidget::readingStopped);
    PlayerLog::open(*m_player, m_dialogs, path);
    QVERIFY(m_player->isLogOpen());
    QTRY_COMPARE(stopped.count(), 1);
}

void TestLogPlayer::pacing_data()
{
    QTest::addColumn<Longs>("timestamps");
    QTest::addColumn<Ints>("waits");
    QTest::addColumn<int>("gaps");
    // The log's scan period is 25 ms.
    QTest::newRow("25 ms apart") << Longs{1000, 1025, 1050, 1075} << Ints{25, 25, 25, 25} << 0;
    QTest::newRow("first two of a run wait the scan period")
        << Longs{1000, 1100, 1200, 1300} << Ints{25, 25, 100, 100} << 0;
    QTest::newRow("equal timestamps: that record and the next")
        << Longs{1000, 1040, 1040, 1080, 1120} << Ints{25, 25, 25, 25, 40} << 0;
    QTest::newRow("600 ms apart: a gap, no wait")
        << Longs{1000, 1040, 1640, 1680} << Ints{25, 25, 40} << 1;
    QTest::newRow("clock restarted: no negative wait")
        << Longs{1000, 1040, 1080, 500, 540, 580} << Ints{25, 25, 40, 25, 25, 40} << 0;
    QTest::newRow("499 ms apart is still waited")
        << Longs{1000, 1040, 1539} << Ints{25, 25, 499} << 0;
    // The step from 2^63 to 2^63 - 1 overflowed a signed 64-bit difference.
    constexpr quint64 kHalf = quint64(1) << 63;
    QTest::newRow("around 2^63") << Longs{kHalf, kHalf - 1, kHalf + 24, kHalf + 64}
                                 << Ints{25, 25, 25, 40} << 0;
    QTest::newRow("to the largest time and back")
        << Longs{1000, 1040, ~quint64(0), 1080} << Ints{25, 25, 25} << 1;
}

void TestLogPlayer::pacing()
{
    QFETCH(Longs, timestamps);
    QFETCH(Ints, waits);
    QFETCH(int, gaps);
    const QString path = m_dir.filePath(QStringLiteral("pacing.ubh"));
    QVERIFY(PlayerLog::writeTimestamps(path, timestamps));
    ThreadSignalSpy gapSpy(m_player.get(), &LogPlayerWidget::timestampGapDetected);
    ThreadSignalSpy replies(m_player.get(), &LogPlayerWidget::measurementAvailable);
    auto* led = child<LEDLabelWidget>(*m_player, "errorLED");
    QSignalSpy ledChanges(led, &LEDLabelWidget::activatedChanged);
    openAndRun(path);

    QCOMPARE(m_pacer.waits(), waits);
    for (int wait : m_pacer.waits()) {
        QVERIFY2(wait >= 0 && wait < 500, qPrintable(QString::number(wait)));
    }
    QCOMPARE(replies.count(), timestamps.size());
    QCOMPARE(gapSpy.count(), gaps);
    if (gaps > 0) {
        // The hidden error LED lights up and goes out again by itself.
        QTRY_COMPARE_WITH_TIMEOUT(ledChanges.count(), 2, 5000);
        QCOMPARE(ledChanges.at(0).at(0).toBool(), true);
        QCOMPARE(ledChanges.at(1).at(0).toBool(), false);
        QVERIFY(led->isHidden());
    } else {
        QCOMPARE(ledChanges.count(), 0);
    }
}

void TestLogPlayer::playAtLastRecord()
{
    const QString path = m_dir.filePath(QStringLiteral("last.ubh"));
    QVERIFY(PlayerLog::writeTimestamps(path, {1000, 1025, 1050}));
    ThreadSignalSpy updates(m_player.get(), &LogPlayerWidget::readingUpdate);
    openAndRun(path);
    QCOMPARE(child<QSlider>(*m_player, "progressSlider")->value(), 2);
    QVERIFY(button(*m_player, "playButton")->isEnabled());
    QVERIFY(!button(*m_player, "stopButton")->isEnabled());

    ThreadSignalSpy replies(m_player.get(), &LogPlayerWidget::measurementAvailable);
    ThreadSignalSpy stopped(m_player.get(), &LogPlayerWidget::readingStopped);
    updates.clear();
    button(*m_player, "playButton")->click();
    QTRY_COMPARE(stopped.count(), 1);
    // The last record is shown again; the failed reads at the end of the log end the run.
    QCOMPARE(shownPositions(replies), Ints{2});
    QCOMPARE(updates.count(), 1);
    QCOMPARE(updates.at(0).at(0).value<long>(), 2L);
    QCOMPARE(child<QLabel>(*m_player, "logTime")->text(), QStringLiteral("log 2"));
}

void TestLogPlayer::jumps_data()
{
    QTest::addColumn<Ints>("detections");
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<Ints>("shown");
    QTest::addColumn<int>("selected");
    QTest::newRow("next change") << Ints{0, 0, 0, 1, 1} << 0 << true << Ints{3} << 3;
    QTest::newRow("next: none ahead reads to the end")
        << Ints{0, 0, 0, 0} << 1 << true << Ints{} << 3;
    QTest::newRow("previous change") << Ints{1, 0, 0, 0, 0} << 3 << false << Ints{0} << 0;
    QTest::newRow("previous change nearby") << Ints{0, 0, 2, 1, 1, 1} << 4 << false << Ints{2} << 2;
    QTest::newRow("previous at record 0") << Ints{0, 0, 0} << 0 << false << Ints{} << 0;
    QTest::newRow("previous at record 1") << Ints{0, 0, 0} << 1 << false << Ints{} << 0;
}

void TestLogPlayer::jumps()
{
    QFETCH(Ints, detections);
    QFETCH(int, from);
    QFETCH(bool, forward);
    QFETCH(Ints, shown);
    QFETCH(int, selected);
    const QString path = m_dir.filePath(QStringLiteral("jumps.ubh"));
    Longs timestamps;
    for (int i = 0; i < detections.size(); ++i) {
        timestamps << 1000 + quint64(i) * 40;
    }
    QVERIFY(PlayerLog::writeTimestamps(path, timestamps, detections));
    openAndRun(path);

    ThreadSignalSpy replies(m_player.get(), &LogPlayerWidget::measurementAvailable);
    button(*m_player, "startButton")->click();
    child<QDoubleSpinBox>(*m_player, "positionBox")->setValue(from);
    QCOMPARE(shownPositions(replies).last(), from);
    replies.clear();
    m_pacer.clear();

    ThreadSignalSpy stopped(m_player.get(), &LogPlayerWidget::readingStopped);
    button(*m_player, forward ? "nextButton" : "previousButton")->click();
    QTRY_COMPARE(stopped.count(), 1);
    QCOMPARE(shownPositions(replies), shown);
    // Records passed over are neither waited for nor shown.
    QCOMPARE(m_pacer.waits().size(), shown.size());
    QCOMPARE(child<QSlider>(*m_player, "progressSlider")->value(), selected);
    auto* table = child<LogRecordsTable>(*m_player, "recordsTableView");
    QVERIFY(table->isEnabled());
    QCOMPARE(table->currentIndex().row(), selected);
}

void TestLogPlayer::sliderDragRestartsRun()
{
    RecordingPacer sleeping(true);
    m_player->setPacer(&sleeping);
    const QString path = m_dir.filePath(QStringLiteral("drag.ubh"));
    Longs timestamps;
    for (int i = 0; i < 2000; ++i) {
        timestamps << 1000 + quint64(i) * 25;
    }
    QVERIFY(PlayerLog::writeTimestamps(path, timestamps));
    ThreadSignalSpy updates(m_player.get(), &LogPlayerWidget::readingUpdate);
    ThreadSignalSpy stopped(m_player.get(), &LogPlayerWidget::readingStopped);
    PlayerLog::open(*m_player, m_dialogs, path);
    QTRY_VERIFY(updates.count() >= 3);
    QVERIFY(button(*m_player, "stopButton")->isEnabled());

    auto* slider = child<QSlider>(*m_player, "progressSlider");
    slider->setSliderDown(true);
    // Pressing the slider ends the run.
    QTRY_COMPARE(stopped.count(), 1);
    ThreadSignalSpy replies(m_player.get(), &LogPlayerWidget::measurementAvailable);
    slider->setValue(1500);
    slider->setValue(1200);
    QCOMPARE(shownPositions(replies), (Ints{1500, 1200}));
    QCOMPARE(stopped.count(), 1);

    updates.clear();
    replies.clear();
    slider->setSliderDown(false);
    QTRY_VERIFY(replies.count() >= 2);
    // The run goes on from the released position.
    QCOMPARE(updates.at(0).at(0).value<long>(), 1200L);
    QCOMPARE(shownPositions(replies).mid(0, 2), (Ints{1200, 1201}));
    QTRY_VERIFY(button(*m_player, "stopButton")->isEnabled());
    button(*m_player, "stopButton")->click();
    QTRY_COMPARE(stopped.count(), 2);

    // Every update carries the log time of the record whose position it carries.
    for (const QVariantList& update : updates) {
        QCOMPARE(update.at(1).toString(), QStringLiteral("log %1").arg(update.at(0).value<long>()));
    }
}

void TestLogPlayer::unreadableRecords_data()
{
    QTest::addColumn<int>("damaged");
    QTest::addColumn<Ints>("shown");
    QTest::newRow("eleven absorbed") << 11 << Ints{0, 1, 2, 3};
    QTest::newRow("the twelfth ends the run") << 12 << Ints{0, 1};
}

void TestLogPlayer::unreadableRecords()
{
    QFETCH(int, damaged);
    QFETCH(Ints, shown);
    // Two good records, then the damaged ones (too few steps), then two good ones again.
    const QString good = m_dir.filePath(QStringLiteral("good.ubh"));
    QVERIFY(PlayerLog::writeTimestamps(good, {1000, 1025, 1050, 1075}));
    QFile file(good);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    file.close();
    const int third = text.indexOf("[timestamp]\n1050");
    QVERIFY(third > 0);
    QByteArray damage;
    for (int i = 0; i < damaged; ++i) {
        damage += "[timestamp]\n1040\n[logtime]\nbroken\n[scan]\n1000\n";
    }
    const QString path = m_dir.filePath(QStringLiteral("damaged.ubh"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(text.left(third) + damage + text.mid(third));
    out.close();

    ThreadSignalSpy replies(m_player.get(), &LogPlayerWidget::measurementAvailable);
    openAndRun(path);
    QCOMPARE(shownPositions(replies), shown);
}

void TestLogPlayer::replies()
{
    QVector<LogRecord> records;
    for (int i = 0; i < 3; ++i) {
        records << PlayerLog::record(i, 5000 + quint64(i) * 25, i + 1);
    }
    records[0].sensorCount = 2;
    records[0].sensorStatus = {0, 3, 0};
    records[0].auxiliaries = {0x8000};
    records[1].variableAreaStep = 4;
    records[1].variableAreaRange = 1234;
    records[1].variableAreaLevel = 77;
    records[1].variableAreaPosition = 900;
    records[1].variableAreaOffset = 50;
    records[1].variableAreaState = true;
    records[2].errorCode = QStringLiteral("1A");
    const QString path = m_dir.filePath(QStringLiteral("replies.ubh"));
    // Auxiliary outputs are logged only for a sensor that has some.
    QVERIFY(PlayerLog::write(path, records, "QEB-20LX", "Warning;Fault"));
    ThreadSignalSpy scans(m_player.get(), &LogPlayerWidget::measurementAvailable);
    ThreadSignalSpy areas(m_player.get(), &LogPlayerWidget::variableAreaAvailable);
    openAndRun(path);

    QCOMPARE(scans.count(), 3);
    const Converter geometry = m_player->converter();
    QCOMPARE(geometry.frontStep, 5);
    QCOMPARE(geometry.totalSteps, 20);
    QCOMPARE(geometry.lastStep, 10);
    for (int i = 0; i < 3; ++i) {
        const MeasurementResponse scan = scans.at(i).at(0).value<MeasurementResponse>();
        QVERIFY(scan.valid);
        QCOMPARE(scan.timeText, QStringLiteral("log %1").arg(i));
        QCOMPARE(scan.timestamp, records[i].timestamp * 1000);
        QCOMPARE(scan.ranges(), QVector<int>(PlayerLog::kSteps, 1000 + i));
        QCOMPARE(scan.detections(), records[i].detections);
        QCOMPARE(scan.converter.frontStep, 5);
        // Placed by the log's geometry, a metre out, not at the sensor's origin.
        const QVector<QPointF> points = scan.rangePoints(0, QPointF(), -1, 0);
        QCOMPARE(points.size(), PlayerLog::kSteps);
        for (const QPointF& point : points) {
            QVERIFY2(qAbs(std::hypot(point.x(), point.y()) - (1000 + i)) < 1,
                     qPrintable(QStringLiteral("%1, %2").arg(point.x()).arg(point.y())));
        }
    }
    const MeasurementResponse first = scans.at(0).at(0).value<MeasurementResponse>();
    QCOMPARE(first.slaveCount, 2);
    QCOMPARE(first.errorCodes(), (QVector<int>{0, 3, 0}));
    QCOMPARE(first.auxiliaries(), QVector<int>{0x8000});
    QCOMPARE(first.inputs(), QVector<int>{1});
    QCOMPARE(scans.at(2).at(0).value<MeasurementResponse>().errorText, QStringLiteral("1A"));

    // Only the record that carries variable-area data gives a reply.
    QCOMPARE(areas.count(), 1);
    const VariableAreaResponse area = areas.at(0).at(0).value<VariableAreaResponse>();
    QVERIFY(area.valid);
    QVERIFY(area.present);
    QCOMPARE(area.stepNumber, 4);
    QCOMPARE(area.distance, 1234);
    QCOMPARE(area.intensity, 77);
    QCOMPARE(area.linePosition, 900);
    QCOMPARE(area.lineOffset, 50);
    QCOMPARE(area.converter.totalSteps, 20);
}

void TestLogPlayer::openFailureAndAuxiliaryColumn()
{
    QSignalSpy opened(m_player.get(), &LogPlayerWidget::logFileOpened);
    PlayerLog::open(*m_player, m_dialogs, m_dir.filePath(QStringLiteral("missing.ubh")));
    QVERIFY(!m_player->isLogOpen());
    QCOMPARE(opened.count(), 0);
    const ScriptedUserDialogs::Request request = m_dialogs.requests().last();
    QCOMPARE(request.kind, UserDialogs::Critical);
    QCOMPARE(request.title, QStringLiteral("Skarnel"));
    QCOMPARE(request.text, QStringLiteral("Could not load the selected file."));
    QVERIFY(!button(*m_player, "playButton")->isEnabled());
    QVERIFY(button(*m_player, "openButton")->isEnabled());
    const ScriptedUserDialogs::Request open = m_dialogs.requests().first();
    QCOMPARE(open.title, QStringLiteral("Open Sensor Data"));
    QCOMPARE(open.filter, QStringLiteral("Log file (*.ubh)"));

    // Three auxiliary outputs show the AUX column; the panel shown before any log has it hidden,
    // and the error codes too.
    auto* table = child<LogRecordsTable>(*m_player, "recordsTableView");
    m_player->show();
    QVERIFY(table->isColumnHidden(LogRecordsModel::AuxiliaryColumn));
    QVERIFY(table->isColumnHidden(LogRecordsModel::ErrorCodeColumn));
    const QString path = m_dir.filePath(QStringLiteral("aux.ubh"));
    QVERIFY(PlayerLog::write(path, {PlayerLog::record(0, 1000)}, "QEB-20LX", "A;B;C"));
    QSignalSpy areas(m_player.get(), &LogPlayerWidget::areaModelLoaded);
    QSignalSpy settings(m_player.get(), &LogPlayerWidget::settingModelLoaded);
    QSignalSpy maps(m_player.get(), &LogPlayerWidget::areaInputMapModelLoaded);
    QSignalSpy started(m_player.get(), &LogPlayerWidget::measurementStarted);
    openAndRun(path);
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.at(0).at(0).toString(), QStringLiteral("QEB-20LX"));
    // The texts as they were written into the log; a line end was added to each.
    QCOMPARE(areas.at(0).at(0).toString(), QStringLiteral("Area=1"));
    QCOMPARE(settings.at(0).at(0).toString(), QStringLiteral("scan_filter=2"));
    QCOMPARE(maps.at(0).at(0).toString(), QStringLiteral("Map=00|01"));
    QCOMPARE(started.count(), 1);
    QVERIFY(!table->isColumnHidden(LogRecordsModel::AuxiliaryColumn));
    QCOMPARE(child<QLineEdit>(*m_player, "filenameLine")->text(), path);
    // The folder of the log is where the next dialog starts.
    QCOMPARE(QDir::currentPath(), QFileInfo(path).absolutePath());
}

void TestLogPlayer::filesWithoutALogHeaderAreRefused_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("failingRead");
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("carriage returns only") << QByteArray(1000, '\r') << false;
    QTest::newRow("NUL bytes") << QByteArray(1 << 20, '\0') << false;
    QTest::newRow("a table") << QByteArray("timestamp;step 0\n1;1200\n") << false;
    // A file that opens and fails every read, as one on a failing stick or a share gone does.
    QTest::newRow("a read that fails") << QByteArray() << true;
}

void TestLogPlayer::filesWithoutALogHeaderAreRefused()
{
    // Such files opened without a word, as logs of no records.
    QFETCH(QByteArray, text);
    QFETCH(bool, failingRead);
    // A log open before is closed for the new one; its name and time must not stay behind.
    const QString before = m_dir.filePath(QStringLiteral("before.ubh"));
    QVERIFY(PlayerLog::writeTimestamps(before, {1000, 1025, 1050}));
    openAndRun(before);
    const QString path =
        m_dir.filePath(failingRead ? QStringLiteral("failing.ubh") : QStringLiteral("foreign.ubh"));
    if (failingRead) {
        // Reading this process's memory from its start fails every time with an I/O error.
        QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), path));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(text), qint64(text.size()));
        file.close();
    }
    QSignalSpy opened(m_player.get(), &LogPlayerWidget::logFileOpened);
    QSignalSpy started(m_player.get(), &LogPlayerWidget::measurementStarted);
    QSignalSpy stopped(m_player.get(), &LogPlayerWidget::measurementStopped);
    PlayerLog::open(*m_player, m_dialogs, path);
    QVERIFY(!m_player->isLogOpen());
    QCOMPARE(opened.count(), 0);
    QCOMPARE(started.count(), 0);
    QCOMPARE(stopped.count(), 1);
    const ScriptedUserDialogs::Request request = m_dialogs.requests().last();
    QCOMPARE(request.kind, UserDialogs::Critical);
    QCOMPARE(request.title, QStringLiteral("Skarnel"));
    QCOMPARE(request.text, QStringLiteral("Could not load the selected file."));
    QVERIFY(!button(*m_player, "playButton")->isEnabled());
    QVERIFY(button(*m_player, "openButton")->isEnabled());
    QVERIFY(child<QLineEdit>(*m_player, "filenameLine")->text().isEmpty());
    QVERIFY(child<QLabel>(*m_player, "logTime")->text().isEmpty());
    QCOMPARE(child<QSlider>(*m_player, "progressSlider")->value(), 0);
    QCOMPARE(m_player->recordsModel()->rowCount(), 0);

    // A log opens after it as ever.
    const QString log = m_dir.filePath(QStringLiteral("good.ubh"));
    QVERIFY(PlayerLog::writeTimestamps(log, {1000, 1025}));
    openAndRun(log);
    QCOMPARE(opened.count(), 1);
    QCOMPARE(m_player->recordsModel()->rowCount(), 2);
}

void TestLogPlayer::logsWithoutARecordAreTold_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("why");

    const QString loneReturns =
        QStringLiteral("its lines end in a carriage return alone, which no log is written with.");
    const QString cut = QStringLiteral("it ends inside its header, as a recording cut short does.");
    QTest::newRow("lines ending in a carriage return alone") << "returns" << loneReturns;
    QTest::newRow("cut inside a line of its header") << "mid-line" << cut;
    QTest::newRow("cut before its capture mode") << "before-mode" << cut;
    QTest::newRow("a header and no record")
        << "no-record" << QStringLiteral("it ends with its header, before a first scan.");
}

// Such logs opened as logs without records, without a word of what was wrong with them.
void TestLogPlayer::logsWithoutARecordAreTold()
{
    QFETCH(QString, damage);
    QFETCH(QString, why);
    const QString path = m_dir.filePath(QStringLiteral("damaged-%1.ubh").arg(damage));
    if (damage == QLatin1String("no-record")) {
        QVERIFY(PlayerLog::write(path, {}));
    } else {
        QVERIFY(PlayerLog::writeTimestamps(path, {1000, 1025, 1050}));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        file.close();
        if (damage == QLatin1String("returns")) {
            bytes.replace('\n', '\r');
        } else if (damage == QLatin1String("mid-line")) {
            bytes.truncate(bytes.indexOf("[areaRecord]") + 5);
        } else {
            bytes.truncate(bytes.indexOf("[captureMode]"));
        }
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), qint64(bytes.size()));
        file.close();
    }
    QSignalSpy opened(m_player.get(), &LogPlayerWidget::logFileOpened);
    QSignalSpy started(m_player.get(), &LogPlayerWidget::measurementStarted);
    PlayerLog::open(*m_player, m_dialogs, path);
    QVERIFY(!m_player->isLogOpen());
    QCOMPARE(opened.count(), 0);
    QCOMPARE(started.count(), 0);
    const ScriptedUserDialogs::Request request = m_dialogs.requests().last();
    QCOMPARE(request.kind, UserDialogs::Critical);
    QCOMPARE(request.text, QStringLiteral("Could not load the selected file.\n"
                                          "The log holds no readable record: ") +
                               why);
    QVERIFY(!button(*m_player, "playButton")->isEnabled());
    QVERIFY(child<QLineEdit>(*m_player, "filenameLine")->text().isEmpty());
}

void TestLogPlayer::shellClosesLogOnOpen_data()
{
    QTest::addColumn<bool>("useStop");
    QTest::newRow("closeLog") << false;
    QTest::newRow("stop") << true;
}

void TestLogPlayer::shellClosesLogOnOpen()
{
    QFETCH(bool, useStop);
    const QString path = m_dir.filePath(QStringLiteral("other.ubh"));
    QVERIFY(PlayerLog::writeTimestamps(path, {1000, 1025}));
    // As the shell does with a log of another model while a sensor is connected.
    connect(m_player.get(), &LogPlayerWidget::logFileOpened, this,
            [&] { useStop ? m_player->stop() : m_player->closeLog(); });
    QSignalSpy areas(m_player.get(), &LogPlayerWidget::areaModelLoaded);
    QSignalSpy started(m_player.get(), &LogPlayerWidget::measurementStarted);
    QSignalSpy stopped(m_player.get(), &LogPlayerWidget::measurementStopped);
    ThreadSignalSpy replies(m_player.get(), &LogPlayerWidget::measurementAvailable);
    PlayerLog::open(*m_player, m_dialogs, path);
    QVERIFY(!m_player->isLogOpen());
    QCOMPARE(areas.count(), 0);
    QCOMPARE(started.count(), 0);
    QCOMPARE(stopped.count(), 1);
    QVERIFY(!button(*m_player, "playButton")->isEnabled());
    QVERIFY(!button(*m_player, "nextButton")->isEnabled());
    QVERIFY(button(*m_player, "openButton")->isEnabled());
    QCOMPARE(m_player->recordsModel()->rowCount(), 0);
    QCoreApplication::processEvents();
    QCOMPARE(replies.count(), 0);
}

void TestLogPlayer::closedWhileIndexing()
{
    const QString path = m_dir.filePath(QStringLiteral("indexing.ubh"));
    QVERIFY(PlayerLog::writeTimestamps(path, {1000, 1025, 1050}));
    QSignalSpy opened(m_player.get(), &LogPlayerWidget::logFileOpened);
    QSignalSpy areas(m_player.get(), &LogPlayerWidget::areaModelLoaded);
    QSignalSpy stopped(m_player.get(), &LogPlayerWidget::measurementStopped);
    // The shell closes the log from an event that arrives while the index is built: the first
    // progress the reading reports.
    auto* loading = child<QWidget>(*m_player, "loadingWidget");
    bool armed = false;
    auto* progress = child<QProgressBar>(*m_player, "loadingProgress");
    QMetaObject::Connection arm = connect(progress, &QProgressBar::valueChanged, this, [&] {
        if (!armed) {
            armed = true;
            m_player->closeLog();
        }
    });
    PlayerLog::open(*m_player, m_dialogs, path);
    disconnect(arm);
    QVERIFY(armed);
    QVERIFY(!m_player->isLogOpen());
    QCOMPARE(opened.count(), 0);
    QCOMPARE(areas.count(), 0);
    QCOMPARE(stopped.count(), 1);
    QVERIFY(!button(*m_player, "playButton")->isEnabled());
    QVERIFY(loading->isHidden());
    QVERIFY(child<QLineEdit>(*m_player, "filenameLine")->text().isEmpty());
}

void TestLogPlayer::headerOfManyLinesLetsEventsIn_data()
{
    QTest::addColumn<QByteArray>("filler");
    QTest::newRow("empty lines") << QByteArray(1 << 20, '\n');
    QTest::newRow("lines of one bracket") << QByteArray("[\n").repeated(1 << 19);
}

void TestLogPlayer::headerOfManyLinesLetsEventsIn()
{
    // The header was read in one go: millions of short lines before the records held the
    // interface up for seconds before the first event came through.
    QFETCH(QByteArray, filler);
    const QString path = m_dir.filePath(QStringLiteral("long-header.ubh"));
    QVERIFY(PlayerLog::writeTimestamps(path, {1000, 1025}));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    const int records = bytes.indexOf("[timestamp]");
    QVERIFY(records > 0);
    bytes.insert(records, filler);
    QVERIFY(file.seek(0));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
    file.close();

    // A call queued as the open begins must come through before the records are indexed.
    bool indexing = false;
    bool calledWhileReadingTheHeader = false;
    connect(m_player->recordsModel()->logHandler(), &KivLogHandler::initializationStarted, this,
            [&] { QTimer::singleShot(0, this, [&] { calledWhileReadingTheHeader = !indexing; }); });
    connect(m_player->recordsModel()->logHandler(), &KivLogHandler::initProgress, this,
            [&] { indexing = true; });
    openAndRun(path);
    QVERIFY(indexing);
    QVERIFY(calledWhileReadingTheHeader);
    QCOMPARE(m_player->recordsModel()->rowCount(), 2);
    QCOMPARE(m_player->logModel(), QStringLiteral("QEB-20LX"));
}

void TestLogPlayer::openLogOfRecords(int count)
{
    QList<quint64> timestamps;
    for (int i = 0; i < count; ++i) {
        timestamps << 1000 + 25 * quint64(i);
    }
    const QString path = m_dir.filePath(QStringLiteral("records-%1.ubh").arg(count));
    QVERIFY(PlayerLog::writeTimestamps(path, timestamps));
    openAndRun(path);
}

void TestLogPlayer::marksFile_data()
{
    QTest::addColumn<QByteArray>("content");
    // What the marks are after the open; a file that is refused leaves them as they were (99).
    QTest::addColumn<Ints>("marks");
    QTest::addColumn<QString>("message");
    // A refusal is critical; marks left out are told as a warning.
    QTest::addColumn<int>("kind");
    const int none = -1;
    const int refused = UserDialogs::Critical;
    const int warned = UserDialogs::Warning;
    QTest::newRow("three marks") << QByteArray("1 20 300 ") << Ints{1, 20, 300} << QString()
                                 << none;
    QTest::newRow("empty file") << QByteArray() << Ints{} << QString() << none;
    QTest::newRow("order kept") << QByteArray("7 3 250 ") << Ints{7, 3, 250} << QString() << none;
    // Duplicates and positions outside the log were taken, saved again with the others, and
    // no key press could take them out.
    QTest::newRow("repeated marks are left out")
        << QByteArray("7 3 7 3 7 ") << Ints{7, 3}
        << QStringLiteral("left out: 0 outside the records of the open log, 3 repeated.") << warned;
    QTest::newRow("marks before the first record are left out")
        << QByteArray("4 -2\r\n6\n") << Ints{4, 6}
        << QStringLiteral("left out: 1 outside the records of the open log, 0 repeated.") << warned;
    QTest::newRow("marks past the last record are left out")
        << QByteArray("300 301 2147483647 300 ") << Ints{300}
        << QStringLiteral("left out: 2 outside the records of the open log, 1 repeated.") << warned;
    // A word of another text file made every mark the user had the first scan's, silently.
    QTest::newRow("a word is refused")
        << QByteArray("4 x5 -2 ") << Ints{99} << QStringLiteral("\"x5\" is not a scan position")
        << refused;
    QTest::newRow("a number beyond any position is refused")
        << QByteArray("4 99999999999 ") << Ints{99}
        << QStringLiteral("\"99999999999\" is not a scan position") << refused;
    // A huge file was read whole, holding the window while it filled the memory.
    QTest::newRow("a file far larger than marks is refused")
        << QByteArray(4 * 1024 * 1024 + 1, ' ') << Ints{99}
        << QStringLiteral("is too large for a log mark file") << refused;
}

void TestLogPlayer::marksFile()
{
    QFETCH(QByteArray, content);
    QFETCH(Ints, marks);
    QFETCH(QString, message);
    QFETCH(int, kind);
    openLogOfRecords(301);
    const QString path = m_dir.filePath(QStringLiteral("marks.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();
    m_player->recordsModel()->setMarks({99});
    const int asked = m_dialogs.requests().size();
    m_dialogs.answerFileName(path);
    button(*m_player, "openMarkButton")->click();
    QCOMPARE(m_player->recordsModel()->marks(), marks);
    const QList<ScriptedUserDialogs::Request> requests = m_dialogs.requests().mid(asked);
    QCOMPARE(requests.first().title, QStringLiteral("Open log marks"));
    QCOMPARE(requests.first().filter, QStringLiteral("Log mark file (*.txt)"));
    QCOMPARE(requests.size(), message.isEmpty() ? 1 : 2);
    if (!message.isEmpty()) {
        QCOMPARE(int(requests.last().kind), kind);
        QVERIFY2(requests.last().text.contains(message), qPrintable(requests.last().text));
        QCOMPARE(requests.last().text.contains(QStringLiteral("The marks are unchanged.")),
                 kind == int(UserDialogs::Critical));
    }
}

void TestLogPlayer::marksFromNoFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("why");

    QTest::newRow("folder") << "folder"
                            << "not a file";
    QTest::newRow("named pipe") << "pipe"
                                << "not a file";
    // A file that opens and then fails every read, as one on a failing stick or a share gone
    // does: the marks set by hand became none, without a word.
    QTest::newRow("a file whose reads fail") << "failing" << QString::fromLocal8Bit(strerror(EIO));
}

// A name that stands for a folder or a named pipe, or a file that cannot be read, is refused
// with a message and the marks stay: a pipe was read as far as its end, which held the window
// until something wrote to it and closed it.
void TestLogPlayer::marksFromNoFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, why);
    openLogOfRecords(101);
    QString path = m_dir.filePath(QStringLiteral("marks-%1.txt").arg(kind));
    const QByteArray inPipe = "4 5 ";
    HeldPipe held;
    if (kind == QLatin1String("pipe")) {
        QVERIFY(held.create(path, inPipe));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(path));
    } else {
        path = QStringLiteral("/proc/self/mem");
    }
    m_player->recordsModel()->setMarks({99});
    const int asked = m_dialogs.requests().size();
    m_dialogs.answerFileName(path);
    button(*m_player, "openMarkButton")->click();

    if (kind == QLatin1String("pipe")) {
        QCOMPARE(held.release(), inPipe);
    }
    QCOMPARE(m_player->recordsModel()->marks(), Ints{99});
    const QList<ScriptedUserDialogs::Request> requests = m_dialogs.requests().mid(asked);
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests.last().kind, UserDialogs::Critical);
    QCOMPARE(requests.last().text, QStringLiteral("The log mark file \"%1\" could not be read: %2")
                                       .arg(QDir::toNativeSeparators(path), why));
}

void TestLogPlayer::marksReadBack()
{
    openLogOfRecords(301);
    LogRecordsModel* model = m_player->recordsModel();
    const QString path = m_dir.filePath(QStringLiteral("saved.txt"));
    model->setMarks({1, 20, 300});
    m_dialogs.answerFileName(path);
    button(*m_player, "saveMarkButton")->click();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("1 20 300 "));
    file.close();

    // Marks equal to the current ones leave the table as it is.
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);
    m_dialogs.answerFileName(path);
    button(*m_player, "openMarkButton")->click();
    QCOMPARE(model->marks(), (Ints{1, 20, 300}));
    QCOMPARE(resets.count(), 0);

    // No marks give an empty file.
    model->setMarks({});
    QCOMPARE(resets.count(), 1);
    m_dialogs.answerFileName(path);
    button(*m_player, "saveMarkButton")->click();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray());
}

void TestLogPlayer::marksSavedOnlyAsLargeAsTheyAreRead()
{
    // Marks that made a file larger than a mark file is read were saved: a file the program
    // then refused to open.
    const QString path = m_dir.filePath(QStringLiteral("many.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("1 2 3 ");
    file.close();
    Ints many;
    for (int i = 0; i < 600000; ++i) {
        many << 1000000 + i;
    }
    m_player->recordsModel()->setMarks(many);
    const int asked = m_dialogs.requests().size();
    m_dialogs.answerFileName(path);
    button(*m_player, "saveMarkButton")->click();
    const QList<ScriptedUserDialogs::Request> requests = m_dialogs.requests().mid(asked);
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests.last().kind, UserDialogs::Critical);
    QCOMPARE(requests.last().text,
             QStringLiteral("The marks were not saved to \"%1\": 600000 marks make a file larger "
                            "than a log mark file may be. The file is unchanged.")
                 .arg(QDir::toNativeSeparators(path)));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("1 2 3 "));

    // At the limit they are saved, and read back whole.
    many.clear();
    QByteArray content;
    for (int i = 0; content.size() + 8 <= 4 * 1024 * 1024; ++i) {
        many << 1000000 + i;
        content += QByteArray::number(1000000 + i) + ' ';
    }
    m_player->recordsModel()->setMarks(many);
    m_dialogs.answerFileName(path);
    button(*m_player, "saveMarkButton")->click();
    QCOMPARE(m_dialogs.requests().size(), asked + 3);
    file.close();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
}

// A name looked at as a file and then opened could be a named pipe by then: the open waited for
// a writer for ever.
void TestLogPlayer::marksOfANameSwappedForAPipe()
{
    openLogOfRecords(10);
    const QString path = m_dir.filePath(QStringLiteral("swapped.txt"));
    SwappedName name;
    QVERIFY(name.start(path, "1 2 "));
    int taken = 0;
    int refused = 0;
    for (int i = 0; i < 5000; ++i) {
        m_player->recordsModel()->setMarks({5});
        m_dialogs.answerFileName(path);
        button(*m_player, "openMarkButton")->click();
        const Ints marks = m_player->recordsModel()->marks();
        if (marks == Ints{1, 2}) {
            ++taken;
        } else {
            QCOMPARE(marks, Ints{5});
            ++refused;
        }
    }
    name.stop();
    QCOMPARE(name.waitedOn(), 0);
    QVERIFY(taken > 0);
    QVERIFY(refused > 0);
}

void TestLogPlayer::marksSaveUsesNameAsTyped()
{
    m_player->recordsModel()->setMarks({5});
    const QString bare = m_dir.filePath(QStringLiteral("bare"));
    m_dialogs.answerFileName(bare);
    button(*m_player, "saveMarkButton")->click();
    QCOMPARE(m_dialogs.requests().last().saveNameRule, UserDialogs::ExactName);
    QCOMPARE(m_dialogs.requests().last().title, QStringLiteral("Save log marks"));
    QVERIFY(QFile::exists(bare));
    QVERIFY(!QFile::exists(bare + QStringLiteral(".txt")));
}

void TestLogPlayer::marksSaveFailureIsTold()
{
    // A file that could not be written was left unsaid: the user took the marks as saved.
    m_player->recordsModel()->setMarks({5});
    const QString path = m_dir.filePath(QStringLiteral("no-such-folder/marks.txt"));
    m_dialogs.answerFileName(path);
    button(*m_player, "saveMarkButton")->click();
    QVERIFY(!QFile::exists(path));
    const ScriptedUserDialogs::Request told = m_dialogs.requests().last();
    QCOMPARE(told.kind, UserDialogs::Critical);
    QVERIFY2(told.text.startsWith(QStringLiteral("The marks could not be saved to \"%1\": ")
                                      .arg(QDir::toNativeSeparators(path))),
             qPrintable(told.text));
}

QTEST_MAIN(TestLogPlayer)
#include "tst_logplayer.moc"
