// The main window's operating modes and live measurement against the emulator over TCP: the
// switches with the protection commands the sensor receives, the refusals, a recording that keeps
// monitoring mode, and Play with and without a sensor, as the taskbar button shows them.
#include <QAction>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "app/applicationdirectory.h"
#include "app/connectionwidget.h"
#include "app/mainwindow.h"
#include "connectingfixture.h"
#include "editor/areatableview.h"
#include "framework/operationprogress.h"
#include "framework/parameterrecord.h"
#include "framework/settingscontainerwidget.h"
#include "framework/settingsdialog.h"
#include "logs/logrecorderwidget.h"
#include "panels/areainputmapwidget.h"
#include "panels/simulationdialog.h"
#include "panels/timesyncdialog.h"
#include "sensor/kivinformation.h"
#include "sensor/measurementlocker.h"
#include "sensor/measurementworker.h"
#include "sensor/qzelconnection.h"
#include "ui_mainwindow.h"
#include "usersettingsfile.h"

namespace {

const QString kEditionRefused = QStringLiteral(
    "The application could not switch to Edition mode.\nThe sensor refused the command and keeps "
    "its protection; the window stays in monitoring mode.");
const QString kMonitoringRefused = QStringLiteral(
    "The sensor could not be set to monitoring mode.\nThe sensor refused to take its protection "
    "back and stays out of it; the window stays in edition mode.");
const QString kRecording = QStringLiteral(
    "You are recording sensor data output.\nPlease stop recording before moving to the Edition "
    "Mode.");
const QString kEditionCancelled = QStringLiteral(
    "Switching to edition mode stopped: it was cancelled.\nThe sensor keeps its protection, and "
    "the window stays in monitoring mode.");
const QString kEditionCancelledSilent = QStringLiteral(
    "Switching to edition mode stopped: it was cancelled.\nThe sensor's protection could not be "
    "confirmed given back: the sensor stopped answering.\nThe window stays in monitoring mode and "
    "gives the sensor its protection back when the link is taken up again.");
const QString kEditionCancelledCut = QStringLiteral(
    "Switching to edition mode stopped: it was cancelled.\nThe sensor's protection could not be "
    "confirmed given back: the link to the sensor was lost.\nThe window stays in monitoring mode "
    "and gives the sensor its protection back when the link is taken up again.");
const QString kEditionUnanswered = QStringLiteral(
    "The application could not switch to Edition mode.\nWhether the sensor left its protection is "
    "not known: the sensor stopped answering.\nThe window stays in monitoring mode and gives the "
    "sensor its protection back when the link is taken up again.");
const QString kMonitoringCancelledLate = QStringLiteral(
    "Switching to monitoring mode stopped: it was cancelled.\nThe sensor had already taken its "
    "protection back: the window is in monitoring mode.");
const QString kMonitoringCancelledUnconfirmed = QStringLiteral(
    "Switching to monitoring mode stopped: it was cancelled.\nWhether the sensor took its "
    "protection back is not known: it did not answer.\nThe window stays in edition mode and "
    "gives the sensor its protection back at the next switch to monitoring mode, a disconnect or "
    "the end of the program.");

const QString kExtractionCancelled = QStringLiteral(
    "Preparing the log extraction stopped: it was cancelled.\nThe sensor keeps its protection.");
// Lifted before the Cancel, and given back.
const QString kExtractionCancelledGivenBack = QStringLiteral(
    "Preparing the log extraction stopped: it was cancelled.\nThe sensor has its protection back.");
const QString kExtractionCancelledSilent = QStringLiteral(
    "Preparing the log extraction stopped: it was cancelled.\nThe sensor's protection could not "
    "be confirmed given back: the sensor stopped answering.\nThe window gives the sensor its "
    "protection back when the link is taken up again.");

// The operations of the panels that lift the sensor's protection for themselves.
enum PanelOperation
{
    ClockWrite,
    ClockSync,
    MapWrite,
    SettingsWrite,
    InputSimulation,
    LogExtraction
};

// When the replies held for a cancelled switch come.
enum Answer
{
    AtTheCancel,
    PastTheWait,
    NotUntilTheBox
};

}  // namespace

class TestMainWindowModes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_fixture.setUpFolder()); }
    void init();
    void cleanupTestCase();
    void switches_data();
    void switches();
    void cancelledSwitch_data();
    void cancelledSwitch();
    void cancelledSwitchUndoRefused();
    void cancelledReturn_data();
    void cancelledReturn();
    void cancelledOnSlowSensor_data();
    void cancelledOnSlowSensor();
    void recordingKeepsMonitoring();
    void savedCountGoesWithItsConnection_data();
    void savedCountGoesWithItsConnection();
    void selectedAreaInSightOnReturn();
    void logExtractionTitle();
    void switchEndingSimulation();
    void panelLiftUnanswered_data();
    void panelLiftUnanswered();
    void panelLiftLost_data();
    void panelLiftLost();
    void logExtractionCancelled_data();
    void logExtractionCancelled();
    void logExtractionLiftLate();
    void unansweredEditionSwitch();
    void playWithSensor();
    void withoutSensor();

private:
    /// Starts the emulator and the connected window the rows share, once (`edition`: the mode
    /// the window starts in), and readies them for a row: the row's boxes, the emulator's faults
    /// and requests cleared. The scans' requests seen meanwhile go to `requests`.
    void makeSharedWindow(QList<QByteArray>* requests, bool edition = false);
    void releaseSharedWindow();
    /// Opens the panel of `operation` as a user does and readies it; the button that starts
    /// the operation (null: the panel's showing is the operation) and the overlay whose Cancel
    /// stops it.
    bool readyPanel(MainWindow& w, EmulatorProcess& emulator, int operation,
                    QAbstractButton** start, OperationProgress** overlay);

    ConnectingFixture m_fixture;
    /// The connection that the rows of the switches share.
    std::unique_ptr<EmulatorProcess> m_emulator;
    std::unique_ptr<MainWindow> m_window;
};

void TestMainWindowModes::init()
{
    m_fixture.reset();
    const QByteArray test = QTest::currentTestFunction();
    if (test != "switches" && test != "cancelledSwitch" && test != "cancelledReturn" &&
        test != "cancelledOnSlowSensor") {
        releaseSharedWindow();
    }
}

void TestMainWindowModes::makeSharedWindow(QList<QByteArray>* requests, bool edition)
{
    if (!m_window) {
        m_emulator = std::make_unique<EmulatorProcess>();
        QVERIFY(ConnectingFixture::startEmulator(*m_emulator, EmulatorProcess::Tcp));
        m_window = m_fixture.makeWindow(edition);
        QVERIFY(ConnectingFixture::connectEthernet(*m_window, *m_emulator));
        QVERIFY(ConnectingFixture::waitForScans(*m_emulator, requests));
    }
    m_window->setDialogs(m_fixture.boxes.get());
    QVERIFY(m_emulator->control("clear"));
}

void TestMainWindowModes::releaseSharedWindow()
{
    m_window.reset();
    m_emulator.reset();
    // What the window left for deletion goes now, before the next window or the end.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestMainWindowModes::cleanupTestCase()
{
    releaseSharedWindow();
    setApplicationDirectory(QString());
}

void TestMainWindowModes::switches_data()
{
    QTest::addColumn<bool>("toEdition");
    QTest::addColumn<QByteArray>("fault");
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<bool>("switched");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("box");

    QTest::newRow("to edition") << true << QByteArray() << QByteArray("PD") << true << -1
                                << QString();
    QTest::newRow("to monitoring")
        << false << QByteArray() << QByteArray("PE") << true << -1 << QString();
    QTest::newRow("to edition, refused") << true << QByteArray("status PD 21") << QByteArray("PD")
                                         << false << int(UserDialogs::Critical) << kEditionRefused;
    // The title said "Monitor mode" behind the box, the sensor still out of its protection.
    QTest::newRow("to monitoring, refused")
        << false << QByteArray("status PE 21") << QByteArray("PE") << false
        << int(UserDialogs::Warning) << kMonitoringRefused;
}

void TestMainWindowModes::switches()
{
    QFETCH(bool, toEdition);
    QFETCH(QByteArray, fault);
    QFETCH(QByteArray, command);
    QFETCH(bool, switched);
    QFETCH(int, kind);
    QFETCH(QString, box);

    // One connected window serves every row, switched back and forth as a user does; each row
    // starts in the mode it switches from, measuring, with a sensor that has no fault.
    QList<QByteArray> requests;
    makeSharedWindow(&requests, !toEdition);
    if (QTest::currentTestFailed()) {
        return;
    }
    EmulatorProcess& emulator = *m_emulator;
    MainWindow* window = m_window.get();
    if (window->ui->actionEdition->isChecked() == toEdition) {
        (toEdition ? window->ui->actionMonitoring : window->ui->actionEdition)->setChecked(true);
        QCOMPARE(window->ui->actionEdition->isChecked(), !toEdition);
        QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));
    }
    QVERIFY(window->device.measurementWorker()->isRunning());
    if (!fault.isEmpty()) {
        QVERIFY(emulator.control(fault));
    }
    QVERIFY(emulator.requests(&requests));
    requests.clear();
    const int shownBefore = m_fixture.boxes->requests().size();

    const int widthBefore = window->width();
    // What the title says while a box stands: the sensor's protection state as it is.
    QString titleBehindBox;
    m_fixture.boxes->whileShown = [window, &titleBehindBox](const ScriptedUserDialogs::Request&) {
        titleBehindBox = window->windowTitle();
    };
    (toEdition ? window->ui->actionEdition : window->ui->actionMonitoring)->setChecked(true);
    m_fixture.boxes->whileShown = nullptr;

    QVERIFY(emulator.requests(&requests));
    QVERIFY2(requests.contains(command), requests.join(' ').constData());
    // The worker was paused for the command and measures again afterwards (a master/slave
    // sensor is scanned with the group's own request), once the reads that follow the switch
    // are done.
    const int sent = requests.indexOf(command);
    QVERIFY(requests.indexOf("ST") >= 0 && requests.indexOf("ST") < sent);
    if (!hasRequest(requests.mid(sent), "GT") && !hasRequest(requests.mid(sent), "mGT")) {
        QVERIFY2(ConnectingFixture::waitForScans(emulator, &requests),
                 requests.join(' ').constData());
    }
    QCOMPARE(window->ui->actionEdition->isChecked(), toEdition == switched);
    QCOMPARE(window->ui->actionMonitoring->isChecked(), toEdition != switched);
    QVERIFY(window->ui->actionEdition->isEnabled());
    QVERIFY(window->ui->actionMonitoring->isEnabled());
    QVERIFY(window->windowTitle().endsWith(window->ui->actionEdition->isChecked()
                                               ? QStringLiteral("[Edition mode]")
                                               : QStringLiteral("[Monitor mode]")));
    const QList<ScriptedUserDialogs::Request> shown = m_fixture.boxes->requests().mid(shownBefore);
    if (box.isEmpty()) {
        QVERIFY(shown.isEmpty());
    } else {
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().text, box);
        QCOMPARE(int(shown.first().kind), kind);
        QCOMPARE(shown.first().title, QStringLiteral("Skarnel"));
        // Refused, the sensor stayed as it was before the switch.
        QVERIFY2(titleBehindBox.endsWith(toEdition ? QStringLiteral("[Monitor mode]")
                                                   : QStringLiteral("[Edition mode]")),
                 qPrintable(titleBehindBox));
    }
    // What the sensor holds is what the title says. (The emulator's refusal comes after the
    // command took effect, which no sensor does: only a switch made is compared.)
    const bool editing = window->ui->actionEdition->isChecked();
    QTRY_VERIFY_WITH_TIMEOUT(window->device.measurementWorker()->isRunning(),
                             ConnectingFixture::kGiveUpMs);
    if (switched) {
        MeasurementLocker locker(window->device.measurementWorker());
        QCOMPARE(window->device.getInformation(true)->sensorState(),
                 QByteArray(editing ? "no-protection mode" : "protection mode"));
    }
    // The window keeps its width, or takes the least the new mode needs; it does not grow by
    // the panels of both modes at once.
    QTRY_VERIFY2_WITH_TIMEOUT(
        window->width() <= qMax(widthBefore, window->minimumSizeHint().width()),
        qPrintable(QStringLiteral("%1 after %2, at least %3")
                       .arg(window->width())
                       .arg(widthBefore)
                       .arg(window->minimumSizeHint().width())),
        5000);
}

void TestMainWindowModes::cancelledSwitch_data()
{
    // The reply that is held until the Cancel has landed.
    QTest::addColumn<QByteArray>("held");
    // When the held replies come: at the Cancel, for a reply so late that the window gave up
    // waiting for it at the next request the window sends, or not before the box is shown.
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("kind");
    // What else the sensor does with the protection's return; empty: nothing.
    QTest::addColumn<QByteArray>("undoFault");

    const int warning = int(UserDialogs::Warning);
    QTest::newRow("while the state is read after the switch")
        << QByteArray("IN") << int(AtTheCancel) << kEditionCancelled << warning << QByteArray();
    QTest::newRow("while the switch's reply is owed")
        << QByteArray("PD") << int(AtTheCancel) << kEditionCancelled << warning << QByteArray();
    QTest::newRow("while the switch's reply is owed past the wait")
        << QByteArray("PD") << int(PastTheWait) << kEditionCancelled << warning << QByteArray();
    // The protection's return goes unanswered as well: the link is given up, and the cancel is
    // still told as one, with what the window could not confirm. Last: they take the link.
    QTest::newRow("with the switch and its undoing never answered")
        << QByteArray("PD") << int(NotUntilTheBox) << kEditionCancelledSilent
        << int(UserDialogs::Critical) << QByteArray();
    // The link goes as the return went out, before the sensor took it: the sensor took the
    // unanswered switch and is left out of its protection, which it is given back once the link
    // is taken up again.
    QTest::newRow("with the switch never answered and the link cut at its undoing")
        << QByteArray("PD") << int(NotUntilTheBox) << kEditionCancelledCut
        << int(UserDialogs::Critical) << QByteArray("cut after 1 PE");
}

// The user cancels the switch to edition mode while the sensor works on it: the sensor ends up
// protected as before, nothing else is asked of it, and the window says it was cancelled and goes
// on monitoring, on the same link when the sensor answers, else on the link taken up again.
void TestMainWindowModes::cancelledSwitch()
{
    QFETCH(QByteArray, held);
    QFETCH(int, answer);
    QFETCH(QString, box);
    QFETCH(int, kind);
    QFETCH(QByteArray, undoFault);

    QList<QByteArray> requests;
    makeSharedWindow(&requests);
    if (QTest::currentTestFailed()) {
        return;
    }
    EmulatorProcess& emulator = *m_emulator;
    MainWindow& w = *m_window;
    if (w.ui->actionEdition->isChecked()) {
        w.ui->actionMonitoring->setChecked(true);
        QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));
    }
    QVERIFY(w.ui->actionMonitoring->isChecked());
    QTRY_VERIFY_WITH_TIMEOUT(w.device.measurementWorker()->isRunning(),
                             ConnectingFixture::kGiveUpMs);
    QZelConnection* link = ConnectingFixture::link(w);
    QVERIFY(link);
    QVERIFY(emulator.control("hold " + held));
    if (!undoFault.isEmpty()) {
        QVERIFY(emulator.control(undoFault));
    }
    CancelAfterSent cancel(&w.sequenceProgress.overlay(), link, "#" + held);
    QObject watch;
    bool released = false;
    const auto release = [&] {
        if (!released) {
            released = true;
            QVERIFY(emulator.control("release"));
        }
    };
    if (answer == PastTheWait) {
        connect(
            link, &QZelConnection::dataSent, &watch,
            [&](const QByteArray&) {
                if (cancel.pressed) {
                    release();
                }
            },
            Qt::QueuedConnection);
    } else if (answer == AtTheCancel) {
        connect(&w.sequenceProgress.overlay(), &OperationProgress::operationCanceled, &watch,
                release);
    }
    QVERIFY(emulator.requests(&requests));
    requests.clear();
    const int shownBefore = m_fixture.boxes->requests().size();
    // The title behind the box says the mode the sensor is left in, not the one asked for; and
    // what the sensor holds then.
    QString titleBehindBox;
    QList<QByteArray> heldBehindBox;
    m_fixture.boxes->whileShown = [&](const ScriptedUserDialogs::Request&) {
        titleBehindBox = w.windowTitle();
        emulator.dump(&heldBehindBox);
    };

    w.ui->actionEdition->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!w.device.exchangeGate().isSequenceRunning(), 20000);
    m_fixture.boxes->whileShown = nullptr;
    QVERIFY(cancel.pressed);

    const QList<ScriptedUserDialogs::Request> shown = m_fixture.boxes->requests().mid(shownBefore);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().text, box);
    QCOMPARE(int(shown.first().kind), kind);
    QVERIFY2(titleBehindBox.endsWith(QStringLiteral("[Monitor mode]")), qPrintable(titleBehindBox));
    if (answer == NotUntilTheBox) {
        // The sensor took the switch and its undoing, though it answered neither: protected;
        // with the link cut before the undoing reached it, out of its protection.
        QVERIFY2(heldBehindBox.contains(undoFault.isEmpty() ? "state protection mode"
                                                            : "state no-protection mode"),
                 heldBehindBox.join(' ').constData());
        QVERIFY(emulator.requests(&requests));
        const QByteArrayList sent = commandsOf(requests);
        QVERIFY2(sent.indexOf("PE") > sent.indexOf("PD") && sent.indexOf("PD") >= 0,
                 sent.join(' ').constData());
        // The sensor answers again: the window takes it up and finds it protected.
        QVERIFY(emulator.control("clear"));
        requests.clear();
        QTRY_VERIFY_WITH_TIMEOUT(!w.connectionWidget.isReconnectPending() &&
                                     ConnectingFixture::isConnected(w) &&
                                     !w.device.exchangeGate().isSequenceRunning(),
                                 30000);
        QCOMPARE(m_fixture.boxes->requests().size(), shownBefore + 1);
        link = ConnectingFixture::link(w);
    } else if (!released) {
        QVERIFY(emulator.control("release"));
    }
    QVERIFY(ConnectingFixture::isConnected(w));
    QCOMPARE(ConnectingFixture::link(w), link);
    QVERIFY(!link->isLost());
    QVERIFY(w.ui->actionMonitoring->isChecked());
    QVERIFY(w.ui->actionEdition->isEnabled());
    QVERIFY(!w.ui->editionDock->isVisible());
    QVERIFY(w.windowTitle().endsWith(QStringLiteral("[Monitor mode]")));
    QTRY_VERIFY_WITH_TIMEOUT(w.device.measurementWorker()->isRunning(),
                             ConnectingFixture::kGiveUpMs);
    QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));

    const QByteArrayList sent = commandsOf(requests);
    if (answer != NotUntilTheBox) {
        // After the Cancel only what gives the sensor its protection back, and the live scan.
        QVERIFY2(sent.contains("PD"), sent.join(' ').constData());
        const QByteArrayList settling = {"PE", "IN", "ST"};
        for (const QByteArray& command : sent.mid(sent.indexOf(held) + 1)) {
            QVERIFY2(settling.contains(command), sent.join(' ').constData());
        }
    } else {
        // Taken up again, a sensor that is protected is not asked to leave its protection; one
        // left out of it is given it back.
        QVERIFY2(!sent.contains("PD"), sent.join(' ').constData());
        QVERIFY2(sent.contains("PE") == !undoFault.isEmpty(), sent.join(' ').constData());
    }
    QList<QByteArray> holds;
    QVERIFY(emulator.dump(&holds));
    QVERIFY(holds.contains("state protection mode"));
    QCOMPARE(w.device.getInformation(false)->sensorState(), QByteArray("protection mode"));
}

// The user cancels the switch to edition mode and the sensor, having left its protection,
// refuses to take it back: it edits, so the window does too, and the Cancel that could not undo
// the switch is told rather than passed over.
void TestMainWindowModes::cancelledSwitchUndoRefused()
{
    EmulatorProcess emulator;
    QList<QByteArray> requests;
    auto window = m_fixture.scanningWindow(emulator, &requests);
    QVERIFY(window);
    MainWindow& w = *window;
    QZelConnection* link = ConnectingFixture::link(w);
    QVERIFY(link);
    QVERIFY(emulator.control("hold PD"));
    QVERIFY(emulator.control("status PE 21"));
    CancelAfterSent cancel(&w.sequenceProgress.overlay(), link, "#PD");
    QObject watch;
    connect(&w.sequenceProgress.overlay(), &OperationProgress::operationCanceled, &watch,
            [&emulator] { QVERIFY(emulator.control("release")); });
    const int shownBefore = m_fixture.boxes->requests().size();
    QString titleBehindBox;
    m_fixture.boxes->whileShown = [&](const ScriptedUserDialogs::Request&) {
        titleBehindBox = w.windowTitle();
    };
    QVERIFY(emulator.requests(&requests));
    requests.clear();

    w.ui->actionEdition->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!w.device.exchangeGate().isSequenceRunning(), 20000);
    m_fixture.boxes->whileShown = nullptr;
    QVERIFY(cancel.pressed);
    const QList<ScriptedUserDialogs::Request> shown = m_fixture.boxes->requests().mid(shownBefore);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().text,
             QStringLiteral("Switching to edition mode stopped: it was cancelled.\nThe sensor "
                            "refused to take its protection back and stays out of it; the window "
                            "is in edition mode."));
    QVERIFY2(titleBehindBox.endsWith(QStringLiteral("[Edition mode]")), qPrintable(titleBehindBox));
    QVERIFY(w.ui->actionEdition->isChecked());
    QVERIFY(w.ui->editionDock->isVisible());
    QVERIFY(emulator.requests(&requests));
    QByteArrayList sent = commandsOf(requests);
    QCOMPARE(sent.count("PD"), 1);
    QVERIFY2(sent.indexOf("PE") > sent.indexOf("PD"), sent.join(' ').constData());

    // Once the sensor takes it, the window's own switch back gives the protection back.
    QVERIFY(emulator.control("clear"));
    requests.clear();
    w.ui->actionMonitoring->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!w.device.exchangeGate().isSequenceRunning(), 20000);
    QCOMPARE(m_fixture.boxes->requests().size(), shownBefore + 1);
    QVERIFY(w.ui->actionMonitoring->isChecked());
    QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));
    sent = commandsOf(requests);
    QVERIFY2(!sent.contains("PD"), sent.join(' ').constData());
    QList<QByteArray> holds;
    QVERIFY(emulator.dump(&holds));
    QVERIFY2(holds.contains("state protection mode"), holds.join(' ').constData());
}

void TestMainWindowModes::cancelledReturn_data()
{
    QTest::addColumn<QByteArray>("held");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("box");
    // The mode the window is in afterwards.
    QTest::addColumn<bool>("monitoring");

    // The answer came before the Cancel could stop anything: the sensor is protected again.
    QTest::newRow("while the return's reply is owed")
        << QByteArray("PE") << int(AtTheCancel) << kMonitoringCancelledLate << true;
    QTest::newRow("while the state is read after the return")
        << QByteArray("IN") << int(AtTheCancel) << kMonitoringCancelledLate << true;
    // The user gave up waiting: the sensor may or may not have taken the request.
    QTest::newRow("while the return's reply is owed past the wait")
        << QByteArray("PE") << int(PastTheWait) << kMonitoringCancelledUnconfirmed << false;
}

// The user cancels the switch to monitoring mode while the sensor works on giving its protection
// back: the window is never asked to leave the protection again for it; it goes back to edition
// mode unless the sensor confirmed its protection, and says which and what it does about it.
void TestMainWindowModes::cancelledReturn()
{
    QFETCH(QByteArray, held);
    QFETCH(int, answer);
    QFETCH(QString, box);
    QFETCH(bool, monitoring);

    QList<QByteArray> requests;
    makeSharedWindow(&requests);
    if (QTest::currentTestFailed()) {
        return;
    }
    EmulatorProcess& emulator = *m_emulator;
    MainWindow& w = *m_window;
    if (!w.ui->actionEdition->isChecked()) {
        w.ui->actionEdition->trigger();
        QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));
    }
    QVERIFY(w.ui->actionEdition->isChecked());
    QTRY_VERIFY_WITH_TIMEOUT(w.device.measurementWorker()->isRunning(),
                             ConnectingFixture::kGiveUpMs);
    QZelConnection* link = ConnectingFixture::link(w);
    QVERIFY(link);
    // What the sensor holds now: out of its protection, or given it back by a row before whose
    // answer never came.
    QVERIFY(emulator.control("state no-protection"));
    QVERIFY(emulator.control("hold " + held));
    CancelAfterSent cancel(&w.sequenceProgress.overlay(), link, "#" + held);
    QObject watch;
    bool released = false;
    const auto release = [&] {
        if (!released) {
            released = true;
            QVERIFY(emulator.control("release"));
        }
    };
    if (answer == PastTheWait) {
        connect(
            link, &QZelConnection::dataSent, &watch,
            [&](const QByteArray&) {
                if (cancel.pressed) {
                    release();
                }
            },
            Qt::QueuedConnection);
    } else {
        connect(&w.sequenceProgress.overlay(), &OperationProgress::operationCanceled, &watch,
                release);
    }
    QVERIFY(emulator.requests(&requests));
    requests.clear();
    const int shownBefore = m_fixture.boxes->requests().size();
    QString titleBehindBox;
    m_fixture.boxes->whileShown = [&](const ScriptedUserDialogs::Request&) {
        titleBehindBox = w.windowTitle();
    };

    w.ui->actionMonitoring->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!w.device.exchangeGate().isSequenceRunning(), 20000);
    m_fixture.boxes->whileShown = nullptr;
    QVERIFY(cancel.pressed);
    release();

    const QList<ScriptedUserDialogs::Request> shown = m_fixture.boxes->requests().mid(shownBefore);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().text, box);
    QCOMPARE(int(shown.first().kind), int(UserDialogs::Warning));
    QCOMPARE(shown.first().title, QStringLiteral("Skarnel"));
    const QString mode =
        monitoring ? QStringLiteral("[Monitor mode]") : QStringLiteral("[Edition mode]");
    QVERIFY2(titleBehindBox.endsWith(mode), qPrintable(titleBehindBox));
    QVERIFY(ConnectingFixture::isConnected(w));
    QCOMPARE(ConnectingFixture::link(w), link);
    QVERIFY(!link->isLost());
    QCOMPARE(w.ui->actionMonitoring->isChecked(), monitoring);
    QCOMPARE(w.ui->actionEdition->isChecked(), !monitoring);
    QVERIFY(w.ui->actionEdition->isEnabled());
    QVERIFY(w.ui->actionMonitoring->isEnabled());
    QCOMPARE(w.ui->editionDock->isVisible(), !monitoring);
    QVERIFY2(w.windowTitle().endsWith(mode), qPrintable(w.windowTitle()));
    QTRY_VERIFY_WITH_TIMEOUT(w.device.measurementWorker()->isRunning(),
                             ConnectingFixture::kGiveUpMs);
    QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));

    // The protection was asked back once, and its leaving never again.
    const QByteArrayList sent = commandsOf(requests);
    QCOMPARE(sent.count("PE"), 1);
    QVERIFY2(!sent.contains("PD"), sent.join(' ').constData());
    // The sensor took the request, answered or not; a window back in edition mode counts it
    // as possibly unprotected and gives the protection back when it goes.
    QList<QByteArray> holds;
    QVERIFY(emulator.dump(&holds));
    QVERIFY2(holds.contains("state protection mode"), holds.join(' ').constData());
    QCOMPARE(w.device.getInformation(false)->sensorState(),
             QByteArray(monitoring ? "protection mode" : "no-protection mode"));
}

void TestMainWindowModes::cancelledOnSlowSensor_data()
{
    // The settings page's Write, else the switch to edition mode.
    QTest::addColumn<bool>("write");
    // The request whose late reply the Cancel falls under: the nth that begins so.
    QTest::addColumn<QByteArray>("cancelAt");
    QTest::addColumn<int>("nth");

    QTest::newRow("switch, protection's lift") << false << QByteArray("PD") << 1;
    QTest::newRow("switch, state read after the lift") << false << QByteArray("IN") << 1;
    QTest::newRow("write, state read") << true << QByteArray("IN") << 1;
    QTest::newRow("write, protection's lift") << true << QByteArray("PD") << 1;
    QTest::newRow("write, state read after the lift") << true << QByteArray("IN") << 2;
    QTest::newRow("write, setting read after the lift") << true << QByteArray("CRsensor_name") << 2;
    QTest::newRow("write, setting") << true << QByteArray("CW") << 1;
}

// A Cancel on a sensor that answers every request late, wherever it falls in the switch to
// edition mode or the settings page's Write: the sensor hears nothing more than the request whose
// reply was in flight and, when it left its protection, the request that gives it back. The state
// reads that followed each protection command went out after the Cancel.
void TestMainWindowModes::cancelledOnSlowSensor()
{
    QFETCH(bool, write);
    QFETCH(QByteArray, cancelAt);
    QFETCH(int, nth);

    QList<QByteArray> requests;
    makeSharedWindow(&requests);
    if (QTest::currentTestFailed()) {
        return;
    }
    EmulatorProcess& emulator = *m_emulator;
    MainWindow& w = *m_window;
    if (w.ui->actionEdition->isChecked()) {
        w.ui->actionMonitoring->trigger();
        QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));
    }
    QVERIFY(w.ui->actionMonitoring->isChecked());
    QTRY_VERIFY_WITH_TIMEOUT(w.device.measurementWorker()->isRunning(),
                             ConnectingFixture::kGiveUpMs);
    const auto closeDock = qScopeGuard([&w] { w.ui->settingsDock->close(); });
    QAbstractButton* writeButton = nullptr;
    QByteArray nameBefore;
    QVERIFY(emulator.parameter("sensor_name", &nameBefore));
    if (write) {
        w.ui->actionSettings->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(w.ui->settingsDock->isVisible(), ConnectingFixture::kGiveUpMs);
        ParameterRecord* name = w.settingsWidget->page()->find(
            [](ParameterRecord* each) { return each->name() == "sensor_name"; });
        QVERIFY(name && name->active());
        // Another name than the sensor's, whatever an earlier row left it.
        name->setLocalValue(nameBefore.trimmed() == "CANCELA" ? QStringLiteral("CANCELB")
                                                              : QStringLiteral("CANCELA"));
        writeButton = w.settingsWidget->findChild<QAbstractButton*>(QStringLiteral("writeButton"));
        QVERIFY(writeButton && writeButton->isEnabled());
    }
    // The overlay the user sees while the sensor works on the request: the page's own while it
    // writes, the window's while it switches.
    OperationProgress& overlay =
        write ? w.settingsWidget->progressOverlay() : w.sequenceProgress.overlay();
    CancelAfterSent cancel(&overlay, ConnectingFixture::link(w), "#" + cancelAt, nth);
    QVERIFY(emulator.requests(&requests));
    QVERIFY(emulator.control("late 1500"));
    const int shownBefore = m_fixture.boxes->requests().size();
    QList<QByteArray> untilBox;
    m_fixture.boxes->whileShown = [&](const ScriptedUserDialogs::Request&) {
        QVERIFY(emulator.requests(&untilBox));
    };

    if (write) {
        writeButton->click();
    } else {
        w.ui->actionEdition->trigger();
    }
    QTRY_VERIFY_WITH_TIMEOUT(!w.device.exchangeGate().isSequenceRunning(), 30000);
    m_fixture.boxes->whileShown = nullptr;
    QVERIFY(emulator.control("clear"));
    QVERIFY(cancel.pressed);

    const QList<ScriptedUserDialogs::Request> shown = m_fixture.boxes->requests().mid(shownBefore);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.constFirst().kind, UserDialogs::Warning);
    QVERIFY2(shown.constFirst().text.contains(QStringLiteral(" stopped: it was cancelled.\n")),
             qPrintable(shown.constFirst().text));
    // Up to the box: the request in flight, then at most the protection given back, and that
    // only to a sensor that left it.
    const QByteArrayList sent = commandsOf(untilBox);
    int inFlight = -1;
    for (int i = 0, seen = 0; i < untilBox.size() && inFlight < 0; ++i) {
        if (untilBox.at(i).startsWith(cancelAt) && ++seen == nth) {
            inFlight = i;
        }
    }
    QVERIFY2(inFlight >= 0, sent.join(' ').constData());
    QByteArrayList afterCancel;
    for (const QByteArray& request : untilBox.mid(inFlight + 1)) {
        afterCancel << commandsOf({request});
    }
    const QByteArrayList givenBack = sent.contains("PD") ? QByteArrayList{"PE"} : QByteArrayList();
    QVERIFY2(afterCancel == givenBack,
             qPrintable(QStringLiteral("after the Cancel: %1 (all: %2)")
                            .arg(QString::fromLatin1(afterCancel.join(' ')),
                                 QString::fromLatin1(sent.join(' ')))));
    // After the box the window only takes up its live scan again.
    QTRY_VERIFY_WITH_TIMEOUT(w.device.measurementWorker()->isRunning(),
                             ConnectingFixture::kGiveUpMs);
    requests.clear();
    QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));
    QVERIFY2(commandsOf(requests).isEmpty(), commandsOf(requests).join(' ').constData());

    // The sensor is protected, and holds the setting only when the Cancel came once it was
    // asked to take it.
    QList<QByteArray> holds;
    QVERIFY(emulator.dump(&holds));
    QVERIFY2(holds.contains("state protection mode"), holds.join(' ').constData());
    QByteArray nameAfter;
    QVERIFY(emulator.parameter("sensor_name", &nameAfter));
    QCOMPARE(nameAfter != nameBefore, cancelAt == "CW");
    QVERIFY(w.ui->actionMonitoring->isChecked());
    QVERIFY2(w.windowTitle().endsWith(QStringLiteral("[Monitor mode]")),
             qPrintable(w.windowTitle()));
    QCOMPARE(w.device.getInformation(false)->sensorState(), QByteArray("protection mode"));
}

// The log extraction lifts the sensor's protection while the window stays in monitoring mode:
// the title said "Monitor mode" all the while.
void TestMainWindowModes::logExtractionTitle()
{
    EmulatorProcess emulator;
    QList<QByteArray> requests;
    auto window = m_fixture.scanningWindow(emulator, &requests);
    QVERIFY(window);
    QVERIFY(window->windowTitle().endsWith(QStringLiteral("[Monitor mode]")));

    window->ui->actionLogExtraction->trigger();
    LogExtractorWidget& extractor = window->logExtractorWidget();
    QTRY_VERIFY_WITH_TIMEOUT(
        extractor.findChild<QToolButton*>(QStringLiteral("clearButton"))->isEnabled(), 10000);
    QVERIFY(emulator.requests(&requests));
    QVERIFY(requests.contains("PD"));
    QVERIFY(window->ui->actionMonitoring->isChecked());
    QVERIFY2(window->windowTitle().endsWith(QStringLiteral("[Edition mode]")),
             qPrintable(window->windowTitle()));
    QCOMPARE(window->device.getInformation(false)->sensorState(), QByteArray("no-protection mode"));

    QVERIFY(extractor.close());
    QTRY_VERIFY_WITH_TIMEOUT(window->device.measurementWorker()->isRunning(),
                             ConnectingFixture::kGiveUpMs);
    QVERIFY(emulator.requests(&requests));
    QVERIFY(requests.contains("PE"));
    QVERIFY2(window->windowTitle().endsWith(QStringLiteral("[Monitor mode]")),
             qPrintable(window->windowTitle()));
    MeasurementLocker locker(window->device.measurementWorker());
    QCOMPARE(window->device.getInformation(true)->sensorState(), QByteArray("protection mode"));
}

// A switch to edition mode ends the sensor's simulation first; when the sensor does not answer
// the stop of its scans, the box that tells the simulation's end stands while the window has not
// left monitoring mode: the title says so, not the mode the switch was asked for.
void TestMainWindowModes::switchEndingSimulation()
{
    EmulatorProcess emulator;
    QList<QByteArray> requests;
    auto window = m_fixture.scanningWindow(emulator, &requests);
    QVERIFY(window);
    MainWindow& w = *window;
    w.ui->actionSimulation->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(w.ui->simulationDock->isVisible(), ConnectingFixture::kGiveUpMs);
    SimulationDialog& panel = *w.simulationWidget;
    auto* inputs = panel.findChild<QGroupBox*>(QStringLiteral("inputGroupBox"));
    auto* apply = panel.findChild<QToolButton*>(QStringLiteral("applyButton"));
    QVERIFY(inputs && apply);
    QTRY_VERIFY_WITH_TIMEOUT(apply->isEnabled(), ConnectingFixture::kGiveUpMs);
    inputs->setChecked(true);
    apply->click();
    QTRY_VERIFY_WITH_TIMEOUT(w.device.isSimulationActive(), ConnectingFixture::kGiveUpMs);
    QTRY_VERIFY_WITH_TIMEOUT(w.device.measurementWorker()->isRunning(),
                             ConnectingFixture::kGiveUpMs);
    QVERIFY(emulator.control("hold ST"));

    QStringList titles;
    QStringList texts;
    m_fixture.boxes->whileShown = [&](const ScriptedUserDialogs::Request& box) {
        // A box runs the interface's events as it stands: the lost link is taken down meanwhile.
        QCoreApplication::processEvents();
        titles << w.windowTitle();
        texts << box.text;
    };
    w.ui->actionEdition->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!w.device.exchangeGate().isSequenceRunning(), 30000);
    m_fixture.boxes->whileShown = nullptr;
    QVERIFY(emulator.control("clear"));
    QVERIFY2(!titles.isEmpty(), "no box told the switch's end");
    for (int i = 0; i < titles.size(); ++i) {
        QVERIFY2(titles.at(i).endsWith(QStringLiteral("[Monitor mode]")),
                 qPrintable(titles.at(i) + QStringLiteral(" behind: ") + texts.at(i)));
    }
    // The window did not enter edition mode on a sensor it could not reach.
    QTRY_VERIFY_WITH_TIMEOUT(!w.device.exchangeGate().isSequenceRunning(),
                             ConnectingFixture::kGiveUpMs);
    QVERIFY(w.ui->actionMonitoring->isChecked());
    QVERIFY2(w.windowTitle().endsWith(QStringLiteral("[Monitor mode]")),
             qPrintable(w.windowTitle()));
    QList<QByteArray> holds;
    QVERIFY(emulator.dump(&holds));
    QVERIFY2(holds.contains("state protection mode"), holds.join(' ').constData());
}

// The sensor takes the request to leave its protection and never answers it, and the user waits:
// the box says that the sensor may be out of its protection and what the window does about it;
// once the sensor answers again the window takes it up and gives the protection back.
void TestMainWindowModes::unansweredEditionSwitch()
{
    EmulatorProcess emulator;
    QList<QByteArray> requests;
    auto window = m_fixture.scanningWindow(emulator, &requests);
    QVERIFY(window);
    MainWindow& w = *window;
    QVERIFY(emulator.control("hold PD"));
    const int shownBefore = m_fixture.boxes->requests().size();
    QString titleBehindBox;
    m_fixture.boxes->whileShown = [&](const ScriptedUserDialogs::Request&) {
        titleBehindBox = w.windowTitle();
    };
    w.ui->actionEdition->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!w.device.exchangeGate().isSequenceRunning(), 30000);
    m_fixture.boxes->whileShown = nullptr;

    const QList<ScriptedUserDialogs::Request> shown = m_fixture.boxes->requests().mid(shownBefore);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().text, kEditionUnanswered);
    QCOMPARE(int(shown.first().kind), int(UserDialogs::Critical));
    QVERIFY2(titleBehindBox.endsWith(QStringLiteral("[Monitor mode]")), qPrintable(titleBehindBox));
    QVERIFY(w.ui->actionMonitoring->isChecked());
    QList<QByteArray> holds;
    QVERIFY(emulator.dump(&holds));
    QVERIFY2(holds.contains("state no-protection mode"), holds.join(' ').constData());

    // The sensor answers again: taken up again, it is given its protection back.
    QVERIFY(emulator.control("clear"));
    QTRY_VERIFY_WITH_TIMEOUT(!w.connectionWidget.isReconnectPending() &&
                                 ConnectingFixture::isConnected(w) &&
                                 !w.device.exchangeGate().isSequenceRunning(),
                             30000);
    QTRY_VERIFY_WITH_TIMEOUT(w.device.measurementWorker()->isRunning(),
                             ConnectingFixture::kGiveUpMs);
    QVERIFY(emulator.dump(&holds));
    QVERIFY2(holds.contains("state protection mode"), holds.join(' ').constData());
    QVERIFY(w.ui->actionMonitoring->isChecked());
    QVERIFY2(w.windowTitle().endsWith(QStringLiteral("[Monitor mode]")),
             qPrintable(w.windowTitle()));
    QCOMPARE(m_fixture.boxes->requests().size(), shownBefore + 1);
}

bool TestMainWindowModes::readyPanel(MainWindow& w, EmulatorProcess& emulator, int operation,
                                     QAbstractButton** start, OperationProgress** overlay)
{
    *start = nullptr;
    *overlay = &w.sequenceProgress.overlay();
    QList<QByteArray> requests;
    const auto idle = [&w] {
        return QTest::qWaitFor(
            [&w] {
                return !w.device.exchangeGate().isSequenceRunning() &&
                       w.device.measurementWorker()->isRunning();
            },
            ConnectingFixture::kGiveUpMs);
    };
    switch (operation) {
        case ClockWrite:
        case ClockSync: {
            w.ui->actionTimeSync->trigger();
            TimeSyncDialog& dialog = w.timeSyncDialog();
            // The clock as the showing read it.
            bool read = false;
            const bool shown = QTest::qWaitFor(
                [&] {
                    emulator.requests(&requests);
                    read = read || hasRequest(requests, "CRsystem_date_time");
                    return read && dialog.isVisible();
                },
                ConnectingFixture::kGiveUpMs);
            if (!shown || !idle()) {
                return false;
            }
            auto* edit = dialog.findChild<QDateTimeEdit*>(QStringLiteral("system_date_time"));
            if (!edit) {
                return false;
            }
            edit->setDateTime(edit->dateTime().addSecs(7200));
            *start = dialog.findChild<QToolButton*>(operation == ClockWrite
                                                        ? QStringLiteral("writeButton")
                                                        : QStringLiteral("syncButton"));
            break;
        }
        case MapWrite:
            w.ui->actionAreaInputMap->trigger();
            if (!QTest::qWaitFor([&w] { return w.ui->areaInputMapDock->isVisible(); },
                                 ConnectingFixture::kGiveUpMs)) {
                return false;
            }
            // Written as it is, which the panel asks about first.
            m_fixture.boxes->answer(QMessageBox::Ok);
            *start = w.areaInputMapWidget->findChild<QToolButton*>(QStringLiteral("writeButton"));
            break;
        case SettingsWrite: {
            w.ui->actionSettings->trigger();
            if (!QTest::qWaitFor([&w] { return w.ui->settingsDock->isVisible(); },
                                 ConnectingFixture::kGiveUpMs)) {
                return false;
            }
            ParameterRecord* named = w.settingsWidget->page()->find(
                [](ParameterRecord* r) { return r->name() == "sensor_name"; });
            if (!named || !named->active()) {
                return false;
            }
            named->setLocalValue(QStringLiteral("LIFTED"));
            *start = w.settingsWidget->findChild<QAbstractButton*>(QStringLiteral("writeButton"));
            // The page shows its own overlay, to which the window's gives way.
            *overlay = &w.settingsWidget->progressOverlay();
            break;
        }
        case InputSimulation: {
            w.ui->actionSimulation->trigger();
            if (!QTest::qWaitFor([&w] { return w.ui->simulationDock->isVisible(); },
                                 ConnectingFixture::kGiveUpMs)) {
                return false;
            }
            SimulationDialog& panel = *w.simulationWidget;
            auto* inputs = panel.findChild<QGroupBox*>(QStringLiteral("inputGroupBox"));
            auto* apply = panel.findChild<QToolButton*>(QStringLiteral("applyButton"));
            if (!inputs || !apply ||
                !QTest::qWaitFor([apply] { return apply->isEnabled(); },
                                 ConnectingFixture::kGiveUpMs)) {
                return false;
            }
            inputs->setChecked(true);
            // Out of its protection behind the window's back: the panel gives it its protection
            // for the command, and then leaves it as it found it.
            if (!emulator.control("state no-protection")) {
                return false;
            }
            *start = apply;
            break;
        }
        case LogExtraction:
            break;
    }
    return operation == LogExtraction || (*start && (*start)->isEnabled());
}

void TestMainWindowModes::panelLiftUnanswered_data()
{
    QTest::addColumn<int>("operation");
    // What the panel tells of the operation the Cancel stopped; empty: nothing.
    QTest::addColumn<QString>("told");
    // The panel gives the protection back itself; else it leaves the sensor as it found it,
    // out of its protection, which the window gives back as it goes.
    QTest::addColumn<bool>("givenBack");

    // Lifted for the write, the protection is given back, and that is said as the log
    // extraction says it.
    const QString clockNotSet = QStringLiteral(
        "Setting the sensor's clock stopped: it was cancelled.\nThe sensor's clock was not "
        "set.\nThe sensor has its protection back.");
    QTest::newRow("time sync write") << int(ClockWrite) << clockNotSet << true;
    QTest::newRow("time sync") << int(ClockSync) << clockNotSet << true;
    QTest::newRow("area input map write")
        << int(MapWrite)
        << QStringLiteral(
               "Writing the area input map stopped: it was cancelled.\nThe sensor did "
               "not confirm the area input map.")
        << true;
    QTest::newRow("settings write")
        << int(SettingsWrite)
        << QStringLiteral(
               "Writing the sensor settings stopped: it was cancelled.\nTaken by the "
               "sensor: none.\nNot written: Sensor name.")
        << true;
    QTest::newRow("I/O simulation apply") << int(InputSimulation) << QString() << false;
    QTest::newRow("log extraction") << int(LogExtraction) << kExtractionCancelledGivenBack << true;
}

// A panel's request to leave the sensor's protection goes out and its answer does not come
// before the user cancels the wait; the sensor took it all the same. The window counted the
// sensor as protected: its title said Monitor, the panel did not give the protection back, and
// the window's Quit left the sensor unguarded. Now the lift counts where the window counts its
// own, and is given back as one the sensor confirmed.
void TestMainWindowModes::panelLiftUnanswered()
{
    QFETCH(int, operation);
    QFETCH(QString, told);
    QFETCH(bool, givenBack);

    EmulatorProcess emulator;
    QList<QByteArray> requests;
    auto window = m_fixture.scanningWindow(emulator, &requests);
    QVERIFY(window);
    MainWindow& w = *window;
    QZelConnection* link = ConnectingFixture::link(w);
    QVERIFY(link);
    QAbstractButton* start = nullptr;
    OperationProgress* overlay = nullptr;
    QVERIFY(readyPanel(w, emulator, operation, &start, &overlay));
    QVERIFY(emulator.requests(&requests));

    QVERIFY(emulator.control("hold PD"));
    CancelAfterSent cancel(overlay, link, "#PD");
    QObject watch;
    // The sensor answers once the user has given up waiting: the answer comes with the window's
    // next request.
    bool released = false;
    const auto release = [&] {
        if (!released) {
            released = true;
            QVERIFY(emulator.control("release"));
        }
    };
    connect(
        link, &QZelConnection::dataSent, &watch,
        [&](const QByteArray&) {
            if (cancel.pressed) {
                release();
            }
        },
        Qt::QueuedConnection);
    // What the title says from the request on, and what the sensor holds when it says Edition.
    QStringList titles;
    QList<QByteArray> heldAtEdition;
    connect(&w, &QWidget::windowTitleChanged, &watch, [&](const QString& title) {
        if (!cancel.sent) {
            return;
        }
        titles << title;
        if (heldAtEdition.isEmpty() && title.endsWith(QStringLiteral("[Edition mode]"))) {
            emulator.dump(&heldAtEdition);
        }
    });
    const int shownBefore = m_fixture.boxes->requests().size();

    if (start) {
        start->click();
    } else {
        w.ui->actionLogExtraction->trigger();
    }
    QTRY_VERIFY_WITH_TIMEOUT(cancel.pressed && !w.device.exchangeGate().isSequenceRunning(), 20000);
    release();
    QVERIFY(ConnectingFixture::isConnected(w));
    QVERIFY(w.ui->actionMonitoring->isChecked());

    // The title said that the sensor may be out of its protection, which it was.
    QVERIFY2(titles.filter(QStringLiteral("[Edition mode]")).size() > 0,
             qPrintable(titles.join(QStringLiteral(" | "))));
    QVERIFY2(heldAtEdition.contains("state no-protection mode"),
             heldAtEdition.join(' ').constData());
    const QList<ScriptedUserDialogs::Request> shown = m_fixture.boxes->requests().mid(shownBefore);
    if (told.isEmpty()) {
        QVERIFY(shown.isEmpty());
    } else {
        // After what the panel asked before it began, if anything.
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown.constLast().text, told);
        QCOMPARE(shown.constLast().kind, UserDialogs::Warning);
    }
    QVERIFY(emulator.requests(&requests));
    QByteArrayList sent = commandsOf(requests);
    QVERIFY2(sent.contains("PD"), sent.join(' ').constData());
    QCOMPARE(sent.indexOf("PE", sent.indexOf("PD")) > 0, givenBack);
    QList<QByteArray> holds;
    QVERIFY(emulator.dump(&holds));
    QVERIFY2(holds.contains(givenBack ? "state protection mode" : "state no-protection mode"),
             holds.join(' ').constData());
    QVERIFY2(w.windowTitle().endsWith(givenBack ? QStringLiteral("[Monitor mode]")
                                                : QStringLiteral("[Edition mode]")),
             qPrintable(w.windowTitle()));

    // The window leaves no sensor unguarded as it goes.
    if (operation == SettingsWrite) {
        // The setting the Cancel kept from the sensor is the project's own change.
        m_fixture.boxes->answer(QMessageBox::Close);
    }
    w.ui->action_Quit->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!w.isVisible(), 10000);
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    QVERIFY(emulator.dump(&holds));
    QVERIFY2(holds.contains("state protection mode"), holds.join(' ').constData());
}

void TestMainWindowModes::panelLiftLost_data()
{
    QTest::addColumn<int>("operation");

    QTest::newRow("time sync write") << int(ClockWrite);
    QTest::newRow("area input map write") << int(MapWrite);
    QTest::newRow("settings write") << int(SettingsWrite);
}

// A panel's request to leave the sensor's protection goes out, and the sensor takes it and
// answers nothing more: the window gives the link up. It took the sensor for protected, and a
// Quit before the sensor was connected again went without a word; the sensor may be out of its
// protection, which the Quit tells, letting the user stay.
void TestMainWindowModes::panelLiftLost()
{
    QFETCH(int, operation);

    EmulatorProcess emulator;
    QList<QByteArray> requests;
    auto window = m_fixture.scanningWindow(emulator, &requests);
    QVERIFY(window);
    MainWindow& w = *window;
    QAbstractButton* start = nullptr;
    OperationProgress* overlay = nullptr;
    QVERIFY(readyPanel(w, emulator, operation, &start, &overlay));
    QVERIFY(emulator.control("hold PD"));
    // Once the window has given the link up, the sensor is out of reach.
    QObject watch;
    connect(&w.connectionWidget, &ConnectionWidget::connexionLost, &watch,
            [&emulator] { emulator.control("silent on"); });

    start->click();
    const QString givenUp = QStringLiteral(
        "Connecting to the sensor stopped: the sensor stopped answering.\nPress Connect to try "
        "again.");
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture.texts().contains(givenUp) && !w.device.isConnected() &&
                                 !w.connectionWidget.isReconnectPending(),
                             60000);
    QVERIFY(emulator.control("clear"));
    QList<QByteArray> holds;
    QVERIFY(emulator.dump(&holds));
    QVERIFY2(holds.contains("state no-protection mode"), holds.join(' ').constData());

    // Quit tells before the window goes; the user stays.
    const int told = m_fixture.boxes->requests().size();
    if (operation == SettingsWrite) {
        // The setting the sensor never confirmed is the project's own change, which the user
        // is asked about first.
        m_fixture.boxes->answer(QMessageBox::Close);
    }
    m_fixture.boxes->answer(QMessageBox::Cancel);
    w.ui->action_Quit->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture.boxes->pendingAnswers(), 0, ConnectingFixture::kGiveUpMs);
    QVERIFY(w.isVisible());
    const QString notGivenBack =
        QStringLiteral(
            "The protection of the sensor at 127.0.0.1:%1 could not be given back: "
            "the sensor is not connected.\nThe sensor does not protect its field "
            "until its protection is given back or it restarts.")
            .arg(emulator.port());
    QCOMPARE(m_fixture.boxes->requests().constLast().text, notGivenBack);
    QCOMPARE(m_fixture.boxes->requests().size(), told + (operation == SettingsWrite ? 2 : 1));

    // Connected again, the sensor is given its protection back.
    QVERIFY(ConnectingFixture::connectEthernet(w, emulator));
    QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));
    QVERIFY(emulator.dump(&holds));
    QVERIFY2(holds.contains("state protection mode"), holds.join(' ').constData());
}

void TestMainWindowModes::logExtractionCancelled_data()
{
    QTest::addColumn<QByteArray>("fault");
    QTest::addColumn<QString>("told");
    QTest::addColumn<int>("kind");
    // The mode the title says while the box stands: the sensor's protection as far as known.
    QTest::addColumn<QString>("modeBehindBox");
    // The request after which the Cancel is pressed: the lift, or the scans' stop before it.
    QTest::addColumn<QByteArray>("cancelAt");

    QTest::newRow("answered late")
        << QByteArray("late 2000 PD") << kExtractionCancelledGivenBack << int(UserDialogs::Warning)
        << QStringLiteral("[Monitor mode]") << QByteArray("#PD");
    // Cancelled before the lift went out: nothing is lifted, the size is not read, and the
    // panel goes all the same. The Cancel used to pass without a word, the panel left open
    // beside a maximum never read.
    // The sensor refuses its protection back: the panel stays, and its close asks once more.
    QTest::newRow("give-back refused")
        << QByteArray("late 2000 PD;status PE 21")
        << QStringLiteral(
               "Preparing the log extraction stopped: it was cancelled.\nThe sensor's "
               "protection could not be confirmed given back: the sensor refused the "
               "command.\nThe sensor is asked again to take it back when this window "
               "closes.")
        << int(UserDialogs::Warning) << QStringLiteral("[Edition mode]") << QByteArray("#PD");
    QTest::newRow("cancelled while the scans stop")
        << QByteArray("late 2000 ST") << kExtractionCancelled << int(UserDialogs::Warning)
        << QStringLiteral("[Monitor mode]") << QByteArray("#ST");
    // The protection's return waits behind the unanswered request: the link is given up. The
    // sensor took the return, unanswered: taken up again, it is found protected.
    QTest::newRow("never answered")
        << QByteArray("hold PD") << kExtractionCancelledSilent << int(UserDialogs::Critical)
        << QStringLiteral("[Edition mode]") << QByteArray("#PD");
    // The link goes as the return went out, before the sensor took it: the protection is given
    // back once the link is taken up again.
    QTest::newRow("never answered, link cut at the return")
        << QByteArray("hold PD;cut after 1 PE")
        << QStringLiteral(
               "Preparing the log extraction stopped: it was cancelled.\nThe sensor's "
               "protection could not be confirmed given back: the link to the sensor "
               "was lost.\nThe window gives the sensor its protection back when the "
               "link is taken up again.")
        << int(UserDialogs::Critical) << QStringLiteral("[Edition mode]") << QByteArray("#PD");
}

// The user cancels the log extraction's showing while the sensor is asked to leave its
// protection: the wait ends, and the protection is given back then and there, or the user is
// told that it could not be and when it will be. Before, the Cancel passed without a word and
// the sensor stayed out of its protection while the window showed the panel.
void TestMainWindowModes::logExtractionCancelled()
{
    QFETCH(QByteArray, fault);
    QFETCH(QString, told);
    QFETCH(int, kind);
    QFETCH(QString, modeBehindBox);
    QFETCH(QByteArray, cancelAt);
    const bool lifted = cancelAt == "#PD";

    EmulatorProcess emulator;
    QList<QByteArray> requests;
    auto window = m_fixture.scanningWindow(emulator, &requests);
    QVERIFY(window);
    MainWindow& w = *window;
    QZelConnection* link = ConnectingFixture::link(w);
    QVERIFY(link);
    // An earlier showing read the log size; the panel closed, the scans ran again.
    LogExtractorWidget& panel = w.logExtractorWidget();
    auto* maximum = panel.findChild<QLabel*>(QStringLiteral("maxCountLabel"));
    QVERIFY(maximum);
    QVERIFY(emulator.control("log records 300"));
    w.ui->actionLogExtraction->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(maximum->text() == QLatin1String("Max: 300") &&
                                 !w.device.exchangeGate().isSequenceRunning(),
                             20000);
    QVERIFY(panel.close());
    QTRY_VERIFY_WITH_TIMEOUT(
        w.device.measurementWorker()->isRunning() && !w.device.exchangeGate().isSequenceRunning(),
        20000);
    QVERIFY(emulator.control("log records 40"));
    for (const QByteArray& line : fault.split(';')) {
        QVERIFY(emulator.control(line));
    }
    const bool cut = fault.contains("cut");
    CancelAfterSent cancel(&w.sequenceProgress.overlay(), link, cancelAt);
    QString titleBehindBox;
    QString maximumBehindBox;
    m_fixture.boxes->whileShown = [&](const ScriptedUserDialogs::Request&) {
        titleBehindBox = w.windowTitle();
        maximumBehindBox = maximum->isVisible() ? maximum->text() : QString();
    };
    const int shownBefore = m_fixture.boxes->requests().size();
    QVERIFY(emulator.requests(&requests));

    w.ui->actionLogExtraction->trigger();
    LogExtractorWidget& extractor = w.logExtractorWidget();
    QTRY_VERIFY_WITH_TIMEOUT(cancel.pressed && !w.device.exchangeGate().isSequenceRunning() &&
                                 m_fixture.boxes->requests().size() > shownBefore,
                             20000);
    m_fixture.boxes->whileShown = nullptr;
    const QList<ScriptedUserDialogs::Request> shown = m_fixture.boxes->requests().mid(shownBefore);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().text, told);
    QCOMPARE(int(shown.first().kind), kind);
    QVERIFY2(titleBehindBox.endsWith(modeBehindBox), qPrintable(titleBehindBox));
    // No log size was read for this showing: the last one's is not shown as the sensor's.
    QVERIFY2(maximumBehindBox.isEmpty(), qPrintable(maximumBehindBox));
    QVERIFY(emulator.requests(&requests));
    QByteArrayList sent = commandsOf(requests);
    // Given back once, and nothing asked of the sensor after the Cancel but that; nothing at
    // all when nothing was lifted.
    if (lifted) {
        QVERIFY2(sent.indexOf("PE") > sent.indexOf("PD") && sent.indexOf("PD") >= 0,
                 sent.join(' ').constData());
        QCOMPARE(sent.count("PE"), 1);
    } else {
        QVERIFY2(sent.contains("ST") && !sent.contains("PD") && !sent.contains("PE"),
                 sent.join(' ').constData());
    }

    QList<QByteArray> holds;
    if (fault.contains("status PE")) {
        // Refused again at the panel's close: told there, not passed over in silence, and owed
        // to the sensor by the window.
        QVERIFY(extractor.isVisible());
        QVERIFY(extractor.close());
        QTRY_VERIFY_WITH_TIMEOUT(m_fixture.boxes->requests().size() > shownBefore + 1,
                                 ConnectingFixture::kGiveUpMs);
        QCOMPARE(m_fixture.boxes->requests().size(), shownBefore + 2);
        QCOMPARE(m_fixture.boxes->requests().constLast().text,
                 QStringLiteral("The sensor's protection could not be confirmed given back: the "
                                "sensor refused the command.\nThe window asks the sensor again to "
                                "take its protection back at the next write, the next switch to "
                                "monitoring mode, a disconnect or the end of the program."));
        QVERIFY(emulator.requests(&requests));
        QCOMPARE(commandsOf(requests).count("PE"), 1);
        QVERIFY(emulator.dump(&holds));
        QVERIFY2(holds.contains("state no-protection mode"), holds.join(' ').constData());
        return;
    }
    if (kind == UserDialogs::Critical) {
        QVERIFY(emulator.dump(&holds));
        QVERIFY2(holds.contains(cut ? "state no-protection mode" : "state protection mode"),
                 holds.join(' ').constData());
        // The sensor answers again: taken up again, it is given its protection back unless it
        // took it already.
        QVERIFY(emulator.control("clear"));
        QTRY_VERIFY_WITH_TIMEOUT(!w.connectionWidget.isReconnectPending() &&
                                     ConnectingFixture::isConnected(w) &&
                                     !w.device.exchangeGate().isSequenceRunning(),
                                 30000);
        QVERIFY(emulator.requests(&requests));
        sent = commandsOf(requests);
        QVERIFY2(sent.contains("PE") == cut, sent.join(' ').constData());
        QVERIFY2(!sent.contains("PD"), sent.join(' ').constData());
        QCOMPARE(m_fixture.boxes->requests().size(), shownBefore + 1);
    }
    QVERIFY(ConnectingFixture::isConnected(w));
    QVERIFY(w.ui->actionMonitoring->isChecked());
    QVERIFY2(w.windowTitle().endsWith(QStringLiteral("[Monitor mode]")),
             qPrintable(w.windowTitle()));
    QVERIFY(emulator.dump(&holds));
    QVERIFY2(holds.contains("state protection mode"), holds.join(' ').constData());

    // The cancelled showing takes the panel with it, and the scans run again: left open, it
    // offered Erase and Download on a sensor it had not prepared.
    QTRY_VERIFY_WITH_TIMEOUT(!extractor.isVisible(), ConnectingFixture::kGiveUpMs);
    QTRY_VERIFY_WITH_TIMEOUT(w.device.measurementWorker()->isRunning(),
                             ConnectingFixture::kGiveUpMs);
    // Nothing is left to give back as the panel closes.
    if (extractor.isVisible()) {
        QVERIFY(emulator.requests(&requests));
        QVERIFY(extractor.close());
        QTRY_VERIFY_WITH_TIMEOUT(!w.device.exchangeGate().isSequenceRunning(),
                                 ConnectingFixture::kGiveUpMs);
        QTRY_VERIFY_WITH_TIMEOUT(w.device.measurementWorker()->isRunning(),
                                 ConnectingFixture::kGiveUpMs);
        QVERIFY(emulator.requests(&requests));
        QVERIFY2(!commandsOf(requests).contains("PE"), commandsOf(requests).join(' ').constData());
    }
    QVERIFY(emulator.dump(&holds));
    QVERIFY2(holds.contains("state protection mode"), holds.join(' ').constData());
}

// The log extraction's showing whose request to leave the protection the sensor answers only
// after the link's time-out: the link is given up and the panel goes, and the user is told what
// stopped and what became of the protection; taken up again, the sensor is given it back. It
// used to close without a word.
void TestMainWindowModes::logExtractionLiftLate()
{
    EmulatorProcess emulator;
    QList<QByteArray> requests;
    auto window = m_fixture.scanningWindow(emulator, &requests);
    QVERIFY(window);
    MainWindow& w = *window;
    const int late = KivDevice::kReplyTimeout + 1500;
    QVERIFY(emulator.control("late " + QByteArray::number(late) + " PD"));
    const int shownBefore = m_fixture.boxes->requests().size();
    QVERIFY(emulator.requests(&requests));

    w.ui->actionLogExtraction->trigger();
    LogExtractorWidget& extractor = w.logExtractorWidget();
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture.boxes->requests().size() > shownBefore, 20000);
    const QList<ScriptedUserDialogs::Request> shown = m_fixture.boxes->requests().mid(shownBefore);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().text,
             QStringLiteral("Preparing the log extraction stopped: the sensor stopped answering.\n"
                            "The sensor's protection could not be confirmed given back: the "
                            "sensor stopped answering.\nThe window gives the sensor its "
                            "protection back when the link is taken up again."));
    QCOMPARE(int(shown.first().kind), int(UserDialogs::Critical));
    QTRY_VERIFY(!extractor.isVisible());
    // The sensor took the request: it is out of its protection until the window has it back.
    QList<QByteArray> holds;
    QVERIFY(emulator.dump(&holds));
    QVERIFY2(holds.contains("state no-protection mode"), holds.join(' ').constData());
    QVERIFY(emulator.control("clear"));
    QTRY_VERIFY_WITH_TIMEOUT(!w.connectionWidget.isReconnectPending() &&
                                 ConnectingFixture::isConnected(w) &&
                                 !w.device.exchangeGate().isSequenceRunning(),
                             30000);
    QVERIFY(emulator.requests(&requests));
    const QByteArrayList sent = commandsOf(requests);
    QVERIFY2(sent.lastIndexOf("PE") > sent.lastIndexOf("PD"), sent.join(' ').constData());
    QVERIFY(emulator.dump(&holds));
    QVERIFY2(holds.contains("state protection mode"), holds.join(' ').constData());
    QVERIFY(w.ui->actionMonitoring->isChecked());
    QVERIFY2(w.windowTitle().endsWith(QStringLiteral("[Monitor mode]")),
             qPrintable(w.windowTitle()));
    QCOMPARE(m_fixture.boxes->requests().size(), shownBefore + 1);
}

void TestMainWindowModes::selectedAreaInSightOnReturn()
{
    // Scrolled away from the area the edition works on, the list shows that area again when the
    // user comes back to edition mode: the region pane beside it works on it.
    EmulatorProcess emulator;
    QList<QByteArray> requests;
    auto window = m_fixture.scanningWindow(emulator, &requests);
    QVERIFY(window);
    window->ui->actionEdition->setChecked(true);
    QTRY_VERIFY_WITH_TIMEOUT(window->ui->editionDock->isVisible(), ConnectingFixture::kGiveUpMs);
    auto* list = window->findChild<AreaTableView*>(QStringLiteral("areaSelector"));
    QVERIFY(list);
    const auto inSight = [list] {
        return list->currentIndex().isValid() &&
               list->viewport()->rect().contains(list->visualRect(list->currentIndex()));
    };
    QTRY_VERIFY(inSight());
    const int area = list->currentSelectedIndex();
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    QVERIFY(!inSight());

    window->ui->actionMonitoring->setChecked(true);
    QTRY_VERIFY_WITH_TIMEOUT(!window->ui->editionDock->isVisible(), ConnectingFixture::kGiveUpMs);
    window->ui->actionEdition->setChecked(true);
    QTRY_VERIFY_WITH_TIMEOUT(window->ui->editionDock->isVisible(), ConnectingFixture::kGiveUpMs);
    QCOMPARE(list->currentSelectedIndex(), area);
    QTRY_VERIFY(inSight());
}

void TestMainWindowModes::recordingKeepsMonitoring()
{
    EmulatorProcess emulator;
    QList<QByteArray> requests;
    auto window = m_fixture.scanningWindow(emulator, &requests);
    QVERIFY(window);

    QTemporaryDir dir;
    m_fixture.boxes->answerFileName(dir.filePath(QStringLiteral("record.ubh")));
    window->logRecorderWidget->findChild<QPushButton*>(QStringLiteral("recordStartButton"))
        ->click();
    QTRY_VERIFY_WITH_TIMEOUT(window->logRecorderWidget->isRecording(),
                             ConnectingFixture::kGiveUpMs);
    QVERIFY(emulator.requests(&requests));
    requests.clear();
    const int shownBefore = m_fixture.boxes->requests().size();

    // The title said Edition mode behind the refusal.
    QString titleBehindBox;
    m_fixture.boxes->whileShown = [&window, &titleBehindBox](const ScriptedUserDialogs::Request&) {
        titleBehindBox = window->windowTitle();
    };
    window->ui->actionEdition->setChecked(true);
    m_fixture.boxes->whileShown = nullptr;

    QVERIFY2(titleBehindBox.endsWith(QStringLiteral("[Monitor mode]")), qPrintable(titleBehindBox));
    QCOMPARE(m_fixture.boxes->requests().size(), shownBefore + 1);
    QCOMPARE(m_fixture.boxes->requests().last().text, kRecording);
    QCOMPARE(m_fixture.boxes->requests().last().kind, UserDialogs::Critical);
    QVERIFY(window->ui->actionMonitoring->isChecked());
    QVERIFY(!window->ui->actionEdition->isChecked());
    QVERIFY(window->windowTitle().endsWith(QStringLiteral("[Monitor mode]")));
    QVERIFY(window->logRecorderWidget->isRecording());
    QVERIFY(emulator.requests(&requests));
    QVERIFY(!requests.contains("PD") && !requests.contains("ST"));
    window->logRecorderWidget->stopRecording();
}

void TestMainWindowModes::savedCountGoesWithItsConnection_data()
{
    QTest::addColumn<bool>("dropped");
    QTest::addColumn<bool>("cutShort");
    QTest::newRow("connected again by the user") << false << false;
    QTest::newRow("taken up again after the link dropped") << true << false;
    // The lost link stopped the recording and hid the panel: the reconnect took the count
    // before the user could see it.
    QTest::newRow("recording cut short by the link") << true << true;
}

// The count of scans the last recording saved stayed in the recorder through later reconnects
// and reboots, where it read as if it belonged to the sensor connected now.
void TestMainWindowModes::savedCountGoesWithItsConnection()
{
    QFETCH(bool, dropped);
    QFETCH(bool, cutShort);
    // As shipped: a sensor that comes back within a few seconds is found again.
    setUserSetting(QStringLiteral("ConnectionRetries"), 20);
    EmulatorProcess emulator;
    QList<QByteArray> requests;
    auto window = m_fixture.scanningWindow(emulator, &requests);
    QVERIFY(window);
    QAction* record = window->ui->actionRecord;
    QDockWidget* dock = window->ui->logRecorderDock;
    LogRecorderWidget* recorder = window->logRecorderWidget;
    QLabel* note = recorder->findChild<QLabel*>(QStringLiteral("recordNote"));
    QVERIFY(note);
    record->trigger();
    QTRY_VERIFY(dock->isVisible());

    QTemporaryDir dir;
    m_fixture.boxes->answerFileName(dir.filePath(QStringLiteral("record.ubh")));
    recorder->findChild<QPushButton*>(QStringLiteral("recordStartButton"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(recorder->isRecording() && recorder->recordsWritten() >= 3,
                             ConnectingFixture::kGiveUpMs);
    if (cutShort) {
        // The recording's end tells the loss: a quick reconnect may leave no moment unconnected
        // to be seen.
        QVERIFY(emulator.control("disconnect"));
        QTRY_VERIFY_WITH_TIMEOUT(!recorder->isRecording(), ConnectingFixture::kGiveUpMs);
        QTRY_VERIFY_WITH_TIMEOUT(
            window->device.isConnected() && !window->connectionWidget.isReconnectPending(),
            ConnectingFixture::kGiveUpMs);
        QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));
        QVERIFY(!dock->isVisible());
        if (!record->isChecked()) {
            record->trigger();
        }
        QTRY_VERIFY(dock->isVisible());
        // Seen now: it goes with the next connection, as one the user stopped.
        QCOMPARE(note->text(),
                 QStringLiteral("%1 scans were saved.").arg(recorder->recordsWritten()));
        QVERIFY(note->isVisible());
    } else {
        recorder->findChild<QPushButton*>(QStringLiteral("recordStopButton"))->click();
        QVERIFY(!recorder->isRecording());
        const QString saved =
            QStringLiteral("%1 scans were saved.").arg(recorder->recordsWritten());
        QVERIFY(note->isVisible());
        QCOMPARE(note->text(), saved);

        // The user reads it there while the same connection lasts, the dock closed and opened
        // again.
        record->trigger();
        QTRY_VERIFY(!dock->isVisible());
        record->trigger();
        QTRY_VERIFY(dock->isVisible());
        QVERIFY(note->isVisible());
        QCOMPARE(note->text(), saved);
    }

    if (dropped && !cutShort) {
        QVERIFY(emulator.control("disconnect"));
        QTRY_VERIFY_WITH_TIMEOUT(!window->device.isConnected(), ConnectingFixture::kGiveUpMs);
        QTRY_VERIFY_WITH_TIMEOUT(
            window->device.isConnected() && !window->connectionWidget.isReconnectPending(),
            ConnectingFixture::kGiveUpMs);
    } else {
        window->disconnectFromSensor();
        QTRY_VERIFY_WITH_TIMEOUT(!window->device.isConnected(), ConnectingFixture::kGiveUpMs);
        QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));
    }
    QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));
    if (!record->isChecked()) {
        record->trigger();
    }
    QTRY_VERIFY(dock->isVisible());
    QVERIFY2(!note->isVisible(), qPrintable(note->text()));
    QCOMPARE(note->text(), QString());
    QVERIFY(recorder->findChild<QPushButton*>(QStringLiteral("recordStartButton"))->isEnabled());
}

void TestMainWindowModes::playWithSensor()
{
    EmulatorProcess emulator;
    QList<QByteArray> requests;
    auto window = m_fixture.scanningWindow(emulator, &requests);
    QVERIFY(window);
    RecordingTaskbar& taskbar = *m_fixture.platform.taskbar;
    QTRY_VERIFY_WITH_TIMEOUT(window->ui->actionPlay->isChecked(), ConnectingFixture::kGiveUpMs);
    QVERIFY(taskbar.visible);
    QCOMPARE(taskbar.range, qMakePair(0, 0));
    QVERIFY(taskbar.buttonsEnabled.value(TaskbarProgress::StopButton));
    QVERIFY(!taskbar.buttonsEnabled.value(TaskbarProgress::PlayButton));
    QVERIFY(!window->ui->actionReplay->isEnabled());

    window->ui->actionPlay->setChecked(false);
    QTRY_VERIFY_WITH_TIMEOUT(!taskbar.visible, ConnectingFixture::kGiveUpMs);
    QVERIFY(!window->device.measurementWorker()->isRunning());
    QVERIFY(emulator.requests(&requests));
    QVERIFY(requests.contains("ST"));
    QVERIFY(!window->ui->actionPlay->isChecked());
    QVERIFY(window->ui->actionPlay->isEnabled());
    QVERIFY(window->ui->actionReplay->isEnabled());
    QVERIFY(!window->busyLabel.isVisibleTo(window.get()));
    QVERIFY(taskbar.buttonsEnabled.value(TaskbarProgress::PlayButton));
    QVERIFY(!taskbar.buttonsEnabled.value(TaskbarProgress::StopButton));

    // The taskbar's Play button toggles the action, as a user would.
    requests.clear();
    taskbar.click(TaskbarProgress::PlayButton);
    QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));
    QTRY_VERIFY_WITH_TIMEOUT(taskbar.visible, ConnectingFixture::kGiveUpMs);
    QVERIFY(window->ui->actionPlay->isChecked());
    QVERIFY(!window->ui->actionReplay->isEnabled());
    QVERIFY(!window->ui->actionReplay->isChecked());
    QVERIFY(window->busyLabel.isVisibleTo(window.get()));
    QVERIFY(taskbar.buttonsEnabled.value(TaskbarProgress::StopButton));
}

void TestMainWindowModes::withoutSensor()
{
    auto window = m_fixture.makeWindow();
    QVERIFY(window->ui->actionMonitoring->isChecked());

    // Kept as the sensor's absence leaves it: checked, with nothing started.
    window->ui->actionPlay->setChecked(true);
    QVERIFY(window->ui->actionPlay->isChecked());
    QVERIFY(!window->device.measurementWorker()->isRunning());
    QVERIFY(!window->busyLabel.isVisibleTo(window.get()));
    window->ui->actionReplay->setEnabled(false);
    window->ui->actionPlay->setChecked(false);
    QVERIFY(window->ui->actionReplay->isEnabled());

    window->ui->actionEdition->setChecked(true);
    QVERIFY(window->ui->actionEdition->isChecked());
    QVERIFY(window->windowTitle().endsWith(QStringLiteral("[Edition mode]")));
    window->ui->actionMonitoring->setChecked(true);
    QVERIFY(window->ui->actionMonitoring->isChecked());
    QVERIFY(window->windowTitle().endsWith(QStringLiteral("[Monitor mode]")));
    QCOMPARE(window->selectedArea, -1);
    QVERIFY(m_fixture.boxes->requests().isEmpty());
}

QTEST_MAIN(TestMainWindowModes)
#include "tst_mainwindowmodes.moc"
