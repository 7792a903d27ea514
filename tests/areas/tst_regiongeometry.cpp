#include <QtMath>
#include <QtTest>
#include <cmath>
#include <limits>

#include "areas/regiongeometry.h"

class TestRegionGeometry : public QObject
{
    Q_OBJECT

private slots:
    void intersectSegments_data();
    void intersectSegments();
    void sortedByAngle_data();
    void sortedByAngle();
    void sensorAngleDirections_data();
    void sensorAngleDirections();
    void polygonCrossingsInEdgeOrder();
    void polygonCrossingsIgnoreRepeatedVertices();
    void farthestCrossingOpenAndClosed_data();
    void farthestCrossingOpenAndClosed();
    void widenPathGrowsByHalfTheWidth();
    void wedgesFillTheSpaceToTheOrigin();
    void wedgesAgreeSequentialAndParallel();
    void shadowsFillPocketsBehindNearerParts_data();
    void shadowsFillPocketsBehindNearerParts();
    void shadowsLeaveConvexOutlineAlone();
    void roundingSaturates_data();
    void roundingSaturates();
};

void TestRegionGeometry::intersectSegments_data()
{
    QTest::addColumn<QPointF>("p1");
    QTest::addColumn<QPointF>("p2");
    QTest::addColumn<QPointF>("p3");
    QTest::addColumn<QPointF>("p4");
    QTest::addColumn<int>("result");
    QTest::addColumn<QPointF>("crossing");

    const QPointF untouched(-7, -7);
    QTest::newRow("crossing inside both")
        << QPointF(0, 0) << QPointF(10, 0) << QPointF(5, -5) << QPointF(5, 5) << 1 << QPointF(5, 0);
    QTest::newRow("lines cross beyond the first")
        << QPointF(0, 0) << QPointF(10, 0) << QPointF(20, -5) << QPointF(20, 5) << 2
        << QPointF(20, 0);
    QTest::newRow("parallel writes nothing")
        << QPointF(0, 0) << QPointF(10, 0) << QPointF(0, 1) << QPointF(10, 1) << 0 << untouched;
    QTest::newRow("meeting at an end point") << QPointF(0, 0) << QPointF(10, 0) << QPointF(10, 0)
                                             << QPointF(10, 5) << 1 << QPointF(10, 0);
    QTest::newRow("nearly parallel counts as parallel")
        << QPointF(0, 0) << QPointF(1, 0) << QPointF(0, 1) << QPointF(1, 1 + 1e-8) << 0
        << untouched;
}

void TestRegionGeometry::intersectSegments()
{
    QFETCH(QPointF, p1);
    QFETCH(QPointF, p2);
    QFETCH(QPointF, p3);
    QFETCH(QPointF, p4);
    QFETCH(int, result);
    QFETCH(QPointF, crossing);
    QPointF written(-7, -7);
    QCOMPARE(::intersectSegments(p1, p2, p3, p4, &written), result);
    QCOMPARE(written, crossing);
}

void TestRegionGeometry::sortedByAngle_data()
{
    QTest::addColumn<QVector<QPoint>>("points");
    QTest::addColumn<QPoint>("centre");
    QTest::addColumn<QVector<QPoint>>("expected");
    QTest::newRow("behind, left, ahead, right")
        << QVector<QPoint>{{1, 0}, {0, 1}, {-1, 0}, {0, -1}} << QPoint(0, 0)
        << QVector<QPoint>{{-1, 0}, {0, 1}, {1, 0}, {0, -1}};
    QTest::newRow("about a shifted centre")
        << QVector<QPoint>{{1100, 0}, {1000, -100}, {900, 0}, {1000, 100}} << QPoint(1000, 0)
        << QVector<QPoint>{{900, 0}, {1000, 100}, {1100, 0}, {1000, -100}};
}

void TestRegionGeometry::sortedByAngle()
{
    QFETCH(QVector<QPoint>, points);
    QFETCH(QPoint, centre);
    QFETCH(QVector<QPoint>, expected);
    QCOMPARE(::sortedByAngle(points, centre), expected);
}

void TestRegionGeometry::sensorAngleDirections_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<double>("angle");
    QTest::newRow("ahead") << QPointF(1000, 0) << 90.0;
    QTest::newRow("left") << QPointF(0, 1000) << 180.0;
    QTest::newRow("right") << QPointF(0, -1000) << 0.0;
    QTest::newRow("behind") << QPointF(-1000, 0) << 270.0;
    QTest::newRow("ahead and right") << QPointF(1000, -1000) << 45.0;
}

void TestRegionGeometry::sensorAngleDirections()
{
    QFETCH(QPointF, point);
    QFETCH(double, angle);
    const QPointF centre(200, -300);
    QCOMPARE(sensorAngle(point + centre, centre), angle);
    const QPointF back = pointAtSensorAngle(centre, std::hypot(point.x(), point.y()), angle);
    QVERIFY(std::abs(back.x() - (point + centre).x()) < 1e-9);
    QVERIFY(std::abs(back.y() - (point + centre).y()) < 1e-9);
}

void TestRegionGeometry::polygonCrossingsInEdgeOrder()
{
    const QPolygonF square({{1000, -500}, {2000, -500}, {2000, 500}, {1000, 500}});
    const QVector<QPointF> crossings = polygonCrossings(square, QPointF(0, 0), QPointF(5000, 0));
    QCOMPARE(crossings, (QVector<QPointF>{{2000, 0}, {1000, 0}}));
    QVERIFY(polygonCrossings(QPolygonF({{1, 1}}), QPointF(0, 0), QPointF(5, 5)).isEmpty());
    QVERIFY(polygonCrossings(square, QPointF(0, 1000), QPointF(5000, 1000)).isEmpty());
}

void TestRegionGeometry::polygonCrossingsIgnoreRepeatedVertices()
{
    const QPolygonF plain({{1000, -500}, {2000, -500}, {2000, 500}, {1000, 500}});
    const QPolygonF repeated(
        {{1000, -500}, {2000, -500}, {2000, -500}, {2000, 500}, {1000, 500}, {1000, 500}});
    const QPointF from(0, 100);
    const QPointF to(3000, -100);
    QCOMPARE(polygonCrossings(repeated, from, to), polygonCrossings(plain, from, to));
}

void TestRegionGeometry::farthestCrossingOpenAndClosed_data()
{
    QTest::addColumn<QPolygonF>("outline");
    QTest::addColumn<QLineF>("segment");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QPointF>("expected");
    QTest::addColumn<bool>("found");

    // Three sides of a square ahead of the sensor; the side at x = 1000 closes it.
    const QPolygonF cup(
        {QPointF(1000, -500), QPointF(2000, -500), QPointF(2000, 500), QPointF(1000, 500)});
    const QLineF ahead(QPointF(0, 0), QPointF(3000, 0));
    QTest::newRow("open: the far side") << cup << ahead << false << QPointF(2000, 0) << true;
    QTest::newRow("closed: still the far side") << cup << ahead << true << QPointF(2000, 0) << true;
    const QLineF toMiddle(QPointF(0, 0), QPointF(1500, 0));
    QTest::newRow("open: the missing side is not crossed")
        << cup << toMiddle << false << QPointF(0, 0) << false;
    QTest::newRow("closed: the closing side is crossed")
        << cup << toMiddle << true << QPointF(1000, 0) << true;
    QTest::newRow("a crossing at the start does not count")
        << cup << QLineF(QPointF(2000, 0), QPointF(1500, 0)) << true << QPointF(2000, 0) << false;
    QTest::newRow("open: two vertices are a line")
        << QPolygonF(QVector<QPointF>{QPointF(1000, -10), QPointF(1000, 10)}) << ahead << false
        << QPointF(1000, 0) << true;
    QTest::newRow("closed: two vertices enclose nothing")
        << QPolygonF(QVector<QPointF>{QPointF(1000, -10), QPointF(1000, 10)}) << ahead << true
        << QPointF(0, 0) << false;
    QTest::newRow("empty") << QPolygonF() << ahead << true << QPointF(0, 0) << false;
}

void TestRegionGeometry::farthestCrossingOpenAndClosed()
{
    QFETCH(QPolygonF, outline);
    QFETCH(QLineF, segment);
    QFETCH(bool, closed);
    QFETCH(QPointF, expected);
    QFETCH(bool, found);

    bool crossed = !found;
    const QPointF crossing = farthestCrossing(
        outline, segment, closed ? OutlineClosure::ClosedPolygon : OutlineClosure::OpenPolyline,
        &crossed);
    QCOMPARE(crossing, expected);
    QCOMPARE(crossed, found);
}

void TestRegionGeometry::widenPathGrowsByHalfTheWidth()
{
    QPainterPath square;
    square.addRect(0, 0, 100, 100);
    const QPainterPath wide = widenPath(square, 10);
    QVERIFY(wide.contains(QPointF(50, 50)));
    QVERIFY(wide.contains(QPointF(104, 50)));
    QVERIFY(!wide.contains(QPointF(106, 50)));
}

// A hexagon in front of the sensor, and the same with every edge split once (12 edges), so
// that the first runs on the calling thread and the second on the worker pool.
static QPainterPath hexagon(bool splitEdges)
{
    QPolygonF polygon;
    for (int i = 0; i < 6; ++i) {
        const double a = qDegreesToRadians(60.0 * i);
        const QPointF corner(3000 + 500 * std::cos(a), 500 * std::sin(a));
        if (splitEdges && i > 0) {
            polygon.append((polygon.last() + corner) / 2);
        }
        polygon.append(corner);
    }
    if (splitEdges) {
        polygon.append((polygon.last() + polygon.first()) / 2);
    }
    QPainterPath path;
    path.addPolygon(polygon);
    path.closeSubpath();
    return path;
}

void TestRegionGeometry::wedgesFillTheSpaceToTheOrigin()
{
    const QPainterPath outline = hexagon(false);
    QVERIFY(!outline.contains(QPointF(1000, 0)));
    const QPainterPath joined = unionWithWedges(outline, QPoint(0, 0));
    QVERIFY(joined.contains(QPointF(1000, 0)));
    QVERIFY(joined.contains(QPointF(3000, 0)));
    QVERIFY(joined.contains(QPointF(1, 0)));
    QVERIFY(!joined.contains(QPointF(1000, 600)));
    QVERIFY(!joined.contains(QPointF(-10, 0)));
}

void TestRegionGeometry::wedgesAgreeSequentialAndParallel()
{
    const QPainterPath sequential = unionWithWedges(hexagon(false), QPoint(0, 0));
    const QPainterPath parallel = unionWithWedges(hexagon(true), QPoint(0, 0));
    int disagreements = 0;
    for (double x = -200.37; x < 4000; x += 37.1) {
        for (double y = -700.29; y < 700; y += 23.3) {
            disagreements += sequential.contains(QPointF(x, y)) != parallel.contains(QPointF(x, y));
        }
    }
    QCOMPARE(disagreements, 0);
}

void TestRegionGeometry::shadowsFillPocketsBehindNearerParts_data()
{
    QTest::addColumn<int>("nearEdgeSplits");
    QTest::newRow("few ranges, calling thread") << 1;
    QTest::newRow("many ranges, worker pool") << 12;
}

void TestRegionGeometry::shadowsFillPocketsBehindNearerParts()
{
    QFETCH(int, nearEdgeSplits);
    // A near bar and a taller far bar joined at one end: the pocket between them opens to
    // the side, but every ray through it meets the near bar first and the far bar after it.
    QPolygonF shape;
    for (int i = 0; i <= nearEdgeSplits; ++i) {
        shape.append(QPointF(1000, -500 + 1000.0 * i / nearEdgeSplits));
    }
    shape << QPointF(1200, 500) << QPointF(1200, -400) << QPointF(2000, -400) << QPointF(2000, 1500)
          << QPointF(2200, 1500) << QPointF(2200, -1500) << QPointF(2000, -1500)
          << QPointF(2000, -500);
    QPainterPath outline;
    outline.addPolygon(shape);
    outline.closeSubpath();
    QVERIFY(!outline.contains(QPointF(1700, 0)));

    const QPainterPath shadowed = addShadows(outline, QPoint(0, 0), 5000 * 1000.0);
    QVERIFY(shadowed.contains(QPointF(1700, 0)));
    QVERIFY(shadowed.contains(QPointF(1100, 0)));
    QVERIFY(!shadowed.contains(QPointF(500, 0)));
    QVERIFY(!shadowed.contains(QPointF(2500, 0)));
}

void TestRegionGeometry::shadowsLeaveConvexOutlineAlone()
{
    const QPainterPath outline = hexagon(false);
    const QPainterPath shadowed = addShadows(outline, QPoint(0, 0), 5000 * 1000.0);
    for (const QPointF& probe : {QPointF(1000, 0), QPointF(2000, 0), QPointF(3600, 0),
                                 QPointF(3000, 0), QPointF(3000, 400)}) {
        QCOMPARE(shadowed.contains(probe), outline.contains(probe));
    }
}

void TestRegionGeometry::roundingSaturates_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("rounded");
    QTest::addColumn<int>("truncated");
    const int most = std::numeric_limits<int>::max();
    const int least = std::numeric_limits<int>::min();
    QTest::newRow("half rounds up") << 2.5 << 3 << 2;
    QTest::newRow("negative half rounds up") << -2.5 << -2 << -2;
    QTest::newRow("too large") << 1e20 << most << most;
    QTest::newRow("too small") << -1e20 << least << least;
    QTest::newRow("not a number") << std::nan("") << 0 << 0;
}

void TestRegionGeometry::roundingSaturates()
{
    QFETCH(double, value);
    QFETCH(int, rounded);
    QFETCH(int, truncated);
    QCOMPARE(roundToInt(value), rounded);
    QCOMPARE(truncateToInt(value), truncated);
}

QTEST_GUILESS_MAIN(TestRegionGeometry)
#include "tst_regiongeometry.moc"
