// The window's tool panels that talk to the sensor outside a transfer, against a sensor on TCP
// that answers slowly, so late that it counts as gone, or drops the link after its answer: the
// sensor information, the clock dialog and the I/O simulation. Each case checks what the
// emulator holds afterwards, not only what the window says. One window serves every case: it
// comes back to the sensor by itself after most of them.
#include <QAction>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QDockWidget>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <QtTest>
#include <memory>
#include <optional>
#include <utility>

#include "app/applicationdirectory.h"
#include "app/mainwindow.h"
#include "areas/areaobject.h"
#include "areas/areatablemodel.h"
#include "connectingfixture.h"
#include "editor/areaactionmemu.h"
#include "framework/operationprogress.h"
#include "framework/parameterrecord.h"
#include "framework/settingscontainerwidget.h"
#include "framework/settingsdialog.h"
#include "panels/areainputmapwidget.h"
#include "panels/ledbuttonwidget.h"
#include "panels/sensorinformation.h"
#include "panels/simulationdialog.h"
#include "panels/timesyncdialog.h"
#include "sensor/kivinformation.h"
#include "sensor/measurementlocker.h"
#include "sensor/measurementworker.h"
#include "ui_mainwindow.h"
#include "usersettingsfile.h"

namespace {

const QString kClockFormat = QStringLiteral("yyyy.MM.dd HH.mm.ss");

}  // namespace

/// The I/O simulation panel's controls of the inputs a case sets.
struct InputSimulation
{
    QGroupBox* inputs = nullptr;
    QSpinBox* value = nullptr;
    QToolButton* apply = nullptr;
};

class TestMainWindowPanelFaults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void sensorInformation_data();
    void sensorInformation();
    void clockSync_data();
    void clockSync();
    void clockWrite_data();
    void clockWrite();
    void simulationApply_data();
    void simulationApply();
    void simulationPutAwayWhileLate_data();
    void simulationPutAwayWhileLate();
    void simulatedFaultEnded_data();
    void simulatedFaultEnded();
    void simulationCancelled_data();
    void simulationCancelled();
    void areaRead_data();
    void areaRead();
    void settingsWrite_data();
    void settingsWrite();
    void settingsWriteLiftUnanswered();
    void settingsWriteGiveBackFails_data();
    void settingsWriteGiveBackFails();
    void mapWriteGiveBack_data();
    void mapWriteGiveBack();
    void giveBackFailsAtTheClockAndTheErase_data();
    void giveBackFailsAtTheClockAndTheErase();
    void settingsWriteRefused_data();
    void settingsWriteRefused();
    void owedProtectionPaidByTheNextWrite_data();
    void owedProtectionPaidByTheNextWrite();
    void cancelledOnSlowSensor_data();
    void cancelledOnSlowSensor();
    void rebootCancelled_data();
    void rebootCancelled();
    void reboot_data();
    void reboot();

private:
    // Edition mode and back to Monitoring: how the user gives the sensor its protection back.
    static bool switchModesThereAndBack(MainWindow& w);
    /// The shared window in `edition` or monitoring mode, connected to the emulator and
    /// measuring, with no fault left from the case before.
    MainWindow* window(bool edition);
    /// Opens the clock dialog and waits for the read it starts with; the boxes are fresh after.
    bool openClockDialog(MainWindow& window);
    /// Opens the I/O simulation panel with its action, as a user does, and waits until it may
    /// apply; false when a control is missing or Apply stays off.
    static bool openInputSimulation(MainWindow& window, InputSimulation* controls);
    /// Opens the Settings dock with the page's own values, types `name` as the sensor's name
    /// and gives the page's Write; null when the field or an enabled Write is missing.
    static QAbstractButton* settingsWriteOf(MainWindow& window, const QString& name);
    /// Waits until the window has the sensor back and runs no exchange.
    static bool settled(MainWindow& window);

    ConnectingFixture m_fixture;
    EmulatorProcess m_tcp;
    quint16 m_port = 0;
    std::unique_ptr<MainWindow> m_window;
};

void TestMainWindowPanelFaults::initTestCase()
{
    QVERIFY(m_fixture.setUpFolder());
    m_fixture.reset();
    setUserSetting(QStringLiteral("ConnectionRetries"), 20);
}

void TestMainWindowPanelFaults::init()
{
    m_fixture.boxes = std::make_unique<ScriptedUserDialogs>();
    if (m_window) {
        m_window->setDialogs(m_fixture.boxes.get());
    }
}

void TestMainWindowPanelFaults::cleanupTestCase()
{
    m_window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_tcp.stop();
    setApplicationDirectory(QString());
}

bool TestMainWindowPanelFaults::openInputSimulation(MainWindow& window, InputSimulation* controls)
{
    window.ui->actionSimulation->trigger();
    if (!QTest::qWaitFor([&window] { return window.ui->simulationDock->isVisible(); },
                         ConnectingFixture::kGiveUpMs)) {
        return false;
    }
    SimulationDialog& panel = *window.simulationWidget;
    controls->inputs = panel.findChild<QGroupBox*>(QStringLiteral("inputGroupBox"));
    controls->value = panel.findChild<QSpinBox*>(QStringLiteral("inputBox"));
    controls->apply = panel.findChild<QToolButton*>(QStringLiteral("applyButton"));
    return controls->inputs && controls->value && controls->apply &&
           QTest::qWaitFor([controls] { return controls->apply->isEnabled(); },
                           ConnectingFixture::kGiveUpMs);
}

QAbstractButton* TestMainWindowPanelFaults::settingsWriteOf(MainWindow& window, const QString& name)
{
    window.settingsWidget->resetAll();
    window.ui->actionSettings->trigger();
    if (!QTest::qWaitFor([&window] { return window.ui->settingsDock->isVisible(); },
                         ConnectingFixture::kGiveUpMs)) {
        return nullptr;
    }
    ParameterRecord* record = window.settingsWidget->page()->find(
        [](ParameterRecord* r) { return r->name() == "sensor_name"; });
    if (!record || !record->active()) {
        return nullptr;
    }
    record->setLocalValue(name);
    auto* write = window.settingsWidget->findChild<QAbstractButton*>(QStringLiteral("writeButton"));
    return write && write->isEnabled() ? write : nullptr;
}

MainWindow* TestMainWindowPanelFaults::window(bool edition)
{
    if (!m_window) {
        m_window = m_fixture.makeWindow(edition);
        m_window->setDialogs(m_fixture.boxes.get());
    }
    MainWindow& w = *m_window;
    QList<QByteArray> requests;
    if (!m_tcp.requests(&requests)) {
        if (!ConnectingFixture::startEmulator(m_tcp, EmulatorProcess::Tcp)) {
            return nullptr;
        }
        m_port = m_tcp.port();
    }
    if (!m_tcp.control("clear") ||
        !QTest::qWaitFor([&w] { return !w.connectionWidget.isReconnectPending(); }, 10000)) {
        return nullptr;
    }
    if (!w.device.isConnected()) {
        w.connectToEthernetSensor("127.0.0.1", m_port);
        if (!w.device.isConnected() || !ConnectingFixture::waitForScans(m_tcp, &requests)) {
            qWarning() << "The window is not connected:" << m_fixture.texts();
            return nullptr;
        }
    }
    if (w.ui->actionEdition->isChecked() != edition) {
        (edition ? w.ui->actionEdition : w.ui->actionMonitoring)->trigger();
    }
    if (!w.device.measurementWorker()->isRunning() && !w.ui->actionPlay->isChecked()) {
        w.ui->actionPlay->trigger();
    }
    if (!QTest::qWaitFor([&w] { return w.device.measurementWorker()->isRunning(); },
                         ConnectingFixture::kGiveUpMs)) {
        return nullptr;
    }
    m_fixture.boxes = std::make_unique<ScriptedUserDialogs>();
    w.setDialogs(m_fixture.boxes.get());
    return m_window.get();
}

bool TestMainWindowPanelFaults::settled(MainWindow& w)
{
    return QTest::qWaitFor(
        [&w] {
            return !w.connectionWidget.isReconnectPending() && w.device.isConnected() &&
                   !w.device.exchangeGate().isSequenceRunning() &&
                   w.device.measurementWorker()->isRunning() == w.ui->actionPlay->isChecked();
        },
        20000);
}

bool TestMainWindowPanelFaults::openClockDialog(MainWindow& w)
{
    QList<QByteArray> requests;
    if (!m_tcp.requests(&requests)) {
        return false;
    }
    w.ui->actionTimeSync->trigger();
    bool read = false;
    const bool done = QTest::qWaitFor(
        [&] {
            QList<QByteArray> more;
            m_tcp.requests(&more);
            for (const QByteArray& request : qAsConst(more)) {
                read = read || request.startsWith("CRsystem_date_time");
            }
            return read;
        },
        ConnectingFixture::kGiveUpMs);
    if (!done || !settled(w)) {
        return false;
    }
    m_fixture.boxes = std::make_unique<ScriptedUserDialogs>();
    w.setDialogs(m_fixture.boxes.get());
    return true;
}

void TestMainWindowPanelFaults::sensorInformation_data()
{
    QTest::addColumn<QByteArray>("fault");
    QTest::addColumn<bool>("lost");

    QTest::newRow("slow") << QByteArray("late 1500 IN") << false;
    QTest::newRow("gone") << QByteArray("late 4000 IN") << true;
    QTest::newRow("dropped") << QByteArray("drop IN") << true;
}

// The sensor information read as its window opens: a sensor that answers shows its own state;
// one lost meanwhile leaves the window closed, on the screen as well as for Qt.
void TestMainWindowPanelFaults::sensorInformation()
{
    QFETCH(QByteArray, fault);
    QFETCH(bool, lost);

    MainWindow* shared = window(false);
    QVERIFY(shared);
    MainWindow& w = *shared;
    QVERIFY(m_tcp.control("state protection OK"));
    QVERIFY(m_tcp.control(fault));
    QObject watch;
    connect(&w.connectionWidget, &ConnectionWidget::connexionLost, &watch,
            [&] { m_tcp.control("clear"); });
    QVERIFY(w.ui->actionSensor_Information->isEnabled());
    w.ui->actionSensor_Information->trigger();
    QVERIFY(settled(w));
    QVERIFY(m_tcp.control("clear"));

    SensorInformation& information = w.sensorInformation();
    if (lost) {
        QVERIFY(!information.isVisible());
        QVERIFY(!information.windowHandle() || !information.windowHandle()->isVisible());
    } else {
        QVERIFY(information.isVisible());
        auto* status = information.findChild<QLabel*>(QStringLiteral("sensorStatusLabel"));
        QVERIFY(status);
        MeasurementLocker locker(w.device.measurementWorker());
        QCOMPARE(status->text().toLower(),
                 QString::fromUtf8(w.device.getInformation(true)->sensorStatus()).toLower());
    }
    information.close();
}

void TestMainWindowPanelFaults::clockSync_data()
{
    QTest::addColumn<QByteArray>("fault");
    // Whether the sensor took the computer's clock: a refused write leaves it as it was.
    QTest::addColumn<bool>("set");
    QTest::addColumn<QString>("text");

    const QString done = QStringLiteral("The sensor's system time successfully updated.");
    const QString refused = QStringLiteral("Errors while updating the sensor's system time.");
    QTest::newRow("slow") << QByteArray("late 1500 CW") << true << done;
    QTest::newRow("refused") << QByteArray("status CW 12") << false << refused;
    QTest::newRow("dropped after the write") << QByteArray("drop CW") << true << QString();
    QTest::newRow("stale reply") << QByteArray("stale CW") << true << done;
}

// Synchronising the sensor's clock with the computer's from the clock dialog: the box says what
// the sensor did, and the clock the sensor reads afterwards is the one the box claims.
void TestMainWindowPanelFaults::clockSync()
{
    QFETCH(QByteArray, fault);
    QFETCH(bool, set);
    QFETCH(QString, text);

    MainWindow* shared = window(false);
    QVERIFY(shared);
    MainWindow& w = *shared;
    QVERIFY(w.ui->actionTimeSync->isVisible());
    // An hour off, as after a power cut.
    QVERIFY(m_tcp.control("clock 3600"));
    QVERIFY(openClockDialog(w));
    const auto closeDialog = qScopeGuard([&w] { w.timeSyncDialog().close(); });
    auto* sync = w.timeSyncDialog().findChild<QToolButton*>(QStringLiteral("syncButton"));
    QVERIFY(sync);
    QVERIFY(m_tcp.control(fault));
    QObject watch;
    connect(&w.connectionWidget, &ConnectionWidget::connexionLost, &watch,
            [&] { m_tcp.control("clear"); });
    sync->click();
    QVERIFY(settled(w));
    QVERIFY(m_tcp.control("clear"));
    const QStringList texts = m_fixture.texts();
    if (!text.isEmpty()) {
        QVERIFY2(texts.contains(text), qPrintable(texts.join(QLatin1Char('|'))));
    }
    MeasurementLocker locker(w.device.measurementWorker());
    const QDateTime read =
        QDateTime::fromString(QString::fromLatin1(w.device.getParameterValue(
                                  "system_date_time", "?", KivParameter::USER_ACCESS_LEVEL)),
                              kClockFormat);
    QVERIFY(read.isValid());
    const qint64 off = qAbs(read.secsTo(QDateTime::currentDateTime()));
    QVERIFY2(set ? off <= 5 : off >= 3500, qPrintable(QString::number(off)));
    if (texts.contains(QStringLiteral("The sensor's system time successfully updated."))) {
        QVERIFY(off <= 5);
    }
}

void TestMainWindowPanelFaults::clockWrite_data()
{
    QTest::addColumn<bool>("edition");
    QTest::addColumn<QByteArray>("fault");

    QTest::newRow("slow") << false << QByteArray("late 1500 CW");
    QTest::newRow("dropped after the write") << false << QByteArray("drop CW");
    QTest::newRow("edition, dropped after the write") << true << QByteArray("drop CW");
}

// A time typed into the clock dialog and written with its Write button to a sensor that answers
// slowly or drops the link right after it took the time: the sensor holds the time, so no box
// says it was not set, and the sensor's protection is the window's mode again.
void TestMainWindowPanelFaults::clockWrite()
{
    QFETCH(bool, edition);
    QFETCH(QByteArray, fault);

    MainWindow* shared = window(edition);
    QVERIFY(shared);
    MainWindow& w = *shared;
    QVERIFY(m_tcp.control("clock 3600"));
    QVERIFY(openClockDialog(w));
    TimeSyncDialog& dialog = w.timeSyncDialog();
    const auto closeDialog = qScopeGuard([&dialog] { dialog.close(); });
    auto* edit = dialog.findChild<QDateTimeEdit*>(QStringLiteral("system_date_time"));
    auto* write = dialog.findChild<QToolButton*>(QStringLiteral("writeButton"));
    QVERIFY(edit && write);
    // Usable again whatever the case before left.
    QVERIFY(write->isEnabled());
    // Two hours ahead of the computer: neither the clock before nor the computer's.
    const QDateTime typed =
        QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch()).addSecs(7200);
    edit->setDateTime(typed);
    QVERIFY(m_tcp.control(fault));
    QObject watch;
    connect(&w.connectionWidget, &ConnectionWidget::connexionLost, &watch,
            [&] { m_tcp.control("clear"); });
    write->click();
    QVERIFY(settled(w));
    QVERIFY(m_tcp.control("clear"));
    const QStringList texts = m_fixture.texts();
    for (const QString& text : texts) {
        QVERIFY2(!text.contains(QStringLiteral("clock was not set")), qPrintable(text));
    }
    MeasurementLocker locker(w.device.measurementWorker());
    const QDateTime read =
        QDateTime::fromString(QString::fromLatin1(w.device.getParameterValue(
                                  "system_date_time", "?", KivParameter::USER_ACCESS_LEVEL)),
                              kClockFormat);
    QVERIFY(read.isValid());
    QVERIFY2(qAbs(read.secsTo(typed)) <= 60, qPrintable(read.toString()));
    QCOMPARE(
        w.device.getInformation(true)->sensorState(),
        QByteArray(w.ui->actionEdition->isChecked() ? "no-protection mode" : "protection mode"));
}

void TestMainWindowPanelFaults::simulationApply_data()
{
    QTest::addColumn<QByteArray>("fault");

    QTest::newRow("slow") << QByteArray("late 1500 SM");
    QTest::newRow("gone") << QByteArray("late 4000 SM");
    QTest::newRow("dropped") << QByteArray("drop SM");
    QTest::newRow("stale reply") << QByteArray("stale SM");
    QTest::newRow("refused") << QByteArray("status SM 21");
}

// Inputs simulated from the I/O simulation panel: whatever the sensor made of the request, the
// window afterwards does not leave the sensor simulating what it no longer shows, and a box that
// says the simulation failed was not shown for one the sensor runs as shown.
void TestMainWindowPanelFaults::simulationApply()
{
    QFETCH(QByteArray, fault);

    MainWindow* shared = window(false);
    QVERIFY(shared);
    MainWindow& w = *shared;
    QVERIFY(w.ui->actionSimulation->isEnabled());
    InputSimulation controls;
    QVERIFY(openInputSimulation(w, &controls));
    QGroupBox* inputs = controls.inputs;
    QSpinBox* value = controls.value;
    QToolButton* apply = controls.apply;
    QVERIFY(inputs->isEnabled());
    inputs->setChecked(true);
    value->setValue(1);
    QVERIFY(m_tcp.control(fault));
    QObject watch;
    connect(&w.connectionWidget, &ConnectionWidget::connexionLost, &watch,
            [&] { m_tcp.control("clear"); });
    apply->click();
    QVERIFY(settled(w));
    QVERIFY(m_tcp.control("clear"));

    QByteArray simulated;
    QVERIFY(m_tcp.simulation(&simulated));
    const bool shown = w.ui->simulationDock->isVisible() && inputs->isChecked();
    if (!shown) {
        QCOMPARE(simulated, QByteArray("000000000"));
    } else if (simulated != "000000000") {
        QVERIFY2(simulated.startsWith('1'), simulated.constData());
    }
    w.ui->simulationDock->close();
    QVERIFY(settled(w));
    QTRY_COMPARE_WITH_TIMEOUT((m_tcp.simulation(&simulated), simulated), QByteArray("000000000"),
                              ConnectingFixture::kGiveUpMs);
}

void TestMainWindowPanelFaults::simulationPutAwayWhileLate_data()
{
    QTest::addColumn<QByteArray>("fault");
    // Whether the sensor counts as gone before its answer comes.
    QTest::addColumn<bool>("lost");

    QTest::newRow("slow") << QByteArray("late 1500 SM") << false;
    QTest::newRow("gone") << QByteArray("late 4000 SM") << true;
    QTest::newRow("every reply slow") << QByteArray("late 1500") << false;
}

// The panel put away while the sensor is still to answer its Apply: the sensor ends up
// simulating nothing once the late reply came or the window had the sensor back, and no box
// told of a failure that a slow answer is not.
void TestMainWindowPanelFaults::simulationPutAwayWhileLate()
{
    QFETCH(QByteArray, fault);
    QFETCH(bool, lost);

    MainWindow* shared = window(false);
    QVERIFY(shared);
    MainWindow& w = *shared;
    InputSimulation controls;
    QVERIFY(openInputSimulation(w, &controls));
    SimulationDialog& panel = *w.simulationWidget;
    QGroupBox* inputs = controls.inputs;
    QSpinBox* value = controls.value;
    QToolButton* apply = controls.apply;
    inputs->setChecked(true);
    value->setValue(3);
    QVERIFY(m_tcp.control(fault));
    QObject watch;
    connect(&w.connectionWidget, &ConnectionWidget::connexionLost, &watch,
            [&] { m_tcp.control("clear"); });
    QTimer::singleShot(500, &w, [&w] { w.ui->simulationDock->close(); });
    apply->click();
    QVERIFY(settled(w));
    QVERIFY(m_tcp.control("clear"));
    QByteArray simulated;
    QTRY_VERIFY_WITH_TIMEOUT((m_tcp.simulation(&simulated), simulated == "000000000"),
                             ConnectingFixture::kGiveUpMs);
    QVERIFY(!panel.isSimulationEndOwed());
    QVERIFY(!w.device.isSimulationActive());
    if (!lost) {
        QVERIFY2(m_fixture.texts().isEmpty(), qPrintable(m_fixture.texts().join('|')));
    }
}

void TestMainWindowPanelFaults::simulatedFaultEnded_data()
{
    // What ends the simulated fault: nothing more than the panel the error closed, or, once
    // that end was refused, the user's disconnect or the settings page's write.
    QTest::addColumn<QString>("after");

    QTest::newRow("panel closed by the error") << QString();
    QTest::newRow("end refused, disconnect") << QStringLiteral("disconnect");
    QTest::newRow("end refused, settings written") << QStringLiteral("settings");
}

// A fault simulated on a sensor that then reports its error state was never ended: every end
// (the panel's close, a disconnect, the settings page's write) was refused for the error state
// the simulation itself had caused, and the sensor went on simulating with no window left to
// end it.
void TestMainWindowPanelFaults::simulatedFaultEnded()
{
    QFETCH(QString, after);

    MainWindow* shared = window(false);
    QVERIFY(shared);
    MainWindow& w = *shared;
    QVERIFY(m_tcp.control("confirm-fault 1"));
    const auto restore = qScopeGuard([this, &w] {
        QVERIFY(m_tcp.control("clear"));
        QVERIFY(m_tcp.control("confirm-fault 0"));
        QVERIFY(m_tcp.control("state protection"));
        // The window took the sensor in its error state: it takes it up afresh for the next case.
        w.disconnectFromSensor();
    });
    w.ui->actionSimulation->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(w.ui->simulationDock->isVisible(), ConnectingFixture::kGiveUpMs);
    SimulationDialog& panel = *w.simulationWidget;
    auto* fault = panel.findChild<LEDButtonWidget*>(QStringLiteral("faultButton"));
    auto* apply = panel.findChild<QToolButton*>(QStringLiteral("applyButton"));
    QVERIFY(fault && apply);
    QTRY_VERIFY_WITH_TIMEOUT(apply->isEnabled(), ConnectingFixture::kGiveUpMs);
    fault->setChecked(true);
    const QString errorBox = QStringLiteral(
        "The sensor is in error state.\nSensor state: simulated.fault\nMonitoring is not possible "
        "in this state.");
    if (!after.isEmpty()) {
        // The end the closed panel owes is refused by the sensor.
        m_fixture.boxes->whileShown = [this, errorBox](const ScriptedUserDialogs::Request& box) {
            if (box.text == errorBox) {
                QVERIFY(m_tcp.control("status SM 21"));
            }
        };
    }
    apply->click();
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture.texts().contains(errorBox), ConnectingFixture::kGiveUpMs);
    QTRY_VERIFY_WITH_TIMEOUT(!w.ui->simulationDock->isVisible(), ConnectingFixture::kGiveUpMs);
    QVERIFY(w.ui->actionEdition->isChecked());
    QTRY_VERIFY_WITH_TIMEOUT(
        !panel.isSimulationEndOwed() && !w.device.exchangeGate().isSequenceRunning(), 10000);
    QByteArray simulated;
    QList<QByteArray> requests;
    if (!after.isEmpty()) {
        // The sensor answered the end with a refusal: for the window it may still simulate.
        QVERIFY(w.device.isSimulationActive());
        QVERIFY(m_tcp.control("clear"));
        QVERIFY(m_tcp.requests(&requests));
        requests.clear();
    }
    const int boxes = m_fixture.boxes->requests().size();
    if (after == QLatin1String("disconnect")) {
        w.disconnectFromSensor();
        QTRY_VERIFY_WITH_TIMEOUT(!w.device.isConnected(), ConnectingFixture::kGiveUpMs);
    } else if (after == QLatin1String("settings")) {
        w.ui->actionSettings->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(w.ui->settingsDock->isVisible(), ConnectingFixture::kGiveUpMs);
        ParameterRecord* named = w.settingsWidget->page()->find(
            [](ParameterRecord* r) { return r->name() == "sensor_name"; });
        QVERIFY(named && named->active());
        named->setLocalValue(QStringLiteral("FAULTED"));
        m_fixture.boxes->answer(QMessageBox::Yes);
        w.settingsWidget->findChild<QAbstractButton*>(QStringLiteral("writeButton"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(!w.device.exchangeGate().isSequenceRunning(),
                                 ConnectingFixture::kGiveUpMs);
        w.ui->settingsDock->close();
        const QList<ScriptedUserDialogs::Request> told = m_fixture.boxes->requests().mid(boxes);
        QVERIFY(!told.isEmpty());
        QCOMPARE(told.first().text, QStringLiteral("The sensor is in simulation mode."));
        for (const ScriptedUserDialogs::Request& box : told) {
            QVERIFY2(box.text != QLatin1String("Some user setting could not be written."),
                     qPrintable(box.text));
        }
    }
    QTRY_VERIFY_WITH_TIMEOUT((m_tcp.simulation(&simulated), simulated == "000000000"),
                             ConnectingFixture::kGiveUpMs);
    QVERIFY(!w.device.isSimulationActive());
    QVERIFY(m_tcp.requests(&requests));
    if (!after.isEmpty()) {
        // The disconnect or the write sent the end once more.
        QVERIFY2(requests.contains("SM000000000"), requests.join(' ').constData());
    }
    if (after == QLatin1String("settings")) {
        // The simulation ended before anything was written.
        const int ended = requests.indexOf("SM000000000");
        QVERIFY(ended >= 0);
        for (int i = 0; i < ended; ++i) {
            QVERIFY2(!requests.at(i).startsWith("CW"), requests.at(i).constData());
        }
    }
}

void TestMainWindowPanelFaults::simulationCancelled_data()
{
    // Whether the panel is put away (its end sent) rather than Apply pressed.
    QTest::addColumn<bool>("putAway");
    // The request whose reply the emulator holds; the user presses Cancel while it waits.
    QTest::addColumn<QByteArray>("held");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("simulated");

    const QString stopped = QStringLiteral("Setting the simulation stopped: it was cancelled.\n");
    QTest::newRow("apply, cancelled while the sensor takes it")
        << false << QByteArray("SM") << true
        << stopped + QStringLiteral("The sensor had already taken the command.")
        << QByteArray("105000000");
    QTest::newRow("apply, cancelled before it was sent")
        << false << QByteArray("IN") << true
        << stopped + QStringLiteral("The sensor was not sent the command: it simulates as before.")
        << QByteArray("000000000");
    // The end offers no Cancel; a sensor silent on it was told as one that refused.
    QTest::newRow("put away, sensor silent on the end")
        << true << QByteArray("SM") << false
        << QStringLiteral(
               "Ending the simulation stopped: the sensor stopped answering.\n"
               "Whether the sensor took the command is not known: the simulation is "
               "ended once the sensor is connected again.")
        << QByteArray("000000000");
}

// A Cancel on the overlay of the I/O simulation said the simulation mode could not be set,
// also when the sensor had taken the command.
void TestMainWindowPanelFaults::simulationCancelled()
{
    QFETCH(bool, putAway);
    QFETCH(QByteArray, held);
    QFETCH(bool, cancel);
    QFETCH(QString, text);
    QFETCH(QByteArray, simulated);

    MainWindow* shared = window(false);
    QVERIFY(shared);
    MainWindow& w = *shared;
    InputSimulation controls;
    QVERIFY(openInputSimulation(w, &controls));
    QGroupBox* inputs = controls.inputs;
    QSpinBox* value = controls.value;
    QToolButton* apply = controls.apply;
    inputs->setChecked(true);
    value->setValue(5);
    if (putAway) {
        apply->click();
        QByteArray now;
        QVERIFY(m_tcp.simulation(&now));
        QCOMPARE(now, QByteArray("105000000"));
    }
    QObject watch;
    connect(&w.connectionWidget, &ConnectionWidget::connexionLost, &watch,
            [&] { m_tcp.control("clear"); });
    OperationProgress& overlay = w.sequenceProgress.overlay();
    std::optional<CancelAfterSent> canceller;
    if (cancel) {
        canceller.emplace(&overlay, &w.connectionWidget.ethernetConnection(), "#" + held);
        connect(&overlay, &OperationProgress::operationCanceled, &watch,
                [this] { QVERIFY(m_tcp.control("release")); });
    }
    QVERIFY(m_tcp.control("hold " + held));
    const int boxes = m_fixture.boxes->requests().size();
    if (putAway) {
        w.ui->simulationDock->close();
    } else {
        apply->click();
    }
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture.boxes->requests().size() > boxes, 10000);
    QVERIFY(!canceller || canceller->pressed);
    QVERIFY(settled(w));
    QVERIFY(m_tcp.control("clear"));
    QStringList told;
    for (const ScriptedUserDialogs::Request& box : m_fixture.boxes->requests().mid(boxes)) {
        told << box.text;
    }
    QCOMPARE(told, QStringList{text});
    QCOMPARE(m_fixture.boxes->requests().at(boxes).kind,
             cancel ? UserDialogs::Warning : UserDialogs::Critical);
    QByteArray now;
    QVERIFY(m_tcp.simulation(&now));
    QCOMPARE(now, simulated);
    // The panel put away ends what the sensor still simulates.
    w.ui->simulationDock->close();
    QVERIFY(settled(w));
    QTRY_VERIFY_WITH_TIMEOUT((m_tcp.simulation(&now), now == "000000000"),
                             ConnectingFixture::kGiveUpMs);
    QVERIFY(!w.device.isSimulationActive());
}

void TestMainWindowPanelFaults::areaRead_data()
{
    QTest::addColumn<QByteArray>("fault");

    QTest::newRow("slow") << QByteArray("late 1500 AR");
    QTest::newRow("gone") << QByteArray("late 4000 AR");
    QTest::newRow("dropped after the first region") << QByteArray("drop AR");
    QTest::newRow("stale reply") << QByteArray("stale AR");
    QTest::newRow("refused") << QByteArray("status AR 21");
}

// One area read from the area menu of a sensor that answers late, drops the link or refuses:
// an area the window does not mark as failed holds what the sensor holds, as a clean read of it
// then shows, and a failed one is marked and told.
void TestMainWindowPanelFaults::areaRead()
{
    QFETCH(QByteArray, fault);

    MainWindow* shared = window(true);
    QVERIFY(shared);
    MainWindow& w = *shared;
    const int row = 3;
    const auto readRow = [&w] {
        w.areaSelector->setCurrentIndex(w.areaSelector->model()->index(row, 0));
        QCOMPARE(w.areaActionMenu->currentIndex(), row);
        QAction* read = w.areaActionMenu->action(AreaActionMemu::ReadAction);
        QVERIFY(read->isEnabled());
        read->trigger();
    };
    QVERIFY(m_tcp.control(fault));
    QObject watch;
    connect(&w.connectionWidget, &ConnectionWidget::connexionLost, &watch,
            [&] { m_tcp.control("clear"); });
    readRow();
    QVERIFY(settled(w));
    QVERIFY(m_tcp.control("clear"));
    const bool marked = w.areaTableModel->hasAreaError(row);
    const QString content = w.areaTableModel->remoteArea(row)->content();
    const QStringList texts = m_fixture.texts();
    // A link lost under the read is told; the window's reconnect reads the areas anew, and
    // with them the mark goes.
    QVERIFY(!marked || !texts.isEmpty());

    m_fixture.boxes = std::make_unique<ScriptedUserDialogs>();
    w.setDialogs(m_fixture.boxes.get());
    readRow();
    QVERIFY(settled(w));
    QVERIFY(m_fixture.texts().isEmpty());
    QVERIFY(!w.areaTableModel->hasAreaError(row));
    if (!marked) {
        QCOMPARE(content, w.areaTableModel->remoteArea(row)->content());
    }
}

void TestMainWindowPanelFaults::settingsWrite_data()
{
    QTest::addColumn<bool>("edition");
    QTest::addColumn<QByteArray>("fault");

    QTest::newRow("slow") << true << QByteArray("late 1500 CW");
    QTest::newRow("monitoring, slow") << false << QByteArray("late 1500 CW");
    QTest::newRow("dropped after the write") << true << QByteArray("drop CW");
    QTest::newRow("monitoring, dropped after the write") << false << QByteArray("drop CW");
    QTest::newRow("stale reply") << true << QByteArray("stale CW");
    QTest::newRow("monitoring, protection's lift dropped") << false << QByteArray("drop PD");
}

// One setting edited on the settings page and written with the page's own Write to a sensor
// that answers late or drops the link: once the window has the sensor back, the page holds as
// the sensor's value what the sensor holds, no box says it was not written when it was (nor
// the reverse), and the sensor's protection is the window's mode.
void TestMainWindowPanelFaults::settingsWrite()
{
    QFETCH(bool, edition);
    QFETCH(QByteArray, fault);

    MainWindow* shared = window(edition);
    QVERIFY(shared);
    MainWindow& w = *shared;
    w.settingsWidget->resetAll();
    w.ui->actionSettings->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(w.ui->settingsDock->isVisible(), ConnectingFixture::kGiveUpMs);
    const auto closeDock = qScopeGuard([&w] { w.ui->settingsDock->close(); });
    const auto record = [&w] {
        return w.settingsWidget->page()->find(
            [](ParameterRecord* r) { return r->name() == "sensor_name"; });
    };
    QVERIFY(record() && record()->active());
    static int edits = 0;
    const QString name = QStringLiteral("PANEL%1").arg(++edits);
    record()->setLocalValue(name);
    QVERIFY(record()->different());
    auto* write = w.settingsWidget->findChild<QAbstractButton*>(QStringLiteral("writeButton"));
    QVERIFY(write && write->isEnabled());
    QVERIFY(m_tcp.control(fault));
    QObject watch;
    connect(&w.connectionWidget, &ConnectionWidget::connexionLost, &watch,
            [&] { m_tcp.control("clear"); });
    write->click();
    QVERIFY(settled(w));
    QVERIFY(m_tcp.control("clear"));
    const QStringList texts = m_fixture.texts();

    MeasurementLocker locker(w.device.measurementWorker());
    const QByteArray held =
        w.device.getParameterValue("sensor_name", "?", KivParameter::USER_ACCESS_LEVEL).trimmed();
    const bool taken = held == name.toLatin1();
    for (const QString& text : texts) {
        if (taken) {
            QVERIFY2(!text.contains(QStringLiteral("Not written: Sensor name")), qPrintable(text));
        } else {
            QVERIFY2(!text.contains(QStringLiteral("saved successfully")), qPrintable(text));
        }
    }
    QVERIFY(record());
    QCOMPARE(record()->remoteValue().toString().toLatin1(), held);
    QCOMPARE(
        w.device.getInformation(true)->sensorState(),
        QByteArray(w.ui->actionEdition->isChecked() ? "no-protection mode" : "protection mode"));
    QVERIFY(write->isEnabled());
}

// The settings page's Write in monitoring mode to a sensor that takes the request to leave its
// protection and never answers it: the link is waited for as long as any other exchange, the
// box says what stopped and what became of the protection, and once the window has the sensor
// back it holds its protection again and the setting it never took.
void TestMainWindowPanelFaults::settingsWriteLiftUnanswered()
{
    MainWindow* shared = window(false);
    QVERIFY(shared);
    MainWindow& w = *shared;
    QByteArray before;
    QVERIFY(m_tcp.parameter("sensor_name", &before));
    const auto closeDock = qScopeGuard([&w] { w.ui->settingsDock->close(); });
    QAbstractButton* write = settingsWriteOf(w, QStringLiteral("UNGUARDED"));
    QVERIFY(write);
    QVERIFY(m_tcp.control("hold PD"));
    // The sensor comes back as it went: out of its protection, the held answer dropped.
    QObject watch;
    connect(&w.connectionWidget, &ConnectionWidget::connexionLost, &watch,
            [&] { m_tcp.control("clear"); });
    write->click();
    QVERIFY(settled(w));
    QVERIFY(m_tcp.control("clear"));

    // Taken up again, the window asks whether the sensor's settings replace the page's; nothing
    // else is said but what stopped.
    const QStringList told = m_fixture.texts();
    const QStringList expected{
        QStringLiteral("Writing the sensor settings stopped: the sensor stopped answering.\n"
                       "Taken by the sensor: none.\n"
                       "Not written: Sensor name.\n"
                       "The sensor's protection could not be confirmed given back: the sensor "
                       "stopped answering.\n"
                       "The window gives the sensor its protection back when the link is taken "
                       "up again.")};
    QVERIFY2(told == expected, qPrintable(told.join(QStringLiteral("\n---\n"))));
    QList<QByteArray> requests;
    QVERIFY(m_tcp.requests(&requests));
    const QByteArrayList sent = commandsOf(requests);
    QVERIFY2(!sent.contains("CW"), sent.join(' ').constData());
    QByteArray after;
    QVERIFY(m_tcp.parameter("sensor_name", &after));
    QCOMPARE(after, before);
    QList<QByteArray> holds;
    QVERIFY(m_tcp.dump(&holds));
    QVERIFY2(holds.contains("state protection mode"), holds.join('\n').constData());
    QVERIFY(w.ui->actionMonitoring->isChecked());
    QVERIFY(!w.windowTitle().contains(QStringLiteral("Edition mode")));
}

namespace {

// The end of a write's box whose give-back of the protection the sensor refused.
const QString kRefusedBack = QStringLiteral(
    "the sensor refused the command.\nThe window asks the sensor again to take its protection "
    "back at the next write, the next switch to monitoring mode, a disconnect or the end of the "
    "program.");

// The protection's give-back refused by the sensor, or cut with the link, and the cause the
// write's box gives for it.
void addGiveBackFaultRows()
{
    QTest::newRow("refused") << QByteArray("status PE 21") << kRefusedBack << false;
    QTest::newRow("link lost")
        << QByteArray("cut after 1 PE")
        << QStringLiteral(
               "the link to the sensor was lost.\nThe window gives the sensor its "
               "protection back when the link is taken up again.")
        << true;
}

}  // namespace

bool TestMainWindowPanelFaults::switchModesThereAndBack(MainWindow& w)
{
    w.ui->actionEdition->trigger();
    if (!QTest::qWaitFor([&w] { return w.ui->actionEdition->isChecked(); },
                         ConnectingFixture::kGiveUpMs)) {
        return false;
    }
    w.ui->actionMonitoring->trigger();
    return QTest::qWaitFor([&w] { return w.ui->actionMonitoring->isChecked(); },
                           ConnectingFixture::kGiveUpMs);
}

void TestMainWindowPanelFaults::settingsWriteGiveBackFails_data()
{
    QTest::addColumn<QByteArray>("fault");
    QTest::addColumn<QString>("cause");
    QTest::addColumn<bool>("linkLost");

    addGiveBackFaultRows();
}

// The settings page's Write whose settings the sensor all took, but which could not give the
// sensor its protection back, said the parameters were saved and left the sensor unprotected
// without a word.
void TestMainWindowPanelFaults::settingsWriteGiveBackFails()
{
    QFETCH(QByteArray, fault);
    QFETCH(QString, cause);
    QFETCH(bool, linkLost);

    MainWindow* shared = window(false);
    QVERIFY(shared);
    MainWindow& w = *shared;
    const QString name = linkLost ? QStringLiteral("CUTBACK") : QStringLiteral("REFUSEDBACK");
    const auto closeDock = qScopeGuard([&w] { w.ui->settingsDock->close(); });
    QAbstractButton* write = settingsWriteOf(w, name);
    QVERIFY(write);
    QVERIFY(m_tcp.control(fault));
    write->click();
    QVERIFY(settled(w));
    QVERIFY(m_tcp.control("status PE off"));

    const QStringList told = m_fixture.texts();
    const QStringList expected{QStringLiteral("Taken by the sensor: Sensor name.\n"
                                              "The sensor's protection could not be confirmed "
                                              "given back: ") +
                               cause};
    QVERIFY2(told == expected, qPrintable(told.join(QStringLiteral("\n---\n"))));
    QByteArray after;
    QVERIFY(m_tcp.parameter("sensor_name", &after));
    QCOMPARE(QString::fromLatin1(after), name);
    QList<QByteArray> holds;
    QVERIFY(m_tcp.dump(&holds));
    if (linkLost) {
        // Taken up again, the window gave the sensor what it owed it.
        QVERIFY2(holds.contains("state protection mode"), holds.join('\n').constData());
    } else {
        // Still linked, the sensor is as the box says; the user ends it with the mode switch.
        QVERIFY2(holds.contains("state no-protection mode"), holds.join('\n').constData());
        QVERIFY(switchModesThereAndBack(w));
        QVERIFY(m_tcp.dump(&holds));
        QVERIFY2(holds.contains("state protection mode"), holds.join('\n').constData());
    }
}

void TestMainWindowPanelFaults::mapWriteGiveBack_data()
{
    QTest::addColumn<QByteArray>("fault");
    // The box's text after the panel's name; empty: the success.
    QTest::addColumn<QString>("cause");
    QTest::addColumn<bool>("linkLost");

    QTest::newRow("given back") << QByteArray() << QString() << false;
    addGiveBackFaultRows();
}

// The Area Input Mapping dock's Write said the parameters were saved while the sensor was still
// out of its protection, and a give-back that failed after it was never told.
void TestMainWindowPanelFaults::mapWriteGiveBack()
{
    QFETCH(QByteArray, fault);
    QFETCH(QString, cause);
    QFETCH(bool, linkLost);

    MainWindow* shared = window(false);
    QVERIFY(shared);
    MainWindow& w = *shared;
    w.ui->actionAreaInputMap->trigger();
    QTRY_VERIFY(w.ui->areaInputMapDock->isVisible());
    const auto closeDock = qScopeGuard([&w] { w.ui->areaInputMapDock->close(); });
    AreaInputMapWidget& map = *w.areaInputMapWidget;
    map.resetSettings();
    map.setContent(editedMap(map.content()));
    QVERIFY(map.isDirty());
    QString written = map.content().mid(QStringLiteral("Map=").size());
    written.remove(QLatin1Char('|'));
    auto* write = map.findChild<QAbstractButton*>(QStringLiteral("writeButton"));
    QVERIFY(write && write->isEnabled());
    // What the sensor holds while the user reads the box.
    QList<QByteArray> heldWhileTold;
    // The map and the protection state of a dump, for a failure to show.
    const auto shown = [](const QList<QByteArray>& dump) {
        QByteArrayList lines;
        for (const QByteArray& line : dump) {
            if (line.startsWith("map ") || line.startsWith("state ")) {
                lines << line;
            }
        }
        return lines.join('\n');
    };
    m_fixture.boxes->whileShown = [this, &heldWhileTold](const ScriptedUserDialogs::Request&) {
        m_tcp.dump(&heldWhileTold);
    };
    const auto forget = qScopeGuard([this] { m_fixture.boxes->whileShown = nullptr; });
    if (!fault.isEmpty()) {
        QVERIFY(m_tcp.control(fault));
    }
    write->click();
    QVERIFY(settled(w));
    QVERIFY(m_tcp.control("status PE off"));

    const QString expected =
        cause.isEmpty() ? QStringLiteral("The user's parameters are saved successfully.")
                        : QStringLiteral(
                              "Taken by the sensor: Area Input Mapping.\n"
                              "The sensor's protection could not be confirmed given back: ") +
                              cause;
    QCOMPARE(m_fixture.texts(), QStringList{expected});
    QCOMPARE(m_fixture.boxes->requests().constLast().kind,
             cause.isEmpty() ? UserDialogs::Information : UserDialogs::Critical);
    QVERIFY2(heldWhileTold.contains("map " + written.toLatin1()), shown(heldWhileTold).constData());
    // The box tells the sensor as it is: protected again when it says the map was saved.
    if (!linkLost) {
        const QByteArray state =
            cause.isEmpty() ? "state protection mode" : "state no-protection mode";
        QVERIFY2(heldWhileTold.contains(state), shown(heldWhileTold).constData());
    }
    QList<QByteArray> holds;
    QVERIFY(m_tcp.dump(&holds));
    QVERIFY2(holds.contains("map " + written.toLatin1()), shown(holds).constData());
    if (cause.isEmpty() || linkLost) {
        // Taken up again, the window gave the sensor what it owed it.
        QVERIFY2(holds.contains("state protection mode"), shown(holds).constData());
    } else {
        // Still linked, the sensor is as the box says; the user ends it with the mode switch.
        QVERIFY2(holds.contains("state no-protection mode"), shown(holds).constData());
        QVERIFY(switchModesThereAndBack(w));
        QVERIFY(m_tcp.dump(&holds));
        QVERIFY2(holds.contains("state protection mode"), shown(holds).constData());
    }
}

namespace {

// The operations outside the settings that lift the sensor's protection for themselves.
enum LiftingOperation
{
    ClockWrite,
    ClockSync,
    ErrorErase
};

}  // namespace

void TestMainWindowPanelFaults::giveBackFailsAtTheClockAndTheErase_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QByteArray>("fault");
    // The box's text after what it says of the protection's give-back.
    QTest::addColumn<QString>("cause");
    QTest::addColumn<bool>("linkLost");

    const QString givenBackLater = QStringLiteral(
        "\nThe window gives the sensor its protection back when the link is taken up again.");
    const std::pair<int, const char*> operations[] = {
        {ClockWrite, "clock write"}, {ClockSync, "clock synchronize"}, {ErrorErase, "error erase"}};
    for (const auto& [operation, name] : operations) {
        // The sensor takes the give-back and never answers it.
        QTest::addRow("%s, sensor silent", name)
            << operation << QByteArray("hold PE")
            << QStringLiteral("the sensor stopped answering.") + givenBackLater << true;
        QTest::addRow("%s, link cut at the give-back", name)
            << operation << QByteArray("cut after 1 PE")
            << QStringLiteral("the link to the sensor was lost.") + givenBackLater << true;
        QTest::addRow("%s, give-back refused", name)
            << operation << QByteArray("status PE 21") << kRefusedBack << false;
    }
}

// The clock dialog's Write and Synchronize and the Error Erase gave the sensor its protection
// back only after their box, and a give-back that failed was never told: the user read "updated"
// over a sensor left unprotected.
void TestMainWindowPanelFaults::giveBackFailsAtTheClockAndTheErase()
{
    QFETCH(int, operation);
    QFETCH(QByteArray, fault);
    QFETCH(QString, cause);
    QFETCH(bool, linkLost);

    MainWindow* shared = window(false);
    QVERIFY(shared);
    MainWindow& w = *shared;
    // An hour off, as after a power cut.
    QVERIFY(m_tcp.control("clock 3600"));
    TimeSyncDialog& dialog = w.timeSyncDialog();
    const auto closeDialog = qScopeGuard([&dialog] { dialog.close(); });
    // Two hours ahead of the computer: neither the clock before nor the computer's.
    const QDateTime typed =
        QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch()).addSecs(7200);
    QToolButton* button = nullptr;
    if (operation != ErrorErase) {
        QVERIFY(openClockDialog(w));
        auto* edit = dialog.findChild<QDateTimeEdit*>(QStringLiteral("system_date_time"));
        QVERIFY(edit);
        if (operation == ClockWrite) {
            edit->setDateTime(typed);
        }
        button = dialog.findChild<QToolButton*>(
            operation == ClockWrite ? QStringLiteral("writeButton") : QStringLiteral("syncButton"));
        QVERIFY(button && button->isEnabled());
    }
    QList<QByteArray> requests;
    QVERIFY(m_tcp.requests(&requests));
    // What the sensor was asked, and what it holds, while the user reads the first box.
    QByteArrayList askedBeforeTheBox;
    QList<QByteArray> heldWhileTold;
    m_fixture.boxes->whileShown = [&](const ScriptedUserDialogs::Request&) {
        if (heldWhileTold.isEmpty()) {
            QList<QByteArray> asked;
            m_tcp.requests(&asked);
            askedBeforeTheBox = commandsOf(asked);
            m_tcp.dump(&heldWhileTold);
        }
    };
    const auto forget = qScopeGuard([this] { m_fixture.boxes->whileShown = nullptr; });
    QVERIFY(m_tcp.control(fault));
    // The sensor is itself again by the time the window takes it up.
    QObject watch;
    connect(&w.connectionWidget, &ConnectionWidget::connexionLost, &watch,
            [&] { m_tcp.control("clear"); });
    if (button) {
        button->click();
    } else {
        QVERIFY(w.ui->actionErrorErase->isEnabled());
        w.ui->actionErrorErase->trigger();
    }
    QVERIFY(settled(w));
    QVERIFY(m_tcp.control("clear"));

    const QString done = operation == ClockWrite ? QStringLiteral("The sensor's clock was set.")
                         : operation == ClockSync
                             ? QStringLiteral("The sensor's system time successfully updated.")
                             : QStringLiteral("The last_error information is now reset to 0.");
    // One box, and nothing more once the window has the sensor back.
    QCOMPARE(
        m_fixture.texts(),
        QStringList{
            done + QStringLiteral("\nThe sensor's protection could not be confirmed given back: ") +
            cause});
    QCOMPARE(m_fixture.boxes->requests().constFirst().kind, UserDialogs::Critical);
    // The give-back was asked for before the box, after what the operation did.
    const QByteArray command = operation == ErrorErase ? "EE" : "CW";
    QVERIFY2(askedBeforeTheBox.contains(command) &&
                 askedBeforeTheBox.lastIndexOf("PE") > askedBeforeTheBox.lastIndexOf(command),
             askedBeforeTheBox.join(' ').constData());
    if (!linkLost) {
        // Still linked, the box tells the sensor as it is.
        QVERIFY2(heldWhileTold.contains("state no-protection mode"),
                 heldWhileTold.join('\n').constData());
    }
    if (operation == ClockWrite) {
        QByteArray clock;
        QVERIFY(m_tcp.parameter("system_date_time", &clock));
        const QDateTime held = QDateTime::fromString(QString::fromLatin1(clock), kClockFormat);
        QVERIFY2(qAbs(held.secsTo(typed)) <= 60, clock.constData());
    } else if (operation == ClockSync) {
        QByteArray clock;
        QVERIFY(m_tcp.parameter("system_date_time", &clock));
        const QDateTime held = QDateTime::fromString(QString::fromLatin1(clock), kClockFormat);
        QVERIFY2(qAbs(held.secsTo(QDateTime::currentDateTime())) <= 5, clock.constData());
    }
    QList<QByteArray> holds;
    QVERIFY(m_tcp.dump(&holds));
    if (linkLost) {
        // Taken up again, the window gave the sensor what it owed it.
        QVERIFY2(holds.contains("state protection mode"), holds.join('\n').constData());
    } else {
        // Still linked, the sensor is as the box says; the user ends it with the mode switch.
        QVERIFY2(holds.contains("state no-protection mode"), holds.join('\n').constData());
        QVERIFY(m_tcp.control("status PE off"));
        QVERIFY(switchModesThereAndBack(w));
        QVERIFY(m_tcp.dump(&holds));
        QVERIFY2(holds.contains("state protection mode"), holds.join('\n').constData());
    }
    QVERIFY(w.ui->actionMonitoring->isChecked());
}

void TestMainWindowPanelFaults::settingsWriteRefused_data()
{
    QTest::addColumn<bool>("edition");
    QTest::newRow("edition") << true;
    QTest::newRow("monitoring") << false;
}

// The settings page's Write whose third setting the sensor refuses: the box named the setting by
// its key, stood over the write's progress, came while the sensor was still out of its
// protection in monitoring mode, and did not say which settings were written.
void TestMainWindowPanelFaults::settingsWriteRefused()
{
    QFETCH(bool, edition);

    MainWindow* shared = window(edition);
    QVERIFY(shared);
    MainWindow& w = *shared;
    const auto closeDock = qScopeGuard([&w] { w.ui->settingsDock->close(); });
    const QString name = edition ? QStringLiteral("REFUSEDED") : QStringLiteral("REFUSEDMON");
    QAbstractButton* write = settingsWriteOf(w, name);
    QVERIFY(write);
    const auto record = [&w](const QByteArray& key) {
        return w.settingsWidget->page()->find(
            [&key](ParameterRecord* r) { return r->name() == key; });
    };
    ParameterRecord* offset = record("area_offset");
    ParameterRecord* first = record("warning_io_first_step");
    QVERIFY(offset && offset->active() && first && first->active());
    offset->setLocalValue(offset->remoteValue().toInt() == 10 ? 20 : 10);
    first->setLocalValue(first->remoteValue().toInt() == 100 ? 101 : 100);
    QVERIFY(offset->different() && first->different());
    QByteArray offsetBefore;
    QByteArray firstBefore;
    QVERIFY(m_tcp.parameter("area_offset", &offsetBefore));
    QVERIFY(m_tcp.parameter("warning_io_first_step", &firstBefore));
    QList<QByteArray> ignored;
    QVERIFY(m_tcp.requests(&ignored));
    // What the sensor holds, and whether the write's progress still shows, while the user reads
    // the box.
    QList<QByteArray> heldWhileTold;
    bool progressWhileTold = true;
    m_fixture.boxes->whileShown = [&](const ScriptedUserDialogs::Request&) {
        m_tcp.dump(&heldWhileTold);
        progressWhileTold = w.settingsWidget->progressOverlay().isVisible();
    };
    const auto forget = qScopeGuard([this] { m_fixture.boxes->whileShown = nullptr; });
    QVERIFY(m_tcp.control("status CWarea_offset 12"));
    write->click();
    QVERIFY(settled(w));
    QVERIFY(m_tcp.control("status CWarea_offset off"));

    QCOMPARE(m_fixture.texts(),
             QStringList{QStringLiteral("Error while writing user's parameters: Area offset "
                                        "(area_offset).\n"
                                        "Taken by the sensor: Sensor name.\n"
                                        "Not written: Area offset and First step.")});
    QCOMPARE(m_fixture.boxes->requests().constLast().kind, UserDialogs::Critical);
    QVERIFY(!progressWhileTold);
    const QByteArray state = edition ? "state no-protection mode" : "state protection mode";
    QVERIFY2(heldWhileTold.contains(state), heldWhileTold.join('\n').constData());
    QList<QByteArray> requests;
    QVERIFY(m_tcp.requests(&requests));
    for (const QByteArray& request : qAsConst(requests)) {
        QVERIFY2(!request.startsWith("CWwarning_io_first_step"), request.constData());
    }
    QByteArray held;
    QVERIFY(m_tcp.parameter("sensor_name", &held));
    QCOMPARE(QString::fromLatin1(held), name);
    QVERIFY(m_tcp.parameter("area_offset", &held));
    QCOMPARE(held, offsetBefore);
    QVERIFY(m_tcp.parameter("warning_io_first_step", &held));
    QCOMPARE(held, firstBefore);
    QVERIFY(offset->different() && first->different());
    QList<QByteArray> holds;
    QVERIFY(m_tcp.dump(&holds));
    QVERIFY2(holds.contains(state), holds.join('\n').constData());
}

void TestMainWindowPanelFaults::owedProtectionPaidByTheNextWrite_data()
{
    // Which panel's Write the sensor refused its protection back after, and which writes next.
    QTest::addColumn<bool>("firstMap");
    QTest::addColumn<bool>("nextMap");
    // Whether the sensor takes its protection back at the next write.
    QTest::addColumn<bool>("taken");

    QTest::newRow("map, then map") << true << true << true;
    QTest::newRow("map, then settings") << true << false << true;
    QTest::newRow("settings, then map") << false << true << true;
    QTest::newRow("map, then map refused again") << true << true << false;
    QTest::newRow("settings, then settings refused again") << false << false << false;
}

// In monitoring mode a write whose give-back the sensor refused left it out of its protection;
// the next write found it already so, counted nothing to give back, said "saved" and left the
// sensor unprotected. The window owes the give-back and pays it with the next write.
void TestMainWindowPanelFaults::owedProtectionPaidByTheNextWrite()
{
    QFETCH(bool, firstMap);
    QFETCH(bool, nextMap);
    QFETCH(bool, taken);

    MainWindow* shared = window(false);
    QVERIFY(shared);
    MainWindow& w = *shared;
    const auto closeDocks = qScopeGuard([&w] {
        w.ui->settingsDock->close();
        w.ui->areaInputMapDock->close();
    });
    static int writes = 0;
    // One Write of the map or the settings page, as the user gives it.
    const auto writeOnce = [&](bool map) {
        QAbstractButton* write = nullptr;
        if (map) {
            w.ui->actionAreaInputMap->trigger();
            if (!QTest::qWaitFor([&w] { return w.ui->areaInputMapDock->isVisible(); })) {
                return false;
            }
            AreaInputMapWidget& panel = *w.areaInputMapWidget;
            panel.resetSettings();
            panel.setContent(editedMap(panel.content()));
            write = panel.findChild<QAbstractButton*>(QStringLiteral("writeButton"));
        } else {
            write = settingsWriteOf(w, QStringLiteral("OWED%1").arg(++writes));
        }
        if (!write || !write->isEnabled()) {
            return false;
        }
        write->click();
        const bool done = settled(w);
        w.ui->settingsDock->close();
        w.ui->areaInputMapDock->close();
        return done;
    };
    QVERIFY(m_tcp.control("status PE 21"));
    QVERIFY(writeOnce(firstMap));
    const QString firstTaken =
        firstMap ? QStringLiteral("Area Input Mapping") : QStringLiteral("Sensor name");
    QCOMPARE(m_fixture.texts(),
             QStringList{QStringLiteral("Taken by the sensor: %1.\nThe sensor's protection could "
                                        "not be confirmed given back: ")
                             .arg(firstTaken) +
                         kRefusedBack});
    QList<QByteArray> holds;
    QVERIFY(m_tcp.dump(&holds));
    QVERIFY2(holds.contains("state no-protection mode"), holds.join('\n').constData());
    QVERIFY(w.ui->actionMonitoring->isChecked());

    if (taken) {
        QVERIFY(m_tcp.control("status PE off"));
    }
    m_fixture.boxes = std::make_unique<ScriptedUserDialogs>();
    w.setDialogs(m_fixture.boxes.get());
    QList<QByteArray> requests;
    QVERIFY(m_tcp.requests(&requests));
    QVERIFY(writeOnce(nextMap));
    QVERIFY(m_tcp.control("status PE off"));
    QVERIFY(m_tcp.requests(&requests));
    QVERIFY2(commandsOf(requests).contains("PE"), commandsOf(requests).join(' ').constData());
    const QString nextTaken =
        nextMap ? QStringLiteral("Area Input Mapping") : QStringLiteral("Sensor name");
    const QString expected =
        taken ? QStringLiteral("The user's parameters are saved successfully.")
              : QStringLiteral(
                    "Taken by the sensor: %1.\nThe sensor's protection could not be "
                    "confirmed given back: ")
                        .arg(nextTaken) +
                    kRefusedBack;
    QCOMPARE(m_fixture.texts(), QStringList{expected});
    QVERIFY(m_tcp.dump(&holds));
    QVERIFY2(holds.contains(taken ? "state protection mode" : "state no-protection mode"),
             holds.join('\n').constData());
    if (!taken) {
        // Still owed: the mode switch the box names pays it.
        QVERIFY(switchModesThereAndBack(w));
        QVERIFY(m_tcp.dump(&holds));
        QVERIFY2(holds.contains("state protection mode"), holds.join('\n').constData());
    }
}

void TestMainWindowPanelFaults::cancelledOnSlowSensor_data()
{
    QTest::addColumn<bool>("settings");
    // The request during which the user presses Cancel.
    QTest::addColumn<QByteArray>("cancelAt");
    QTest::addColumn<QString>("text");

    const QString notWritten = QStringLiteral(
        "Writing the sensor settings stopped: it was cancelled.\nTaken by the sensor: none.\n"
        "Not written: Sensor name.");
    // The setting was written after the Cancel, and told as taken.
    QTest::newRow("settings write, protection's lift") << true << QByteArray("#PD") << notWritten;
    QTest::newRow("settings write, state read") << true << QByteArray("#IN") << notWritten;
    // The protection was lifted after the Cancel, and the window went to edition mode.
    const QString notSwitched = QStringLiteral(
        "Switching to edition mode stopped: it was cancelled.\nThe sensor keeps its protection, "
        "and the window stays in monitoring mode.");
    QTest::newRow("switch to edition, stream's stop") << false << QByteArray("#ST") << notSwitched;
    QTest::newRow("switch to edition, protection's lift")
        << false << QByteArray("#PD") << notSwitched;
}

// A Cancel on a sensor that answers every request late: nothing more is asked of the sensor
// than the reply in flight and what gives it back its protection, and the window says so.
void TestMainWindowPanelFaults::cancelledOnSlowSensor()
{
    QFETCH(bool, settings);
    QFETCH(QByteArray, cancelAt);
    QFETCH(QString, text);

    MainWindow* shared = window(false);
    QVERIFY(shared);
    MainWindow& w = *shared;
    const auto record = [&w] {
        return w.settingsWidget->page()->find(
            [](ParameterRecord* r) { return r->name() == "sensor_name"; });
    };
    QAbstractButton* write = nullptr;
    if (settings) {
        w.settingsWidget->resetAll();
        w.ui->actionSettings->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(w.ui->settingsDock->isVisible(), ConnectingFixture::kGiveUpMs);
        QVERIFY(record() && record()->active());
        record()->setLocalValue(QStringLiteral("CANCELLED"));
        write = w.settingsWidget->findChild<QAbstractButton*>(QStringLiteral("writeButton"));
        QVERIFY(write && write->isEnabled());
    }
    const auto closeDock = qScopeGuard([&w] { w.ui->settingsDock->close(); });
    QList<QByteArray> requests;
    QVERIFY(m_tcp.requests(&requests));
    QVERIFY(m_tcp.control("late 1200"));
    // The overlay the user sees while the sensor works on the request: the page's own while it
    // writes, the window's while it switches.
    OperationProgress& overlay =
        settings ? w.settingsWidget->progressOverlay() : w.sequenceProgress.overlay();
    // The state read comes twice, around the protection's lift: the one after it.
    CancelAfterSent cancel(&overlay, &w.connectionWidget.ethernetConnection(), cancelAt,
                           cancelAt == "#IN" ? 2 : 1);
    const int boxes = m_fixture.boxes->requests().size();
    if (settings) {
        write->click();
    } else {
        w.ui->actionEdition->trigger();
    }
    QTRY_VERIFY_WITH_TIMEOUT(!w.device.exchangeGate().isSequenceRunning(), 20000);
    QVERIFY(cancel.pressed);
    QVERIFY(m_tcp.control("clear"));

    QStringList told;
    for (const ScriptedUserDialogs::Request& box : m_fixture.boxes->requests().mid(boxes)) {
        told << box.text;
    }
    QCOMPARE(told, QStringList{text});
    QCOMPARE(m_fixture.boxes->requests().constLast().kind, UserDialogs::Warning);
    QVERIFY(m_tcp.requests(&requests));
    const QByteArrayList sent = commandsOf(requests);
    QVERIFY2(!sent.contains("CW"), sent.join(' ').constData());
    if (settings) {
        // The protection lifted for the write is given back.
        QVERIFY2(sent.contains("PD") && sent.lastIndexOf("PE") > sent.lastIndexOf("PD"),
                 sent.join(' ').constData());
    } else {
        // Lifted only by the reply the Cancel came under, and given back at once.
        QVERIFY2(cancelAt != "#PD" || sent.contains("PD"), sent.join(' ').constData());
        QVERIFY2(!sent.contains("PD") || sent.lastIndexOf("PE") > sent.lastIndexOf("PD"),
                 sent.join(' ').constData());
    }
    QVERIFY(w.device.isConnected());
    QVERIFY(w.ui->actionMonitoring->isChecked());
    QTRY_VERIFY_WITH_TIMEOUT(w.device.measurementWorker()->isRunning(),
                             ConnectingFixture::kGiveUpMs);
    MeasurementLocker locker(w.device.measurementWorker());
    QCOMPARE(w.device.getInformation(true)->sensorState(), QByteArray("protection mode"));
    QVERIFY2(w.windowTitle().endsWith(QStringLiteral("[Monitor mode]")),
             qPrintable(w.windowTitle()));
    if (settings) {
        // The page holds as the sensor's value what the sensor holds.
        QCOMPARE(record()->remoteValue().toString().toLatin1(),
                 w.device.getParameterValue("sensor_name", "?").trimmed());
    }
}

void TestMainWindowPanelFaults::reboot_data()
{
    QTest::addColumn<bool>("edition");
    QTest::addColumn<QByteArray>("fault");
    // The boxes the restart ends with, the question whether to reconnect answered Yes.
    QTest::addColumn<QStringList>("texts");

    const QString rebooted = QStringLiteral("Sensor rebooted.");
    const QString failed = QStringLiteral("The sensor reboot failed.");
    QTest::newRow("edition, slow") << true << QByteArray("late 1500 RB") << QStringList{rebooted};
    QTest::newRow("monitoring, slow")
        << false << QByteArray("late 1500 RB") << QStringList{rebooted};
    // The emulator answers with the status after the command took effect: in edition mode it
    // would be left restarted into protection behind a refusal, which no sensor does.
    QTest::newRow("monitoring, refused")
        << false << QByteArray("status RB 21") << QStringList{failed};
    // The sensor took the command and went quiet, as one that restarts at once does: told as a
    // failed restart, it was connected again all the same.
    QTest::newRow("gone") << true << QByteArray("late 4000 RB")
                          << QStringList{
                                 QStringLiteral("The sensor received the restart command and "
                                                "stopped answering: it is restarting.")};
    // The link went before the restart command: told as never sent, not as a failed restart.
    const QString notAsked = QStringLiteral("\nThe sensor was not asked to restart.");
    QTest::newRow("monitoring, dropped at the protection's lift")
        << false << QByteArray("drop PD")
        << QStringList{QStringLiteral("Restarting the sensor stopped: the link to the sensor was "
                                      "lost.") +
                       notAsked};
    QTest::newRow("monitoring, protection's lift gone")
        << false << QByteArray("late 4000 PD")
        << QStringList{QStringLiteral("Restarting the sensor stopped: the sensor stopped "
                                      "answering.") +
                       notAsked};
}

// The sensor restarted from the window: whatever became of the request, the window ends connected
// to the sensor again (by itself or as the user asked), showing its mode, and no box claimed a
// restart that failed.
void TestMainWindowPanelFaults::reboot()
{
    QFETCH(bool, edition);
    QFETCH(QByteArray, fault);
    QFETCH(QStringList, texts);

    MainWindow* shared = window(edition);
    QVERIFY(shared);
    MainWindow& w = *shared;
    QVERIFY(w.ui->actionReboot->isEnabled());
    QVERIFY(m_tcp.control(fault));
    QObject watch;
    connect(&w.connectionWidget, &ConnectionWidget::connexionLost, &watch,
            [&] { m_tcp.control("clear"); });
    m_fixture.boxes->answer(QMessageBox::Yes);
    m_fixture.boxes->answer(QMessageBox::Yes);
    w.ui->actionReboot->trigger();
    QVERIFY(m_tcp.control("clear"));
    QVERIFY2(settled(w), qPrintable(m_fixture.texts().join(QLatin1Char('|'))));
    QCOMPARE(m_fixture.texts().mid(1), texts);
    const QByteArray shown = w.device.getInformation(false)->sensorState();
    MeasurementLocker locker(w.device.measurementWorker());
    QCOMPARE(w.device.getInformation(true)->sensorState(), shown);
    QCOMPARE(shown, QByteArray(w.ui->actionEdition->isChecked() ? "no-protection mode"
                                                                : "protection mode"));
}

void TestMainWindowPanelFaults::rebootCancelled_data()
{
    QTest::addColumn<bool>("edition");
    QTest::addColumn<QByteArray>("fault");

    QTest::newRow("edition, restart slow") << true << QByteArray("late 2500 RB");
    QTest::newRow("monitoring, restart slow") << false << QByteArray("late 2500 RB");
    QTest::newRow("monitoring, protection's lift slow") << false << QByteArray("late 2500 PD");
}

// The restart cancelled while a slow sensor is still to answer: the wait ends, and once the
// sensor (which may restart all the same) is back, the window shows its mode and measures as
// Play says.
void TestMainWindowPanelFaults::rebootCancelled()
{
    QFETCH(bool, edition);
    QFETCH(QByteArray, fault);

    MainWindow* shared = window(edition);
    QVERIFY(shared);
    MainWindow& w = *shared;
    QVERIFY(m_tcp.control(fault));
    OperationProgress& overlay = w.sequenceProgress.overlay();
    // Pressed while the sensor works on the slow request.
    CancelAfterSent cancel(&overlay, &w.connectionWidget.ethernetConnection(),
                           "#" + fault.right(2));
    m_fixture.boxes->answer(QMessageBox::Yes);
    m_fixture.boxes->answer(QMessageBox::Yes);
    w.ui->actionReboot->trigger();
    QVERIFY(cancel.sent && cancel.pressed);
    // The slow answer comes, and a sensor that restarts drops the link after it.
    qint64 queued = -1;
    QTRY_VERIFY_WITH_TIMEOUT((m_tcp.queuedBytes(&queued), queued == 0), 10000);
    QVERIFY(m_tcp.control("clear"));
    QVERIFY2(settled(w), qPrintable(m_fixture.texts().join(QLatin1Char('|'))));
    QCOMPARE(w.ui->actionEdition->isChecked(), edition);
    const QByteArray shown = w.device.getInformation(false)->sensorState();
    MeasurementLocker locker(w.device.measurementWorker());
    QCOMPARE(w.device.getInformation(true)->sensorState(), shown);
    QCOMPARE(shown, QByteArray(edition ? "no-protection mode" : "protection mode"));
}

QTEST_MAIN(TestMainWindowPanelFaults)
#include "tst_mainwindowpanelfaults.moc"
