#include <QJsonDocument>
#include <QLabel>
#include <QLocale>
#include <QTranslator>
#include <QtTest>
#include <memory>

#include "iomonitorrows.h"
#include "panels/inputoutputwidget.h"
#include "panels/masterslaveioitem.h"
#include "panels/masterslaveiowidget.h"
#include "sensor/measurementresponse.h"
#include "support/emulatordevice.h"
#include "support/screenshot.h"
#include "support/streamedscans.h"

using namespace IoMonitorRows;

namespace {

/// Counts the events of one type that reach the objects it watches.
class EventCounter : public QObject
{
public:
    explicit EventCounter(QEvent::Type type)
        : m_type(type)
    {}
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == m_type) {
            ++count;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type m_type;
};

QJsonObject statusTexts(const char* json)
{
    return QJsonDocument::fromJson(json).object();
}

/// Japanese for the panel's own texts, whatever the catalogue holds yet: the test is about
/// the panel following a language change, not about the catalogue.
class PanelJapanese : public QTranslator
{
public:
    QString translate(const char* context, const char* source, const char* = nullptr,
                      int = -1) const override
    {
        const QString text = QString::fromUtf8(source);
        if (qstrcmp(context, "MasterSlaveIOWidget") == 0) {
            if (text == QLatin1String("Master")) {
                return QStringLiteral("マスター");
            }
            if (text == QLatin1String("Slave %1")) {
                return QStringLiteral("スレーブ %1");
            }
            if (text == QLatin1String("Slave")) {
                return QStringLiteral("スレーブ");
            }
            if (text == QLatin1String("Device role is Independent")) {
                return QStringLiteral("単独動作のセンサです");
            }
        }
        if (qstrcmp(context, "MasterSlaveIOItem") == 0 && text == QLatin1String("IP address")) {
            return QStringLiteral("IPアドレス");
        }
        return QString();
    }
    bool isEmpty() const override { return false; }
};

QStringList roles(const MasterSlaveIOWidget& panel)
{
    QStringList result;
    for (const MasterSlaveIOItem* item : panel.items()) {
        result.append(item->role());
    }
    return result;
}

QStringList addresses(const MasterSlaveIOWidget& panel)
{
    QStringList result;
    for (const MasterSlaveIOItem* item : panel.items()) {
        result.append(item->ipAddress());
    }
    return result;
}

/// The lit inputs of every row, "|" between rows.
QString litInputs(const MasterSlaveIOWidget& panel)
{
    QStringList result;
    for (const MasterSlaveIOItem* item : panel.items()) {
        result.append(lit(inputs(*item->monitor())));
    }
    return result.join(QLatin1Char('|'));
}

QString litOutputs(const MasterSlaveIOWidget& panel)
{
    QStringList result;
    for (const MasterSlaveIOItem* item : panel.items()) {
        result.append(lit(outputs(*item->monitor())));
    }
    return result.join(QLatin1Char('|'));
}

QLabel* independentLabel(const MasterSlaveIOWidget& panel)
{
    for (QLabel* label : panel.findChildren<QLabel*>()) {
        if (label->text().contains(QLatin1String("Independent")) ||
            label->text().contains(QStringLiteral("単独"))) {
            return label;
        }
    }
    return nullptr;
}

bool isColoured(const MasterSlaveIOItem* item, const QColor& color)
{
    return item->backgroundColor() == color;
}

const QByteArrayList kGroup = {"192168000010", "192168000011", "192168000012"};

}  // namespace

class TestMasterSlaveIOWidget : public QObject
{
    Q_OBJECT

private slots:
    void rowsFollowTheRole_data();
    void rowsFollowTheRole();
    void rowsGetTheConfiguration();
    void vectorsGoToTheirRows_data();
    void vectorsGoToTheirRows();
    void statusCodesFromTheProfile_data();
    void statusCodesFromTheProfile();
    void hugeStatusRangeIsSkipped();
    void statusColoursTheRow();
    void unchangedStatusChangesNothing();
    void languageChange();
    void filledFromTheEmulator();
};

void TestMasterSlaveIOWidget::rowsFollowTheRole_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QByteArrayList>("addresses");
    QTest::addColumn<QStringList>("roles");
    QTest::addColumn<QStringList>("shownAddresses");
    QTest::addColumn<bool>("independent");

    QTest::newRow("master with two slaves")
        << 2 << kGroup << QStringList{"Master", "Slave 1", "Slave 2"}
        << QStringList{"192.168.0.10", "192.168.0.11", "192.168.0.12"} << false;
    QTest::newRow("master without addresses")
        << 2 << QByteArrayList() << QStringList() << QStringList() << false;
    QTest::newRow("independent") << 0 << kGroup << QStringList() << QStringList() << true;
    QTest::newRow("unknown role reads as independent")
        << 7 << kGroup << QStringList() << QStringList() << true;
    QTest::newRow("slave of role 3") << 3 << QByteArrayList{"192168000010"} << QStringList{"Slave"}
                                     << QStringList{"192.168.0.10"} << false;
    QTest::newRow("slave of role 1 shows only its own address")
        << 1 << kGroup << QStringList{"Slave"} << QStringList{"192.168.0.10"} << false;
    QTest::newRow("slave without an address")
        << 1 << QByteArrayList() << QStringList{"Slave"} << QStringList{QString()} << false;
    QTest::newRow("address of 11 characters")
        << 2 << QByteArrayList{"19216800001", "192168000011"} << QStringList{"Master", "Slave 1"}
        << QStringList{QString(), "192.168.0.11"} << false;
}

void TestMasterSlaveIOWidget::rowsFollowTheRole()
{
    QFETCH(int, role);
    QFETCH(QByteArrayList, addresses);
    QFETCH(QStringList, roles);
    QFETCH(QStringList, shownAddresses);
    QFETCH(bool, independent);

    MasterSlaveIOWidget panel;
    // A group set up before: its rows or label must all go.
    panel.setIPAddresses(2, kGroup);
    panel.setIPAddresses(0, {});
    panel.setIPAddresses(role, addresses);
    QCOMPARE(::roles(panel), roles);
    QCOMPARE(::addresses(panel), shownAddresses);
    QCOMPARE(independentLabel(panel) != nullptr, independent);
    QCOMPARE(panel.findChildren<MasterSlaveIOItem*>().size(), roles.size());

    panel.clear();
    QVERIFY(panel.items().isEmpty());
    QVERIFY(!independentLabel(panel));
}

void TestMasterSlaveIOWidget::rowsGetTheConfiguration()
{
    MasterSlaveIOWidget panel;
    panel.setInputCount(3);
    panel.setOutputCount(2);
    panel.setInvertedInput(true);
    panel.setAreaNumVisible(true);
    panel.setOutputColorModel(QJsonDocument::fromJson(R"([{"b":255},{"r":255}])").array());
    panel.setIPAddresses(2, kGroup.mid(0, 2));
    for (const MasterSlaveIOItem* item : panel.items()) {
        const InputOutputWidget& monitor = *item->monitor();
        QCOMPARE(monitor.inputCount(), 3);
        QCOMPARE(monitor.outputCount(), 2);
        QVERIFY(monitor.isInputInverted());
        QVERIFY(monitor.isAreaNumberVisible());
        QCOMPARE(colors(outputs(monitor)), QStringLiteral("RB"));
    }
    // Rows that exist already take a change at once.
    panel.setOutputCount(4);
    panel.setInvertedOutput(true);
    panel.setInvertedInput(false);
    for (const MasterSlaveIOItem* item : panel.items()) {
        QCOMPARE(item->monitor()->outputCount(), 4);
        QVERIFY(item->monitor()->isOutputInverted());
        QVERIFY(!item->monitor()->isInputInverted());
    }
}

void TestMasterSlaveIOWidget::vectorsGoToTheirRows_data()
{
    QTest::addColumn<QVector<int>>("inputs");
    QTest::addColumn<QVector<int>>("detections");
    QTest::addColumn<QString>("litInputs");
    QTest::addColumn<QString>("litOutputs");

    // Rows start with inputs 1 and outputs 2 lit, from [9, 1, 1, 1] and [9, 2, 2, 2].
    QTest::newRow("one element per row, the sensor's own not shown")
        << QVector<int>{7, 4, 2, 1} << QVector<int>{3, 1, 3, 0} << "100|010|001"
        << "01|11|00";
    QTest::newRow("longer than the rows")
        << QVector<int>{0, 4, 2, 1, 7, 7} << QVector<int>{0, 1, 3, 0, 3} << "100|010|001"
        << "01|11|00";
    QTest::newRow("shorter leaves the last rows")
        << QVector<int>{0, 4} << QVector<int>{0, 1, 3} << "100|001|001"
        << "01|11|10";
    QTest::newRow("only the sensor's own") << QVector<int>{5} << QVector<int>{3} << "001|001|001"
                                           << "10|10|10";
    QTest::newRow("empty, as when measuring stops")
        << QVector<int>() << QVector<int>() << "001|001|001"
        << "10|10|10";
}

void TestMasterSlaveIOWidget::vectorsGoToTheirRows()
{
    QFETCH(QVector<int>, inputs);
    QFETCH(QVector<int>, detections);
    QFETCH(QString, litInputs);
    QFETCH(QString, litOutputs);

    MasterSlaveIOWidget panel;
    panel.setInputCount(3);
    panel.setOutputCount(2);
    panel.setIPAddresses(2, kGroup);
    panel.setInputNumber({9, 1, 1, 1});
    panel.setDetectionResult({9, 2, 2, 2});
    panel.setInputNumber(inputs);
    panel.setDetectionResult(detections);
    QCOMPARE(::litInputs(panel), litInputs);
    QCOMPARE(::litOutputs(panel), litOutputs);
}

void TestMasterSlaveIOWidget::statusCodesFromTheProfile_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QVector<int>>("codes");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("single code and a hexadecimal range")
        << QByteArray(R"({"en": {"1": "A", "10-12": "B"}})") << QVector<int>{1, 15, 16, 17, 18, 19}
        << QStringList{"A", "", "B", "B", "B", ""};
    QTest::newRow("keys that are no code are skipped")
        << QByteArray(R"({"en": {"1-2-3": "X", "G": "Y", "2-G": "Z", "3": "C"}})")
        << QVector<int>{1, 2, 3, 16} << QStringList{"", "", "C", ""};
    QTest::newRow("blanks around range bounds")
        << QByteArray(R"({"en": {" a - b ": "W"}})") << QVector<int>{9, 10, 11, 12}
        << QStringList{"", "W", "W", ""};
    QTest::newRow("later keys overwrite earlier ones")
        << QByteArray(R"({"en": {"1-3": "range", "2": "single"}})") << QVector<int>{1, 2, 3}
        << QStringList{"range", "single", "range"};
    QTest::newRow("another language's texts are not used")
        << QByteArray(R"({"ja": {"1": "日本語"}})") << QVector<int>{1} << QStringList{""};
}

void TestMasterSlaveIOWidget::statusCodesFromTheProfile()
{
    QFETCH(QByteArray, json);
    QFETCH(QVector<int>, codes);
    QFETCH(QStringList, texts);

    MasterSlaveIOWidget panel;
    panel.setParameters(QJsonDocument::fromJson(json).object());
    QStringList shown;
    for (int code : codes) {
        shown.append(panel.statusText(code));
    }
    QCOMPARE(shown, texts);
}

void TestMasterSlaveIOWidget::hugeStatusRangeIsSkipped()
{
    // A damaged profile's range of two billion codes once hung the program at start.
    MasterSlaveIOWidget panel;
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("status range.*0-7FFFFFFF")));
    panel.setParameters(statusTexts(R"({"en": {"0-7FFFFFFF": "all", "5": "five"}})"));
    QCOMPARE(panel.statusText(0), QString());
    QCOMPARE(panel.statusText(70000), QString());
    QCOMPARE(panel.statusText(5), QStringLiteral("five"));

    // The largest range a profile may hold still counts.
    panel.setParameters(statusTexts(R"({"en": {"10000-1FFFF": "wide"}})"));
    QCOMPARE(panel.statusText(0x10000), QStringLiteral("wide"));
    QCOMPARE(panel.statusText(0x1FFFF), QStringLiteral("wide"));
}

void TestMasterSlaveIOWidget::statusColoursTheRow()
{
    MasterSlaveIOWidget panel;
    panel.setParameters(statusTexts(R"({"en": {"1": "A", "10-12": "B"}})"));
    panel.setIPAddresses(2, kGroup);
    const QVector<MasterSlaveIOItem*> rows = panel.items();

    panel.setSensorStatus({0, 16, 0, 1});
    QVERIFY(isColoured(rows.at(0), Qt::yellow));
    QCOMPARE(rows.at(0)->toolTip(), QStringLiteral("B"));
    QVERIFY(isColoured(rows.at(1), Qt::transparent));
    QCOMPARE(rows.at(1)->toolTip(), QString());
    // The row's colour reached the monitor through the palette, and the style draws the frames
    // of its boxes and displays from it: a row without a status drew them without any.
    const QColor window = panel.palette().color(QPalette::Window);
    QCOMPARE(rows.at(0)->monitor()->palette().color(QPalette::Window), window);
    QCOMPARE(rows.at(1)->monitor()->palette().color(QPalette::Window), window);
    QCOMPARE(rows.at(2)->toolTip(), QStringLiteral("A"));

    // A shorter vector leaves the rows it does not reach; a code without text clears.
    panel.setSensorStatus({0, 0});
    QVERIFY(isColoured(rows.at(0), Qt::transparent));
    QCOMPARE(rows.at(0)->toolTip(), QString());
    QCOMPARE(rows.at(2)->toolTip(), QStringLiteral("A"));

    // A longer vector than the rows: the extra codes have no row.
    panel.setSensorStatus({0, 1, 1, 1, 16, 16});
    QCOMPARE(rows.at(0)->toolTip(), QStringLiteral("A"));
    QCOMPARE(rows.at(2)->toolTip(), QStringLiteral("A"));
    panel.setSensorStatus({0, 0, 0, 0});

    // A new colour shows from the next status on.
    rows.at(1)->setDirtyColor(Qt::cyan);
    QVERIFY(isColoured(rows.at(1), Qt::transparent));
    panel.setSensorStatus({0, 0, 17});
    QVERIFY(isColoured(rows.at(1), Qt::cyan));
}

// Every scan sets each row's status again: the same status set its tool tip anew each time,
// 40 times a second, for a text nobody reads twice.
void TestMasterSlaveIOWidget::unchangedStatusChangesNothing()
{
    MasterSlaveIOWidget panel;
    panel.setParameters(statusTexts(R"({"en": {"1": "A"}})"));
    panel.setIPAddresses(2, kGroup);
    const QVector<MasterSlaveIOItem*> rows = panel.items();
    EventCounter changes(QEvent::ToolTipChange);
    for (MasterSlaveIOItem* row : rows) {
        row->installEventFilter(&changes);
    }

    for (int scan = 0; scan < 5; ++scan) {
        panel.setSensorStatus({0, 1, 0, 0});
    }
    QCOMPARE(changes.count, 1);
    QCOMPARE(rows.at(0)->toolTip(), QStringLiteral("A"));
    for (int scan = 0; scan < 5; ++scan) {
        panel.setSensorStatus({0, 0, 0, 0});
    }
    QCOMPARE(changes.count, 2);
    QCOMPARE(rows.at(0)->toolTip(), QString());
}

void TestMasterSlaveIOWidget::languageChange()
{
    MasterSlaveIOWidget master;
    master.setParameters(
        statusTexts(R"({"en": {"1": "Slave lost", "2": "Slave fault"}, "ja": {"1": "応答なし"}})"));
    master.setIPAddresses(2, kGroup.mid(0, 2));
    MasterSlaveIOWidget independent;
    independent.setIPAddresses(0, {});
    MasterSlaveIOWidget slave;
    slave.setIPAddresses(3, {"192168000010"});

    PanelJapanese japanese;
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    QVERIFY(QCoreApplication::installTranslator(&japanese));
    // The application posts the change to every window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(roles(master), (QStringList{"マスター", "スレーブ 1"}));
    QCOMPARE(roles(slave), QStringList{"スレーブ"});
    QCOMPARE(independentLabel(independent)->text(), QStringLiteral("単独動作のセンサです"));
    QCOMPARE(master.items().first()->findChild<QGroupBox*>("ip_address_group")->title(),
             QStringLiteral("IPアドレス"));
    // Japanese for the codes "ja" lists; the others keep the text they had.
    QCOMPARE(master.statusText(1), QStringLiteral("応答なし"));
    QCOMPARE(master.statusText(2), QStringLiteral("Slave fault"));

    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCoreApplication::removeTranslator(&japanese);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(roles(master), (QStringList{"Master", "Slave 1"}));
    QCOMPARE(master.statusText(1), QStringLiteral("Slave lost"));
    QLocale::setDefault(previous);
}

void TestMasterSlaveIOWidget::filledFromTheEmulator()
{
    // The full model's master/slave scans list two members of the group, the master first;
    // each reports what the emulator is told.
    EmulatorDevice sensor;
    QVERIFY2(sensor.start(EmulatorProcess::Tcp), qPrintable(sensor.errorString()));
    KivDevice& device = sensor.device();
    QVERIFY(device.getParameters(true));
    QVERIFY(sensor.control("slave 1 5 3 0"));
    QVERIFY(sensor.control("slave 2 2 1 17"));
    QVERIFY(device.setParameterValue("sensor_role", "2", KivParameter::USER_ACCESS_LEVEL));
    QVERIFY(device.setParameterValue("list_of_slaves", "192168000011",
                                     KivParameter::USER_ACCESS_LEVEL));
    device.setMeasurementTypes(AreaSensor::MS_RangeLevelType);

    // As the main window sets the panel up from the sensor's parameters and its profile.
    MasterSlaveIOWidget panel;
    panel.setInputCount(3);
    panel.setOutputCount(3);
    panel.setParameters(statusTexts(
        R"({"en": {"0": "", "1": "Slave not answering", "10-12": "Slave areas differ"},
            "ja": {"0": "", "1": "スレーブ応答なし", "10-12": "スレーブのエリアが不一致"}})"));
    const QByteArray role =
        device.getParameterValue("sensor_role", QByteArray(), KivParameter::USER_ACCESS_LEVEL);
    QByteArrayList addresses = {
        device.getParameterValue("ip_address", QByteArray(), KivParameter::USER_ACCESS_LEVEL)
            .left(12)};
    addresses +=
        device.getParameterValue("list_of_slaves", QByteArray(), KivParameter::USER_ACCESS_LEVEL)
            .trimmed()
            .split(';');
    panel.setIPAddresses(role.toInt(), addresses);
    QCOMPARE(roles(panel), (QStringList{"Master", "Slave 1"}));
    QCOMPARE(::addresses(panel), (QStringList{"192.168.0.10", "192.168.0.11"}));

    int fed = 0;
    QVERIFY(streamScansWhile(sensor, [&](const MeasurementResponse& scan) {
        panel.setInputNumber(scan.inputs());
        panel.setDetectionResult(scan.detections());
        panel.setSensorStatus(scan.errorCodes());
        return ++fed < 3;
    }));
    // Element 0 is the connected sensor's own word, which the main monitor shows.
    QCOMPARE(litInputs(panel), QStringLiteral("101|010"));
    QCOMPARE(litOutputs(panel), QStringLiteral("011|001"));
    const QVector<MasterSlaveIOItem*> rows = panel.items();
    QCOMPARE(rows.at(1)->toolTip(), QStringLiteral("Slave areas differ"));
    QVERIFY(isColoured(rows.at(1), Qt::yellow));
    QVERIFY(isColoured(rows.at(0), Qt::transparent));

    panel.resize(580, 250);
    QVERIFY(!saveScreenshots(&panel, QStringLiteral("masterslaveio-rows")).contains(QString()));
    // Run by hand on an X server, the picture is also taken from the screen itself.
    QVERIFY(saveServerScreenshot(&panel, QStringLiteral("masterslaveio-rows-xserver")));
}

QTEST_MAIN(TestMasterSlaveIOWidget)
#include "tst_masterslaveiowidget.moc"
