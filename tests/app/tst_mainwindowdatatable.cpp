// The main window's measurement views beside the live plot: the data table dock, the
// variable-area overlay and the dirt-detection lines, wired into the window and fed with what
// the emulator sends over TCP.
#include <QAction>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QGraphicsItemGroup>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsView>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtMath>
#include <QtTest>
#include <atomic>
#include <memory>

#include "app/applicationdirectory.h"
#include "app/mainwindow.h"
#include "connectingfixture.h"
#include "framework/parameterrecord.h"
#include "framework/settingscontainerwidget.h"
#include "logs/logrecorderwidget.h"
#include "plot/displayframe.h"
#include "plot/tablearea.h"
#include "sensor/kivinformation.h"
#include "sensor/measurementworker.h"
#include "ui_mainwindow.h"

namespace {

// The two warning-band settings as the settings page of a sensor with warning outputs has them.
const QByteArray kWarningPage = R"([
    {"name":"warning_io_first_step","widget_type":"spinbox","default_value":135,
     "values":{"min":0,"max":540,"step":1}},
    {"name":"warning_io_last_step","widget_type":"spinbox","default_value":405,
     "values":{"min":0,"max":540,"step":1}},
    {"name":"response_time","widget_type":"spinbox","default_value":3,
     "values":{"min":0,"max":100,"step":1}}])";

// The far end of a band edge along `step` of the emulated variable-area model (front step 270 of
// 720, steps 0 to 540) for a maximum range of `maxRange`: the edge reaches past the range.
QPointF edgeEnd(int step, double maxRange)
{
    const double degrees = (qBound(0, step, 540) - 270) * 360.0 / 720.0;
    const double length = maxRange * std::sqrt(2.0);
    return QPointF(length * std::cos(qDegreesToRadians(degrees)),
                   length * std::sin(qDegreesToRadians(degrees)));
}

/// Counts the paint events of the widgets it watches, each on its own.
class PaintCounter : public QObject
{
public:
    void watch(QWidget* widget)
    {
        widget->installEventFilter(this);
        m_paints[widget] = 0;
    }
    int paints(QWidget* widget) const { return m_paints.value(widget); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && m_paints.contains(watched)) {
            ++m_paints[watched];
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QHash<QObject*, int> m_paints;
};

bool near(const QPointF& a, const QPointF& b)
{
    return std::abs(a.x() - b.x()) < 0.5 && std::abs(a.y() - b.y()) < 0.5;
}

QToolButton* tableButton(MainWindow* window, const char* name)
{
    return window->findChild<QToolButton*>(QString::fromLatin1(name));
}

}  // namespace

class TestMainWindowDataTable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_fixture.setUpFolder()); }
    void init() { m_fixture.reset(); }
    void cleanupTestCase() { setApplicationDirectory(QString()); }
    void dockHoldsTheTableAndSavesThroughTheWindowDialogs();
    void pausingEitherPausesAll_data();
    void pausingEitherPausesAll();
    void variableAreaTurnsAndMirrorsWithTheScan_data();
    void variableAreaTurnsAndMirrorsWithTheScan();
    void liveScanAndVariableAreaFromTheSensor();
    void liveViewsChangeAtTheirPace();
    void variableAreaGoesWithASensorWithoutOne();
    void dirtDetectionLinesFollowTheMode();
    void windowGoesWithEverythingShown();

private:
    ConnectingFixture m_fixture;
};

void TestMainWindowDataTable::dockHoldsTheTableAndSavesThroughTheWindowDialogs()
{
    auto window = m_fixture.makeWindow();
    QVERIFY(window->tableViewWidget);
    QVERIFY(window->ui->dataTableDock->isAncestorOf(window->tableViewWidget));
    QVERIFY(!window->ui->dataTableDock->isVisible());

    window->ui->actionData_table->setChecked(true);
    QVERIFY(window->ui->dataTableDock->isVisible());
    QVERIFY(window->measurementPlotWidget.selectionLine()->isVisibleTo(
        window->measurementPlotWidget.selectionLine()->parentItem()));
    window->ui->dataTableDock->close();
    QVERIFY(!window->ui->actionData_table->isChecked());
    QVERIFY(!window->measurementPlotWidget.selectionLine()->isVisibleTo(
        window->measurementPlotWidget.selectionLine()->parentItem()));

    // A sensor without a variable area never shows the overlay.
    window->setVariableAreaShown(true);
    QVERIFY(!window->variableAreaPlot.isVisible());
    QVERIFY(window->variableAreaWidget->isHidden());

    // The panel's messages reach the user through the window's dialogs, as every panel's do.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString before = QDir::currentPath();
    const QString name = folder.filePath(QStringLiteral("scan.csv"));
    m_fixture.boxes->answerFileName(name);
    tableButton(window.get(), "saveButton")->click();
    QDir::setCurrent(before);
    QVERIFY(QFile::exists(name));
    const QList<ScriptedUserDialogs::Request> requests = m_fixture.boxes->requests();
    QVERIFY(!requests.isEmpty());
    QCOMPARE(requests.last().text, QStringLiteral("Sensor data were saved successfully."));
}

void TestMainWindowDataTable::pausingEitherPausesAll_data()
{
    QTest::addColumn<bool>("pauseInTable");
    QTest::addColumn<bool>("resumeInTable");
    QTest::newRow("table pauses, plot resumes") << true << false;
    QTest::newRow("plot pauses, table resumes") << false << true;
    QTest::newRow("table pauses and resumes") << true << true;
    QTest::newRow("plot pauses and resumes") << false << false;
}

void TestMainWindowDataTable::pausingEitherPausesAll()
{
    QFETCH(bool, pauseInTable);
    QFETCH(bool, resumeInTable);
    auto window = m_fixture.makeWindow();
    window->ui->actionData_table->setChecked(true);
    QToolButton* tablePause = tableButton(window.get(), "updateBox");
    QToolButton* plotPause = window->plotter->findChild<QToolButton*>("pauseButton");
    QVERIFY(tablePause && plotPause);

    const auto everything = [&window, tablePause, plotPause](bool running) {
        return tablePause->isChecked() == !running && plotPause->isChecked() == !running &&
               window->tableViewWidget->isPaused() == !running &&
               window->measurementPlotWidget.isActive() == running &&
               window->inputOutputWidget->isActive() == running &&
               window->variableAreaPlot.isActive() == running;
    };
    QVERIFY(everything(true));
    (pauseInTable ? tablePause : plotPause)->click();
    QVERIFY(everything(false));
    (resumeInTable ? tablePause : plotPause)->click();
    QVERIFY(everything(true));
}

void TestMainWindowDataTable::variableAreaTurnsAndMirrorsWithTheScan_data()
{
    QTest::addColumn<double>("rotation");
    QTest::addColumn<bool>("flipped");
    QTest::newRow("turned") << 90.0 << false;
    QTest::newRow("mirrored") << 0.0 << true;
    QTest::newRow("turned and mirrored") << 210.0 << true;
}

// The overlay's group once went into the scene unregistered: any rotation or flip then set the
// marker, ray and lines apart from the scan they mark.
void TestMainWindowDataTable::variableAreaTurnsAndMirrorsWithTheScan()
{
    QFETCH(double, rotation);
    QFETCH(bool, flipped);
    auto window = m_fixture.makeWindow();
    QGraphicsItemGroup* overlay = window->variableAreaPlot.itemGroup();
    QVERIFY(window->plotter->layerItems().contains(
        PlotAreaForm::LayerItem(overlay, PlotAreaForm::OtherItemType)));
    QVERIFY(window->plotter->layerItems().contains(PlotAreaForm::LayerItem(
        window->dirtDetectionPlot->itemGroup(), PlotAreaForm::OtherItemType)));
    QCOMPARE(window->plotter->layerItems().count(
                 PlotAreaForm::LayerItem(overlay, PlotAreaForm::OtherItemType)),
             1);
    QVERIFY(!window->variableAreaPlot.isVisible());
    QVERIFY(window->variableAreaWidget->isHidden());

    window->plotter->setSensorRotation(rotation);
    window->plotter->setSensorFlipped(flipped);
    const QTransform scan = window->measurementPlotWidget.itemGroup()->sceneTransform();
    QVERIFY(!scan.isIdentity());
    QCOMPARE(overlay->sceneTransform(), scan);
    QCOMPARE(window->dirtDetectionPlot->itemGroup()->sceneTransform(), scan);
}

void TestMainWindowDataTable::liveScanAndVariableAreaFromTheSensor()
{
    EmulatorProcess emulator;
    QVERIFY(ConnectingFixture::startEmulator(emulator, EmulatorProcess::Tcp, {},
                                             QStringLiteral("variable")));
    auto window = m_fixture.makeWindow();
    QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));
    window->applyDataViewCapabilities();
    // Monitoring a sensor with a variable area shows the overlay and its values.
    QVERIFY(window->variableAreaPlot.isVisible());
    QVERIFY(window->variableAreaWidget->isVisibleTo(window.get()));
    QCOMPARE(window->variableAreaPlot.maxRange(), 10000.0);

    // The window's own dispatch feeds the views; the test only keeps what went past.
    MeasurementWorker* worker = window->device.measurementWorker();
    MeasurementResponse lastScan;
    int scans = 0;
    connect(worker, &MeasurementWorker::measurementAvailable, window.get(),
            [&](const QZelProtocolTransaction& reply) {
                const MeasurementResponse scan(reply.data, window->device.measurementTypes(),
                                               window->device.getInformation(false),
                                               window->device.getConverter());
                if (scan.valid) {
                    lastScan = scan;
                    ++scans;
                }
            });
    VariableAreaResponse lastArea;
    connect(worker, &MeasurementWorker::variableAreaAvailable, window.get(),
            [&](const QZelProtocolTransaction& reply) {
                const VariableAreaResponse area(reply.data, window->device.getConverter());
                if (area.valid) {
                    lastArea = area;
                }
            });
    worker->startMeasurement();

    // A hidden dock's table is left alone.
    QVERIFY(QTest::qWaitFor([&] { return scans >= 2; }, 10000));
    const TableModel& model = window->tableViewWidget->table()->tableModel();
    QCOMPARE(model.rowCount(), 0);

    window->ui->actionData_table->setChecked(true);
    const int shown = scans;
    QVERIFY(QTest::qWaitFor([&] { return scans >= shown + 2; }, 10000));
    QCOMPARE(model.rowCount(), lastScan.ranges().size());
    QCOMPARE(model.columnCount(), lastScan.levels().isEmpty() ? 2 : 3);
    const int middle = lastScan.ranges().size() / 2;
    // The window shows the latest scan it took, at most every few scans, and this test's copy
    // comes in turn: the two meet once the table catches up between two scans.
    const QLabel* timestamp = window->tableViewWidget->findChild<QLabel*>("timestampLabel");
    QTRY_VERIFY_WITH_TIMEOUT(
        model.data(model.index(middle, 1)).toString() ==
                QString::number(lastScan.ranges().at(middle)) &&
            timestamp->text() == QStringLiteral("%1us").arg(lastScan.timestamp),
        10000);

    // The dock is never so narrow that the stretched columns cut their titles.
    QHeaderView* header = window->tableViewWidget->table()->horizontalHeader();
    for (int column = 0; column < model.columnCount(); ++column) {
        QVERIFY2(header->sectionSize(column) >=
                     header->fontMetrics().horizontalAdvance(TableModel::columnTitle(column)),
                 qPrintable(TableModel::columnTitle(column)));
    }

    window->selectDataTableRow(middle);
    QCOMPARE(window->tableViewWidget->table()->highlightedRow(), middle);

    // A time stamp that keeps repeating empties the table, but only a shown one.
    window->ui->dataTableDock->hide();
    window->clearScanInDataViews();
    QCOMPARE(model.rowCount(), lastScan.ranges().size());
    window->ui->dataTableDock->show();
    window->clearScanInDataViews();
    QCOMPARE(model.rowCount(), 0);

    // The replies that carry a tracked point draw it: a 6 mm marker on it, a ray to it.
    // As with the table, the window's latest reply and this test's copy meet between two.
    const auto drawsTheTrackedPoint = [&] {
        const VariableAreaResponse area = lastArea;
        if (!area.present) {
            return false;
        }
        const double degrees = (qBound(0, area.stepNumber, 540) - 270) * 0.5;
        const QPointF point(area.distance * std::cos(qDegreesToRadians(degrees)),
                            area.distance * std::sin(qDegreesToRadians(degrees)));
        return window->variableAreaWidget->stepNumber() == area.stepNumber &&
               window->variableAreaWidget->distance() == long(area.distance) &&
               near(window->variableAreaPlot.marker()->rect().center(), point) &&
               near(window->variableAreaPlot.ray()->line().p2(), point);
    };
    QTRY_VERIFY_WITH_TIMEOUT(drawsTheTrackedPoint(), 10000);

    // Editing hides the overlay with its values; monitoring shows them again.
    window->setConnectedEditionState();
    QVERIFY(!window->variableAreaPlot.isVisible());
    QVERIFY(window->variableAreaWidget->isHidden());
    window->setConnectedMonitoringState();
    QVERIFY(window->variableAreaPlot.isVisible());

    // Paused, the overlay keeps what it shows.
    tableButton(window.get(), "updateBox")->click();
    QSignalSpy stepChanges(window->variableAreaWidget, &VariableAreaWidget::stepNumberChanged);
    const QRectF marker = window->variableAreaPlot.marker()->rect();
    const int paused = scans;
    QVERIFY(QTest::qWaitFor([&] { return scans >= paused + 3; }, 10000));
    QCOMPARE(window->variableAreaPlot.marker()->rect(), marker);
    QCOMPARE(stepChanges.count(), 0);
    tableButton(window.get(), "updateBox")->click();
    worker->stopMeasurement();

    window->clearDataViews();
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(window->variableAreaWidget->stepNumber(), 0);
    QCOMPARE(window->variableAreaPlot.ray()->line(), QLineF());
}

// The numbers changed with every reply and the plot was repainted for every scan: a sensor
// streaming five times faster than the display shows had the window repaint for each, its
// numbers too fast to read. The recorder's count of scans went the same way while it recorded.
// Held back, a number must still end on the last value once the stream stops.
void TestMainWindowDataTable::liveViewsChangeAtTheirPace()
{
    EmulatorProcess emulator;
    QVERIFY(ConnectingFixture::startEmulator(emulator, EmulatorProcess::Tcp,
                                             {QStringLiteral("--scan-period"), QStringLiteral("5")},
                                             QStringLiteral("variable")));
    auto window = m_fixture.makeWindow();
    QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));
    window->ui->actionData_table->setChecked(true);
    window->ui->actionRecord->trigger();
    QTRY_VERIFY(window->ui->logRecorderDock->isVisible());
    QVERIFY(window->variableAreaWidget->isVisibleTo(window.get()));

    PaintCounter counter;
    QWidget* plot = window->plotter->findChild<QGraphicsView*>()->viewport();
    const QStringList numbers = {
        QStringLiteral("stepValueLabel"), QStringLiteral("distanceValueLabel"),
        QStringLiteral("intensityValueLabel"), QStringLiteral("positionValueLabel")};
    QList<QLabel*> values;
    for (const QString& name : numbers) {
        values << window->variableAreaWidget->findChild<QLabel*>(name);
    }
    QList<QLabel*> labels = values;
    labels << window->tableViewWidget->findChild<QLabel*>(QStringLiteral("timestampLabel"));
    auto* recorded = window->logRecorderWidget->findChild<QLabel*>(QStringLiteral("scansCount"));
    labels << recorded;
    counter.watch(plot);
    for (QLabel* label : qAsConst(labels)) {
        QVERIFY(label);
        counter.watch(label);
    }

    // Every scan the worker hands on from the recording's start, and the last variable area.
    MeasurementWorker* worker = window->device.measurementWorker();
    worker->stopMeasurement();
    QTRY_VERIFY_WITH_TIMEOUT(!worker->isRunning(), ConnectingFixture::kGiveUpMs);
    std::atomic<int> sent{0};
    connect(
        worker, &MeasurementWorker::measurementAvailable, window.get(), [&sent] { ++sent; },
        Qt::DirectConnection);
    VariableAreaResponse lastArea;
    connect(worker, &MeasurementWorker::variableAreaAvailable, window.get(),
            [&](const QZelProtocolTransaction& reply) {
                lastArea = VariableAreaResponse(reply.data, window->device.getConverter());
            });
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    m_fixture.boxes->answerFileName(folder.filePath(QStringLiteral("live.ubh")));
    window->logRecorderWidget->findChild<QPushButton*>(QStringLiteral("recordStartButton"))
        ->click();
    QVERIFY(window->logRecorderWidget->isRecording());

    QElapsedTimer clock;
    clock.start();
    QVERIFY(QTest::qWaitFor([&] { return sent >= 400; }, 30000));
    const qint64 elapsed = clock.elapsed();

    // Each a little more than its pace allows, for the first change and the timers' slack.
    const qint64 frames = elapsed / displayFrameInterval(plot) + 3;
    const qint64 readings = elapsed / 100 + 3;
    QVERIFY2(counter.paints(plot) <= frames,
             qPrintable(QStringLiteral("%1 repaints of the plot in %2 ms, %3 scans")
                            .arg(counter.paints(plot))
                            .arg(elapsed)
                            .arg(sent)));
    for (QLabel* label : qAsConst(labels)) {
        QVERIFY2(counter.paints(label) <= readings,
                 qPrintable(QStringLiteral("%1 repaints of %2 in %3 ms")
                                .arg(counter.paints(label))
                                .arg(label->objectName())
                                .arg(elapsed)));
    }
    // The count did change on the screen meanwhile.
    QVERIFY(counter.paints(recorded) >= 2);

    // Once the sensor falls silent, with the worker still waiting for its next scan: the last
    // values the sensor sent, and the count of every scan it sent.
    QVERIFY(emulator.control("silent on"));
    for (int before = -1; before != sent.load();) {
        before = sent.load();
        QTest::qWait(300);
    }
    QVERIFY(worker->isRunning());
    QVERIFY(lastArea.valid);
    const auto number = [&lastArea](int value) {
        return QString::number(lastArea.present ? value : 0);
    };
    const QStringList last = {number(lastArea.stepNumber), number(lastArea.distance),
                              number(lastArea.intensity), number(lastArea.linePosition)};
    const auto shownValues = [&values] {
        QStringList texts;
        for (const QLabel* label : qAsConst(values)) {
            texts << label->text();
        }
        return texts;
    };
    QTRY_COMPARE_WITH_TIMEOUT(shownValues(), last, ConnectingFixture::kGiveUpMs);
    QTRY_COMPARE_WITH_TIMEOUT(recorded->text(), QStringLiteral("%1 scans").arg(sent.load()),
                              ConnectingFixture::kGiveUpMs);
    QCOMPARE(window->logRecorderWidget->recordsWritten(), sent.load());
    QVERIFY(emulator.control("silent off"));
    window->logRecorderWidget->stopRecording();
    QTRY_VERIFY_WITH_TIMEOUT(!window->logRecorderWidget->isRecording(),
                             ConnectingFixture::kGiveUpMs);
}

// A sensor without a variable area connected after one with it kept the overlay and its panel
// on the screen, its values standing at zero.
void TestMainWindowDataTable::variableAreaGoesWithASensorWithoutOne()
{
    EmulatorProcess variable;
    QVERIFY(ConnectingFixture::startEmulator(variable, EmulatorProcess::Tcp, {},
                                             QStringLiteral("variable")));
    EmulatorProcess plain;
    QVERIFY(
        ConnectingFixture::startEmulator(plain, EmulatorProcess::Tcp, {}, QStringLiteral("plain")));
    auto window = m_fixture.makeWindow();
    QVERIFY(ConnectingFixture::connectEthernet(*window, variable));
    QVERIFY(window->variableAreaWidget->isVisibleTo(window.get()));
    window->disconnectFromSensor();
    QVERIFY(!window->device.isConnected());

    QVERIFY(ConnectingFixture::connectEthernet(*window, plain));
    QVERIFY(!window->device.getInformation(false)->supportsVariableArea());
    QVERIFY(window->ui->actionMonitoring->isChecked());
    QVERIFY(window->variableAreaWidget->isHidden());
    QVERIFY(!window->variableAreaPlot.isVisible());
    QList<QByteArray> requests;
    QVERIFY(ConnectingFixture::waitForScans(plain, &requests));
    QVERIFY(!hasRequest(requests, "VA"));
}

void TestMainWindowDataTable::dirtDetectionLinesFollowTheMode()
{
    EmulatorProcess emulator;
    QVERIFY(ConnectingFixture::startEmulator(emulator, EmulatorProcess::Tcp, {},
                                             QStringLiteral("variable")));
    auto window = m_fixture.makeWindow();
    QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));
    window->device.measurementWorker()->stopMeasurement();
    // Connecting set the band up from the sensor's own parameters.
    QList<QByteArray> connecting;
    QVERIFY(emulator.requests(&connecting));
    QList<QByteArray> requests;

    // Monitoring: the band's steps are the sensor's (it declares them decimal).
    DirtDetectionPlotWidget* dirt = window->dirtDetectionPlot;
    QCOMPARE(dirt->mode(), DirtDetectionPlotWidget::MonitorMode);
    window->applyDataViewCapabilities();
    QVERIFY(dirt->isActive());
    QVERIFY(dirt->itemGroup()->isVisible());
    QVERIFY(near(dirt->startLine()->line().p2(), edgeEnd(135, 10000)));
    QVERIFY(near(dirt->endLine()->line().p2(), edgeEnd(405, 10000)));
    QVERIFY(emulator.requests(&requests));
    QVERIFY(hasRequest(connecting, "CRwarning_io_first_step"));
    QVERIFY(hasRequest(connecting, "CRwarning_io_last_step"));

    // Editing: the values on the settings page, and only the band's own keys move a line.
    window->settingsWidget->setModel(QJsonDocument::fromJson(kWarningPage).array());
    const auto record = [&window](const QByteArray& name) {
        return window->settingsWidget->page()->find(
            [&name](ParameterRecord* r) { return r->name() == name; });
    };
    QVERIFY(record("warning_io_first_step") && record("warning_io_last_step"));
    record("warning_io_first_step")->setLocalValue(300);
    record("warning_io_last_step")->setLocalValue(400);
    window->enterEditionMode();
    QCOMPARE(dirt->mode(), DirtDetectionPlotWidget::EditionMode);
    QVERIFY(near(dirt->startLine()->line().p2(), edgeEnd(300, 10000)));
    QVERIFY(near(dirt->endLine()->line().p2(), edgeEnd(400, 10000)));
    record("warning_io_last_step")->setLocalValue(500);
    record("response_time")->setLocalValue(7);
    QVERIFY(near(dirt->startLine()->line().p2(), edgeEnd(300, 10000)));
    QVERIFY(near(dirt->endLine()->line().p2(), edgeEnd(500, 10000)));

    // Back to monitoring: the sensor's values again, read afresh.
    requests.clear();
    QVERIFY(emulator.requests(&requests));
    requests.clear();
    window->setDataViewsMode(DirtDetectionPlotWidget::MonitorMode);
    QVERIFY(near(dirt->startLine()->line().p2(), edgeEnd(135, 10000)));
    QVERIFY(near(dirt->endLine()->line().p2(), edgeEnd(405, 10000)));
    QVERIFY(emulator.requests(&requests));
    QVERIFY(hasRequest(requests, "CR"));

    // A redraw asked for by a new project reads the sensor again.
    requests.clear();
    window->updateDirtDetectionLines();
    QVERIFY(emulator.requests(&requests));
    QVERIFY(hasRequest(requests, "CR"));
}

// A shown data table dock once reported its hiding to a window half destroyed, and the two
// overlays' groups must be off the plot before their owners delete them: the sanitizers watch
// this teardown.
void TestMainWindowDataTable::windowGoesWithEverythingShown()
{
    auto window = m_fixture.makeWindow();
    window->ui->actionData_table->setChecked(true);
    window->variableAreaPlot.setVisible(true);
    window->variableAreaWidget->show();
    window->dirtDetectionPlot->setActive(true);
    window->plotter->setSensorRotation(45.0);
    window->plotter->setSensorFlipped(true);
    QVERIFY(window->ui->dataTableDock->isVisible());
    QPointer<PlotAreaForm> plot = window->plotter;
    window.reset();
    QVERIFY(!plot);
}

QTEST_MAIN(TestMainWindowDataTable)
#include "tst_mainwindowdatatable.moc"
