#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include "framework/settingfield.h"
#include "framework/widgetmanager.h"
#include "settingspagefixture.h"

namespace {

using Names = QList<QByteArray>;
using Pairs = QList<QPair<int, int>>;

/// A page of plain check boxes named by `names`, each block extended by `extra` (JSON members).
QByteArray checkBoxes(const QList<QPair<QByteArray, QByteArray>>& settings)
{
    QByteArray json = "[";
    for (int i = 0; i < settings.size(); ++i) {
        json += (i ? "," : "") + QByteArray("{\"name\":\"") + settings.at(i).first +
                "\",\"widget_type\":\"checkbox\"" + settings.at(i).second + "}";
    }
    return json + "]";
}

/// Three spin boxes a, b and c from 0 to `maximum`, each stepping itself up whenever one of
/// the other two changes, and counting its runs in the script global "runs".
QByteArray threeFollowers(int maximum, int start)
{
    QByteArray json = "[";
    const QList<QPair<QByteArray, QByteArray>> others{
        {"a", R"("b","c")"}, {"b", R"("a","c")"}, {"c", R"("a","b")"}};
    for (const auto& setting : others) {
        json += (setting.first == "a" ? "" : ",") + QByteArray(R"({"name":")") + setting.first +
                R"(","widget_type":"spinbox","values":{"min":0,"max":)" +
                QByteArray::number(maximum) + R"(},"default_value":)" + QByteArray::number(start) +
                R"(,"onValueChanged":[{"dependsOn":[)" + setting.second +
                R"(],"setValue":"function(v,x,y){runs++;return v+1;}"}]})";
    }
    return json + "]";
}

/// Collects the cut-cascade warnings of the page while it lives; other messages go on as usual.
class RuleWarnings
{
public:
    RuleWarnings()
    {
        s_current = this;
        m_previous = qInstallMessageHandler(&RuleWarnings::handle);
    }
    ~RuleWarnings()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    QStringList lines;

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (type == QtWarningMsg && text.startsWith(QLatin1String("Rules that set each other"))) {
            s_current->lines.append(text);
            return;
        }
        s_current->m_previous(type, context, text);
    }
    static RuleWarnings* s_current;
    QtMessageHandler m_previous = nullptr;
};

RuleWarnings* RuleWarnings::s_current = nullptr;

QString scriptLog(SettingsContainerWidget& container)
{
    return container
        .evaluate(QStringLiteral("JSON.stringify(typeof log === 'undefined' ? [] : log)"))
        .toString();
}

}  // namespace

class TestSettingsPage : public QObject
{
    Q_OBJECT

private slots:
    void shippedPagesBuild_data();
    void shippedPagesBuild();
    void itemKinds_data();
    void itemKinds();
    void settingKeys_data();
    void settingKeys();
    void invalidBlocksAreReportedAndSkipped_data();
    void invalidBlocksAreReportedAndSkipped();
    void refusedDependencyDropsTheWholeGroup();
    void sameDescriptionRebuildsNothing();
    void checkableTabsAndGroups();
    void languageRetranslatesTitles();
    void valueChangeRules_data();
    void valueChangeRules();
    void rulesThatSetEachOtherAreCut();
    void rulesThatSettleStillCascade();
    void rulesFanningOutAreBounded();
    void saturatedRulesSettleAtOnce();
    void writtenRuleKeepsRowsOfSwitchedOffGroups_data();
    void writtenRuleKeepsRowsOfSwitchedOffGroups();
    void updateDependenciesRebuildsChoices();
    void deepNestingIsLeftOut();
    void recordsHeldPastARebuildOutliveThePage();
    void focusOutRules();
    void writtenRule();
    void messageRulesThatTellNothingShowNoBox_data();
    void messageRulesThatTellNothingShowNoBox();
    void order_data();
    void order();
    void recordVisibility();
    void recordWithoutField();
};

void TestSettingsPage::shippedPagesBuild_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<Names>("pageOrder");
    QTest::addColumn<Names>("writeOrder");
    QTest::addColumn<Names>("readOrder");
    QTest::addColumn<QStringList>("groups");

    QTest::newRow("ZX-EMU-40")
        << "zx-emu-40.settings.json"
        << Names{"sensor_name",     "response_time",         "restart_mode",        "area_offset",
                 "detection_range", "ethernet_settings",     "port_number",         "sensor_role",
                 "list_of_slaves",  "warning_io_first_step", "warning_io_last_step"}
        << Names{"sensor_name",          "response_time",    "restart_mode",
                 "area_offset",          "detection_range",  "port_number",
                 "sensor_role",          "list_of_slaves",   "warning_io_first_step",
                 "warning_io_last_step", "ethernet_settings"}
        << Names{"sensor_name",     "response_time",         "restart_mode",        "area_offset",
                 "detection_range", "port_number",           "ethernet_settings",   "sensor_role",
                 "list_of_slaves",  "warning_io_first_step", "warning_io_last_step"}
        << QStringList{"General",      "General",        "General",       "General",
                       "General",      "Network",        "Network",       "Master/slave",
                       "Master/slave", "Warning output", "Warning output"};
    QTest::newRow("ZX-EMU-10")
        << "zx-emu-10.settings.json"
        << Names{"sensor_name", "response_time", "restart_mode", "ip_address", "port_number"}
        << Names{"sensor_name", "response_time", "restart_mode", "port_number", "ip_address"}
        << Names{"sensor_name", "response_time", "restart_mode", "ip_address", "port_number"}
        << QStringList{"", "Operation", "Operation", "Network", "Network"};
}

void TestSettingsPage::shippedPagesBuild()
{
    QFETCH(QString, file);
    QFETCH(Names, pageOrder);
    QFETCH(Names, writeOrder);
    QFETCH(Names, readOrder);
    QFETCH(QStringList, groups);

    const QByteArray json = readProfile(file);
    QVERIFY(!json.isEmpty());
    QJsonParseError error;
    QJsonDocument::fromJson(json, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);

    SettingsPage page;
    page.build(json);
    QVERIFY2(page.dialogs.requests().isEmpty(), qPrintable(page.dialogs.requests().value(0).text));
    QCOMPARE(page.names(page.container.records()), pageOrder);
    QCOMPARE(page.names(page.container.writeOrder()), writeOrder);
    QCOMPARE(page.names(page.container.readOrder()), readOrder);
    QStringList titles;
    for (const auto& record : page.container.records()) {
        titles.append(record->groupTitle());
        // The slave list only shows for a master.
        QCOMPARE(record->active(), record->name() != "list_of_slaves");
        QVERIFY(record->parameter()->isValid());
        // Every shipped setting starts on its default, so a fresh page is not "changed".
        QVERIFY2(record->localValue() == record->defaultValue(), record->name().constData());
        // A setting without "values" was never configured, so its Default button stayed on.
        auto* defaultButton =
            record->parameter()->findChild<QToolButton*>(QStringLiteral("default_button"));
        QVERIFY2(defaultButton && !defaultButton->isEnabled(), record->name().constData());
    }
    QCOMPARE(titles, groups);

    // The address setting had no title of its own, so the reports printed its row unnamed.
    for (const char* language : {"en", "ja"}) {
        page.container.setLanguage(QString::fromLatin1(language));
        for (const auto& record : page.container.records()) {
            QVERIFY2(!record->parameter()->title().isEmpty(),
                     qPrintable(QStringLiteral("%1 in %2").arg(record->name(), language)));
        }
    }
}

void TestSettingsPage::itemKinds_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("tabPosition");

    const int none = -1;
    QTest::newRow("no kind keys: group box") << QByteArray(R"([{"items":[]}])") << "GroupBox_0"
                                             << "No title" << none;
    QTest::newRow("tabs, trimmed and any case")
        << QByteArray(R"([{"group_type":" TABS ","items":[{"title":"A"}]}])") << "TabWidget_0"
        << "A" << int(QTabWidget::North);
    QTest::newRow("tabs with only item is a box")
        << QByteArray(R"([{"group_type":"tabs","title":"T","item":{"title":"inner"}}])")
        << "GroupBox_0"
        << "T" << none;
    QTest::newRow("other group type is a box")
        << QByteArray(R"([{"group_type":"frame","items":{"name":"a","widget_type":"checkbox"}}])")
        << "GroupBox_0"
        << "No title" << none;
    QTest::newRow("tab widget after two settings")
        << QByteArray(
               R"([{"name":"a","widget_type":"checkbox"},{"name":"b","widget_type":"checkbox"},)"
               R"({"group_type":"tabs","direction":" Left","items":[{}]}])")
        << "TabWidget_2"
        << "No title" << int(QTabWidget::West);
    QTest::newRow("bottom tabs")
        << QByteArray(R"([{"group_type":"tabs","direction":"bottom","items":{}}])") << "TabWidget_0"
        << "No title" << int(QTabWidget::South);
    QTest::newRow("unknown direction stays on top")
        << QByteArray(R"([{"group_type":"tabs","direction":"up","items":[{},{}]}])")
        << "TabWidget_0"
        << "No title" << int(QTabWidget::North);
}

void TestSettingsPage::itemKinds()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, objectName);
    QFETCH(QString, title);
    QFETCH(int, tabPosition);

    SettingsPage page;
    page.build(json);
    QWidget* item = page.host.findChild<QWidget*>(objectName);
    QVERIFY2(item, qPrintable(objectName));
    if (auto* tabs = qobject_cast<QTabWidget*>(item)) {
        QCOMPARE(int(tabs->tabPosition()), tabPosition);
        QCOMPARE(tabs->tabText(0), title);
    } else {
        auto* box = qobject_cast<QGroupBox*>(item);
        QVERIFY(box);
        QCOMPARE(tabPosition, -1);
        QCOMPARE(box->title(), title);
    }
}

void TestSettingsPage::settingKeys_data()
{
    QTest::addColumn<QByteArray>("members");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QVariant>("defaultValue");
    QTest::addColumn<QStringList>("writeBefore");

    QTest::newRow("plain") << QByteArray() << true << true << QVariant(0) << QStringList();
    QTest::newRow("active 0") << QByteArray(R"(,"active":0)") << false << true << QVariant(0)
                              << QStringList();
    QTest::newRow("active false counts as 1")
        << QByteArray(R"(,"active":false)") << true << true << QVariant(0) << QStringList();
    QTest::newRow("active text counts as 1")
        << QByteArray(R"(,"active":"0")") << true << true << QVariant(0) << QStringList();
    QTest::newRow("active 0.5 counts as 1")
        << QByteArray(R"(,"active":0.5)") << true << true << QVariant(0) << QStringList();
    QTest::newRow("visible false")
        << QByteArray(R"(,"visible":false)") << true << false << QVariant(0) << QStringList();
    QTest::newRow("hexadecimal default") << QByteArray(R"(,"default_value":"0x10")") << true << true
                                         << QVariant(16) << QStringList();
    QTest::newRow("bad hexadecimal default stays text")
        << QByteArray(R"(,"default_value":"0xZZ")") << true << true
        << QVariant(QStringLiteral("0xZZ")) << QStringList();
    QTest::newRow("digits stay text") << QByteArray(R"(,"default_value":"16")") << true << true
                                      << QVariant(QStringLiteral("16")) << QStringList();
    QTest::newRow("array default") << QByteArray(R"(,"default_value":[1,"0x2"])") << true << true
                                   << QVariant(QVariantList{1.0, 2}) << QStringList();
    QTest::newRow("one name to write before")
        << QByteArray(R"(,"writeBefore":"x")") << true << true << QVariant(0) << QStringList{"x"};
    QTest::newRow("names to write before, others dropped")
        << QByteArray(R"(,"writeBefore":["a",3,"b"])") << true << true << QVariant(0)
        << QStringList{"a", "b"};
    QTest::newRow("wrong type gives no names")
        << QByteArray(R"(,"writeBefore":{"a":1})") << true << true << QVariant(0) << QStringList();
}

void TestSettingsPage::settingKeys()
{
    QFETCH(QByteArray, members);
    QFETCH(bool, enabled);
    QFETCH(bool, shown);
    QFETCH(QVariant, defaultValue);
    QFETCH(QStringList, writeBefore);

    SettingsPage page;
    page.build(checkBoxes({{"s", members}}));
    ParameterRecord* record = page.record("s");
    QVERIFY(record);
    QCOMPARE(record->enabled(), enabled);
    QCOMPARE(page.shown("s"), shown);
    QVERIFY(record->active());
    QCOMPARE(record->defaultValue().userType(), defaultValue.userType());
    QCOMPARE(record->defaultValue(), defaultValue);
    QCOMPARE(record->writeBefore(), writeBefore);
}

void TestSettingsPage::invalidBlocksAreReportedAndSkipped_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<QString>("message");

    QTest::newRow("no name") << QByteArray(R"({"widget_type":"checkbox"})")
                             << "Invalid setting block found. name property missing.";
    QTest::newRow("no widget type, inside a group")
        << QByteArray(R"({"group_type":"box","items":[{"name":"x","widget_type":"spinbox",)"
                      R"("dependency":false},{"name":"n","title":"t","widget_type":"x"},)"
                      R"({"name":"m","items":[]}]})")
        << "Unsupported widget_type[\"x\"] for setting[\"n\"]";
    QTest::newRow("unsupported type")
        << QByteArray(R"({"name":"n","widget_type":" checkbox"})")
        << "Unsupported widget_type[\" checkbox\"] for setting[\"n\"]";
}

void TestSettingsPage::invalidBlocksAreReportedAndSkipped()
{
    QFETCH(QByteArray, block);
    QFETCH(QString, message);

    TableResolver resolver;
    SettingsPage page(&resolver);
    page.build("[" + block + R"(, 5, "text", {"name":"ok","widget_type":"checkbox"}])");
    QCOMPARE(page.names(page.container.records()), Names{"ok"});
    QVERIFY(!page.dialogs.requests().isEmpty());
    const ScriptedUserDialogs::Request request = page.dialogs.requests().first();
    QCOMPARE(request.kind, UserDialogs::Critical);
    QCOMPARE(request.text, message);
}

void TestSettingsPage::refusedDependencyDropsTheWholeGroup()
{
    TableResolver resolver;
    resolver.refused = {QStringLiteral("no")};
    SettingsPage page(&resolver);
    page.build(
        R"([{"title":"G","dependency":[{"parameter":"yes"},{"parameter":"no"},)"
        R"({"parameter":"never asked"}],"items":[{"name":"a","widget_type":"checkbox"},)"
        R"({"group_type":"tabs","items":[{"items":[{"name":"b","widget_type":"checkbox"}]}]}]},)"
        R"({"name":"c","widget_type":"checkbox","dependency":[]},)"
        R"({"name":"d","widget_type":"checkbox","dependency":"text"}])");
    QCOMPARE(page.names(page.container.records()), (Names{"c", "d"}));
    QCOMPARE(resolver.asked, (QStringList{"yes", "no"}));
    QVERIFY(!page.host.findChild<QGroupBox*>());
}

void TestSettingsPage::sameDescriptionRebuildsNothing()
{
    TableResolver resolver;
    SettingsPage page(&resolver);
    const QByteArray json = checkBoxes({{"a", ""}, {"b", ""}});
    page.build(json);
    QSignalSpy added(&page.container, &SettingsContainerWidget::settingFieldAdded);
    SettingField* field = page.record("a")->parameter();
    resolver.supported = {"b"};
    page.build(json);
    QCOMPARE(added.count(), 0);
    QCOMPARE(page.record("a")->parameter(), field);
    // Sensor support is applied anew.
    QVERIFY(!page.record("a")->active());
    QVERIFY(!page.shown("a"));
    QVERIFY(page.shown("b"));
}

void TestSettingsPage::checkableTabsAndGroups()
{
    SettingsPage page;
    page.build(
        R"([{"group_type":"tabs","items":[{"title":"one","items":[]},)"
        R"({"title":"two","checkable":true,"checked":false,"items":[{"name":"t","widget_type":"checkbox"}]}]},)"
        R"({"title":"box","checkable":true,"checked":false,"items":[{"name":"g","widget_type":"checkbox"}]}])");
    auto* tabs = page.host.findChild<QTabWidget*>();
    QVERIFY(tabs);
    auto* check = qobject_cast<QCheckBox*>(tabs->tabBar()->tabButton(1, QTabBar::LeftSide));
    QVERIFY(check);
    QVERIFY(!check->isChecked());
    QVERIFY(!tabs->isTabEnabled(1));
    check->setChecked(true);
    QVERIFY(tabs->isTabEnabled(1));
    QCOMPARE(tabs->currentIndex(), 1);
    QCOMPARE(page.record("t")->groupIndex(), 1);
    QCOMPARE(page.record("t")->group(), tabs);

    auto* box = page.host.findChild<QGroupBox*>();
    QVERIFY(box->isCheckable() && !box->isChecked());
    QVERIFY(!page.record("g")->parameter()->isEnabled());
    QVERIFY(page.record("g")->active());
    box->setChecked(true);
    QVERIFY(page.record("g")->parameter()->isEnabled());
}

void TestSettingsPage::languageRetranslatesTitles()
{
    SettingsPage page;
    page.build(
        R"([{"group_type":"tabs","items":[{"title":{"en":"Net","ja":"ネット"},"items":[)"
        R"({"name":"a","widget_type":"checkbox","title":{"en":"A","ja":"エー"}}]}]},)"
        R"({"title":{"en":"Box","ja":"箱"},"items":[{"name":"b","widget_type":"checkbox"}]}])");
    QCOMPARE(page.record("a")->groupTitle(), QStringLiteral("Net"));
    page.container.setLanguage(QStringLiteral("ja"));
    QCOMPARE(page.record("a")->groupTitle(), QStringLiteral("ネット"));
    QCOMPARE(page.record("b")->groupTitle(), QStringLiteral("箱"));
    QCOMPARE(page.record("a")->parameter()->title(), QStringLiteral("エー"));
    QCOMPARE(page.container.language(), QStringLiteral("ja"));
}

void TestSettingsPage::valueChangeRules_data()
{
    QTest::addColumn<QByteArray>("rules");
    QTest::addColumn<QString>("log");

    // Each script pushes what it received onto the engine's global "log".
    QTest::newRow("actions in fixed order with own value and dependencies")
        << QByteArray(R"([{"dependsOn":["a","missing","c"],)"
                      R"("setValue":"function(v,a,c){log.push('value',v,a,c);return 1;}",)"
                      R"("setVisible":"function(v,a,c){log.push('visible');return true;}",)"
                      R"("showMessage":"function(v,a,c,l){log.push('message',l);return '';}",)"
                      R"("setEnabled":"function(v,a,c){log.push('enabled');return false;}"}])")
        << R"(["message","en","enabled","visible","value",1,1,0])";
    QTest::newRow("no dependsOn never fires")
        << QByteArray(R"([{"setValue":"function(v){log.push('x');return v;}"}])") << "[]";
    QTest::newRow("own name never fires for itself")
        << QByteArray(R"([{"dependsOn":"b","setValue":"function(v){log.push('x');return v;}"}])")
        << "[]";
    QTest::newRow("non-object rule skipped")
        << QByteArray(
               R"([7,{"dependsOn":"a","setEnabled":"function(v,a){log.push(a);return true;}"}])")
        << "[1]";
}

void TestSettingsPage::valueChangeRules()
{
    QFETCH(QByteArray, rules);
    QFETCH(QString, log);

    SettingsPage page;
    page.container.evaluate(QStringLiteral("var log = [];"));
    page.build(checkBoxes({{"a", ""}, {"b", ",\"onValueChanged\":" + rules}, {"c", ""}}));
    page.container.evaluate(QStringLiteral("log = [];"));
    page.record("a")->setLocalValue(1);
    QCOMPARE(scriptLog(page.container), log);
}

void TestSettingsPage::rulesThatSetEachOtherAreCut()
{
    // Two settings that each set the other one higher used to recurse until the stack ran out.
    SettingsPage page;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Rules that set each other's values"));
    page.build(R"([{"name":"a","widget_type":"spinbox","values":{"min":0,"max":100000},)"
               R"("onValueChanged":[{"dependsOn":"b","setValue":"function(v,b){return b+1;}"}]},)"
               R"({"name":"b","widget_type":"spinbox","values":{"min":0,"max":100000},)"
               R"("onValueChanged":[{"dependsOn":"a","setValue":"function(v,a){return a+1;}"}]}])");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Rules that set each other's values"));
    QSignalSpy changed(&page.container, &SettingsContainerWidget::settingFieldChanged);
    page.record("a")->setLocalValue(5);
    QVERIFY(page.record("a")->localValue().toInt() <=
            5 + SettingsContainerWidget::kMaxCascadeDepth);
    QVERIFY(changed.count() <= SettingsContainerWidget::kMaxCascadeDepth + 1);
}

void TestSettingsPage::rulesThatSettleStillCascade()
{
    SettingsPage page;
    // c follows b, b follows a, and a follows c back without changing again: the chain settles.
    page.build(R"([{"name":"a","widget_type":"spinbox","values":{"min":0,"max":99},)"
               R"("onValueChanged":[{"dependsOn":"c","setValue":"function(v,c){return c-2;}"}]},)"
               R"({"name":"b","widget_type":"spinbox","values":{"min":0,"max":99},)"
               R"("onValueChanged":[{"dependsOn":"a","setValue":"function(v,a){return a+1;}"}]},)"
               R"({"name":"c","widget_type":"spinbox","values":{"min":0,"max":99},)"
               R"("onValueChanged":[{"dependsOn":"b","setValue":"function(v,b){return b+1;}"}]}])");
    page.record("a")->setLocalValue(10);
    QCOMPARE(page.record("b")->localValue().toInt(), 11);
    QCOMPARE(page.record("c")->localValue().toInt(), 12);
    QCOMPARE(page.record("a")->localValue().toInt(), 10);
}

void TestSettingsPage::rulesFanningOutAreBounded()
{
    // Each setting steps up when another one changes: every change sets off two rules that
    // change again, and the cascade grew to 2^32 runs before the depth limit stopped it.
    RuleWarnings warnings;
    SettingsPage page;
    page.container.evaluate(QStringLiteral("runs = 0;"));
    page.build(threeFollowers(1000000000, 0));
    QCOMPARE(warnings.lines.size(), 1);
    page.container.evaluate(QStringLiteral("runs = 0;"));
    warnings.lines.clear();

    page.record("a")->setLocalValue(5);
    const int runs = page.container.evaluate(QStringLiteral("runs")).toInt();
    QVERIFY(runs > 0);
    QVERIFY2(runs <= SettingsContainerWidget::kMaxRuleRuns, qPrintable(QString::number(runs)));
    QCOMPARE(warnings.lines.size(), 1);
    for (const char* name : {"a", "b", "c"}) {
        QVERIFY2(QRegularExpression(QStringLiteral("involved: .*\\b%1\\b").arg(name))
                     .match(warnings.lines.first())
                     .hasMatch(),
                 qPrintable(warnings.lines.first()));
    }
}

void TestSettingsPage::saturatedRulesSettleAtOnce()
{
    // All three at their maximum: each rule asks for one more, the spin box clamps it back,
    // and that non-change used to be reported as a change, so the cascade never settled.
    RuleWarnings warnings;
    SettingsPage page;
    page.container.evaluate(QStringLiteral("runs = 0;"));
    page.build(threeFollowers(10, 10));
    page.container.evaluate(QStringLiteral("runs = 0;"));
    QSignalSpy changed(&page.container, &SettingsContainerWidget::settingFieldChanged);
    page.record("a")->setLocalValue(9);
    QCOMPARE(page.container.evaluate(QStringLiteral("runs")).toInt(), 2);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(page.record("a")->localValue().toInt(), 9);
    QCOMPARE(page.record("b")->localValue().toInt(), 10);
    QCOMPARE(page.record("c")->localValue().toInt(), 10);
    QVERIFY2(warnings.lines.isEmpty(), qPrintable(warnings.lines.value(0)));
}

void TestSettingsPage::writtenRuleKeepsRowsOfSwitchedOffGroups_data()
{
    QTest::addColumn<QByteArray>("json");

    const QByteArray row =
        R"({"name":"w","widget_type":"checkbox","onValueWritten":{"setEnabled":"function(v){return false;}"}})";
    QTest::newRow("unchecked group box") << QByteArray(
        R"([{"title":"box","checkable":true,"checked":false,"items":[)" + row + "]}]");
    QTest::newRow("switched-off tab")
        << QByteArray(R"([{"group_type":"tabs","items":[{"title":"one","items":[]},)"
                      R"({"title":"two","checkable":true,"checked":false,"items":[)" +
                      row + "]}]}]");
}

void TestSettingsPage::writtenRuleKeepsRowsOfSwitchedOffGroups()
{
    // The rule read the row's effective state, which a switched-off group makes false, and so
    // disabled the row for good although a false result never disables one.
    QFETCH(QByteArray, json);
    SettingsPage page;
    page.build(json);
    ParameterRecord* written = page.record("w");
    QVERIFY(!written->parameter()->isEnabled());
    QVERIFY(written->enabled());
    page.container.onValueWritten(written, 1);
    QVERIFY(written->enabled());

    if (auto* box = page.host.findChild<QGroupBox*>()) {
        box->setChecked(true);
    } else {
        auto* tabs = page.host.findChild<QTabWidget*>();
        qobject_cast<QCheckBox*>(tabs->tabBar()->tabButton(1, QTabBar::LeftSide))->setChecked(true);
    }
    QVERIFY(written->parameter()->isEnabled());
}

void TestSettingsPage::updateDependenciesRebuildsChoices()
{
    // A choice hidden by a dependency never came back after the sensor's parameters changed.
    TableResolver resolver;
    resolver.refused = {QStringLiteral("fast")};
    SettingsPage page(&resolver);
    page.build(R"([{"name":"r","widget_type":"combobox","default_value":60,"values":[)"
               R"({"value":"30","title":"30","dependency":{"parameter":"fast"}},)"
               R"({"value":"60","title":"60"},{"value":"120","title":"120"}]}])");
    ParameterRecord* record = page.record("r");
    auto* box = qobject_cast<QComboBox*>(record->parameter()->manager()->widget());
    QCOMPARE(box->count(), 2);

    resolver.refused.clear();
    QSignalSpy changed(&page.container, &SettingsContainerWidget::settingFieldChanged);
    page.container.updateDependencies();
    QCOMPARE(box->count(), 3);
    QCOMPARE(record->localValue().toInt(), 60);
    QCOMPARE(record->remoteValue().toInt(), 60);
    QCOMPARE(changed.count(), 0);

    record->setLocalValue(30);
    QCOMPARE(record->localValue().toInt(), 30);
    changed.clear();
    // The chosen item goes again: the setting falls back to its default and says so.
    resolver.refused = {QStringLiteral("fast")};
    page.container.updateDependencies();
    QCOMPARE(box->count(), 2);
    QCOMPARE(record->localValue().toInt(), 60);
    QCOMPARE(changed.count(), 1);
}

void TestSettingsPage::deepNestingIsLeftOut()
{
    // 500 nested group boxes took over a minute and hundreds of megabytes to build.
    constexpr int kLevels = 500;
    QJsonArray inner;
    for (int level = kLevels - 1; level >= 0; --level) {
        QJsonArray items{
            QJsonObject{{"name", QStringLiteral("s%1").arg(level)}, {"widget_type", "checkbox"}}};
        for (const QJsonValue& item : qAsConst(inner)) {
            items.append(item);
        }
        inner =
            QJsonArray{QJsonObject{{"title", QStringLiteral("g%1").arg(level)}, {"items", items}}};
    }
    inner.append(QJsonObject{{"name", "after"}, {"widget_type", "checkbox"}});

    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("nested deeper than 16 groups: the group \"g16\""));
    SettingsPage page;
    page.container.setSettings(inner);
    Names expected;
    for (int level = 0; level < SettingsContainerWidget::kMaxNestingDepth; ++level) {
        expected.append("s" + QByteArray::number(level));
    }
    expected.append("after");
    QCOMPARE(page.names(page.container.records()), expected);
    QCOMPARE(page.host.findChildren<QGroupBox*>().size(),
             SettingsContainerWidget::kMaxNestingDepth);
}

void TestSettingsPage::recordsHeldPastARebuildOutliveThePage()
{
    // Records dropped by a rebuild stayed children of the page: a copy of the list held past
    // the page's end freed them a second time.
    SettingsContainerWidget::Records held;
    {
        SettingsPage page;
        page.build(checkBoxes({{"a", ""}, {"b", ""}}));
        held = page.container.records();
        page.build("[]");
        QVERIFY(page.container.records().isEmpty());
    }
    QCOMPARE(held.size(), 2);
    QCOMPARE(held.first()->name(), QByteArray("a"));
    QVERIFY(!held.first()->parameter());
}

void TestSettingsPage::focusOutRules()
{
    SettingsPage page;
    page.build(
        R"([{"name":"t","widget_type":"textbox","values":{},"default_value":"",)"
        R"("onFocusOut":[{"dependsOn":"t","showWarning":"function(v,t,l){return v.length ? '' : 'empty ' + l;}",)"
        R"("setValue":"function(v){return 'x' + v;}","setEnabled":"function(){return false;}"}]},)"
        R"({"name":"u","widget_type":"checkbox","onFocusOut":[{"dependsOn":"t",)"
        R"("setValue":"function(){return 1;}"}]}])");
    emit page.record("t")->parameter()->fieldFocusOut();
    QCOMPARE(page.dialogs.requests().size(), 1);
    QCOMPARE(page.dialogs.requests().first().kind, UserDialogs::Warning);
    QCOMPARE(page.dialogs.requests().first().text, QStringLiteral("empty en"));
    QCOMPARE(page.record("t")->localValue(), QVariant(QStringLiteral("x")));
    QCOMPARE(page.record("u")->localValue().toInt(), 1);
    // setEnabled is not a focus-out action.
    QVERIFY(page.record("t")->enabled());
}

void TestSettingsPage::writtenRule()
{
    TableResolver resolver;
    resolver.sensorValues.insert("other", 1);
    SettingsPage page(&resolver);
    page.build(
        R"([{"name":"w","widget_type":"spinbox","values":{"min":0,"max":99},"active":0,)"
        R"("onValueWritten":{"showMessage":"function(v,l){return 'wrote ' + v + ' ' + l;}",)"
        R"("setEnabled":"function(v){return v > 5;}","setValue":"function(v){return v * 2;}",)"
        R"("setConnection":"function(v,c){c.objectName = 'port ' + v;}",)"
        R"("readValue":["other",3,"nothing"]}},{"name":"other","widget_type":"checkbox"}])");
    ParameterRecord* written = page.record("w");
    page.container.onValueWritten(written, 3);
    QVERIFY(!written->enabled());
    QCOMPARE(written->localValue().toInt(), 6);
    QCOMPARE(page.dialogs.requests().value(0).text, QStringLiteral("wrote 3 en"));
    QCOMPARE(resolver.reads, QList<QByteArray>{"other"});
    QCOMPARE(page.record("other")->remoteValue().toInt(), 1);

    QObject link;
    page.container.setSensorConnection(&link);
    page.container.onValueWritten(written, 7);
    QVERIFY(written->enabled());
    QCOMPARE(link.objectName(), QStringLiteral("port 7"));
}

void TestSettingsPage::messageRulesThatTellNothingShowNoBox_data()
{
    QTest::addColumn<QByteArray>("function");
    QTest::addColumn<bool>("tells");
    QTest::newRow("tells") << QByteArray("function(v) { return 'now ' + v; }") << true;
    QTest::newRow("answers nothing")
        << QByteArray("function(v) { if (v > 100) { return 'x'; } }") << false;
    QTest::newRow("throws") << QByteArray("function() { throw new Error('broken'); }") << false;
    QTest::newRow("does not parse") << QByteArray("function( {") << false;
    QTest::newRow("no function") << QByteArray("42") << false;
}

// A message rule whose function answered nothing, threw or did not run showed the user a box
// reading "undefined" or the engine's error: every message rule of a profile did so in a program
// without its script engine.
void TestSettingsPage::messageRulesThatTellNothingShowNoBox()
{
    QFETCH(QByteArray, function);
    QFETCH(bool, tells);
    SettingsPage page;
    page.build(R"([{"name":"t","widget_type":"spinbox","values":{"min":0,"max":99},)"
               R"("onValueChanged":[{"dependsOn":"u","showMessage":")" +
               function + R"("}],"onFocusOut":[{"dependsOn":"t","showWarning":")" + function +
               R"("}],"onValueWritten":{"showMessage":")" + function +
               R"("}},{"name":"u","widget_type":"checkbox"}])");
    QVERIFY(page.record("t") && page.record("u"));
    page.record("u")->setLocalValue(1);
    emit page.record("t")->parameter()->fieldFocusOut();
    page.container.onValueWritten(page.record("t"), 3);
    QSet<UserDialogs::MessageKind> kinds;
    QStringList texts;
    for (const ScriptedUserDialogs::Request& box : page.dialogs.requests()) {
        kinds.insert(box.kind);
        texts << box.text;
    }
    if (tells) {
        // Each kind of rule tells what its function says: the value change and the write
        // inform, the focus-out warns.
        QCOMPARE(kinds,
                 (QSet<UserDialogs::MessageKind>{UserDialogs::Information, UserDialogs::Warning}));
        QVERIFY2(texts.contains(QStringLiteral("now 3")), qPrintable(texts.join('|')));
    } else {
        QCOMPARE(texts, QStringList());
    }
}

void TestSettingsPage::order_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<Pairs>("before");
    QTest::addColumn<QList<int>>("expected");

    QTest::newRow("X A B C, C before A: C does not pass B")
        << 4 << Pairs{{3, 1}} << QList<int>{0, 1, 2, 3};
    QTest::newRow("A B C, C before A: C goes to the front")
        << 3 << Pairs{{2, 0}} << QList<int>{2, 0, 1};
    QTest::newRow("backwards past direct predecessors")
        << 4 << Pairs{{3, 2}, {3, 1}} << QList<int>{0, 3, 1, 2};
    QList<int> forty;
    for (int i = 0; i < 40; ++i) {
        forty.append(i);
    }
    QTest::newRow("equal halves merged from the front") << 40 << Pairs{{39, 0}} << forty;
    QList<int> fortyOne;
    for (int i = 0; i < 20; ++i) {
        fortyOne.append(i);
    }
    for (int i = 21; i < 41; ++i) {
        fortyOne.append(i);
    }
    fortyOne.append(20);
    QTest::newRow("longer first half merged from the back") << 41 << Pairs{{40, 20}} << fortyOne;
}

void TestSettingsPage::order()
{
    QFETCH(int, count);
    QFETCH(Pairs, before);
    QFETCH(QList<int>, expected);

    QList<QPair<QByteArray, QByteArray>> settings;
    for (int i = 0; i < count; ++i) {
        QStringList names;
        for (const auto& pair : before) {
            if (pair.first == i) {
                names.append(QStringLiteral("\"s%1\"").arg(pair.second));
            }
        }
        settings.append({QByteArray("s") + QByteArray::number(i),
                         ",\"writeBefore\":[" + names.join(',').toLatin1() + "],\"readBefore\":[" +
                             names.join(',').toLatin1() + "]"});
    }
    SettingsPage page;
    page.build(checkBoxes(settings));
    Names names;
    for (int i : expected) {
        names.append(QByteArray("s") + QByteArray::number(i));
    }
    QCOMPARE(page.names(page.container.writeOrder()), names);
    QCOMPARE(page.names(page.container.readOrder()), names);
    QCOMPARE(page.container.records().size(), count);
}

void TestSettingsPage::recordVisibility()
{
    QWidget host;
    auto* field = new SettingField(&host, QJsonObject{{"widget_type", "checkbox"}}, nullptr);
    ParameterRecord record;
    QSignalSpy active(&record, &ParameterRecord::activeStateChanged);
    record.setParameter(field);
    QVERIFY(!field->isVisibleTo(&host));
    record.setActive(false);
    QVERIFY(!field->isVisibleTo(&host));
    record.setVisible(true);
    QVERIFY(!field->isVisibleTo(&host));
    record.setActive(true);
    QVERIFY(field->isVisibleTo(&host));
    record.setVisible(false);
    QVERIFY(!field->isVisibleTo(&host));
    QCOMPARE(active.count(), 1);

    QSignalSpy name(&record, &ParameterRecord::nameChanged);
    QSignalSpy rules(&record, &ParameterRecord::onValueChangedChanged);
    record.setName("n");
    record.setName("n");
    record.setOnValueChanged(QJsonArray{1});
    record.setOnValueChanged(QJsonArray{1});
    QCOMPARE(name.count(), 1);
    QCOMPARE(rules.count(), 1);

    QSignalSpy local(&record, &ParameterRecord::localValueChanged);
    record.setLocalValue(1);
    QCOMPARE(local.count(), 1);
    QVERIFY(record.different());
    record.clean();
    QVERIFY(!record.different());
}

void TestSettingsPage::recordWithoutField()
{
    ParameterRecord record;
    record.setLocalValue(5);
    record.setRemoteValue(5);
    record.setEnabled(true);
    record.reset();
    QVERIFY(!record.localValue().isValid());
    QVERIFY(!record.remoteValue().isValid());
    QVERIFY(!record.enabled());
    QVERIFY(!record.different());
    QVERIFY(record.groupTitle().isEmpty());
}

QTEST_MAIN(TestSettingsPage)
#include "tst_settingspage.moc"
