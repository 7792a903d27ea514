#include <QAction>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include "app/baudratemodel.h"
#include "app/connectionwidget.h"
#include "app/ethernetconnectionwidget.h"
#include "app/rowheightdelegate.h"
#include "app/serialconnectionwidget.h"
#include "app/welcomedialog.h"
#include "platform/userconfiglocation.h"
#include "support/emulatorprocess.h"
#include "support/fakeplatform.h"
#include "support/screenshot.h"
#include "support/scripteduserdialogs.h"
#include "usersettingsfile.h"

namespace {

template <typename T>
T* child(QWidget& dialog, const char* name)
{
    // The form is otherwise built when the dialog first shows.
    if (auto* welcome = qobject_cast<WelcomeDialog*>(&dialog)) {
        welcome->buildForm();
    }
    T* found = dialog.findChild<T*>(QString::fromLatin1(name));
    Q_ASSERT(found);
    return found;
}

bool buttonEnabledIn(QWidget& form, const char* name)
{
    return child<QToolButton>(form, name)->isEnabled();
}

QTabWidget* tabs(WelcomeDialog& dialog)
{
    return child<QTabWidget>(dialog, "connectionTab");
}

QWidget* currentTab(WelcomeDialog& dialog)
{
    return tabs(dialog)->currentWidget();
}

bool tabEnabled(WelcomeDialog& dialog, const char* name)
{
    return tabs(dialog)->isTabEnabled(tabs(dialog)->indexOf(child<QWidget>(dialog, name)));
}

/// What the main window gives the dialog: a baud-rate list from the configuration.
void loadRates(BaudrateModel& rates)
{
    rates.load(QJsonDocument::fromJson(R"([{"title": "9600", "value": 9600},
        {"title": "115200", "value": 115200}])")
                   .array());
}

}  // namespace

class TestWelcomeDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void initialState();
    void formBuiltOnFirstShow();
    void rowHeightDelegate();
    void showRescans();
    void connectRequest_data();
    void connectRequest();
    void placeholderDoesNotConnect();
    void bothKindsDisabled();
    void oneKindDisabled();
    void createNeedsAProduct();
    void openAction();
    void connectionType_data();
    void connectionType();
    void connectsToTheEmulator();
    void pictures();
    void quitEndsTheEventLoop();

private:
    std::shared_ptr<FakeSerialPorts> m_ports;
};

void TestWelcomeDialog::initTestCase()
{
    useTestSettingsLocation();
}

void TestWelcomeDialog::init()
{
    clearUserSettings();
    m_ports = std::make_shared<FakeSerialPorts>();
}

void TestWelcomeDialog::initialState()
{
    WelcomeDialog dialog(nullptr, m_ports);
    dialog.buildForm();
    QCOMPARE(dialog.windowTitle(), QString("Welcome to Skarnel"));
    QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
    // A title bar only: the dialog is left through its own buttons.
    QVERIFY(dialog.windowFlags() & Qt::CustomizeWindowHint);
    QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
    QVERIFY(!child<QPushButton>(dialog, "newButton")->isEnabled());
    QVERIFY(child<QPushButton>(dialog, "openButton")->isEnabled());
    QCOMPARE(currentTab(dialog), child<QWidget>(dialog, "serialTab"));
    QVERIFY(tabEnabled(dialog, "serialTab"));
    QVERIFY(tabEnabled(dialog, "ethernetTab"));

    auto* ethernet = child<EthernetConnectionWidget>(dialog, "ethernetWidget");
    QSpinBox* port = child<QSpinBox>(*ethernet, "port_spinbox_");
    QCOMPARE(port->value(), 10940);
    QVERIFY(!port->isVisibleTo(ethernet));
    auto* serial = child<SerialConnectionWidget>(dialog, "serialWidget");
    QCOMPARE(serial->device(), QByteArray("-- press rescan --"));
}

// Built when first shown, not with the main window, with what was set before in its order.
void TestWelcomeDialog::formBuiltOnFirstShow()
{
    m_ports->add("ttyUSB0");
    WelcomeDialog dialog(nullptr, m_ports);
    QAction product("ZEL-100");
    dialog.addProductAction(&product);
    dialog.setSerialEnabled(false);
    QSettings settings(userSettingsFilePath(), QSettings::IniFormat);
    settings.setValue("ConnectionTypeOnWelcome", "Serial");
    dialog.restoreSettings(&settings);
    QVERIFY(!dialog.findChild<QTabWidget*>());

    dialog.show();
    QCOMPARE(dialog.windowTitle(), QString("Welcome to Skarnel"));
    QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
    QCOMPARE(currentTab(dialog), child<QWidget>(dialog, "ethernetTab"));
    QVERIFY(!tabEnabled(dialog, "serialTab"));
    QCOMPARE(child<QComboBox>(dialog, "projectType")->count(), 1);
    QVERIFY(child<QPushButton>(dialog, "newButton")->isEnabled());
    QCOMPARE(child<SerialConnectionWidget>(dialog, "serialWidget")->device(),
             QByteArray("ttyUSB0"));
}

void TestWelcomeDialog::rowHeightDelegate()
{
    WelcomeDialog dialog(nullptr, m_ports);
    QAbstractItemDelegate* delegate = child<QComboBox>(dialog, "projectType")->itemDelegate();
    QVERIFY(qobject_cast<RowHeightDelegate*>(delegate));
    QCOMPARE(delegate->sizeHint(QStyleOptionViewItem(), QModelIndex()), QSize(1, 30));
}

void TestWelcomeDialog::showRescans()
{
    WelcomeDialog dialog(nullptr, m_ports);
    auto* serial = child<SerialConnectionWidget>(dialog, "serialWidget");
    m_ports->add("ttyUSB0");
    QCOMPARE(serial->device(), QByteArray("-- press rescan --"));
    dialog.show();
    QCOMPARE(serial->device(), QByteArray("ttyUSB0"));

    m_ports->add("ttyACM0", QString(), "Tavrin");
    dialog.hide();
    dialog.show();
    QComboBox* box = child<QComboBox>(*serial, "device_combobox_");
    QCOMPARE(box->count(), 2);
    QCOMPARE(box->itemText(0), QString("ttyACM0 [Tavrin]"));
    // The user's choice stays chosen.
    QCOMPARE(serial->device(), QByteArray("ttyUSB0"));
}

void TestWelcomeDialog::connectRequest_data()
{
    QTest::addColumn<bool>("serialKind");
    QTest::newRow("serial") << true;
    QTest::newRow("ethernet") << false;
}

void TestWelcomeDialog::connectRequest()
{
    QFETCH(bool, serialKind);

    m_ports->add("ttyUSB1");
    BaudrateModel rates;
    loadRates(rates);
    WelcomeDialog dialog(nullptr, m_ports);
    dialog.setBaudrateModel(&rates, 115200);
    auto* serial = child<SerialConnectionWidget>(dialog, "serialWidget");
    auto* ethernet = child<EthernetConnectionWidget>(dialog, "ethernetWidget");
    ethernet->setAddress("10.0.0.7");
    // Ethernet last, so that a serial request changes the stored kind.
    tabs(dialog)->setCurrentWidget(
        child<QWidget>(dialog, serialKind ? "ethernetTab" : "serialTab"));
    child<QPushButton>(dialog, "connectButton")->click();
    QSignalSpy serialRequests(&dialog, &WelcomeDialog::connectToSerialSensor);
    QSignalSpy ethernetRequests(&dialog, &WelcomeDialog::connectToEthernetSensor);

    dialog.show();
    tabs(dialog)->setCurrentWidget(
        child<QWidget>(dialog, serialKind ? "serialTab" : "ethernetTab"));
    child<QPushButton>(dialog, "connectButton")->click();

    QVERIFY(!dialog.isVisible());
    if (serialKind) {
        QCOMPARE(serialRequests.count(), 1);
        QCOMPARE(serialRequests.at(0).at(0).toByteArray(), QByteArray("ttyUSB1"));
        QCOMPARE(serialRequests.at(0).at(1).value<long>(), 115200L);
        QVERIFY(child<QToolButton>(*serial, "connect_button_")->isEnabled());
    } else {
        QCOMPARE(ethernetRequests.count(), 1);
        QCOMPARE(ethernetRequests.at(0).at(0).toByteArray(), QByteArray("10.0.0.7"));
        QCOMPARE(ethernetRequests.at(0).at(1).value<ushort>(), ushort(10940));
        QVERIFY(child<QToolButton>(*ethernet, "connect_button_")->isEnabled());
    }
    QSettings settings(userSettingsFilePath(), QSettings::IniFormat);
    dialog.saveSettings(&settings);
    QCOMPARE(settings.value("ConnectionTypeOnWelcome").toString(),
             QString(serialKind ? "Serial" : "Ethernet"));

    // A disconnect request from a form is no business of the dialog.
    serial->disconnectPressed();
    ethernet->disconnectPressed();
    QCOMPARE(serialRequests.count() + ethernetRequests.count(), 1);
}

void TestWelcomeDialog::placeholderDoesNotConnect()
{
    WelcomeDialog dialog(nullptr, m_ports);
    QSignalSpy serialRequests(&dialog, &WelcomeDialog::connectToSerialSensor);
    dialog.show();
    child<QPushButton>(dialog, "connectButton")->click();
    QCOMPARE(serialRequests.count(), 0);
    QVERIFY(dialog.isVisible());
}

void TestWelcomeDialog::bothKindsDisabled()
{
    m_ports->add("ttyUSB0");
    WelcomeDialog dialog(nullptr, m_ports);
    QSignalSpy serialRequests(&dialog, &WelcomeDialog::connectToSerialSensor);
    QSignalSpy ethernetRequests(&dialog, &WelcomeDialog::connectToEthernetSensor);
    dialog.setSerialEnabled(false);
    dialog.setEthernetEnabled(false);
    QVERIFY(!tabEnabled(dialog, "serialTab"));
    QVERIFY(!tabEnabled(dialog, "ethernetTab"));
    QCOMPARE(currentTab(dialog), child<QWidget>(dialog, "serialTab"));

    child<QPushButton>(dialog, "connectButton")->click();
    QCOMPARE(serialRequests.count() + ethernetRequests.count(), 0);
}

void TestWelcomeDialog::oneKindDisabled()
{
    WelcomeDialog dialog(nullptr, m_ports);
    dialog.setSerialEnabled(false);
    QCOMPARE(currentTab(dialog), child<QWidget>(dialog, "ethernetTab"));
    dialog.setSerialEnabled(true);
    dialog.setEthernetEnabled(false);
    QCOMPARE(currentTab(dialog), child<QWidget>(dialog, "serialTab"));
    QVERIFY(tabEnabled(dialog, "serialTab"));
}

void TestWelcomeDialog::createNeedsAProduct()
{
    WelcomeDialog dialog(nullptr, m_ports);
    QAction first(QIcon(":/icons/appIcon.png"), "ZEL-100");
    QAction second("ZEL-200");
    QSignalSpy firstTriggered(&first, &QAction::triggered);
    QSignalSpy secondTriggered(&second, &QAction::triggered);

    dialog.addProductAction(&first);
    QVERIFY(child<QPushButton>(dialog, "newButton")->isEnabled());
    dialog.addProductAction(&second);
    QComboBox* products = child<QComboBox>(dialog, "projectType");
    QCOMPARE(products->count(), 2);
    QCOMPARE(products->itemText(1), QString("ZEL-200"));

    dialog.show();
    products->setCurrentIndex(1);
    child<QPushButton>(dialog, "newButton")->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(firstTriggered.count(), 0);
    QCOMPARE(secondTriggered.count(), 1);
}

void TestWelcomeDialog::openAction()
{
    WelcomeDialog dialog(nullptr, m_ports);
    dialog.show();
    child<QPushButton>(dialog, "openButton")->click();
    QVERIFY(!dialog.isVisible());

    QAction open("Open");
    QSignalSpy triggered(&open, &QAction::triggered);
    dialog.setOpenAction(&open);
    dialog.show();
    child<QPushButton>(dialog, "openButton")->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(triggered.count(), 1);
}

void TestWelcomeDialog::connectionType_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("ethernetEnabled");
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("saved");

    QTest::newRow("absent") << QVariant() << true << "serialTab"
                            << "Serial";
    QTest::newRow("serial") << QVariant("Serial") << true << "serialTab"
                            << "Serial";
    // Saved as it was read: a run that connected nothing must not turn it back to "Serial".
    QTest::newRow("ethernet") << QVariant("Ethernet") << true << "ethernetTab"
                              << "Ethernet";
    QTest::newRow("ethernet, tab disabled") << QVariant("Ethernet") << false << "serialTab"
                                            << "Ethernet";
    QTest::newRow("unknown") << QVariant("Bluetooth") << true << "serialTab"
                             << "Serial";
}

void TestWelcomeDialog::connectionType()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, ethernetEnabled);
    QFETCH(QString, tab);
    QFETCH(QString, saved);

    if (stored.isValid()) {
        setUserSetting("ConnectionTypeOnWelcome", stored);
    }
    WelcomeDialog dialog(nullptr, m_ports);
    dialog.setEthernetEnabled(ethernetEnabled);
    QSettings settings(userSettingsFilePath(), QSettings::IniFormat);
    dialog.restoreSettings(&settings);
    QCOMPARE(currentTab(dialog)->objectName(), tab);
    dialog.saveSettings(&settings);
    QCOMPARE(settings.value("ConnectionTypeOnWelcome").toString(), saved);
}

void TestWelcomeDialog::connectsToTheEmulator()
{
    EmulatorProcess emulator;
    QVERIFY2(emulator.start(EmulatorProcess::Tcp), qPrintable(emulator.errorString()));
    setUserSetting("ConnectionRetries", 3);

    // The main window's part: its own forms on the manager, the dialog's request passed on.
    ScriptedUserDialogs boxes;
    ConnectionWidget manager(nullptr, m_ports);
    manager.setDialogs(&boxes);
    SerialConnectionWidget serialForm;
    EthernetConnectionWidget ethernetForm;
    manager.setSerialConnection(&serialForm);
    manager.setEthernetConnection(&ethernetForm);
    WelcomeDialog dialog(nullptr, m_ports);
    connect(&dialog, &WelcomeDialog::connectToEthernetSensor, &manager,
            [&manager](const QByteArray& address, ushort port) {
                manager.setAddress(address);
                manager.setPort(port);
                manager.connectByType(ConnectionWidget::ETHERNET_CONNECTION);
            });
    QSignalSpy ready(&manager, &ConnectionWidget::connexionReady);

    dialog.show();
    tabs(dialog)->setCurrentWidget(child<QWidget>(dialog, "ethernetTab"));
    auto* ethernet = child<EthernetConnectionWidget>(dialog, "ethernetWidget");
    QLineEdit* address = child<QLineEdit>(*ethernet, "address_lineedit_");
    address->clear();
    QTest::keyClicks(address, "127.0.0.1");
    // A sensor always listens on 10940; the emulator has taken a free port instead.
    child<QSpinBox>(*ethernet, "port_spinbox_")->setValue(emulator.port());
    child<QPushButton>(dialog, "connectButton")->click();

    QCOMPARE(ready.count(), 1);
    auto* link = ready.at(0).at(0).value<QZelConnection*>();
    QCOMPARE(link, &manager.ethernetConnection());
    QVERIFY(link->isOpen());
    QCOMPARE(link->type(), QZelConnection::EthernetConnectionType);
    QCOMPARE(link->extra(), long(emulator.port()));
    QVERIFY(!dialog.isVisible());
    QVERIFY(boxes.requests().isEmpty());
    QVERIFY(buttonEnabledIn(ethernetForm, "disconnect_button_"));
}

void TestWelcomeDialog::pictures()
{
    m_ports->add("ttyUSB0");
    m_ports->add("ttyACM0", "ZEL Series", "Tavrin");
    BaudrateModel rates;
    loadRates(rates);
    WelcomeDialog dialog(nullptr, m_ports);
    dialog.setBaudrateModel(&rates, 115200);
    QAction product(QIcon(":/icons/appIcon.png"), "ZEL-3000 Area Sensor");
    QAction other(QIcon(":/icons/appIcon.png"), "ZEL-1000 Area Sensor");
    dialog.addProductAction(&product);
    dialog.addProductAction(&other);
    child<EthernetConnectionWidget>(dialog, "ethernetWidget")->setAddress("192.168.0.10");
    dialog.resize(657, 313);

    QVERIFY(!saveScreenshots(&dialog, "welcomedialog_serial").contains(QString()));
    tabs(dialog)->setCurrentWidget(child<QWidget>(dialog, "ethernetTab"));
    QVERIFY(!saveScreenshots(&dialog, "welcomedialog_ethernet").contains(QString()));
}

void TestWelcomeDialog::quitEndsTheEventLoop()
{
    WelcomeDialog dialog(nullptr, m_ports);
    dialog.show();
    QTimer::singleShot(0, child<QToolButton>(dialog, "quitButton"), &QToolButton::click);
    // The application's own loop, as in the program: Quit ends it, whatever else is open.
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(!dialog.isVisible());
}

QTEST_MAIN(TestWelcomeDialog)
#include "tst_welcomedialog.moc"
