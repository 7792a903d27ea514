#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "app/baudratemodel.h"
#include "app/connectionwidget.h"
#include "app/ethernetconnectionwidget.h"
#include "app/serialconnectionwidget.h"
#include "support/emulatorprocess.h"
#include "support/fakeplatform.h"
#include "support/scripteduserdialogs.h"
#include "usersettingsfile.h"

namespace {

const QString kFailure = QStringLiteral("The application could not connect to the sensor.");

/// The connection manager with its two forms, as the main window sets them up, listing the
/// test's own serial ports and answering its message boxes from a script.
struct Manager
{
    Manager()
        : ports(std::make_shared<FakeSerialPorts>())
        , widget(nullptr, ports)
    {
        rates.load(QJsonDocument::fromJson(R"([{"title": "115200", "value": 115200}])").array());
        serial.setBaudrateModel(&rates, 115200);
        widget.setDialogs(&dialogs);
        widget.setSerialConnection(&serial);
        widget.setEthernetConnection(&ethernet);
    }

    /// The overlay's count of failed attempts.
    QLabel* overlayLabel() { return widget.progressOverlay().findChild<QLabel*>("detailLabel"); }
    QList<ScriptedUserDialogs::Request> boxes() const { return dialogs.requests(); }

    std::shared_ptr<FakeSerialPorts> ports;
    BaudrateModel rates;
    ScriptedUserDialogs dialogs;
    ConnectionWidget widget;
    SerialConnectionWidget serial;
    EthernetConnectionWidget ethernet;
};

bool buttonEnabled(QWidget& form, const char* name)
{
    return form.findChild<QToolButton*>(QString::fromLatin1(name))->isEnabled();
}

/// A TCP port on which nothing listens: connects to it are refused at once.
constexpr ushort kClosedPort = 1;

}  // namespace

class TestConnectionWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void availablePorts_data();
    void availablePorts();
    void rescan();
    void connectsAtFirstAttempt();
    void failure_data();
    void failure();
    void cancelDuringAttempts();
    void attemptsShowProgress_data();
    void attemptsShowProgress();
    void connectsAfterRefusals();
    void disconnectOnRequest();
    void disconnectSensorWithoutLink();
    void connectByTypeOtherValues();
    void lostLink_data();
    void lostLink();
    void linkChangesReachTheForms();

private:
    bool startEmulator(EmulatorProcess& emulator, EmulatorProcess::Link link,
                       const QStringList& arguments = QStringList());
};

void TestConnectionWidget::initTestCase()
{
    useTestSettingsLocation();
}

void TestConnectionWidget::init()
{
    clearUserSettings();
    setUserSetting("ConnectionRetries", 3);
}

bool TestConnectionWidget::startEmulator(EmulatorProcess& emulator, EmulatorProcess::Link link,
                                         const QStringList& arguments)
{
    if (!emulator.start(link, "full", arguments)) {
        qWarning() << "emulator:" << emulator.errorString();
        return false;
    }
    return true;
}

void TestConnectionWidget::availablePorts_data()
{
    QTest::addColumn<QByteArray>("port");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("manufacturer");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("plain port") << QByteArray("COM3") << "USB Serial"
                                << "FTDI" << QStringList{"COM3"};
    QTest::newRow("manufacturer any case") << QByteArray("COM4") << ""
                                           << "TAVRIN Corp." << QStringList{"COM4 [Tavrin]"};
    QTest::newRow("description any case") << QByteArray("ttyACM0") << "ZEL Series sensor"
                                          << "" << QStringList{"ttyACM0 [Tavrin]"};
    QTest::newRow("linux adapter") << QByteArray("ttyUSB1") << ""
                                   << "" << QStringList{"ttyUSB1"};
    QTest::newRow("emulator link") << QByteArray("/tmp/x/ttyEMU0") << ""
                                   << "" << QStringList{"/tmp/x/ttyEMU0"};
    QTest::newRow("pseudo-terminal") << QByteArray("/dev/pts/4") << ""
                                     << "tavrin" << QStringList{};
    QTest::newRow("printer") << QByteArray("lp0") << ""
                             << "" << QStringList{};
}

void TestConnectionWidget::availablePorts()
{
    QFETCH(QByteArray, port);
    QFETCH(QString, description);
    QFETCH(QString, manufacturer);
    QFETCH(QStringList, entries);

    FakeSerialPorts ports;
    ports.add(port, description, manufacturer);
    QCOMPARE(ConnectionWidget::availablePorts(" [Tavrin]", ports), entries);
}

void TestConnectionWidget::rescan()
{
    Manager manager;
    QSignalSpy available(&manager.widget, &ConnectionWidget::connexionAvailable);
    manager.ports->add("/dev/pts/3");
    manager.ports->add("lp0");
    manager.serial.rescanPressed();
    QCOMPARE(available.count(), 0);
    QCOMPARE(manager.serial.device(), QByteArray("-- press rescan --"));

    manager.ports->add("ttyUSB0");
    manager.serial.rescanPressed();
    QCOMPARE(available.count(), 1);
    QCOMPARE(manager.serial.device(), QByteArray("ttyUSB0"));
}

void TestConnectionWidget::connectsAtFirstAttempt()
{
    EmulatorProcess emulator;
    QVERIFY(startEmulator(emulator, EmulatorProcess::Tcp));
    Manager manager;
    QSignalSpy ready(&manager.widget, &ConnectionWidget::connexionReady);
    QSignalSpy attempts(&manager.widget.ethernetConnection(), &QZelConnection::connecting);

    manager.widget.setAddress("127.0.0.1");
    manager.widget.setPort(emulator.port());
    manager.widget.connectByType(ConnectionWidget::ETHERNET_CONNECTION);

    QCOMPARE(ready.count(), 1);
    QZelConnection* link = &manager.widget.ethernetConnection();
    QCOMPARE(ready.at(0).at(0).value<QZelConnection*>(), link);
    QCOMPARE(manager.widget.currentConnection(), link);
    QVERIFY(link->isOpen());
    QCOMPARE(link->name(), QByteArray("127.0.0.1"));
    QCOMPARE(attempts.count(), 1);
    // The count of failed attempts never moved.
    QCOMPARE(manager.overlayLabel()->text(), QString("Processing... 0/3"));
    QVERIFY(!manager.widget.progressOverlay().isVisible());
    QVERIFY(manager.boxes().isEmpty());
    QVERIFY(buttonEnabled(manager.ethernet, "disconnect_button_"));
    QVERIFY(!buttonEnabled(manager.ethernet, "connect_button_"));
    QVERIFY(!manager.serial.isEnabled());
    QCOMPARE(userSetting("LastSelectedIPAdress").toString(), QString("127.0.0.1"));
}

void TestConnectionWidget::failure_data()
{
    QTest::addColumn<QVariant>("retries");
    QTest::addColumn<int>("attempts");
    QTest::addColumn<QString>("count");

    QTest::newRow("one attempt") << QVariant(1) << 1 << "Processing... 1/1";
    QTest::newRow("three attempts") << QVariant(3) << 3 << "Processing... 3/3";
    QTest::newRow("no attempt") << QVariant(0) << 0 << "Processing... 0/1";
    QTest::newRow("negative") << QVariant(-4) << 0 << "Processing... 0/1";
    QTest::newRow("not a number") << QVariant("many") << 0 << "Processing... 0/1";
}

void TestConnectionWidget::failure()
{
    QFETCH(QVariant, retries);
    QFETCH(int, attempts);
    QFETCH(QString, count);

    setUserSetting("ConnectionRetries", retries);
    Manager manager;
    QSignalSpy ready(&manager.widget, &ConnectionWidget::connexionReady);
    QSignalSpy errors(&manager.widget, &ConnectionWidget::connexionError);
    QSignalSpy tries(&manager.widget.ethernetConnection(), &QZelConnection::connecting);

    manager.widget.setAddress("127.0.0.1");
    manager.widget.setPort(kClosedPort);
    manager.widget.connectByType(ConnectionWidget::ETHERNET_CONNECTION);

    QCOMPARE(tries.count(), attempts);
    QCOMPARE(ready.count(), 0);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toString(), manager.widget.ethernetConnection().errorString());
    QCOMPARE(manager.widget.currentConnection(), nullptr);
    QCOMPARE(manager.overlayLabel()->text(), count);
    QVERIFY(!manager.widget.progressOverlay().isVisible());
    QCOMPARE(manager.boxes().size(), 1);
    QCOMPARE(manager.boxes().at(0).kind, UserDialogs::Critical);
    QCOMPARE(manager.boxes().at(0).title, QString("Skarnel"));
    QCOMPARE(manager.boxes().at(0).text, kFailure);
    QVERIFY(buttonEnabled(manager.ethernet, "connect_button_"));
    QVERIFY(!buttonEnabled(manager.ethernet, "disconnect_button_"));
    QVERIFY(manager.serial.isEnabled());
}

void TestConnectionWidget::cancelDuringAttempts()
{
    setUserSetting("ConnectionRetries", 10);
    Manager manager;
    QSignalSpy errors(&manager.widget, &ConnectionWidget::connexionError);
    QSignalSpy tries(&manager.widget.ethernetConnection(), &QZelConnection::connecting);
    OperationProgress& overlay = manager.widget.progressOverlay();
    // The user presses Cancel once the first failed attempt shows.
    connect(overlay.findChild<QProgressBar*>("progress"), &QProgressBar::valueChanged, &overlay,
            [&overlay](int percent) {
                if (percent > 0) {
                    overlay.findChild<QToolButton*>("cancelButton")->click();
                }
            });

    manager.widget.setAddress("127.0.0.1");
    manager.widget.setPort(kClosedPort);
    manager.widget.connectByType(ConnectionWidget::ETHERNET_CONNECTION);

    QCOMPARE(tries.count(), 1);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(manager.boxes().size(), 1);
    // Told as a connect that failed, though the user had stopped it.
    QCOMPARE(
        manager.boxes().at(0).text,
        QStringLiteral(
            "Connecting to the sensor stopped: it was cancelled.\nThe sensor was not connected."));
    QCOMPARE(manager.boxes().at(0).kind, UserDialogs::Warning);
    QVERIFY(buttonEnabled(manager.ethernet, "connect_button_"));
}

void TestConnectionWidget::attemptsShowProgress_data()
{
    QTest::addColumn<bool>("silent");
    QTest::newRow("overlay") << false;
    QTest::newRow("silent") << true;
}

void TestConnectionWidget::attemptsShowProgress()
{
    QFETCH(bool, silent);

    setUserSetting("ConnectionRetries", 2);
    Manager manager;
    QLabel loading;
    loading.hide();
    manager.widget.setLoadingSatatus(&loading);
    manager.widget.setSilentMode(silent);
    QSignalSpy errors(&manager.widget, &ConnectionWidget::connexionError);
    QList<bool> loadingShown;
    QList<bool> overlayShown;
    connect(&manager.widget.ethernetConnection(), &QZelConnection::connecting, this, [&] {
        loadingShown.append(loading.isVisible());
        overlayShown.append(manager.widget.progressOverlay().isVisible());
    });

    manager.widget.setAddress("127.0.0.1");
    manager.widget.setPort(kClosedPort);
    manager.widget.connectByType(ConnectionWidget::ETHERNET_CONNECTION);

    QCOMPARE(loadingShown, (QList<bool>{true, true}));
    QCOMPARE(overlayShown, (QList<bool>{!silent, !silent}));
    QVERIFY(!loading.isVisible());
    QVERIFY(!manager.widget.progressOverlay().isVisible());
    // Silence hides only the overlay: the failure is still told.
    QCOMPARE(errors.count(), 1);
    QCOMPARE(manager.boxes().size(), 1);
    QCOMPARE(manager.boxes().at(0).text, kFailure);
}

void TestConnectionWidget::connectsAfterRefusals()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QByteArray link = QFile::encodeName(folder.filePath("ttyEMU0"));
    EmulatorProcess emulator;
    QVERIFY(startEmulator(emulator, EmulatorProcess::Pty,
                          {"--link", QString::fromLocal8Bit(link), "--refuse", "2"}));
    setUserSetting("ConnectionRetries", 5);
    Manager manager;
    manager.ports->add(link);
    QSignalSpy ready(&manager.widget, &ConnectionWidget::connexionReady);
    QSignalSpy tries(&manager.widget.serialConnection(), &QZelConnection::connecting);

    manager.widget.setDeviceName(link);
    QCOMPARE(manager.serial.device(), link);
    manager.widget.connectByType(ConnectionWidget::SERIAL_CONNECTION);

    QCOMPARE(tries.count(), 3);
    QCOMPARE(ready.count(), 1);
    QCOMPARE(ready.at(0).at(0).value<QZelConnection*>(), &manager.widget.serialConnection());
    QVERIFY(manager.widget.serialConnection().isOpen());
    QCOMPARE(manager.overlayLabel()->text(), QString("Processing... 2/5"));
    QVERIFY(manager.boxes().isEmpty());
    QVERIFY(buttonEnabled(manager.serial, "disconnect_button_"));
    QVERIFY(!manager.ethernet.isEnabled());
}

void TestConnectionWidget::disconnectOnRequest()
{
    EmulatorProcess emulator;
    QVERIFY(startEmulator(emulator, EmulatorProcess::Tcp));
    Manager manager;
    manager.widget.setAddress("127.0.0.1");
    manager.widget.setPort(emulator.port());
    manager.widget.connectByType(ConnectionWidget::ETHERNET_CONNECTION);
    QZelConnection* link = &manager.widget.ethernetConnection();
    QVERIFY(link->isOpen());
    QSignalSpy lost(&manager.widget, &ConnectionWidget::connexionLost);

    manager.ethernet.disconnectIfEnabled();
    QCOMPARE(lost.count(), 1);
    QCOMPARE(lost.at(0).at(0).value<QZelConnection*>(), link);
    QVERIFY(!link->isOpen());
    QVERIFY(buttonEnabled(manager.ethernet, "connect_button_"));
    QVERIFY(manager.serial.isEnabled());
    // The link stays the current one until the next connect replaces it.
    QCOMPARE(manager.widget.currentConnection(), link);

    // Nothing is open any more: asked again, only the forms are put right.
    manager.widget.disconnectSensor();
    QCOMPARE(lost.count(), 1);
}

void TestConnectionWidget::disconnectSensorWithoutLink()
{
    Manager manager;
    QSignalSpy lost(&manager.widget, &ConnectionWidget::connexionLost);
    QSignalSpy errors(&manager.widget, &ConnectionWidget::connexionError);
    manager.ethernet.setConnected(true);
    manager.widget.disconnectSensor();
    QCOMPARE(lost.count(), 0);
    QCOMPARE(errors.count(), 0);
    // Not even the forms are touched.
    QVERIFY(buttonEnabled(manager.ethernet, "disconnect_button_"));
}

void TestConnectionWidget::connectByTypeOtherValues()
{
    Manager manager;
    QSignalSpy serialRequests(&manager.serial, &SerialConnectionWidget::connectRequest);
    QSignalSpy ethernetRequests(&manager.ethernet, &EthernetConnectionWidget::connectRequest);
    for (int value : {-1, 2, 255}) {
        manager.widget.connectByType(static_cast<ConnectionWidget::ConnectionType>(value));
    }
    QCOMPARE(serialRequests.count(), 0);
    QCOMPARE(ethernetRequests.count(), 0);

    // Without forms the forwarding slots do nothing either.
    ConnectionWidget bare(nullptr, manager.ports);
    bare.setDeviceName("ttyUSB0");
    bare.setBauderate(9600);
    bare.setAddress("10.0.0.1");
    bare.setPort(1);
    bare.connectByType(ConnectionWidget::SERIAL_CONNECTION);
    bare.connectByType(ConnectionWidget::ETHERNET_CONNECTION);
}

void TestConnectionWidget::lostLink_data()
{
    QTest::addColumn<bool>("retry");
    QTest::newRow("retry on") << true;
    QTest::newRow("retry off") << false;
}

void TestConnectionWidget::lostLink()
{
    QFETCH(bool, retry);

    EmulatorProcess emulator;
    QVERIFY(startEmulator(emulator, EmulatorProcess::Tcp));
    Manager manager;
    manager.widget.setRetryEnabled(retry);
    manager.widget.setAddress("127.0.0.1");
    manager.widget.setPort(emulator.port());
    manager.widget.connectByType(ConnectionWidget::ETHERNET_CONNECTION);
    QZelConnection* link = &manager.widget.ethernetConnection();
    QVERIFY(link->isOpen());

    QSignalSpy ready(&manager.widget, &ConnectionWidget::connexionReady);
    QSignalSpy lost(&manager.widget, &ConnectionWidget::connexionLost);
    QList<QByteArray> events;
    connect(&manager.widget, &ConnectionWidget::connexionLost, this,
            [&events] { events.append("lost"); });
    connect(&manager.widget, &ConnectionWidget::connexionReady, this,
            [&events] { events.append("ready"); });

    QVERIFY(emulator.control("disconnect"));
    // The link notices the closed connection at its next reception, as the measurement
    // worker's would; the manager takes the loss up from the event loop, after that exchange.
    QCOMPARE(link->receiveLine(1000), QByteArray());
    QVERIFY(link->isLost());
    QVERIFY(lost.isEmpty());
    QTRY_VERIFY(!lost.isEmpty());
    QCOMPARE(lost.at(0).at(0).value<QZelConnection*>(), link);
    if (retry) {
        QTRY_COMPARE(events, (QList<QByteArray>{"lost", "ready"}));
        QVERIFY(link->isOpen());
        QVERIFY(buttonEnabled(manager.ethernet, "disconnect_button_"));
        QVERIFY(!manager.serial.isEnabled());
    } else {
        // Once: the link is closed with the loss, and no disconnect is left to tell.
        QCOMPARE(events, (QList<QByteArray>{"lost"}));
        QVERIFY(!link->isOpen());
        QVERIFY(buttonEnabled(manager.ethernet, "connect_button_"));
        QVERIFY(manager.serial.isEnabled());
    }
    QVERIFY(manager.boxes().isEmpty());
}

void TestConnectionWidget::linkChangesReachTheForms()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QByteArray link = QFile::encodeName(folder.filePath("ttyEMU0"));
    EmulatorProcess emulator;
    QVERIFY(
        startEmulator(emulator, EmulatorProcess::Pty, {"--link", QString::fromLocal8Bit(link)}));
    Manager manager;
    manager.rates.load(QJsonDocument::fromJson(R"([{"title": "9600", "value": 9600},
                                                   {"title": "115200", "value": 115200}])")
                           .array());
    manager.ports->add("ttyUSB0");
    manager.ports->add(link);
    manager.serial.rescanPressed();
    manager.widget.setBauderate(115200);
    QComboBox* baud = manager.serial.findChild<QComboBox*>("baude_combobox_");

    // No serial link is the current one yet: its rate is not the form's business.
    manager.widget.serialConnection().setExtra(9600);
    QCOMPARE(baud->currentData().toDouble(), 115200.0);

    manager.widget.setDeviceName(link);
    manager.widget.connectByType(ConnectionWidget::SERIAL_CONNECTION);
    QVERIFY(manager.widget.serialConnection().isOpen());
    manager.widget.serialConnection().setExtra(9600);
    QCOMPARE(baud->currentData().toDouble(), 9600.0);

    manager.widget.serialConnection().setName("ttyusb0");
    QCOMPARE(manager.serial.device(), QByteArray("ttyUSB0"));
    manager.widget.ethernetConnection().setName("10.1.2.3");
    QCOMPARE(manager.ethernet.address(), QByteArray("10.1.2.3"));
}

QTEST_MAIN(TestConnectionWidget)
#include "tst_connectionwidget.moc"
