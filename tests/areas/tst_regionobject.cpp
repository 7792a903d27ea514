// Editing one region: snapping to the sensor's grid, kinds and their re-fit, the shift, rotation,
// mirroring, sections and the master region.
#include <QSignalSpy>
#include <QtTest>
#include <cmath>

#include "areas/regionobject.h"

using Points = QVector<QPoint>;

namespace {

// The kinds by number, so that the table rows read like the sensor's kind table.
constexpr int kArc = 1;
constexpr int kRectangle = 2;
constexpr int kPolygon = 3;
constexpr int kFan = 17;
constexpr int kStraight = 18;
constexpr int kPolygonMulti = 35;
constexpr int kFanMulti = 49;
constexpr int kExcludedPolygon = 67;
constexpr int kNoMaster = -2;

void prepare(RegionObject& region, double maxRange = 5000, double resolution = 1)
{
    region.setMaxRange(maxRange);
    region.setRangeResolution(resolution);
}

// Records the change signals of a region in the order they arrive.
class SignalLog : public QObject
{
public:
    explicit SignalLog(RegionObject& region)
    {
        connect(&region, &RegionObject::typeChanged, this,
                [this] { names.append(QStringLiteral("typeChanged")); });
        connect(&region, &RegionObject::regionChanged, this,
                [this] { names.append(QStringLiteral("regionChanged")); });
    }
    QStringList names;
};

}  // namespace

class TestRegionObject : public QObject
{
    Q_OBJECT

private slots:
    void newRegion();
    void snapping_data();
    void snapping();
    void duplicatePointChangesNothing();
    void kindChangeRefitsAndSignals();
    void allowedKinds_data();
    void allowedKinds();
    void dependentSectionedBecomesStraight();
    void center_data();
    void center();
    void forcedCenterMovesOnlyTheShift();
    void detachedSupportOffResetsTheShift();
    void rotate_data();
    void rotate();
    void fullArcStaysFullThroughTurns_data();
    void fullArcStaysFullThroughTurns();
    void turnsKeepTheSize_data();
    void turnsKeepTheSize();
    void canRotate_data();
    void canRotate();
    void flips();
    void sortSections();
    void sectionEdits();
    void outOfRangeAccess();
    void undoRedoOfEdits();
    void minimumRangeReachesEveryNewKind();
    void longMasterChainIsReleased();
};

void TestRegionObject::newRegion()
{
    RegionObject region;
    QCOMPARE(int(region.typeValue()), kPolygon);
    QCOMPARE(region.labelFormat(), QStringLiteral("Out %1"));
    QCOMPARE(region.sections(), Points{QPoint(0, 0)});
    QVERIFY(region.isUnset());
    QVERIFY(region.isEmpty());
}

void TestRegionObject::snapping_data()
{
    QTest::addColumn<double>("resolution");
    QTest::addColumn<double>("maxRange");
    QTest::addColumn<QPoint>("requested");
    QTest::addColumn<Points>("points");

    QTest::newRow("truncated toward zero")
        << 10.0 << 5000.0 << QPoint(1239, -1239) << Points{{1230, -1230}, {0, 0}};
    QTest::newRow("held to the range")
        << 10.0 << 5000.0 << QPoint(7000, 0) << Points{{5000, 0}, {0, 0}};
    QTest::newRow("held to the negative range")
        << 1.0 << 3000.0 << QPoint(-4000, 2500) << Points{{-3000, 2500}, {0, 0}};
    QTest::newRow("resolution rounding to zero puts everything on the origin")
        << 0.4 << 5000.0 << QPoint(1239, 1239) << Points{{0, 0}};
}

void TestRegionObject::snapping()
{
    QFETCH(double, resolution);
    QFETCH(double, maxRange);
    QFETCH(QPoint, requested);
    QFETCH(Points, points);

    RegionObject region;
    prepare(region, maxRange, resolution);
    region.addVertex(QPointF(requested));
    QCOMPARE(region.points(), points);
}

void TestRegionObject::duplicatePointChangesNothing()
{
    RegionObject region;
    prepare(region, 5000, 10);
    QVERIFY(region.addVertex(QPointF(1230, 500)));
    QSignalSpy changed(&region, &AbstractRegionObject::regionChanged);
    QSignalSpy added(&region, &RegionObject::pointAdded);
    QVERIFY(!region.addVertex(QPointF(1234, 505)));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(added.count(), 0);
}

void TestRegionObject::kindChangeRefitsAndSignals()
{
    RegionObject region;
    prepare(region);
    region.setPoints({{1000, 500}, {3000, -500}, {0, 0}});
    SignalLog log(region);

    region.setType(RegionType::RegionTypeEnum(kPolygon));
    QVERIFY(log.names.isEmpty());

    region.setType(RegionType::RegionTypeEnum(kRectangle));
    QCOMPARE(log.names, QStringList({"typeChanged", "regionChanged", "regionChanged"}));
    QCOMPARE(region.points(), Points({{3000, -500}, {0, -500}, {0, 500}, {3000, 500}}));

    // A number outside the kind table leaves the region without a kind, and edits do nothing.
    region.setType(RegionType::RegionTypeEnum(20));
    QVERIFY(region.regionType().isNull());
    QVERIFY(!region.addVertex(QPointF(100, 100)));
    QVERIFY(!region.isTypeAllowed(RegionType::RegionTypeEnum(kPolygon)));
}

void TestRegionObject::allowedKinds_data()
{
    QTest::addColumn<int>("masterKind");
    QTest::addColumn<int>("masterSections");
    QTest::addColumn<int>("ownKind");
    QTest::addColumn<QVector<int>>("allowed");
    QTest::addColumn<QVector<int>>("refused");

    QTest::newRow("single without master")
        << kNoMaster << 1 << kPolygon << QVector<int>{kArc, kPolygon, kPolygonMulti}
        << QVector<int>{-1, kStraight, kExcludedPolygon};
    QTest::newRow("single with a single master")
        << kPolygon << 1 << kPolygon << QVector<int>{kPolygon, kStraight, kExcludedPolygon, 99}
        << QVector<int>{-1};
    QTest::newRow("sectioned without master")
        << kNoMaster << 1 << kPolygonMulti << QVector<int>{kPolygon, kPolygonMulti}
        << QVector<int>{kFan, kStraight};
    QTest::newRow("sectioned master with one section")
        << kPolygonMulti << 1 << kPolygon << QVector<int>{kFan, kStraight}
        << QVector<int>{kPolygon, kExcludedPolygon};
    QTest::newRow("sectioned master with several sections")
        << kPolygonMulti << 2 << kStraight << QVector<int>{kStraight}
        << QVector<int>{kFan, kPolygon, kFanMulti};
}

void TestRegionObject::allowedKinds()
{
    QFETCH(int, masterKind);
    QFETCH(int, masterSections);
    QFETCH(int, ownKind);
    QFETCH(QVector<int>, allowed);
    QFETCH(QVector<int>, refused);

    QSharedPointer<RegionObject> master(new RegionObject);
    prepare(*master);
    master->setSectionsSupport(true);
    master->setMaxSections(4);
    master->addVertex(QPointF(3000, 1000));
    master->addVertex(QPointF(3000, -1000));
    RegionObject region;
    prepare(region);
    if (masterKind != kNoMaster) {
        master->setType(RegionType::RegionTypeEnum(masterKind));
        if (masterSections > 1) {
            master->addSection(QPointF(1000, 0));
            QCOMPARE(master->sectionCount(), masterSections);
        }
        region.setMasterRegion(master);
    }
    region.setType(RegionType::RegionTypeEnum(ownKind));

    for (const int value : allowed) {
        QVERIFY2(region.isTypeAllowed(RegionType::RegionTypeEnum(value)),
                 qPrintable(QString::number(value)));
    }
    for (const int value : refused) {
        QVERIFY2(!region.isTypeAllowed(RegionType::RegionTypeEnum(value)),
                 qPrintable(QString::number(value)));
    }
}

void TestRegionObject::dependentSectionedBecomesStraight()
{
    QSharedPointer<RegionObject> master(new RegionObject);
    prepare(*master);
    master->setMaxSections(4);
    master->addVertex(QPointF(3000, 1000));
    master->setType(RegionType::RegionTypeEnum(kPolygonMulti));
    master->addSection(QPointF(1000, 0));
    RegionObject region;
    prepare(region);
    region.setMasterRegion(master);

    region.setType(RegionType::RegionTypeEnum(kFanMulti));
    QCOMPARE(int(region.typeValue()), kStraight);
    QVERIFY(region.isDependencyType());
}

void TestRegionObject::center_data()
{
    QTest::addColumn<QPoint>("requested");
    QTest::addColumn<QPoint>("center");
    QTest::addColumn<Points>("points");

    // The triangle spans x 0..2000 and y -1000..1000 around the origin.
    QTest::newRow("inside the range")
        << QPoint(1000, 500) << QPoint(1000, 500)
        << Points{{2000, 1500}, {2000, -500}, {3000, 500}, {1000, 500}};
    QTest::newRow("pulled back by the overflow")
        << QPoint(4000, 0) << QPoint(3000, 0)
        << Points{{4000, 1000}, {4000, -1000}, {5000, 0}, {3000, 0}};
    // On the range's edge the outline only touched the range and was pushed sideways as well.
    QTest::newRow("beyond the range snaps to it, then is pulled back")
        << QPoint(6000, -4500) << QPoint(3000, -4000)
        << Points{{4000, -3000}, {4000, -5000}, {5000, -4000}, {3000, -4000}};
}

void TestRegionObject::center()
{
    QFETCH(QPoint, requested);
    QFETCH(QPoint, center);
    QFETCH(Points, points);

    RegionObject region;
    prepare(region);
    region.setSupportsDetached(true);
    region.addPoints({{1000, 1000}, {1000, -1000}, {2000, 0}});
    region.setCenter(requested);
    QCOMPARE(region.center(), center);
    QCOMPARE(region.points(), points);
}

void TestRegionObject::forcedCenterMovesOnlyTheShift()
{
    RegionObject region;
    prepare(region);
    region.setSupportsDetached(true);
    region.addVertex(QPointF(1000, 1000));
    const Points before = region.points();
    region.setCenter(QPoint(200, 100), true);
    QCOMPARE(region.center(), QPoint(200, 100));
    QCOMPARE(region.points(), before);
}

void TestRegionObject::detachedSupportOffResetsTheShift()
{
    RegionObject region;
    prepare(region);
    region.setSupportsDetached(true);
    region.addVertex(QPointF(1000, 1000));
    region.setCenter(QPoint(500, 0));
    QCOMPARE(region.center(), QPoint(500, 0));

    region.setSupportsDetached(false);
    QCOMPARE(region.center(), QPoint(0, 0));
    region.setCenter(QPoint(300, 300));
    QCOMPARE(region.center(), QPoint(0, 0));
}

void TestRegionObject::rotate_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("resolution");
    QTest::addColumn<Points>("added");
    QTest::addColumn<double>("degrees");
    QTest::addColumn<Points>("points");

    QTest::newRow("polygon turns counter-clockwise about the origin")
        << kPolygon << 1.0 << Points{{1000, 0}, {2000, 500}} << 90.0
        << Points{{0, 1000}, {-500, 2000}, {0, 0}};
    QTest::newRow("negative angle turns clockwise")
        << kPolygon << 1.0 << Points{{1000, 0}} << -90.0 << Points{{0, -1000}, {0, 0}};
    QTest::newRow("rectangle does not turn")
        << kRectangle << 1.0 << Points{{1000, 500}, {2000, -500}} << 90.0
        << Points{{1000, 500}, {2000, 500}, {2000, -500}, {1000, -500}};
    // Turned points go to the nearest grid point: cut toward zero, (10, 0) fell onto the centre
    // and (707.1, 707.1) to (700, 700).
    QTest::newRow("turned points go to the nearest grid point")
        << kPolygon << 10.0 << Points{{10, 0}, {1000, 0}} << 45.0
        << Points{{10, 10}, {710, 710}, {0, 0}};
    QTest::newRow("arc turns both ends")
        << kArc << 1.0 << Points{{1000, 0}, {0, 1000}} << 90.0 << Points{{0, 1000}, {-1000, 0}};
}

void TestRegionObject::rotate()
{
    QFETCH(int, kind);
    QFETCH(double, resolution);
    QFETCH(Points, added);
    QFETCH(double, degrees);
    QFETCH(Points, points);

    RegionObject region;
    prepare(region, 5000, resolution);
    region.setType(RegionType::RegionTypeEnum(kind));
    region.setPoints(added);
    region.sanitizeAllPoints();
    const Points before = region.points();
    QSignalSpy changed(&region, &AbstractRegionObject::regionChanged);
    QVERIFY(region.rotate(degrees));
    QCOMPARE(region.points(), points);
    // One turn is one edit, whatever number of vertices moved.
    QCOMPARE(changed.count(), points == before ? 0 : 1);
}

void TestRegionObject::fullArcStaysFullThroughTurns_data()
{
    QTest::addColumn<double>("resolution");
    QTest::addColumn<double>("degrees");
    QTest::newRow("1 mm grid, 10 degrees") << 1.0 << 10.0;
    // The grid of a sensor that counts distances in 2 mm: the second turn split the ends.
    QTest::newRow("2 mm grid, 10 degrees") << 2.0 << 10.0;
    QTest::newRow("2 mm grid, -7.5 degrees") << 2.0 << -7.5;
    QTest::newRow("4 mm grid, 33 degrees") << 4.0 << 33.0;
}

// A full circle is an arc whose two ends are one point. Turned end by end, the first end was
// brought onto the distance grid and the second given its radius by rounding: from the second
// turn on the ends stood a unit apart and the circle was a sliver.
void TestRegionObject::fullArcStaysFullThroughTurns()
{
    QFETCH(double, resolution);
    QFETCH(double, degrees);
    RegionObject region;
    prepare(region, 3000, resolution);
    region.setType(RegionType::RegionTypeEnum(kArc));
    region.setPoints({{1500, 0}, {1500, 0}});
    region.sanitizeAllPoints();
    QCOMPARE(region.points(), (Points{{1500, 0}, {1500, 0}}));
    const double fullWidth = region.outline().boundingRect().width();
    for (int turn = 1; turn <= 36; ++turn) {
        QVERIFY(region.rotate(degrees));
        const Points ends = region.points();
        QVERIFY2(ends.size() == 2 && ends.at(0) == ends.at(1),
                 qPrintable(QStringLiteral("turn %1: (%2,%3) (%4,%5)")
                                .arg(turn)
                                .arg(ends.value(0).x())
                                .arg(ends.value(0).y())
                                .arg(ends.value(1).x())
                                .arg(ends.value(1).y())));
        // Still a disc, whatever the grid took of its radius: a sliver is half as wide.
        QVERIFY(region.outline().boundingRect().width() > 0.9 * fullWidth);
    }
}

void TestRegionObject::turnsKeepTheSize_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<double>("degrees");
    QTest::addColumn<int>("turns");
    QTest::newRow("arc, 36 turns of 10 degrees") << kArc << QPoint(1000, 0) << 10.0 << 36;
    QTest::newRow("arc, 360 turns of 1 degree") << kArc << QPoint(2000, 0) << 1.0 << 360;
    QTest::newRow("polygon, 36 turns of 10 degrees")
        << kPolygon << QPoint(2000, 1000) << 10.0 << 36;
    QTest::newRow("polygon, 36 turns of -10 degrees")
        << kPolygon << QPoint(-3000, 700) << -10.0 << 36;
    QTest::newRow("polygon, 360 turns of 1 degree") << kPolygon << QPoint(1500, 0) << 1.0 << 360;
}

// Rotate All pressed again and again, on the 2 mm grid of a sensor: an arc keeps its radius and
// a polygon's corner stays within a few millimetres of its distance. Each turn cut the turned
// points toward zero, and every press drew the shapes in (a full turn in 10-degree steps took
// 22 mm off a corner 2.2 m out, 229 mm in 1-degree steps), which Write All then sent.
void TestRegionObject::turnsKeepTheSize()
{
    QFETCH(int, kind);
    QFETCH(QPoint, start);
    QFETCH(double, degrees);
    QFETCH(int, turns);
    RegionObject region;
    prepare(region, 5000, 2.0);
    region.setType(RegionType::RegionTypeEnum(kind));
    region.setPoints(kind == kArc ? Points{start, start} : Points{start});
    region.sanitizeAllPoints();
    QCOMPARE(region.points().constFirst(), start);
    const double distance = std::hypot(start.x(), start.y());
    for (int turn = 1; turn <= turns; ++turn) {
        QVERIFY(region.rotate(degrees));
        const QPoint corner = region.points().constFirst();
        const double now = std::hypot(corner.x(), corner.y());
        QVERIFY2(std::abs(now - distance) <= (kind == kArc ? 1.0 : 10.0),
                 qPrintable(QStringLiteral("turn %1: (%2,%3) is %4 mm out, started %5 mm out")
                                .arg(turn)
                                .arg(corner.x())
                                .arg(corner.y())
                                .arg(now)
                                .arg(distance)));
    }
}

void TestRegionObject::canRotate_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QPoint>("center");
    QTest::addColumn<bool>("canRotate");

    QTest::newRow("polygon about the origin") << kPolygon << QPoint() << true;
    QTest::newRow("shifted polygon") << kPolygon << QPoint(500, 0) << false;
    QTest::newRow("shifted arc") << kArc << QPoint(500, 0) << false;
    QTest::newRow("shifted rectangle") << kRectangle << QPoint(500, 0) << true;
}

void TestRegionObject::canRotate()
{
    QFETCH(int, kind);
    QFETCH(QPoint, center);
    QFETCH(bool, canRotate);

    RegionObject region;
    prepare(region);
    region.setSupportsDetached(true);
    region.setType(RegionType::RegionTypeEnum(kind));
    region.setCenter(center, true);
    region.addPoints({{1500, 500}, {2000, -500}});
    const QString before = region.content();
    QCOMPARE(region.canRotate(45), canRotate);
    // A refused turn says so and changes nothing; a shifted polygon used to turn its trailing
    // centre into a new vertex for ever.
    QCOMPARE(region.rotate(45), canRotate);
    if (!canRotate) {
        QCOMPARE(region.content(), before);
    }
}

void TestRegionObject::flips()
{
    RegionObject region;
    prepare(region);
    region.setSupportsDetached(true);
    region.setPoints({{1000, 500}, {2000, -300}});
    region.setCenter(QPoint(100, 100), true);
    region.setSections({{1500, 0}});

    region.flipHorizontally();
    QCOMPARE(region.points(), Points({{1000, -300}, {2000, 500}, {100, 100}}));
    QCOMPARE(region.sections(), Points{QPoint(1500, 0)});
    region.flipVertically();
    QCOMPARE(region.points(), Points({{-800, -300}, {-1800, 500}, {100, 100}}));

    // Polygons with more than 100 points do not turn: too slow to follow a drag.
    Points many;
    for (int i = 1; i <= 101; ++i) {
        many.append(QPoint(i * 10, i));
    }
    region.setCenter(QPoint(), true);
    region.setPoints(many);
    region.rotate(90);
    QCOMPARE(region.points(), many);
}

void TestRegionObject::sortSections()
{
    RegionObject region;
    region.setSections({{100, 0}, {300, 0}, {200, 0}});
    QSignalSpy changed(&region, &AbstractRegionObject::regionChanged);
    region.sortSections();
    QCOMPARE(region.sections(), Points({{300, 0}, {200, 0}, {100, 0}}));
    QCOMPARE(changed.count(), 2);
}

void TestRegionObject::sectionEdits()
{
    RegionObject region;
    prepare(region);
    region.setMaxSections(3);
    region.addPoints({{3000, 1000}, {3000, -1000}});
    region.setType(RegionType::RegionTypeEnum(kPolygonMulti));
    QCOMPARE(region.sections(), Points{QPoint(3000, 0)});

    QSignalSpy added(&region, &RegionObject::sectionAdded);
    region.addSection(QPointF(1000.4, 20));
    QCOMPARE(region.sections(), Points({{3000, 0}, {1000, 0}}));
    QCOMPARE(added.count(), 1);

    // The far edge moved inwards stays a boundary while fewer than the maximum exist.
    region.moveSection(0, QPointF(2000, 0));
    QCOMPARE(region.sections(), Points({{2000, 0}, {1000, 0}, {3000, 0}}));

    region.removeSection(2);
    QCOMPARE(region.sections(), Points({{3000, 0}, {1000, 0}}));
}

void TestRegionObject::outOfRangeAccess()
{
    RegionObject region;
    prepare(region);
    region.setSupportsDetached(true);
    region.setCenter(QPoint(40, 50), true);
    QCOMPARE(region.vertexAt(-1), QPointF(40, 50));
    QCOMPARE(region.vertexAt(99), QPointF(40, 50));
    QCOMPARE(region.sectionAt(-1), QPointF(0, 0));
    QVERIFY(region.sectionPath(5).isEmpty());
    QVERIFY(region.isExtraVertex(-1));
}

void TestRegionObject::undoRedoOfEdits()
{
    RegionObject region;
    prepare(region);
    region.resetUndoOperation();
    const QString start = region.content();
    region.addVertex(QPointF(1000, 200));
    region.saveUndoState();
    const QString one = region.content();
    region.moveVertex(0, QPointF(1500, 200));
    region.saveUndoState();

    QVERIFY(region.canUndo());
    region.undo();
    QCOMPARE(region.content(), one);
    region.undo();
    QCOMPARE(region.content(), start);
    QVERIFY(!region.canUndo());
    region.redo();
    QCOMPARE(region.points(), Points({{1000, 200}, {0, 0}}));
}

void TestRegionObject::minimumRangeReachesEveryNewKind()
{
    // A kind made after the range was set used to start with a minimum range of 0.
    RegionObject region;
    prepare(region);
    region.setMinRange(300);
    region.setType(RegionType::RegionTypeEnum(kArc));
    QCOMPARE(region.regionType()->minRange(), 300.0);
}

void TestRegionObject::longMasterChainIsReleased()
{
    // Dropping the last region of a long chain (one area of a hostile file) destroyed
    // the chain recursively and overflowed the stack.
    constexpr int kRegions = 50000;
    constexpr int kHeld = 10;
    QSharedPointer<RegionObject> held;
    QWeakPointer<RegionObject> first;
    {
        QSharedPointer<RegionObject> last;
        for (int i = 0; i < kRegions; ++i) {
            QSharedPointer<RegionObject> region(new RegionObject);
            region->setMasterRegion(last);
            if (i == 0) {
                first = region;
            } else if (i == kHeld) {
                held = region;
            }
            last = region;
        }
    }
    // A region still held elsewhere keeps its masters.
    int masters = 0;
    for (RegionObject* region = held.data(); region->hasMasterRegion();
         region = region->masterRegion().data()) {
        ++masters;
    }
    QCOMPARE(masters, kHeld);
    held.reset();
    QVERIFY(first.isNull());
}

QTEST_GUILESS_MAIN(TestRegionObject)
#include "tst_regionobject.moc"
