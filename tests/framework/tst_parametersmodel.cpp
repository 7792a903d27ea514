#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>
#include <limits>

#include "framework/jsonvalueconversion.h"
#include "framework/parametersmodel.h"
#include "framework/valuegenerator.h"

namespace {

QJsonArray description(const QByteArray& text)
{
    return QJsonDocument::fromJson(text).array();
}

// A choice parameter "Mode" whose value 1 selects "Distance" and 2 selects "Percent"; a group
// holds the two targets and a flag comes after it.
const QByteArray kFields = R"([
    {"name": "Mode", "default_value": 0,
     "values": [{"value": 0}, {"value": 1, "field": "Distance"}, {"value": 2, "field": "Percent"}]},
    {"title": "group", "items": [
        {"name": "Distance", "default_value": 10, "values": [{"min": 0}, {"max": 100}]},
        {"name": "Percent", "default_value": 5,
         "values": {"items_count": 50, "use": "value", "value_offset": 1}}]},
    {"name": "After", "default_value": "0x2",
     "values": [{"value": "0x1"}, {"value": "0x2", "field": "Distance"}]}
])";

const QByteArray kHysteresis = R"([
    {"name": "HysteresisType", "default_value": "mm",
     "values": [{"value": "mm", "field": "HysteresisMm"}, {"value": "%", "field": "HysteresisPercent"}]},
    {"name": "HysteresisMm", "default_value": 0, "values": [{"min": 0}, {"max": 200}]},
    {"name": "HysteresisPercent", "default_value": 0,
     "values": [{"value": 0}, {"value": 64}, {"value": 128}]}
])";

}  // namespace

class TestParametersModel : public QObject
{
    Q_OBJECT

private slots:
    void jsonValueConversion_data();
    void jsonValueConversion();
    void allowedValues_data();
    void allowedValues();
    void hugeDescriptionsStayBounded_data();
    void hugeDescriptionsStayBounded();
    void generatedValuesAreFoundWithoutListing_data();
    void generatedValuesAreFoundWithoutListing();
    void defaults_data();
    void defaults();
    void setValueSignalsOnceAndRefusesInvalid();
    void fields_data();
    void fields();
    void resetRestoresDefaultsAndFields();
    void content();
    void setContent_data();
    void setContent();
    void legacyHysteresis_data();
    void legacyHysteresis();
    void contentRoundTrip();
    void setModelKeepsSurvivingValues();
    void assignmentCopiesWithoutModelChanged();
};

void TestParametersModel::jsonValueConversion_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<int>("type");

    QTest::newRow("hex text") << QByteArray(R"(["0x1F"])") << QVariant(31) << int(QMetaType::Int);
    QTest::newRow("decimal text stays text")
        << QByteArray(R"(["12"])") << QVariant(QStringLiteral("12")) << int(QMetaType::QString);
    QTest::newRow("bad hex stays text")
        << QByteArray(R"(["0xZZ"])") << QVariant(QStringLiteral("0xZZ")) << int(QMetaType::QString);
    QTest::newRow("whole number is a double")
        << QByteArray("[3]") << QVariant(3.0) << int(QMetaType::Double);
    QTest::newRow("fraction") << QByteArray("[6.25]") << QVariant(6.25) << int(QMetaType::Double);
    QTest::newRow("boolean") << QByteArray("[true]") << QVariant(true) << int(QMetaType::Bool);
    QTest::newRow("null is invalid")
        << QByteArray("[null]") << QVariant() << int(QMetaType::UnknownType);
}

void TestParametersModel::jsonValueConversion()
{
    QFETCH(QByteArray, json);
    QFETCH(QVariant, expected);
    QFETCH(int, type);
    const QVariant value = jsonValueToVariant(QJsonDocument::fromJson(json).array().at(0));
    QCOMPARE(value, expected);
    QCOMPARE(int(value.type()), type);
}

void TestParametersModel::allowedValues_data()
{
    QTest::addColumn<QByteArray>("values");
    QTest::addColumn<QVariantList>("allowed");

    using V = QVariantList;
    QTest::newRow("no values") << QByteArray("null") << V{};
    QTest::newRow("listed values")
        << QByteArray(R"([{"value": 1}, {"value": "a"}, 3, {}])") << V{1.0, QStringLiteral("a")};
    QTest::newRow("range in two elements")
        << QByteArray(R"([{"min": 0}, {"max": 3}])") << V{0, 1, 2, 3};
    QTest::newRow("range in one element") << QByteArray(R"([{"min": 0, "max": 3}])") << V{};
    QTest::newRow("empty range") << QByteArray(R"([{"min": 3}, {"max": 3}])") << V{};
    QTest::newRow("range ignored next to values")
        << QByteArray(R"([{"min": 0}, {"max": 3}, {"value": 9}])") << V{9.0};
    QTest::newRow("value generator")
        << QByteArray(
               R"([{"items_count": 3, "use": "value", "value_offset": 10, "value_multiple": 5}])")
        << V{10, 15, 20};
    QTest::newRow("index generator by default")
        << QByteArray(R"([{"items_count": 3, "value_offset": 10, "value_multiple": 5}])")
        << V{0, 1, 2};
    QTest::newRow("index offset and multiple")
        << QByteArray(
               R"({"items_count": 3, "use": " Index ", "index_offset": 1, "index_multiple": 2})")
        << V{1, 3, 5};
    QTest::newRow("short keys win")
        << QByteArray(R"({"items_count": 2, "use": "value", "value_offset": 10, "offset": 1,
                          "value_multiple": 5, "multiple": 3})")
        << V{1, 4};
    QTest::newRow("coefficients are not read")
        << QByteArray(
               R"({"items_count": 2, "use": "value", "coefficient": 4, "index_coefficient": 4})")
        << V{0, 1};
    QTest::newRow("fractional offset falls back")
        << QByteArray(R"({"items_count": 2, "use": "value", "offset": 2.5, "multiple": 2})")
        << V{0, 2};
    QTest::newRow("single value object") << QByteArray(R"({"value": "0x10"})") << V{16};
}

void TestParametersModel::allowedValues()
{
    QFETCH(QByteArray, values);
    QFETCH(QVariantList, allowed);

    ParametersModel model;
    model.setModel(description("[{\"name\": \"P\", \"values\": " + values + "}]"));
    QCOMPARE(model.allowedValues(QStringLiteral("P")), allowed);
    for (const QVariant& value : allowed) {
        QVERIFY(model.isValid(QStringLiteral("P"), value));
    }
    QVERIFY(!model.isValid(QStringLiteral("P"), 12345));
}

void TestParametersModel::hugeDescriptionsStayBounded_data()
{
    QTest::addColumn<QByteArray>("values");
    QTest::addColumn<QVariantList>("accepted");
    QTest::addColumn<QVariantList>("refused");
    QTest::addColumn<int>("cuts");

    using V = QVariantList;
    const int top = std::numeric_limits<int>::max();
    // Both used to abort: the first reserved two billion entries at once, the second listed
    // the range value by value past 10 GB and then overflowed its loop counter at the top.
    QTest::newRow("two billion generated")
        << QByteArray(R"({"items_count": 2000000000})") << V{0, 99999} << V{100000, -1} << 1;
    QTest::newRow("range to the top of int")
        << QByteArray(R"([{"min": 0}, {"max": 2147483647}])") << V{0, 1 << 30, top}
        << V{-1, qlonglong(top) + 1} << 0;
    QTest::newRow("range at the top of int")
        << QByteArray(R"([{"min": 2147483646}, {"max": 2147483647}])") << V{top - 1, top}
        << V{top - 2, 0} << 0;
    QTest::newRow("generators in an array are cut each")
        << QByteArray(R"([{"items_count": 2000000000}, {"value": -5},
                          {"items_count": 200000, "use": "value", "offset": 1000000}])")
        << V{99999, -5, 1000000, 1099999} << V{100000, 1100000} << 2;
    QTest::newRow("values that equal an integer")
        << QByteArray(R"([{"min": 10}, {"max": 20}])")
        << V{15.0, QStringLiteral("15"), QStringLiteral(" 15"), QVariant(qulonglong(20))}
        << V{15.5, QStringLiteral("15.0"), QStringLiteral("x"), QVariant(), QVariantList{15}} << 0;
}

void TestParametersModel::hugeDescriptionsStayBounded()
{
    QFETCH(QByteArray, values);
    QFETCH(QVariantList, accepted);
    QFETCH(QVariantList, refused);
    QFETCH(int, cuts);

    const auto expectCuts = [cuts] {
        for (int i = 0; i < cuts; ++i) {
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression("Generated choice list of .* cut to"));
        }
    };
    expectCuts();
    // Area and region descriptions alike reach the model as arrays, the region parameters
    // inside a group.
    ParametersModel area;
    area.setModel(description("[{\"name\": \"P\", \"values\": " + values + "}]"));
    expectCuts();
    ParametersModel region;
    region.setModel(
        description("[{\"title\": \"region\", \"items\": [{\"name\": \"P\", \"default_value\": 7, "
                    "\"values\": " +
                    values + "}]}]"));
    for (ParametersModel* model : {&area, &region}) {
        for (const QVariant& value : accepted) {
            QVERIFY2(model->isValid(QStringLiteral("P"), value), qPrintable(value.toString()));
        }
        for (const QVariant& value : refused) {
            QVERIFY2(!model->isValid(QStringLiteral("P"), value), qPrintable(value.toString()));
        }
        const QVariant last = accepted.last();
        model->setValue(QStringLiteral("P"), last);
        QCOMPARE(model->value(QStringLiteral("P")), last);
        ParametersModel copy;
        copy.setModel(model->model());
        copy.setContent(model->content());
        QVERIFY(copy.value(QStringLiteral("P")) == last);
    }
}

void TestParametersModel::generatedValuesAreFoundWithoutListing_data()
{
    QTest::addColumn<QByteArray>("generator");

    QTest::newRow("index") << QByteArray(R"({"items_count": 50})");
    QTest::newRow("odd step") << QByteArray(R"({"items_count": 40, "use": "value", "offset": -7,
                                                "multiple": 3})");
    QTest::newRow("even step") << QByteArray(R"({"items_count": 40, "use": "value", "offset": 1,
                                                 "multiple": 12})");
    QTest::newRow("negative step")
        << QByteArray(R"({"items_count": 40, "use": "value", "offset": 5, "multiple": -4})");
    QTest::newRow("zero step") << QByteArray(
        R"({"items_count": 40, "use": "value", "offset": 9, "multiple": 0})");
    QTest::newRow("wraps past the top of int")
        << QByteArray(R"({"items_count": 40, "use": "value", "offset": 2147483630,
                          "multiple": 1})");
    QTest::newRow("large power of two step")
        << QByteArray(R"({"items_count": 40, "use": "value", "offset": 3,
                          "multiple": 1073741824})");
    QTest::newRow("index sequence with its own step")
        << QByteArray(R"({"items_count": 40, "index_offset": -100, "index_multiple": 48})");
}

void TestParametersModel::generatedValuesAreFoundWithoutListing()
{
    QFETCH(QByteArray, generator);
    const ValueGenerator sequence = ValueGenerator::fromJson(
        QJsonDocument::fromJson(generator).object(), ValueGenerator::IgnoreCoefficients);
    const QVariantList listed = sequence.values();
    QCOMPARE(listed.size(), sequence.count());
    // Every listed number is found at its first row, and no number near the sequence that
    // the list lacks is found.
    for (int k = 0; k < listed.size(); ++k) {
        QCOMPARE(sequence.rowOf(listed.at(k).toInt()), listed.indexOf(listed.at(k)));
    }
    for (const QVariant& number : listed) {
        for (int delta : {-2, -1, 1, 2, 1 << 29}) {
            const int near = int(quint32(number.toInt()) + quint32(delta));
            QCOMPARE(sequence.rowOf(near) >= 0, listed.contains(near));
        }
    }
    ParametersModel model;
    model.setModel(description("[{\"name\": \"P\", \"values\": " + generator + "}]"));
    QCOMPARE(model.allowedValues(QStringLiteral("P")), listed);
}

void TestParametersModel::defaults_data()
{
    QTest::addColumn<QByteArray>("parameter");
    QTest::addColumn<QVariant>("defaultValue");

    QTest::newRow("missing default is integer 0") << QByteArray(R"({"name": "P"})") << QVariant(0);
    QTest::newRow("number") << QByteArray(R"({"name": "P", "default_value": 6.25})")
                            << QVariant(6.25);
    QTest::newRow("hex text") << QByteArray(R"({"name": "P", "default_value": "0x20"})")
                              << QVariant(32);
    QTest::newRow("array") << QByteArray(R"({"name": "P", "default_value": [1, "0x2", "a"]})")
                           << QVariant(QVariantList{1.0, 2, QStringLiteral("a")});
}

void TestParametersModel::defaults()
{
    QFETCH(QByteArray, parameter);
    QFETCH(QVariant, defaultValue);

    ParametersModel model;
    model.setModel(description("[" + parameter + R"(, 5, {"title": "no name"}])"));
    QCOMPARE(model.keys(), QStringList{QStringLiteral("P")});
    QCOMPARE(model.value(QStringLiteral("P")), defaultValue);
    QCOMPARE(model.value(QStringLiteral("P")).type(), defaultValue.type());
    QVERIFY(model.isDefault());
    QCOMPARE(model.value(QStringLiteral("unknown"), 7), QVariant(7));
}

void TestParametersModel::setValueSignalsOnceAndRefusesInvalid()
{
    ParametersModel model;
    model.setModel(description(kFields));
    QSignalSpy changed(&model, &ParametersModel::parametersChanged);

    model.setValue(QStringLiteral("Distance"), 10);
    model.setValue(QStringLiteral("Distance"), 101);
    model.setValue(QStringLiteral("Missing"), 1);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(model.value(QStringLiteral("Distance")), QVariant(10));

    model.beginUpdate();
    model.setValue(QStringLiteral("Distance"), 20);
    model.setValue(QStringLiteral("Percent"), 7);
    QCOMPARE(changed.count(), 0);
    model.endUpdate();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(model.value(QStringLiteral("Distance")), QVariant(20));
    QVERIFY(!model.isDefault());
}

void TestParametersModel::fields_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("choice");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("fieldValue");

    QTest::newRow("choice without field") << "Mode" << QVariant(0) << "" << QVariant(-1);
    QTest::newRow("choice selects Distance") << "Mode" << QVariant(1) << "Distance" << QVariant(10);
    QTest::newRow("choice selects Percent") << "Mode" << QVariant(2) << "Percent" << QVariant(5);
    QTest::newRow("parameter after a group")
        << "After" << QVariant(2) << "Distance" << QVariant(10);
}

void TestParametersModel::fields()
{
    QFETCH(QString, key);
    QFETCH(QVariant, choice);
    QFETCH(QString, field);
    QFETCH(QVariant, fieldValue);

    ParametersModel model;
    model.setModel(description(kFields));
    model.setValue(key, QVariant(QStringLiteral("0x1")));
    model.setValue(key, choice);
    QCOMPARE(model.fieldName(key), field);
    QCOMPARE(model.valueForField(key, -1), fieldValue);

    QSignalSpy changed(&model, &ParametersModel::parametersChanged);
    model.setValueForField(key, 42);
    if (field.isEmpty()) {
        QCOMPARE(changed.count(), 0);
    } else {
        QCOMPARE(model.value(field), QVariant(42));
        QCOMPARE(changed.count(), 1);
    }
}

void TestParametersModel::resetRestoresDefaultsAndFields()
{
    ParametersModel model;
    model.setModel(description(kFields));
    QSignalSpy changed(&model, &ParametersModel::parametersChanged);
    model.setValueWithField(QStringLiteral("Mode"), 1, 55);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(model.value(QStringLiteral("Distance")), QVariant(55));
    QCOMPARE(model.valueForField(QStringLiteral("Mode"), -1), QVariant(55));

    model.reset();
    QCOMPARE(changed.count(), 2);
    QVERIFY(model.isDefault());
    QCOMPARE(model.valueForField(QStringLiteral("Mode"), -1), QVariant(-1));
    QCOMPARE(model.fieldName(QStringLiteral("After")), QStringLiteral("Distance"));
}

void TestParametersModel::content()
{
    ParametersModel model;
    model.setModel(description(R"([
        {"name": "A", "default_value": [1, 2]},
        {"name": "B", "default_value": 6.25},
        {"name": "C", "default_value": 128},
        {"name": "D", "default_value": "text"},
        {"name": "E", "default_value": true}
    ])"));
    QCOMPARE(model.content(), (QStringList{"A=1,2", "B=6.25", "C=128", "D=text", "E=true"}));
}

void TestParametersModel::setContent_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("spaces around") << QStringList{" Distance = 5 "} << "Distance" << QVariant(5);
    QTest::newRow("no equals sign skipped")
        << QStringList{"Distance"} << "Distance" << QVariant(10);
    QTest::newRow("two equals signs skipped")
        << QStringList{"Distance=1=2"} << "Distance" << QVariant(10);
    QTest::newRow("no key skipped") << QStringList{"=5"} << "Distance" << QVariant(10);
    QTest::newRow("not allowed falls back to default")
        << QStringList{"Distance=50", "Distance=500"} << "Distance" << QVariant(10);
    QTest::newRow("not a number reads as 0")
        << QStringList{"Distance=50", "Distance=abc"} << "Distance" << QVariant(0);
    QTest::newRow("0 not allowed falls back to default")
        << QStringList{"Percent=7", "Percent=abc"} << "Percent" << QVariant(5);
    QTest::newRow("last line wins")
        << QStringList{"Distance=50", "Distance=60"} << "Distance" << QVariant(60);
    QTest::newRow("unknown key skipped") << QStringList{"Nothing=1"} << "Distance" << QVariant(10);
    QTest::newRow("hex choice is stored as its number")
        << QStringList{"After=1"} << "After" << QVariant(1);
    QTest::newRow("hex text does not read back")
        << QStringList{"After=1", "After=0x1"} << "After" << QVariant(2);
}

void TestParametersModel::setContent()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, key);
    QFETCH(QVariant, expected);

    ParametersModel model;
    model.setModel(description(kFields));
    QSignalSpy changed(&model, &ParametersModel::parametersChanged);
    model.setContent(lines);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(model.value(key), expected);
}

void TestParametersModel::legacyHysteresis_data()
{
    QTest::addColumn<QByteArray>("model");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("expected");

    const QByteArray direct = R"([{"name": "Hysteresis", "default_value": 0,
        "values": [{"value": 0}, {"value": 64}, {"value": 128}]}])";
    QTest::newRow("6.25 percent") << direct << "Hysteresis=6.25"
                                  << "Hysteresis" << QVariant(128);
    QTest::newRow("3.125 percent") << direct << "Hysteresis=3.125"
                                   << "Hysteresis" << QVariant(64);
    QTest::newRow("3.17 percent") << direct << "Hysteresis=3.17"
                                  << "Hysteresis" << QVariant(64);
    QTest::newRow("raw value") << direct << "Hysteresis=64"
                               << "Hysteresis" << QVariant(64);
    QTest::newRow("type switches to percent") << kHysteresis << "Hysteresis=6.25"
                                              << "HysteresisType" << QVariant(QStringLiteral("%"));
    QTest::newRow("percent takes the value") << kHysteresis << "Hysteresis=6.25"
                                             << "HysteresisPercent" << QVariant(128);
    QTest::newRow("distance untouched") << kHysteresis << "Hysteresis=3.17"
                                        << "HysteresisMm" << QVariant(0);
}

void TestParametersModel::legacyHysteresis()
{
    QFETCH(QByteArray, model);
    QFETCH(QString, line);
    QFETCH(QString, key);
    QFETCH(QVariant, expected);

    ParametersModel parameters;
    parameters.setModel(description(model));
    parameters.setContent({line});
    QCOMPARE(parameters.value(key), expected);
}

void TestParametersModel::contentRoundTrip()
{
    const QJsonArray json = description(R"([
        {"name": "Flag", "default_value": false, "values": [{"value": false}, {"value": true}]},
        {"name": "Ratio", "default_value": 1.5, "values": [{"value": 1.5}, {"value": 2.75}]},
        {"name": "Pair", "default_value": [1, 2], "values": [{"value": [1, 2]}, {"value": [3, 4]}]},
        {"name": "Label", "default_value": "a", "values": [{"value": "a"}, {"value": "b c"}]}
    ])");
    ParametersModel source;
    source.setModel(json);
    source.setValue(QStringLiteral("Flag"), true);
    source.setValue(QStringLiteral("Ratio"), 2.75);
    source.setValue(QStringLiteral("Pair"), QVariantList{3.0, 4.0});
    source.setValue(QStringLiteral("Label"), QStringLiteral("b c"));
    QVERIFY(source.content() != ParametersModel().content());

    ParametersModel copy;
    copy.setModel(json);
    copy.setContent(source.content());
    // A stored true used to be read back as the integer 0 and so became false.
    QCOMPARE(copy.value(QStringLiteral("Flag")), QVariant(true));
    QCOMPARE(copy.content(), source.content());
}

void TestParametersModel::setModelKeepsSurvivingValues()
{
    ParametersModel model;
    QSignalSpy changed(&model, &ParametersModel::parametersChanged);
    QSignalSpy modelChanged(&model, &ParametersModel::modelChanged);
    model.setModel(description(kFields));
    QCOMPARE(modelChanged.count(), 1);
    model.setValue(QStringLiteral("Distance"), 80);
    model.setValue(QStringLiteral("Percent"), 40);
    changed.clear();

    model.setModel(description(kFields));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(modelChanged.count(), 1);

    model.setModel(description(R"([
        {"name": "Distance", "default_value": 1, "values": [{"min": 0}, {"max": 100}]},
        {"name": "Percent", "default_value": 3, "values": [{"value": 3}, {"value": 4}]},
        {"name": "New", "default_value": 9}
    ])"));
    QCOMPARE(modelChanged.count(), 2);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(model.keys(), (QStringList{"Distance", "Percent", "New"}));
    QCOMPARE(model.value(QStringLiteral("Distance")), QVariant(80));
    QCOMPARE(model.value(QStringLiteral("Percent")), QVariant(3));
    QCOMPARE(model.value(QStringLiteral("New")), QVariant(9.0));
    QVERIFY(!model.contains(QStringLiteral("Mode")));
}

void TestParametersModel::assignmentCopiesWithoutModelChanged()
{
    ParametersModel source;
    source.setModel(description(kFields));
    source.setValueWithField(QStringLiteral("Mode"), 2, 30);

    ParametersModel target;
    QSignalSpy changed(&target, &ParametersModel::parametersChanged);
    QSignalSpy modelChanged(&target, &ParametersModel::modelChanged);
    target = source;
    QCOMPARE(changed.count(), 1);
    QCOMPARE(modelChanged.count(), 0);
    QCOMPARE(target.model(), source.model());
    QCOMPARE(target.content(), source.content());
    QCOMPARE(target.valueForField(QStringLiteral("Mode")), QVariant(30));
    QVERIFY(target.isValid(QStringLiteral("Distance"), 100));
}

QTEST_GUILESS_MAIN(TestParametersModel)
#include "tst_parametersmodel.moc"
