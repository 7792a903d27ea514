// The parameter blocks of region packets: what each layout writes for a model, what it reads
// back, which models it can hold, and the values it cannot hold.
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>
#include <memory>

#include "framework/parametersmodel.h"
#include "storage/blacknondetectionparameterformatter.h"
#include "storage/defaultareaparameterformatter.h"
#include "storage/hysteresisareaparameterformatter.h"
#include "storage/rainfilterareaparametterformatter.h"
#include "storage/regionminwidthparameterformatter.h"
#include "storage/retroreflectorparameterformatter.h"
#include "storage/variableareaparameterformatter.h"

namespace {

using Model = QSharedPointer<ParametersModel>;
using Values = QVariantMap;

// Every plain key, each a number from 0 up to a limit wide enough for values that do not fit.
const QByteArray kPlain = R"([
    {"name": "OnDelay", "default_value": 0, "values": [{"min": 0}, {"max": 5000}]},
    {"name": "OffDelay", "default_value": 0, "values": [{"min": 0}, {"max": 5000}]},
    {"name": "Hysteresis", "default_value": 0, "values": [{"min": 0}, {"max": 300}]},
    {"name": "RainFilter", "default_value": 0, "values": [{"min": 0}, {"max": 300}]},
    {"name": "RetroReflectorMode", "default_value": 0, "values": [{"min": 0}, {"max": 20}]},
    {"name": "MinimumWidth", "default_value": 0, "values": [{"min": 0}, {"max": 5000}]},
    {"name": "NoBlackDetectionMode", "default_value": 0, "values": [{"min": 0}, {"max": 300}]},
    {"name": "VariableAreaMode", "default_value": 0, "values": [{"min": 0}, {"max": 2}]},
    {"name": "OutputSelectionMode", "default_value": 0, "values": [{"min": 0}, {"max": 2}]},
    {"name": "NonDetectionOutputMode", "default_value": 0, "values": [{"min": 0}, {"max": 2}]}
])";
// Delays and a hysteresis kind whose "%" names a single value and "d" another.
const QByteArray kKinds = R"([
    {"name": "OnDelay", "default_value": 0, "values": [{"min": 0}, {"max": 5000}]},
    {"name": "OffDelay", "default_value": 0, "values": [{"min": 0}, {"max": 5000}]},
    {"name": "HysteresisType", "default_value": "%",
     "values": [{"value": "%", "field": "HysteresisPercent"}, {"value": "d", "field": "HysteresisMm"}]},
    {"name": "HysteresisPercent", "default_value": 0, "values": [{"min": 0}, {"max": 300}]},
    {"name": "HysteresisMm", "default_value": 0, "values": [{"min": 0}, {"max": 300}]},
    {"name": "VariableAreaMode", "default_value": 0, "values": [{"min": 0}, {"max": 1}]}
])";
// A hysteresis kind "%" whose value is a pair.
const QByteArray kPair = R"([
    {"name": "HysteresisType", "default_value": "%",
     "values": [{"value": "%", "field": "HysteresisPair"}, {"value": "mm", "field": "HysteresisMm"}]},
    {"name": "HysteresisPair", "default_value": [0, 0],
     "values": [{"value": [0, 0]}, {"value": [20, 40]}, {"value": [1, 2]}]},
    {"name": "HysteresisMm", "default_value": 0, "values": [{"min": 0}, {"max": 300}]}
])";
const QByteArray kNone = "[]";

Model modelOf(const QByteArray& description, const Values& values = Values())
{
    Model model(new ParametersModel);
    model->setModel(QJsonDocument::fromJson(description).array());
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        model->setValue(it.key(), it.value());
    }
    return model;
}

std::unique_ptr<AreaParameterFormatter> formatterOf(int code)
{
    switch (code) {
        case 1:
            return std::make_unique<DefaultAreaParameterFormatter>();
        case 2:
            return std::make_unique<HysteresisAreaParameterFormatter>();
        case 4:
            return std::make_unique<BlackNonDetectionParameterFormatter>();
        case 8:
            return std::make_unique<RainFilterAreaParametterFormatter>();
        case 32:
            return std::make_unique<RetroReflectorParameterFormatter>();
        case 64:
            return std::make_unique<RegionMinWidthParameterFormatter>();
        case 128:
            return std::make_unique<VariableAreaParameterFormatter>();
    }
    return nullptr;
}

}  // namespace

class TestAreaParameterFormatters : public QObject
{
    Q_OBJECT

private slots:
    void blocks_data();
    void blocks();
    void blocksReadBack_data();
    void blocksReadBack();
    void unsupportedKindRevertsToPercent();
    void rainFilterKeepsItsHysteresis();
    void shortInputReadsZeros();
    void withoutModel_data();
    void withoutModel();
};

void TestAreaParameterFormatters::blocks_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("description");
    QTest::addColumn<Values>("values");
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<bool>("supported");
    QTest::addColumn<bool>("fits");

    QTest::newRow("default") << 1 << kPlain
                             << Values{{"OnDelay", 10}, {"OffDelay", 300}, {"Hysteresis", 5}}
                             << QByteArray("00A12C05") << true << true;
    QTest::newRow("default, no key at all")
        << 1 << kNone << Values() << QByteArray("00000000") << true << true;
    QTest::newRow("default, percent kind")
        << 1 << kKinds << Values{{"OnDelay", 1}, {"HysteresisPercent", 64}}
        << QByteArray("00100040") << true << true;
    // A delay of 4660 went out as "123", a delay of 291.
    QTest::newRow("default, delay too wide")
        << 1 << kPlain << Values{{"OnDelay", 4660}} << QByteArray("12300000") << true << false;
    QTest::newRow("default, hysteresis too wide")
        << 1 << kPlain << Values{{"Hysteresis", 256}} << QByteArray("00000010") << true << false;
    QTest::newRow("hysteresis, pair")
        << 2 << kPair << Values{{"HysteresisPair", QVariantList{20, 40}}}
        << QByteArray("000000%014028") << true << true;
    QTest::newRow("hysteresis, single value") << 2 << kKinds << Values{{"HysteresisPercent", 7}}
                                              << QByteArray("000000%007000") << true << true;
    QTest::newRow("hysteresis, other kind")
        << 2 << kKinds << Values{{"HysteresisType", "d"}, {"HysteresisMm", 255}}
        << QByteArray("000000d0FF000") << true << true;
    QTest::newRow("hysteresis, kind of two characters")
        << 2 << kPair << Values{{"HysteresisType", "mm"}, {"HysteresisMm", 1}}
        << QByteArray("000000mm001000") << true << false;
    QTest::newRow("hysteresis, plain value")
        << 2 << kPlain << Values{{"OffDelay", 2}, {"Hysteresis", 5}} << QByteArray("000002%005000")
        << true << true;
    // Without either key the block came out six digits short and shifted the whole packet.
    QTest::newRow("hysteresis, no key at all")
        << 2 << kNone << Values() << QByteArray("000000%000000") << false << true;
    QTest::newRow("black non-detection")
        << 4 << kPlain << Values{{"NoBlackDetectionMode", 1}} << QByteArray("01") << true << true;
    QTest::newRow("black non-detection, absent")
        << 4 << kKinds << Values() << QByteArray("00") << false << true;
    QTest::newRow("rain filter") << 8 << kPlain
                                 << Values{{"OnDelay", 1},
                                           {"OffDelay", 2},
                                           {"Hysteresis", 3},
                                           {"RainFilter", 4}}
                                 << QByteArray("0010020304") << true << true;
    QTest::newRow("rain filter, hysteresis kind ignored")
        << 8 << kKinds << Values{{"HysteresisPercent", 9}} << QByteArray("0000000000") << false
        << true;
    QTest::newRow("retro-reflector")
        << 32 << kPlain << Values{{"Hysteresis", 2}, {"RetroReflectorMode", 10}}
        << QByteArray("00000002A") << true << true;
    QTest::newRow("retro-reflector, mode too wide")
        << 32 << kPlain << Values{{"RetroReflectorMode", 17}} << QByteArray("000000001") << true
        << false;
    QTest::newRow("minimum width") << 64 << kPlain << Values{{"MinimumWidth", 100}}
                                   << QByteArray("00000000064") << true << true;
    QTest::newRow("variable area") << 128 << kKinds << Values{{"VariableAreaMode", 1}}
                                   << QByteArray("000000%000000100") << true << true;
    QTest::newRow("variable area, switch too wide")
        << 128 << kPlain << Values{{"OutputSelectionMode", 2}} << QByteArray("000000%000000010")
        << true << false;
}

void TestAreaParameterFormatters::blocks()
{
    QFETCH(int, code);
    QFETCH(QByteArray, description);
    QFETCH(Values, values);
    QFETCH(QByteArray, block);
    QFETCH(bool, supported);
    QFETCH(bool, fits);
    const auto formatter = formatterOf(code);
    const Model model = modelOf(description, values);
    QCOMPARE(formatter->type(), code);
    QCOMPARE(formatter->supports(model), supported);
    bool fitted = true;
    QCOMPARE(formatter->format(model, &fitted), block);
    QCOMPARE(fitted, fits);
    if (fits) {
        QCOMPARE(block.size(), formatter->width());
    }
}

void TestAreaParameterFormatters::blocksReadBack_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("description");
    QTest::addColumn<Values>("values");
    QTest::addColumn<QStringList>("carried");

    const Values plain{{"OnDelay", 10},
                       {"OffDelay", 300},
                       {"Hysteresis", 5},
                       {"RainFilter", 7},
                       {"RetroReflectorMode", 3},
                       {"MinimumWidth", 1000},
                       {"NoBlackDetectionMode", 1},
                       {"VariableAreaMode", 1},
                       {"NonDetectionOutputMode", 1}};
    const QStringList delays{"OnDelay", "OffDelay"};
    QTest::newRow("default") << 1 << kPlain << plain << delays + QStringList{"Hysteresis"};
    QTest::newRow("hysteresis, pair")
        << 2 << kPair << Values{{"HysteresisPair", QVariantList{20, 40}}}
        << QStringList{"HysteresisType", "HysteresisPair"};
    QTest::newRow("hysteresis, other kind")
        << 2 << kKinds << Values{{"OnDelay", 4}, {"HysteresisType", "d"}, {"HysteresisMm", 200}}
        << delays + QStringList{"HysteresisType", "HysteresisMm"};
    // Written from the plain value, the extended field was read into nothing: the model kept
    // its old value.
    QTest::newRow("hysteresis, plain value")
        << 2 << kPlain << plain << delays + QStringList{"Hysteresis"};
    QTest::newRow("black non-detection")
        << 4 << kPlain << plain << QStringList{"NoBlackDetectionMode"};
    Values rain = plain;
    rain.remove("Hysteresis");
    QTest::newRow("rain filter") << 8 << kPlain << rain << delays + QStringList{"RainFilter"};
    QTest::newRow("retro-reflector")
        << 32 << kPlain << plain << delays + QStringList{"Hysteresis", "RetroReflectorMode"};
    QTest::newRow("minimum width")
        << 64 << kPlain << plain << delays + QStringList{"Hysteresis", "MinimumWidth"};
    QTest::newRow("variable area")
        << 128 << kKinds << Values{{"HysteresisPercent", 33}, {"VariableAreaMode", 1}}
        << QStringList{"HysteresisType", "HysteresisPercent", "VariableAreaMode"};
}

void TestAreaParameterFormatters::blocksReadBack()
{
    QFETCH(int, code);
    QFETCH(QByteArray, description);
    QFETCH(Values, values);
    QFETCH(QStringList, carried);
    const auto formatter = formatterOf(code);
    const Model written = modelOf(description, values);
    const QByteArray block = formatter->format(written);

    const Model read = modelOf(description);
    int position = 2;
    QVERIFY(formatter->parse("xy" + block + "tail", position, read));
    QCOMPARE(position, 2 + formatter->width());
    for (const QString& key : carried) {
        QCOMPARE(read->value(key), written->value(key));
    }
    QCOMPARE(formatter->format(read), block);
}

void TestAreaParameterFormatters::unsupportedKindRevertsToPercent()
{
    const DefaultAreaParameterFormatter formatter;
    const Model model = modelOf(kKinds, {{"HysteresisType", "d"}, {"HysteresisMm", 50}});
    QVERIFY(!formatter.supports(model));
    QCOMPARE(formatter.format(model), QByteArray("00000000"));
    QCOMPARE(model->value("HysteresisType").toString(), QStringLiteral("%"));
    QCOMPARE(model->value("HysteresisPercent").toInt(), 0);
    QVERIFY(formatter.supports(model));
}

void TestAreaParameterFormatters::rainFilterKeepsItsHysteresis()
{
    const RainFilterAreaParametterFormatter formatter;
    const Model model = modelOf(kPlain, {{"Hysteresis", 9}});
    int position = 0;
    QVERIFY(formatter.parse("0010022A04", position, model));
    QCOMPARE(model->value("Hysteresis").toInt(), 9);
    QCOMPARE(model->value("OnDelay").toInt(), 1);
    QCOMPARE(model->value("OffDelay").toInt(), 2);
    QCOMPARE(model->value("RainFilter").toInt(), 4);
    QCOMPARE(position, 10);
}

void TestAreaParameterFormatters::shortInputReadsZeros()
{
    const DefaultAreaParameterFormatter formatter;
    const Model model = modelOf(kPlain, {{"OnDelay", 5}, {"OffDelay", 6}, {"Hysteresis", 7}});
    int position = 0;
    QVERIFY(formatter.parse("010", position, model));
    QCOMPARE(position, 8);
    QCOMPARE(model->value("OnDelay").toInt(), 16);
    QCOMPARE(model->value("OffDelay").toInt(), 0);
    QCOMPARE(model->value("Hysteresis").toInt(), 0);
}

void TestAreaParameterFormatters::withoutModel_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<int>("advance");

    QTest::newRow("default") << 1 << QByteArray("00000000") << 8;
    QTest::newRow("hysteresis") << 2 << QByteArray(13, '0') << 13;
    QTest::newRow("black non-detection") << 4 << QByteArray("00") << 2;
    QTest::newRow("rain filter") << 8 << QByteArray(10, '0') << 10;
    QTest::newRow("retro-reflector") << 32 << QByteArray() << 0;
    QTest::newRow("minimum width") << 64 << QByteArray() << 0;
    QTest::newRow("variable area") << 128 << QByteArray() << 0;
}

void TestAreaParameterFormatters::withoutModel()
{
    QFETCH(int, code);
    QFETCH(QByteArray, block);
    QFETCH(int, advance);
    const auto formatter = formatterOf(code);
    QCOMPARE(formatter->format(Model()), block);
    int position = 3;
    QVERIFY(!formatter->parse("0123456789ABCDEF0123", position, Model()));
    QCOMPARE(position, 3 + advance);
}

QTEST_GUILESS_MAIN(TestAreaParameterFormatters)
#include "tst_areaparameterformatters.moc"
