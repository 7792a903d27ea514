// Fan, straight and ratio regions: their limits from the master and their outlines.
#include <QtTest>
#include <memory>

#include "areas/kinds/regionfantype.h"
#include "areas/kinds/regionratiotype.h"
#include "areas/kinds/regionrectanglemultitype.h"
#include "areas/kinds/regionrectangletype.h"
#include "areas/kinds/regionstraighttype.h"
#include "areas/kinds/regiontypefactory.h"

using Points = QVector<QPoint>;
Q_DECLARE_METATYPE(QPainterPath)

class TestDependentKinds : public QObject
{
    Q_OBJECT

private slots:
    void fitPoints_data();
    void fitPoints();
    void insertKeepsTheFirstPoint();
    void clampDistance_data();
    void clampDistance();
    void outlineCovers_data();
    void outlineCovers();
};

static QPainterPath rectanglePath(const QRectF& rect)
{
    QPainterPath path;
    path.addRect(rect);
    return path;
}

// A rectangle region from x 1000 to 4000, joined to the sensor at (0, 0).
static const Points kMasterRectangle{{1000, 500}, {4000, 500}, {4000, -500}, {1000, -500}};

static QSharedPointer<RegionType> rectangleMaster()
{
    return QSharedPointer<RegionType>(new RegionRectangleType);
}

static QPainterPath rectangleMasterOutline()
{
    return rectangleMaster()->outline(kMasterRectangle, QPoint(), QPainterPath());
}

static std::unique_ptr<RegionType> dependent(int number, const QSharedPointer<RegionType>& master,
                                             const Points& masterPoints)
{
    std::unique_ptr<RegionType> made(
        RegionTypeFactory().create(RegionType::RegionTypeEnum(number)));
    made->setMasterType(master);
    made->setMasterPoints(masterPoints);
    return made;
}

void TestDependentKinds::fitPoints_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QPainterPath>("masterOutline");
    QTest::addColumn<Points>("points");
    QTest::addColumn<QPoint>("centre");
    QTest::addColumn<Points>("fitted");

    // Its farthest vertex, (2000, 1500), lies 2500 mm from the sensor.
    const QPainterPath near = rectanglePath(QRectF(1000, -1500, 1000, 3000));
    const QPainterPath wide = rectanglePath(QRectF(1000, -500, 5000, 1000));
    QTest::newRow("fan held to the master's farthest vertex")
        << 17 << near << Points{{4000, 300}} << QPoint() << Points{{2500, 0}};
    QTest::newRow("fan within reach stays")
        << 17 << wide << Points{{4000, 0}} << QPoint() << Points{{4000, 0}};
    QTest::newRow("fan limit counts from a shifted centre")
        << 17 << near << Points{{4000, 300}} << QPoint(100, 50) << Points{{100 + 2452, 50}};
    QTest::newRow("straight held to the master's far edge")
        << 18 << wide << Points{{8000, 0}} << QPoint() << Points{{6000, 0}};
    QTest::newRow("straight held ahead of the centre")
        << 18 << wide << Points{{-200, 0}} << QPoint() << Points{{0, 0}};
    QTest::newRow("ratio held to the master's far edge")
        << 19 << wide << Points{{7000, 30}} << QPoint() << Points{{6000, 0}};
    QTest::newRow("no point is the centre alone")
        << 17 << wide << Points() << QPoint(40, 50) << Points{{40, 50}};
    QTest::newRow("further points are dropped")
        << 18 << wide << Points{{3000, 0}, {4000, 0}} << QPoint() << Points{{3000, 0}};
    QTest::newRow("empty master holds the point at the centre")
        << 18 << QPainterPath() << Points{{3000, 0}} << QPoint() << Points{{0, 0}};
}

void TestDependentKinds::fitPoints()
{
    QFETCH(int, number);
    QFETCH(QPainterPath, masterOutline);
    QFETCH(Points, points);
    QFETCH(QPoint, centre);
    QFETCH(Points, fitted);
    const auto made = dependent(number, rectangleMaster(), kMasterRectangle);
    QCOMPARE(made->fitPoints(points, centre, masterOutline), fitted);
}

void TestDependentKinds::insertKeepsTheFirstPoint()
{
    const QPainterPath wide = rectanglePath(QRectF(1000, -500, 5000, 1000));
    const auto fan = dependent(17, rectangleMaster(), kMasterRectangle);
    QCOMPARE(fan->insertPoint(Points(), QPoint(), QPoint(3000, 80), wide), (Points{{3000, 0}}));
    QCOMPARE(fan->insertPoint(Points{{3000, 0}}, QPoint(), QPoint(5000, 0), wide),
             (Points{{3000, 0}}));
    QCOMPARE(fan->movePoint(Points{{3000, 0}}, QPoint(), 0, QPoint(5000, 9), wide),
             (Points{{5000, 0}}));
}

void TestDependentKinds::clampDistance_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("sectionedMaster");
    QTest::addColumn<int>("distance");
    QTest::addColumn<int>("clamped");
    QTest::newRow("fan over a sectioned master") << 17 << true << 5000 << 3000;
    QTest::newRow("straight over a sectioned master") << 18 << true << 5000 << 3000;
    QTest::newRow("ratio over a sectioned master") << 19 << true << 5000 << 3000;
    QTest::newRow("nearer than the first boundary") << 17 << true << 2000 << 2000;
    QTest::newRow("fan over a plain master") << 17 << false << 5000 << 5000;
}

void TestDependentKinds::clampDistance()
{
    QFETCH(int, number);
    QFETCH(bool, sectionedMaster);
    QFETCH(int, distance);
    QFETCH(int, clamped);
    QSharedPointer<RegionType> master(sectionedMaster
                                          ? static_cast<RegionType*>(new RegionRectangleMultiType)
                                          : new RegionRectangleType);
    const auto made = dependent(number, master, kMasterRectangle);
    made->setMasterSections(Points{{5000, 0}, {3000, 0}});
    QCOMPARE(static_cast<RegionSingleType*>(made.get())->clampDistance(distance), clamped);

    // The far edge of the master lies at 6000 mm, but its first section ends at 3000.
    const QPainterPath wide = rectanglePath(QRectF(1000, -500, 5000, 1000));
    const Points fitted = made->fitPoints(Points{{5500, 0}}, QPoint(), wide);
    QCOMPARE(fitted.first().x(), qMin(5500, sectionedMaster ? 3000 : 6000));
}

void TestDependentKinds::outlineCovers_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("x");
    QTest::addColumn<QPointF>("probe");
    QTest::addColumn<bool>("inside");

    QTest::newRow("fan keeps the master within its radius")
        << "fan" << 2000 << QPointF(1900, 0) << true;
    QTest::newRow("fan ends at its radius") << "fan" << 2000 << QPointF(2100, 0) << false;
    QTest::newRow("fan follows the master's sides") << "fan" << 2000 << QPointF(1500, 600) << false;
    QTest::newRow("straight keeps the master up to its cut")
        << "straight" << 3000 << QPointF(2900, 450) << true;
    QTest::newRow("straight cuts across x") << "straight" << 3000 << QPointF(3100, 0) << false;
    QTest::newRow("ratio halves the master") << "ratio" << 2000 << QPointF(1900, 200) << true;
    QTest::newRow("ratio ends halfway") << "ratio" << 2000 << QPointF(2100, 0) << false;
    QTest::newRow("ratio narrows the master too") << "ratio" << 2000 << QPointF(1900, 400) << false;
    QTest::newRow("ratio of a ratio scales the grand-master")
        << "ratio of ratio" << 1000 << QPointF(900, 100) << true;
    QTest::newRow("ratio of a ratio ends at its own distance")
        << "ratio of ratio" << 1000 << QPointF(1100, 0) << false;
    QTest::newRow("ratio of a fan is drawn as a fan")
        << "ratio of fan" << 2000 << QPointF(1500, 400) << true;
    QTest::newRow("ratio of a fan ends at its own radius")
        << "ratio of fan" << 2000 << QPointF(1990, 300) << false;
    QTest::newRow("point behind the centre has no outline")
        << "fan" << -100 << QPointF(-50, 0) << false;
    QTest::newRow("ratio without a master has no outline")
        << "ratio alone" << 2000 << QPointF(1000, 0) << false;
}

void TestDependentKinds::outlineCovers()
{
    QFETCH(QString, setup);
    QFETCH(int, x);
    QFETCH(QPointF, probe);
    QFETCH(bool, inside);
    const Points point{{x, 0}};
    const QSharedPointer<RegionType> rectangle = rectangleMaster();
    QPainterPath outline;
    if (setup == "fan" || setup == "straight" || setup == "ratio") {
        const int number = setup == "fan" ? 17 : setup == "straight" ? 18 : 19;
        const auto made = dependent(number, rectangle, kMasterRectangle);
        outline = made->outline(point, QPoint(), rectangleMasterOutline());
    } else if (setup == "ratio of ratio" || setup == "ratio of fan") {
        // The master follows the rectangle at 2000 mm; this region follows the master.
        QSharedPointer<RegionType> master(setup == "ratio of ratio"
                                              ? static_cast<RegionType*>(new RegionRatioType)
                                              : new RegionFanType);
        master->setMasterType(rectangle);
        master->setMasterPoints(kMasterRectangle);
        const Points masterPoints{{2000, 0}};
        const QPainterPath masterOutline =
            master->outline(masterPoints, QPoint(), rectangleMasterOutline());
        const auto made = dependent(19, master, masterPoints);
        outline = made->outline(point, QPoint(), masterOutline);
    } else {
        outline = RegionRatioType().outline(point, QPoint(), rectangleMasterOutline());
    }
    QCOMPARE(outline.contains(probe), inside);
}

QTEST_GUILESS_MAIN(TestDependentKinds)
#include "tst_dependentkinds.moc"
