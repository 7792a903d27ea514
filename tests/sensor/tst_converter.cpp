#include <QtTest>
#include <cmath>

#include "sensor/converter.h"

namespace {

// The information table's defaults: front 270, 720 steps a turn, steps 0 to 540 measured.
const Converter kDefault(270, 720, 0, 540, 0, 6000, 6000);

bool near(const QPointF& a, const QPointF& b)
{
    return std::abs(a.x() - b.x()) < 1e-9 && std::abs(a.y() - b.y()) < 1e-9;
}

}  // namespace

class TestConverter : public QObject
{
    Q_OBJECT

private slots:
    void stepToAngle_data();
    void stepToAngle();
    void angleToStep_data();
    void angleToStep();
    void angleToStepStaysMeasuredForAnyAngle();
    void toPoint_data();
    void toPoint();
    void clampPointToRadius_data();
    void clampPointToRadius();
    void copiesCarryEveryField();
};

void TestConverter::stepToAngle_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<double>("degrees");
    QTest::newRow("first") << 0 << -135.0;
    QTest::newRow("front") << 270 << 0.0;
    QTest::newRow("one past front") << 271 << 0.5;
    QTest::newRow("last") << 540 << 135.0;
    QTest::newRow("above last") << 700 << 135.0;
    QTest::newRow("below first") << -20 << -135.0;
}

void TestConverter::stepToAngle()
{
    QFETCH(int, step);
    QFETCH(double, degrees);
    QVERIFY(std::abs(kDefault.stepToAngle(step) - degrees) < 1e-12);
}

void TestConverter::angleToStep_data()
{
    QTest::addColumn<Converter>("converter");
    QTest::addColumn<double>("degrees");
    QTest::addColumn<int>("step");

    // Not the nearest step: the result is floor(steps * angle / turn) + 1 from the front.
    QTest::newRow("ahead") << kDefault << 0.0 << 271;
    QTest::newRow("just right of ahead") << kDefault << -0.25 << 270;
    QTest::newRow("half a step left") << kDefault << 0.5 << 272;
    QTest::newRow("first measured") << kDefault << -135.0 << 1;
    QTest::newRow("clamped to last") << kDefault << 135.0 << 540;
    QTest::newRow("full turn") << kDefault << 360.0 << 271;
    QTest::newRow("above a turn") << kDefault << 360.5 << 272;
    QTest::newRow("wraps then clamps") << kDefault << 190.0 << 0;
    QTest::newRow("negative turn not wrapped") << kDefault << -359.5 << 0;
    QTest::newRow("first step subtracted")
        << Converter(270, 720, 44, 540, 0, 6000, 6000) << 0.0 << 227;
}

void TestConverter::angleToStep()
{
    QFETCH(Converter, converter);
    QFETCH(double, degrees);
    QFETCH(int, step);
    QCOMPARE(converter.angleToStep(degrees), step);
}

void TestConverter::angleToStepStaysMeasuredForAnyAngle()
{
    const Converter huge(0, std::numeric_limits<int>::max(), -5, 5, 0, 0, 0);
    for (const double a : {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e300, -179.0}) {
        const int s = huge.angleToStep(a);
        QVERIFY2(s >= -5 && s <= 5, qPrintable(QString::number(a)));
        const int d = kDefault.angleToStep(a);
        QVERIFY2(d >= 0 && d <= 540, qPrintable(QString::number(a)));
    }
}

void TestConverter::toPoint_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("distance");
    QTest::addColumn<double>("rotation");
    QTest::addColumn<QPointF>("origin");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QPointF>("expected");

    const QPointF o(0, 0);
    QTest::newRow("ahead") << 270 << 1000 << 0.0 << o << -1 << QPointF(1000, 0);
    QTest::newRow("left") << 450 << 1000 << 0.0 << o << -1 << QPointF(0, 1000);
    QTest::newRow("right") << 90 << 1000 << 0.0 << o << -1 << QPointF(0, -1000);
    QTest::newRow("limited") << 270 << 1000 << 0.0 << o << 500 << QPointF(500, 0);
    QTest::newRow("zero limit") << 270 << 1000 << 0.0 << o << 0 << o;
    QTest::newRow("negative distance limited") << 270 << -300 << 0.0 << o << 0 << o;
    QTest::newRow("negative distance unlimited")
        << 270 << -300 << 0.0 << o << -1 << QPointF(-300, 0);
    QTest::newRow("below first like first")
        << -40 << 1000 << 0.0 << o << -1
        << QPointF(1000 * std::cos(-M_PI * 0.75), 1000 * std::sin(-M_PI * 0.75));
    QTest::newRow("above last like last")
        << 9999 << 1000 << 0.0 << o << -1
        << QPointF(1000 * std::cos(M_PI * 0.75), 1000 * std::sin(M_PI * 0.75));
    QTest::newRow("rotated and moved")
        << 270 << 1000 << M_PI / 2 << QPointF(10, 20) << -1 << QPointF(10, 1020);
}

void TestConverter::toPoint()
{
    QFETCH(int, step);
    QFETCH(int, distance);
    QFETCH(double, rotation);
    QFETCH(QPointF, origin);
    QFETCH(int, limit);
    QFETCH(QPointF, expected);
    const QPointF p = kDefault.toPoint(step, distance, rotation, origin, limit);
    QVERIFY2(near(p, expected), qPrintable(QString("%1,%2").arg(p.x()).arg(p.y())));
}

void TestConverter::clampPointToRadius_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<double>("radius");
    QTest::addColumn<QPointF>("centre");
    QTest::addColumn<QPointF>("expected");
    QTest::newRow("outside") << QPointF(30, 40) << 10.0 << QPointF(0, 0) << QPointF(6, 8);
    QTest::newRow("inside") << QPointF(30, 40) << 50.0 << QPointF(0, 0) << QPointF(30, 40);
    QTest::newRow("on the circle") << QPointF(30, 40) << 50.0 << QPointF(0, 0) << QPointF(30, 40);
    QTest::newRow("around a centre")
        << QPointF(130, 240) << 10.0 << QPointF(100, 200) << QPointF(106, 208);
}

void TestConverter::clampPointToRadius()
{
    QFETCH(QPointF, point);
    QFETCH(double, radius);
    QFETCH(QPointF, centre);
    QFETCH(QPointF, expected);
    QVERIFY(near(::clampPointToRadius(point, radius, centre), expected));
}

void TestConverter::copiesCarryEveryField()
{
    const Converter c(1, 2, 3, 4, 5, 6, 7);
    Converter d;
    QCOMPARE(d.totalSteps, 0);
    d = c;
    const QList<int> fields = {d.frontStep, d.totalSteps, d.firstStep,   d.lastStep,
                               d.minRange,  d.maxRange,   d.areaMaxRange};
    QCOMPARE(fields, QList<int>({1, 2, 3, 4, 5, 6, 7}));
    const QVariant v = QVariant::fromValue(c);
    QCOMPARE(v.value<Converter>().areaMaxRange, 7);
}

QTEST_GUILESS_MAIN(TestConverter)
#include "tst_converter.moc"
