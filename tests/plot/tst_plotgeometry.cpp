#include <QtTest>
#include <cmath>
#include <limits>

#include "plot/layeropacity.h"
#include "plot/plotgeometry.h"
#include "plot/zoomstep.h"

namespace {

bool near(QPointF a, QPointF b, double tolerance = 1e-9)
{
    return std::abs(a.x() - b.x()) < tolerance && std::abs(a.y() - b.y()) < tolerance;
}

QByteArray describe(QPointF p)
{
    return QByteArray::number(p.x(), 'g', 17) + ", " + QByteArray::number(p.y(), 'g', 17);
}

}  // namespace

/// The coordinate frames of the plot and the small rules beside them.
class TestPlotGeometry : public QObject
{
    Q_OBJECT

private slots:
    void rotatePointAround_data();
    void rotatePointAround();
    void displayFrame_data();
    void displayFrame();
    void toPolar_data();
    void toPolar();
    void sceneToSensorFrameUndoesTheItemOrientation_data();
    void sceneToSensorFrameUndoesTheItemOrientation();
    void areaItemOpacity_data();
    void areaItemOpacity();
    void offsetZoomLevel_data();
    void offsetZoomLevel();
    void dialDegrees_data();
    void dialDegrees();
};

void TestPlotGeometry::rotatePointAround_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QPointF>("centre");
    QTest::addColumn<double>("angle");
    QTest::addColumn<QPointF>("expected");

    QTest::newRow("x toward y by 90") << QPointF(1, 0) << QPointF(0, 0) << 90.0 << QPointF(0, 1);
    QTest::newRow("back by -90") << QPointF(0, 1) << QPointF(0, 0) << -90.0 << QPointF(1, 0);
    QTest::newRow("half turn") << QPointF(3, 4) << QPointF(0, 0) << 180.0 << QPointF(-3, -4);
    QTest::newRow("about another centre")
        << QPointF(1100, 500) << QPointF(1000, 500) << 90.0 << QPointF(1000, 600);
    QTest::newRow("the centre stays") << QPointF(7, -2) << QPointF(7, -2) << 33.0 << QPointF(7, -2);
    QTest::newRow("full turn") << QPointF(250, -40) << QPointF(0, 0) << 360.0 << QPointF(250, -40);
    QTest::newRow("30 degrees") << QPointF(1000, 0) << QPointF(0, 0) << 30.0
                                << QPointF(1000 * std::cos(M_PI / 6), 1000 * std::sin(M_PI / 6));
}

void TestPlotGeometry::rotatePointAround()
{
    QFETCH(QPointF, point);
    QFETCH(QPointF, centre);
    QFETCH(double, angle);
    QFETCH(QPointF, expected);

    const QPointF turned = ::rotatePointAround(point, centre, angle);
    QVERIFY2(near(turned, expected), describe(turned));
    // Turning never changes the distance to the centre.
    QVERIFY(std::abs(QLineF(centre, turned).length() - QLineF(centre, point).length()) < 1e-9);
}

void TestPlotGeometry::displayFrame_data()
{
    QTest::addColumn<QPoint>("sensor");
    QTest::addColumn<QPoint>("display");

    QTest::newRow("straight ahead") << QPoint(1000, 0) << QPoint(0, 1000);
    QTest::newRow("to the left") << QPoint(0, 500) << QPoint(-500, 0);
    QTest::newRow("to the right") << QPoint(0, -500) << QPoint(500, 0);
    QTest::newRow("behind, right") << QPoint(-1200, -300) << QPoint(300, -1200);
    QTest::newRow("origin") << QPoint(0, 0) << QPoint(0, 0);
}

void TestPlotGeometry::displayFrame()
{
    QFETCH(QPoint, sensor);
    QFETCH(QPoint, display);

    QCOMPARE(toSensorPoint(sensor), display);
    QCOMPARE(fromSensorPoint(display), sensor);
    QCOMPARE(fromSensorPoint(toSensorPoint(sensor)), sensor);
    QCOMPARE(toSensorPoint(fromSensorPoint(display)), display);
}

void TestPlotGeometry::toPolar_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("signedAngle");
    QTest::addColumn<double>("distance");
    QTest::addColumn<double>("angle");

    QTest::newRow("right") << QPointF(0, -1000) << true << 1000.0 << 0.0;
    QTest::newRow("ahead") << QPointF(1000, 0) << true << 1000.0 << 90.0;
    QTest::newRow("left") << QPointF(0, 1000) << true << 1000.0 << 180.0;
    QTest::newRow("origin") << QPointF(0, 0) << true << 0.0 << 90.0;
    QTest::newRow("behind") << QPointF(-1000, 0) << true << 1000.0 << 270.0;
    QTest::newRow("ahead right") << QPointF(3000, -3000) << true << 3000 * std::sqrt(2.0) << 45.0;
    const double justPast270 = 270.0 + qRadiansToDegrees(std::atan2(1.0, 1000.0));
    QTest::newRow("behind, slightly right, unsigned")
        << QPointF(-1000, -1) << false << std::hypot(1000.0, 1.0) << justPast270;
    QTest::newRow("behind, slightly right, signed")
        << QPointF(-1000, -1) << true << std::hypot(1000.0, 1.0) << justPast270 - 360.0;
}

void TestPlotGeometry::toPolar()
{
    QFETCH(QPointF, point);
    QFETCH(bool, signedAngle);
    QFETCH(double, distance);
    QFETCH(double, angle);

    const QPointF polar = ::toPolar(point, signedAngle);
    QVERIFY2(std::abs(polar.x() - distance) < 1e-9, describe(polar));
    QVERIFY2(std::abs(polar.y() - angle) < 1e-9, describe(polar));
    QVERIFY(signedAngle ? polar.y() > -90.0 && polar.y() <= 270.0
                        : polar.y() >= 0.0 && polar.y() < 360.0);
}

void TestPlotGeometry::sceneToSensorFrameUndoesTheItemOrientation_data()
{
    QTest::addColumn<double>("rotation");
    QTest::addColumn<bool>("flipped");
    QTest::addColumn<QPointF>("scene");
    QTest::addColumn<QPointF>("sensor");

    QTest::newRow("as drawn") << 0.0 << false << QPointF(100, 50) << QPointF(100, 50);
    QTest::newRow("turned 90") << 90.0 << false << QPointF(0, 1000) << QPointF(1000, 0);
    QTest::newRow("mirrored") << 0.0 << true << QPointF(100, 50) << QPointF(100, -50);
    QTest::newRow("turned 30 and mirrored")
        << 30.0 << true << QPointF(1000 * std::cos(M_PI / 6), 1000 * std::sin(M_PI / 6))
        << QPointF(1000, 0);
    QTest::newRow("turned 30 and mirrored, to the left")
        << 30.0 << true << QPointF(250, -500 * std::cos(M_PI / 6)) << QPointF(0, 500);
}

void TestPlotGeometry::sceneToSensorFrameUndoesTheItemOrientation()
{
    QFETCH(double, rotation);
    QFETCH(bool, flipped);
    QFETCH(QPointF, scene);
    QFETCH(QPointF, sensor);

    const QPointF mapped = sceneToSensorFrame(scene, rotation, flipped);
    QVERIFY2(near(mapped, sensor, 1e-6), describe(mapped));

    // What an item does with a sensor-frame point: its transform (the mirror) and its rotation.
    const QTransform item = QTransform().rotate(sensorItemRotation(rotation, flipped)) *
                            QTransform::fromScale(1.0, flipped ? -1.0 : 1.0);
    const QPointF drawn(1234.5, -678.25);
    QVERIFY(near(sceneToSensorFrame(item.map(drawn), rotation, flipped), drawn, 1e-6));
}

void TestPlotGeometry::areaItemOpacity_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<double>("opacity");

    QTest::newRow("opaque") << 0 << 1.0;
    QTest::newRow("below zero") << -5 << 1.0;
    QTest::newRow("30 percent") << 30 << 0.7;
    QTest::newRow("40 percent") << 40 << 0.6;
    QTest::newRow("invisible") << 100 << 0.0;
    QTest::newRow("beyond 100") << 150 << 0.0;
    QTest::newRow("1 percent") << 1 << 0.99;
}

void TestPlotGeometry::areaItemOpacity()
{
    QFETCH(int, value);
    QFETCH(double, opacity);
    QVERIFY(std::abs(::areaItemOpacity(value) - opacity) < 1e-12);
}

void TestPlotGeometry::offsetZoomLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("expected");  // 0: no level

    QTest::newRow("in") << 50 << 200 << 250;
    QTest::newRow("out") << 250 << -200 << 50;
    QTest::newRow("out to nothing") << 50 << -60 << 0;
    QTest::newRow("out to exactly 0") << 50 << -50 << 0;
    QTest::newRow("in past the largest int") << std::numeric_limits<int>::max() - 5 << 10 << 0;
}

void TestPlotGeometry::offsetZoomLevel()
{
    QFETCH(int, level);
    QFETCH(int, offset);
    QFETCH(int, expected);
    QCOMPARE(::offsetZoomLevel(level, offset).value_or(0), expected);
}

void TestPlotGeometry::dialDegrees_data()
{
    QTest::addColumn<double>("rotation");
    QTest::addColumn<int>("degrees");

    QTest::newRow("truncated") << 30.7 << 30;
    QTest::newRow("toward zero") << -30.7 << -30;
    QTest::newRow("whole") << 360.0 << 360;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0;
    QTest::newRow("far beyond an int") << 1e300 << 1000000;
}

void TestPlotGeometry::dialDegrees()
{
    QFETCH(double, rotation);
    QFETCH(int, degrees);
    QCOMPARE(::dialDegrees(rotation), degrees);
}

QTEST_GUILESS_MAIN(TestPlotGeometry)
#include "tst_plotgeometry.moc"
