// Lines and rectangles drawn over a polygon region grow it up to them or cut it back to them.
#include <QtTest>
#include <cmath>
#include <memory>

#include "areas/kinds/regiontypefactory.h"
#include "areas/regiongeometry.h"

using Points = QVector<QPoint>;
using Probes = QVector<QPointF>;

class TestPolygonEdits : public QObject
{
    Q_OBJECT

private slots:
    void edits_data();
    void edits();
    void lineOverCentreOnlyRegion_data();
    void lineOverCentreOnlyRegion();
    void otherKindsKeepTheirPoints_data();
    void otherKindsKeepTheirPoints();
};

static std::unique_ptr<RegionType> kind(int number, double minRange = 0)
{
    std::unique_ptr<RegionType> made(
        RegionTypeFactory().create(RegionType::RegionTypeEnum(number)));
    made->setMaxRange(30000);
    made->setMinRange(minRange);
    return made;
}

static QPolygonF segment(double x1, double y1, double x2, double y2)
{
    return QPolygonF(QVector<QPointF>{{x1, y1}, {x2, y2}});
}

static Points applyEdit(RegionType& kind, const QString& edit, const Points& points,
                        const QPolygonF& shape)
{
    if (edit == "addLine") {
        return kind.addLine(points, QLineF(shape.at(0), shape.at(1)), QPoint());
    }
    if (edit == "removeLine") {
        return kind.removeLine(points, QLineF(shape.at(0), shape.at(1)), QPoint());
    }
    if (edit == "addSquare") {
        return kind.addSquare(points, shape, QPoint());
    }
    return kind.removeSquare(points, shape, QPoint());
}

void TestPolygonEdits::edits_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("number");
    QTest::addColumn<Points>("points");
    QTest::addColumn<QPolygonF>("shape");
    QTest::addColumn<Points>("kept");
    QTest::addColumn<Points>("removed");
    QTest::addColumn<Probes>("inside");
    QTest::addColumn<Probes>("outside");

    const Points wide{{3000, 3000}, {3000, -3000}, {0, 0}};
    QTest::newRow("short line inside changes nothing")
        << "addLine" << 3 << wide << segment(1500, -200, 1500, 200) << wide << Points()
        << Probes{{2900, 0}} << Probes{{3100, 0}};

    const Points front{{1000, 1000}, {1000, 0}, {3000, -600}, {1000, -1000}, {0, 0}};
    QTest::newRow("line beyond part of the span")
        << "addLine" << 3 << front << segment(2000, -500, 2000, 1500)
        << Points{{1000, 1000}, {3000, -600}, {1000, -1000}, {2000, 1500}} << Points{{1000, 0}}
        << Probes{{1900, 1000}, {1900, 0}} << Probes{{2100, 1000}, {1000, 1100}};

    const Points deep{{3000, -1000}, {3000, 1000}, {0, 0}};
    QTest::newRow("removed line crossing every vertex's segment")
        << "removeLine" << 67 << deep << segment(2000, -3000, 2000, 3000) << Points{{0, 0}}
        << Points{{3000, -1000}, {3000, 1000}} << Probes{{1500, 0}, {1900, 500}}
        << Probes{{2500, 0}, {2100, 500}};
    QTest::newRow("removed line beyond the region changes nothing")
        << "removeLine" << 3 << deep << segment(5000, -500, 5000, 500) << deep << Points()
        << Probes{{2900, 0}} << Probes{{3100, 0}};

    const QPolygonF square({{2000, -300}, {2500, -300}, {2500, 300}, {2000, 300}, {2000, -300}});
    const Points triangle{{1000, -1000}, {1000, 1000}, {0, 0}};
    QTest::newRow("rectangle beyond the region is added")
        << "addSquare" << 3 << triangle << square << Points{{1000, -1000}, {1000, 1000}} << Points()
        << Probes{{2400, 0}, {1500, 0}, {2400, 250}} << Probes{{2600, 0}, {1500, 900}};
    QTest::newRow("sectioned polygon adds a rectangle the same way")
        << "addSquare" << 35 << triangle << square << Points{{1000, -1000}, {1000, 1000}}
        << Points() << Probes{{2400, 0}, {1500, 0}} << Probes{{2600, 0}};
    QTest::newRow("rectangle inside the region is cut away with what lies behind it")
        << "removeSquare" << 3 << deep << square << Points{{3000, -1000}, {3000, 1000}} << Points()
        << Probes{{1800, 0}, {2800, 800}} << Probes{{2200, 0}, {2700, 0}};
    QTest::newRow("sectioned polygon removes a rectangle the same way")
        << "removeSquare" << 35 << deep << square << Points{{3000, -1000}, {3000, 1000}} << Points()
        << Probes{{1800, 0}} << Probes{{2200, 0}};
    QTest::newRow("rectangle without corners only fits")
        << "addSquare" << 3 << Points{{0, 0}, {1000, 0}, {0, 1000}} << QPolygonF()
        << Points{{1000, 0}, {0, 1000}, {0, 0}} << Points() << Probes() << Probes();
}

void TestPolygonEdits::edits()
{
    QFETCH(QString, edit);
    QFETCH(int, number);
    QFETCH(Points, points);
    QFETCH(QPolygonF, shape);
    QFETCH(Points, kept);
    QFETCH(Points, removed);
    QFETCH(Probes, inside);
    QFETCH(Probes, outside);

    const auto polygon = kind(number);
    const Points result = applyEdit(*polygon, edit, points, shape);
    QCOMPARE(result.last(), QPoint(0, 0));
    QCOMPARE(result.count(QPoint(0, 0)), 1);
    for (const QPoint& vertex : kept) {
        QVERIFY2(result.contains(vertex),
                 qPrintable(QStringLiteral("lost (%1, %2)").arg(vertex.x()).arg(vertex.y())));
    }
    if (removed.isEmpty() && kept.size() == points.size()) {
        QCOMPARE(result.size(), points.size());
    }
    for (const QPoint& vertex : removed) {
        QVERIFY(!result.contains(vertex));
    }
    const QPainterPath outline = polygon->outline(result, QPoint(), QPainterPath());
    for (const QPointF& probe : inside) {
        QVERIFY2(outline.contains(probe),
                 qPrintable(QStringLiteral("(%1, %2) left out").arg(probe.x()).arg(probe.y())));
    }
    for (const QPointF& probe : outside) {
        QVERIFY2(!outline.contains(probe),
                 qPrintable(QStringLiteral("(%1, %2) taken in").arg(probe.x()).arg(probe.y())));
    }
}

void TestPolygonEdits::lineOverCentreOnlyRegion_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("joiningVertices");
    QTest::newRow("polygon joins at its minimum range") << 3 << 2;
    // The sectioned polygon's inner kind keeps a minimum range of 0: it joins at the sensor.
    QTest::newRow("sectioned polygon joins at the sensor") << 35 << 0;
}

void TestPolygonEdits::lineOverCentreOnlyRegion()
{
    QFETCH(int, number);
    QFETCH(int, joiningVertices);
    const auto polygon = kind(number, 100);
    const Points result = polygon->addLine(Points{{0, 0}}, QLineF(2000, -500, 2000, 500), QPoint());
    QVERIFY(result.contains(QPoint(2000, -500)));
    QVERIFY(result.contains(QPoint(2000, 500)));
    QCOMPARE(result.size(), 3 + joiningVertices);
    const double spanEdge = std::atan2(500.0, 2000.0);
    for (const QPoint& vertex : result) {
        if (vertex == QPoint(0, 0) || vertex.x() == 2000) {
            continue;
        }
        // Just beyond the line's angular span, at the minimum range.
        QVERIFY(std::abs(pointDistance(QPointF(), vertex) - 100) < 3);
        const double angle = std::abs(std::atan2(double(vertex.y()), double(vertex.x())));
        QVERIFY(angle > spanEdge);
        QVERIFY(angle < spanEdge + 0.1);
    }
}

void TestPolygonEdits::otherKindsKeepTheirPoints_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("edit");
    QTest::newRow("arc") << 1 << "addLine";
    QTest::newRow("rectangle") << 2 << "removeSquare";
    QTest::newRow("fan") << 17 << "addSquare";
    QTest::newRow("sectioned rectangle") << 34 << "removeLine";
}

void TestPolygonEdits::otherKindsKeepTheirPoints()
{
    QFETCH(int, number);
    QFETCH(QString, edit);
    const Points points{{1000, 0}, {0, 1000}};
    const QPolygonF shape({{2000, -300}, {2500, -300}, {2500, 300}});
    QCOMPARE(applyEdit(*kind(number), edit, points, shape), points);
}

QTEST_GUILESS_MAIN(TestPolygonEdits)
#include "tst_polygonedits.moc"
