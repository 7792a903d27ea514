#include <QJsonDocument>
#include <QLabel>
#include <QSpinBox>
#include <QWheelEvent>
#include <QtTest>

#include "framework/ipaddressfromsetting.h"
#include "framework/ipaddressmanager.h"
#include "framework/ipaddresswidget.h"

namespace {

const QString kHost = QStringLiteral("192168000010");
const QString kMask = QStringLiteral("255255255000");
const QString kGateway = QStringLiteral("192168000001");

QJsonArray array(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).array();
}

const char* const kTitles = R"([
    {"title": {"en": "Address", "ja": "アドレス"}},
    {"title": {"en": "Mask", "ja": "マスク"}},
    {"title": {"en": "Gateway", "ja": "ゲートウェイ"}}])";

QSpinBox* lastField(IpAddressWidget& widget)
{
    return widget.findChild<QSpinBox*>(QStringLiteral("ip4"));
}

IpAddressManager* adapter(QWidget* host)
{
    auto* manager = new IpAddressManager(host, nullptr);
    manager->widget()->setParent(host);
    return manager;
}

}  // namespace

class TestIpAddress : public QObject
{
    Q_OBJECT

private slots:
    void fromSetting_data();
    void fromSetting();
    void setAddress_data();
    void setAddress();
    void newWidgetAndMask();
    void wheelChangesNothing();
    void configureWithDefaultSet();
    void titlesFollowTheLanguage_data();
    void titlesFollowTheLanguage();
    void setLocalValue_data();
    void setLocalValue();
    void texts();
    void userEditReportsTheSet();
};

void TestIpAddress::fromSetting_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("dotted");

    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("11 digits") << "19216800001"
                               << "";
    QTest::newRow("13 digits") << "1921680000100"
                               << "";
    QTest::newRow("address") << kHost << "192.168.0.10";
    QTest::newRow("mask") << kMask << "255.255.255.0";
    QTest::newRow("group that is not a number") << "0a1002003004"
                                                << "0.2.3.4";
    QTest::newRow("padded, not trimmed") << " 92168000010"
                                         << "0.168.0.10";
}

void TestIpAddress::fromSetting()
{
    QFETCH(QString, setting);
    QFETCH(QString, dotted);
    QCOMPARE(ipAddressFromSetting(setting), dotted);
}

void TestIpAddress::setAddress_data()
{
    QTest::addColumn<bool>("mask");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("address");

    QTest::newRow("host") << false << kHost << kHost;
    QTest::newRow("host keeps 1 for a last byte 0") << false << "010000000000"
                                                    << "010000000001";
    QTest::newRow("mask takes 0") << true << kMask << kMask;
    QTest::newRow("bytes above 255 are clamped") << false << "999300255255"
                                                 << "255255255254";
    QTest::newRow("mask takes 255") << true << "255255255255"
                                    << "255255255255";
    QTest::newRow("wrong length ignored") << false << "19216800001"
                                          << "000000000001";
}

void TestIpAddress::setAddress()
{
    QFETCH(bool, mask);
    QFETCH(QString, text);
    QFETCH(QString, address);

    IpAddressWidget widget;
    widget.setIsMask(mask);
    if (mask) {
        // A mask keeps what a host address held until told otherwise.
        QCOMPARE(widget.address(), QStringLiteral("000000000001"));
    }
    QSignalSpy changed(&widget, &IpAddressWidget::addressChanged);
    widget.setAddress(text);
    QCOMPARE(widget.address(), address);
    if (text.size() == IpAddressWidget::TotalFieldLen) {
        // The last report carries the text received, not the clamped one.
        QVERIFY(!changed.isEmpty());
        QCOMPARE(changed.last().first().toString(), text);
    } else {
        QVERIFY(changed.isEmpty());
    }
}

void TestIpAddress::newWidgetAndMask()
{
    IpAddressWidget widget;
    QCOMPARE(widget.address(), QStringLiteral("000000000001"));
    QCOMPARE(lastField(widget)->minimum(), 1);
    QCOMPARE(lastField(widget)->maximum(), 254);

    QSignalSpy mask(&widget, &IpAddressWidget::isMaskChanged);
    widget.setIsMask(false);
    QCOMPARE(mask.size(), 1);
    widget.setIsMask(true);
    QCOMPARE(lastField(widget)->minimum(), 0);
    QCOMPARE(lastField(widget)->maximum(), 255);
    QVERIFY(widget.isMask());
}

void TestIpAddress::wheelChangesNothing()
{
    IpAddressWidget widget;
    widget.setAddress(kHost);
    QSpinBox* first = widget.findChild<QSpinBox*>(QStringLiteral("ip1"));
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(first, &wheel);
    QCOMPARE(widget.address(), kHost);

    // The same wheel over a bare spin box does step it.
    QSpinBox bare;
    bare.setRange(0, 10);
    QCoreApplication::sendEvent(&bare, &wheel);
    QCOMPARE(bare.value(), 1);
}

void TestIpAddress::configureWithDefaultSet()
{
    QWidget host;
    IpAddressManager* manager = adapter(&host);
    QSignalSpy local(manager, &WidgetManager::localValueChanged);
    const QString set = kHost + kMask + kGateway;
    manager->configure(array(kTitles), set);

    QCOMPARE(manager->localValue(), QVariant(set));
    QVERIFY(!manager->isModified());
    // Every changed byte reports on the way, then the set once more.
    QVERIFY(local.size() > 1);
    QCOMPARE(local.last().first(), QVariant(set));

    // Anything but 36 characters leaves the editors as they are.
    manager->configure(array(kTitles), 0);
    QCOMPARE(manager->localValue(), QVariant(set));
    QVERIFY(manager->isModified());
}

void TestIpAddress::titlesFollowTheLanguage_data()
{
    QTest::addColumn<QByteArray>("items");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("labels");

    QTest::newRow("english") << QByteArray(kTitles) << "en"
                             << QStringList{"Address", "Mask", "Gateway"};
    QTest::newRow("japanese") << QByteArray(kTitles) << "ja"
                              << QStringList{"アドレス", "マスク", "ゲートウェイ"};
    QTest::newRow("missing language keeps the English titles")
        << QByteArray(kTitles) << "de" << QStringList{"Address", "Mask", "Gateway"};
    QTest::newRow("two of three titled never sets the labels")
        << QByteArray(R"([{"title":{"en":"A"}},{"title":{"en":"B"}},{"title":"C"}])") << "en"
        << QStringList{"", "", ""};
}

void TestIpAddress::titlesFollowTheLanguage()
{
    QFETCH(QByteArray, items);
    QFETCH(QString, language);
    QFETCH(QStringList, labels);

    QWidget host;
    IpAddressManager* manager = adapter(&host);
    manager->configure(QJsonDocument::fromJson(items).array(), 0);
    manager->setLanguage(QStringLiteral("en"));
    manager->setLanguage(language);
    QStringList shown;
    for (const QLabel* label :
         manager->widget()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        shown.append(label->text());
    }
    QCOMPARE(shown, labels);
}

void TestIpAddress::setLocalValue_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("reports");

    const QString set = kHost + kMask + kGateway;
    QTest::newRow("36 digits") << QVariant(set) << 1;
    QTest::newRow("35 digits") << QVariant(set.left(35)) << 0;
    QTest::newRow("37 digits") << QVariant(set + QLatin1Char('1')) << 0;
    QTest::newRow("current value") << QVariant(QStringLiteral("000000000001").repeated(3)) << 0;
    QTest::newRow("number") << QVariant(0) << 0;
}

void TestIpAddress::setLocalValue()
{
    QFETCH(QVariant, value);
    QFETCH(int, reports);

    QWidget host;
    IpAddressManager* manager = adapter(&host);
    QSignalSpy local(manager, &WidgetManager::localValueChanged);
    manager->setLocalValue(value);
    QCOMPARE(local.size(), reports);
    if (reports > 0) {
        QCOMPARE(manager->localValue(), value);
    }
}

void TestIpAddress::texts()
{
    QWidget host;
    IpAddressManager* manager = adapter(&host);
    manager->configure(array(kTitles), kHost + kMask + kGateway);
    manager->setLanguage(QStringLiteral("en"));
    QCOMPARE(
        manager->localText(),
        QStringLiteral("Address: 192.168.0.10<br />Mask: 255.255.255.0<br />Gateway: 192.168.0.1"));

    manager->setRemoteValue(kGateway + kMask + kHost);
    QCOMPARE(
        manager->remoteText(),
        QStringLiteral("Address: 192.168.0.1<br />Mask: 255.255.255.0<br />Gateway: 192.168.0.10"));
    manager->setRemoteValue(12345);
    QCOMPARE(manager->remoteText(), QString());
}

void TestIpAddress::userEditReportsTheSet()
{
    QWidget host;
    IpAddressManager* manager = adapter(&host);
    manager->configure(array(kTitles), kHost + kMask + kGateway);
    QSignalSpy local(manager, &WidgetManager::localValueChanged);

    const auto editors = manager->widget()->findChildren<IpAddressWidget*>();
    QCOMPARE(editors.size(), 3);
    editors.at(2)->findChild<QSpinBox*>(QStringLiteral("ip4"))->setValue(99);
    QCOMPARE(local.size(), 1);
    QCOMPARE(local.last().first().toString(), kHost + kMask + QStringLiteral("192168000099"));
    QVERIFY(manager->isModified());
}

QTEST_MAIN(TestIpAddress)
#include "tst_ipaddress.moc"
