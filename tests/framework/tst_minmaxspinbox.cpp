#include <QJsonDocument>
#include <QSpinBox>
#include <QtTest>

#include "framework/minmaxspinbox.h"

namespace {

QJsonArray array(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).array();
}

MinMaxSpinBox* adapter(QWidget* host)
{
    auto* manager = new MinMaxSpinBox(host, nullptr);
    manager->widget()->setParent(host);
    return manager;
}

QVariantList pair(int lower, int upper)
{
    return QVariantList{lower, upper};
}

}  // namespace

class TestMinMaxSpinBox : public QObject
{
    Q_OBJECT

private slots:
    void configuration_data();
    void configuration();
    void reconfigurationKeepsThePair();
    void finishingAnEditOrdersThePair_data();
    void finishingAnEditOrdersThePair();
    void setLocalValue_data();
    void setLocalValue();
    void texts_data();
    void texts();
};

void TestMinMaxSpinBox::configuration_data()
{
    QTest::addColumn<QByteArray>("values");
    QTest::addColumn<QVariant>("defaultValue");
    QTest::addColumn<QVariantList>("shown");
    QTest::addColumn<int>("upperMinimum");
    QTest::addColumn<int>("upperMaximum");

    QTest::newRow("both entries objects")
        << QByteArray(R"([{"min":10,"max":100},{"min":10,"max":100}])")
        << QVariant(QVariantList{20.0, 80.0}) << pair(20, 80) << 10 << 100;
    QTest::newRow("array entry applies only the maximum")
        << QByteArray(R"([{"max":100},[{"max":100,"min":10}]])")
        << QVariant(QVariantList{20.0, 80.0}) << pair(20, 80) << 0 << 100;
    QTest::newRow("array entry of two objects applies both")
        << QByteArray(R"([{"max":100},[{"max":100},{"min":10}]])")
        << QVariant(QVariantList{20.0, 5.0}) << pair(20, 10) << 10 << 100;
    QTest::newRow("default of one element leaves the boxes")
        << QByteArray(R"([{"max":100},{"max":100}])") << QVariant(QVariantList{20.0}) << pair(0, 0)
        << 0 << 0;
    QTest::newRow("one entry leaves the boxes")
        << QByteArray(R"([{"max":100}])") << QVariant(QVariantList{20.0, 30.0}) << pair(0, 0) << 0
        << 0;
}

void TestMinMaxSpinBox::configuration()
{
    QFETCH(QByteArray, values);
    QFETCH(QVariant, defaultValue);
    QFETCH(QVariantList, shown);
    QFETCH(int, upperMinimum);
    QFETCH(int, upperMaximum);

    QWidget host;
    MinMaxSpinBox* manager = adapter(&host);
    QSignalSpy local(manager, &WidgetManager::localValueChanged);
    manager->configure(QJsonDocument::fromJson(values).array(), defaultValue);
    QCOMPARE(manager->localValue().toList(), shown);
    QCOMPARE(manager->upperBox()->minimum(), upperMinimum);
    QCOMPARE(manager->upperBox()->maximum(), upperMaximum);
    QCOMPARE(local.size(), 1);
    QCOMPARE(manager->isModified(), shown != defaultValue.toList());
}

void TestMinMaxSpinBox::reconfigurationKeepsThePair()
{
    QWidget host;
    MinMaxSpinBox* manager = adapter(&host);
    const QJsonArray limits = array(R"([{"min":10,"max":100},{"min":10,"max":100}])");
    manager->configure(limits, QVariantList{20.0, 80.0});
    QVERIFY(!manager->isModified());

    manager->configure(limits, QVariantList{30.0, 90.0});
    QCOMPARE(manager->localValue().toList(), pair(20, 80));
    QVERIFY(manager->isModified());
    manager->setDefault();
    QCOMPARE(manager->localValue().toList(), pair(30, 90));
    QVERIFY(!manager->isModified());
}

void TestMinMaxSpinBox::finishingAnEditOrdersThePair_data()
{
    QTest::addColumn<bool>("editLower");
    QTest::addColumn<int>("typed");
    QTest::addColumn<QVariantList>("result");

    QTest::newRow("lower above upper pushes the upper") << true << 50 << pair(50, 50);
    QTest::newRow("upper below lower pulls the lower") << false << 5 << pair(5, 5);
    QTest::newRow("ordered pair stays") << true << 25 << pair(25, 40);
}

void TestMinMaxSpinBox::finishingAnEditOrdersThePair()
{
    QFETCH(bool, editLower);
    QFETCH(int, typed);
    QFETCH(QVariantList, result);

    QWidget host;
    MinMaxSpinBox* manager = adapter(&host);
    manager->configure(array(R"([{"max":100},{"max":100}])"), QVariantList{30, 40});
    QSignalSpy local(manager, &WidgetManager::localValueChanged);

    QSpinBox* box = editLower ? manager->lowerBox() : manager->upperBox();
    box->setValue(typed);
    // The pair is learnt only when the edit ends.
    QCOMPARE(local.size(), 0);
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(local.size(), 1);
    QCOMPARE(local.last().first().toList(), result);
}

void TestMinMaxSpinBox::setLocalValue_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariantList>("result");
    QTest::addColumn<int>("reports");

    QTest::newRow("one element changes nothing") << QVariant(QVariantList{30}) << pair(1, 2) << 0;
    QTest::newRow("unordered pair is not reordered")
        << QVariant(QVariantList{30, 20}) << pair(30, 20) << 1;
    // Reporting the pair already shown set off the page's rules for nothing, and rules that
    // fed each other never settled.
    QTest::newRow("current pair is no change") << QVariant(QVariantList{1, 2}) << pair(1, 2) << 0;
    QTest::newRow("clamped into each box") << QVariant(QVariantList{-5, 500}) << pair(0, 100) << 1;
    QTest::newRow("not a list") << QVariant(7) << pair(1, 2) << 0;
}

void TestMinMaxSpinBox::setLocalValue()
{
    QFETCH(QVariant, value);
    QFETCH(QVariantList, result);
    QFETCH(int, reports);

    QWidget host;
    MinMaxSpinBox* manager = adapter(&host);
    manager->configure(array(R"([{"max":100},{"max":100}])"), QVariantList{1, 2});
    QSignalSpy local(manager, &WidgetManager::localValueChanged);
    manager->setLocalValue(value);
    QCOMPARE(manager->localValue().toList(), result);
    QCOMPARE(local.size(), reports);
}

void TestMinMaxSpinBox::texts_data()
{
    QTest::addColumn<QVariant>("remote");
    QTest::addColumn<QString>("remoteText");

    QTest::newRow("pair") << QVariant(QVariantList{3, 9}) << "3 - 9";
    // A remote value of fewer than two elements was read past the end of its list.
    QTest::newRow("one element") << QVariant(QVariantList{3}) << "3 - 0";
    QTest::newRow("unset") << QVariant() << "0 - 0";
}

void TestMinMaxSpinBox::texts()
{
    QFETCH(QVariant, remote);
    QFETCH(QString, remoteText);

    QWidget host;
    MinMaxSpinBox* manager = adapter(&host);
    manager->configure(array(R"([{"max":100},{"max":100}])"), QVariantList{10, 20});
    QCOMPARE(manager->localText(), QStringLiteral("10 - 20"));
    manager->setRemoteValue(remote);
    QCOMPARE(manager->remoteText(), remoteText);
}

QTEST_MAIN(TestMinMaxSpinBox)
#include "tst_minmaxspinbox.moc"
