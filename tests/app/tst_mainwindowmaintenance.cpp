// The commands that act on the connected sensor as a whole (error erase, reboot and reconnect,
// the area-read variant, the settings report, the manual), against the emulator over TCP and a
// pseudo-terminal, with the boxes answered from a script.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QJsonDocument>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>

#include "app/applicationdirectory.h"
#include "app/configfile.h"
#include "app/mainwindow.h"
#include "app/rebootwait.h"
#include "connectingfixture.h"
#include "framework/operationprogress.h"
#include "framework/widgetuserdialogs.h"
#include "sensor/measurementlocker.h"
#include "sensor/measurementworker.h"
#include "sensor/qzelconnection.h"
#include "tests/storage/pdfprobe.h"
#include "tests/support/eventrecorder.h"
#include "tests/support/screenshot.h"
#include "tools/scrambler/scrambledcontainer.h"
#include "ui_mainwindow.h"
#include "usersettingsfile.h"

namespace {

QList<QByteArray> withPrefixes(const QList<QByteArray>& requests, const QByteArrayList& prefixes)
{
    QList<QByteArray> found;
    for (const QByteArray& request : requests) {
        for (const QByteArray& prefix : prefixes) {
            if (request.startsWith(prefix)) {
                found.append(prefix);
                break;
            }
        }
    }
    return found;
}

/// The "full" model with a short restart time, so that a reconnect test does not wait the
/// model's three seconds.
QString quickRebootModel(const QTemporaryDir& folder)
{
    return ConnectingFixture::modelWith(QStringLiteral(SKARNEL_EMULATOR_MODELS "/full.json"),
                                        R"("value": "03000")", R"("value": "00050")", folder,
                                        QStringLiteral("quick-reboot.json"));
}

/// Why the report at `path` does not keep each row on its page: an area whose row did not fit
/// its page ran under the next page's heading, and the end of a parameter too long for its line
/// was printed over the line itself. Empty when every row stays on its page.
QString rowsOffTheirPage(const QString& path)
{
    const QList<QList<PdfProbe::Word>> pages = PdfProbe::words(path);
    if (pages.size() < 2) {
        return QStringLiteral("%1 page(s), where the report runs to several").arg(pages.size());
    }
    for (int page = 0; page < pages.size(); ++page) {
        const QString clash = PdfProbe::overprinted(pages.at(page));
        if (!clash.isEmpty()) {
            return QStringLiteral("page %1: %2").arg(page + 1).arg(clash);
        }
        for (const PdfProbe::Word& word : pages.at(page)) {
            if (word.box.top() < 0) {
                return QStringLiteral("page %1: %2 above the page").arg(page + 1).arg(word.text);
            }
        }
    }
    return QString();
}

}  // namespace

class TestMainWindowMaintenance : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void errorErase_data();
    void errorErase();
    void rebootWait_data();
    void rebootWait();
    void rebootDeclined();
    void rebootFailed();
    void rebootAndReconnect_data();
    void rebootAndReconnect();
    void rebootWithoutReconnect();
    void windowClosedBeforeReconnect();
    void manualReconnectBeforeRestartWait();
    void reconnectCalledOffByUser();
    void restartTold_data();
    void restartTold();
    void restartWaitCancelled_data();
    void restartWaitCancelled();
    void restartOutlastsTheRetries();
    void linkLostBeforeTheRestart_data();
    void linkLostBeforeTheRestart();
    void areaReadVariant();
    void settingsReport_data();
    void settingsReport();
    void settingsReportCancelled();
    void settingsReportKeepsEachRowOnItsPage_data();
    void settingsReportKeepsEachRowOnItsPage();
    void manual_data();
    void manual();
    void pictures();

private:
    ConnectingFixture m_fixture;
    QTemporaryDir m_files;
};

void TestMainWindowMaintenance::initTestCase()
{
    QVERIFY(m_fixture.setUpFolder());
    QVERIFY(m_files.isValid());
    // The emulated model's profile waits two seconds after a restart; the reconnect tests
    // take it small.
    const QString profilePath = applicationDirectory() + QStringLiteral("/plugins/zx-emu-40.set");
    QJsonObject profile = loadJsonFile(profilePath);
    QVERIFY(!profile.isEmpty());
    profile.insert(QStringLiteral("startup_delay"), 20);
    QVERIFY(writeScrambledFile(profilePath, QJsonDocument(profile).toJson()));
}

void TestMainWindowMaintenance::init()
{
    m_fixture.reset();
}

void TestMainWindowMaintenance::cleanupTestCase()
{
    setApplicationDirectory(QString());
}

void TestMainWindowMaintenance::errorErase_data()
{
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<QByteArrayList>("sent");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    // The request during which the user presses Cancel; empty: none.
    QTest::addColumn<QByteArray>("cancelAt");

    const QString done = QStringLiteral("The last_error information is now reset to 0.");
    QTest::newRow("protected: switched for the erase and back")
        << QByteArray() << QByteArrayList{"PD", "EE", "PE"} << int(UserDialogs::Information) << done
        << QByteArray();
    QTest::newRow("unprotected: no mode command")
        << QByteArray("state no-protection") << QByteArrayList{"EE"}
        << int(UserDialogs::Information) << done << QByteArray();
    QTest::newRow("erase refused")
        << QByteArray("status EE 21") << QByteArrayList{"PD", "EE", "PE"}
        << int(UserDialogs::Critical)
        << QStringLiteral("Could not rest The last_error information.") << QByteArray();
    // A cancel while the slow sensor left its protection was told as an erase that failed.
    // The reply waits for the Cancel, which a loaded machine could take after a late one.
    QTest::newRow("cancelled before the erase")
        << QByteArray() << QByteArrayList{"PD", "PE"} << int(UserDialogs::Warning)
        << QStringLiteral(
               "Erasing the sensor's last error stopped: it was cancelled.\nThe "
               "sensor's last error was not erased.")
        << QByteArray("#PD");
}

void TestMainWindowMaintenance::errorErase()
{
    QFETCH(QByteArray, control);
    QFETCH(QByteArrayList, sent);
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QByteArray, cancelAt);

    EmulatorProcess* shared = m_fixture.sharedEmulator();
    QVERIFY(shared);
    EmulatorProcess& emulator = *shared;
    auto window = m_fixture.makeWindow();
    QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));
    if (!control.isEmpty()) {
        QVERIFY(emulator.control(control));
    }
    OperationProgress& overlay = window->sequenceProgress.overlay();
    const QAbstractButton* cancelButton =
        overlay.findChild<QAbstractButton*>(QStringLiteral("cancelButton"));
    {
        // The window decides from the state it last read. Before a cancel, that read is slow
        // enough to show the overlay of a lone wait, which offers no Cancel, and the erase
        // comes before the window has taken it down.
        MeasurementLocker locker(window->device.measurementWorker());
        QTimer answer;
        if (!cancelAt.isEmpty()) {
            QVERIFY(emulator.control("hold IN"));
            answer.setInterval(20);
            connect(&answer, &QTimer::timeout, &answer, [&answer, &overlay, &emulator] {
                if (overlay.isVisible()) {
                    answer.stop();
                    QVERIFY(emulator.control("release"));
                }
            });
            answer.start();
        }
        QVERIFY(window->device.updateInformation());
    }
    QList<QByteArray> requests;
    QVERIFY(emulator.requests(&requests));
    requests.clear();
    const int boxesBefore = m_fixture.boxes->requests().size();
    std::optional<CancelAfterSent> cancel;
    QObject releaser;
    bool offered = false;
    if (!cancelAt.isEmpty()) {
        QVERIFY(overlay.isVisible());
        QVERIFY(!cancelButton->isEnabled());
        QVERIFY(emulator.control("hold " + cancelAt.mid(1)));
        cancel.emplace(&overlay, &window->connectionWidget.ethernetConnection(), cancelAt);
        connect(&overlay, &OperationProgress::operationCanceled, &releaser,
                [&emulator] { QVERIFY(emulator.control("release")); });
        connect(
            &window->connectionWidget.ethernetConnection(), &QZelConnection::dataSent, &releaser,
            [&](const QByteArray& frame) {
                if (frame.startsWith(cancelAt)) {
                    offered = overlay.isVisible() && cancelButton->isEnabled();
                }
            },
            Qt::DirectConnection);
    }

    window->ui->actionErrorErase->trigger();

    // The overlay of the read before stayed up into the erase with its greyed Cancel, until the
    // erase had waited as long: a sensor slow enough to show it went silent before the Cancel.
    QVERIFY(!cancel || offered);
    QVERIFY(!cancel || cancel->pressed);
    QVERIFY(emulator.requests(&requests));
    QCOMPARE(withPrefixes(requests, {"PD", "PE", "EE"}), sent);
    QCOMPARE(m_fixture.boxes->requests().size(), boxesBefore + 1);
    QCOMPARE(int(m_fixture.boxes->requests().last().kind), kind);
    QCOMPARE(m_fixture.boxes->requests().last().text, text);
    // The worker was held for the exchange and streams again afterwards.
    QTRY_VERIFY_WITH_TIMEOUT(window->device.measurementWorker()->isRunning(),
                             ConnectingFixture::kGiveUpMs);
}

void TestMainWindowMaintenance::rebootWait_data()
{
    QTest::addColumn<QVariant>("rebootTimeout");
    QTest::addColumn<QJsonObject>("profile");
    QTest::addColumn<int>("wait");

    QTest::newRow("no parameter, no delay") << QVariant() << QJsonObject{{"product", "X"}} << 500;
    QTest::newRow("3000 + 2000") << QVariant(3000)
                                 << QJsonObject{{"product", "X"}, {"startup_delay", 2000}} << 5000;
    QTest::newRow("unreadable value counts 0")
        << QVariant(0) << QJsonObject{{"product", "X"}, {"startup_delay", 2000}} << 2000;
    QTest::newRow("no profile") << QVariant(3000) << QJsonObject() << 3000;
}

void TestMainWindowMaintenance::rebootWait()
{
    QFETCH(QVariant, rebootTimeout);
    QFETCH(QJsonObject, profile);
    QFETCH(int, wait);

    QCOMPARE(rebootWaitMilliseconds(rebootTimeout, profile), wait);
}

void TestMainWindowMaintenance::rebootDeclined()
{
    EmulatorProcess* shared = m_fixture.sharedEmulator();
    QVERIFY(shared);
    EmulatorProcess& emulator = *shared;
    auto window = m_fixture.makeWindow();
    QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));
    QList<QByteArray> requests;
    QVERIFY(emulator.requests(&requests));

    m_fixture.boxes->answer(QMessageBox::No);
    window->ui->actionReboot->trigger();

    QVERIFY(emulator.requests(&requests));
    QVERIFY(!hasRequest(requests, "RB"));
    const ScriptedUserDialogs::Request box = m_fixture.boxes->requests().last();
    QCOMPARE(box.kind, UserDialogs::Warning);
    QCOMPARE(box.text, QStringLiteral("You are going to reboot the sensor.\n"
                                      "The sensor will be disconnected"));
    QCOMPARE(box.informativeText,
             QStringLiteral("Do you want to continue with rebooting the sensor?"));
    QCOMPARE(box.defaultButton, QMessageBox::No);
    QVERIFY(window->device.isConnected());
}

void TestMainWindowMaintenance::rebootFailed()
{
    EmulatorProcess* shared = m_fixture.sharedEmulator();
    QVERIFY(shared);
    EmulatorProcess& emulator = *shared;
    auto window = m_fixture.makeWindow();
    QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));
    QVERIFY(emulator.control("status RB 12"));

    m_fixture.boxes->answer(QMessageBox::Yes);
    window->ui->actionReboot->trigger();

    const ScriptedUserDialogs::Request box = m_fixture.boxes->requests().last();
    QCOMPARE(box.kind, UserDialogs::Critical);
    QCOMPARE(box.text, QStringLiteral("The sensor reboot failed."));
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    // The live scan stopped for the restart stayed stopped after a restart that never came.
    QTRY_VERIFY_WITH_TIMEOUT(window->device.measurementWorker()->isRunning(),
                             ConnectingFixture::kGiveUpMs);
    QVERIFY(emulator.control("clear"));

    // Cancelled while the slow sensor leaves its protection: the restart was told as failed,
    // and the live scan stayed stopped. It is told as cancelled, the sensor not restarted.
    // The reply waits for the Cancel: a loaded machine held the window past a reply merely
    // late, the Cancel came after it, and the restart went out.
    QVERIFY(emulator.control("hold PD"));
    CancelAfterSent cancel(&window->sequenceProgress.overlay(),
                           &window->connectionWidget.ethernetConnection(), "#PD");
    QObject releaser;
    connect(&window->sequenceProgress.overlay(), &OperationProgress::operationCanceled, &releaser,
            [&emulator] { QVERIFY(emulator.control("release")); });
    QList<QByteArray> requests;
    QVERIFY(emulator.requests(&requests));
    const int boxes = m_fixture.boxes->requests().size();
    m_fixture.boxes->answer(QMessageBox::Yes);
    window->ui->actionReboot->trigger();
    QVERIFY(cancel.pressed);
    // The question, and the Cancel told as one.
    QStringList told;
    for (const ScriptedUserDialogs::Request& request : m_fixture.boxes->requests().mid(boxes)) {
        told << request.text;
    }
    QCOMPARE(told.join(QLatin1String(" // ")),
             QStringLiteral("You are going to reboot the sensor.\nThe sensor will be disconnected "
                            "// Restarting the sensor stopped: it was cancelled.\nThe sensor was "
                            "not restarted."));
    QCOMPARE(m_fixture.boxes->requests().constLast().kind, UserDialogs::Warning);
    QVERIFY(emulator.requests(&requests));
    QVERIFY(hasRequest(requests, "PE"));
    QVERIFY(!hasRequest(requests, "RB"));
    QVERIFY(window->device.isConnected());
    QVERIFY(window->device.isProtectionState(false));
    QTRY_VERIFY_WITH_TIMEOUT(window->device.measurementWorker()->isRunning(),
                             ConnectingFixture::kGiveUpMs);
}

void TestMainWindowMaintenance::rebootAndReconnect_data()
{
    QTest::addColumn<bool>("serial");
    QTest::newRow("tcp") << false;
    QTest::newRow("pseudo-terminal") << true;
}

void TestMainWindowMaintenance::rebootAndReconnect()
{
    QFETCH(bool, serial);

    const QString model = quickRebootModel(m_files);
    QVERIFY(!model.isEmpty());
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QByteArray port = QFile::encodeName(folder.filePath(QStringLiteral("ttyEMU0")));
    EmulatorProcess emulator;
    std::unique_ptr<MainWindow> window;
    if (serial) {
        QVERIFY(ConnectingFixture::startEmulator(emulator, EmulatorProcess::Pty,
                                                 {"--link", QString::fromLocal8Bit(port)}, model));
        m_fixture.platform.serialPorts->add(port);
        window = m_fixture.makeWindow();
        window->connectToSerialSensor(port, 115200);
    } else {
        QVERIFY(ConnectingFixture::startEmulator(emulator, EmulatorProcess::Tcp, {}, model));
        window = m_fixture.makeWindow();
        window->connectToEthernetSensor("127.0.0.1", emulator.port());
    }
    QVERIFY(window->device.isConnected());
    QSignalSpy ready(&window->connectionWidget, &ConnectionWidget::connexionReady);

    m_fixture.boxes->answer(QMessageBox::Yes);
    m_fixture.boxes->answer(QMessageBox::Yes);
    window->ui->actionReboot->trigger();

    const ScriptedUserDialogs::Request box = m_fixture.boxes->requests().last();
    QCOMPARE(box.kind, UserDialogs::Question);
    QCOMPARE(box.text, QStringLiteral("Sensor rebooted."));
    QCOMPARE(box.informativeText, QStringLiteral("Do you want to reconnect to the sensor?"));
    QCOMPARE(box.defaultButton, QMessageBox::No);
    // The sensor's 50 ms and the profile's 20 ms pass before the link is taken up again.
    QTRY_VERIFY_WITH_TIMEOUT(ready.count() > 0, ConnectingFixture::kGiveUpMs);
    QTRY_VERIFY_WITH_TIMEOUT(window->device.isConnected(), ConnectingFixture::kGiveUpMs);
    QTRY_VERIFY_WITH_TIMEOUT(window->device.measurementWorker()->isRunning(),
                             ConnectingFixture::kGiveUpMs);
    QList<QByteArray> requests;
    QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));
}

void TestMainWindowMaintenance::rebootWithoutReconnect()
{
    EmulatorProcess* shared = m_fixture.sharedEmulator();
    QVERIFY(shared);
    EmulatorProcess& emulator = *shared;
    auto window = m_fixture.makeWindow();
    QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));
    QSignalSpy ready(&window->connectionWidget, &ConnectionWidget::connexionReady);

    m_fixture.boxes->answer(QMessageBox::Yes);
    m_fixture.boxes->answer(QMessageBox::No);
    window->ui->actionReboot->trigger();

    QVERIFY(!window->device.isConnected());
    QVERIFY(window->ui->actionEthernet_connection->isEnabled());
    // Longer than the model's restart time and the profile's delay together.
    QTest::qWait(300);
    QCOMPARE(ready.count(), 0);
    QVERIFY(!window->device.isConnected());
}

void TestMainWindowMaintenance::windowClosedBeforeReconnect()
{
    const QString model = quickRebootModel(m_files);
    QVERIFY(!model.isEmpty());
    EmulatorProcess* shared = m_fixture.sharedEmulator(model);
    QVERIFY(shared);
    EmulatorProcess& emulator = *shared;
    auto window = m_fixture.makeWindow();
    QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));

    m_fixture.boxes->answer(QMessageBox::Yes);
    m_fixture.boxes->answer(QMessageBox::Yes);
    window->ui->actionReboot->trigger();
    QList<QByteArray> requests;
    QVERIFY(emulator.requests(&requests));
    QVERIFY(hasRequest(requests, "RB"));
    window.reset();

    // The reconnect would have fired by now; with the window gone it must not run (a sanitizer
    // report or a crash otherwise).
    QTest::qWait(200);
    requests.clear();
    QVERIFY(emulator.requests(&requests));
    QVERIFY2(requests.isEmpty(), requests.join(' ').constData());
}

// The reconnect after a restart came even when the user had connected again meanwhile: its
// timer closed the link under the settings read the user had started, and connected anew.
void TestMainWindowMaintenance::manualReconnectBeforeRestartWait()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QByteArray port = QFile::encodeName(folder.filePath(QStringLiteral("ttyEMU0")));
    EmulatorProcess emulator;
    QVERIFY(ConnectingFixture::startEmulator(emulator, EmulatorProcess::Pty,
                                             {"--link", QString::fromLocal8Bit(port)}));
    m_fixture.platform.serialPorts->add(port);
    auto window = m_fixture.makeWindow();
    window->connectToSerialSensor(port, 115200);
    QVERIFY(window->device.isConnected());
    QSignalSpy ready(&window->connectionWidget, &ConnectionWidget::connexionReady);

    m_fixture.boxes->answer(QMessageBox::Yes);
    m_fixture.boxes->answer(QMessageBox::Yes);
    window->ui->actionReboot->trigger();
    // The model takes three seconds to restart; the user connects again at once and reads the
    // settings, each answer so slow that the restart's wait ends under the read.
    QVERIFY(window->connectionWidget.isReconnectPending());
    window->connectToSerialSensor(port, 115200);
    QVERIFY(window->device.isConnected());
    QVERIFY(!window->connectionWidget.isReconnectPending());
    QCOMPARE(ready.count(), 1);
    QVERIFY(emulator.control("late 500 CR"));
    QList<QByteArray> requests;
    QVERIFY(emulator.requests(&requests));
    const int boxes = m_fixture.boxes->requests().size();
    window->settingsWidget->findChild<QAbstractButton*>(QStringLiteral("readButton"))->click();

    // The read went on to its end over the link it began on, and nothing came after it.
    QCOMPARE(m_fixture.boxes->requests().size(), boxes);
    QVERIFY(window->device.isConnected());
    QVERIFY(emulator.requests(&requests));
    QVERIFY(hasRequest(requests, "CR"));
    QVERIFY(!hasRequest(requests, "IN"));
    QTRY_VERIFY_WITH_TIMEOUT(window->device.measurementWorker()->isRunning(),
                             ConnectingFixture::kGiveUpMs);
    QCOMPARE(ready.count(), 1);
    QVERIFY(emulator.control("clear"));

    // A disconnect before the reconnect is due calls it off, though the restart has closed the
    // link already and the form offers no Disconnect.
    m_fixture.boxes->answer(QMessageBox::Yes);
    m_fixture.boxes->answer(QMessageBox::Yes);
    window->ui->actionReboot->trigger();
    QVERIFY(window->connectionWidget.isReconnectPending());
    window->disconnectFromSensor();
    QVERIFY(!window->connectionWidget.isReconnectPending());
    QVERIFY(!window->device.isConnected());
    QCOMPARE(ready.count(), 1);
}

// A connect or a closed window before the reconnect after a restart is due calls it off; it
// used to connect again behind the user's back.
void TestMainWindowMaintenance::reconnectCalledOffByUser()
{
    EmulatorProcess* shared = m_fixture.sharedEmulator();
    QVERIFY(shared);
    EmulatorProcess& emulator = *shared;
    auto window = m_fixture.makeWindow();
    QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));
    QSignalSpy ready(&window->connectionWidget, &ConnectionWidget::connexionReady);

    for (const bool closeWindow : {false, true}) {
        m_fixture.boxes->answer(QMessageBox::Yes);
        m_fixture.boxes->answer(QMessageBox::Yes);
        window->ui->actionReboot->trigger();
        // The model takes three seconds to restart; the sensor drops the link at once.
        QVERIFY(window->connectionWidget.isReconnectPending());
        QTRY_VERIFY_WITH_TIMEOUT(!window->device.isConnected(), ConnectingFixture::kGiveUpMs);
        QVERIFY(window->connectionWidget.isReconnectPending());
        if (closeWindow) {
            QVERIFY(window->close());
        } else {
            QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));
            QCOMPARE(ready.count(), 1);
        }
        QVERIFY(!window->connectionWidget.isReconnectPending());
    }
    QCOMPARE(ready.count(), 1);
}

void TestMainWindowMaintenance::restartTold_data()
{
    QTest::addColumn<bool>("edition");
    QTest::addColumn<QByteArray>("fault");
    // The request during which the user presses Cancel; empty: none.
    QTest::addColumn<QByteArray>("cancelAt");
    // The box after the question whether to restart.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    // Whether the restart went out.
    QTest::addColumn<bool>("restarted");

    const QString quiet = QStringLiteral(
        "The sensor received the restart command and stopped answering: it is restarting.");
    const QString stopped = QStringLiteral("Restarting the sensor stopped: it was cancelled.\n");
    const int question = UserDialogs::Question;
    QTest::newRow("confirmed") << true << QByteArray() << QByteArray() << question
                               << QStringLiteral("Sensor rebooted.") << true;
    // Told as a failed restart, although the sensor had taken the command.
    QTest::newRow("sent, then quiet")
        << true << QByteArray("hold RB") << QByteArray() << question << quiet << true;
    // The Cancel was told as nothing at all, and the window connected again quietly.
    QTest::newRow("cancelled while the sensor takes it")
        << false << QByteArray("late 2500 RB") << QByteArray("#RB") << question
        << stopped + QStringLiteral(
                         "The sensor had already taken the restart command: it is "
                         "restarting.")
        << true;
    QTest::newRow("cancelled, then quiet") << true << QByteArray("hold RB") << QByteArray("#RB")
                                           << question << stopped + quiet << true;
    QTest::newRow("cancelled before it was sent")
        << false << QByteArray("hold PD") << QByteArray("#PD") << int(UserDialogs::Warning)
        << stopped + QStringLiteral("The sensor was not restarted.") << false;
}

// What the restart tells, and what the window does after it: a restart the sensor took is
// waited for and the sensor connected again, the lost link not told as a loss, and a restart
// the user cancelled is told as cancelled.
void TestMainWindowMaintenance::restartTold()
{
    QFETCH(bool, edition);
    QFETCH(QByteArray, fault);
    QFETCH(QByteArray, cancelAt);
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(bool, restarted);

    const QString model = quickRebootModel(m_files);
    QVERIFY(!model.isEmpty());
    EmulatorProcess* shared = m_fixture.sharedEmulator(model);
    QVERIFY(shared);
    EmulatorProcess& emulator = *shared;
    auto window = m_fixture.makeWindow(edition);
    QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));
    QList<QByteArray> requests;
    QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));
    // The restart takes the sensor a moment, which the window is seen to wait through.
    QVERIFY(emulator.control("restart 1500"));
    if (!fault.isEmpty()) {
        QVERIFY(emulator.control(fault));
    }
    std::optional<CancelAfterSent> cancel;
    QObject releaser;
    if (!cancelAt.isEmpty()) {
        cancel.emplace(&window->sequenceProgress.overlay(),
                       &window->connectionWidget.ethernetConnection(), cancelAt);
        if (fault.startsWith("hold PD")) {
            connect(&window->sequenceProgress.overlay(), &OperationProgress::operationCanceled,
                    &releaser, [&emulator] { QVERIFY(emulator.control("release")); });
        }
    }
    // While the question stands and while the sensor is waited for, the status bar does not
    // tell of a link that was lost.
    QStringList linkTold;
    m_fixture.boxes->whileShown = [&](const ScriptedUserDialogs::Request&) {
        QCoreApplication::processEvents();
        linkTold << window->linkLossText();
    };
    QSignalSpy ready(&window->connectionWidget, &ConnectionWidget::connexionReady);
    m_fixture.boxes->answer(QMessageBox::Yes);
    if (restarted) {
        m_fixture.boxes->answer(QMessageBox::Yes);
    }
    const int boxes = m_fixture.boxes->requests().size();
    window->ui->actionReboot->trigger();

    QVERIFY(!cancel || cancel->pressed);
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    QCOMPARE(m_fixture.boxes->unofferedAnswers(), 0);
    const QList<ScriptedUserDialogs::Request> told = m_fixture.boxes->requests().mid(boxes);
    QCOMPARE(told.size(), 2);
    QCOMPARE(int(told.at(1).kind), kind);
    QCOMPARE(told.at(1).text, text);
    QVERIFY(emulator.requests(&requests));
    QCOMPARE(hasRequest(requests, "RB"), restarted);
    QVERIFY(emulator.control("clear"));
    if (!restarted) {
        QVERIFY(window->device.isConnected());
        QVERIFY(window->device.isProtectionState(false));
        QTRY_VERIFY_WITH_TIMEOUT(window->device.measurementWorker()->isRunning(),
                                 ConnectingFixture::kGiveUpMs);
        return;
    }
    QCOMPARE(told.at(1).informativeText, QStringLiteral("Do you want to reconnect to the sensor?"));
    QVERIFY(window->connectionWidget.isReconnectPending());
    // The sensor is waited for, and told so.
    OperationProgress& overlay = window->connectionWidget.progressOverlay();
    QTRY_VERIFY_WITH_TIMEOUT(overlay.isVisible(), ConnectingFixture::kGiveUpMs);
    QCOMPARE(overlay.findChild<QLabel*>(QStringLiteral("label"))->text(),
             QStringLiteral("Waiting for the sensor to restart..."));
    QCOMPARE(window->linkLossText(), QString());
    QVERIFY(!window->sensorErrorLabel.isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(ready.count() == 1 && window->device.isConnected() &&
                                 window->device.measurementWorker()->isRunning(),
                             15000);
    QVERIFY(!overlay.isVisible());
    QCOMPARE(linkTold, (QStringList{QString(), QString()}));
    // Back in the window's own mode, the sensor as it restarted.
    QCOMPARE(window->ui->actionEdition->isChecked(), edition);
    MeasurementLocker locker(window->device.measurementWorker());
    QCOMPARE(window->device.getInformation(true)->sensorState(),
             QByteArray(edition ? "no-protection mode" : "protection mode"));
}

void TestMainWindowMaintenance::restartWaitCancelled_data()
{
    // The showing of the overlay at which the user presses Cancel: the first while the sensor's
    // restart time runs, the second once the window tries to connect again.
    QTest::addColumn<int>("show");
    QTest::newRow("while the restart time runs") << 1;
    QTest::newRow("while connecting again") << 2;
}

// A Cancel on the reconnect after a restart said the program could not connect to the sensor.
void TestMainWindowMaintenance::restartWaitCancelled()
{
    QFETCH(int, show);

    const QString model = quickRebootModel(m_files);
    QVERIFY(!model.isEmpty());
    EmulatorProcess* shared = m_fixture.sharedEmulator(model);
    QVERIFY(shared);
    EmulatorProcess& emulator = *shared;
    setUserSetting(QStringLiteral("ConnectionRetries"), 20);
    auto window = m_fixture.makeWindow();
    QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));
    // Long enough for both showings: the window's wait is short, the sensor's restart is not.
    QVERIFY(emulator.control("restart 5000"));
    OperationProgress& overlay = window->connectionWidget.progressOverlay();
    int shows = 0;
    EventRecorder canceller(&overlay, [&](QEvent::Type type) {
        if (type == QEvent::Show && ++shows == show) {
            QMetaObject::invokeMethod(
                &overlay, [&overlay] { emit overlay.operationCanceled(); }, Qt::QueuedConnection);
        }
    });
    m_fixture.boxes->answer(QMessageBox::Yes);
    m_fixture.boxes->answer(QMessageBox::Yes);
    const int boxes = m_fixture.boxes->requests().size();
    window->ui->actionReboot->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture.boxes->requests().size() == boxes + 3, 10000);

    const ScriptedUserDialogs::Request box = m_fixture.boxes->requests().constLast();
    QCOMPARE(box.kind, UserDialogs::Warning);
    QCOMPARE(box.text, QStringLiteral("Waiting for the sensor to restart stopped: it was "
                                      "cancelled.\nThe sensor was not connected again: press "
                                      "Connect once it has restarted."));
    QVERIFY(!overlay.isVisible());
    QVERIFY(!window->connectionWidget.isReconnectPending());
    QVERIFY(!window->device.isConnected());
    QCOMPARE(window->linkLossText(), QString());
    // Nothing reaches the sensor once it is up again.
    QList<QByteArray> requests;
    QVERIFY(emulator.requests(&requests));
    QVERIFY(emulator.control("restart 0"));
    QTest::qWait(500);
    requests.clear();
    QVERIFY(emulator.requests(&requests));
    QCOMPARE(requests, QList<QByteArray>());
    QVERIFY(!window->device.isConnected());
    QCOMPARE(m_fixture.boxes->requests().size(), boxes + 3);
}

// A sensor whose restart takes longer than the connect's retries last was never reached again:
// the window gave up after its attempts with "The application could not connect to the sensor."
void TestMainWindowMaintenance::restartOutlastsTheRetries()
{
    const QString model = quickRebootModel(m_files);
    QVERIFY(!model.isEmpty());
    EmulatorProcess* shared = m_fixture.sharedEmulator(model);
    QVERIFY(shared);
    EmulatorProcess& emulator = *shared;
    // One attempt is all a connect is given; the restart takes several attempts' time.
    setUserSetting(QStringLiteral("ConnectionRetries"), 1);
    auto window = m_fixture.makeWindow();
    QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));
    QVERIFY(emulator.control("restart 3000"));
    m_fixture.boxes->answer(QMessageBox::Yes);
    m_fixture.boxes->answer(QMessageBox::Yes);
    const int boxes = m_fixture.boxes->requests().size();
    window->ui->actionReboot->trigger();
    QCOMPARE(m_fixture.boxes->requests().constLast().text, QStringLiteral("Sensor rebooted."));
    QTRY_VERIFY_WITH_TIMEOUT(
        window->device.isConnected() && window->device.measurementWorker()->isRunning(), 20000);
    QCOMPARE(m_fixture.boxes->requests().size(), boxes + 2);
    QList<QByteArray> requests;
    QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));
}

void TestMainWindowMaintenance::linkLostBeforeTheRestart_data()
{
    QTest::addColumn<QByteArray>("fault");
    QTest::newRow("dropped after leaving its protection") << QByteArray("drop PD");
    QTest::newRow("cut while its state is read") << QByteArray("cut after 1 IN");
}

// A link that went after the sensor had left its protection, before the restart command went
// out, was taken for the restart: nothing told of the loss, the window did not take the link up
// again, and the sensor stayed without its protection.
void TestMainWindowMaintenance::linkLostBeforeTheRestart()
{
    QFETCH(QByteArray, fault);

    EmulatorProcess* shared = m_fixture.sharedEmulator();
    QVERIFY(shared);
    EmulatorProcess& emulator = *shared;
    auto window = m_fixture.makeWindow(false);
    QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));
    QList<QByteArray> requests;
    QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));
    QVERIFY(window->device.isProtectionState(false));
    QVERIFY(emulator.control(fault));
    // While the loss is told, the status bar tells it as well.
    QString linkTold;
    m_fixture.boxes->whileShown = [&](const ScriptedUserDialogs::Request& box) {
        // A box the user reads runs the window's events meanwhile.
        QCoreApplication::processEvents();
        if (box.kind == UserDialogs::Critical) {
            linkTold = window->linkLossText();
        }
    };
    QSignalSpy ready(&window->connectionWidget, &ConnectionWidget::connexionReady);
    m_fixture.boxes->answer(QMessageBox::Yes);
    const int boxes = m_fixture.boxes->requests().size();
    window->ui->actionReboot->trigger();

    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    const QList<ScriptedUserDialogs::Request> told = m_fixture.boxes->requests().mid(boxes);
    QCOMPARE(told.size(), 2);
    QCOMPARE(told.at(1).kind, UserDialogs::Critical);
    QCOMPARE(told.at(1).text,
             QStringLiteral("Restarting the sensor stopped: the link to the sensor was lost.\n"
                            "The sensor was not asked to restart."));
    QCOMPARE(linkTold, QStringLiteral("The link to the sensor was lost"));
    QVERIFY(emulator.requests(&requests));
    QVERIFY(hasRequest(requests, "PD"));
    QVERIFY(!hasRequest(requests, "RB"));

    // A lost link is taken up again, and the window in monitoring mode gives the sensor its
    // protection back.
    QTRY_VERIFY_WITH_TIMEOUT(ready.count() == 1 && window->device.isConnected() &&
                                 window->device.measurementWorker()->isRunning(),
                             15000);
    QVERIFY(window->ui->actionMonitoring->isChecked());
    QCOMPARE(m_fixture.boxes->requests().size(), boxes + 2);
    QVERIFY(emulator.requests(&requests));
    QVERIFY(!hasRequest(requests, "RB"));
    QVERIFY(emulator.control("clear"));
    QList<QByteArray> held;
    QVERIFY(emulator.dump(&held));
    QVERIFY(held.contains("state protection mode"));
}

void TestMainWindowMaintenance::areaReadVariant()
{
    EmulatorProcess* shared = m_fixture.sharedEmulator();
    QVERIFY(shared);
    EmulatorProcess& emulator = *shared;
    auto window = m_fixture.makeWindow();
    QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));
    QList<QByteArray> requests;
    QVERIFY(emulator.requests(&requests));

    window->changeARMode(true);
    requests.clear();
    QVERIFY(emulator.requests(&requests));
    QVERIFY(hasRequest(requests, "xAR"));
    QVERIFY(!hasRequest(requests, "AR"));

    window->changeARMode(false);
    requests.clear();
    QVERIFY(emulator.requests(&requests));
    QVERIFY(hasRequest(requests, "AR"));
    QVERIFY(!hasRequest(requests, "xAR"));
}

void TestMainWindowMaintenance::settingsReport_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("library");

    const QString created = QStringLiteral("Report created successfully.");
    const QString failed = QStringLiteral("Report could not be created.");
    QTest::newRow("pdf") << QStringLiteral("report.pdf") << QStringLiteral("report.pdf")
                         << int(UserDialogs::Information) << created << true;
    // The filter names the PDF suffix; a report written without it did not open as one.
    QTest::newRow("without extension: the filter's suffix")
        << QStringLiteral("report") << QStringLiteral("report.pdf") << int(UserDialogs::Information)
        << created << true;
    QTest::newRow("folder is a file") << QStringLiteral("blocker/report.pdf") << QString()
                                      << int(UserDialogs::Critical) << failed << true;
    // The user was told only that the report failed, not that the printing library was missing.
    QTest::newRow("printing library missing") << QStringLiteral("report.pdf") << QString()
                                              << int(UserDialogs::Critical) << failed << false;
}

void TestMainWindowMaintenance::settingsReport()
{
    QFETCH(QString, name);
    QFETCH(QString, written);
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(bool, library);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile blocker(folder.filePath(QStringLiteral("blocker")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EmulatorProcess* shared = m_fixture.sharedEmulator();
    QVERIFY(shared);
    EmulatorProcess& emulator = *shared;
    auto window = m_fixture.makeWindow();
    QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));
    QTemporaryDir noLibrary;
    QVERIFY(noLibrary.isValid());
    if (!library) {
        window->monitorReportWidget->setLibraryFolders({noLibrary.path()});
    }

    m_fixture.boxes->answerFileName(folder.filePath(name));
    // The seconds of rendering happen under the progress overlay, which goes again after.
    ShowCounter overlay(&window->operationProgress());
    QList<QByteArray> requests;
    QVERIFY(emulator.requests(&requests));
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    window->ui->actionSettingsReport->trigger();
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    QCOMPARE(overlay.shows, 1);
    QVERIFY(!window->operationProgress().isVisible());
    // The report printed what the sensor holds, read for it, not the window's last copy.
    requests.clear();
    QVERIFY(emulator.requests(&requests));
    for (const QByteArray command : {"IN", "AR", "CR", "MR"}) {
        QVERIFY2(hasRequest(requests, command), command);
    }

    const QString told = m_fixture.boxes->requests().last().text;
    if (library) {
        QCOMPARE(told, text);
    } else {
        // The failure's own sentence first, then what is missing and where it was looked for.
        QVERIFY2(told.startsWith(text + QStringLiteral("\n\n")), qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("libskarnel_webprint.so")) &&
                     told.contains(noLibrary.path()),
                 qPrintable(told));
    }
    QCOMPARE(int(m_fixture.boxes->requests().last().kind), kind);
    QVERIFY(window->ui->actionSettingsReport->isEnabled());
    const QStringList files = QDir(folder.path()).entryList(QDir::Files);
    if (written.isEmpty()) {
        QCOMPARE(files, QStringList{QStringLiteral("blocker")});
        return;
    }
    QCOMPARE(files, (QStringList{QStringLiteral("blocker"), written}));
    QCOMPARE(QDir::currentPath(), QFileInfo(folder.path()).canonicalFilePath());
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {folder.filePath(written), QStringLiteral("-")});
    QVERIFY(pdftotext.waitForFinished(20000));
    QCOMPARE(pdftotext.exitCode(), 0);
    const QString printed = QString::fromUtf8(pdftotext.readAllStandardOutput());
    QVERIFY(printed.contains(QStringLiteral("ZX-EMU-40")));
    // It says when its values were read from the sensor: the report printed the values last
    // read, or last written, without a word of when, while the manual said it printed what the
    // sensor holds.
    const QRegularExpression read(
        QStringLiteral("Read from the sensor\\s+(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d)"));
    const QRegularExpressionMatch match = read.match(printed);
    QVERIFY2(match.hasMatch(), qPrintable(printed.left(2000)));
    const QDateTime readAt =
        QDateTime::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QVERIFY2(readAt >= before && readAt <= after, qPrintable(match.captured(1)));
    // The English report of the "full" model is also the one whose rows must each stay on
    // their page; it is rendered once, here.
    const QString offPage = rowsOffTheirPage(folder.filePath(written));
    QVERIFY2(offPage.isEmpty(), qPrintable(offPage));
}

// The report's read cancelled: nothing is printed, and the user hears what was not read.
void TestMainWindowMaintenance::settingsReportCancelled()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    EmulatorProcess* shared = m_fixture.sharedEmulator();
    QVERIFY(shared);
    EmulatorProcess& emulator = *shared;
    auto window = m_fixture.makeWindow();
    QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));
    QVERIFY(emulator.control("hold AR030"));
    OperationProgress& overlay = window->sensorAreaManager->progressOverlay();
    CancelAfterSent cancel(&overlay, &window->connectionWidget.ethernetConnection(), "#AR030");
    QObject releaser;
    connect(&overlay, &OperationProgress::operationCanceled, &releaser,
            [&emulator] { QVERIFY(emulator.control("release")); });
    const QString path = folder.filePath(QStringLiteral("report.pdf"));
    m_fixture.boxes->answerFileName(path);
    const int boxes = m_fixture.boxes->requests().size();
    QList<QByteArray> requests;
    QVERIFY(emulator.requests(&requests));
    window->ui->actionSettingsReport->trigger();

    QVERIFY(cancel.pressed);
    QVERIFY(!QFile::exists(path));
    const QList<ScriptedUserDialogs::Request> told = m_fixture.boxes->requests().mid(boxes + 1);
    QCOMPARE(told.size(), 1);
    QCOMPARE(told.first().kind, UserDialogs::Warning);
    QVERIFY2(told.first().text.startsWith(
                 QStringLiteral("Reading the areas stopped: it was cancelled.\n")),
             qPrintable(told.first().text));
    QVERIFY2(told.first().text.endsWith(
                 QStringLiteral("\nNot read either: the sensor settings and the area input "
                                "map.\nThe report was not created.")),
             qPrintable(told.first().text));
    // Nothing more was asked of the sensor after the area under way.
    requests.clear();
    QVERIFY(emulator.requests(&requests));
    const int underWay = requests.indexOf("AR030");
    QVERIFY(underWay >= 0);
    QCOMPARE(commandsOf(requests.mid(underWay + 1)), QByteArrayList());
    QVERIFY(window->ui->actionSettingsReport->isEnabled());
}

void TestMainWindowMaintenance::settingsReportKeepsEachRowOnItsPage_data()
{
    QTest::addColumn<QString>("model");
    // The languages the report is printed in, one after the other from the same window.
    QTest::addColumn<QList<bool>>("languages");

    // Every model the tool supports over Ethernet, each with parameters of its own. The English
    // report of the "full" model is the one settingsReport prints and checks.
    QTest::newRow("full, Japanese") << QStringLiteral("full") << QList<bool>{true};
    for (const char* model : {"plain", "hysteresis", "variable"}) {
        QTest::addRow("%s, English and Japanese", model)
            << QString::fromLatin1(model) << QList<bool>{false, true};
    }
}

// The report is kept as the record of what the sensor holds: an area whose row did not fit its
// page ran under the next page's heading, and its last region's parameters could not be read;
// the end of a parameter too long for its line was printed over the line itself.
void TestMainWindowMaintenance::settingsReportKeepsEachRowOnItsPage()
{
    QFETCH(QString, model);
    QFETCH(QList<bool>, languages);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    EmulatorProcess* shared = m_fixture.sharedEmulator(model);
    QVERIFY(shared);
    EmulatorProcess& emulator = *shared;
    // Each report reads the sensor anew; the window and its link serve both languages.
    auto window = m_fixture.makeWindow();
    QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));
    for (const bool japanese : languages) {
        std::unique_ptr<JapaneseCatalogue> catalogue;
        if (japanese) {
            catalogue = std::make_unique<JapaneseCatalogue>();
            QVERIFY(catalogue->isInstalled());
        }

        const QString path = folder.filePath(japanese ? QStringLiteral("report-ja.pdf")
                                                      : QStringLiteral("report.pdf"));
        const int boxes = m_fixture.boxes->requests().size();
        m_fixture.boxes->answerFileName(path);
        window->ui->actionSettingsReport->trigger();
        // The file name asked for, then the outcome told.
        QCOMPARE(m_fixture.boxes->requests().size(), boxes + 2);
        QCOMPARE(int(m_fixture.boxes->requests().last().kind), int(UserDialogs::Information));
        if (!japanese) {
            QCOMPARE(m_fixture.boxes->requests().last().text,
                     QStringLiteral("Report created successfully."));
        }

        const QString offPage = rowsOffTheirPage(path);
        QVERIFY2(offPage.isEmpty(), qPrintable((japanese ? QStringLiteral("Japanese, ")
                                                         : QStringLiteral("English, ")) +
                                               offPage));
    }
}

void TestMainWindowMaintenance::manual_data()
{
    QTest::addColumn<bool>("japanese");
    QTest::addColumn<bool>("present");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("told");

    const QString missing = QStringLiteral("The application could not open the manual file in %1.");
    // The file was there, yet the box said it could not be opened "in" its folder, and not
    // that no program on the computer opens PDF files.
    const QString noViewer = QStringLiteral(
        "The manual is the file %1, but no application to open PDF files is installed. Install a "
        "PDF viewer, or open the file with a program that reads PDF files.");
    QTest::newRow("english, present") << false << true << int(DocumentOpener::Opened) << QString();
    QTest::newRow("japanese, present") << true << true << int(DocumentOpener::Opened) << QString();
    QTest::newRow("missing") << false << false << int(DocumentOpener::NotFound) << missing;
    QTest::newRow("present, no PDF viewer")
        << false << true << int(DocumentOpener::NoApplication) << noViewer;
}

void TestMainWindowMaintenance::manual()
{
    QFETCH(bool, japanese);
    QFETCH(bool, present);
    QFETCH(int, outcome);
    QFETCH(QString, told);

    const QString name =
        japanese ? QStringLiteral("UserManual_jp.pdf") : QStringLiteral("UserManual_en.pdf");
    const QString path = applicationDirectory() + QStringLiteral("/manual/") + name;
    QFile::remove(path);
    if (present) {
        QVERIFY(QDir().mkpath(applicationDirectory() + QStringLiteral("/manual")));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    m_fixture.platform.documentOpener->answer = DocumentOpener::Outcome(outcome);
    auto window = m_fixture.makeWindow();
    (japanese ? window->ui->actionJapanese : window->ui->actionEnglish)->setChecked(true);

    window->ui->actionManual->trigger();

    QCOMPARE(m_fixture.platform.documentOpener->opened, QList<QUrl>{QUrl::fromLocalFile(path)});
    QCOMPARE(m_fixture.platform.documentOpener->opened.first().toString(),
             QStringLiteral("file://") + path);
    if (told.isEmpty()) {
        QVERIFY(m_fixture.boxes->requests().isEmpty());
    } else {
        QCOMPARE(m_fixture.boxes->requests().size(), 1);
        QCOMPARE(m_fixture.boxes->requests().first().kind, UserDialogs::Critical);
        QCOMPARE(m_fixture.boxes->requests().first().text, told.arg(path));
    }
    QFile::remove(path);
}

// The boxes as the desktop shows them, grabbed while they are open.
void TestMainWindowMaintenance::pictures()
{
    EmulatorProcess* shared = m_fixture.sharedEmulator();
    QVERIFY(shared);
    EmulatorProcess& emulator = *shared;
    auto window = m_fixture.makeWindow();
    WidgetUserDialogs desktop;

    // Each action with the boxes it brings up, one name and answer per box in their order.
    struct Shot
    {
        QAction* action;
        QByteArray control;
        QList<QPair<QString, QMessageBox::StandardButton>> boxes;
        /// What the desktop makes of the manual.
        DocumentOpener::Outcome manual = DocumentOpener::NotFound;
    };
    const QList<Shot> shots = {
        {window->ui->actionErrorErase,
         "status EE 21",
         {{QStringLiteral("maintenance_error_erase_failed"), QMessageBox::Ok}}},
        {window->ui->actionReboot,
         "status RB 12",
         {{QStringLiteral("maintenance_reboot_question"), QMessageBox::Yes},
          {QStringLiteral("maintenance_reboot_failed"), QMessageBox::Ok}}},
        // A sensor that takes the restart and goes quiet; let go.
        {window->ui->actionReboot,
         "hold RB",
         {{QString(), QMessageBox::Yes},
          {QStringLiteral("maintenance_restart_quiet_question"), QMessageBox::No}}},
        {window->ui->actionManual,
         {},
         {{QStringLiteral("maintenance_manual_missing"), QMessageBox::Ok}}},
        {window->ui->actionManual,
         {},
         {{QStringLiteral("maintenance_manual_no_viewer"), QMessageBox::Ok}},
         DocumentOpener::NoApplication},
        // Last: the sensor restarts and is let go.
        {window->ui->actionReboot,
         "clear",
         {{QString(), QMessageBox::Yes},
          {QStringLiteral("maintenance_reconnect_question"), QMessageBox::No}}},
    };
    for (const bool japanese : {false, true}) {
        window->setDialogs(m_fixture.boxes.get());
        QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));
        window->setDialogs(&desktop);
        std::unique_ptr<JapaneseCatalogue> catalogue;
        if (japanese) {
            catalogue = std::make_unique<JapaneseCatalogue>();
            QVERIFY(catalogue->isInstalled());
        }
        for (const Shot& shot : shots) {
            if (!shot.control.isEmpty()) {
                QVERIFY(emulator.control(shot.control));
            }
            m_fixture.platform.documentOpener->answer = shot.manual;
            int next = 0;
            QStringList saved;
            // Each box is grabbed and closed from the event loop it runs.
            std::function<void()> grabAndClose = [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box) {
                    QTimer::singleShot(10, grabAndClose);
                    return;
                }
                const auto& [name, answer] = shot.boxes.at(next++);
                if (!name.isEmpty()) {
                    settleLayouts();
                    saved.append(
                        saveScreenshot(box->grab().toImage(),
                                       name + (japanese ? QStringLiteral("_ja") : QString())));
                }
                // A click, as the user's: the box answers the button that was clicked.
                box->button(answer)->click();
                if (next < shot.boxes.size()) {
                    QTimer::singleShot(0, grabAndClose);
                }
            };
            QTimer::singleShot(0, grabAndClose);
            shot.action->trigger();
            QCOMPARE(next, shot.boxes.size());
            QVERIFY(!saved.contains(QString()));
            QVERIFY(emulator.control("clear"));
            if (!window->device.isConnected()) {
                window->setDialogs(m_fixture.boxes.get());
                QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));
                window->setDialogs(&desktop);
            }
        }
        // The sensor is waited for after its restart.
        window->setDialogs(m_fixture.boxes.get());
        m_fixture.boxes->answer(QMessageBox::Yes);
        m_fixture.boxes->answer(QMessageBox::Yes);
        window->ui->actionReboot->trigger();
        OperationProgress& overlay = window->connectionWidget.progressOverlay();
        QTRY_VERIFY_WITH_TIMEOUT(overlay.isVisible(), ConnectingFixture::kGiveUpMs);
        QVERIFY(!saveScreenshot(&overlay, QStringLiteral("maintenance_restart_wait") +
                                              (japanese ? QStringLiteral("_ja") : QString()))
                     .isEmpty());
        window->disconnectFromSensor();
        QVERIFY(!overlay.isVisible());
        QVERIFY(!window->device.isConnected());
    }
    window->setDialogs(m_fixture.boxes.get());
}

QTEST_MAIN(TestMainWindowMaintenance)
#include "tst_mainwindowmaintenance.moc"
