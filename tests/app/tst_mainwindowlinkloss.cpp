// The main window waiting for a sensor, losing it (link lost, adapter unplugged, error state)
// and the actions it offers in each link state, against the emulator over TCP and a
// pseudo-terminal.
#include <QAction>
#include <QDockWidget>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "app/applicationdirectory.h"
#include "app/mainwindow.h"
#include "connectingfixture.h"
#include "framework/parameterrecord.h"
#include "framework/settingscontainerwidget.h"
#include "panels/areainputmapwidget.h"
#include "sensor/kivinformation.h"
#include "sensor/measurementworker.h"
#include "tests/support/screenshot.h"
#include "ui_mainwindow.h"
#include "usersettingsfile.h"

namespace {

const QString kUnplugged = QStringLiteral(
    "The sensor is unpluged from the computer.\nThe application is closing the connection.");

int countRequests(const QList<QByteArray>& requests, const QByteArray& prefix)
{
    return int(std::count_if(requests.begin(), requests.end(),
                             [&prefix](const QByteArray& r) { return r.startsWith(prefix); }));
}

}  // namespace

class TestMainWindowLinkLoss : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void waitForSensorReady_data();
    void waitForSensorReady();
    void cancelledWait();
    void lossWhileStreaming();
    void ethernetLossInEdition_data();
    void ethernetLossInEdition();
    void unpluggedAdapter();
    void unpluggedUnderTheQuitQuestion();
    void portStillListed();
    void leaveMonitoringOnError();
    void noticesIgnoredWhileWritingSetting();
    void stateOperations_data();
    void stateOperations();

private:
    std::unique_ptr<MainWindow> connectOverPty(const QTemporaryDir& folder,
                                               EmulatorProcess& emulator);
    void releaseSharedWindow();

    ConnectingFixture m_fixture;
    /// The connection that the rows of the wait for a ready sensor share.
    std::unique_ptr<EmulatorProcess> m_emulator;
    std::unique_ptr<MainWindow> m_window;
};

// The window connected through a pseudo-terminal in `folder`, listed as a serial port, as a
// USB adapter would be; null when the emulator did not start.
std::unique_ptr<MainWindow> TestMainWindowLinkLoss::connectOverPty(const QTemporaryDir& folder,
                                                                   EmulatorProcess& emulator)
{
    const QByteArray port = QFile::encodeName(folder.filePath("ttyEMU0"));
    if (!folder.isValid() ||
        !ConnectingFixture::startEmulator(emulator, EmulatorProcess::Pty,
                                          {"--link", QString::fromLocal8Bit(port)})) {
        return nullptr;
    }
    m_fixture.platform.serialPorts->add(port);
    auto window = m_fixture.makeWindow();
    window->connectToSerialSensor(port, 115200);
    return window;
}

void TestMainWindowLinkLoss::initTestCase()
{
    QVERIFY(m_fixture.setUpFolder());
}

void TestMainWindowLinkLoss::init()
{
    m_fixture.reset();
    if (QByteArray(QTest::currentTestFunction()) != "waitForSensorReady") {
        releaseSharedWindow();
    }
}

void TestMainWindowLinkLoss::releaseSharedWindow()
{
    m_window.reset();
    m_emulator.reset();
    // What the window left for deletion goes now, before the next window or the end.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestMainWindowLinkLoss::cleanupTestCase()
{
    releaseSharedWindow();
    setApplicationDirectory(QString());
}

void TestMainWindowLinkLoss::waitForSensorReady_data()
{
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<int>("tries");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("reads");
    QTest::addColumn<int>("overlayShows");

    QTest::newRow("ready at once") << QByteArray() << 5 << 0 << 1 << 0;
    QTest::newRow("ready at the third read") << QByteArray("starting 2") << 5 << 0 << 3 << 0;
    QTest::newRow("ready at the fourth read") << QByteArray("starting 3") << 5 << 0 << 4 << 0;
    QTest::newRow("ready at the fifth read") << QByteArray("starting 4") << 5 << 0 << 5 << 1;
    QTest::newRow("error state counts as ready") << QByteArray("state error") << 5 << 0 << 1 << 0;
    QTest::newRow("never ready") << QByteArray("starting 100") << 5 << -1 << 6 << 1;
    QTest::newRow("no tries, one read") << QByteArray("starting 100") << 0 << -1 << 1 << 0;
    QTest::newRow("failing exchange") << QByteArray("status IN 21") << 5 << -2 << 1 << 0;
}

void TestMainWindowLinkLoss::waitForSensorReady()
{
    QFETCH(QByteArray, control);
    QFETCH(int, tries);
    QFETCH(int, result);
    QFETCH(int, reads);
    QFETCH(int, overlayShows);

    // One connected window serves every row, as one program waits for its sensor at every
    // connect; each row starts from a sensor that is ready and has no fault.
    if (!m_window) {
        m_emulator = std::make_unique<EmulatorProcess>();
        QVERIFY(ConnectingFixture::startEmulator(*m_emulator, EmulatorProcess::Tcp));
        m_window = m_fixture.makeWindow();
        QVERIFY(ConnectingFixture::connectEthernet(*m_window, *m_emulator));
    }
    EmulatorProcess& emulator = *m_emulator;
    MainWindow* window = m_window.get();
    window->setDialogs(m_fixture.boxes.get());
    window->device.measurementWorker()->stopMeasurement();
    for (const char* line : {"clear", "starting 0", "state protection"}) {
        QVERIFY(emulator.control(line));
    }
    QList<QByteArray> requests;
    QVERIFY(emulator.requests(&requests));
    if (!control.isEmpty()) {
        QVERIFY(emulator.control(control));
    }
    ShowCounter overlay(&window->operationProgress());

    QCOMPARE(window->waitForSensorReady(tries, 5), result);
    QVERIFY(emulator.requests(&requests));
    QCOMPARE(countRequests(requests, "IN"), reads);
    QCOMPARE(overlay.shows, overlayShows);
    QVERIFY(!window->operationProgress().isVisible());
}

void TestMainWindowLinkLoss::cancelledWait()
{
    EmulatorProcess* shared = m_fixture.sharedEmulator();
    QVERIFY(shared);
    EmulatorProcess& emulator = *shared;
    auto window = m_fixture.makeWindow();
    QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));
    window->device.measurementWorker()->stopMeasurement();
    QVERIFY(emulator.control("starting 1000"));
    // An earlier cancel must not end this wait.
    window->readWriteCanceled = true;
    QTimer::singleShot(100, &window->operationProgress(), &OperationProgress::operationCanceled);
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(window->waitForSensorReady(1000, 5), -2);
    QVERIFY(timer.elapsed() < 5000);
}

void TestMainWindowLinkLoss::lossWhileStreaming()
{
    EmulatorProcess* shared = m_fixture.sharedEmulator();
    QVERIFY(shared);
    EmulatorProcess& emulator = *shared;
    auto window = m_fixture.makeWindow();
    window->connectionWidget.setRetryEnabled(false);
    QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));
    QList<QByteArray> requests;
    QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));
    QZelConnection* link = &window->connectionWidget.ethernetConnection();
    bool workerStoppedFirst = true;
    connect(link, &QZelConnection::disconnected, this, [&] {
        workerStoppedFirst = workerStoppedFirst && !window->device.measurementWorker()->isRunning();
    });

    QSignalSpy offlineTables(&window->device, &AreaSensor::parametersChanged);
    // The sensor goes away; the link tells the connection manager so (its own detection of the
    // loss is the link's business).
    QVERIFY(emulator.control("disconnect"));
    link->reconnect();
    QTRY_VERIFY_WITH_TIMEOUT(!window->device.isConnected(), ConnectingFixture::kGiveUpMs);
    QTRY_VERIFY_WITH_TIMEOUT(!link->isOpen(), ConnectingFixture::kGiveUpMs);
    QVERIFY(workerStoppedFirst);
    QVERIFY(!window->device.measurementWorker()->isRunning());
    QVERIFY(window->device.connection() == nullptr);
    // The profile's tables stand in for the sensor's.
    QVERIFY(offlineTables.count() > 0);
    QVERIFY(!window->ui->actionSettingsReport->isEnabled());
    QVERIFY(!window->ui->actionPlay->isEnabled());
    QCOMPARE(m_fixture.texts(), QStringList());

    // With retries on, a lost link comes back by itself.
    window->connectionWidget.setRetryEnabled(true);
    QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));
    QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));
    QVERIFY(emulator.control("disconnect"));
    QSignalSpy reconnected(&window->connectionWidget, &ConnectionWidget::connexionReady);
    link->reconnect();
    QTRY_COMPARE_WITH_TIMEOUT(reconnected.count(), 1, ConnectingFixture::kGiveUpMs);
    QTRY_VERIFY_WITH_TIMEOUT(window->device.isConnected(), ConnectingFixture::kGiveUpMs);
    QTRY_VERIFY_WITH_TIMEOUT(window->device.measurementWorker()->isRunning(),
                             ConnectingFixture::kGiveUpMs);
}

void TestMainWindowLinkLoss::ethernetLossInEdition_data()
{
    QTest::addColumn<bool>("answers");
    QTest::newRow("host answers its ping") << true;
    // A firewall that drops pings, or a route slower than the ping's wait.
    QTest::newRow("host silent to a ping") << false;
}

void TestMainWindowLinkLoss::ethernetLossInEdition()
{
    QFETCH(bool, answers);

    m_fixture.platform.hostProbe->answer = answers;
    EmulatorProcess* shared = m_fixture.sharedEmulator();
    QVERIFY(shared);
    EmulatorProcess& emulator = *shared;
    auto window = m_fixture.makeWindow(true);
    QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));
    QVERIFY(window->device.isNoProtectionState(false));
    QList<QByteArray> requests;
    QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));

    // The loss as the connection manager tells it, while the sensor could still hear.
    QZelConnection* link = &window->connectionWidget.ethernetConnection();
    window->connexionLost(link);
    QVERIFY(!link->isOpen());
    QVERIFY(!window->device.isConnected());
    // Let go while its link works, the sensor is given its protection back whatever a ping
    // would say: it answered a moment ago. A silent ping left it unguarded, told as a lost link.
    QCOMPARE(m_fixture.platform.hostProbe->asked, QStringList());
    QVERIFY(emulator.requests(&requests));
    QVERIFY(requests.contains("PE"));
    QList<QByteArray> holds;
    QVERIFY(emulator.dump(&holds));
    QVERIFY2(holds.contains("state protection mode"), holds.join('\n').constData());
    QCOMPARE(m_fixture.texts(), QStringList());
    QVERIFY(window->ui->actionEdition->isChecked());
    QVERIFY(!window->ui->actionRead->isEnabled());
    QVERIFY(window->ui->editionDock->isVisible());
}

// The link of a pulled-out adapter used to be closed while the worker was inside an exchange on
// it, and the worker was then left running because the device no longer counted as connected.
void TestMainWindowLinkLoss::unpluggedAdapter()
{
    QTemporaryDir folder;
    EmulatorProcess emulator;
    auto window = connectOverPty(folder, emulator);
    QVERIFY(window && window->device.isConnected());
    QList<QByteArray> requests;
    QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));

    QZelConnection* link = &window->connectionWidget.serialConnection();
    bool workerStoppedFirst = true;
    connect(link, &QZelConnection::disconnected, this, [&] {
        workerStoppedFirst = workerStoppedFirst && !window->device.measurementWorker()->isRunning();
    });
    QSignalSpy rescans(&window->serialConnectionWidget, &SerialConnectionWidget::rescanRequest);

    // The adapter is pulled out while the worker streams over it.
    m_fixture.platform.serialPorts->list.clear();
    m_fixture.platform.portWatcher->announce();

    QVERIFY(workerStoppedFirst);
    QVERIFY(!link->isOpen());
    QVERIFY(window->device.connection() == nullptr);
    QVERIFY(!window->device.measurementWorker()->isRunning());
    QCOMPARE(m_fixture.texts(), QStringList{kUnplugged});
    QCOMPARE(m_fixture.boxes->requests().last().kind, UserDialogs::Warning);
    QCOMPARE(rescans.count(), 1);
    QVERIFY(!window->ui->actionSettingsReport->isEnabled());
    QVERIFY(!window->device.isConnected());
}

// The adapter pulled out while the Quit's question about the changes stands: its box came from
// the ports' timer over the question, two boxes at once. It waits for the answer; the user who
// stays hears of it then, and the sensor keeps its protection.
void TestMainWindowLinkLoss::unpluggedUnderTheQuitQuestion()
{
    QTemporaryDir folder;
    EmulatorProcess emulator;
    auto window = connectOverPty(folder, emulator);
    QVERIFY(window && window->device.isConnected());
    QList<QByteArray> requests;
    QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));
    window->areaInputMapWidget->setContent(editedMap(window->areaInputMapWidget->content()));
    QVERIFY(window->areaInputMapWidget->isDirty());

    int standing = 0;
    int over = 0;
    bool pulledOut = false;
    m_fixture.boxes->whileShown = [&](const ScriptedUserDialogs::Request& box) {
        over += standing > 0 ? 1 : 0;
        ++standing;
        if (!pulledOut && box.text.startsWith(QLatin1String("The application is quitting."))) {
            pulledOut = true;
            m_fixture.platform.serialPorts->list.clear();
            m_fixture.platform.portWatcher->announce();
            // The user reads the question while the window runs its timers.
            QTest::qWait(600);
        }
        --standing;
    };
    m_fixture.boxes->answer(QMessageBox::Cancel);
    window->ui->action_Quit->trigger();
    QVERIFY(pulledOut);
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture.texts().size() == 2, 10000);
    QCOMPARE(over, 0);
    QVERIFY(m_fixture.texts().first().startsWith(QLatin1String("The application is quitting.")));
    QCOMPARE(m_fixture.texts().last(), kUnplugged);
    QVERIFY(window->isVisible());
    QVERIFY(!window->device.isConnected());
    QVERIFY(window->areaInputMapWidget->isDirty());
    // Let go in monitoring mode, the sensor still guards its field and was sent nothing after
    // the scans.
    QList<QByteArray> holds;
    QVERIFY(emulator.dump(&holds));
    QVERIFY2(holds.contains("state protection mode"), holds.join('\n').constData());
    QVERIFY(emulator.requests(&requests));
    const QByteArrayList sent = commandsOf(requests);
    QVERIFY2(!sent.contains("PD") && !sent.contains("MW"), sent.join(' ').constData());
}

void TestMainWindowLinkLoss::portStillListed()
{
    QTemporaryDir folder;
    EmulatorProcess emulator;
    auto window = connectOverPty(folder, emulator);
    QVERIFY(window && window->device.isConnected());
    QSignalSpy rescans(&window->serialConnectionWidget, &SerialConnectionWidget::rescanRequest);

    m_fixture.platform.serialPorts->add("ttyUSB7");
    m_fixture.platform.portWatcher->announce();
    QVERIFY(window->device.isConnected());
    QCOMPARE(rescans.count(), 1);
    QCOMPARE(m_fixture.texts(), QStringList());
    QVERIFY(window->device.measurementWorker()->isRunning());
}

void TestMainWindowLinkLoss::leaveMonitoringOnError()
{
    EmulatorProcess emulator;
    QList<QByteArray> requests;
    auto window = m_fixture.scanningWindow(emulator, &requests);
    QVERIFY(window);
    window->device.loadInformation("current_state,5=error:current_status,5=area.lost");

    window->leaveMonitoringOnError();
    QCOMPARE(m_fixture.texts(),
             QStringList{"The sensor is in error state.\nSensor state: "
                         "area.lost\nMonitoring is not possible in this state."});
    QVERIFY(window->ui->actionEdition->isChecked());
    QVERIFY(!window->device.measurementWorker()->isRunning());
    QVERIFY(!window->ui->actionPlay->isEnabled());
    QVERIFY(!window->ui->actionRecord->isEnabled());
    QVERIFY(window->ui->editionDock->isVisible());

    // In edition mode only the measurement stops.
    window->leaveMonitoringOnError();
    QCOMPARE(m_fixture.texts().size(), 1);
}

void TestMainWindowLinkLoss::noticesIgnoredWhileWritingSetting()
{
    EmulatorProcess* shared = m_fixture.sharedEmulator();
    QVERIFY(shared);
    EmulatorProcess& emulator = *shared;
    auto window = m_fixture.makeWindow();
    QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));
    SettingsDialog* page = window->settingsWidget;
    page->setModel(QJsonDocument::fromJson(R"([{"name": "sensor_name", "widget_type": "textbox",
                                                 "values": {"max_length": 20},
                                                 "default_value": "A"}])")
                       .array());
    page->readAndResetValues();
    page->page()
        ->find([](ParameterRecord* record) { return record->name() == "sensor_name"; })
        ->setLocalValue(QStringLiteral("DOCK7"));

    // A setting that restarts the sensor makes the link come and go under the write.
    QZelConnection* link = &window->connectionWidget.ethernetConnection();
    int notices = 0;
    bool keptTheLink = true;
    connect(
        link, &QZelConnection::dataSent, this,
        [&](const QByteArray& frame) {
            if (frame.startsWith("#CW") && page->isWritingSetting()) {
                ++notices;
                window->connexionLost(link);
                window->connexionError(QStringLiteral("gone"));
                keptTheLink = keptTheLink && window->device.isConnected() && link->isOpen();
            }
        },
        Qt::DirectConnection);
    QVERIFY(page->writeSettings(false));
    QCOMPARE(notices, 1);
    QVERIFY(keptTheLink);
    QVERIFY(window->device.isConnected());
    QCOMPARE(m_fixture.texts(), QStringList());

    // Once the write is done, the same notice tears the link down.
    window->connexionError(QStringLiteral("gone"));
    QVERIFY(!window->device.isConnected());
}

void TestMainWindowLinkLoss::stateOperations_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("monitoring");
    QTest::addColumn<bool>("errorState");

    QTest::newRow("connected, edition") << true << false << false;
    QTest::newRow("connected, monitoring") << true << true << false;
    QTest::newRow("connected, monitoring, error") << true << true << true;
    QTest::newRow("disconnected, edition") << false << false << false;
    QTest::newRow("disconnected, monitoring") << false << true << false;
}

void TestMainWindowLinkLoss::stateOperations()
{
    QFETCH(bool, connected);
    QFETCH(bool, monitoring);
    QFETCH(bool, errorState);

    auto window = m_fixture.makeWindow();
    MainWindow& w = *window;
    w.areaTableModel->setItemCount(4);
    w.device.loadInformation(errorState ? "max_areas,1=4:current_state,5=error"
                                        : "max_areas,1=4:current_state,5=protection mode");
    w.ui->simulationDock->show();
    w.ui->ioDock->show();
    w.ui->logRecorderDock->show();
    w.ui->actionEdition->setEnabled(false);
    // Shown for a sensor with inputs and outputs; a hidden action cannot be enabled.
    w.ui->actionIO_state->setVisible(true);
    if (connected) {
        monitoring ? w.setConnectedMonitoringState() : w.setConnectedEditionState();
    } else {
        monitoring ? w.setDisconnectedMonitoringState() : w.setDisconnectedEditionState();
    }

    const bool usable = connected && !errorState;
    QCOMPARE(w.ui->actionPlay->isEnabled(), usable);
    QCOMPARE(w.ui->actionRecord->isEnabled(), usable && monitoring);
    QVERIFY(!w.ui->logRecorderDock->isVisible());
    const auto* taskbar = static_cast<const RecordingTaskbar*>(w.m_platform.taskbar.get());
    QCOMPARE(taskbar->buttonsEnabled.value(TaskbarProgress::PlayButton), usable);
    QCOMPARE(taskbar->buttonsEnabled.value(TaskbarProgress::StopButton), false);
    QCOMPARE(w.ui->actionSettingsReport->isEnabled(), connected);
    QCOMPARE(w.ui->actionSimulation->isEnabled(), connected && monitoring);
    QCOMPARE(w.ui->simulationDock->isVisible(), connected && monitoring);
    QCOMPARE(w.ui->actionIO_state->isEnabled(), monitoring);
    QCOMPARE(w.ui->ioDock->isVisible(), monitoring);
    QVERIFY(w.ui->actionEdition->isEnabled());
    QVERIFY(w.ui->actionMonitoring->isEnabled());
    for (QAction* action : {w.ui->menu_New->menuAction(), w.ui->action_Save, w.ui->actionSave_As,
                            w.ui->action_Open, w.ui->actionImport, w.ui->actionExport}) {
        QCOMPARE(action->isEnabled(), !monitoring);
    }
    QCOMPARE(w.inputOutputWidget->isVisible(), monitoring);
    QCOMPARE(w.ui->actionRead->isEnabled(), connected && !monitoring);
    QCOMPARE(w.ui->actionWrite->isEnabled(), connected && !monitoring);
    if (!connected && !monitoring) {
        QVERIFY(w.ui->editionDock->isVisible());
    }
}

QTEST_MAIN(TestMainWindowLinkLoss)
#include "tst_mainwindowlinkloss.moc"
