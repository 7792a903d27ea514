// The main window connecting to a sensor, end to end against the emulator: the welcome dialog
// and the shortcuts, the checks and reads after the link is handed over, and the links given up.
#include <QAction>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "app/applicationdirectory.h"
#include "app/mainwindow.h"
#include "app/serialconnectionwidget.h"
#include "connectingfixture.h"
#include "sensor/kivinformation.h"
#include "sensor/measurementworker.h"
#include "sensor/qzelconnection.h"
#include "tests/support/emulatordevice.h"
#include "tests/support/screenshot.h"
#include "ui_mainwindow.h"
#include "usersettingsfile.h"

namespace {

const QString kNotSupported = QStringLiteral("The connected sensor is not supported.");
const QString kTooLong = QStringLiteral("The sensor is taking too long to initialize itself");
const QString kNoInformation = QStringLiteral(
    "The sensor's information could not be received.\nPlease check that your sensor supports "
    "area setting.");

}  // namespace

class TestMainWindowConnecting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void connectsFromWelcomeDialog_data();
    void connectsFromWelcomeDialog();
    void plugAndPlayProductConnects();
    void givenUpLinks_data();
    void givenUpLinks();
    void unreadableParameters();
    void refusedAreaReadsStayMarked_data();
    void refusedAreaReadsStayMarked();
    void nothingRead_data();
    void nothingRead();
    void connectShortcuts_data();
    void connectShortcuts();
    void welcomeDialogWaitsForAConnectAtStart();
    void errorStateAtConnect();
    void projectMismatchBoxes_data();
    void projectMismatchBoxes();
    void perAreaSettingsSwitched_data();
    void perAreaSettingsSwitched();

private:
    ConnectingFixture m_fixture;
};

void TestMainWindowConnecting::initTestCase()
{
    QVERIFY(m_fixture.setUpFolder());
}

void TestMainWindowConnecting::init()
{
    m_fixture.reset();
}

void TestMainWindowConnecting::cleanupTestCase()
{
    setApplicationDirectory(QString());
}

void TestMainWindowConnecting::connectsFromWelcomeDialog_data()
{
    QTest::addColumn<bool>("edition");
    QTest::addColumn<QByteArray>("state");
    QTest::addColumn<QByteArray>("protectionCommand");

    QTest::newRow("monitoring, unprotected")
        << false << QByteArray("no-protection") << QByteArray("PE");
    QTest::newRow("edition, protected") << true << QByteArray("protection") << QByteArray("PD");
}

void TestMainWindowConnecting::connectsFromWelcomeDialog()
{
    QFETCH(bool, edition);
    QFETCH(QByteArray, state);
    QFETCH(QByteArray, protectionCommand);

    m_fixture.platform.serialPorts->add("ttyUSB3");
    EmulatorProcess* shared = m_fixture.sharedEmulator();
    QVERIFY(shared);
    EmulatorProcess& emulator = *shared;
    QVERIFY(emulator.control("state " + state));
    auto window = m_fixture.makeWindow(edition);
    ShowCounter overlay(&window->operationProgress());

    // As the user does it: the welcome dialog comes up, its Ethernet tab, address, connect.
    WelcomeDialog& welcome = window->welcomeDialog;
    QTRY_VERIFY_WITH_TIMEOUT(welcome.isVisible(), ConnectingFixture::kGiveUpMs);
    auto* tabs = welcome.findChild<QTabWidget*>("connectionTab");
    tabs->setCurrentWidget(welcome.findChild<QWidget*>("ethernetTab"));
    auto* form = welcome.findChild<EthernetConnectionWidget*>();
    form->setAddress("127.0.0.1");
    form->setPort(emulator.port());
    welcome.findChild<QPushButton*>("connectButton")->click();

    QVERIFY(window->device.isConnected());
    QVERIFY(!welcome.isVisible());
    // The fresh project holds no area of the user's to adjust to the sensor's count, though
    // edition mode has shown its list; nor any change that the sensor's values would replace.
    QCOMPARE(m_fixture.boxes->requests().size(), 0);
    QCOMPARE(overlay.shows, 0);

    QList<QByteArray> requests;
    QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));
    // The wait, the parameters, the range-only probe, then the areas, settings and map.
    QVERIFY(requests.contains("ST"));
    QVERIFY(requests.indexOf("ST") < requests.indexOf("CL"));
    QVERIFY(hasRequest(requests, "CL"));
    QVERIFY(requests.contains("GR0"));
    QVERIFY(hasRequest(requests, "AR"));
    QVERIFY(hasRequest(requests, "MR"));
    QVERIFY(requests.indexOf("CL") < requests.indexOf("GR0"));
    QVERIFY(requests.indexOf("GR0") < requests.indexOf(QByteArray("MR")));
    if (!protectionCommand.isEmpty()) {
        QVERIFY(requests.contains(protectionCommand));
    }
    QVERIFY(window->device.measurementWorker()->isRunning());
    // The sensor itself is in the protection state of the mode.
    window->device.measurementWorker()->stopMeasurement();
    QCOMPARE(window->device.isProtectionState(true), !edition);
    QCOMPARE(window->device.isNoProtectionState(false), edition);
    QCOMPARE(userSetting("SerialPort").toString(), QStringLiteral("ttyUSB3"));
    QCOMPARE(window->ui->actionSettingsReport->isEnabled(), true);
    QCOMPARE(window->ui->actionRead->isEnabled(), edition);
    QCOMPARE(window->ui->editionDock->isVisible(), edition);

    // The user's disconnect stops the worker before the link goes.
    window->disconnectFromSensor();
    QVERIFY(!window->device.isConnected());
    QVERIFY(!window->device.measurementWorker()->isRunning());
}

void TestMainWindowConnecting::plugAndPlayProductConnects()
{
    EmulatorProcess emulator;
    QVERIFY(
        ConnectingFixture::startEmulator(emulator, EmulatorProcess::Tcp, {"--pnp"}, "hysteresis"));
    auto window = m_fixture.makeWindow();
    QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));
    QCOMPARE(window->device.getInformation(false)->productName(), QByteArray("ZX-EMU-20P"));
    QCOMPARE(m_fixture.texts(), QStringList());
    QList<QByteArray> requests;
    QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));
}

void TestMainWindowConnecting::givenUpLinks_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<QString>("box");

    QTest::newRow("unsupported product") << "round" << QByteArray() << kNotSupported;
    QTest::newRow("never ready") << "full" << QByteArray("starting 1000") << kTooLong;
    QTest::newRow("information refused") << "full" << QByteArray("status IN 21") << kNoInformation;
}

void TestMainWindowConnecting::givenUpLinks()
{
    QFETCH(QString, model);
    QFETCH(QByteArray, control);
    QFETCH(QString, box);

    EmulatorProcess* shared = m_fixture.sharedEmulator(model);
    QVERIFY(shared);
    EmulatorProcess& emulator = *shared;
    if (!control.isEmpty()) {
        QVERIFY(emulator.control(control));
    }
    auto window = m_fixture.makeWindow();
    window->welcomeDialog.hide();

    QVERIFY(!ConnectingFixture::connectEthernet(*window, emulator));
    QCOMPARE(m_fixture.texts(), QStringList{box});
    QCOMPARE(m_fixture.boxes->requests().at(0).kind, UserDialogs::Critical);
    QVERIFY(!window->connectionWidget.ethernetConnection().isOpen());
    QVERIFY(window->device.connection() == nullptr);
    // The user is offered the way in again.
    QVERIFY(window->welcomeDialog.isVisible());
    QList<QByteArray> requests;
    QVERIFY(emulator.requests(&requests));
    QVERIFY(!hasRequest(requests, "CL"));
    QVERIFY(!hasRequest(requests, "GT"));
}

void TestMainWindowConnecting::unreadableParameters()
{
    EmulatorProcess* shared = m_fixture.sharedEmulator();
    QVERIFY(shared);
    EmulatorProcess& emulator = *shared;
    QVERIFY(emulator.control("status CL 21"));
    auto window = m_fixture.makeWindow();
    QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));
    QVERIFY(m_fixture.texts().contains("The sensor's parameters could not be received."));
    // The connection goes on to measure.
    QList<QByteArray> requests;
    QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));
}

void TestMainWindowConnecting::refusedAreaReadsStayMarked_data()
{
    QTest::addColumn<bool>("edition");
    QTest::newRow("monitoring") << false;
    QTest::newRow("edition") << true;
}

// The areas the sensor refused to give at a connect were named in a box, and their marks went
// at once: the sensor's copy the connect then put in the project is no copy of the sensor's,
// and nothing on the area list said so.
void TestMainWindowConnecting::refusedAreaReadsStayMarked()
{
    QFETCH(bool, edition);
    EmulatorProcess* shared = m_fixture.sharedEmulator();
    QVERIFY(shared);
    EmulatorProcess& emulator = *shared;
    QVERIFY(emulator.control("status AR 01"));
    auto window = m_fixture.makeWindow(edition);
    QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));
    QVERIFY(m_fixture.texts().join('\n').contains("Area reading had errors."));
    QVERIFY(window->areaTableModel->rowCount() > 2);
    const auto allMarked = [&window] {
        for (int row = 1; row < window->areaTableModel->rowCount(); ++row) {
            if (!window->areaTableModel->hasAreaError(row)) {
                return false;
            }
        }
        return true;
    };
    QVERIFY(allMarked());
    // The user goes to the areas to set them up again: they are still marked there.
    if (!edition) {
        window->ui->actionEdition->trigger();
        QVERIFY(window->ui->editionDock->isVisible());
        QVERIFY(allMarked());
    }
    // Nothing was written to the sensor on the way.
    QList<QByteArray> requests;
    QVERIFY(emulator.requests(&requests));
    QVERIFY(!hasRequest(requests, "AW"));
}

void TestMainWindowConnecting::nothingRead_data()
{
    QTest::addColumn<bool>("chord");
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("read");

    QTest::newRow("chord held") << true << "full" << false;
    QTest::newRow("QV product") << false << "qv" << false;
}

void TestMainWindowConnecting::nothingRead()
{
    QFETCH(bool, chord);
    QFETCH(QString, model);
    QFETCH(bool, read);

    QString modelFile = "full";
    QTemporaryDir models;
    if (model == "qv") {
        QFile builtIn(QStringLiteral(SKARNEL_EMULATOR_MODELS "/full.json"));
        QVERIFY(builtIn.open(QIODevice::ReadOnly));
        QByteArray json = builtIn.readAll();
        json.replace("\"ZX-EMU-40\"", "\"ZX-QV-40\"");
        modelFile = models.filePath("qv.json");
        QFile file(modelFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(json);
    }
    m_fixture.platform.connectChord->held = chord;
    EmulatorProcess* shared = m_fixture.sharedEmulator(modelFile);
    QVERIFY(shared);
    EmulatorProcess& emulator = *shared;
    auto window = m_fixture.makeWindow();
    QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));

    QList<QByteArray> requests;
    QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));
    QCOMPARE(hasRequest(requests, "AR"), read);
    QCOMPARE(m_fixture.texts(), QStringList());
}

void TestMainWindowConnecting::connectShortcuts_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("link");
    QTest::addColumn<bool>("painted");
    const int shift = int(Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("Ctrl+Shift+C") << shift << int(EmulatorProcess::Tcp) << true;
    QTest::newRow("Ctrl+Alt+Shift+C")
        << int(Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)
        << int(EmulatorProcess::Tcp) << true;
    QTest::newRow("serial, saved port") << shift << int(EmulatorProcess::Pty) << true;
    QTest::newRow("serial, before the first paint") << shift << int(EmulatorProcess::Pty) << false;
}

void TestMainWindowConnecting::connectShortcuts()
{
    QFETCH(int, modifiers);
    QFETCH(int, link);
    QFETCH(bool, painted);

    EmulatorProcess emulator;
    QTemporaryDir folder;
    const QByteArray port = QFile::encodeName(folder.filePath(QStringLiteral("ttyEMU0")));
    if (link == EmulatorProcess::Pty) {
        QVERIFY(ConnectingFixture::startEmulator(emulator, EmulatorProcess::Pty,
                                                 {"--link", QString::fromLocal8Bit(port)}));
        m_fixture.platform.serialPorts->add("/dev/ttyS0");
        m_fixture.platform.serialPorts->add(port);
        setUserSetting(QStringLiteral("SerialPort"), QString::fromLocal8Bit(port));
    } else {
        QVERIFY(ConnectingFixture::startEmulator(emulator, EmulatorProcess::Tcp));
    }
    auto window = m_fixture.makeWindow();
    if (link == EmulatorProcess::Tcp) {
        window->ui->actionEthernet_connection->setChecked(true);
        window->ethernetConnectionWidget.setAddress("127.0.0.1");
        window->ethernetConnectionWidget.setPort(emulator.port());
    }
    if (painted) {
        // The welcome dialog opens half a second after start: hidden before it opened, it
        // opened later on a loaded machine and took the shortcut from the window.
        QTRY_VERIFY_WITH_TIMEOUT(window->welcomeDialog.isVisible(), ConnectingFixture::kGiveUpMs);
        window->welcomeDialog.hide();
    }
    QApplication::setActiveWindow(window.get());
    if (painted) {
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    if (link == EmulatorProcess::Pty) {
        // The ports are listed once the window has been painted, the one last used on top and
        // selected; a connect asked for before that must not find the box empty.
        const QByteArray shown =
            painted ? port : SerialConnectionWidget::placeholderText().toUtf8();
        QTRY_COMPARE_WITH_TIMEOUT(window->serialConnectionWidget.device(), shown,
                                  ConnectingFixture::kGiveUpMs);
    }

    QTest::keyClick(window.get(), Qt::Key_C, Qt::KeyboardModifiers(modifiers));
    QVERIFY(window->device.isConnected());
    QList<QByteArray> requests;
    QVERIFY(ConnectingFixture::waitForScans(emulator, &requests));
    // Reading everything: the chord is the key-state probe's business, not the shortcut's.
    QVERIFY(hasRequest(requests, "AR"));
    if (link == EmulatorProcess::Pty) {
        QCOMPARE(window->serialConnectionWidget.device(), port);
        QCOMPARE(window->connectionWidget.serialConnection().name(), port);
    }
}

// The user connects through the shortcut at once, and the sensor is slow to answer: the welcome
// dialog's time comes in the middle of the exchange. It comes up once the connect is over, never
// over it, where it offered a connect of its own.
void TestMainWindowConnecting::welcomeDialogWaitsForAConnectAtStart()
{
    EmulatorProcess* shared = m_fixture.sharedEmulator();
    QVERIFY(shared);
    EmulatorProcess& emulator = *shared;
    QVERIFY(emulator.control("late 1200 ST"));
    QElapsedTimer clock;
    clock.start();
    auto window = m_fixture.makeWindow();
    window->ui->actionEthernet_connection->setChecked(true);
    window->ethernetConnectionWidget.setAddress("127.0.0.1");
    window->ethernetConnectionWidget.setPort(emulator.port());
    QApplication::setActiveWindow(window.get());
    WelcomeDialog& welcome = window->welcomeDialog;
    bool shownMeanwhile = false;
    QTimer look;
    connect(&look, &QTimer::timeout, window.get(), [&] { shownMeanwhile |= welcome.isVisible(); });
    look.start(10);

    QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    look.stop();
    QVERIFY(window->device.isConnected());
    // Else the dialog's time had not come while connecting, and nothing was tried.
    QVERIFY(clock.elapsed() > 700);
    QVERIFY(!shownMeanwhile);
    QTRY_VERIFY_WITH_TIMEOUT(welcome.isVisible(), ConnectingFixture::kGiveUpMs);
}

void TestMainWindowConnecting::errorStateAtConnect()
{
    EmulatorProcess* shared = m_fixture.sharedEmulator();
    QVERIFY(shared);
    EmulatorProcess& emulator = *shared;
    QVERIFY(emulator.control("state error area.lost"));
    auto window = m_fixture.makeWindow();
    QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));
    QVERIFY(window->device.isErrorState(false));
    QCOMPARE(window->areaSelector->currentSelectedIndex(), 0);
    QVERIFY(!window->device.measurementWorker()->isRunning());
    QList<QByteArray> requests;
    QVERIFY(emulator.requests(&requests));
    QVERIFY(!hasRequest(requests, "GT"));
    QVERIFY(!requests.contains("PE") && !requests.contains("PD"));
}

void TestMainWindowConnecting::projectMismatchBoxes_data()
{
    QTest::addColumn<QByteArray>("offline");
    QTest::addColumn<bool>("virgin");
    QTest::addColumn<QStringList>("notices");

    const QString count = QStringLiteral(
        "The connected sensor and the current project have different area count.\nThe current "
        "area count will be adjusted.");
    const QString range = QStringLiteral(
        "The current project is for OLD-1.\nThe connected sensor's maximum distance is the valid "
        "range.\nPlease review all areas before writing them.");
    QTest::newRow("untouched project") << QByteArray("max_areas,1=8") << true << QStringList();
    QTest::newRow("edited project, other count")
        << QByteArray("max_areas,1=8") << false << QStringList{count};
    QTest::newRow("longer range before")
        << QByteArray("product_name,5=OLD-1:area_max_range,2=FFFF") << true << QStringList{range};
    // With no range before (and none to fall back on), nothing is said about it.
    QTest::newRow("no range before")
        << QByteArray("product_name,5=OLD-1:area_max_range,2=0:max_range,2=0") << true
        << QStringList();
}

void TestMainWindowConnecting::projectMismatchBoxes()
{
    QFETCH(QByteArray, offline);
    QFETCH(bool, virgin);
    QFETCH(QStringList, notices);

    // The boxes come before anything is read; the chord spares reading the areas.
    m_fixture.platform.connectChord->held = true;
    EmulatorProcess* shared = m_fixture.sharedEmulator();
    QVERIFY(shared);
    EmulatorProcess& emulator = *shared;
    auto window = m_fixture.makeWindow();
    window->device.loadInformation(offline);
    window->areaTableModel->setItemCount(window->device.getInformation(false)->maxAreas());
    window->areaSelector->setVirgin(virgin);
    QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));
    QCOMPARE(m_fixture.texts(), notices);
}

void TestMainWindowConnecting::perAreaSettingsSwitched_data()
{
    QTest::addColumn<QByteArray>("offline");
    QTest::addColumn<QString>("kind");

    // The emulated sensor's first area is given two regions with different parameters. A fresh
    // program warned about the settings of a project nobody had made.
    QTest::newRow("fresh program") << QByteArray() << QString();
    QTest::newRow("project of a sensor with sections")
        << QByteArray("product_name,5=ZX-EMU-40") << "Region";
}

void TestMainWindowConnecting::perAreaSettingsSwitched()
{
    QFETCH(QByteArray, offline);
    QFETCH(QString, kind);
    // Regions compare their parameters only once the area table has the profile's region
    // parameter model, which the window gives it when it takes the sensor's capabilities.

    // The first region's on-delay (the first field after the address) is changed on the
    // sensor before the window connects.
    EmulatorDevice sensor;
    QVERIFY2(sensor.start(EmulatorProcess::Tcp), qPrintable(sensor.errorString()));
    QByteArray packet = sensor.device().getRegion(1, 0, AreaSensor::RetroReflectorMode);
    QVERIFY2(packet.startsWith("010000"), packet.constData());
    packet.replace(3, 3, "064");
    QVERIFY(sensor.device().setArea(packet, AreaSensor::RetroReflectorMode));
    sensor.link()->close();
    EmulatorProcess& emulator = sensor.emulator();
    QList<QByteArray> ignored;
    QVERIFY(emulator.requests(&ignored));
    auto window = m_fixture.makeWindow();
    if (!offline.isEmpty()) {
        window->device.loadInformation(offline);
        // A project of the user's for that sensor: only such a one has settings to be told of.
        window->areaInputMapWidget->setContent(editedMap(window->areaInputMapWidget->content()));
    }
    window->applicationSettingsDialog.setSettingsPerArea(true);
    QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));

    const QString warning = QStringLiteral(
        "The current project has incompatible settings with the connected sensor.\nPer area "
        "parameters setting is active.\nThe application setting is switched to per %1 "
        "parameters.");
    QCOMPARE(m_fixture.texts(), kind.isEmpty() ? QStringList() : QStringList{warning.arg(kind)});
    QVERIFY(!window->applicationSettingsDialog.isSettingsPerArea());
}

QTEST_MAIN(TestMainWindowConnecting)
#include "tst_mainwindowconnecting.moc"
