// Value references of profile arrays expanded over fixed source values: the forms a profile
// writes, the values a user types, and where the expansion must stop.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QtTest>

#include "app/profilereferences.h"

namespace {

using Value = ReferenceResolver::Value;

/// Sources with fixed values; information and parameters only while "a sensor is connected".
class TableResolver : public ReferenceResolver
{
public:
    bool connected = true;
    QMap<QByteArray, Value> informationValues{{"max_areas", {"16", 16}},
                                              {"product_name", {"ZX-EMU-40", 0}}};
    QMap<QByteArray, Value> parameterValues{{"response_time", {"060", 60}}};
    QMap<QByteArray, Value> settingValues{
        {"zero", {"0", 0}},
        {"five", {"5", 5}},
        {"quoted", {R"(say "hi" \ there)", 0}},
        {"lines", {"one\ntwo\x01", 0}},
        {"self", {"<!setting.self>", 0}},
        {"lookalike", {"<%information.max_areas>", 0}},
        {"lessthan", {"a<b", 0}},
        {"japanese", {"\xe3\x82\xbb\xe3\x83\xb3\xe3\x82\xb5", 0}},
    };
    int parameterReads = 0;

    std::optional<Value> information(const QByteArray& key) override
    {
        if (!connected || !informationValues.contains(key)) {
            return std::nullopt;
        }
        return informationValues.value(key);
    }
    std::optional<Value> parameter(const QByteArray& key) override
    {
        if (!connected || !parameterValues.contains(key)) {
            return std::nullopt;
        }
        ++parameterReads;
        return parameterValues.value(key);
    }
    std::optional<Value> setting(const QByteArray& key) override
    {
        // The page answers every name: one it lacks reads as an empty value.
        return settingValues.value(key);
    }
};

}  // namespace

class TestProfileReferences : public QObject
{
    Q_OBJECT

private slots:
    void expandsTheReferencesOfTheText_data();
    void expandsTheReferencesOfTheText();
    void expandedArraysParse_data();
    void expandedArraysParse();
    void eachReferenceIsLookedUpOnce();
    void deepNestingStaysBounded();
    void bracketPairs_data();
    void bracketPairs();
};

void TestProfileReferences::expandsTheReferencesOfTheText_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");

    const auto row = [](const char* name, bool connected, const QByteArray& text,
                        const QByteArray& expected) {
        QTest::newRow(name) << connected << text << expected;
    };
    row("information number with a sensor", true, R"({"v": "<%information.max_areas:32>"})",
        R"({"v": 16})");
    row("information number without a sensor", false, R"({"v": "<%information.max_areas:32>"})",
        R"({"v": 32})");
    row("information text", true, R"(["<!information.product_name>"])", R"(["ZX-EMU-40"])");
    row("negated flag of a zero setting", true, R"(["<&~setting.zero>"])", "[1]");
    row("negated flag of another value", true, R"(["<&~setting.five>"])", "[0]");
    row("negated default", false, R"(["<&~information.none:0>"])", "[1]");
    row("flag without negation", true, R"(["<&setting.five>"])", "[5]");
    row("parameter number", true, R"(["<%parameter.response_time:1>"])", "[60]");
    row("parameter text", true, R"(["<!parameter.response_time>"])", R"(["060"])");
    row("missing parameter text without default", true, R"(["<!parameter.missing>"])", R"([""])");
    row("missing parameter number without default", true, R"(["<%parameter.missing>", 1])",
        "[, 1]");
    row("unknown source takes the default", true, R"(["<%sensor.x:7>"])", "[7]");
    row("unknown kind gives nothing", true, R"(["<?setting.five>", 1])", "[, 1]");
    row("three characters give nothing", true, R"(["<%>", 1])", "[, 1]");
    row("body without a dot", true, R"(["<!setting>"])", R"([""])");
    row("default keeps up to the second colon", false, R"(["<!information.none:a:b>"])",
        R"(["a"])");
    row("blanks around source and key", true, R"(["<% Setting . five :1>"])", "[5]");
    row("reference outside quotes stops the rest", true, R"([<%setting.five>, "<%setting.five>"])",
        R"([<%setting.five>, "<%setting.five>"])");
    row("literal angle bracket stops the rest", true,
        R"(["<%setting.five>", "a < b", "<%setting.five>"])", R"([5, "a < b", "<%setting.five>"])");
    row("same reference twice", true, R"(["<%setting.five>", "<%setting.five>"])", "[5, 5]");
    row("quote and backslash in a text setting", true, R"(["<!setting.quoted>"])",
        R"(["say \"hi\" \\ there"])");
    row("line break and control character in a text setting", true, R"(["<!setting.lines>"])",
        R"(["one\ntwo\u0001"])");
    row("Japanese text setting", true, R"(["<!setting.japanese>"])",
        "[\"\xe3\x82\xbb\xe3\x83\xb3\xe3\x82\xb5\"]");
    row("setting that looks like a reference", true,
        R"(["<!setting.lookalike>", "<%setting.five>"])", R"(["<%information.max_areas>", 5])");
    row("setting that refers to itself", true, R"(["<!setting.self>"])", R"(["<!setting.self>"])");
    row("angle bracket in an inserted value, then a reference", true,
        R"(["<!setting.lessthan>", "<%setting.five>"])", R"(["a<b", 5])");
    row("nested number in a default with a sensor", true,
        R"(["<%information.none:<%information.max_areas:7>>"])", "[16]");
    row("nested number in a default without a sensor", false,
        R"(["<%information.none:<%information.max_areas:7>>"])", "[7]");
    row("nested value found, outer found too", true,
        R"(["<%setting.five:<%parameter.response_time:1>>"])", "[5]");
    row("nested text in a text default", true, R"(["<!information.none:<!setting.quoted>>"])",
        R"(["say \"hi\" \\ there"])");
    row("nested reference as the key", true, R"(["<%setting.<!setting.lookalike>:3>"])", "[0]");
}

void TestProfileReferences::expandsTheReferencesOfTheText()
{
    QFETCH(bool, connected);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    TableResolver resolver;
    resolver.connected = connected;
    QCOMPARE(ProfileReferences::expandReferencesInText(text, resolver), expected);
}

void TestProfileReferences::expandedArraysParse_data()
{
    QTest::addColumn<QByteArray>("array");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("object members")
        << QByteArray(
               R"([{"name": "Range", "max": "<%information.max_areas:32>",
             "title": "<!setting.quoted>", "on": "<&~setting.zero>"}])")
        << QByteArray(R"([{"name": "Range", "max": 16,
             "title": "say \"hi\" \\ there", "on": 1}])");
    QTest::newRow("values that look like references")
        << QByteArray(R"(["<!setting.self>", "<!setting.lessthan>", "<%setting.five>"])")
        << QByteArray(R"(["<!setting.self>", "a<b", 5])");
    QTest::newRow("number without value makes the array empty")
        << QByteArray(R"([{"max": "<%parameter.missing>"}])") << QByteArray("[]");
    QTest::newRow("default that is no JSON value makes it empty")
        << QByteArray(R"([{"max": "<%parameter.missing:many>"}])") << QByteArray("[]");
    QTest::newRow("default that is JSON of its own")
        << QByteArray(R"([{"max": "<%parameter.missing:true>"}])")
        << QByteArray(R"([{"max": true}])");
}

void TestProfileReferences::expandedArraysParse()
{
    QFETCH(QByteArray, array);
    QFETCH(QByteArray, expected);
    TableResolver resolver;
    const QJsonArray input = QJsonDocument::fromJson(array).array();
    QVERIFY(!input.isEmpty());
    QCOMPARE(ProfileReferences::expandProfileReferences(input, resolver),
             QJsonDocument::fromJson(expected).array());
}

void TestProfileReferences::eachReferenceIsLookedUpOnce()
{
    // Every parameter reference is an exchange with the sensor.
    TableResolver resolver;
    const QJsonArray array{"<%parameter.response_time:1>", "<%parameter.response_time:1>",
                           QJsonObject{{"v", "<%parameter.response_time:1>"}}};
    QCOMPARE(ProfileReferences::expandProfileReferences(array, resolver),
             (QJsonArray{60, 60, QJsonObject{{"v", 60}}}));
    QCOMPARE(resolver.parameterReads, 1);
}

void TestProfileReferences::deepNestingStaysBounded()
{
    TableResolver resolver;
    QByteArray reference = "<%information.none:1>";
    for (int i = 0; i < 5000; ++i) {
        reference = "<%information.none:" + reference + ">";
    }
    const QByteArray text = "[\"" + reference + "\"]";
    const QByteArray expanded = ProfileReferences::expandReferencesInText(text, resolver);
    QVERIFY(expanded.size() <= text.size());
    QVERIFY(!expanded.contains("information.none:1>"));
    QCOMPARE(ProfileReferences::expandReferencesInText("[\"<%information.none:<%setting.five>>\"]",
                                                       resolver),
             QByteArray("[5]"));
}

void TestProfileReferences::bracketPairs_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");

    QTest::newRow("one pair") << QByteArray("a<b>c") << 0 << 1 << 3;
    QTest::newRow("nested pairs") << QByteArray("x<a<b>c>y") << 0 << 1 << 7;
    QTest::newRow("two pairs, the first") << QByteArray("<a><b>") << 0 << 0 << 2;
    QTest::newRow("two pairs, from the second") << QByteArray("<a><b>") << 3 << 3 << 5;
    QTest::newRow("not closed") << QByteArray("<a") << 0 << 0 << -1;
    QTest::newRow("closing first") << QByteArray(">a<b>") << 0 << -1 << -1;
    QTest::newRow("none") << QByteArray("abc") << 0 << -1 << -1;
    QTest::newRow("empty") << QByteArray() << 0 << -1 << -1;
}

void TestProfileReferences::bracketPairs()
{
    QFETCH(QByteArray, text);
    QFETCH(int, from);
    QFETCH(int, start);
    QFETCH(int, end);
    QCOMPARE(ProfileReferences::findBracketPair(text, '<', '>', from), qMakePair(start, end));
}

QTEST_GUILESS_MAIN(TestProfileReferences)
#include "tst_profilereferences.moc"
