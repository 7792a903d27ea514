// Closing the main window, end to end against the emulator: the question about unsaved
// changes and what each answer does to the sensor and the project file, the sensor returned to
// its protection state, the simulation ended when its panel or the window goes, the log
// extraction window's return of the sensor when it closes, the user settings saved, and how the
// question and a saved project's window look.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <QtTest>
#include <atomic>
#include <functional>
#include <memory>

#include "app/applicationdirectory.h"
#include "app/mainwindow.h"
#include "connectingfixture.h"
#include "framework/operationprogress.h"
#include "framework/parameterrecord.h"
#include "framework/settingscontainerwidget.h"
#include "panels/areainputmaptablemodel.h"
#include "panels/areainputmaptableview.h"
#include "panels/areainputmapwidget.h"
#include "sensor/measurementworker.h"
#include "sensor/qzelethernetconnection.h"
#include "tests/support/eventrecorder.h"
#include "tests/support/screenshot.h"
#include "ui_mainwindow.h"
#include "usersettingsfile.h"

namespace {

const QString kQuestion = QStringLiteral(
    "The application is quitting.\nThe following sections are changed:\n\n"
    "- Area Input Mapping Settings");

// How a sensor was left without its protection before a Quit with its link down.
enum LeftUnprotected
{
    CablePulled,
    RefusedAtDisconnect,
    SwitchUnanswered,
    SwitchCut
};

enum Target
{
    NoFile,
    GoodFile,
    FolderIsAFile
};

/// Runs `action` once, from the timers the interface thread runs while it waits for a reply,
/// when the `count`-th frame starting with `head` has gone out on `link`.
class WhenSent : public QObject
{
public:
    WhenSent(QZelConnection* link, const QByteArray& head, int count, std::function<void()> action)
    {
        connect(
            link, &QZelConnection::dataSent, this,
            [this, head](const QByteArray& frame) { m_sent += frame.startsWith(head) ? 1 : 0; },
            Qt::DirectConnection);
        m_look.setInterval(20);
        connect(&m_look, &QTimer::timeout, this, [this, count, action] {
            if (m_sent >= count) {
                m_look.stop();
                done = true;
                action();
            }
        });
        m_look.start();
    }

    bool done = false;

private:
    std::atomic<int> m_sent{0};
    QTimer m_look;
};

// An offscreen grab has no title bar: one is drawn above it, so that the title shows as well.
QImage withTitleBar(QWidget* window)
{
    settleLayouts();
    const QImage body = window->grab().toImage();
    const int height = 30;
    QImage image(body.width(), body.height() + height, QImage::Format_ARGB32);
    image.fill(QColor(60, 60, 60));
    QPainter painter(&image);
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, body.width(), height), Qt::AlignCenter, window->windowTitle());
    painter.drawImage(0, height, body);
    return image;
}

}  // namespace

class TestMainWindowClosing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void closeQuestion_data();
    void closeQuestion();
    void sensorReturnsToProtection_data();
    void sensorReturnsToProtection();
    void simulationEndsOnTheSensor_data();
    void simulationEndsOnTheSensor();
    void sensorGoneWhileClosing_data();
    void sensorGoneWhileClosing();
    void protectionNotGivenBack_data();
    void protectionNotGivenBack();
    void closeCalledOffWithTheLinkDown_data();
    void closeCalledOffWithTheLinkDown();
    void quitAsTheLinkIsFoundGone_data();
    void quitAsTheLinkIsFoundGone();
    void unprotectedLinkLossToldAtQuit_data();
    void unprotectedLinkLossToldAtQuit();
    void linkLostUnderTheQuitQuestion_data();
    void linkLostUnderTheQuitQuestion();
    void quitAfterAnOperationThatLostTheLink();
    void quitWhileTheReconnectFailureStands();
    void unprotectedSensorToldWithAnotherConnected_data();
    void unprotectedSensorToldWithAnotherConnected();
    void oneSensorUnderTwoAddresses_data();
    void oneSensorUnderTwoAddresses();
    void settingsWriteEndsTheSimulation_data();
    void settingsWriteEndsTheSimulation();
    void saveCancelledWhileWriting_data();
    void saveCancelledWhileWriting();
    void logExtractionGivesTheSensorBack_data();
    void logExtractionGivesTheSensorBack();
    void logExtractionOpenAtLinkLoss();
    void logExtractionHoldsTheProgram();
    void timeSyncReadsAfterShowing_data();
    void timeSyncReadsAfterShowing();
    void slowSensorShowsTheClose_data();
    void slowSensorShowsTheClose();
    void destructorSavesSettingsAfterClose();
    void mapEditorOpenAsTheWindowGoes();
    void pictures();

private:
    /// Counts the boxes asked for while another one still stood.
    void countBoxesOverOthers(int* over);
    /// After the user stayed: the window takes the lost sensor up again as it was, in edition
    /// and without its protection; a Quit then goes, giving it back its protection.
    void takenUpAgainAndQuit(MainWindow& window);
    /// A window connected in edition mode, the sensor scanning without its protection.
    std::unique_ptr<MainWindow> unprotectedWindow(EmulatorProcess& emulator);
    /// The window's box after it tried a lost link again and gave up on the silent sensor: the
    /// box after the first `told`.
    bool givenUpOnASilentSensor(MainWindow& window, int told);
    /// A shown window connected to the running `emulator`, with the project in step with the
    /// sensor; null when it did not connect. The cases share one emulator, reset between them,
    /// where a new one costs a process start each.
    std::unique_ptr<MainWindow> windowConnectedTo(EmulatorProcess& emulator, bool edition);
    /// A fresh sensor on `emulator`, started on TCP the first time.
    static bool freshSensor(EmulatorProcess& emulator,
                            const QString& model = QStringLiteral("full"));

    ConnectingFixture m_fixture;
    // Two sensors side by side, shared by the rows that go from one to the other.
    EmulatorProcess m_sensorA;
    EmulatorProcess m_sensorB;
    QTemporaryDir m_files;
};

namespace {

/// What the sensor holds, read over a link of its own; empty when it cannot be reached.
QByteArray protectionStateOf(EmulatorProcess& emulator)
{
    QZelEthernetConnection link;
    if (!QTest::qWaitFor([&] { return link.open("127.0.0.1", emulator.port()); }, 5000)) {
        return QByteArray();
    }
    KivDevice sensor(nullptr, &link);
    return sensor.getInformation(true)->sensorState();
}

/// The warning of a sensor left without its protection: the sensor at `address`, for `why`.
QString notGivenBack(const QString& address, const QString& why)
{
    return QStringLiteral(
               "The protection of the sensor at %1 could not be given back: %2.\n"
               "The sensor does not protect its field until its protection is given "
               "back or it restarts.")
        .arg(address, why);
}

/// The address a window connected over TCP to `emulator` names the sensor by.
QString tcpAddress(const EmulatorProcess& emulator)
{
    return QStringLiteral("127.0.0.1:%1").arg(emulator.port());
}

/// The "full" model under another serial number: another sensor of the same product.
QString otherSensorModel(const QTemporaryDir& folder)
{
    return ConnectingFixture::modelWith(QStringLiteral(SKARNEL_EMULATOR_MODELS "/full.json"),
                                        R"("value": " 40000001 ")", R"("value": " 40000002 ")",
                                        folder, QStringLiteral("other-sensor.json"));
}

}  // namespace

void TestMainWindowClosing::initTestCase()
{
    QVERIFY(m_fixture.setUpFolder());
    QVERIFY(m_files.isValid());
}

void TestMainWindowClosing::init()
{
    m_fixture.reset();
}

void TestMainWindowClosing::cleanupTestCase()
{
    setApplicationDirectory(QString());
}

std::unique_ptr<MainWindow> TestMainWindowClosing::windowConnectedTo(EmulatorProcess& emulator,
                                                                     bool edition)
{
    auto window = m_fixture.makeWindow(edition);
    if (!ConnectingFixture::connectEthernet(*window, emulator)) {
        return nullptr;
    }
    // The fixture connected past the welcome dialog, which the start shows half a second after
    // the window is made; the user's connect through it closes it. Left to come up later, it
    // took the activation from the window a test opened next.
    if (!QTest::qWaitFor([&window] { return window->welcomeDialog.isVisible(); }, 5000)) {
        return nullptr;
    }
    window->welcomeDialog.hide();
    window->areaTableModel->resetAreas();
    window->settingsWidget->resetAll();
    return window;
}

std::unique_ptr<MainWindow> TestMainWindowClosing::unprotectedWindow(EmulatorProcess& emulator)
{
    auto window = windowConnectedTo(emulator, true);
    QList<QByteArray> requests;
    if (!window || !ConnectingFixture::waitForScans(emulator, &requests) ||
        !window->device.isNoProtectionState(false)) {
        return nullptr;
    }
    return window;
}

bool TestMainWindowClosing::givenUpOnASilentSensor(MainWindow& window, int told)
{
    const auto& boxes = m_fixture.boxes;
    return QTest::qWaitFor([&] { return boxes->requests().size() > told; }, 60000) &&
           boxes->requests().at(told).text ==
               QStringLiteral(
                   "Connecting to the sensor stopped: the sensor stopped answering.\n"
                   "Press Connect to try again.") &&
           QTest::qWaitFor(
               [&] {
                   return !window.device.isConnected() &&
                          !window.connectionWidget.isReconnectPending();
               },
               ConnectingFixture::kGiveUpMs);
}

bool TestMainWindowClosing::freshSensor(EmulatorProcess& emulator, const QString& model)
{
    if (model.isEmpty()) {
        return false;
    }
    QList<QByteArray> ignored;
    if (emulator.requests(&ignored)) {
        return emulator.control("reset") && emulator.requests(&ignored);
    }
    return ConnectingFixture::startEmulator(emulator, EmulatorProcess::Tcp, {}, model);
}

void TestMainWindowClosing::closeQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("written");

    using B = QMessageBox;
    QTest::newRow("cancel") << int(B::Cancel) << int(NoFile) << false << false;
    QTest::newRow("unanswered") << 0 << int(NoFile) << false << false;
    QTest::newRow("close") << int(B::Close) << int(NoFile) << true << false;
    QTest::newRow("save") << int(B::Save) << int(GoodFile) << true << true;
    QTest::newRow("save, file dialog cancelled") << int(B::Save) << int(NoFile) << false << true;
    QTest::newRow("save failed") << int(B::Save) << int(FolderIsAFile) << false << true;
}

void TestMainWindowClosing::closeQuestion()
{
    QFETCH(int, answer);
    QFETCH(int, target);
    QFETCH(bool, closed);
    QFETCH(bool, written);

    EmulatorProcess* shared = m_fixture.sharedEmulator();
    QVERIFY(shared);
    EmulatorProcess& emulator = *shared;
    // Only the map is edited: the areas and settings read at connecting become the project's own.
    auto window = windowConnectedTo(emulator, true);
    QVERIFY(window);
    const QString map = editedMap(window->areaInputMapWidget->content());
    window->areaInputMapWidget->setContent(map);
    QVERIFY(window->areaInputMapWidget->isDirty());
    QList<QByteArray> requests;
    QVERIFY(emulator.requests(&requests));

    QTemporaryDir folder(m_files.filePath(QStringLiteral("close-XXXXXX")));
    QVERIFY(folder.isValid());
    const QString blocker = folder.filePath(QStringLiteral("blocker"));
    QString path = folder.filePath(QStringLiteral("plant.arax"));
    if (target == FolderIsAFile) {
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        path = blocker + QStringLiteral("/plant.arax");
    }
    if (answer != 0) {
        m_fixture.boxes->answer(QMessageBox::StandardButton(answer));
    }
    if (target != NoFile) {
        m_fixture.boxes->answerFileName(path);
    }

    // A connected sensor is brought back to rest before the window takes the close.
    window->close();
    QTRY_COMPARE_WITH_TIMEOUT(window->isVisible(), !closed, ConnectingFixture::kGiveUpMs);
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    QCOMPARE(m_fixture.boxes->unofferedAnswers(), 0);
    // Connecting asked its own question before, about the project the window started with.
    ScriptedUserDialogs::Request question;
    for (const ScriptedUserDialogs::Request& request : m_fixture.boxes->requests()) {
        if (request.text.startsWith(QLatin1String("The application is quitting."))) {
            question = request;
        }
    }
    QCOMPARE(question.kind, UserDialogs::Warning);
    QCOMPARE(question.title, QCoreApplication::applicationName());
    QCOMPARE(question.text, kQuestion);
    QCOMPARE(question.informativeText, QStringLiteral("Do you want to save your changes?"));
    QCOMPARE(question.buttons, QMessageBox::Save | QMessageBox::Close | QMessageBox::Cancel);
    QCOMPARE(question.defaultButton, QMessageBox::Cancel);

    QVERIFY(emulator.requests(&requests));
    QCOMPARE(hasRequest(requests, "MW"), written);
    // The sensor is written first, so the file holds a project in step with it.
    QCOMPARE(window->areaInputMapWidget->isDirty(), !written);
    QCOMPARE(QFileInfo::exists(path), target == GoodFile);
    if (target == GoodFile) {
        QCOMPARE(window->fileAreaManager->filename(), path);
    }
    if (target == FolderIsAFile) {
        QVERIFY(m_fixture.texts().contains(QStringLiteral("Project could not be saved")));
    }
    // The sensor goes back to protecting only when the window really closes.
    QCOMPARE(requests.contains("PE"), closed);
}

void TestMainWindowClosing::sensorReturnsToProtection_data()
{
    QTest::addColumn<bool>("edition");
    QTest::addColumn<bool>("extracting");
    QTest::addColumn<QByteArray>("late");
    QTest::addColumn<bool>("information");

    QTest::newRow("edition: no-protection state left") << true << false << QByteArray() << false;
    QTest::newRow("monitoring: already protecting") << false << false << QByteArray() << false;
    // The extraction window and then the main window each gave the protection back, and the
    // live scan the extraction window had held came back after the window's stop.
    QTest::newRow("monitoring, log extraction open") << false << true << QByteArray() << false;
    // The window went with the overlay of the slow protection command still up, and the
    // program ran on without a window, holding the link to the sensor.
    QTest::newRow("edition, slow sensor") << true << false << QByteArray("late 1500 PE") << false;
    // The Sensor Information window stayed, and the program ran on holding the link.
    QTest::newRow("monitoring, sensor information open") << false << false << QByteArray() << true;
}

void TestMainWindowClosing::sensorReturnsToProtection()
{
    QFETCH(bool, edition);
    QFETCH(bool, extracting);
    QFETCH(QByteArray, late);
    QFETCH(bool, information);

    EmulatorProcess* shared = m_fixture.sharedEmulator();
    QVERIFY(shared);
    EmulatorProcess& emulator = *shared;
    // The project in step with the sensor, so that closing asks nothing.
    auto window = windowConnectedTo(emulator, edition);
    QVERIFY(window);
    QList<QByteArray> requests;
    QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));
    if (extracting) {
        window->ui->actionLogExtraction->trigger();
        LogExtractorWidget& extractor = window->logExtractorWidget();
        QTRY_VERIFY_WITH_TIMEOUT(
            extractor.findChild<QToolButton*>(QStringLiteral("clearButton"))->isEnabled(), 10000);
        QVERIFY(!window->device.isProtectionState(false));
        QVERIFY(emulator.requests(&requests));
    }
    if (information) {
        window->ui->actionSensor_Information->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(window->sensorInformation().isActiveWindow(),
                                 ConnectingFixture::kGiveUpMs);
        QVERIFY(emulator.requests(&requests));
    }
    requests.clear();
    if (!late.isEmpty()) {
        QVERIFY(emulator.control(late));
    }
    // The windows that keep the program running once the main window has gone, as Qt counts
    // them when it closes.
    QStringList keptRunning;
    EventRecorder closing(window.get(), [&keptRunning, &window](QEvent::Type type) {
        if (type != QEvent::Hide) {
            return;
        }
        for (QWidget* other : QApplication::topLevelWidgets()) {
            if (other != window.get() && other->isVisible() && !other->parentWidget() &&
                other->testAttribute(Qt::WA_QuitOnClose)) {
                keptRunning << QString::fromLatin1(other->metaObject()->className());
            }
        }
    });

    // Closing asks nothing (connecting may have told about the area count before). Quit, from
    // the File menu, is what the user chooses.
    const QStringList before = m_fixture.texts();
    window->ui->action_Quit->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 10000);
    QVERIFY2(keptRunning.isEmpty(), qPrintable(keptRunning.join(QLatin1Char(' '))));
    QCOMPARE(m_fixture.texts(), before);
    QVERIFY(emulator.requests(&requests));
    QVERIFY(requests.contains("ST"));
    QCOMPARE(requests.count("PE"), edition || extracting ? 1 : 0);
    if (extracting) {
        QVERIFY(requests.lastIndexOf("ST") > requests.indexOf("PE"));
    }
    QVERIFY(!window->device.measurementWorker()->isRunning());
    // The sensor's own state, read afresh.
    QVERIFY(window->device.isProtectionState(true));
    if (extracting) {
        // It would outlive the window, and its destructor found nothing left to give back.
        QVERIFY(!window->logExtractorWidget().isVisible());
        QVERIFY(emulator.requests(&requests));
        requests.clear();
        window.reset();
        QVERIFY(emulator.requests(&requests));
        QCOMPARE(commandsOf(requests), QByteArrayList());
    }
}

void TestMainWindowClosing::simulationEndsOnTheSensor_data()
{
    QTest::addColumn<bool>("wholeWindow");
    QTest::addColumn<bool>("whileApplyWaits");
    QTest::addColumn<bool>("disconnects");
    // The sensor drops the link, and the window takes it up again.
    QTest::addColumn<bool>("dropped");

    QTest::newRow("panel closed") << false << false << false << false;
    QTest::newRow("panel closed while its apply waits") << false << true << false << false;
    QTest::newRow("window closed") << true << false << false << false;
    QTest::newRow("window closed while the apply waits") << true << true << false << false;
    // A sensor disconnected while it simulated went on simulating, its outputs not following
    // what it detects, with no window left to end it.
    QTest::newRow("sensor disconnected") << false << false << true << false;
    // Disconnected while the apply waited for its reply, the end was refused inside that wait,
    // kept as owed, and then found no link to go out on: the sensor went on simulating.
    QTest::newRow("sensor disconnected while the apply waits") << false << true << true << false;
    // A link lost while the sensor simulated closed the panel; taken up again, the sensor went
    // on simulating with nothing in the window saying so.
    QTest::newRow("link lost and taken up again") << false << false << false << true;
}

// Closing the panel ended the simulation from inside the hide, whose wait for the reply let
// events change the widgets Qt was hiding (a crash); inside another exchange's wait the end was
// refused or skipped and lost, and a closed window left the sensor simulating.
void TestMainWindowClosing::simulationEndsOnTheSensor()
{
    QFETCH(bool, wholeWindow);
    QFETCH(bool, whileApplyWaits);
    QFETCH(bool, disconnects);
    QFETCH(bool, dropped);

    EmulatorProcess* shared = m_fixture.sharedEmulator();
    QVERIFY(shared);
    EmulatorProcess& emulator = *shared;
    auto window = windowConnectedTo(emulator, false);
    QVERIFY(window);
    window->connectionWidget.setRetryEnabled(dropped);
    QList<QByteArray> requests;
    QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));
    const auto simulated = [&emulator] {
        QByteArray text;
        return emulator.simulation(&text) ? text : QByteArray("no answer");
    };

    window->ui->actionSimulation->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(window->ui->simulationDock->isVisible(), ConnectingFixture::kGiveUpMs);
    SimulationDialog* panel = window->simulationWidget;
    panel->findChild<QGroupBox*>(QStringLiteral("inputGroupBox"))->setChecked(true);
    panel->findChild<QSpinBox*>(QStringLiteral("inputBox"))->setValue(5);
    QSignalSpy ready(&window->connectionWidget, &ConnectionWidget::connexionReady);
    const auto closeIt = [&window, &emulator, wholeWindow, disconnects, dropped] {
        if (dropped) {
            QVERIFY(emulator.control("disconnect"));
        } else if (disconnects) {
            window->disconnectFromSensor();
        } else if (wholeWindow) {
            window->close();
        } else {
            window->ui->actionSimulation->trigger();
        }
    };
    // Closed from the event loop that runs while the interface thread waits for the reply,
    // which the emulator holds until then: a reply merely late could come first on a loaded
    // machine.
    std::atomic<bool> applySent{false};
    QObject watcher;
    QTimer closer;
    if (whileApplyWaits) {
        QVERIFY(emulator.control("hold SM"));
        connect(
            &window->connectionWidget.ethernetConnection(), &QZelConnection::dataSent, &watcher,
            [&applySent](const QByteArray& frame) {
                if (frame.startsWith("#SM")) {
                    applySent = true;
                }
            },
            Qt::DirectConnection);
        closer.setInterval(20);
        connect(&closer, &QTimer::timeout, &watcher, [&] {
            if (applySent) {
                closer.stop();
                closeIt();
                QVERIFY(emulator.control("release"));
            }
        });
        closer.start();
    }
    QVERIFY(emulator.requests(&requests));
    panel->findChild<QToolButton*>(QStringLiteral("applyButton"))->click();
    // The reply came only after the close was asked for.
    QVERIFY(!closer.isActive());
    if (!whileApplyWaits) {
        QCOMPARE(simulated(), QByteArray("105000000"));
        closeIt();
    }

    if (disconnects) {
        QTRY_VERIFY_WITH_TIMEOUT(!window->device.isConnected(), 10000);
    }
    if (dropped) {
        QTRY_VERIFY_WITH_TIMEOUT(ready.count() == 1 && window->device.isConnected() &&
                                     window->device.measurementWorker()->isRunning(),
                                 15000);
    }
    QTRY_COMPARE_WITH_TIMEOUT(simulated(), QByteArray("000000000"), 10000);
    if (wholeWindow) {
        QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 10000);
        // The window's docks hidden with it owed the end once more: it went out again after the
        // window had gone, behind an overlay of its own.
        QTRY_VERIFY_WITH_TIMEOUT(
            !panel->isSimulationEndOwed() && !window->device.exchangeGate().isSequenceRunning(),
            10000);
    } else if (disconnects) {
        QTRY_VERIFY_WITH_TIMEOUT(!window->device.isConnected(), ConnectingFixture::kGiveUpMs);
        QVERIFY(!window->ui->simulationDock->isVisible());
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(
            !window->device.exchangeGate().isSequenceRunning() && !panel->isSimulationEndOwed(),
            10000);
        QVERIFY(!window->ui->simulationDock->isVisible());
    }
    QCOMPARE(window->device.isConnected(), !disconnects);
    // Ended once, after the command that set it.
    QVERIFY(emulator.requests(&requests));
    QList<QByteArray> commands;
    for (const QByteArray& request : qAsConst(requests)) {
        if (request.startsWith("SM")) {
            commands.append(request);
        }
    }
    QCOMPARE(commands, (QList<QByteArray>{"SM105000000", "SM000000000"}));
    QCOMPARE(simulated(), QByteArray("000000000"));
    if (wholeWindow) {
        // The live scan was stopped first, and nothing started it again.
        QVERIFY(requests.lastIndexOf("ST") < requests.lastIndexOf("SM000000000"));
        QVERIFY(!window->device.measurementWorker()->isRunning());
    }
}

void TestMainWindowClosing::sensorGoneWhileClosing_data()
{
    QTest::addColumn<int>("link");
    QTest::newRow("TCP") << int(EmulatorProcess::Tcp);
    QTest::newRow("serial line") << int(EmulatorProcess::Pty);
}

// A sensor that hung up while the closing window gave it back its protection was connected
// again behind the closed window, which then took it up (or told that it could not).
void TestMainWindowClosing::sensorGoneWhileClosing()
{
    QFETCH(int, link);

    EmulatorProcess emulator;
    QTemporaryDir folder(m_files.filePath(QStringLiteral("gone-XXXXXX")));
    QVERIFY(folder.isValid());
    const QByteArray port = QFile::encodeName(folder.filePath(QStringLiteral("ttyEMU0")));
    QStringList arguments;
    if (link == EmulatorProcess::Pty) {
        arguments << QStringLiteral("--link") << QString::fromLocal8Bit(port);
        m_fixture.platform.serialPorts->add(port);
    }
    QVERIFY(ConnectingFixture::startEmulator(emulator, EmulatorProcess::Link(link), arguments));
    auto window = m_fixture.makeWindow(true);
    if (link == EmulatorProcess::Pty) {
        window->connectToSerialSensor(port, 115200);
    } else {
        QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));
    }
    QVERIFY(window->device.isConnected());
    window->areaTableModel->resetAreas();
    window->settingsWidget->resetAll();
    QList<QByteArray> requests;
    QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));
    QSignalSpy lost(&window->connectionWidget, &ConnectionWidget::connexionLost);
    QVERIFY(emulator.control("cut after 1 PE"));
    const QStringList before = m_fixture.texts();

    // The user hears that the sensor was left without its protection, and quits all the same.
    m_fixture.boxes->answer(QMessageBox::Close);
    window->close();
    QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), ConnectingFixture::kGiveUpMs);
    QTRY_VERIFY_WITH_TIMEOUT(lost.count() > 0, ConnectingFixture::kGiveUpMs);

    // Nothing connects again behind the closed window, and it tells nothing more.
    QVERIFY(!window->device.isConnected());
    QVERIFY(!window->connectionWidget.isReconnectPending());
    // The box names the sensor it leaves unguarded.
    const QString address =
        link == EmulatorProcess::Pty ? QString::fromLocal8Bit(port) : tcpAddress(emulator);
    QCOMPARE(m_fixture.texts(),
             before + QStringList{notGivenBack(address,
                                               QStringLiteral("the link to the sensor was lost"))});
    QVERIFY(emulator.requests(&requests));
    QVERIFY(requests.contains("PE"));
    QCOMPARE(requests.mid(requests.lastIndexOf("PE") + 1), QList<QByteArray>());
}

void TestMainWindowClosing::protectionNotGivenBack_data()
{
    QTest::addColumn<bool>("stay");
    QTest::newRow("quit anyway") << false;
    QTest::newRow("stay") << true;
}

// A sensor that stopped answering while the closing window gave it back its protection was left
// without protection, and the window went after five seconds without a word.
void TestMainWindowClosing::protectionNotGivenBack()
{
    QFETCH(bool, stay);

    EmulatorProcess* shared = m_fixture.sharedEmulator();
    QVERIFY(shared);
    EmulatorProcess& emulator = *shared;
    auto window = unprotectedWindow(emulator);
    QVERIFY(window);
    QList<QByteArray> requests;
    const QString warning =
        notGivenBack(tcpAddress(emulator), QStringLiteral("the sensor stopped answering"));
    m_fixture.boxes->whileShown = [&](const ScriptedUserDialogs::Request& box) {
        // The window is still there while the user is asked.
        QVERIFY(window->isVisible());
        if (box.text == warning) {
            QVERIFY(emulator.control("silent off"));
        }
    };
    m_fixture.boxes->answer(stay ? QMessageBox::Cancel : QMessageBox::Close);
    const int boxes = m_fixture.boxes->requests().size();
    QVERIFY(emulator.control("silent on"));
    window->ui->action_Quit->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture.boxes->requests().size() > boxes, 15000);
    const ScriptedUserDialogs::Request box = m_fixture.boxes->requests().at(boxes);
    QCOMPARE(box.kind, UserDialogs::Warning);
    QCOMPARE(box.text, warning);
    QCOMPARE(box.informativeText, QStringLiteral("Do you want to quit anyway?"));
    QCOMPARE(box.buttons, QMessageBox::Close | QMessageBox::Cancel);
    QCOMPARE(box.defaultButton, QMessageBox::Cancel);
    QVERIFY(emulator.requests(&requests));
    QVERIFY(requests.contains("PE"));
    if (stay) {
        // The window stays, takes the sensor up again, and a later close gives it back.
        QTest::qWait(300);
        QVERIFY(window->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(
            window->device.isConnected() && window->device.measurementWorker()->isRunning(), 15000);
        QVERIFY(window->ui->actionEdition->isChecked());
        window->ui->action_Quit->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 10000);
        QCOMPARE(m_fixture.boxes->requests().size(), boxes + 1);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 10000);
    }
    window.reset();
    QCOMPARE(protectionStateOf(emulator),
             QByteArray(stay ? "protection mode" : "no-protection mode"));
}

void TestMainWindowClosing::closeCalledOffWithTheLinkDown_data()
{
    QTest::addColumn<bool>("answersAgain");
    QTest::newRow("sensor answers again") << true;
    QTest::newRow("sensor stays silent") << false;
}

// The close's box, called off, left the link it had lost down with nothing to take it up again
// while the title still said edition; a later Quit then went at once, leaving the sensor
// unprotected without a word.
void TestMainWindowClosing::closeCalledOffWithTheLinkDown()
{
    QFETCH(bool, answersAgain);

    EmulatorProcess* shared = m_fixture.sharedEmulator();
    QVERIFY(shared);
    EmulatorProcess& emulator = *shared;
    auto window = unprotectedWindow(emulator);
    QVERIFY(window);
    QList<QByteArray> requests;
    const QString warning =
        notGivenBack(tcpAddress(emulator), QStringLiteral("the sensor stopped answering"));
    bool lostUnderTheBox = false;
    m_fixture.boxes->whileShown = [&](const ScriptedUserDialogs::Request& box) {
        // The box the user reads runs the window meanwhile: the loss is taken under it, and the
        // sensor may come back before the user answers.
        if (box.text == warning && !lostUnderTheBox) {
            lostUnderTheBox = QTest::qWaitFor(
                [&window] { return window->m_linkLoss != QZelConnection::NotLost; }, 10000);
            QVERIFY(!answersAgain || emulator.control("silent off"));
        }
    };
    m_fixture.boxes->answer(QMessageBox::Cancel);
    const int boxes = m_fixture.boxes->requests().size();
    QVERIFY(emulator.control("silent on"));
    window->ui->action_Quit->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture.boxes->requests().size() > boxes, 15000);
    QCOMPARE(m_fixture.boxes->requests().at(boxes).text, warning);
    QVERIFY(lostUnderTheBox);
    QVERIFY(window->isVisible());
    if (answersAgain) {
        // The window takes the lost link up again.
        QTRY_VERIFY_WITH_TIMEOUT(
            window->device.isConnected() && window->device.measurementWorker()->isRunning(), 30000);
        // As it is: the sensor still without its protection, the window in edition.
        QVERIFY(window->device.isNoProtectionState(false));
        QVERIFY(window->windowTitle().endsWith(QStringLiteral("[Edition mode]")));
        QVERIFY(window->sensorErrorLabel.isHidden());
        window->ui->action_Quit->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 10000);
        QCOMPARE(m_fixture.boxes->requests().size(), boxes + 1);
    } else {
        // The window tries the lost link again, gives up on the silent sensor and says so.
        QVERIFY(givenUpOnASilentSensor(*window, boxes + 1));
        const int told = m_fixture.boxes->requests().size();
        // Quit tells again before the window goes: stay, then quit anyway.
        m_fixture.boxes->answer(QMessageBox::Cancel);
        window->ui->action_Quit->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture.boxes->requests().size(), told + 1,
                                  ConnectingFixture::kGiveUpMs);
        const QString notConnected =
            notGivenBack(tcpAddress(emulator), QStringLiteral("the sensor is not connected"));
        QCOMPARE(m_fixture.boxes->requests().at(told).text, notConnected);
        QCOMPARE(m_fixture.boxes->requests().at(told).kind, UserDialogs::Warning);
        QVERIFY(window->isVisible());
        m_fixture.boxes->answer(QMessageBox::Close);
        window->ui->action_Quit->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 10000);
        QCOMPARE(m_fixture.boxes->requests().size(), told + 2);
        QCOMPARE(m_fixture.boxes->requests().at(told + 1).text, notConnected);
        QVERIFY(emulator.control("silent off"));
    }
    window.reset();
    QCOMPARE(protectionStateOf(emulator),
             QByteArray(answersAgain ? "protection mode" : "no-protection mode"));
}

void TestMainWindowClosing::quitAsTheLinkIsFoundGone_data()
{
    // What the sensor does: drop the link, or stop answering.
    QTest::addColumn<QByteArray>("fault");
    // The live scan finds the link gone after the Quit was asked, before the window's last
    // commands to the sensor go out, not before the Quit.
    QTest::addColumn<bool>("afterTheQuit");
    // The sensor left its protection at the user's switch to edition mode, not at the connect.
    QTest::addColumn<bool>("switched");
    QTest::addColumn<bool>("stay");

    const QByteArray dropped("disconnect");
    const QByteArray silent("silent on");
    QTest::newRow("quit anyway") << dropped << false << false << false;
    QTest::newRow("stay") << dropped << false << false << true;
    QTest::newRow("dropped after the Quit, quit anyway") << dropped << true << false << false;
    QTest::newRow("silent after the Quit, stay") << silent << true << false << true;
    QTest::newRow("silent after the Quit, switched to edition, quit anyway")
        << silent << true << true << false;
}

// A Quit that came after the live scan had found the link gone, but before the window took the
// loss up, found no sensor connected and nothing owed to one, and the window went without a
// word, leaving the sensor without its protection. So did a Quit whose last commands to the
// sensor found the link gone: the loss came after the Quit was asked.
void TestMainWindowClosing::quitAsTheLinkIsFoundGone()
{
    QFETCH(QByteArray, fault);
    QFETCH(bool, afterTheQuit);
    QFETCH(bool, switched);
    QFETCH(bool, stay);

    EmulatorProcess* shared = m_fixture.sharedEmulator();
    QVERIFY(shared);
    EmulatorProcess& emulator = *shared;
    QVERIFY(freshSensor(emulator));
    auto window = switched ? windowConnectedTo(emulator, false) : unprotectedWindow(emulator);
    QVERIFY(window);
    if (switched) {
        QList<QByteArray> requests;
        QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));
        window->ui->actionEdition->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(window->ui->actionEdition->isChecked() &&
                                     window->device.measurementWorker()->isRunning(),
                                 ConnectingFixture::kGiveUpMs);
        QVERIFY(emulator.requests(&requests));
        QVERIFY(requests.contains("PD"));
    }
    QZelConnection* link = window->device.connection();
    QVERIFY(link);
    // The sensor drops the link or goes silent; the live scan finds it gone on its own thread,
    // and the window has not run since.
    const auto foundGone = [link] {
        QElapsedTimer waited;
        waited.start();
        while (!link->isLost() && waited.elapsed() < 10000) {
            QThread::msleep(10);
        }
        return link->isLost();
    };
    const int told = m_fixture.boxes->requests().size();
    m_fixture.boxes->answer(stay ? QMessageBox::Cancel : QMessageBox::Close);
    if (!afterTheQuit) {
        QVERIFY(emulator.control(fault));
        QVERIFY(foundGone());
    }
    window->ui->action_Quit->trigger();
    if (afterTheQuit) {
        // The Quit waits for the event loop to send the sensor its last commands; the link is
        // found gone before they go out.
        QCOMPARE(m_fixture.boxes->requests().size(), told);
        QVERIFY(window->isVisible());
        QVERIFY(emulator.control(fault));
        QVERIFY(foundGone());
    }
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture.boxes->requests().size() > told || !window->isVisible(),
                             15000);
    QCOMPARE(m_fixture.boxes->requests().size(), told + 1);
    const ScriptedUserDialogs::Request box = m_fixture.boxes->requests().at(told);
    QCOMPARE(box.kind, UserDialogs::Warning);
    QCOMPARE(box.text,
             notGivenBack(tcpAddress(emulator),
                          fault == "disconnect" ? QStringLiteral("the link to the sensor was lost")
                                                : QStringLiteral("the sensor stopped answering")));
    QCOMPARE(box.informativeText, QStringLiteral("Do you want to quit anyway?"));
    QVERIFY(emulator.control("silent off"));
    if (stay) {
        // The window stays, takes the sensor up again, and a later Quit gives it back.
        QVERIFY(window->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(
            window->device.isConnected() && window->device.measurementWorker()->isRunning(), 30000);
        QVERIFY(window->ui->actionEdition->isChecked());
        window->ui->action_Quit->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 10000);
        QCOMPARE(m_fixture.boxes->requests().size(), told + 1);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 10000);
    }
    window.reset();
    QCOMPARE(protectionStateOf(emulator),
             QByteArray(stay ? "protection mode" : "no-protection mode"));
}

void TestMainWindowClosing::unprotectedLinkLossToldAtQuit_data()
{
    // How the sensor was left without its protection, or may have been.
    QTest::addColumn<int>("how");
    QTest::newRow("link dropped, sensor out of reach") << int(CablePulled);
    QTest::newRow("protection refused at disconnect") << int(RefusedAtDisconnect);
    // The sensor takes the switch to edition mode and never answers it, then drops out of
    // reach: the window stayed in monitoring mode and counted the sensor as protected.
    QTest::newRow("switch to edition never answered") << int(SwitchUnanswered);
    // The link goes as the switch went out: the sensor may have taken it (this one did not).
    QTest::newRow("link cut as the switch went out") << int(SwitchCut);
}

// A link that went in edition (a pulled cable, a protection the sensor refused), or under a
// switch to edition mode the sensor never answered, left the sensor unprotected or maybe so,
// and a later Quit with no sensor connected let the window go without a word.
void TestMainWindowClosing::unprotectedLinkLossToldAtQuit()
{
    QFETCH(int, how);

    EmulatorProcess* shared = m_fixture.sharedEmulator();
    QVERIFY(shared);
    EmulatorProcess& emulator = *shared;
    const bool switching = how == SwitchUnanswered || how == SwitchCut;
    auto window = switching ? windowConnectedTo(emulator, false) : unprotectedWindow(emulator);
    QVERIFY(window);
    QList<QByteArray> requests;
    int told = m_fixture.boxes->requests().size();
    if (how == CablePulled) {
        // The sensor drops out of reach: the window takes the loss, tries the link again, finds
        // nothing answering and says so.
        QVERIFY(emulator.control("silent on"));
        QVERIFY(emulator.control("disconnect"));
        QVERIFY(givenUpOnASilentSensor(*window, told));
        QVERIFY(emulator.control("silent off"));
    } else if (how == RefusedAtDisconnect) {
        QVERIFY(emulator.control("status PE 21"));
        window->disconnectFromSensor();
        QTRY_VERIFY_WITH_TIMEOUT(!window->device.isConnected(), ConnectingFixture::kGiveUpMs);
        QVERIFY(emulator.requests(&requests));
        QVERIFY(requests.contains("PE"));
        QVERIFY(emulator.control("status PE off"));
    } else {
        QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));
        QVERIFY(window->device.isProtectionState(false));
        QVERIFY(emulator.control(how == SwitchUnanswered ? "hold PD" : "cut after 1 PD"));
        // Once the window has given the link up, the sensor is out of reach.
        QObject watch;
        connect(&window->connectionWidget, &ConnectionWidget::connexionLost, &watch,
                [&emulator] { emulator.control("silent on"); });
        window->ui->actionEdition->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(m_fixture.boxes->requests().size() > told, 30000);
        QCOMPARE(
            m_fixture.boxes->requests().at(told).text,
            QStringLiteral("The application could not switch to Edition mode.\nWhether the "
                           "sensor left its protection is not known: %1.\nThe window stays "
                           "in monitoring mode and gives the sensor its protection back when "
                           "the link is taken up again.")
                .arg(how == SwitchUnanswered ? QStringLiteral("the sensor stopped answering")
                                             : QStringLiteral("the link to the sensor was lost")));
        QVERIFY(givenUpOnASilentSensor(*window, told + 1));
        QVERIFY(emulator.control("clear"));
        QVERIFY(emulator.requests(&requests));
        QVERIFY(requests.contains("PD"));
        QCOMPARE(protectionStateOf(emulator),
                 QByteArray(how == SwitchUnanswered ? "no-protection mode" : "protection mode"));
    }
    QVERIFY(window->windowTitle().endsWith(switching ? QStringLiteral("[Monitor mode]")
                                                     : QStringLiteral("[Edition mode]")));
    const QString notConnected =
        notGivenBack(tcpAddress(emulator), QStringLiteral("the sensor is not connected"));

    // Quit tells before the window goes; the user stays.
    told = m_fixture.boxes->requests().size();
    m_fixture.boxes->answer(QMessageBox::Cancel);
    window->ui->action_Quit->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture.boxes->requests().size(), told + 1,
                              ConnectingFixture::kGiveUpMs);
    QCOMPARE(m_fixture.boxes->requests().at(told).text, notConnected);
    QCOMPARE(m_fixture.boxes->requests().at(told).kind, UserDialogs::Warning);
    QVERIFY(window->isVisible());
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);

    // Connected again, the window's Quit gives the sensor its protection back, asking nothing;
    // in monitoring mode the connect already has, or found it protected.
    QVERIFY(emulator.requests(&requests));
    requests.clear();
    QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));
    QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));
    QVERIFY(switching ? window->device.isProtectionState(false)
                      : window->device.isNoProtectionState(false));
    if (switching) {
        QCOMPARE(requests.contains("PE"), how == SwitchUnanswered);
    }
    told = m_fixture.boxes->requests().size();
    window->ui->action_Quit->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 10000);
    QCOMPARE(m_fixture.boxes->requests().size(), told);
    QVERIFY(emulator.requests(&requests));
    QCOMPARE(requests.contains("PE"), !switching);
    window.reset();
    QCOMPARE(protectionStateOf(emulator), QByteArray("protection mode"));
}

void TestMainWindowClosing::countBoxesOverOthers(int* over)
{
    auto shown = std::make_shared<int>(0);
    const std::function<void(const ScriptedUserDialogs::Request&)> inner =
        m_fixture.boxes->whileShown;
    m_fixture.boxes->whileShown = [shown, over, inner](const ScriptedUserDialogs::Request& box) {
        if (*shown > 0) {
            ++*over;
        }
        ++*shown;
        if (inner) {
            inner(box);
        }
        --*shown;
    };
}

void TestMainWindowClosing::takenUpAgainAndQuit(MainWindow& window)
{
    QTRY_VERIFY_WITH_TIMEOUT(
        window.device.isConnected() && window.device.measurementWorker()->isRunning(), 30000);
    QVERIFY(window.isVisible());
    QVERIFY(window.device.isNoProtectionState(false));
    QVERIFY(window.windowTitle().endsWith(QStringLiteral("[Edition mode]")));
    m_fixture.boxes->whileShown = nullptr;
    m_fixture.boxes->answer(QMessageBox::Close);
    window.ui->action_Quit->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 10000);
}

void TestMainWindowClosing::linkLostUnderTheQuitQuestion_data()
{
    // The answer to the question about the changes; a Close is followed by the question about
    // the sensor left unprotected, which the user calls off.
    QTest::addColumn<int>("answer");
    QTest::newRow("changes question called off") << int(QMessageBox::Cancel);
    QTest::newRow("changes given up, then stayed") << int(QMessageBox::Close);
}

// A link found gone while the Quit's question about the changes stood was connected again under
// it: the connect's own box (the sensor gone silent) stood over the question and took its
// clicks, and with the sensor back the Quit went on as if nothing had been lost.
void TestMainWindowClosing::linkLostUnderTheQuitQuestion()
{
    QFETCH(int, answer);

    EmulatorProcess* shared = m_fixture.sharedEmulator();
    QVERIFY(shared);
    EmulatorProcess& emulator = *shared;
    auto window = unprotectedWindow(emulator);
    QVERIFY(window);
    window->areaInputMapWidget->setContent(editedMap(window->areaInputMapWidget->content()));
    QVERIFY(window->areaInputMapWidget->isDirty());
    const int told = m_fixture.boxes->requests().size();
    bool lostUnderTheQuestion = false;
    m_fixture.boxes->whileShown = [&](const ScriptedUserDialogs::Request& box) {
        if (!box.text.startsWith(QLatin1String("The application is quitting.")) ||
            lostUnderTheQuestion) {
            return;
        }
        // The sensor goes silent and drops the link while the user reads the question; the
        // window runs meanwhile and finds it gone. It answers again before the user does.
        QVERIFY(emulator.control("silent on"));
        QVERIFY(emulator.control("disconnect"));
        lostUnderTheQuestion = QTest::qWaitFor(
            [&window] { return window->m_linkLoss != QZelConnection::NotLost; }, 10000);
        QVERIFY(emulator.control("silent off"));
    };
    int over = 0;
    countBoxesOverOthers(&over);
    m_fixture.boxes->answer(QMessageBox::StandardButton(answer));
    if (answer == QMessageBox::Close) {
        m_fixture.boxes->answer(QMessageBox::Cancel);
    }
    window->ui->action_Quit->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture.boxes->requests().size() > told, 15000);
    QVERIFY(lostUnderTheQuestion);
    // One box at a time: the question, then (the changes given up) the sensor left unguarded.
    QCOMPARE(over, 0);
    QStringList texts = m_fixture.texts().mid(told);
    QVERIFY2(!texts.isEmpty() && texts.first().startsWith(QLatin1String("The application is "
                                                                        "quitting.")),
             qPrintable(texts.join(QStringLiteral("\n---\n"))));
    texts.removeFirst();
    const QStringList then =
        answer == QMessageBox::Close
            ? QStringList{notGivenBack(tcpAddress(emulator),
                                       QStringLiteral("the sensor is not connected"))}
            : QStringList();
    QCOMPARE(texts, then);
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    // The user stayed: the window is as a loss leaves it, and takes the sensor up again.
    takenUpAgainAndQuit(*window);
    QCOMPARE(m_fixture.texts().size(), told + 2 + then.size());
    window.reset();
    QCOMPARE(protectionStateOf(emulator), QByteArray("protection mode"));
}

// A Quit asked while an operation that lost the link was still under way waited for its end, and
// so did the reconnect: which of the two went first was left to their timers, and a Cancel on the
// Quit's question could leave the link down for good. Called off, the Quit leaves the window to
// connect again as the loss would have.
void TestMainWindowClosing::quitAfterAnOperationThatLostTheLink()
{
    EmulatorProcess* shared = m_fixture.sharedEmulator();
    QVERIFY(shared);
    EmulatorProcess& emulator = *shared;
    auto window = unprotectedWindow(emulator);
    QVERIFY(window);
    AreaInputMapWidget& map = *window->areaInputMapWidget;
    map.setContent(editedMap(map.content()));
    QVERIFY(map.isDirty());
    const int told = m_fixture.boxes->requests().size();
    const QString stopped = QStringLiteral(
        "Writing the area input map stopped: the link to the sensor was lost.\n"
        "The sensor did not confirm the area input map.");
    m_fixture.boxes->whileShown = [&](const ScriptedUserDialogs::Request& box) {
        if (box.text == stopped) {
            // The user quits as the write tells its end: the changes given up, then stays.
            m_fixture.boxes->answer(QMessageBox::Close);
            m_fixture.boxes->answer(QMessageBox::Cancel);
            window->ui->action_Quit->trigger();
        }
    };
    int over = 0;
    countBoxesOverOthers(&over);
    QVERIFY(emulator.control("cut after 1 MW"));
    map.findChild<QToolButton*>(QStringLiteral("writeButton"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture.boxes->requests().size() >= told + 3, 15000);
    QCOMPARE(over, 0);
    const QStringList texts = m_fixture.texts().mid(told);
    QCOMPARE(texts.size(), 3);
    QCOMPARE(texts.at(0), stopped);
    QVERIFY2(texts.at(1).startsWith(QLatin1String("The application is quitting.")),
             qPrintable(texts.at(1)));
    QCOMPARE(texts.at(2),
             notGivenBack(tcpAddress(emulator), QStringLiteral("the sensor is not connected")));
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    takenUpAgainAndQuit(*window);
    QCOMPARE(m_fixture.texts().size(), told + 4);
    window.reset();
    QCOMPARE(protectionStateOf(emulator), QByteArray("protection mode"));
}

// A Quit asked while the box that the lost sensor could not be connected again still stood
// asked its own question over it: two boxes at once, the second taking the clicks meant for the
// first.
void TestMainWindowClosing::quitWhileTheReconnectFailureStands()
{
    EmulatorProcess emulator;
    QVERIFY(ConnectingFixture::startEmulator(emulator, EmulatorProcess::Tcp));
    const QString address = tcpAddress(emulator);
    auto window = unprotectedWindow(emulator);
    QVERIFY(window);
    setUserSetting(QStringLiteral("ConnectionRetries"), 2);
    const auto retries =
        qScopeGuard([] { setUserSetting(QStringLiteral("ConnectionRetries"), 20); });
    const int told = m_fixture.boxes->requests().size();
    const QString notAgain = QStringLiteral(
        "The link to the sensor was lost, and the sensor could not be connected again.");
    m_fixture.boxes->whileShown = [&](const ScriptedUserDialogs::Request& box) {
        if (box.text == notAgain) {
            m_fixture.boxes->answer(QMessageBox::Close);
            window->ui->action_Quit->trigger();
        }
    };
    int over = 0;
    countBoxesOverOthers(&over);
    // The sensor is gone for good: the window takes the loss up and tries it again in vain.
    emulator.stop();
    QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 30000);
    QCOMPARE(over, 0);
    // The failure first, then the Quit's own question.
    QCOMPARE(m_fixture.texts().mid(told),
             (QStringList{notAgain,
                          notGivenBack(address, QStringLiteral("the sensor is not connected"))}));
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
}

// A map cell's editor still open as the window went committed its area while the widgets were
// deleted, and the map's change notice reached a window that was no longer one.
void TestMainWindowClosing::mapEditorOpenAsTheWindowGoes()
{
    EmulatorProcess* shared = m_fixture.sharedEmulator();
    QVERIFY(shared);
    EmulatorProcess& emulator = *shared;
    auto window = windowConnectedTo(emulator, false);
    QVERIFY(window);
    QApplication::setActiveWindow(window.get());
    window->ui->actionAreaInputMap->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(window->ui->areaInputMapDock->isVisible(),
                             ConnectingFixture::kGiveUpMs);
    auto* panel = window->findChild<AreaInputMapWidget*>();
    QVERIFY(panel && panel->count() > 1);
    AreaInputMapTableView* view = panel->view();
    const QModelIndex cell = view->model()->index(1, AreaInputMapTableModel::AreaNumberColumn);
    view->setCurrentIndex(cell);
    view->edit(cell);
    QComboBox* editor = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((editor = view->findChild<QComboBox*>()) && editor->isVisible(),
                             ConnectingFixture::kGiveUpMs);
    // The user opened the list and closed it again on the area it held: the editor stays.
    editor->hidePopup();
    editor->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(editor->hasFocus(), ConnectingFixture::kGiveUpMs);
    window.reset();
}

void TestMainWindowClosing::unprotectedSensorToldWithAnotherConnected_data()
{
    QTest::addColumn<QByteArray>("fault");
    // Why the Disconnect says the protection could not be given back; empty: it says nothing.
    QTest::addColumn<QString>("toldAtDisconnect");

    QTest::newRow("link cut at disconnect")
        << QByteArray("cut after 1") << QStringLiteral("the link to the sensor was lost");
    QTest::newRow("protection refused at disconnect")
        << QByteArray("status PE 21") << QStringLiteral("the sensor refused the command");
    QTest::newRow("sensor went silent") << QByteArray("silent on") << QString();
}

// A sensor let go unprotected was forgotten as soon as another sensor was connected: the
// Disconnect said nothing, and Quit gave the second sensor its protection back and left
// without a word, the first one still unguarded.
void TestMainWindowClosing::unprotectedSensorToldWithAnotherConnected()
{
    QFETCH(QByteArray, fault);
    QFETCH(QString, toldAtDisconnect);

    QVERIFY(freshSensor(m_sensorA));
    // Another sensor of the same product has a serial number of its own.
    QVERIFY(freshSensor(m_sensorB, otherSensorModel(m_files)));
    auto window = windowConnectedTo(m_sensorA, true);
    QVERIFY(window);
    QList<QByteArray> requests;
    QVERIFY(ConnectingFixture::waitForScans(m_sensorA, &requests));
    QVERIFY(window->device.isNoProtectionState(false));

    int told = m_fixture.boxes->requests().size();
    QVERIFY(m_sensorA.control(fault));
    if (toldAtDisconnect.isEmpty()) {
        // Out of reach: the window takes the loss, finds nothing answering and says so.
        QVERIFY(m_sensorA.control("disconnect"));
        QTRY_VERIFY_WITH_TIMEOUT(m_fixture.boxes->requests().size() > told, 60000);
        QCOMPARE(m_fixture.boxes->requests().at(told).text,
                 QStringLiteral("Connecting to the sensor stopped: the sensor stopped answering.\n"
                                "Press Connect to try again."));
        QTRY_VERIFY_WITH_TIMEOUT(
            !window->device.isConnected() && !window->connectionWidget.isReconnectPending(),
            ConnectingFixture::kGiveUpMs);
        QVERIFY(m_sensorA.control("silent off"));
    } else {
        // The user's Disconnect finds the protection cannot go back, and says so at once.
        window->disconnectFromSensor();
        QTRY_VERIFY_WITH_TIMEOUT(!window->device.isConnected(), ConnectingFixture::kGiveUpMs);
        QCOMPARE(m_fixture.boxes->requests().size(), told + 1);
        QCOMPARE(m_fixture.boxes->requests().at(told).text,
                 notGivenBack(tcpAddress(m_sensorA), toldAtDisconnect));
        QCOMPARE(m_fixture.boxes->requests().at(told).kind, UserDialogs::Warning);
    }
    // The emulator carries a command out before a status fault shapes its reply: after a
    // refusal, what it was asked is what tells, not what it holds.
    const bool refused = fault.startsWith("status");
    QVERIFY(m_sensorA.requests(&requests));
    QCOMPARE(requests.contains("PE"), refused);
    if (!refused) {
        QCOMPARE(protectionStateOf(m_sensorA), QByteArray("no-protection mode"));
    }

    // Another sensor, in edition as well.
    QVERIFY(ConnectingFixture::connectEthernet(*window, m_sensorB));
    QVERIFY(ConnectingFixture::waitForScans(m_sensorB, &requests));
    QVERIFY(window->device.isNoProtectionState(false));

    // Quit tells of the first sensor before anything is done to the second; the user stays.
    told = m_fixture.boxes->requests().size();
    m_fixture.boxes->answer(QMessageBox::Cancel);
    window->ui->action_Quit->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture.boxes->requests().size(), told + 1,
                              ConnectingFixture::kGiveUpMs);
    QCOMPARE(m_fixture.boxes->requests().at(told).text,
             notGivenBack(tcpAddress(m_sensorA), QStringLiteral("the sensor is not connected")));
    QCOMPARE(m_fixture.boxes->requests().at(told).kind, UserDialogs::Warning);
    QVERIFY(window->isVisible());
    QVERIFY(window->device.isConnected());
    QVERIFY(m_sensorB.requests(&requests));
    QVERIFY(!requests.contains("PE"));

    // Asked again, the user quits anyway: the second sensor gets its protection back, the
    // first stays as the box said.
    told = m_fixture.boxes->requests().size();
    m_fixture.boxes->answer(QMessageBox::Close);
    window->ui->action_Quit->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 10000);
    QCOMPARE(m_fixture.boxes->requests().size(), told + 1);
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    window.reset();
    QVERIFY(m_sensorB.requests(&requests));
    QVERIFY(requests.contains("PE"));
    QCOMPARE(protectionStateOf(m_sensorB), QByteArray("protection mode"));
    QVERIFY(m_sensorA.requests(&requests));
    QVERIFY(!requests.contains("PE"));
    if (!refused) {
        QCOMPARE(protectionStateOf(m_sensorA), QByteArray("no-protection mode"));
    }
}

void TestMainWindowClosing::oneSensorUnderTwoAddresses_data()
{
    QTest::addColumn<int>("link");
    QTest::newRow("loopback address, then localhost") << int(EmulatorProcess::Tcp);
    QTest::newRow("port by a link, then by its device") << int(EmulatorProcess::Pty);
}

// A sensor let go unprotected and connected again under another spelling of its address was
// owed twice: Quit gave it its protection back, then told that a sensor not connected had been
// left unguarded, and a Quit anyway left nothing wrong behind but the box.
void TestMainWindowClosing::oneSensorUnderTwoAddresses()
{
    QFETCH(int, link);

    EmulatorProcess emulator;
    QTemporaryDir folder(m_files.filePath(QStringLiteral("spellings-XXXXXX")));
    QVERIFY(folder.isValid());
    const QByteArray port = QFile::encodeName(folder.filePath(QStringLiteral("ttyEMU0")));
    const bool serial = link == EmulatorProcess::Pty;
    QStringList arguments;
    if (serial) {
        arguments << QStringLiteral("--link") << QString::fromLocal8Bit(port);
    }
    QVERIFY(ConnectingFixture::startEmulator(emulator, EmulatorProcess::Link(link), arguments));
    if (serial) {
        m_fixture.platform.serialPorts->add(port);
        m_fixture.platform.serialPorts->add(emulator.ptyPath());
    }
    const auto connectAs = [&](MainWindow& window, bool first) {
        if (serial) {
            window.connectToSerialSensor(first ? port : emulator.ptyPath(), 115200);
        } else {
            window.connectToEthernetSensor(first ? "127.0.0.1" : "localhost", emulator.port());
        }
        return window.device.isConnected();
    };
    auto window = m_fixture.makeWindow(true);
    QVERIFY(connectAs(*window, true));
    QList<QByteArray> requests;
    QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));
    QVERIFY(window->device.isNoProtectionState(false));

    // The Disconnect cannot give the sensor its protection back, and says which sensor it
    // leaves so.
    QVERIFY(emulator.control("status PE 21"));
    int told = m_fixture.boxes->requests().size();
    window->disconnectFromSensor();
    QTRY_VERIFY_WITH_TIMEOUT(!window->device.isConnected(), ConnectingFixture::kGiveUpMs);
    QCOMPARE(m_fixture.boxes->requests().size(), told + 1);
    QCOMPARE(m_fixture.boxes->requests().at(told).text,
             notGivenBack(serial ? QString::fromLocal8Bit(port) : tcpAddress(emulator),
                          QStringLiteral("the sensor refused the command")));
    QVERIFY(emulator.control("status PE off"));

    // The same sensor under its other address: Quit gives it its protection back, asking
    // nothing.
    QVERIFY(connectAs(*window, false));
    QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));
    QVERIFY(window->device.isNoProtectionState(false));
    told = m_fixture.boxes->requests().size();
    window->ui->action_Quit->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 10000);
    QCOMPARE(m_fixture.boxes->requests().size(), told);
    window.reset();
    QVERIFY(emulator.requests(&requests));
    QVERIFY(requests.contains("PE"));
    QList<QByteArray> held;
    QVERIFY(emulator.dump(&held));
    QVERIFY(held.contains("state protection mode"));
}

void TestMainWindowClosing::settingsWriteEndsTheSimulation_data()
{
    QTest::addColumn<bool>("endFails");
    QTest::newRow("ended") << false;
    // An end that did not reach the sensor was ignored: the settings went to a sensor that still
    // simulated.
    QTest::newRow("end unanswered") << true;
}

// The settings page's Write ends a simulation first, and writes nothing while the sensor may
// still simulate.
void TestMainWindowClosing::settingsWriteEndsTheSimulation()
{
    QFETCH(bool, endFails);
    EmulatorProcess* shared = m_fixture.sharedEmulator();
    QVERIFY(shared);
    EmulatorProcess& emulator = *shared;
    auto window = windowConnectedTo(emulator, false);
    QVERIFY(window);
    QList<QByteArray> requests;
    QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));
    window->ui->actionSimulation->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(window->ui->simulationDock->isVisible(), ConnectingFixture::kGiveUpMs);
    SimulationDialog* panel = window->simulationWidget;
    panel->findChild<QGroupBox*>(QStringLiteral("inputGroupBox"))->setChecked(true);
    panel->findChild<QSpinBox*>(QStringLiteral("inputBox"))->setValue(5);
    panel->findChild<QToolButton*>(QStringLiteral("applyButton"))->click();
    QByteArray simulated;
    QVERIFY(emulator.simulation(&simulated));
    QCOMPARE(simulated, QByteArray("105000000"));
    ParameterRecord* named = window->settingsWidget->page()->find(
        [](ParameterRecord* r) { return r->name() == "sensor_name"; });
    QVERIFY(named);
    named->setLocalValue(QStringLiteral("DOCK5"));
    QVERIFY(named->different());
    if (endFails) {
        QVERIFY(emulator.control("corrupt SM"));
    }
    QVERIFY(emulator.requests(&requests));
    m_fixture.boxes->answer(QMessageBox::Yes);

    window->settingsWidget->findChild<QAbstractButton*>(QStringLiteral("writeButton"))->click();

    QVERIFY(emulator.requests(&requests));
    QCOMPARE(hasRequest(requests, "CW"), !endFails);
    QCOMPARE(m_fixture.texts().constLast(),
             endFails ? QStringLiteral("Some user setting could not be written.")
                      : QStringLiteral("The user's parameters are saved successfully."));
    QCOMPARE(named->different(), endFails);
    if (!endFails) {
        QVERIFY(emulator.simulation(&simulated));
        QCOMPARE(simulated, QByteArray("000000000"));
    }
}

void TestMainWindowClosing::saveCancelledWhileWriting_data()
{
    // The setting under way when the user presses Cancel.
    QTest::addColumn<QByteArray>("cancelAt");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("settingWrites");

    QTest::newRow("first setting") << QByteArray("CWsensor_name")
                                   << QStringLiteral(
                                          "Writing the sensor settings stopped: it was cancelled.\n"
                                          "Taken by the sensor: Sensor name.\n"
                                          "Not written: Restart after a fault.\n"
                                          "Not written either: the area input map.")
                                   << 1;
    // Cancelled while the sensor answered the last setting, the close stopped without a word,
    // the map left unwritten.
    QTest::newRow("last setting")
        << QByteArray("CWrestart_mode")
        << QStringLiteral(
               "Writing the sensor settings stopped: it was cancelled.\n"
               "Taken by the sensor: Sensor name and Restart after a fault.\n"
               "Not written: none.\n"
               "Not written either: the area input map.")
        << 2;
}

// Cancel on the settings write of a close answered with Save stopped that write alone: the
// area input map its message named as not written was written after it, the project saved and
// the window closed.
void TestMainWindowClosing::saveCancelledWhileWriting()
{
    QFETCH(QByteArray, cancelAt);
    QFETCH(QString, text);
    QFETCH(int, settingWrites);

    EmulatorProcess* shared = m_fixture.sharedEmulator();
    QVERIFY(shared);
    EmulatorProcess& emulator = *shared;
    auto window = windowConnectedTo(emulator, true);
    QVERIFY(window);
    window->areaInputMapWidget->setContent(editedMap(window->areaInputMapWidget->content()));
    const QList<QPair<QByteArray, QVariant>> values{{"sensor_name", QStringLiteral("DOCK9")},
                                                    {"restart_mode", 1}};
    for (const auto& entry : values) {
        const QByteArray& key = entry.first;
        ParameterRecord* record = window->settingsWidget->page()->find(
            [&key](ParameterRecord* r) { return r->name() == key; });
        QVERIFY2(record, key.constData());
        record->setLocalValue(entry.second);
        QVERIFY2(record->different(), key.constData());
    }
    QList<QByteArray> requests;
    QVERIFY(emulator.requests(&requests));
    // The reply waits for the Cancel, which a loaded machine could otherwise hold up past it.
    QVERIFY(emulator.control("hold " + cancelAt));
    const QString path = m_files.filePath(QStringLiteral("cancelled.arax"));
    m_fixture.boxes->answer(QMessageBox::Save);
    m_fixture.boxes->answerFileName(path);
    CancelAfterSent cancel(&window->settingsWidget->progressOverlay(),
                           &window->connectionWidget.ethernetConnection(), '#' + cancelAt);
    QObject releaser;
    connect(&window->settingsWidget->progressOverlay(), &OperationProgress::operationCanceled,
            &releaser, [&emulator] { QVERIFY(emulator.control("release")); });

    QVERIFY(!window->close());

    QVERIFY(cancel.pressed);
    QCOMPARE(m_fixture.texts().constLast(), text);
    // The window stays, connected, with its project unsaved and its map still to write.
    QVERIFY(window->isVisible());
    QVERIFY(window->device.isConnected());
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(window->areaInputMapWidget->isDirty());
    QCOMPARE(window->settingsWidget->isModified(), settingWrites < values.size());
    QVERIFY(emulator.requests(&requests));
    QVERIFY(!hasRequest(requests, "MW"));
    QVERIFY(!requests.contains("PE"));
    int written = 0;
    for (const QByteArray& request : qAsConst(requests)) {
        written += request.startsWith("CW") ? 1 : 0;
    }
    QCOMPARE(written, settingWrites);
}

void TestMainWindowClosing::logExtractionGivesTheSensorBack_data()
{
    QTest::addColumn<QByteArray>("late");
    // The frame during whose late reply the window closes, and which of them (from 1).
    QTest::addColumn<QByteArray>("closeAt");
    QTest::addColumn<int>("closeAtCount");
    // What the sensor received from the opening on, but for the scans and the parameter reads
    // the main window makes after every information read. The protection commands read the
    // information back.
    QTest::addColumn<QByteArrayList>("sent");

    QTest::newRow("closed while it reads the sensor's state")
        << QByteArray("late 1000 IN") << QByteArray("#IN") << 1 << QByteArrayList{"ST", "IN"};
    QTest::newRow("closed while it lifts the protection")
        << QByteArray("late 1000 PD") << QByteArray("#PD") << 1
        << QByteArrayList{"ST", "IN", "PD", "IN", "PE", "IN"};
    QTest::newRow("closed while it reads the log size")
        << QByteArray("late 1000 IN") << QByteArray("#IN") << 3
        << QByteArrayList{"ST", "IN", "PD", "IN", "IN", "PE", "IN"};
    // Opened and prepared, then closed while the time synchronisation window's clock read waits.
    QTest::newRow("closed while another window's read waits")
        << QByteArray("late 1000 CR") << QByteArray("#CR") << 1 << QByteArrayList{"PE", "IN"};
}

// The window lifted the sensor's protection and gave it back from inside Qt's showing and
// closing of it, where an exchange's wait ran the event loop; a close inside another exchange's
// wait had its return refused, and the sensor stayed out of protection.
void TestMainWindowClosing::logExtractionGivesTheSensorBack()
{
    QFETCH(QByteArray, late);
    QFETCH(QByteArray, closeAt);
    QFETCH(int, closeAtCount);
    QFETCH(QByteArrayList, sent);
    const bool otherWindow = closeAt == "#CR";

    EmulatorProcess* shared = m_fixture.sharedEmulator();
    QVERIFY(shared);
    EmulatorProcess& emulator = *shared;
    auto window = m_fixture.makeWindow();
    QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));
    QList<QByteArray> requests;
    QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));
    MeasurementWorker* worker = window->device.measurementWorker();
    LogExtractorWidget& extractor = window->logExtractorWidget();
    QToolButton* closeButton = extractor.findChild<QToolButton*>(QStringLiteral("closeButton"));
    QZelConnection* link = &window->connectionWidget.ethernetConnection();
    const QStringList texts = m_fixture.texts();
    const auto closeWhenSent = [&] {
        return std::make_unique<WhenSent>(link, closeAt, closeAtCount,
                                          [closeButton] { closeButton->click(); });
    };

    std::unique_ptr<WhenSent> closer;
    if (otherWindow) {
        window->ui->actionLogExtraction->trigger();
        QToolButton* erase = extractor.findChild<QToolButton*>(QStringLiteral("clearButton"));
        QTRY_VERIFY_WITH_TIMEOUT(erase->isEnabled(), 10000);
        QVERIFY(emulator.requests(&requests));
        QVERIFY(emulator.control(late));
        closer = closeWhenSent();
        // Its showing reads the sensor's clock, from the event loop.
        window->ui->actionTimeSync->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(closer->done, 10000);
    } else {
        QVERIFY(emulator.requests(&requests));
        QVERIFY(emulator.control(late));
        closer = closeWhenSent();
        window->ui->actionLogExtraction->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(closer->done, 10000);
    }
    QVERIFY(!extractor.isVisible());

    // Given back: the live scan runs again, the worker no longer held.
    QTRY_VERIFY_WITH_TIMEOUT(!worker->isLocked() && worker->isRunning(), 10000);
    QVERIFY(emulator.control("clear"));
    requests.clear();
    QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));
    QByteArrayList commands = commandsOf(requests);
    if (otherWindow) {
        // The clock read first, answered before the sensor was given back.
        QVERIFY2(commands.value(0) == "CR", commands.join(' ').constData());
    }
    commands.removeAll("CR");
    QCOMPARE(commands.join(' '), sent.join(' '));
    QVERIFY(window->device.isConnected());
    // The sensor's own state, read afresh.
    QVERIFY(window->device.isProtectionState(true));
    QCOMPARE(m_fixture.texts(), texts);
    if (otherWindow) {
        window->timeSyncDialog().close();
    }
}

// The panel gave the sensor back from its destructor, waiting for the replies there; a lost
// link is what closes it now, and the live scan comes back with the sensor.
void TestMainWindowClosing::logExtractionOpenAtLinkLoss()
{
    EmulatorProcess* shared = m_fixture.sharedEmulator();
    QVERIFY(shared);
    EmulatorProcess& emulator = *shared;
    auto window = windowConnectedTo(emulator, false);
    QVERIFY(window);
    QList<QByteArray> requests;
    QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));
    MeasurementWorker* worker = window->device.measurementWorker();
    window->ui->actionLogExtraction->trigger();
    LogExtractorWidget& extractor = window->logExtractorWidget();
    QTRY_VERIFY_WITH_TIMEOUT(
        extractor.findChild<QToolButton*>(QStringLiteral("clearButton"))->isEnabled(), 10000);
    QVERIFY(worker->isLocked());
    QSignalSpy lost(&window->connectionWidget, &ConnectionWidget::connexionLost);

    QVERIFY(emulator.control("disconnect"));
    QTRY_VERIFY_WITH_TIMEOUT(lost.count() > 0, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!extractor.isVisible(), ConnectingFixture::kGiveUpMs);
    QTRY_VERIFY_WITH_TIMEOUT(!worker->isLocked(), ConnectingFixture::kGiveUpMs);

    // The sensor listens again: the window takes it back up and its live scan runs.
    QTRY_VERIFY_WITH_TIMEOUT(window->device.isConnected(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(worker->isRunning(), 10000);
    requests.clear();
    QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));

    // The window goes with the panel's leftovers: nothing more reaches the sensor from there.
    window->close();
    QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), ConnectingFixture::kGiveUpMs);
    QVERIFY(window->device.isProtectionState(true));
    QVERIFY(emulator.requests(&requests));
    requests.clear();
    window.reset();
    QVERIFY(emulator.requests(&requests));
    QCOMPARE(commandsOf(requests), QByteArrayList());
}

// The log extraction window held nothing of the main window: Sensor Information clicked there
// during a download exchanged between two record requests, the next one was refused and the
// download ended in errors.
void TestMainWindowClosing::logExtractionHoldsTheProgram()
{
    constexpr int kRecords = 300;
    EmulatorProcess* shared = m_fixture.sharedEmulator();
    QVERIFY(shared);
    EmulatorProcess& emulator = *shared;
    auto window = m_fixture.makeWindow();
    // As the user connects, through the welcome dialog, which holds the window until then.
    WelcomeDialog& welcome = window->welcomeDialog;
    QTRY_VERIFY_WITH_TIMEOUT(welcome.isVisible(), ConnectingFixture::kGiveUpMs);
    welcome.findChild<QTabWidget*>(QStringLiteral("connectionTab"))
        ->setCurrentWidget(welcome.findChild<QWidget*>(QStringLiteral("ethernetTab")));
    auto* form = welcome.findChild<EthernetConnectionWidget*>();
    form->setAddress("127.0.0.1");
    form->setPort(emulator.port());
    welcome.findChild<QPushButton*>(QStringLiteral("connectButton"))->click();
    QVERIFY(window->device.isConnected());
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeModalWidget() == nullptr,
                             ConnectingFixture::kGiveUpMs);
    QList<QByteArray> requests;
    QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));
    QVERIFY(emulator.control("log records " + QByteArray::number(kRecords)));
    QWindow* mainWindow = window->windowHandle();
    QVERIFY(mainWindow);
    // Where the user clicks in the main window, as the window system hands the click over.
    const auto clickAt = [mainWindow, &window](QWidget* widget, QPoint point) {
        QTest::mouseClick(mainWindow, Qt::LeftButton, {}, widget->mapTo(window.get(), point));
    };
    QMenu* menu = window->ui->menuConnections;

    // Opened from its menu, as the user does.
    menu->popup(window->menuBar()->mapToGlobal(
        window->menuBar()->actionGeometry(menu->menuAction()).bottomLeft()));
    QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), ConnectingFixture::kGiveUpMs);
    menu->setActiveAction(window->ui->actionLogExtraction);
    QTest::keyClick(menu, Qt::Key_Return);
    LogExtractorWidget& extractor = window->logExtractorWidget();
    QTRY_VERIFY_WITH_TIMEOUT(extractor.isVisible(), ConnectingFixture::kGiveUpMs);
    QToolButton* download = extractor.findChild<QToolButton*>(QStringLiteral("downloadButton"));
    QTRY_VERIFY_WITH_TIMEOUT(
        extractor.findChild<QToolButton*>(QStringLiteral("clearButton"))->isEnabled(), 10000);
    m_fixture.boxes->answerFileName(m_files.filePath(QStringLiteral("held.ubh")));
    extractor.findChild<QToolButton*>(QStringLiteral("browseButton"))->click();
    QVERIFY(download->isEnabled());
    const QStringList texts = m_fixture.texts();
    QVERIFY(emulator.requests(&requests));
    requests.clear();
    // The download stays under way until the test has clicked (well inside the reply
    // time-out).
    QVERIFY(emulator.control("hold LP"));
    download->click();
    QVERIFY(extractor.downloader().isRunning());
    ShowCounter information(&window->sensorInformation());

    QWidget* informationButton =
        window->ui->connectionToolBar->widgetForAction(window->ui->actionSensor_Information);
    QWidget* editionButton = window->ui->modeToolBar->widgetForAction(window->ui->actionEdition);
    QVERIFY(informationButton && informationButton->isVisible());
    QVERIFY(editionButton && editionButton->isVisible());
    clickAt(informationButton, informationButton->rect().center());
    clickAt(editionButton, editionButton->rect().center());
    QVERIFY(emulator.control("release"));

    QTRY_COMPARE_WITH_TIMEOUT(download->text(), QStringLiteral("Download"), 30000);
    QCOMPARE(m_fixture.texts(), texts + QStringList{QStringLiteral("Log extraction finished.")});
    const QString progress = extractor.findChild<QLabel*>(QStringLiteral("progressLabel"))->text();
    QVERIFY2(progress.startsWith(QStringLiteral("Progress: %1 / %1.").arg(kRecords)),
             qPrintable(progress));
    QCOMPARE(information.shows, 0);
    QVERIFY(window->ui->actionMonitoring->isChecked());
    // The record requests followed each other with nothing between them, and the switch of
    // mode did not reach the sensor.
    QVERIFY(emulator.requests(&requests));
    const QByteArrayList commands = commandsOf(requests);
    const int first = commands.indexOf("LP");
    const QByteArrayList records = commands.mid(first, commands.lastIndexOf("LP") - first + 1);
    const QByteArray sent = commands.join(' ').replace("LP ", "");
    QVERIFY2(first >= 0 && records.count("LP") == records.size(), sent.constData());
    QVERIFY2(!commands.contains("PD") && !commands.contains("PE"), sent.constData());
    // Closed, it lets the main window have the sensor again.
    extractor.findChild<QToolButton*>(QStringLiteral("closeButton"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(window->device.measurementWorker()->isRunning(), 10000);
    clickAt(informationButton, informationButton->rect().center());
    QTRY_COMPARE_WITH_TIMEOUT(information.shows, 1, ConnectingFixture::kGiveUpMs);
    window->sensorInformation().close();
}

void TestMainWindowClosing::timeSyncReadsAfterShowing_data()
{
    QTest::addColumn<bool>("closeWhileWaiting");
    QTest::newRow("read answered") << false;
    QTest::newRow("closed while the read waits") << true;
}

// The panel read the sensor's clock from inside its show event, where the wait for the reply
// ran the event loop while Qt was still showing the window.
void TestMainWindowClosing::timeSyncReadsAfterShowing()
{
    QFETCH(bool, closeWhileWaiting);

    EmulatorProcess* shared = m_fixture.sharedEmulator();
    QVERIFY(shared);
    EmulatorProcess& emulator = *shared;
    auto window = windowConnectedTo(emulator, false);
    QVERIFY(window);
    QList<QByteArray> requests;
    QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));
    MeasurementWorker* worker = window->device.measurementWorker();
    QVERIFY(emulator.control("clock 86400"));
    if (closeWhileWaiting) {
        QVERIFY(emulator.control("hold CR"));
    }
    QVERIFY(emulator.requests(&requests));
    TimeSyncDialog& dialog = window->timeSyncDialog();
    QToolButton* closeButton = dialog.findChild<QToolButton*>(QStringLiteral("closeButton"));
    // Closed from the timers that run inside the wait, then the held reply let go.
    WhenSent read(&window->connectionWidget.ethernetConnection(), "#CR", 1, [&, closeButton] {
        if (closeWhileWaiting) {
            closeButton->click();
            emulator.control("release");
        }
    });
    const QStringList texts = m_fixture.texts();

    window->ui->actionTimeSync->trigger();
    QVERIFY(dialog.isVisible());
    QVERIFY(!read.done);
    QTRY_VERIFY_WITH_TIMEOUT(read.done, 10000);

    const QDateTime tomorrow = QDateTime::currentDateTime().addDays(1);
    if (closeWhileWaiting) {
        QVERIFY(!dialog.isVisible());
    } else {
        auto* edit = dialog.findChild<QDateTimeEdit*>(QStringLiteral("system_date_time"));
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(edit->dateTime().secsTo(tomorrow)) <= 60, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(dialog.findChild<QLabel*>(QStringLiteral("timeLag"))
                                     ->text()
                                     .startsWith(QStringLiteral("0/0/")),
                                 ConnectingFixture::kGiveUpMs);
    }
    // The live scan runs again, and the sensor is as it was.
    QTRY_VERIFY_WITH_TIMEOUT(!worker->isLocked() && worker->isRunning(), 10000);
    QVERIFY(emulator.control("clear"));
    requests.clear();
    QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));
    const QByteArrayList commands = commandsOf(requests);
    // The read and its lag, and the showing's second look at the lag, which a close while the
    // read waits spares.
    QCOMPARE(commands.count("CR"), closeWhileWaiting ? 2 : 3);
    QVERIFY(!commands.contains("PD") && !commands.contains("CW"));
    QVERIFY(window->device.isConnected());
    QVERIFY(window->device.isProtectionState(true));
    QCOMPARE(m_fixture.texts(), texts);
    dialog.close();
}

void TestMainWindowClosing::slowSensorShowsTheClose_data()
{
    QTest::addColumn<QByteArray>("fault");
    QTest::addColumn<bool>("japanese");
    QTest::newRow("every reply 2.5 s late") << QByteArray("late 2500") << false;
    QTest::newRow("protection reply held, Japanese") << QByteArray("hold PE") << true;
}

// The window sat still with no overlay while its closing waited for a slow sensor's replies to
// the stream's stop and the protection command.
void TestMainWindowClosing::slowSensorShowsTheClose()
{
    QFETCH(QByteArray, fault);
    QFETCH(bool, japanese);
    const bool held = fault.startsWith("hold");

    EmulatorProcess* shared = m_fixture.sharedEmulator();
    QVERIFY(shared);
    EmulatorProcess& emulator = *shared;
    auto window = windowConnectedTo(emulator, true);
    QVERIFY(window);
    (japanese ? window->ui->actionJapanese : window->ui->actionEnglish)->setChecked(true);
    const auto backToEnglish =
        qScopeGuard([&window] { window->ui->actionEnglish->setChecked(true); });
    // The new language's layouts are done before the close, whose time is taken.
    settleLayouts();
    QList<QByteArray> requests;
    QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));
    QVERIFY(window->device.isNoProtectionState(false));
    OperationProgress& overlay = window->sequenceProgress.overlay();
    ShowCounter shown(&overlay);
    QObject watch;
    bool deadlinePassed = false;
    bool upByDeadline = false;
    QString title;
    QString picture;
    bool cancelOffered = true;
    QVERIFY(emulator.control(fault));
    QVERIFY(emulator.requests(&requests));
    const QStringList texts = m_fixture.texts();
    QTimer::singleShot(1000, &watch, [&] {
        deadlinePassed = true;
        upByDeadline = shown.shows > 0 && overlay.isVisible();
        title = overlay.findChild<QLabel*>(QStringLiteral("label"))->text();
        picture = saveScreenshot(&overlay, QStringLiteral("closing_progress") +
                                               (japanese ? QStringLiteral("_ja") : QString()));
        // A Cancel would stop no step of the close, each bringing the sensor back to rest: one
        // offered here did nothing. Escape is the Cancel and must do nothing either.
        // A greyed Cancel stood there for seconds: none is shown.
        const QAbstractButton* cancel =
            overlay.findChild<QAbstractButton*>(QStringLiteral("cancelButton"));
        cancelOffered = cancel->isEnabled() || cancel->isVisible();
        QTest::keyClick(&overlay, Qt::Key_Escape);
        if (held) {
            emulator.control("release");
        }
    });

    window->close();
    QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 20000);

    QVERIFY(deadlinePassed);
    QVERIFY2(upByDeadline, qPrintable(title));
    QVERIFY(!cancelOffered);
    QCOMPARE(title, japanese ? QStringLiteral("センサとの作業の終了中...")
                             : QStringLiteral("Ending the work with the sensor..."));
    QVERIFY(!picture.isEmpty());
    QVERIFY(!overlay.isVisible());
    QCOMPARE(m_fixture.texts(), texts);
    QVERIFY(emulator.control("clear"));
    QVERIFY(emulator.requests(&requests));
    const QByteArrayList commands = commandsOf(requests);
    QVERIFY2(commands.count("PE") == 1 && commands.lastIndexOf("ST") < commands.indexOf("PE"),
             commands.join(' ').constData());
    QVERIFY(window->device.isConnected());
    QVERIFY(window->device.isProtectionState(true));
}

void TestMainWindowClosing::destructorSavesSettingsAfterClose()
{
    QTemporaryDir first(m_files.filePath(QStringLiteral("first-XXXXXX")));
    QTemporaryDir second(m_files.filePath(QStringLiteral("second-XXXXXX")));
    QVERIFY(first.isValid() && second.isValid());
    auto window = m_fixture.makeWindow(true);
    QDir::setCurrent(first.path());
    QVERIFY(window->close());
    QCOMPARE(userSetting(QStringLiteral("CurrentPath")).toString(),
             QDir(first.path()).canonicalPath());

    QDir::setCurrent(second.path());
    window.reset();
    QCOMPARE(userSetting(QStringLiteral("CurrentPath")).toString(),
             QDir(second.path()).canonicalPath());
}

// The close question as the desktop shows it, grabbed while open, the window with a saved
// project in its title, and the warning of a Disconnect that left the sensor unprotected.
void TestMainWindowClosing::pictures()
{
    EmulatorProcess* shared = m_fixture.sharedEmulator();
    QVERIFY(shared);
    EmulatorProcess& emulator = *shared;
    auto window = m_fixture.makeWindow(true);
    QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));
    window->areaTableModel->resetAreas();
    const QString path = m_files.filePath(QStringLiteral("Loading dock north.arax"));
    m_fixture.boxes->answerFileName(path);
    window->saveTriggered();
    QCOMPARE(window->fileAreaManager->filename(), path);
    QVERIFY(window->windowTitle().contains(QStringLiteral("Loading dock north")));
    QVERIFY(!saveScreenshot(withTitleBar(window.get()), "mainwindow_saved_project").isEmpty());

    window->areaInputMapWidget->setContent(editedMap(window->areaInputMapWidget->content()));
    window->setDialogs(nullptr);
    const auto grabQuestion = [&window](const QString& name) {
        QString saved;
        QTimer::singleShot(0, window.get(), [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                return;
            }
            saved = saveScreenshot(box, name);
            box->defaultButton()->click();
        });
        QVERIFY(!window->close());
        QVERIFY2(!saved.isEmpty(), qPrintable(name));
    };
    // The warning of a Disconnect that could not give the sensor its protection back, grabbed
    // as it stands; a window left disconnected by the one before is connected again first.
    const auto grabDisconnectWarning = [this, &window, &emulator](const QString& name) {
        window->setDialogs(m_fixture.boxes.get());
        if (!window->device.isConnected()) {
            QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));
        }
        QVERIFY(window->device.isNoProtectionState(false));
        QVERIFY(emulator.control("status PE 21"));
        window->setDialogs(nullptr);
        QString saved;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&poll, &saved, &name] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                return;
            }
            poll.stop();
            saved = saveScreenshot(box, name);
            box->accept();
        });
        poll.start();
        window->disconnectFromSensor();
        poll.stop();
        QVERIFY(emulator.control("status PE off"));
        QVERIFY2(!saved.isEmpty(), qPrintable(name));
    };
    grabQuestion(QStringLiteral("mainwindow_close_question"));
    {
        JapaneseCatalogue japanese;
        QVERIFY(japanese.isInstalled());
        grabQuestion(QStringLiteral("mainwindow_close_question_ja"));
        settleLayouts();
        QVERIFY(
            !saveScreenshot(withTitleBar(window.get()), "mainwindow_saved_project_ja").isEmpty());
        grabDisconnectWarning(QStringLiteral("mainwindow_disconnect_unprotected_ja"));
    }
    grabDisconnectWarning(QStringLiteral("mainwindow_disconnect_unprotected"));
    window->setDialogs(m_fixture.boxes.get());
}

QTEST_MAIN(TestMainWindowClosing)
#include "tst_mainwindowclosing.moc"
