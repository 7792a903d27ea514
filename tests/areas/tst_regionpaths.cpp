// A region's display outline, its section bars and its range profile along the scan steps.
#include <QtMath>
#include <QtTest>
#include <algorithm>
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

// A region as exact geometry, for a reference that shares nothing with the painter paths and
// crossing routines under test: straight edges and arcs of circles. Arc angles are atan2's, in
// radians, counter-clockwise in the sensor's plane (x ahead, y left).
struct ExactShape
{
    struct Arc
    {
        QPointF centre;
        double radius;
        double from;
        double span;
    };
    QVector<QLineF> edges;
    QVector<Arc> arcs;
};

// Distances along the unit `direction` from the sensor origin, up to `length`, at which the
// ray meets the shape's boundary.
QVector<double> exactCrossings(const ExactShape& shape, const QPointF& direction, double length)
{
    QVector<double> found;
    const auto keep = [&found, length](double t) {
        if (t >= -1e-9 && t <= length) {
            found.append(std::max(0.0, t));
        }
    };
    for (const QLineF& edge : shape.edges) {
        // t * direction = p1 + u * (p2 - p1), solved by Cramer's rule.
        const QPointF e = edge.p2() - edge.p1();
        const QPointF a = edge.p1();
        const double det = e.x() * direction.y() - direction.x() * e.y();
        if (std::abs(det) < 1e-12) {
            continue;
        }
        const double t = (e.x() * a.y() - a.x() * e.y()) / det;
        const double u = (direction.x() * a.y() - direction.y() * a.x()) / det;
        if (u >= -1e-12 && u <= 1 + 1e-12) {
            keep(t);
        }
    }
    for (const ExactShape::Arc& arc : shape.arcs) {
        // |t * direction - centre| = radius.
        const double along = direction.x() * arc.centre.x() + direction.y() * arc.centre.y();
        const double discriminant =
            along * along - QPointF::dotProduct(arc.centre, arc.centre) + arc.radius * arc.radius;
        if (discriminant < 0) {
            continue;
        }
        for (const double t : {along - std::sqrt(discriminant), along + std::sqrt(discriminant)}) {
            const QPointF offset = t * direction - arc.centre;
            double angle = std::atan2(offset.y(), offset.x()) - arc.from;
            while (angle < 0) {
                angle += 2 * M_PI;
            }
            if (angle <= arc.span + 1e-12) {
                keep(t);
            }
        }
    }
    return found;
}

double atan2Of(const QPointF& point, const QPointF& centre)
{
    return std::atan2(point.y() - centre.y(), point.x() - centre.x());
}

// A sector of the circle about `centre` between the two ends, on the side away from straight
// behind the centre; two ends in one direction make the full disc.
ExactShape sector(const QPointF& centre, const QPointF& first, const QPointF& second)
{
    const double a = atan2Of(first, centre);
    const double b = atan2Of(second, centre);
    ExactShape shape;
    if (a == b) {
        shape.arcs.append({centre, QLineF(centre, first).length(), 0, 2 * M_PI});
        return shape;
    }
    const QPointF low = a < b ? first : second;
    const QPointF high = a < b ? second : first;
    shape.arcs.append({centre, QLineF(centre, low).length(), std::min(a, b), std::abs(b - a)});
    shape.edges = {QLineF(centre, low), QLineF(centre, high)};
    return shape;
}

// The closed polygon through the corners in their order.
ExactShape closedPolygon(const QVector<QPointF>& corners)
{
    ExactShape shape;
    for (int i = 0; i < corners.size(); ++i) {
        shape.edges.append(QLineF(corners.at(i), corners.at((i + 1) % corners.size())));
    }
    return shape;
}

// The closed polygon from the centre through the points in the order of their directions, and
// back: the region a polygon draws around its centre.
ExactShape fan(const QPointF& centre, QVector<QPointF> points)
{
    points.removeAll(centre);
    std::sort(points.begin(), points.end(), [&centre](const QPointF& a, const QPointF& b) {
        return atan2Of(a, centre) < atan2Of(b, centre);
    });
    points.prepend(centre);
    return closedPolygon(points);
}

enum class Exact
{
    Sector,
    Corners,
    Fan
};

}  // namespace

Q_DECLARE_METATYPE(Exact)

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
    void profileMatchesExactCrossings_data();
    void profileMatchesExactCrossings();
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

void TestRegionPaths::profileMatchesExactCrossings_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QPoint>("centre");
    QTest::addColumn<QVector<QPoint>>("points");
    QTest::addColumn<Exact>("shape");
    QTest::addColumn<double>("tolerance");

    // Painter paths draw a circle as cubic curves, and the region's outline flattens them again,
    // more coarsely through the set operations of the shadows: about 1.6 mm off the true circle
    // at these radii. A ray one step off moves the crossings on the shifted disc by tens of mm.
    QTest::newRow("arc") << 1 << QPoint() << QVector<QPoint>{{2126, -2117}, {1497, 2601}}
                         << Exact::Sector << 2.0;
    // Around the sensor, so that it is its own outline: every ray leaves it once.
    QTest::newRow("rectangle") << 2 << QPoint() << QVector<QPoint>{{-500, 1500}, {2000, -1000}}
                               << Exact::Corners << 1e-6;
    QTest::newRow("shifted full disc")
        << 1 << QPoint(2500, 800) << QVector<QPoint>{{3400, 800}, {3400, 800}} << Exact::Sector
        << 2.0;
    QVector<QPoint> star;
    for (int i = 0; i < 13; ++i) {
        const double angle = qDegreesToRadians(-100.3 + 200.6 * i / 12);
        const double radius = (i % 2) ? 1400 : 3300;
        star.append(QPoint(qRound(radius * std::cos(angle)), qRound(radius * std::sin(angle))));
    }
    QTest::newRow("concave polygon") << 3 << QPoint() << star << Exact::Fan << 1e-6;
}

void TestRegionPaths::profileMatchesExactCrossings()
{
    QFETCH(int, kind);
    QFETCH(QPoint, centre);
    QFETCH(QVector<QPoint>, points);
    QFETCH(Exact, shape);
    QFETCH(double, tolerance);

    RegionObject region;
    region.setSupportsDetached(!centre.isNull());
    prepare(region, kind, {});
    region.setCenter(centre, true);
    region.setPoints(points);
    region.sanitizeAllPoints();
    // The reference starts from the points as the kind fitted them, nothing else.
    QVector<QPointF> fitted;
    for (const QPoint& point : region.points()) {
        fitted.append(QPointF(point));
    }
    ExactShape exact = closedPolygon(fitted);
    if (shape == Exact::Sector) {
        exact = sector(QPointF(centre), fitted.at(0), fitted.at(1));
    } else if (shape == Exact::Fan) {
        exact = fan(QPointF(centre), fitted);
    }
    // A quarter of a degree per step, 270 degrees in all; the rays reach 6000 mm.
    const Converter converter(540, 1440, 0, 1080, 20, 5000, 5000);
    const RangePoints profile = region.computeRangePoints(converter, QPointF());
    QCOMPARE(profile.size(), 1081);

    int hits = 0;
    for (int step = 0; step <= 1080; ++step) {
        const double angle = (step - 540) * 2 * M_PI / 1440;
        const QPointF direction(std::cos(angle), std::sin(angle));
        // Rays that graze a circle meet its flattened copy anywhere or not at all.
        bool grazing = false;
        for (const ExactShape::Arc& arc : exact.arcs) {
            const double across =
                std::abs(direction.x() * arc.centre.y() - direction.y() * arc.centre.x());
            grazing = grazing || std::abs(across - arc.radius) < 5;
        }
        if (grazing) {
            continue;
        }
        const QVector<double> crossings = exactCrossings(exact, direction, 6000);
        RangePoint expected(QPointF(0, 0), QPointF(0, 0));
        if (!crossings.isEmpty()) {
            const auto range = std::minmax_element(crossings.cbegin(), crossings.cend());
            expected = RangePoint(*range.first * direction, *range.second * direction);
            hits += *range.second > 1 ? 1 : 0;
        }
        const RangePoint& found = profile.at(step);
        const double error = std::max(QLineF(found.first, expected.first).length(),
                                      QLineF(found.second, expected.second).length());
        QVERIFY2(error <= tolerance,
                 qPrintable(QStringLiteral("step %1: (%2, %3)-(%4, %5), exactly (%6, %7)-(%8, %9)")
                                .arg(step)
                                .arg(found.first.x())
                                .arg(found.first.y())
                                .arg(found.second.x())
                                .arg(found.second.y())
                                .arg(expected.first.x())
                                .arg(expected.first.y())
                                .arg(expected.second.x())
                                .arg(expected.second.y())));
    }
    // Enough rays meet the shape for the comparison to mean something.
    QVERIFY(hits > 50);
}

QTEST_GUILESS_MAIN(TestRegionPaths)
#include "tst_regionpaths.moc"
