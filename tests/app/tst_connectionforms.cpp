#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

#include "app/baudratemodel.h"
#include "app/ethernetconnectionwidget.h"
#include "app/serialconnectionwidget.h"
#include "support/screenshot.h"
#include "usersettingsfile.h"

namespace {

/// Marks the texts of the serial form (its class and its designer form), as a second language
/// would change them.
class MarkingTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (!QByteArray(context).startsWith("SerialConnectionWidget")) {
            return QString();
        }
        return QStringLiteral("[ja]") + QString::fromUtf8(sourceText);
    }
};

template <typename T>
T* child(QWidget& form, const char* name)
{
    T* found = form.findChild<T*>(QString::fromLatin1(name));
    Q_ASSERT(found);
    return found;
}

QStringList entries(SerialConnectionWidget& form)
{
    QComboBox* box = child<QComboBox>(form, "device_combobox_");
    QStringList texts;
    for (int i = 0; i < box->count(); ++i) {
        texts.append(box->itemText(i));
    }
    return texts;
}

QString current(SerialConnectionWidget& form)
{
    return child<QComboBox>(form, "device_combobox_")->currentText();
}

bool enabled(QWidget& form, const char* name)
{
    return child<QWidget>(form, name)->isEnabled();
}

void loadRates(BaudrateModel& model)
{
    model.load(QJsonDocument::fromJson(R"([{"title": "9600", "value": 9600},
        {"title": "38400", "value": 38400}, {"title": "115200", "value": 115200}])")
                   .array());
}

}  // namespace

class TestConnectionForms : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void serialFreshForm();
    void portList_data();
    void portList();
    void selectDeviceIgnoresCase();
    void selectionStaysOverRescan();
    void connectRequest();
    void connectOnPlaceholder();
    void baudrate();
    void baudrateShownWhole();
    void connectedState();
    void placeholderFollowsLanguage_data();
    void placeholderFollowsLanguage();

    void ethernetFreshForm();
    void ethernetAddressRemembered();
    void ethernetRequestAndState();

    void pictures();
};

void TestConnectionForms::initTestCase()
{
    useTestSettingsLocation();
}

void TestConnectionForms::init()
{
    clearUserSettings();
}

void TestConnectionForms::serialFreshForm()
{
    SerialConnectionWidget form;
    QCOMPARE(entries(form), QStringList{"-- press rescan --"});
    QVERIFY(!enabled(form, "device_combobox_"));
    QVERIFY(!enabled(form, "connect_button_"));
    QVERIFY(!enabled(form, "disconnect_button_"));
    QVERIFY(!enabled(form, "baude_combobox_"));
    QVERIFY(enabled(form, "rescan_button_"));
}

void TestConnectionForms::portList_data()
{
    QTest::addColumn<QStringList>("ports");
    QTest::addColumn<QString>("lastPort");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("selected");

    QTest::newRow("windows names")
        << QStringList{"COM10", "COM2 [Tavrin]", "COM3"} << ""
        << QStringList{"COM2 [Tavrin]", "COM3", "COM10"} << "COM2 [Tavrin]";
    QTest::newRow("last port on top") << QStringList{"COM10", "COM2 [Tavrin]", "COM3"} << "COM10"
                                      << QStringList{"COM10", "COM2 [Tavrin]", "COM3"} << "COM10";
    QTest::newRow("last port tagged")
        << QStringList{"COM5", "COM7 [Tavrin]", "COM2 [Tavrin]"} << "COM7 [Tavrin]"
        << QStringList{"COM7 [Tavrin]", "COM2 [Tavrin]", "COM5"} << "COM7 [Tavrin]";
    QTest::newRow("last port gone")
        << QStringList{"COM4", "COM1"} << "COM9" << QStringList{"COM1", "COM4"} << "COM1";
    QTest::newRow("last port must match the whole entry")
        << QStringList{"COM4", "COM1 [Tavrin]"} << "COM1" << QStringList{"COM1 [Tavrin]", "COM4"}
        << "COM1 [Tavrin]";
    QTest::newRow("linux names") << QStringList{"ttyUSB1", "ttyACM0", "ttyUSB0"} << ""
                                 << QStringList{"ttyACM0", "ttyUSB0", "ttyUSB1"} << "ttyACM0";
    QTest::newRow("linux last port") << QStringList{"ttyUSB1", "ttyACM0", "ttyUSB0"} << "ttyUSB1"
                                     << QStringList{"ttyUSB1", "ttyACM0", "ttyUSB0"} << "ttyUSB1";
    QTest::newRow("empty entries dropped")
        << QStringList{"", "COM1", ""} << "" << QStringList{"COM1"} << "COM1";
    QTest::newRow("nothing") << QStringList{} << "" << QStringList{"-- press rescan --"}
                             << "-- press rescan --";
}

void TestConnectionForms::portList()
{
    QFETCH(QStringList, ports);
    QFETCH(QString, lastPort);
    QFETCH(QStringList, expected);
    QFETCH(QString, selected);

    setUserSetting("SerialPort", lastPort);
    SerialConnectionWidget form;
    QSignalSpy changed(child<QComboBox>(form, "device_combobox_"),
                       qOverload<int>(&QComboBox::currentIndexChanged));
    form.setPortList(ports);
    QCOMPARE(entries(form), expected);
    QCOMPARE(current(form), selected);
    // Filled with the box's signals blocked.
    QCOMPARE(changed.count(), 0);
    const bool hasPorts = !ports.join("").isEmpty();
    QCOMPARE(enabled(form, "device_combobox_"), hasPorts);
    QCOMPARE(enabled(form, "connect_button_"), hasPorts);
    QVERIFY(!enabled(form, "disconnect_button_"));
}

void TestConnectionForms::selectDeviceIgnoresCase()
{
    SerialConnectionWidget form;
    form.setPortList({"COM1", "COM3 [Tavrin]", "COM30"});
    form.selectDevice("com3");
    QCOMPARE(current(form), QString("COM3 [Tavrin]"));
    form.selectDevice("com30");
    QCOMPARE(current(form), QString("COM30"));
    form.selectDevice("COM9");
    QCOMPARE(current(form), QString("COM30"));
}

void TestConnectionForms::selectionStaysOverRescan()
{
    SerialConnectionWidget form;
    form.setPortList({"ttyUSB0", "ttyACM0 [Tavrin]", "ttyACM1 [Tavrin]"});
    form.selectDevice("ttyACM1");
    // The chosen port, tag and all, is still the chosen one after a rescan.
    form.setPortList({"ttyACM1 [Tavrin]", "ttyUSB0", "ttyACM0 [Tavrin]", "ttyUSB1"});
    QCOMPARE(current(form), QString("ttyACM1 [Tavrin]"));
}

void TestConnectionForms::connectRequest()
{
    BaudrateModel rates;
    loadRates(rates);
    SerialConnectionWidget form;
    form.setPortList({"/tmp/x/ttyEMU0", "ttyACM0 [Tavrin]"});
    form.setBaudrateModel(&rates, 115200);
    child<QComboBox>(form, "baude_combobox_")->setCurrentIndex(1);
    QSignalSpy requests(&form, &SerialConnectionWidget::connectRequest);

    form.connectPressed();
    QCOMPARE(requests.count(), 1);
    QCOMPARE(requests.at(0).at(0).toBool(), true);
    QCOMPARE(requests.at(0).at(1).toByteArray(), QByteArray("ttyACM0"));
    QCOMPARE(requests.at(0).at(2).value<long>(), 38400L);
    QVERIFY(!enabled(form, "connect_button_"));
    QVERIFY(!enabled(form, "disconnect_button_"));
    QCOMPARE(form.device(), QByteArray("ttyACM0 [Tavrin]"));

    form.setConnected(false);
    form.selectDevice("/tmp/x/ttyEMU0");
    form.disconnectPressed();
    QCOMPARE(requests.at(1).at(0).toBool(), false);
    QCOMPARE(requests.at(1).at(1).toByteArray(), QByteArray("/tmp/x/ttyEMU0"));
}

void TestConnectionForms::connectOnPlaceholder()
{
    SerialConnectionWidget form;
    QSignalSpy requests(&form, &SerialConnectionWidget::connectRequest);
    // The button is disabled, but the connection manager can press it all the same.
    form.connectPressed();
    QCOMPARE(requests.count(), 1);
    QCOMPARE(requests.at(0).at(1).toByteArray(), QByteArray("--"));
    QCOMPARE(requests.at(0).at(2).value<long>(), 0L);

    requests.clear();
    form.connectIfEnabled();
    QCOMPARE(requests.count(), 0);
}

void TestConnectionForms::baudrate()
{
    BaudrateModel rates;
    loadRates(rates);
    SerialConnectionWidget form;
    QComboBox* baud = child<QComboBox>(form, "baude_combobox_");
    form.setPortList({"COM2 [Tavrin]", "COM3"});
    form.setBaudrateModel(&rates, 115200);
    // A tagged port talks at the sensor's own rate: the default does not apply to it.
    QCOMPARE(baud->currentText(), QString("9600"));
    QVERIFY(!baud->isEnabled());
    form.setBaudrate(38400);
    QCOMPARE(baud->currentText(), QString("9600"));

    form.selectDevice("COM3");
    QVERIFY(baud->isEnabled());
    form.setBaudrate(38400);
    QCOMPARE(baud->currentText(), QString("38400"));
    form.setBaudrate(4800);
    QCOMPARE(baud->currentText(), QString("38400"));
}

// Beside the stretching port list, a narrow form gave the rate list the least width it had when
// still empty, before the rates came: "115200" showed cut.
void TestConnectionForms::baudrateShownWhole()
{
    // Titled with their unit, as the configuration shipped with the program gives them.
    BaudrateModel rates;
    rates.load(QJsonDocument::fromJson(R"([{"title": "9600 bps", "value": 9600},
        {"title": "115200 bps", "value": 115200}])")
                   .array());
    SerialConnectionWidget form;
    // The rates come once the form is shown, as in the welcome dialog.
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.setPortList({"ttyUSB0"});
    form.setBaudrateModel(&rates, 115200);
    QApplication::processEvents();
    form.resize(form.minimumSizeHint());
    QApplication::processEvents();
    QComboBox* baud = child<QComboBox>(form, "baude_combobox_");
    QCOMPARE(baud->currentText(), QString("115200 bps"));
    QStyleOptionComboBox option;
    option.initFrom(baud);
    const QRect field = baud->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, baud);
    QVERIFY2(field.width() >= baud->fontMetrics().horizontalAdvance(baud->currentText()),
             qPrintable(QString::number(field.width())));
}

void TestConnectionForms::connectedState()
{
    SerialConnectionWidget form;
    form.setPortList({"ttyUSB0", "ttyUSB1"});
    form.setConnected(true);
    QVERIFY(!enabled(form, "connect_button_"));
    QVERIFY(!enabled(form, "device_combobox_"));
    QVERIFY(!enabled(form, "rescan_button_"));
    QVERIFY(!enabled(form, "baude_combobox_"));
    QVERIFY(enabled(form, "disconnect_button_"));

    // A rescan while connected leaves the buttons as they are.
    form.setPortList({"ttyUSB0"});
    QVERIFY(enabled(form, "disconnect_button_"));
    QVERIFY(!enabled(form, "connect_button_"));

    form.setConnected(false);
    QVERIFY(enabled(form, "connect_button_"));
    QVERIFY(enabled(form, "device_combobox_"));
    QVERIFY(enabled(form, "baude_combobox_"));
    QVERIFY(!enabled(form, "disconnect_button_"));

    // Disabled as a whole (the other kind of link is connected) and enabled again: the baud
    // box follows the port box's own state, not the form's.
    form.setEnabled(false);
    form.setConnected(false);
    form.setEnabled(true);
    QVERIFY(enabled(form, "baude_combobox_"));
}

void TestConnectionForms::placeholderFollowsLanguage_data()
{
    QTest::addColumn<QStringList>("ports");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("placeholder") << QStringList{} << QStringList{"[ja]-- press rescan --"};
    // A lone Linux port has no "COM" in it and is still not the placeholder.
    QTest::newRow("one linux port") << QStringList{"ttyUSB0"} << QStringList{"ttyUSB0"};
    QTest::newRow("one windows port") << QStringList{"COM4"} << QStringList{"COM4"};
}

void TestConnectionForms::placeholderFollowsLanguage()
{
    QFETCH(QStringList, ports);
    QFETCH(QStringList, expected);

    SerialConnectionWidget form;
    form.setPortList(ports);
    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    QCoreApplication::processEvents();
    const QStringList shown = entries(form);
    const QString toolTip = child<QToolButton>(form, "rescan_button_")->toolTip();
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::processEvents();

    QCOMPARE(shown, expected);
    QCOMPARE(toolTip, QString("[ja]Rescan"));
}

void TestConnectionForms::ethernetFreshForm()
{
    EthernetConnectionWidget form;
    QCOMPARE(form.address(), QByteArray("192.168.0.10"));
    QVERIFY(enabled(form, "connect_button_"));
    QVERIFY(!enabled(form, "disconnect_button_"));
    QCOMPARE(child<QSpinBox>(form, "port_spinbox_")->maximum(), 65535);
    QCOMPARE(child<QLineEdit>(form, "address_lineedit_")->placeholderText(),
             QString("192.168.0.10"));

    form.setPortVisible(false);
    QVERIFY(!child<QSpinBox>(form, "port_spinbox_")->isVisibleTo(&form));
}

void TestConnectionForms::ethernetAddressRemembered()
{
    setUserSetting("LastSelectedIPAdress", "10.1.2.3");
    EthernetConnectionWidget form;
    QCOMPARE(form.address(), QByteArray("10.1.2.3"));

    form.setAddress("172.16.0.9");
    form.setConnected(false);
    QCOMPARE(userSetting("LastSelectedIPAdress").toString(), QString("10.1.2.3"));
    form.setConnected(true);
    QCOMPARE(userSetting("LastSelectedIPAdress").toString(), QString("172.16.0.9"));

    EthernetConnectionWidget next;
    QCOMPARE(next.address(), QByteArray("172.16.0.9"));
}

void TestConnectionForms::ethernetRequestAndState()
{
    EthernetConnectionWidget form;
    form.setAddress("");
    form.setPort(0);
    QSignalSpy requests(&form, &EthernetConnectionWidget::connectRequest);

    // Nothing is checked here: an empty address goes out and fails at the manager.
    form.connectIfEnabled();
    QCOMPARE(requests.count(), 1);
    QCOMPARE(requests.at(0).at(0).toBool(), true);
    QCOMPARE(requests.at(0).at(1).toByteArray(), QByteArray());
    QCOMPARE(requests.at(0).at(2).value<ushort>(), ushort(0));
    QVERIFY(!enabled(form, "connect_button_"));
    QVERIFY(!enabled(form, "disconnect_button_"));
    form.connectIfEnabled();
    QCOMPARE(requests.count(), 1);

    form.setConnected(true);
    QVERIFY(!enabled(form, "address_lineedit_"));
    QVERIFY(!enabled(form, "port_spinbox_"));
    QVERIFY(enabled(form, "disconnect_button_"));
    form.disconnectIfEnabled();
    QCOMPARE(requests.count(), 2);
    QCOMPARE(requests.at(1).at(0).toBool(), false);
}

void TestConnectionForms::pictures()
{
    BaudrateModel rates;
    loadRates(rates);
    SerialConnectionWidget serial;
    serial.setBaudrateModel(&rates, 115200);
    serial.setPortList({"ttyUSB0", "ttyACM0 [Tavrin]"});
    serial.resize(402, 32);
    QVERIFY(!saveScreenshots(&serial, "serialconnectionwidget_disconnected").contains(QString()));
    serial.setConnected(true);
    QVERIFY(!saveScreenshots(&serial, "serialconnectionwidget_connected").contains(QString()));

    SerialConnectionWidget empty;
    empty.setBaudrateModel(&rates, 115200);
    empty.resize(402, 32);
    QVERIFY(!saveScreenshots(&empty, "serialconnectionwidget_noports").contains(QString()));

    EthernetConnectionWidget ethernet;
    ethernet.setPort(10940);
    ethernet.resize(306, 32);
    QVERIFY(
        !saveScreenshots(&ethernet, "ethernetconnectionwidget_disconnected").contains(QString()));
    ethernet.setConnected(true);
    QVERIFY(!saveScreenshots(&ethernet, "ethernetconnectionwidget_connected").contains(QString()));
}

QTEST_MAIN(TestConnectionForms)
#include "tst_connectionforms.moc"
