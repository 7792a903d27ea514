// The main window's handling of scans against the emulator over TCP: the live scan on the plot and
// the I/O monitor, the area the inputs select, repeated time stamps, the cursor text and the scan
// step picked on the plot, with the sensor's and an open log's geometry, the marks a user sets
// on a replayed log, and a log record of an enormous scan line or a log of an enormous header shown
// without holding the window.
#include <QAction>
#include <QDockWidget>
#include <QGraphicsPathItem>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLCDNumber>
#include <QScopeGuard>
#include <QSlider>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "app/applicationdirectory.h"
#include "app/configfile.h"
#include "app/mainwindow.h"
#include "connectingfixture.h"
#include "logs/logplayerwidget.h"
#include "logs/logrecordsmodel.h"
#include "logs/logrecordstable.h"
#include "plot/graphicsview.h"
#include "plot/measurementplot.h"
#include "plot/viewlayertableview.h"
#include "plot/viewlayerwidget.h"
#include "sensor/kivinformation.h"
#include "sensor/measurementworker.h"
#include "tests/logs/playerlog.h"
#include "tests/support/screenshot.h"
#include "tools/scrambler/scrambledcontainer.h"
#include "ui_mainwindow.h"

namespace {

using Ints = QVector<int>;

const QString kUnset = QStringLiteral("The current area is Unset");
const QString kOutputDemo =
    QStringLiteral("The current area is Output Demo and No Laser emission type.");
const QString kLaserOff = QStringLiteral("The current area is No Laser emission type");
// The one area whose outputs the sensor's profile shows in their independent form; no other case
// selects it.
constexpr int kIndependentArea = 7;
// What the profile shows of the outputs in their independent form: the detection word plus this,
// above any detection word.
constexpr int kIndependentOffset = 100000;

/// The longest time between two turns of the event loop while it runs.
class LoopTurns
{
public:
    LoopTurns()
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longest = qMax(m_longest, m_clock.elapsed() - m_last);
            m_last = m_clock.elapsed();
        });
        m_clock.start();
        m_timer.start();
    }

    qint64 longest() const { return qMax(m_longest, m_clock.elapsed() - m_last); }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

/// Writes `bytes` to `path` with `filler` repeated `count` times in front of its first record.
bool insertBeforeRecords(const QString& path, const QByteArray& filler, int count)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) {
        return false;
    }
    QByteArray bytes = file.readAll();
    const int records = bytes.indexOf("[timestamp]\n");
    bytes.insert(records, filler.repeated(count));
    return records > 0 && file.seek(0) && file.write(bytes) == bytes.size();
}

}  // namespace

class TestMainWindowDispatch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void liveScanReachesPlotAndMonitor();
    void monitorValues_data();
    void monitorValues();
    void areaStatus_data();
    void areaStatus();
    void sameAreaTwiceSetOnce();
    void independentOutputHoldsWhileTheAreaStays();
    void areaSwitchingSensor();
    void repeatedTimestamps_data();
    void repeatedTimestamps();
    void cursorText_data();
    void cursorText();
    void stepSelection_data();
    void stepSelection();
    void logReplayAndItsGeometry();
    void longScanLineKeepsTheWindowTurning();
    void longHeaderKeepsTheWindowTurning_data();
    void longHeaderKeepsTheWindowTurning();
    void logMarks();
    // It leaves the window in edition mode.
    void editionScansClearStatusAndDraw();
    // Last: the window goes.
    void windowGoesWithALogOpen();

private:
    /// A scan of the connected sensor's geometry with every step at `distance`.
    MeasurementResponse scan(quint64 timestamp, int distance, const Ints& inputs = {},
                             const Ints& detections = {}, const Ints& auxiliaries = {});
    int pathElements() const;
    QString statusText() const;

    ConnectingFixture m_fixture;
    EmulatorProcess m_emulator;
    std::unique_ptr<MainWindow> m_window;
    quint64 m_nextTimestamp = 1000000;
};

void TestMainWindowDispatch::initTestCase()
{
    QVERIFY(m_fixture.setUpFolder());
    m_fixture.reset();
    // The emulated sensor's profile as a product shows one of its areas' outputs in an
    // independent form of their own, told apart from the detection word itself.
    const QString profile = applicationDirectory() + QStringLiteral("/plugins/zx-emu-40.set");
    QJsonObject model = loadJsonFile(profile);
    QJsonObject outputs = model.value(QStringLiteral("output_settings")).toObject();
    QVERIFY(outputs.contains(QStringLiteral("independent_visible")));
    outputs.insert(
        QStringLiteral("independent_visible"),
        QStringLiteral("(function(area) { return area.id === %1; })").arg(kIndependentArea));
    outputs.insert(QStringLiteral("output_value"),
                   QStringLiteral("(function(detection, independent) { return String(independent "
                                  "? detection + %1 : detection); })")
                       .arg(kIndependentOffset));
    model.insert(QStringLiteral("output_settings"), outputs);
    QVERIFY(writeScrambledFile(profile, QJsonDocument(model).toJson()));
    QVERIFY(ConnectingFixture::startEmulator(m_emulator, EmulatorProcess::Tcp));
    m_window = m_fixture.makeWindow();
    QVERIFY(ConnectingFixture::connectEthernet(*m_window, m_emulator));
    QVERIFY(m_window->ui->actionMonitoring->isChecked());
    // Area 20 as the sensor would hold it after being cleared: every region unset.
    AreaTableModel& areas = *m_window->areaTableModel;
    areas.deleteLocalArea(20);
    areas.setRemoteContent(20, areas.localContent(20));
    areas.resetAreas();
    QVERIFY(areas.remoteArea(20)->isUnset());
}

void TestMainWindowDispatch::cleanupTestCase()
{
    m_window.reset();
    setApplicationDirectory(QString());
}

MeasurementResponse TestMainWindowDispatch::scan(quint64 timestamp, int distance,
                                                 const Ints& inputs, const Ints& detections,
                                                 const Ints& auxiliaries)
{
    MeasurementResponse response(m_window->device.getConverter(),
                                 m_window->device.getInformation(false));
    const Converter converter = m_window->device.getConverter();
    response.setRanges(Ints(converter.lastStep - converter.firstStep + 1, distance));
    response.setInputs(inputs);
    response.setDetections(detections);
    response.setAuxiliaries(auxiliaries);
    response.timestamp = timestamp;
    response.valid = true;
    return response;
}

int TestMainWindowDispatch::pathElements() const
{
    return m_window->measurementPlotWidget.rangesPlot()->pathItem()->path().elementCount();
}

QString TestMainWindowDispatch::statusText() const
{
    return m_window->sensorErrorLabel.isVisibleTo(m_window.get())
               ? m_window->sensorErrorLabel.text()
               : QString();
}

void TestMainWindowDispatch::liveScanReachesPlotAndMonitor()
{
    const Converter converter = m_window->device.getConverter();
    const int steps = converter.lastStep - converter.firstStep + 1;
    QVERIFY(steps > 100);
    // The polygon of free space: the sensor, one point per measured step, back to the sensor.
    QTRY_COMPARE_WITH_TIMEOUT(pathElements(), steps + 2, ConnectingFixture::kGiveUpMs);
    QVERIFY(m_window->busyLabel.isVisibleTo(m_window.get()));
    QVERIFY(m_window->ui->actionPlay->isChecked());

    QVERIFY(m_emulator.control("inputs 3"));
    QTRY_COMPARE_WITH_TIMEOUT(m_window->inputOutputWidget->inputNumber(), 3,
                              ConnectingFixture::kGiveUpMs);
    QCOMPARE(m_window->inputOutputWidget->areaNumber(),
             m_window->areaInputMapWidget->remoteArea(3));
    QVERIFY(m_window->inputOutputWidget->detectionNumber() >= 0);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->areaSelector->currentSelectedIndex(),
                              m_window->areaInputMapWidget->remoteArea(3),
                              ConnectingFixture::kGiveUpMs);

    // The remaining cases feed their own scans: the live stream stops.
    m_window->ui->actionPlay->setChecked(false);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->device.measurementWorker()->isRunning(),
                             ConnectingFixture::kGiveUpMs);
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->ui->actionPlay->isChecked(), ConnectingFixture::kGiveUpMs);
    QTRY_COMPARE_WITH_TIMEOUT(pathElements(), 0, ConnectingFixture::kGiveUpMs);
    QCOMPARE(m_window->inputOutputWidget->inputNumber(), 0);
}

void TestMainWindowDispatch::monitorValues_data()
{
    QTest::addColumn<Ints>("inputs");
    QTest::addColumn<Ints>("detections");
    QTest::addColumn<Ints>("auxiliaries");
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("detection");
    QTest::addColumn<int>("auxiliary");

    QTest::newRow("empty vectors") << Ints{} << Ints{} << Ints{} << -1 << -1 << -1;
    QTest::newRow("the master's values of a group")
        << Ints{2, 5, 6} << Ints{7, 1, 3} << Ints{4} << 2 << 7 << 4;
    QTest::newRow("single values") << Ints{1} << Ints{0} << Ints{2} << 1 << 0 << 2;
}

void TestMainWindowDispatch::monitorValues()
{
    QFETCH(Ints, inputs);
    QFETCH(Ints, detections);
    QFETCH(Ints, auxiliaries);
    QFETCH(int, input);
    QFETCH(int, detection);
    QFETCH(int, auxiliary);

    m_window->measurementReady(scan(++m_nextTimestamp, 1500, inputs, detections, auxiliaries));
    InputOutputWidget* monitor = m_window->inputOutputWidget;
    QCOMPARE(monitor->inputNumber(), input);
    // The sensor's own input map answers 0 for a number outside it, -1 included.
    QCOMPARE(monitor->areaNumber(), m_window->areaInputMapWidget->remoteArea(input));
    if (input < 0) {
        QCOMPARE(monitor->areaNumber(), 0);
    }
    QCOMPARE(monitor->detectionNumber(), detection);
    QCOMPARE(monitor->auxiliaryNumber(), auxiliary);
}

void TestMainWindowDispatch::areaStatus_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<Ints>("outputDemo");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("shown");

    QTest::newRow("area with regions") << 1 << Ints{} << QString() << true;
    QTest::newRow("area without regions") << 20 << Ints{} << kUnset << true;
    QTest::newRow("output demo") << 2 << Ints{2} << kOutputDemo << false;
    QTest::newRow("laser off") << 0 << Ints{} << kLaserOff << false;
    QTest::newRow("laser off and output demo") << 0 << Ints{0} << kLaserOff << false;
}

void TestMainWindowDispatch::areaStatus()
{
    QFETCH(int, area);
    QFETCH(Ints, outputDemo);
    QFETCH(QString, status);
    QFETCH(bool, shown);

    m_window->areaTableModel->setOutputDemoArea(outputDemo);
    m_window->selectedArea = -1;
    m_window->setStatusErrorText(QStringLiteral("before"));
    m_window->areaView->setArea({});
    // The sensor's map: input i selects area i.
    QCOMPARE(m_window->areaInputMapWidget->remoteArea(area), area);

    m_window->measurementReady(scan(++m_nextTimestamp, 1500, {area}, {0}, {0}));
    QCOMPARE(statusText(), status.isEmpty() ? QString() : QStringLiteral("<b>%1</b>").arg(status));
    QCOMPARE(m_window->selectedArea, area);
    QCOMPARE(m_window->areaSelector->currentSelectedIndex(), area);
    QCOMPARE(m_window->areaView->area(),
             shown ? m_window->areaTableModel->remoteArea(area) : QSharedPointer<AreaObject>());

    // The text stayed in the old language until the area changed: with the scan at rest, no
    // next scan told it again.
    m_window->ui->actionJapanese->trigger();
    const QString japanese = QCoreApplication::translate("MainWindow", qPrintable(status));
    QVERIFY(status.isEmpty() || japanese != status);
    QTRY_COMPARE_WITH_TIMEOUT(
        statusText(), status.isEmpty() ? QString() : QStringLiteral("<b>%1</b>").arg(japanese),
        ConnectingFixture::kGiveUpMs);
    m_window->ui->actionEnglish->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(
        statusText(), status.isEmpty() ? QString() : QStringLiteral("<b>%1</b>").arg(status),
        ConnectingFixture::kGiveUpMs);
    m_window->areaTableModel->setOutputDemoArea({});
}

void TestMainWindowDispatch::sameAreaTwiceSetOnce()
{
    m_window->selectedArea = -1;
    m_window->measurementReady(scan(++m_nextTimestamp, 1500, {20}, {0}, {0}));
    QCOMPARE(statusText(), QStringLiteral("<b>%1</b>").arg(kUnset));
    QVERIFY(m_window->areaView->area());

    // Whatever replaced them meanwhile stays: the same area is not looked up again.
    m_window->setStatusErrorText(QStringLiteral("kept"));
    m_window->areaView->setArea({});
    m_window->measurementReady(scan(++m_nextTimestamp, 1500, {20}, {0}, {0}));
    QCOMPARE(statusText(), QStringLiteral("<b>kept</b>"));
    QVERIFY(!m_window->areaView->area());
    QCOMPARE(m_window->inputOutputWidget->areaNumber(), 20);
}

// The outputs of an area that the profile shows in their independent form were shown so at the
// scan that selected the area only: every scan after it, the same area, put the plain form back.
void TestMainWindowDispatch::independentOutputHoldsWhileTheAreaStays()
{
    MainWindow& w = *m_window;
    InputOutputWidget* monitor = w.inputOutputWidget;
    const auto* shown = monitor->findChild<QLCDNumber*>(QStringLiteral("outputValue"));
    QVERIFY(shown);
    // The detection word changes as the scene moves, and the display follows it at its own
    // pace: only the form it shows is compared.
    const auto independent = [shown] { return shown->intValue() >= kIndependentOffset; };
    for (int area : {0, 3, kIndependentArea}) {
        QCOMPARE(w.areaInputMapWidget->remoteArea(area), area);
    }
    // The live scan of the sensor, its inputs selecting the area.
    QVERIFY(m_emulator.control("inputs 3"));
    w.ui->actionPlay->trigger();
    const auto stop = qScopeGuard([&w] {
        w.ui->actionPlay->setChecked(false);
        QTRY_VERIFY_WITH_TIMEOUT(!w.device.measurementWorker()->isRunning(),
                                 ConnectingFixture::kGiveUpMs);
    });
    QTRY_VERIFY_WITH_TIMEOUT(w.device.measurementWorker()->isRunning(),
                             ConnectingFixture::kGiveUpMs);
    QTRY_COMPARE_WITH_TIMEOUT(monitor->areaNumber(), 3, ConnectingFixture::kGiveUpMs);
    QTRY_VERIFY_WITH_TIMEOUT(!independent(), ConnectingFixture::kGiveUpMs);

    QVERIFY(m_emulator.control("inputs " + QByteArray::number(kIndependentArea)));
    QTRY_COMPARE_WITH_TIMEOUT(monitor->areaNumber(), kIndependentArea,
                              ConnectingFixture::kGiveUpMs);
    QTRY_VERIFY_WITH_TIMEOUT(independent(), ConnectingFixture::kGiveUpMs);
    // Scan after scan of the same area, and well past the monitor's refresh of its numbers.
    int scans = 0;
    QObject watch;
    connect(w.device.measurementWorker(), &MeasurementWorker::cycleReady, &watch,
            [&scans] { ++scans; });
    QElapsedTimer clock;
    clock.start();
    while (scans < 40 || clock.elapsed() < 2000) {
        QVERIFY2(clock.elapsed() < ConnectingFixture::kGiveUpMs, "The scans stopped");
        QTest::qWait(50);
        QCOMPARE(monitor->areaNumber(), kIndependentArea);
        QVERIFY2(independent(),
                 qPrintable(QStringLiteral("%1 after %2 scans").arg(shown->intValue()).arg(scans)));
    }

    // Another area: the plain form again, and the independent one once the area comes back.
    QVERIFY(m_emulator.control("inputs 3"));
    QTRY_COMPARE_WITH_TIMEOUT(monitor->areaNumber(), 3, ConnectingFixture::kGiveUpMs);
    QTRY_VERIFY_WITH_TIMEOUT(!independent(), ConnectingFixture::kGiveUpMs);
    QVERIFY(m_emulator.control("inputs " + QByteArray::number(kIndependentArea)));
    QTRY_VERIFY_WITH_TIMEOUT(independent(), ConnectingFixture::kGiveUpMs);
    // An area without outputs of its own to show (no laser) takes the independent form away.
    QVERIFY(m_emulator.control("inputs 0"));
    QTRY_COMPARE_WITH_TIMEOUT(monitor->areaNumber(), 0, ConnectingFixture::kGiveUpMs);
    QTRY_VERIFY_WITH_TIMEOUT(!independent(), ConnectingFixture::kGiveUpMs);
}

// A sensor that switches areas by itself: its scans show the view layers, and the area list,
// the area view and the status text are left alone.
void TestMainWindowDispatch::areaSwitchingSensor()
{
    EmulatorProcess emulator;
    QVERIFY(ConnectingFixture::startEmulator(emulator, EmulatorProcess::Tcp, {},
                                             QStringLiteral("variable")));
    auto window = m_fixture.makeWindow();
    QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));
    QCOMPARE(window->device.getInformation(false)->value("area_switching_mode", "0"),
             QByteArray("1"));
    QVERIFY(emulator.control("inputs 2"));
    QTableView* layers = window->viewLayerWidget->tableView();
    QTRY_VERIFY_WITH_TIMEOUT(layers->isEnabled(), ConnectingFixture::kGiveUpMs);
    QTRY_COMPARE_WITH_TIMEOUT(window->inputOutputWidget->inputNumber(), 2,
                              ConnectingFixture::kGiveUpMs);
    QCOMPARE(window->selectedArea, -1);
    QVERIFY(!window->areaView->area());

    window->ui->actionPlay->setChecked(false);
    QTRY_VERIFY_WITH_TIMEOUT(!layers->isEnabled(), ConnectingFixture::kGiveUpMs);
    QCOMPARE(window->inputOutputWidget->inputNumber(), 0);
    window->setStatusErrorText(QStringLiteral("kept"));
    window->areaSelector->setCurrentSelectedIndex(3);
    window->measurementReady(scan(++m_nextTimestamp, 1500, {2}, {1}, {0}));
    QVERIFY(layers->isEnabled());
    QCOMPARE(window->sensorErrorLabel.text(), QStringLiteral("<b>kept</b>"));
    QCOMPARE(window->areaSelector->currentSelectedIndex(), 3);
    QCOMPARE(window->inputOutputWidget->areaNumber(), window->areaInputMapWidget->remoteArea(2));
    QCOMPARE(window->inputOutputWidget->detectionNumber(), 1);
}

void TestMainWindowDispatch::repeatedTimestamps_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("drawn");

    QTest::newRow("one scan") << 1 << true;
    QTest::newRow("18 scans: the first one stays") << 18 << true;
    QTest::newRow("19 scans: cleared") << 19 << false;
    QTest::newRow("25 scans: cleared") << 25 << false;
}

void TestMainWindowDispatch::repeatedTimestamps()
{
    QFETCH(int, count);
    QFETCH(bool, drawn);

    const quint64 timestamp = ++m_nextTimestamp;
    m_window->measurementReady(scan(timestamp, 1000));
    const auto drawnPath = [this] {
        return m_window->measurementPlotWidget.rangesPlot()->pathItem()->path();
    };
    // The plot takes a scan by the next frame of the display.
    QTRY_VERIFY_WITH_TIMEOUT(drawnPath().elementCount() > 0, ConnectingFixture::kGiveUpMs);
    const QPainterPath first = drawnPath();
    for (int i = 2; i <= count; ++i) {
        // Other distances: a repeated time stamp that was drawn would show them.
        m_window->measurementReady(scan(timestamp, 2000 + i));
    }
    const QPainterPath path = drawnPath();
    if (drawn) {
        QCOMPARE(path, first);
    } else {
        QCOMPARE(path.elementCount(), 0);
    }
    QCOMPARE(m_window->repeatedTimestampCount, qMin(count - 1, 17));
}

void TestMainWindowDispatch::cursorText_data()
{
    QTest::addColumn<QPointF>("pos");
    QTest::addColumn<QString>("text");

    // The full model: 720 steps a turn, step 270 ahead, steps 0 to 540 measured. The sensor's
    // conversion gives a direction d degrees left of ahead the step 270 + floor(2 d) + 1.
    QTest::newRow("ahead") << QPointF(1000, 0)
                           << "X: 0[mm], Y: 1000[mm] | R: 1000[mm], Th: 90[deg] | Step: 271";
    QTest::newRow("rounded to whole millimetres")
        << QPointF(999.6, 0.4) << "X: 0[mm], Y: 1000[mm] | R: 1000[mm], Th: 90[deg] | Step: 271";
    QTest::newRow("left") << QPointF(0, 500)
                          << "X: -500[mm], Y: 0[mm] | R: 500[mm], Th: 180[deg] | Step: 451";
    QTest::newRow("right") << QPointF(0, -500)
                           << "X: 500[mm], Y: 0[mm] | R: 500[mm], Th: 0[deg] | Step: 91";
    QTest::newRow("diagonal") << QPointF(300, 400)
                              << "X: -400[mm], Y: 300[mm] | R: 500[mm], Th: 143.13[deg] | Step: "
                                 "377";
    QTest::newRow("sensor") << QPointF(0, 0)
                            << "X: 0[mm], Y: 0[mm] | R: 0[mm], Th: 90[deg] | Step: 271";
}

void TestMainWindowDispatch::cursorText()
{
    QFETCH(QPointF, pos);
    QFETCH(QString, text);

    m_window->plotMouseMoved(pos);
    QCOMPARE(m_window->ui->statusBar->currentMessage(), text);
}

void TestMainWindowDispatch::stepSelection_data()
{
    QTest::addColumn<bool>("edition");
    QTest::addColumn<int>("button");
    QTest::addColumn<QPointF>("pos");
    QTest::addColumn<int>("step");

    QTest::newRow("left button, ahead") << false << int(Qt::LeftButton) << QPointF(1000, 0) << 271;
    QTest::newRow("left button, right") << false << int(Qt::LeftButton) << QPointF(0, -500) << 91;
    QTest::newRow("left button, left") << false << int(Qt::LeftButton) << QPointF(0, 500) << 451;
    QTest::newRow("right button") << false << int(Qt::RightButton) << QPointF(0, 500) << -1;
    QTest::newRow("middle button") << false << int(Qt::MiddleButton) << QPointF(0, 500) << -1;
    QTest::newRow("edition mode") << true << int(Qt::LeftButton) << QPointF(0, 500) << -1;
}

void TestMainWindowDispatch::stepSelection()
{
    QFETCH(bool, edition);
    QFETCH(int, button);
    QFETCH(QPointF, pos);
    QFETCH(int, step);

    // Only the check state matters here; the switch itself is tested with the modes.
    {
        const QSignalBlocker blockEdition(m_window->ui->actionEdition);
        const QSignalBlocker blockMonitoring(m_window->ui->actionMonitoring);
        m_window->ui->actionEdition->setChecked(edition);
        m_window->ui->actionMonitoring->setChecked(!edition);
    }
    m_window->selectedStep = -1;
    m_window->measurementPlotWidget.setSelection(0, -1);
    m_window->selectStepAtPlotClick(pos, Qt::MouseButton(button));
    QCOMPARE(m_window->selectedStep, step);
    QCOMPARE(m_window->measurementPlotWidget.selectedStep(), step);
    const QSignalBlocker blockEdition(m_window->ui->actionEdition);
    const QSignalBlocker blockMonitoring(m_window->ui->actionMonitoring);
    m_window->ui->actionEdition->setChecked(false);
    m_window->ui->actionMonitoring->setChecked(true);
}

void TestMainWindowDispatch::logReplayAndItsGeometry()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("replay.ubh"));
    QVector<LogRecord> records;
    for (int i = 0; i < 3; ++i) {
        records << PlayerLog::record(i, 25000 * quint64(i + 1));
    }
    // A log of the project's own model: the player keeps it open.
    QVERIFY(PlayerLog::write(path, records, m_window->device.getInformation(false)->productName()));
    PlayerLog::open(*m_window->logPlayerWidget, *m_fixture.boxes, path);
    QVERIFY(m_window->logPlayerWidget->isLogOpen());
    // The replayed scans are drawn in the log's geometry; a replay is not the live measurement.
    QTRY_COMPARE_WITH_TIMEOUT(pathElements(), PlayerLog::kSteps + 2, ConnectingFixture::kGiveUpMs);
    QVERIFY(!m_window->ui->actionPlay->isChecked());
    QVERIFY(!m_window->device.measurementWorker()->isRunning());
    const Converter log = m_window->logPlayerWidget->converter();
    const Converter sensor = m_window->device.getConverter();
    const QPointF left(0, 500);
    QVERIFY(log.angleToStep(90) != sensor.angleToStep(90));

    // The log's geometry while it is open, the sensor's again once it is closed.
    m_window->plotSelected(left);
    QCOMPARE(m_window->selectedStep, log.angleToStep(90));
    m_window->tabaleAreaStepSelected(log.frontStep);
    QCOMPARE(m_window->measurementPlotWidget.selectedStep(), log.frontStep);

    m_window->logPlayerWidget->closeLog();
    QVERIFY(!m_window->logPlayerWidget->isLogOpen());
    m_window->plotSelected(left);
    QCOMPARE(m_window->selectedStep, sensor.angleToStep(90));
}

namespace {

QByteArray fileContent(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

/// Clicks the table's row `row` as the user does.
void clickRow(LogRecordsTable* table, int row)
{
    const QRect cell = table->visualRect(table->model()->index(row, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
}

}  // namespace

void TestMainWindowDispatch::logMarks()
{
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("marks.ubh"));
    QVector<LogRecord> records;
    for (int i = 0; i < 8; ++i) {
        records << PlayerLog::record(i, 25000 * quint64(i + 1));
    }
    QVERIFY(PlayerLog::write(log, records, m_window->device.getInformation(false)->productName()));
    // A log is replayed with the live scan stopped, in the player the Replay button shows.
    QVERIFY(ConnectingFixture::openReplay(*m_window));
    LogPlayerWidget& player = *m_window->logPlayerWidget;
    auto* play = player.controls()->findChild<QToolButton*>(QStringLiteral("playButton"));
    auto* mark = player.findChild<QToolButton*>(QStringLiteral("markButton"));
    auto* filter = player.findChild<QToolButton*>(QStringLiteral("filterMarkButton"));
    auto* table = player.findChild<LogRecordsTable*>();
    auto* slider = player.findChild<QSlider*>(QStringLiteral("progressSlider"));
    QVERIFY(mark && filter && table && slider);
    QVERIFY(mark->isVisible() && filter->isVisible());
    QVERIFY(!mark->isEnabled());
    // The fixture connected past the welcome dialog, which the start shows; the user's connect
    // through it closes it.
    QTRY_VERIFY_WITH_TIMEOUT(m_window->welcomeDialog.isVisible(), ConnectingFixture::kGiveUpMs);
    m_window->welcomeDialog.hide();
    // The user watches the replay on the plot.
    m_window->activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(m_window->isActiveWindow(), ConnectingFixture::kGiveUpMs);
    auto* plot = m_window->findChild<GraphicsView*>();
    QVERIFY(plot);
    QTest::mouseClick(plot->viewport(), Qt::LeftButton, {}, plot->viewport()->rect().center());
    QCOMPARE(QApplication::focusWidget(), plot);
    PlayerLog::open(player, *m_fixture.boxes, log);
    // The open plays the log to its end.
    QTRY_VERIFY_WITH_TIMEOUT(play->isEnabled(), ConnectingFixture::kGiveUpMs);
    QTRY_COMPARE_WITH_TIMEOUT(slider->value(), 7, ConnectingFixture::kGiveUpMs);
    LogRecordsModel& marks = *player.recordsModel();
    // The key did nothing unless the player had the keyboard focus, which its buttons never take.
    QTest::keyClick(plot, Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(marks.marks(), QList<int>{7});
    QVERIFY(mark->isChecked());
    QTest::keyClick(plot, Qt::Key_B, Qt::ControlModifier);
    QVERIFY(marks.marks().isEmpty());

    // Marked with the button and with the key, each on the record shown; the key again unmarks.
    clickRow(table, 4);
    QTRY_COMPARE_WITH_TIMEOUT(slider->value(), 4, ConnectingFixture::kGiveUpMs);
    QVERIFY(!mark->isChecked());
    mark->click();
    QVERIFY(mark->isChecked());
    clickRow(table, 1);
    QTRY_COMPARE_WITH_TIMEOUT(slider->value(), 1, ConnectingFixture::kGiveUpMs);
    QVERIFY(!mark->isChecked());
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    table->setFocus();
    for (int press = 0; press < 3; ++press) {
        QTest::keyClick(table, Qt::Key_B, Qt::ControlModifier);
    }
    QVERIFY(mark->isChecked());
    QCOMPARE(marks.marks(), (QList<int>{4, 1}));
    // The table shows which records are marked.
    for (int row = 0; row < 8; ++row) {
        const QModelIndex cell = table->model()->index(row, LogRecordsModel::TimestampColumn);
        const bool marked = row == 1 || row == 4;
        QCOMPARE(!cell.data(Qt::DecorationRole).value<QIcon>().isNull(), marked);
    }

    // The filter keeps the marked records; a row clicked there shows its own record.
    filter->click();
    QCOMPARE(table->model()->rowCount(), 2);
    clickRow(table, 1);
    QTRY_COMPARE_WITH_TIMEOUT(slider->value(), 4, ConnectingFixture::kGiveUpMs);
    QVERIFY(mark->isChecked());
    // Unmarked there, the record left the table and the player showed its neighbour instead,
    // whose mark the key pressed again took away.
    QTest::keyClick(table, Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(table->model()->rowCount(), 1);
    QCOMPARE(slider->value(), 4);
    QVERIFY(!mark->isChecked());
    QTest::keyClick(table, Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(marks.marks(), (QList<int>{1, 4}));
    QCOMPARE(table->model()->rowCount(), 2);
    QCOMPARE(table->currentIndex().row(), 1);
    // The player whole: on the offscreen screen its dock scrolls.
    QCOMPARE(saveScreenshots(&player, QStringLiteral("log_player_marks")).count(QString()), 0);

    // Saved in the file's format: each position followed by one space, in the order marked.
    const QString saved = dir.filePath(QStringLiteral("marks.txt"));
    m_fixture.boxes->answerFileName(saved);
    player.findChild<QToolButton*>(QStringLiteral("saveMarkButton"))->click();
    QCOMPARE(fileContent(saved), QByteArray("1 4 "));

    // Opened: the order kept, a repeated mark and one past the log's end left out and told, the
    // filter follows, and saving again gives what was kept.
    const QString other = dir.filePath(QStringLiteral("other.txt"));
    QFile file(other);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("6 2 6 8 ");
    file.close();
    const int asked = m_fixture.boxes->requests().size();
    m_fixture.boxes->answerFileName(other);
    player.findChild<QToolButton*>(QStringLiteral("openMarkButton"))->click();
    QCOMPARE(marks.marks(), (QList<int>{6, 2}));
    QCOMPARE(m_fixture.boxes->requests().size(), asked + 2);
    QCOMPARE(m_fixture.boxes->requests().last().kind, UserDialogs::Warning);
    QCOMPARE(m_fixture.boxes->requests().last().text,
             QStringLiteral("Marks of \"%1\" left out: 1 outside the records of the open log, "
                            "1 repeated.")
                 .arg(QDir::toNativeSeparators(other)));
    QCOMPARE(table->model()->rowCount(), 2);
    QVERIFY(!mark->isChecked());
    m_fixture.boxes->answerFileName(saved);
    player.findChild<QToolButton*>(QStringLiteral("saveMarkButton"))->click();
    QCOMPARE(fileContent(saved), QByteArray("6 2 "));
    // Unmarking takes the record's mark away.
    clickRow(table, 1);
    QTRY_COMPARE_WITH_TIMEOUT(slider->value(), 6, ConnectingFixture::kGiveUpMs);
    mark->click();
    QCOMPARE(marks.marks(), QList<int>{2});
    QCOMPARE(table->model()->rowCount(), 1);
    filter->click();
    QCOMPARE(table->model()->rowCount(), 8);

    QVERIFY(ConnectingFixture::closeReplay(*m_window));
    QVERIFY(marks.marks().isEmpty());
}

void TestMainWindowDispatch::longScanLineKeepsTheWindowTurning()
{
    // Showing a record whose scan line was a gigabyte long held the window for seconds each
    // time: the whole line was read, then every part of it parsed, on the interface thread.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long-scan.ubh"));
    QVector<LogRecord> records;
    for (int i = 0; i < 3; ++i) {
        records << PlayerLog::record(i, 25000 * quint64(i + 1));
    }
    QVERIFY(PlayerLog::write(path, records, m_window->device.getInformation(false)->productName()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    const int scan = bytes.indexOf("[scan]\n", bytes.indexOf("[timestamp]\n50000")) + 7;
    bytes.insert(scan, QByteArray("900;").repeated(16 << 20));
    QVERIFY(file.seek(0));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
    file.close();
    bytes.clear();

    // A log is replayed with the live scan stopped, in the player the Replay button shows.
    QVERIFY(ConnectingFixture::openReplay(*m_window));

    PlayerLog::open(*m_window->logPlayerWidget, *m_fixture.boxes, path);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->logPlayerWidget->recordsModel()->rowCount(), 3,
                              ConnectingFixture::kGiveUpMs);
    auto* slider = m_window->logPlayerWidget->findChild<QSlider*>(QStringLiteral("progressSlider"));
    // The run the open starts plays the log to its end; a record is shown on its own only then.
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->logPlayerWidget->controls()
                                  ->findChild<QToolButton*>(QStringLiteral("stopButton"))
                                  ->isEnabled(),
                             ConnectingFixture::kGiveUpMs);
    QTRY_VERIFY_WITH_TIMEOUT(m_window->logPlayerWidget->controls()
                                 ->findChild<QToolButton*>(QStringLiteral("playButton"))
                                 ->isEnabled(),
                             ConnectingFixture::kGiveUpMs);
    QTRY_COMPARE_WITH_TIMEOUT(slider->value(), 2, ConnectingFixture::kGiveUpMs);
    QSignalSpy shown(m_window->logPlayerWidget, &LogPlayerWidget::measurementAvailable);
    std::unique_ptr<LoopTurns> turns = std::make_unique<LoopTurns>();
    for (const int position : {1, 0, 1}) {
        slider->setValue(position);
        QTest::qWait(20);
    }
    QTRY_VERIFY_WITH_TIMEOUT(shown.count() >= 3, ConnectingFixture::kGiveUpMs);
    const qint64 longest = turns->longest();
    turns.reset();
    QVERIFY2(longest < 1000, qPrintable(QString::number(longest)));
    QVERIFY(ConnectingFixture::closeReplay(*m_window));
}

void TestMainWindowDispatch::longHeaderKeepsTheWindowTurning_data()
{
    QTest::addColumn<QByteArray>("filler");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("mapLeftOut");
    // More than the header is read to: the records behind it are found by the index.
    QTest::newRow("empty lines") << QByteArray("\n") << (33 << 20) << true;
    QTest::newRow("lines of one bracket") << QByteArray("[\n") << (17 << 20) << false;
}

void TestMainWindowDispatch::longHeaderKeepsTheWindowTurning()
{
    // A header of millions of short lines held the window for seconds: the lines behind the
    // header's limit were indexed on the interface thread, and the area input map they were
    // taken for was handed whole to its panel.
    QFETCH(QByteArray, filler);
    QFETCH(int, count);
    QFETCH(bool, mapLeftOut);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long-header.ubh"));
    QVector<LogRecord> records;
    for (int i = 0; i < 3; ++i) {
        records << PlayerLog::record(i, 25000 * quint64(i + 1));
    }
    QVERIFY(PlayerLog::write(path, records, m_window->device.getInformation(false)->productName()));
    QVERIFY(insertBeforeRecords(path, filler, count));

    QVERIFY(ConnectingFixture::openReplay(*m_window));

    LogPlayerWidget& player = *m_window->logPlayerWidget;
    QSignalSpy shown(&player, &LogPlayerWidget::measurementAvailable);
    const int requests = m_fixture.boxes->requests().size();
    std::unique_ptr<LoopTurns> turns = std::make_unique<LoopTurns>();
    // The reading of the log, up to the point where the player hands its contents on.
    qint64 longest = -1;
    const QMetaObject::Connection read = connect(
        &player, &LogPlayerWidget::logFileOpened, this, [&] { longest = turns->longest(); },
        Qt::DirectConnection);
    PlayerLog::open(player, *m_fixture.boxes, path);
    disconnect(read);
    QTRY_VERIFY_WITH_TIMEOUT(shown.count() >= 3, 120000);
    turns.reset();
    QCOMPARE(player.recordsModel()->rowCount(), 3);
    QCOMPARE(shown.at(0).at(0).value<MeasurementResponse>().ranges().value(0), 1000);
    QStringList said;
    for (const ScriptedUserDialogs::Request& request : m_fixture.boxes->requests().mid(requests)) {
        if (!request.isFileDialog) {
            said << request.text;
        }
    }
    const QString leftOut = QStringLiteral(
        "Some values of this log's header are too long to read and were left out: the area "
        "input map. The scans are replayed without them.");
    QCOMPARE(said, mapLeftOut ? QStringList{leftOut} : QStringList());
    QVERIFY2(longest >= 0 && longest < 1000, qPrintable(QString::number(longest)));
    QVERIFY(ConnectingFixture::closeReplay(*m_window));
}

void TestMainWindowDispatch::editionScansClearStatusAndDraw()
{
    const int shown = m_fixture.boxes->requests().size();
    m_window->ui->actionEdition->setChecked(true);
    QVERIFY(m_window->ui->actionEdition->isChecked());
    QCOMPARE(m_fixture.boxes->requests().size(), shown);
    m_window->setStatusErrorText(kUnset);
    m_window->inputOutputWidget->setInputNumber(0);

    m_window->measurementReady(scan(++m_nextTimestamp, 1200, {5}, {1}, {0}));
    QCOMPARE(statusText(), QString());
    QVERIFY(pathElements() > 0);
    // The monitor is left alone in edition mode.
    QCOMPARE(m_window->inputOutputWidget->inputNumber(), 0);
}

void TestMainWindowDispatch::windowGoesWithALogOpen()
{
    // A player shown with a log open stopped it as the window's widgets went, and told a window
    // that was no longer one (undefined behaviour in the slots it reached).
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("left-open.ubh"));
    QVector<LogRecord> records;
    for (int i = 0; i < 3; ++i) {
        records << PlayerLog::record(i, 25000 * quint64(i + 1));
    }
    QVERIFY(PlayerLog::write(path, records, m_window->device.getInformation(false)->productName()));
    QVERIFY(ConnectingFixture::openReplay(*m_window));
    PlayerLog::open(*m_window->logPlayerWidget, *m_fixture.boxes, path);
    QVERIFY(m_window->logPlayerWidget->isLogOpen());
    m_window.reset();
}

QTEST_MAIN(TestMainWindowDispatch)
#include "tst_mainwindowdispatch.moc"
