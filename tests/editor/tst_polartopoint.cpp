// The polar tables' angle and its inverse: the region model's polarToPoint must undo what the
// plot's toPolar and the region geometry's sensorAngle make of a point.
#include <QtTest>
#include <cmath>

#include "areas/regiongeometry.h"
#include "plot/plotgeometry.h"

namespace {

bool near(const QPointF& a, const QPointF& b)
{
    return std::abs(a.x() - b.x()) < 1e-6 && std::abs(a.y() - b.y()) < 1e-6;
}

}  // namespace

class TestPolarToPoint : public QObject
{
    Q_OBJECT

private slots:
    void values_data();
    void values();
    void roundTrips_data();
    void roundTrips();
};

void TestPolarToPoint::values_data()
{
    QTest::addColumn<double>("distance");
    QTest::addColumn<double>("angle");
    QTest::addColumn<QPointF>("point");

    // x forward, y to the sensor's left.
    QTest::newRow("0 is to the right") << 1000.0 << 0.0 << QPointF(0, -1000);
    QTest::newRow("90 is straight ahead") << 1000.0 << 90.0 << QPointF(1000, 0);
    QTest::newRow("180 is to the left") << 1000.0 << 180.0 << QPointF(0, 1000);
    QTest::newRow("270 is behind") << 500.0 << 270.0 << QPointF(-500, 0);
    QTest::newRow("-90 is behind as well") << 500.0 << -90.0 << QPointF(-500, 0);
    QTest::newRow("a turn more is the same") << 1000.0 << 450.0 << QPointF(1000, 0);
    QTest::newRow("no distance is the sensor") << 0.0 << 37.5 << QPointF(0, 0);
}

void TestPolarToPoint::values()
{
    QFETCH(double, distance);
    QFETCH(double, angle);
    QFETCH(QPointF, point);
    const QPointF made = polarToPoint(distance, angle);
    QVERIFY2(near(made, point), qPrintable(QStringLiteral("(%1, %2)").arg(made.x()).arg(made.y())));
}

void TestPolarToPoint::roundTrips_data()
{
    QTest::addColumn<QPointF>("point");

    QTest::newRow("ahead and left") << QPointF(1200, 350);
    QTest::newRow("ahead and right") << QPointF(1200, -350);
    QTest::newRow("behind and left") << QPointF(-800, 2500);
    QTest::newRow("behind and right") << QPointF(-800, -2500);
    QTest::newRow("just right of straight behind") << QPointF(-1000, -10);
    QTest::newRow("just left of straight behind") << QPointF(-1000, 10);
    QTest::newRow("on the right axis") << QPointF(0, -640);
    QTest::newRow("far corner of the range") << QPointF(30000, -30000);
}

void TestPolarToPoint::roundTrips()
{
    QFETCH(QPointF, point);

    // The tables' signed angle and the plain one both lead back to the point.
    for (const bool signedAngle : {true, false}) {
        const QPointF polar = toPolar(point, signedAngle);
        QVERIFY(near(polarToPoint(polar.x(), polar.y()), point));
        if (signedAngle) {
            QVERIFY(polar.y() > -90.0 && polar.y() <= 270.0);
        } else {
            QVERIFY(polar.y() >= 0.0 && polar.y() < 360.0);
            QVERIFY(std::abs(polar.y() - sensorAngle(point, QPointF())) < 1e-9);
        }
    }
    const double angle = sensorAngle(point, QPointF());
    QVERIFY(near(polarToPoint(std::hypot(point.x(), point.y()), angle), point));
}

QTEST_GUILESS_MAIN(TestPolarToPoint)
#include "tst_polartopoint.moc"
