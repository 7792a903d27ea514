#include <QtTest>
#include <limits>

#include "plot/rulerscale.h"

namespace {

using Positions = QVector<double>;
using Indices = QVector<qint64>;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

}  // namespace

class TestRulerScale : public QObject
{
    Q_OBJECT

private slots:
    void legend_data();
    void legend();
    void noMagnitudeWithoutExtent_data();
    void noMagnitudeWithoutExtent();
    void ticks_data();
    void ticks();
    void noTicksForUnusableStep_data();
    void noTicksForUnusableStep();
    void labels_data();
    void labels();
    void labelStride_data();
    void labelStride();
};

void TestRulerScale::legend_data()
{
    QTest::addColumn<double>("extent");
    QTest::addColumn<int>("magnitude");
    QTest::addColumn<double>("majorTick");
    QTest::addColumn<QStringList>("labels");

    QTest::newRow("6000 mm") << 6000.0 << 4 << 1000.0 << QStringList{"1m", "2m", "3m"};
    QTest::newRow("500 mm") << 500.0 << 3 << 100.0 << QStringList{"10cm", "20cm", "30cm"};
    QTest::newRow("300 mm") << 300.0 << 2 << 10.0 << QStringList{"1cm", "2cm", "3cm"};
    QTest::newRow("30 mm") << 30.0 << 1 << 1.0 << QStringList{"1mm", "2mm", "3mm"};
    QTest::newRow("40000 mm") << 40000.0 << 5 << 10000.0 << QStringList{"10m", "20m", "30m"};
    QTest::newRow("2 000 000 mm") << 2000000.0 << 6 << 100000.0
                                  << QStringList{"100m", "200m", "300m"};
    QTest::newRow("5 000 000 mm: bare numbers")
        << 5000000.0 << 7 << 1000000.0 << QStringList{"1", "2", "3"};
    QTest::newRow("2 mm: bare numbers") << 2.0 << 0 << 0.1 << QStringList{"1", "2", "3"};
}

void TestRulerScale::legend()
{
    QFETCH(double, extent);
    QFETCH(int, magnitude);
    QFETCH(double, majorTick);
    QFETCH(QStringList, labels);

    const std::optional<int> k = rulerMagnitude(extent);
    QVERIFY(k.has_value());
    QCOMPARE(*k, magnitude);
    // A major tick is 100 tick units.
    QCOMPARE(rulerUnitFor(*k) * 100.0, majorTick);
    const RulerLegend legend = rulerLegend(*k);
    QStringList got;
    for (qint64 tick = 1; tick <= 3; ++tick) {
        got << rulerTickLabel(legend.scale * tick, legend.unit);
    }
    QCOMPARE(got, labels);
}

void TestRulerScale::noMagnitudeWithoutExtent_data()
{
    QTest::addColumn<double>("extent");
    QTest::newRow("zero") << 0.0;
    QTest::newRow("negative") << -10.0;
    QTest::newRow("not a number") << kNaN;
    QTest::newRow("infinite") << kInf;
}

void TestRulerScale::noMagnitudeWithoutExtent()
{
    QFETCH(double, extent);
    QVERIFY(!rulerMagnitude(extent).has_value());
}

void TestRulerScale::ticks_data()
{
    QTest::addColumn<double>("origin");
    QTest::addColumn<double>("step");
    QTest::addColumn<Positions>("positions");
    QTest::addColumn<Indices>("indices");

    // The ruler spans 0 to 300 pixels in every row.
    QTest::newRow("sensor on the ruler: its tick twice")
        << 100.0 << 100.0 << Positions{100, 200, 300, 100, 0} << Indices{0, 1, 2, 0, -1};
    QTest::newRow("sensor at the start")
        << 0.0 << 150.0 << Positions{0, 150, 300, 0} << Indices{0, 1, 2, 0};
    // The first tick is the last whole step before the ruler; it still counts from the sensor.
    QTest::newRow("sensor left of the ruler")
        << -250.0 << 100.0 << Positions{-50, 50, 150, 250} << Indices{2, 3, 4, 5};
    QTest::newRow("sensor right of the ruler")
        << 450.0 << 100.0 << Positions{350, 250, 150, 50} << Indices{-1, -2, -3, -4};
    QTest::newRow("sensor far left, fine step")
        << -1000.0 << 400.0 << Positions{-200, 200} << Indices{2, 3};
}

void TestRulerScale::ticks()
{
    QFETCH(double, origin);
    QFETCH(double, step);
    QFETCH(Positions, positions);
    QFETCH(Indices, indices);

    Positions gotPositions;
    Indices gotIndices;
    for (const RulerTick& tick : rulerTicks(origin, 0.0, 300.0, step)) {
        gotPositions << tick.position;
        gotIndices << tick.index;
    }
    QCOMPARE(gotPositions, positions);
    QCOMPARE(gotIndices, indices);
}

void TestRulerScale::noTicksForUnusableStep_data()
{
    QTest::addColumn<double>("origin");
    QTest::addColumn<double>("step");
    QTest::newRow("zero step") << 100.0 << 0.0;
    QTest::newRow("negative step") << 100.0 << -50.0;
    QTest::newRow("step not a number") << 100.0 << kNaN;
    QTest::newRow("infinite step") << 100.0 << kInf;
    QTest::newRow("step far below a pixel") << 100.0 << 1e-9;
    QTest::newRow("origin not a number") << kNaN << 100.0;
    QTest::newRow("origin beyond counting") << 1e300 << 100.0;
}

void TestRulerScale::noTicksForUnusableStep()
{
    QFETCH(double, origin);
    QFETCH(double, step);
    QVERIFY(rulerTicks(origin, 0.0, 300.0, step).isEmpty());
}

void TestRulerScale::labels_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("label");
    QTest::newRow("the sensor's own tick") << qint64(0) << QStringLiteral("m") << "0m";
    QTest::newRow("left of the sensor") << qint64(-20) << QStringLiteral("cm") << "-20cm";
    QTest::newRow("no unit") << qint64(3) << QString() << "3";
}

void TestRulerScale::labels()
{
    QFETCH(qint64, value);
    QFETCH(QString, unit);
    QFETCH(QString, label);
    QCOMPARE(rulerTickLabel(value, unit), label);
}

void TestRulerScale::labelStride_data()
{
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("width");
    QTest::addColumn<qint64>("stride");

    // Labels 30 pixels wide need 34 pixels from one to the next with a gap of 4.
    QTest::newRow("every tick") << 40.0 << 30.0 << qint64(1);
    QTest::newRow("exactly enough") << 34.0 << 30.0 << qint64(1);
    QTest::newRow("a pixel short") << 33.0 << 30.0 << qint64(2);
    QTest::newRow("every fifth, not third") << 12.0 << 30.0 << qint64(5);
    QTest::newRow("every tenth") << 4.0 << 30.0 << qint64(10);
    QTest::newRow("every twentieth") << 2.0 << 30.0 << qint64(20);
    QTest::newRow("powers of ten on") << 0.0001 << 30.0 << qint64(500000);
    QTest::newRow("no step") << 0.0 << 30.0 << qint64(0);
    QTest::newRow("step not a number") << kNaN << 30.0 << qint64(0);
    QTest::newRow("endless label") << 10.0 << kInf << qint64(0);
    QTest::newRow("beyond any real zoom") << 1e-12 << 30.0 << qint64(0);
}

void TestRulerScale::labelStride()
{
    QFETCH(double, step);
    QFETCH(double, width);
    QFETCH(qint64, stride);
    QCOMPARE(rulerLabelStride(step, width, 4.0), stride);
}

QTEST_GUILESS_MAIN(TestRulerScale)
#include "tst_rulerscale.moc"
