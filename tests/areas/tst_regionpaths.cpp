// A region's display outline, its section bars and its range profile along the scan steps.
#include <QtTest>
#include <cmath>
#include <limits>

#include "areas/rangeprofile.h"
#include "areas/regionobject.h"

namespace {

QPainterPath wideField()
{
    QPainterPath field;
    field.addRect(-10000, -10000, 20000, 20000);
    return field;
}

void prepare(RegionObject& region, int kind, const QVector<QPointF>& points)
{
    region.setMaxRange(5000);
    region.setFieldOfView(wideField());
    region.setType(RegionType::RegionTypeEnum(kind));
    region.addPoints(points);
}

bool near(const QPointF& a, const QPointF& b)
{
    return std::abs(a.x() - b.x()) < 1e-6 && std::abs(a.y() - b.y()) < 1e-6;
}

// The triangle (1000, 1000), (1000, -1000), (2000, 0) with the sensor origin as its centre.
const QVector<QPointF> kTriangle{{1000, 1000}, {1000, -1000}, {2000, 0}};

}  // namespace

class TestRegionPaths : public QObject
{
    Q_OBJECT

private slots:
    void unshiftedOutlineIsTheKindsOutline();
    void emptyFieldOfViewHidesTheRegion();
    void outlineIsClippedToTheFieldOfView();
    void shiftedOutlines();
    void sectionPath();
    void crossingRange_data();
    void crossingRange();
    void regionRangeProfile();
    void profileHasOnePairPerStep();
    void profileIsTheSameWithoutTheWorkerPool();
};

void TestRegionPaths::unshiftedOutlineIsTheKindsOutline()
{
    RegionObject region;
    prepare(region, 3, kTriangle);
    const QPainterPath path = region.path();
    QCOMPARE(path.boundingRect(), QRectF(0, -1000, 2000, 2000));
    QVERIFY(path.contains(QPointF(1500, 0)));
    QVERIFY(!path.contains(QPointF(500, 800)));
    QVERIFY(
        region.outline().toFillPolygon() ==
        region.regionType()->outline(region.points(), QPoint(), QPainterPath()).toFillPolygon());
}

void TestRegionPaths::emptyFieldOfViewHidesTheRegion()
{
    RegionObject region;
    prepare(region, 3, kTriangle);
    region.setFieldOfView(QPainterPath());
    QVERIFY(region.path().isEmpty());
}

void TestRegionPaths::outlineIsClippedToTheFieldOfView()
{
    RegionObject region;
    prepare(region, 3, kTriangle);
    QVERIFY(region.path().contains(QPointF(1900, 0)));
    QPainterPath field;
    field.addRect(-5000, -5000, 6500, 10000);
    region.setFieldOfView(field);
    const QRectF bounds = region.path().boundingRect();
    QCOMPARE(bounds.right(), 1500.0);
    QVERIFY(!region.path().contains(QPointF(1900, 0)));
}

void TestRegionPaths::shiftedOutlines()
{
    RegionObject region;
    region.setSupportsDetached(true);
    prepare(region, 3, {});
    region.setCenter(QPoint(3000, 0), true);
    region.setPoints({{2500, -500}, {2500, -2000}, {1500, -1000}, {1500, 500}, {3500, 2000}});
    region.sanitizeAllPoints();

    // Seen from the sensor, (2150, -1250) lies behind the arm that reaches to (1500, -1000):
    // the shadows fill it, although it is outside the polygon drawn around the shift.
    const QPointF pocket(2150, -1250);
    QVERIFY(!region.outline().contains(pocket));
    QVERIFY(region.path().contains(pocket));
    // Detached regions are not joined to the sensor by wedges.
    QVERIFY(!region.path().contains(QPointF(500, 0)));

    // A rectangle casts no shadows: its outline is shown as it is.
    region.setType(RegionType::RectangleType);
    region.setPoints({{2000, 1000}, {4000, -1000}});
    region.sanitizeAllPoints();
    QPainterPath outline = region.outline();
    outline.closeSubpath();
    QCOMPARE(region.path().toFillPolygon(), outline.toFillPolygon());
}

void TestRegionPaths::sectionPath()
{
    RegionObject region;
    region.setSectionsSupport(true);
    region.setMaxSections(4);
    prepare(region, 3, kTriangle);
    region.setType(RegionType::PolygonMultiType);
    region.addSection(QPointF(1000, 0));
    QCOMPARE(region.sections(), QVector<QPoint>({{2000, 0}, {1000, 0}}));

    // x = 1000 crosses the outline twice: a bar from y = -1000 to 1000, 0.002 mm wide.
    const QRectF bar = region.sectionPath(1).boundingRect();
    QVERIFY(std::abs(bar.left() - 999.999) < 1e-6);
    QVERIFY(std::abs(bar.width() - 0.002) < 1e-6);
    QVERIFY(std::abs(bar.top() + 1000) < 1e-6);
    QVERIFY(std::abs(bar.height() - 2000) < 1e-6);
    // The far boundary touches the outline in one point only: no bar.
    QVERIFY(region.sectionPath(0).isEmpty());
}

void TestRegionPaths::crossingRange_data()
{
    QTest::addColumn<QLineF>("ray");
    QTest::addColumn<QPointF>("nearest");
    QTest::addColumn<QPointF>("farthest");

    // The square x 1000..2000, y -500..500.
    QTest::newRow("straight through")
        << QLineF(0, 0, 5000, 0) << QPointF(1000, 0) << QPointF(2000, 0);
    QTest::newRow("missing") << QLineF(0, 0, 0, 5000) << QPointF(0, 0) << QPointF(0, 0);
    QTest::newRow("touching a corner")
        << QLineF(0, 0, 4000, 2000) << QPointF(1000, 500) << QPointF(1000, 500);
    QTest::newRow("starting inside")
        << QLineF(1500, 0, 1500, 5000) << QPointF(1500, 500) << QPointF(1500, 500);
}

void TestRegionPaths::crossingRange()
{
    QFETCH(QLineF, ray);
    QFETCH(QPointF, nearest);
    QFETCH(QPointF, farthest);

    const QPolygonF square({{1000, -500}, {2000, -500}, {2000, 500}, {1000, 500}, {1000, -500}});
    const RangePoint range = rayCrossingRange(square, ray);
    QVERIFY2(near(range.first, nearest),
             qPrintable(QString("%1,%2").arg(range.first.x()).arg(range.first.y())));
    QVERIFY(near(range.second, farthest));
}

void TestRegionPaths::regionRangeProfile()
{
    // Eight steps a turn, step 2 straight ahead: the five steps point right, half right, ahead,
    // half left and left.
    const Converter converter(2, 8, 0, 4, 0, 4000, 4000);
    RegionObject region;
    prepare(region, 3, kTriangle);
    const RangePoints profile = region.computeRangePoints(converter, QPointF());
    const RangePoints expected{{{0, 0}, {0, 0}},
                               {{0, 0}, {1000, -1000}},
                               {{0, 0}, {2000, 0}},
                               {{0, 0}, {1000, 1000}},
                               {{0, 0}, {0, 0}}};
    QCOMPARE(profile.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QVERIFY2(near(profile.at(i).first, expected.at(i).first) &&
                     near(profile.at(i).second, expected.at(i).second),
                 qPrintable(QString::number(i)));
    }
}

void TestRegionPaths::profileHasOnePairPerStep()
{
    const Converter converter(540, 1440, 0, 1080, 20, 30000, 30000);
    const QVector<QLineF> rays = rangeProfileRays(converter, QPointF(100, 0));
    QCOMPARE(rays.size(), 1081);
    QCOMPARE(rays.first().p1(), QPointF(100, 0));
    // The rays reach 1000 mm beyond the maximum range, measured from the sensor.
    QVERIFY(std::abs(QLineF(QPointF(), rays.at(540).p2()).length() - 31000) < 1e-6);
    QVERIFY(rangeProfileRays(Converter(0, 8, 5, 4, 0, 1000, 1000), QPointF()).isEmpty());
    // A broken geometry used to ask for two thousand million rays.
    QVERIFY(rangeProfileRays(Converter(0, 8, 0, std::numeric_limits<int>::max(), 0, 1000, 1000),
                             QPointF())
                .isEmpty());
}

void TestRegionPaths::profileIsTheSameWithoutTheWorkerPool()
{
    RegionObject region;
    QVector<QPointF> star;
    for (int i = 0; i < 60; ++i) {
        const double radius = (i % 2) ? 1500 : 3500;
        const double angle = -2.0 + 4.0 * i / 59;
        star.append(QPointF(radius * std::cos(angle), radius * std::sin(angle)));
    }
    prepare(region, 3, star);
    const Converter converter(540, 1440, 0, 1080, 20, 5000, 5000);
    const RangePoints pooled = region.computeRangePoints(converter, QPointF());

    RangePoints sequential;
    const QPolygonF polygon = region.path().toFillPolygon();
    for (const QLineF& ray : rangeProfileRays(converter, QPointF())) {
        sequential.append(rayCrossingRange(polygon, ray));
    }
    QCOMPARE(pooled, sequential);
    const auto misses =
        std::count(pooled.cbegin(), pooled.cend(), RangePoint(QPointF(0, 0), QPointF(0, 0)));
    QVERIFY(misses > 0 && misses < pooled.size());
}

QTEST_GUILESS_MAIN(TestRegionPaths)
#include "tst_regionpaths.moc"
