#include <QThread>
#include <QtTest>
#include <atomic>

#include "sensor/kivinformation.h"

namespace {

// Calls a getter the way scripts do, through the meta-object system.
QVariant callGetter(KivInformation& info, const QByteArray& name)
{
    const QMetaObject* meta = info.metaObject();
    const int index = meta->indexOfMethod(name + "()");
    if (index < 0) {
        return QVariant(QStringLiteral("no invokable %1").arg(QString(name)));
    }
    const QMetaMethod method = meta->method(index);
    QVariant result(method.returnType(), nullptr);
    method.invoke(&info, Qt::DirectConnection,
                  QGenericReturnArgument(method.typeName(), result.data()));
    return result;
}

}  // namespace

class TestKivInformation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void getters_data();
    void getters();
    void beforeAnyLoad();
    void parsing_data();
    void parsing();
    void typedValue_data();
    void typedValue();
    void unusableTablesAreRefused_data();
    void unusableTablesAreRefused();
    void limitsAreInclusive_data();
    void limitsAreInclusive();
    void everyLoadReplacesAndSignals();
    void hasClock();
    void capitalizeWords_data();
    void capitalizeWords();
    void readersNeverSeeAHalfLoadedTable();
};

void TestKivInformation::initTestCase()
{
    qRegisterMetaType<QVector<int>>();
    QMetaType::registerEqualsComparator<QVector<int>>();
}

void TestKivInformation::getters_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("getter");
    QTest::addColumn<QVariant>("expected");

    const QByteArray none;
    const auto row = [](const char* name, const QByteArray& text, const char* getter,
                        const QVariant& expected) {
        QTest::newRow(name) << text << QByteArray(getter) << expected;
    };
    row("front step default", none, "frontStep", 270);
    row("total steps default", none, "totalSteps", 720);
    row("first step default", none, "firstStep", 0);
    row("last step default", none, "lastStep", 540);
    row("steps count default", none, "stepsCount", 541);
    row("field of view default", none, "fieldOfView", 270);
    row("max range default", none, "maxRange", QVariant::fromValue(6000L));
    row("min range default", none, "minRange", QVariant::fromValue(0L));
    row("area max range default", none, "areaMaxRange", QVariant::fromValue(6000L));
    row("max areas default", none, "maxAreas", 32);
    row("max regions default", none, "maxRegions", 3);
    row("range resolution default", none, "rangeResolution", 1);
    row("motor speed default", none, "motorSpeed", 2400);
    row("area front step default", none, "areaFrontStep", 270);
    row("area total steps default", none, "areaTotalSteps", 720);
    row("area last step default", none, "areaLastStep", 270);
    row("area steps count default", none, "areaStepsCount", 271);
    row("input count default", none, "inputCount", 5);
    row("maximum slaves default", none, "maximumSlaveCount", 3);
    row("product default", none, "productName", QByteArray("Not set"));
    row("serial default", none, "serialNumber", QByteArray("Not set"));
    row("firmware default", none, "firmwareVersion", QByteArray("Not set"));
    row("state default", none, "sensorState", QByteArray("unknown_state"));
    row("status default", none, "sensorStatus", QByteArray("unknown_status"));
    row("sd card default", none, "sdCardState", QByteArray());
    row("auxiliary default", none, "auxiliaryOutputs", QByteArray());
    row("variable area default", none, "supportsVariableArea", false);
    row("excluded default", none, "supportsExcluded", false);
    row("output demo default", none, "outputDemoArea", QVariant::fromValue(QVector<int>{0}));

    row("range in resolution units", "range_resolution,2=2:max_range,2=10", "maxRange",
        QVariant::fromValue(32L));
    row("min range scaled", "range_resolution,2=2:min_range,2=8", "minRange",
        QVariant::fromValue(16L));
    row("area range scaled", "range_resolution,2=2:area_max_range,2=5", "areaMaxRange",
        QVariant::fromValue(10L));
    row("area range 0 falls back", "max_range,2=100:area_max_range,2=0", "areaMaxRange",
        QVariant::fromValue(256L));
    row("variable area only for 1", "supports_variable_area,1=2", "supportsVariableArea", false);
    row("variable area on", "supports_variable_area,1=1", "supportsVariableArea", true);
    row("master slave above 0", "supports_master_slave,1=2", "supportsMasterSlave", true);
    row("area input map", "supports_input_area_map,1=1", "supportAreaInputMap", true);
    row("serial trimmed", "serial_number,5= 123 ", "serialNumber", QByteArray("123"));
    row("steps count", "first_step,2=A:last_step,2=14", "stepsCount", 11);
    row("input count given in hex", "input_count,2=A", "inputCount", 10);
    row("input count from 16 areas", "max_areas,1=16", "inputCount", 4);
    row("input count rounds half up", "max_areas,1=3", "inputCount", 2);
    row("input count of one area", "max_areas,1=1", "inputCount", 0);
    // With no areas the count was the logarithm of 0 turned into an integer.
    row("input count of no areas", "max_areas,1=0", "inputCount", 0);
    // A negative count refuses the whole table: the getters keep their defaults.
    row("input count of negative areas", "max_areas,1=-4", "inputCount", 5);
    row("output demo list", "supports_output_demo,5=1;3;x", "outputDemoArea",
        QVariant::fromValue(QVector<int>{1, 3, 0}));
    row("not hex reads 0", "front_step,2=XYZ", "frontStep", 0);
    // Absurd ranges from a sensor used to overflow a signed multiplication; such a table is
    // refused now, and the getters keep their defaults.
    row("huge range refused", "range_resolution,2=7FFFFFFF:max_range,2=7FFFFFFFFFFFFFFF",
        "maxRange", QVariant::fromValue(6000L));
    row("largest range accepted", "range_resolution,2=FF:max_range,2=FFFF", "maxRange",
        QVariant::fromValue(long(0xFF * 0xFFFF)));
}

void TestKivInformation::getters()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, getter);
    QFETCH(QVariant, expected);
    KivInformation info;
    if (!text.isNull()) {
        info.load(text);
    }
    QCOMPARE(callGetter(info, getter), expected);
}

void TestKivInformation::beforeAnyLoad()
{
    KivInformation info;
    QVERIFY(!info.isValid());
    QCOMPARE(info.errorString(), QString("No initialized"));
    QCOMPARE(info.size(), 0);
    QVERIFY(!info.has("front_step"));
}

void TestKivInformation::parsing_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<QByteArray>>("keys");
    QTest::addColumn<QList<QByteArray>>("values");
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<int>("recordCount");

    using L = QList<QByteArray>;
    QTest::newRow("two entries") << QByteArray("a,1=10:b,5=x y") << L{"a", "b"} << L{"10", "x y"}
                                 << QList<int>{1, 5} << 2;
    QTest::newRow("two equals ignored")
        << QByteArray("a,1=2=3:b,2=4") << L{"b"} << L{"4"} << QList<int>{2} << 2;
    QTest::newRow("no comma ignored")
        << QByteArray("a=1:b,2=4") << L{"b"} << L{"4"} << QList<int>{2} << 2;
    QTest::newRow("two commas ignored")
        << QByteArray("a,1,2=1:b,2=4") << L{"b"} << L{"4"} << QList<int>{2} << 2;
    QTest::newRow("repeat keeps place, takes value")
        << QByteArray("a,1=1:b,1=2:a,3=9") << L{"a", "b"} << L{"9", "2"} << QList<int>{3, 1} << 3;
    QTest::newRow("type not a number")
        << QByteArray("a,x=1") << L{"a"} << L{"1"} << QList<int>{0} << 1;
    QTest::newRow("any type number kept")
        << QByteArray("a,42=1") << L{"a"} << L{"1"} << QList<int>{42} << 1;
    QTest::newRow("empty entries kept as records")
        << QByteArray("::a,1=1:") << L{"a"} << L{"1"} << QList<int>{1} << 4;
    QTest::newRow("empty text") << QByteArray("") << L{} << L{} << QList<int>{} << 1;
}

void TestKivInformation::parsing()
{
    QFETCH(QByteArray, text);
    QFETCH(QList<QByteArray>, keys);
    QFETCH(QList<QByteArray>, values);
    QFETCH(QList<int>, types);
    QFETCH(int, recordCount);

    KivInformation info;
    info.load(text);
    QCOMPARE(info.keys(), keys);
    QCOMPARE(info.size(), keys.size());
    QCOMPARE(info.isValid(), !keys.isEmpty());
    QCOMPARE(info.errorString(), QString());
    QCOMPARE(info.records().size(), recordCount);
    QCOMPARE(info.records().join(':'), text);
    QCOMPARE(info.rawText(), text);
    for (int i = 0; i < keys.size(); ++i) {
        QCOMPARE(info.indexOf(keys.at(i)), i);
        QCOMPARE(info.keyAt(i), keys.at(i));
        QCOMPARE(info.valueAt(i), values.at(i));
        QCOMPARE(info.value(keys.at(i)), values.at(i));
        QCOMPARE(int(info.typeAt(i)), types.at(i));
        QCOMPARE(int(info.type(keys.at(i))), types.at(i));
    }
    QCOMPARE(info.indexOf("missing"), -1);
    QCOMPARE(info.value("missing", "dflt"), QByteArray("dflt"));
    QCOMPARE(info.getValue("missing"), QByteArray());
    QCOMPARE(info.type("missing", KivInformation::ASCII_STRING_TYPE),
             KivInformation::ASCII_STRING_TYPE);
}

void TestKivInformation::typedValue_data()
{
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("signed hex negative") << QByteArray("k,4=-1F") << QVariant(qlonglong(-31));
    QTest::newRow("signed hex positive") << QByteArray("k,4=1F") << QVariant(qlonglong(31));
    QTest::newRow("unsigned hex") << QByteArray("k,2=ff") << QVariant(qlonglong(255));
    QTest::newRow("signed decimal") << QByteArray("k,3=-12") << QVariant(qlonglong(-12));
    QTest::newRow("unsigned decimal") << QByteArray("k,1=12") << QVariant(qlonglong(12));
    QTest::newRow("type text not a number, 1") << QByteArray("k,x=1") << QVariant(true);
    QTest::newRow("type text not a number, 5") << QByteArray("k,x=5") << QVariant(false);
    QTest::newRow("string") << QByteArray("k,5=ab c") << QVariant(QByteArray("ab c"));
    QTest::newRow("unknown") << QByteArray("k,-1=ab") << QVariant(QByteArray("ab"));
    QTest::newRow("type out of range") << QByteArray("k,7=1") << QVariant();
    QTest::newRow("absent key gives default") << QByteArray("j,1=1") << QVariant("dflt");
    // Negating the lowest 64-bit number overflowed.
    QTest::newRow("double minus at the limit")
        << QByteArray("k,4=--8000000000000000") << QVariant(std::numeric_limits<qlonglong>::min());
}

void TestKivInformation::typedValue()
{
    QFETCH(QByteArray, entry);
    QFETCH(QVariant, expected);
    KivInformation info;
    info.load(entry);
    const QVariant value = info.typedValue("k", QVariant("dflt"));
    QCOMPARE(value.userType(), expected.userType());
    QCOMPARE(value, expected);
    if (info.has("k")) {
        QCOMPARE(info.typedValueAt(0), value);
    }
}

void TestKivInformation::unusableTablesAreRefused_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("error");

    const QString range = QStringLiteral("Information entry %1 is out of range: %2");
    const QString beyond = QStringLiteral("Information entry %1 lies beyond %2");
    const QByteArray own = "supports_variable_resolution,1=1:";
    // Each of these used to reach the converters and the area transfer: signed overflows in
    // the step counts, two thousand million rays in a range profile, loops without bound.
    QTest::newRow("last step beyond a turn")
        << QByteArray("last_step,2=7FFFFFFF") << range.arg("last_step", "7FFFFFFF");
    // A span one step wider than a turn used to give a profile of no rays at all.
    QTest::newRow("last step one past the largest turn")
        << QByteArray("last_step,2=10000") << range.arg("last_step", "10000");
    QTest::newRow("negative first step")
        << QByteArray("first_step,4=-1") << range.arg("first_step", "-1");
    QTest::newRow("no steps in a turn")
        << QByteArray("num_steps,2=0") << range.arg("num_steps", "0");
    QTest::newRow("front step beyond 64 bits") << QByteArray("front_step,2=FFFFFFFFFFFFFFFFFFFF")
                                               << range.arg("front_step", "FFFFFFFFFFFFFFFFFFFF");
    QTest::newRow("first step beyond last")
        << QByteArray("first_step,2=30:last_step,2=20") << beyond.arg("first_step", "last_step");
    QTest::newRow("area last step beyond a turn")
        << QByteArray("area_last_step,2=7FFFFFFF") << range.arg("area_last_step", "7FFFFFFF");
    QTest::newRow("own area geometry without steps")
        << own + "area_num_steps,2=0" << range.arg("area_num_steps", "0");
    QTest::newRow("own area geometry reversed") << own + "area_first_step,2=20:area_last_step,2=10"
                                                << beyond.arg("area_first_step", "area_last_step");
    QTest::newRow("range resolution 0")
        << QByteArray("range_resolution,2=0") << range.arg("range_resolution", "0");
    QTest::newRow("range resolution not a number")
        << QByteArray("range_resolution,2=mm") << range.arg("range_resolution", "mm");
    QTest::newRow("range resolution too coarse")
        << QByteArray("range_resolution,2=100") << range.arg("range_resolution", "100");
    QTest::newRow("maximum range beyond its field")
        << QByteArray("max_range,2=10000") << range.arg("max_range", "10000");
    QTest::newRow("minimum range beyond maximum")
        << QByteArray("min_range,2=20:max_range,2=10") << beyond.arg("min_range", "max_range");
    QTest::newRow("negative area range")
        << QByteArray("area_max_range,4=-5") << range.arg("area_max_range", "-5");
    QTest::newRow("more areas than two digits number")
        << QByteArray("max_areas,1=101") << range.arg("max_areas", "101");
    QTest::newRow("negative area count")
        << QByteArray("max_areas,1=-4") << range.arg("max_areas", "-4");
    QTest::newRow("area count beyond an int")
        << QByteArray("max_areas,1=99999999999") << range.arg("max_areas", "99999999999");
    QTest::newRow("more regions than one digit numbers")
        << QByteArray("max_regions,2=11") << range.arg("max_regions", "11");
    QTest::newRow("input map beyond one line")
        << QByteArray("input_count,2=10") << range.arg("input_count", "10");
}

void TestKivInformation::unusableTablesAreRefused()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, error);
    KivInformation info;
    QSignalSpy updated(&info, &KivInformation::updated);
    const QByteArray full = "product_name,5=ZX:" + text;
    info.load(full);
    QVERIFY(!info.isValid());
    QCOMPARE(info.errorString(), error);
    QCOMPARE(updated.count(), 1);
    // Refused as a whole: nothing of it reaches a getter, but the text is kept to look at.
    QCOMPARE(info.size(), 0);
    QVERIFY(!info.has("product_name"));
    QCOMPARE(info.productName(), QByteArray("Not set"));
    QCOMPARE(info.lastStep(), 540);
    QCOMPARE(info.stepsCount(), 541);
    QCOMPARE(info.maxAreas(), 32);
    QCOMPARE(info.rawText(), full);
    QCOMPARE(info.records().join(':'), full);
    // The next good table is taken as usual.
    info.load("product_name,5=ZX");
    QVERIFY(info.isValid());
    QVERIFY(info.errorString().isEmpty());
}

void TestKivInformation::limitsAreInclusive_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("a turn of 65536 steps")
        << QByteArray("num_steps,2=10000:front_step,2=8000:first_step,2=0:last_step,2=FFFF");
    QTest::newRow("a single measured step") << QByteArray("first_step,2=5:last_step,2=5");
    QTest::newRow("largest counts")
        << QByteArray("max_areas,1=100:max_regions,2=10:input_count,2=F");
    QTest::newRow("no areas") << QByteArray("max_areas,1=0");
    QTest::newRow("minimum range equal to maximum") << QByteArray("min_range,2=10:max_range,2=10");
    // Sensors without an area geometry of their own: their area keys are never used together.
    QTest::newRow("area keys without own geometry")
        << QByteArray("area_first_step,2=200:area_num_steps,2=0");
    QTest::newRow("not a number reads 0") << QByteArray("front_step,2=XYZ");
}

void TestKivInformation::limitsAreInclusive()
{
    QFETCH(QByteArray, text);
    KivInformation info;
    info.load(text);
    QVERIFY2(info.isValid(), qPrintable(info.errorString()));
    QVERIFY(info.errorString().isEmpty());
}

void TestKivInformation::everyLoadReplacesAndSignals()
{
    KivInformation info;
    QSignalSpy updated(&info, &KivInformation::updated);
    info.load("a,1=1:b,1=2");
    QCOMPARE(updated.count(), 1);
    QVERIFY(info.isValid());
    info.load("c,1=3");
    QCOMPARE(updated.count(), 2);
    QCOMPARE(info.keys(), QList<QByteArray>{"c"});
    QCOMPARE(info.value("a", "gone"), QByteArray("gone"));
    info.load("");
    QCOMPARE(updated.count(), 3);
    QVERIFY(!info.isValid());
    QCOMPARE(info.errorString(), QString());
    QCOMPARE(info.records(), QList<QByteArray>{QByteArray()});

    // What every scan is decoded with follows each load, a refused table's defaults included.
    info.load("range_resolution,2=2:auxiliary_outputs,5=a;b;c");
    QCOMPARE(info.rangeResolution(), 2);
    QCOMPARE(info.auxiliaryOutputCount(), 3);
    info.load("auxiliary_outputs,5=x");
    QCOMPARE(info.rangeResolution(), 1);
    QCOMPARE(info.auxiliaryOutputCount(), 1);
    info.load("range_resolution,2=3:auxiliary_outputs,5=a;b:max_areas,1=-4");
    QVERIFY(!info.isValid());
    QCOMPARE(info.rangeResolution(), 1);
    QCOMPARE(info.auxiliaryOutputCount(), 0);
}

void TestKivInformation::hasClock()
{
    KivInformation info;
    QCOMPARE(info.hasClock(), -1);
    info.load("has_clock,1=1");
    QCOMPARE(info.hasClock(), 1);
}

void TestKivInformation::capitalizeWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("byDots");
    QTest::addColumn<QString>("expected");
    QTest::newRow("dots") << "area.lost.ok" << true << "Area.Lost.Ok";
    QTest::newRow("two dots stay") << "area..ok." << true << "Area..Ok.";
    QTest::newRow("blanks ignored by dots") << "area lost.ok" << true << "Area lost.Ok";
    QTest::newRow("blanks") << "area lost.ok" << false << "Area Lost.ok";
    QTest::newRow("empty") << "" << true << "";
}

void TestKivInformation::capitalizeWords()
{
    QFETCH(QString, text);
    QFETCH(bool, byDots);
    QFETCH(QString, expected);
    QCOMPARE(::capitalizeWords(text, byDots), expected);
}

// Scans are decoded on other threads while the interface thread reloads the table.
void TestKivInformation::readersNeverSeeAHalfLoadedTable()
{
    QByteArray small = "front_step,2=1:num_steps,2=2";
    QByteArray large;
    QList<QByteArray> largeKeys;
    for (int i = 0; i < 200; ++i) {
        largeKeys << "key" + QByteArray::number(i);
        large += largeKeys.last() + ",1=" + QByteArray::number(i) + ':';
    }
    const QList<QByteArray> smallKeys{"front_step", "num_steps"};

    KivInformation info;
    info.load(small);
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::atomic<int> reads{0};
    QThread* reader = QThread::create([&] {
        while (!done.load()) {
            const QList<QByteArray> keys = info.keys();
            if (keys != smallKeys && keys != largeKeys) {
                ++torn;
            }
            info.frontStep();
            info.value("key199");
            ++reads;
        }
    });
    reader->start();
    for (int i = 0; i < 2000 || reads.load() < 100; ++i) {
        info.load(i % 2 ? small : large);
    }
    done = true;
    QVERIFY(reader->wait(30000));
    delete reader;
    QCOMPARE(torn.load(), 0);
}

QTEST_GUILESS_MAIN(TestKivInformation)
#include "tst_kivinformation.moc"
