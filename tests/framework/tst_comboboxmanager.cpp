#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QJsonDocument>
#include <QtTest>

#include "framework/comboboxmanager.h"
#include "framework/dependencyresolver.h"

namespace {

QJsonArray array(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).array();
}

QJsonObject object(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

QStringList titles(const QAbstractItemModel& model)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row) {
        result.append(model.index(row, 0).data().toString());
    }
    return result;
}

QVariantList values(const QAbstractItemModel& model)
{
    QVariantList result;
    for (int row = 0; row < model.rowCount(); ++row) {
        result.append(model.index(row, 0).data(Qt::UserRole));
    }
    return result;
}

// Answers a dependency block by its "holds" member and counts the questions.
class FlagResolver : public DependencyResolver
{
public:
    bool checkDependency(const QJsonObject& block) override
    {
        ++asked;
        return block.value(QStringLiteral("holds")).toBool();
    }
    bool isParameterSupported(const QByteArray&) override { return true; }
    QVariant readParameterValue(const QByteArray&) override { return QVariant(); }

    int asked = 0;
};

const char* const kTwoLanguages = R"([
    {"value": 0, "title": {"en": "Off", "ja": "オフ"}},
    {"value": 1, "title": {"en": "On", "ja": "オン"}}])";

}  // namespace

class TestComboBoxManager : public QObject
{
    Q_OBJECT

private slots:
    void listedItems_data();
    void listedItems();
    void generators_data();
    void generators();
    void hugeGeneratorIsCut();
    void repeatedValueReplacesTitles();
    void rowCountChangesResetTheModel();
    void languageSwitchKeepsTheChoice();
    void dependencyFilter_data();
    void dependencyFilter();
    void firstConfigurationSelection_data();
    void firstConfigurationSelection();
    void secondConfigurationKeepsThePosition();
    void userChoiceAndSetLocalValue();
};

void TestComboBoxManager::listedItems_data()
{
    QTest::addColumn<QByteArray>("items");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QStringList>("fields");

    QTest::newRow("english titles") << QByteArray(kTwoLanguages) << "en" << QStringList{"Off", "On"}
                                    << QVariantList{0.0, 1.0} << QStringList{"", ""};
    QTest::newRow("japanese titles")
        << QByteArray(kTwoLanguages) << "ja" << QStringList{"オフ", "オン"}
        << QVariantList{0.0, 1.0} << QStringList{"", ""};
    QTest::newRow("language nobody names falls back to the plain titles, here none")
        << QByteArray(kTwoLanguages) << "de" << QStringList{} << QVariantList{} << QStringList{};
    QTest::newRow("C notation strings and fields")
        << QByteArray(R"([{"value":"0x10","title":"Hex","field":"h"},
                          {"value":"010","title":"Octal","field":3},
                          {"value":"1.5","title":"Text"},
                          {"value":true,"title":"Bool"}])")
        << "en" << QStringList{"Hex", "Octal", "Text", "Bool"}
        << QVariantList{16, 8, QStringLiteral("1.5"), true} << QStringList{"h", "", "", ""};
    QTest::newRow("non-objects and empty objects add nothing")
        << QByteArray(R"([5, {}, "x", {"value":2,"title":"Two"}])") << "en" << QStringList{"Two"}
        << QVariantList{2.0} << QStringList{""};
    QTest::newRow("title of another type adds no row")
        << QByteArray(R"([{"value":1,"title":7},{"value":2,"title":"Two"}])") << "en"
        << QStringList{"Two"} << QVariantList{1.0} << QStringList{""};
}

void TestComboBoxManager::listedItems()
{
    QFETCH(QByteArray, items);
    QFETCH(QString, language);
    QFETCH(QStringList, titles);
    QFETCH(QVariantList, values);
    QFETCH(QStringList, fields);

    ComboBoxModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setItems(QJsonDocument::fromJson(items).array());
    model.setLanguage(language);

    QCOMPARE(::titles(model), titles);
    QCOMPARE(::values(model), values);
    for (int row = 0; row < fields.size(); ++row) {
        QCOMPARE(model.field(row), fields.at(row));
    }
    QCOMPARE(model.value(model.rowCount() + 5), QVariant());
    QCOMPARE(model.field(-1), QString());
}

void TestComboBoxManager::generators_data()
{
    QTest::addColumn<QByteArray>("generator");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QStringList>("titles");

    QTest::newRow("index offset and index+1")
        << QByteArray(R"({"items_count":3,"index_offset":1,"title":"Area ${index+1}"})")
        << QVariantList{1, 2, 3} << QStringList{"Area 2", "Area 3", "Area 4"};
    QTest::newRow("value sequence with short coefficient")
        << QByteArray(R"({"items_count":4,"use":"value","value_multiple":5,"value_offset":10,
                          "coefficient":1,"title":"${value} mm"})")
        << QVariantList{15, 20, 25, 30} << QStringList{"15 mm", "20 mm", "25 mm", "30 mm"};
    QTest::newRow("fractional short offset counts as 0")
        << QByteArray(R"({"items_count":2,"use":"value","value_offset":10,"offset":2.5,
                          "title":"${value}"})")
        << QVariantList{0, 1} << QStringList{"0", "1"};
    QTest::newRow("use index with blanks and capitals")
        << QByteArray(R"({"items_count":2,"use":"  InDeX ","multiple":7,"title":"${index}"})")
        << QVariantList{0, 1} << QStringList{"0", "1"};
    QTest::newRow("every placeholder, every occurrence")
        << QByteArray(R"({"items_count":2,"use":"value","index_multiple":2,"index_coefficient":1,
                          "value_multiple":3,"title":"${index}/${index+1}/${value}/${index}"})")
        << QVariantList{0, 3} << QStringList{"2/3/0/2", "4/5/3/4"};
    QTest::newRow("negative count generates nothing")
        << QByteArray(R"({"items_count":-4,"title":"x"})") << QVariantList{} << QStringList{};
    QTest::newRow("no title adds no visible rows")
        << QByteArray(R"({"items_count":3})") << QVariantList{} << QStringList{};
    // Sequences wrap in 32 bits instead of overflowing.
    QTest::newRow("wrapping sequence")
        << QByteArray(R"({"items_count":2,"use":"value","value_offset":2147483647,
                          "title":"${value}"})")
        << QVariantList{2147483647, -2147483647 - 1} << QStringList{"2147483647", "-2147483648"};
}

void TestComboBoxManager::generators()
{
    QFETCH(QByteArray, generator);
    QFETCH(QVariantList, values);
    QFETCH(QStringList, titles);

    ComboBoxModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setItems(QJsonDocument::fromJson(generator).object());
    QCOMPARE(::values(model), values);
    QCOMPARE(::titles(model), titles);
}

void TestComboBoxManager::hugeGeneratorIsCut()
{
    // A broken count used to try to build two billion choices.
    ComboBoxModel model;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cut to"));
    model.setItems(object(R"({"items_count":2147483647,"title":"${index}"})"));
    QCOMPARE(model.rowCount(), 100000);
    QCOMPARE(model.value(99999), QVariant(99999));
}

void TestComboBoxManager::repeatedValueReplacesTitles()
{
    ComboBoxModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setItems(array(R"([
        {"value": 1, "title": {"en": "One"}, "field": "a"},
        {"value": 2, "title": {"en": "Two"}},
        {"value": 1.0, "title": {"en": "Uno"}, "field": "b"}])"));
    QCOMPARE(titles(model), (QStringList{"Uno", "Two"}));
    QCOMPARE(model.field(0), QStringLiteral("b"));
    QCOMPARE(model.indexOf(1), 0);

    // A repeat naming a language that has no title at the repeated row used to write past
    // the end of that title list.
    model.setItems(array(R"([
        {"value": 1, "title": "One"},
        {"value": 2, "title": "Two"},
        {"value": 2, "title": {"ja": "ニ"}}])"));
    QCOMPARE(titles(model), (QStringList{"One", "Two"}));
    model.setLanguage(QStringLiteral("ja"));
    QCOMPARE(titles(model), QStringList{});
}

void TestComboBoxManager::rowCountChangesResetTheModel()
{
    ComboBoxModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);

    model.setItems(array(R"([{"value":1,"title":"One"},{"value":2,"title":"Two"}])"));
    QCOMPARE(resets.size(), 1);
    model.setItems(array(R"([{"value":1,"title":"Uno"},{"value":2,"title":"Dos"}])"));
    QCOMPARE(resets.size(), 1);
    QCOMPARE(changes.size(), 1);
    // Two elements, but the repeat makes one row: the old count would announce two rows.
    model.setItems(array(R"([{"value":1,"title":"One"},{"value":1,"title":"Uno"}])"));
    QCOMPARE(resets.size(), 2);
    QCOMPARE(model.rowCount(), 1);
    // As many values as before, but one of them has no title and so no row.
    model.setItems(array(R"([{"value":1,"title":"One"},{"value":2,"title":"Two"}])"));
    const int resetsBefore = resets.size();
    model.setItems(array(R"([{"value":1,"title":"One"},{"value":2}])"));
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(resets.size(), resetsBefore + 1);
    model.setItems(QJsonArray());
    model.setItems(QJsonArray());
    QCOMPARE(model.rowCount(), 0);

    model.setItems(array(R"([{"value":1,"title":{"en":"One","ja":"一"}},
                             {"value":2,"title":{"en":"Two"}}])"));
    const int before = resets.size();
    model.setLanguage(QStringLiteral("ja"));
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(resets.size(), before + 1);
}

void TestComboBoxManager::languageSwitchKeepsTheChoice()
{
    QWidget host;
    auto* manager = new ComboBoxManager(&host, nullptr);
    manager->widget()->setParent(&host);
    QAbstractItemModelTester tester(manager->model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    manager->configure(array(kTwoLanguages), 1);
    auto* box = qobject_cast<QComboBox*>(manager->widget());

    QCOMPARE(box->count(), 2);
    QCOMPARE(box->currentIndex(), 1);
    QCOMPARE(manager->localValue(), QVariant(1.0));
    QVERIFY(!manager->isModified());

    manager->setLanguage(QStringLiteral("ja"));
    QCOMPARE(box->currentIndex(), 1);
    QCOMPARE(manager->localText(), QStringLiteral("オン"));
    QCOMPARE(manager->remoteText(), QStringLiteral("オン"));

    manager->setLanguage(QStringLiteral("de"));
    QCOMPARE(box->count(), 0);
    QCOMPARE(manager->localValue(), QVariant());
    QVERIFY(manager->isModified());
}

void TestComboBoxManager::dependencyFilter_data()
{
    QTest::addColumn<bool>("withResolver");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<int>("asked");

    QTest::newRow("resolver") << true << QVariantList{1.0, 3.0, 4.0, 6.0} << 3;
    QTest::newRow("no resolver offers everything")
        << false << QVariantList{1.0, 2.0, 3.0, 4.0, 5.0, 6.0} << 0;
}

void TestComboBoxManager::dependencyFilter()
{
    QFETCH(bool, withResolver);
    QFETCH(QVariantList, values);
    QFETCH(int, asked);

    FlagResolver resolver;
    QWidget host;
    auto* manager = new ComboBoxManager(&host, withResolver ? &resolver : nullptr);
    manager->widget()->setParent(&host);
    QAbstractItemModelTester tester(manager->model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    manager->configure(array(R"([
        {"value":1,"title":"no dependency"},
        {"value":2,"title":"fails","dependency":{"holds":false}},
        {"value":3,"title":"holds","dependency":[{"holds":true},{"holds":true}]},
        {"value":4,"title":"empty array","dependency":[]},
        {"value":5,"title":"false","dependency":false},
        {"value":6,"title":"true","dependency":true}])"),
                       1);
    QCOMPARE(::values(*manager->model()), values);
    QCOMPARE(resolver.asked, asked);
}

void TestComboBoxManager::firstConfigurationSelection_data()
{
    QTest::addColumn<bool>("asArray");
    QTest::addColumn<QVariant>("defaultValue");
    QTest::addColumn<int>("current");

    QTest::newRow("array starts on the default's row") << true << QVariant(2) << 1;
    QTest::newRow("array without the default has no choice") << true << QVariant(9) << -1;
    QTest::newRow("generator starts on its first row") << false << QVariant(2) << 0;
}

void TestComboBoxManager::firstConfigurationSelection()
{
    QFETCH(bool, asArray);
    QFETCH(QVariant, defaultValue);
    QFETCH(int, current);

    QWidget host;
    auto* manager = new ComboBoxManager(&host, nullptr);
    manager->widget()->setParent(&host);
    QSignalSpy local(manager, &WidgetManager::localValueChanged);
    if (asArray) {
        manager->configure(array(R"([{"value":1,"title":"a"},{"value":2,"title":"b"}])"),
                           defaultValue);
    } else {
        manager->configure(object(R"({"items_count":3,"index_offset":1,"title":"${index}"})"),
                           defaultValue);
    }
    QCOMPARE(qobject_cast<QComboBox*>(manager->widget())->currentIndex(), current);
    QCOMPARE(local.size(), 1);
    QCOMPARE(manager->isModified(), current < 0 || !asArray);
}

void TestComboBoxManager::secondConfigurationKeepsThePosition()
{
    QWidget host;
    auto* manager = new ComboBoxManager(&host, nullptr);
    manager->widget()->setParent(&host);
    manager->configure(array(R"([{"value":1,"title":"a"},{"value":2,"title":"b"}])"), 2);
    manager->configure(array(R"([{"value":5,"title":"x"},{"value":6,"title":"y"}])"), 5);
    QCOMPARE(manager->localValue(), QVariant(6.0));
    QCOMPARE(manager->remoteValue(), QVariant(5));
    QVERIFY(manager->isModified());
}

void TestComboBoxManager::userChoiceAndSetLocalValue()
{
    QWidget host;
    auto* manager = new ComboBoxManager(&host, nullptr);
    manager->widget()->setParent(&host);
    manager->configure(
        array(
            R"([{"value":1,"title":"a","field":"fa"},{"value":"0x10","title":"b","field":"fb"}])"),
        1);
    auto* box = qobject_cast<QComboBox*>(manager->widget());
    QSignalSpy local(manager, &WidgetManager::localValueChanged);

    box->setCurrentIndex(1);
    QCOMPARE(local.size(), 1);
    QCOMPARE(local.last().first(), QVariant(16));
    QVERIFY(manager->isModified());
    QCOMPARE(manager->field(), QStringLiteral("fb"));

    // A value of no row used to be dropped for the choice shown, which a write then sent in
    // its place: it is kept, and no row is chosen.
    manager->setLocalValue(99);
    QCOMPARE(box->currentIndex(), -1);
    QCOMPARE(manager->unshownValueText(), QStringLiteral("99"));
    QCOMPARE(manager->localValue(), QVariant(99));
    QCOMPARE(manager->localText(), QStringLiteral("99"));
    QVERIFY(!manager->canEdit(99));
    QCOMPARE(local.size(), 2);
    QCOMPARE(manager->field(), QString());

    manager->setLocalValue(1);
    QCOMPARE(box->currentIndex(), 0);
    QCOMPARE(manager->unshownValueText(), QString());
    QCOMPARE(local.size(), 3);
    manager->setLocalValue(1.0);
    QCOMPARE(local.size(), 3);

    manager->setRemoteValue(42);
    QCOMPARE(manager->remoteText(), QString());
}

QTEST_MAIN(TestComboBoxManager)
#include "tst_comboboxmanager.moc"
