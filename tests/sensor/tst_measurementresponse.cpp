#include <QtTest>

#include "sensor/kivinformation.h"
#include "sensor/measurementresponse.h"

using Ints = QVector<int>;

namespace {

// Three measured steps, the middle one straight ahead.
const Converter kThreeSteps(1, 4, 0, 2, 0, 1000, 1000);

const QByteArray kHeader = "00001234:010003X";

}  // namespace

class TestMeasurementResponse : public QObject
{
    Q_OBJECT

private slots:
    void decode_data();
    void decode();
    void decodesWithoutInformationTable();
    void informationPointerIsWeak();
    void defaultConstructionOwnsNothing();
    void paddingIsBoundedByAGeometryFromBrokenInformation();
    void points_data();
    void points();
    void travelsInVariants();
};

void TestMeasurementResponse::decode_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("types");
    QTest::addColumn<QByteArray>("information");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<quint64>("timestamp");
    QTest::addColumn<int>("slaveCount");
    QTest::addColumn<Ints>("inputs");
    QTest::addColumn<Ints>("detections");
    QTest::addColumn<Ints>("auxiliaries");
    QTest::addColumn<Ints>("errorCodes");
    QTest::addColumn<Ints>("ranges");
    QTest::addColumn<Ints>("levels");

    const QByteArray plain = "range_resolution,2=1";
    const QByteArray ab = "auxiliary_outputs,5=A;B";
    QTest::newRow("ranges padded to the steps")
        << kHeader + "0064012C" << 1 << plain << true << quint64(4660) << 0 << Ints{1} << Ints{3}
        << Ints{0} << Ints{0} << Ints{100, 300, 0} << Ints{};
    QTest::newRow("range resolution")
        << kHeader + "0064012C" << 1 << QByteArray("range_resolution,2=2") << true << quint64(4660)
        << 0 << Ints{1} << Ints{3} << Ints{0} << Ints{0} << Ints{200, 600, 0} << Ints{};
    QTest::newRow("range and level")
        << kHeader + "0064012C" << 3 << plain << true << quint64(4660) << 0 << Ints{1} << Ints{3}
        << Ints{0} << Ints{0} << Ints{100, 0, 0} << Ints{300, 0, 0};
    QTest::newRow("auxiliary bits on top")
        << QByteArray("00001234:01C003X0064012C") << 1 << ab << true << quint64(4660) << 0
        << Ints{1} << Ints{3} << Ints{49152} << Ints{0} << Ints{100, 300, 0} << Ints{};
    QTest::newRow("one slave unit")
        << QByteArray("00001234:010001X010200FF05X00640064") << 5 << plain << true << quint64(4660)
        << 1 << Ints{1, 2} << Ints{1, 255} << Ints{0, 0} << Ints{0, 5} << Ints{100, 100, 0}
        << Ints{};
    QTest::newRow("slave auxiliary from its own word")
        << QByteArray("00001234:010003X0102C0FF05X00640064") << 5 << ab << true << quint64(4660)
        << 1 << Ints{1, 2} << Ints{3, 255} << Ints{0, 49152} << Ints{0, 5} << Ints{100, 100, 0}
        << Ints{};
    QTest::newRow("no slave units")
        << QByteArray("00001234:010003X00X00640064") << 7 << plain << true << quint64(4660) << 0
        << Ints{1} << Ints{3} << Ints{0} << Ints{0} << Ints{100, 0, 0} << Ints{100, 0, 0};
    QTest::newRow("more values than steps kept")
        << kHeader + "0064012C00010002" << 1 << plain << true << quint64(4660) << 0 << Ints{1}
        << Ints{3} << Ints{0} << Ints{0} << Ints{100, 300, 1, 2} << Ints{};
    QTest::newRow("20 characters decode")
        << kHeader + "0064" << 1 << plain << true << quint64(4660) << 0 << Ints{1} << Ints{3}
        << Ints{0} << Ints{0} << Ints{100, 0, 0} << Ints{};
    QTest::newRow("last field cut short")
        << kHeader + "0064012C1" << 3 << plain << true << quint64(4660) << 0 << Ints{1} << Ints{3}
        << Ints{0} << Ints{0} << Ints{100, 1, 0} << Ints{300, 0, 0};
    QTest::newRow("malformed digits read 0")
        << kHeader + "00G4 12C" << 1 << plain << true << quint64(4660) << 0 << Ints{1} << Ints{3}
        << Ints{0} << Ints{0} << Ints{0, 0x12C, 0} << Ints{};
    QTest::newRow("codec rules for odd digits")
        << kHeader + " 0640x2C+012" << 1 << plain << true << quint64(4660) << 0 << Ints{1}
        << Ints{3} << Ints{0} << Ints{0} << Ints{0x64, 0x2C, 0x12} << Ints{};
    // Without ':' the time stamp field had a width of -1 and took the whole text.
    QTest::newRow("no colon") << QByteArray("1  ") + QByteArray(17, ' ') << 1 << plain << true
                              << quint64(0) << 0 << Ints{1} << Ints{0} << Ints{0} << Ints{0}
                              << Ints{0, 0, 0, 0} << Ints{};
    QTest::newRow("19 characters")
        << QByteArray("00001234:010003X006") << 1 << plain << false << quint64(0) << 0 << Ints{}
        << Ints{} << Ints{} << Ints{} << Ints{} << Ints{};
}

void TestMeasurementResponse::decode()
{
    QFETCH(QByteArray, data);
    QFETCH(int, types);
    QFETCH(QByteArray, information);
    QFETCH(bool, valid);

    KivInformation table;
    table.load(information);
    const MeasurementResponse r(data, types, &table, kThreeSteps);
    QCOMPARE(r.valid, valid);
    QCOMPARE(r.errorText, valid ? QString() : QString("Unknown format"));
    QCOMPARE(r.types, types);
    QTEST(r.timestamp, "timestamp");
    QTEST(r.slaveCount, "slaveCount");
    QTEST(r.inputs(), "inputs");
    QTEST(r.detections(), "detections");
    QTEST(r.auxiliaries(), "auxiliaries");
    QTEST(r.errorCodes(), "errorCodes");
    QTEST(r.ranges(), "ranges");
    QTEST(r.levels(), "levels");
    QVERIFY(r.timeText.isEmpty());
}

// Decoding with no table was undefined; it now reads resolution 1 and no auxiliary outputs.
void TestMeasurementResponse::decodesWithoutInformationTable()
{
    const MeasurementResponse r("00001234:01C003X0064012C", 1, nullptr, kThreeSteps);
    QVERIFY(r.valid);
    QCOMPARE(r.detections(), Ints{0xC003});
    QCOMPARE(r.auxiliaries(), Ints{0});
    QCOMPARE(r.ranges(), (Ints{100, 300, 0}));
}

void TestMeasurementResponse::informationPointerIsWeak()
{
    auto* table = new KivInformation;
    table->load("range_resolution,2=3");
    const MeasurementResponse r(kHeader + "0001", 1, table, kThreeSteps);
    const MeasurementResponse copy = r;
    QCOMPARE(copy.information.data(), table);
    QCOMPARE(copy.ranges().first(), 3);
    delete table;
    QVERIFY(r.information.isNull());
    QVERIFY(copy.information.isNull());
    QCOMPARE(copy.ranges().first(), 3);
}

// A default response created an information table that nobody owned or released.
void TestMeasurementResponse::defaultConstructionOwnsNothing()
{
    const MeasurementResponse r;
    QVERIFY(r.information.isNull());
    QVERIFY(!r.valid);
    QCOMPARE(r.types, 3);
    QCOMPARE(r.converter.totalSteps, 0);
    QVERIFY(r.ranges().isEmpty());
    QCOMPARE(r.timestamp, quint64(0));
}

void TestMeasurementResponse::paddingIsBoundedByAGeometryFromBrokenInformation()
{
    const Converter broken(1, 4, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                           0, 0, 0);
    const MeasurementResponse r(kHeader + "0064", 1, nullptr, broken);
    QVERIFY(r.valid);
    QCOMPARE(r.ranges().first(), 100);
    QVERIFY(r.ranges().size() <= 1 << 16);
    const MeasurementResponse reversed(kHeader + "0064", 1, nullptr, Converter(1, 4, 9, 2));
    QCOMPARE(reversed.ranges(), Ints{100});
}

void TestMeasurementResponse::points_data()
{
    QTest::addColumn<bool>("valid");
    QTest::addColumn<Converter>("converter");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QVector<QPointF>>("ranges");
    QTest::addColumn<QVector<QPointF>>("levels");

    // Ranges 100, 300, 50 and levels 10, 20, 30 at steps 0, 1, 2: right, ahead, left.
    using P = QVector<QPointF>;
    const P zeros{{0, 0}, {0, 0}, {0, 0}};
    const P levels{{0, -10}, {20, 0}, {0, 30}};
    QTest::newRow("invalid") << false << kThreeSteps << -1 << 0 << zeros << zeros;
    QTest::newRow("no front step") << true << Converter(0, 4, 0, 2) << -1 << 0 << zeros << zeros;
    QTest::newRow("no turn") << true << Converter(1, 0, 0, 2) << -1 << 0 << zeros << zeros;
    QTest::newRow("placed from step 0")
        << true << kThreeSteps << -1 << 0 << P{{0, -100}, {300, 0}, {0, 50}} << levels;
    QTest::newRow("limited") << true << kThreeSteps << 200 << 0 << P{{0, -100}, {200, 0}, {0, 50}}
                             << levels;
    QTest::newRow("offset taken off ranges")
        << true << kThreeSteps << -1 << 50 << P{{0, -50}, {250, 0}, {0, 0}} << levels;
    QTest::newRow("negative offset counts as 0")
        << true << kThreeSteps << -1 << -50 << P{{0, -100}, {300, 0}, {0, 50}} << levels;
}

void TestMeasurementResponse::points()
{
    QFETCH(bool, valid);
    QFETCH(Converter, converter);
    QFETCH(int, limit);
    QFETCH(int, offset);
    QFETCH(QVector<QPointF>, ranges);
    QFETCH(QVector<QPointF>, levels);

    MeasurementResponse r(converter, nullptr);
    r.valid = valid;
    r.setRanges({100, 300, 50});
    r.setLevels({10, 20, 30});
    const auto same = [](const QVector<QPointF>& a, const QVector<QPointF>& b) {
        if (a.size() != b.size()) {
            return false;
        }
        for (int i = 0; i < a.size(); ++i) {
            if (qAbs(a[i].x() - b[i].x()) > 1e-9 || qAbs(a[i].y() - b[i].y()) > 1e-9) {
                return false;
            }
        }
        return true;
    };
    QVERIFY(same(r.rangePoints(0, QPointF(0, 0), limit, offset), ranges));
    QVERIFY(same(r.levelPoints(0, QPointF(0, 0), limit), levels));

    // Into a buffer that held a longer series: the same points and nothing of the old ones.
    QVector<QPointF> buffer(7, QPointF(9, 9));
    r.rangePoints(&buffer, 0, QPointF(0, 0), limit, offset);
    QVERIFY(same(buffer, ranges));
    const QPointF* storage = buffer.constData();
    r.levelPoints(&buffer, 0, QPointF(0, 0), limit);
    QVERIFY(same(buffer, levels));
    QCOMPARE(buffer.constData(), storage);
}

void TestMeasurementResponse::travelsInVariants()
{
    QVERIFY(QMetaType::type("MeasurementResponse") != QMetaType::UnknownType);
    const MeasurementResponse r(kHeader + "0064012C", 3, nullptr, kThreeSteps);
    const QVariant v = QVariant::fromValue(r);
    const MeasurementResponse back = v.value<MeasurementResponse>();
    QCOMPARE(back.ranges(), r.ranges());
    QCOMPARE(back.levels(), r.levels());
    QCOMPARE(back.timestamp, r.timestamp);
    QCOMPARE(back.converter.frontStep, 1);
}

QTEST_GUILESS_MAIN(TestMeasurementResponse)
#include "tst_measurementresponse.moc"
