#include <QCheckBox>
#include <QJsonDocument>
#include <QSlider>
#include <QSpinBox>
#include <QtTest>
#include <memory>

#include "framework/checkboxmanager.h"
#include "framework/rangelimits.h"
#include "framework/slidermanager.h"
#include "framework/spinboxmanager.h"

namespace {

QJsonValue json(const char* text)
{
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(text));
    if (document.isArray()) {
        return document.array();
    }
    return document.object();
}

void configure(WidgetManager* manager, const QJsonValue& values, const QVariant& defaultValue)
{
    if (values.isArray()) {
        manager->configure(values.toArray(), defaultValue);
    } else {
        manager->configure(values.toObject(), defaultValue);
    }
}

// Adapters are made by the field, whose layout adopts their editors; a plain widget stands
// in for it here.
template <typename Manager>
Manager* adapter(QWidget* host)
{
    auto* manager = new Manager(host, nullptr);
    manager->widget()->setParent(host);
    return manager;
}

}  // namespace

class TestBasicAdapters : public QObject
{
    Q_OBJECT

private slots:
    void rangeLimits_data();
    void rangeLimits();
    void numericConfiguration_data();
    void numericConfiguration();
    void reconfigurationKeepsTheShownValue_data();
    void reconfigurationKeepsTheShownValue();
    void resetDefaultAndClean();
    void spinBoxReportsFinishedEditsOnly();
    void sliderReportsEveryMoveWithItsToolTip();
    void checkBoxValuesAndTexts_data();
    void checkBoxValuesAndTexts();
    void checkBoxReportsClicks();
};

void TestBasicAdapters::rangeLimits_data()
{
    QTest::addColumn<QByteArray>("values");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("step");

    QTest::newRow("object sets every key")
        << QByteArray(R"({"min":1,"max":10,"step":3})") << 1 << 10 << 3;
    QTest::newRow("array element applies only its first key")
        << QByteArray(R"([{"min":1,"max":10}])") << 0 << 10 << 1;
    QTest::newRow("array elements apply one key each")
        << QByteArray(R"([{"min":1},{"max":10}])") << 1 << 10 << 1;
    QTest::newRow("a later maximum below the minimum lowers it")
        << QByteArray(R"([{"min":20},{"max":10}])") << 10 << 10 << 1;
    QTest::newRow("fraction counts as 0") << QByteArray(R"({"min":-5,"max":2.5})") << -5 << 0 << 1;
    QTest::newRow("non-objects in an array apply nothing")
        << QByteArray(R"([3,"max",{"step":4}])") << 0 << 0 << 4;
}

void TestBasicAdapters::rangeLimits()
{
    QFETCH(QByteArray, values);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, step);

    QSpinBox box;
    box.setRange(0, 0);
    configureRange(&box, ::rangeLimits(json(values.constData())), 0);
    QCOMPARE(box.minimum(), minimum);
    QCOMPARE(box.maximum(), maximum);
    QCOMPARE(box.singleStep(), step);
}

void TestBasicAdapters::numericConfiguration_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("values");
    QTest::addColumn<QVariant>("defaultValue");
    QTest::addColumn<int>("shown");

    for (const QString& kind : {QStringLiteral("spinbox"), QStringLiteral("slider")}) {
        QTest::addRow("%s object", qPrintable(kind))
            << kind << QByteArray(R"({"min":1,"max":10})") << QVariant(5) << 5;
        QTest::addRow("%s array", qPrintable(kind))
            << kind << QByteArray(R"([{"min":0},{"max":50}])") << QVariant(20.0) << 20;
        QTest::addRow("%s default clamped", qPrintable(kind))
            << kind << QByteArray(R"({"min":1,"max":10})") << QVariant(40) << 10;
    }
}

void TestBasicAdapters::numericConfiguration()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, values);
    QFETCH(QVariant, defaultValue);
    QFETCH(int, shown);

    QWidget host;
    WidgetManager* manager = kind == QLatin1String("spinbox")
                                 ? static_cast<WidgetManager*>(adapter<SpinBoxManager>(&host))
                                 : adapter<SliderManager>(&host);
    QSignalSpy local(manager, &WidgetManager::localValueChanged);
    configure(manager, json(values.constData()), defaultValue);

    QCOMPARE(manager->localValue(), QVariant(shown));
    QCOMPARE(manager->remoteValue(), defaultValue);
    QCOMPARE(manager->defaultValue(), defaultValue);
    QCOMPARE(manager->isModified(), shown != defaultValue.toInt());
    // Configuration always ends by reporting what the editor shows.
    QCOMPARE(local.size(), 1);
    QCOMPARE(local.last().first(), QVariant(shown));
}

void TestBasicAdapters::reconfigurationKeepsTheShownValue_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");

    QTest::newRow("configured box keeps its value") << 5 << 5;
    QTest::newRow("negative value counts as never configured") << -3 << 7;
}

void TestBasicAdapters::reconfigurationKeepsTheShownValue()
{
    QFETCH(int, before);
    QFETCH(int, after);

    QWidget host;
    auto* manager = adapter<SpinBoxManager>(&host);
    manager->configure(json(R"({"min":-10,"max":10})").toObject(), 5);
    manager->setLocalValue(before);
    manager->configure(json(R"({"min":-10,"max":10})").toObject(), 7);

    QCOMPARE(manager->localValue(), QVariant(after));
    QCOMPARE(manager->remoteValue(), QVariant(7));
    QCOMPARE(manager->isModified(), after != 7);
}

void TestBasicAdapters::resetDefaultAndClean()
{
    QWidget host;
    auto* manager = adapter<SpinBoxManager>(&host);
    manager->configure(json(R"({"min":0,"max":100})").toObject(), 10);
    manager->setRemoteValue(30);
    QVERIFY(manager->isModified());

    QSignalSpy local(manager, &WidgetManager::localValueChanged);
    QSignalSpy remote(manager, &WidgetManager::remoteValueChanged);
    manager->reset();
    QCOMPARE(manager->localValue(), QVariant(30));
    QVERIFY(!manager->isModified());
    QCOMPARE(local.size(), 1);
    manager->reset();
    QCOMPARE(local.size(), 1);

    manager->setDefault();
    QCOMPARE(manager->localValue(), QVariant(10));
    QVERIFY(manager->isModified());

    manager->clean();
    QVERIFY(!manager->isModified());
    QCOMPARE(manager->remoteValue(), QVariant(10));
    QCOMPARE(remote.size(), 1);
    manager->clean();
    QCOMPARE(remote.size(), 1);

    // Numbers compare by value: the double the description gives equals the integer shown.
    manager->setRemoteValue(10.0);
    QVERIFY(!manager->isModified());

    QSignalSpy defaults(manager, &WidgetManager::defaultValueChanged);
    manager->setDefaultValue(10);
    manager->setDefaultValue(11);
    QCOMPARE(defaults.size(), 1);

    local.clear();
    remote.clear();
    manager->reInitialize();
    QCOMPARE(local.size() + remote.size(), 0);
}

void TestBasicAdapters::spinBoxReportsFinishedEditsOnly()
{
    QWidget host;
    auto* manager = adapter<SpinBoxManager>(&host);
    manager->configure(json(R"({"min":0,"max":100})").toObject(), 10);
    auto* box = qobject_cast<QSpinBox*>(manager->widget());
    QVERIFY(box);

    QSignalSpy local(manager, &WidgetManager::localValueChanged);
    box->stepUp();
    QCOMPARE(local.size(), 0);
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(local.size(), 1);
    QCOMPARE(local.last().first(), QVariant(11));

    // A value beyond the range is kept as it is, not clamped into another one.
    manager->setLocalValue(500);
    QCOMPARE(manager->localValue(), QVariant(500));
    QCOMPARE(local.last().first(), QVariant(500));
    QCOMPARE(box->text(), QStringLiteral("500"));
    QCOMPARE(manager->remoteText(), QStringLiteral("10"));
    // Passing through the box is no edit of it; a step is.
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(manager->localValue(), QVariant(500));
    box->stepUp();
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(manager->localValue(), QVariant(1));
    QCOMPARE(local.last().first(), QVariant(1));
}

void TestBasicAdapters::sliderReportsEveryMoveWithItsToolTip()
{
    QWidget host;
    auto* manager = adapter<SliderManager>(&host);
    manager->configure(json(R"({"min":0,"max":50})").toObject(), 20);
    auto* slider = qobject_cast<QSlider*>(manager->widget());
    QVERIFY(slider);
    QCOMPARE(slider->value(), 20);
    QVERIFY(slider->toolTip().isEmpty());

    QSignalSpy local(manager, &WidgetManager::localValueChanged);
    slider->setValue(30);
    QCOMPARE(slider->toolTip(), QStringLiteral("30"));
    QCOMPARE(local.size(), 1);
    QCOMPARE(local.last().first(), QVariant(30));

    manager->setLocalValue(40);
    QCOMPARE(slider->toolTip(), QStringLiteral("30"));

    manager->setRemoteValue(12.5);
    QCOMPARE(manager->remoteText(), QStringLiteral("12.5"));
}

void TestBasicAdapters::checkBoxValuesAndTexts_data()
{
    QTest::addColumn<QVariant>("defaultValue");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QVariant>("remote");
    QTest::addColumn<QString>("remoteText");

    QTest::newRow("default 1") << QVariant(1.0) << true << QVariant(1) << "Checked";
    QTest::newRow("default 0") << QVariant(0) << false << QVariant(0) << "Unchecked";
    QTest::newRow("remote 5 is not exactly 1") << QVariant(1) << true << QVariant(5) << "Unchecked";
    QTest::newRow("remote 2 reads unchecked") << QVariant(0) << false << QVariant(2) << "Unchecked";
}

void TestBasicAdapters::checkBoxValuesAndTexts()
{
    QFETCH(QVariant, defaultValue);
    QFETCH(bool, checked);
    QFETCH(QVariant, remote);
    QFETCH(QString, remoteText);

    QWidget host;
    auto* manager = adapter<CheckBoxManager>(&host);
    manager->configure(QJsonObject(), defaultValue);
    auto* box = qobject_cast<QCheckBox*>(manager->widget());
    QCOMPARE(box->isChecked(), checked);
    QVERIFY(!manager->isModified());
    QCOMPARE(manager->localText(),
             checked ? QStringLiteral("Checked") : QStringLiteral("Unchecked"));

    manager->setRemoteValue(remote);
    QCOMPARE(manager->remoteText(), remoteText);

    // Any positive number checks the box.
    manager->setLocalValue(5);
    QVERIFY(box->isChecked());
    QCOMPARE(manager->localValue(), QVariant(1));
}

void TestBasicAdapters::checkBoxReportsClicks()
{
    QWidget host;
    auto* manager = adapter<CheckBoxManager>(&host);
    manager->configure(QJsonArray(), 0);
    auto* box = qobject_cast<QCheckBox*>(manager->widget());

    QSignalSpy local(manager, &WidgetManager::localValueChanged);
    // A click used to change the box without telling anyone, so the row never turned dirty.
    box->click();
    QCOMPARE(local.size(), 1);
    QCOMPARE(local.last().first(), QVariant(1));
    QVERIFY(manager->isModified());

    manager->setLocalValue(0);
    QCOMPARE(local.size(), 2);
    QVERIFY(!box->isChecked());
}

QTEST_MAIN(TestBasicAdapters)
#include "tst_basicadapters.moc"
