// Where a dragged region handle lands: the snapping grid the held keys choose, and what each
// kind of handle writes into its region.
#include <QtTest>
#include <memory>

#include "editor/regioncenterdelegate.h"
#include "editor/regioncontrolsdelegate.h"
#include "editor/regionsectionsdelegate.h"
#include "regionfixture.h"

namespace {

const QString kPolygon =
    QStringLiteral("Area=1\nType=3:Points=-1000,1000|-1000,3000|1000,3000|1000,1000");

}  // namespace

class TestRegionDelegates : public QObject
{
    Q_OBJECT

private slots:
    void snapping_data();
    void snapping();
    void draggedPointWritesTheRegion();
    void draggedSectionWritesTheRegion();
    void withoutRegionTheProposedPointStays_data();
    void withoutRegionTheProposedPointStays();
    void centerDragMovesTheRegion();
    void altMovesTheCenterHandleAlone();
};

void TestRegionDelegates::snapping_data()
{
    QTest::addColumn<bool>("shift");
    QTest::addColumn<bool>("control");
    QTest::addColumn<QPointF>("proposed");
    QTest::addColumn<QPointF>("snapped");

    QTest::newRow("1 mm") << false << false << QPointF(12.4, -7.6) << QPointF(12, -8);
    QTest::newRow("1 mm, halves up") << false << false << QPointF(2.5, -2.5) << QPointF(3, -2);
    QTest::newRow("Ctrl, 10 mm") << false << true << QPointF(1234, -567) << QPointF(1230, -570);
    QTest::newRow("Ctrl, halves up") << false << true << QPointF(-15, 25) << QPointF(-10, 30);
    QTest::newRow("Shift, 100 mm") << true << false << QPointF(1234, -567) << QPointF(1200, -600);
    QTest::newRow("Ctrl+Shift, 1000 mm")
        << true << true << QPointF(1499, -1501) << QPointF(1000, -2000);
    QTest::newRow("Ctrl+Shift, halves up")
        << true << true << QPointF(500, -500) << QPointF(1000, 0);
}

void TestRegionDelegates::snapping()
{
    QFETCH(bool, shift);
    QFETCH(bool, control);
    QFETCH(QPointF, proposed);
    QFETCH(QPointF, snapped);
    RegionArea fixture(kPolygon);
    const QVector<QPoint> before = fixture.region(0)->points();

    RegionControlsDelegate points;
    points.setRegion(fixture.region(0));
    RegionSectionsDelegate sections;
    sections.setRegion(fixture.region(0));

    // Not dragging: code placing a handle gets the grid and leaves the region alone.
    QCOMPARE(points.itemMoved(1, proposed, false, shift, control, false), snapped);
    QCOMPARE(sections.itemMoved(0, proposed, false, shift, control, false), snapped);
    QCOMPARE(fixture.region(0)->points(), before);
    QVERIFY(!fixture.region(0)->continuousOperation());
}

void TestRegionDelegates::draggedPointWritesTheRegion()
{
    RegionArea fixture(kPolygon);
    RegionObject* region = fixture.region(0);
    RegionControlsDelegate delegate;
    delegate.setRegion(region);
    QSignalSpy changes(region, &AbstractRegionObject::regionChanged);

    const QPointF landed = delegate.itemMoved(2, QPointF(1234, -567), true, false, true, false);

    QCOMPARE(landed, QPointF(1230, -570));
    QCOMPARE(region->pointAt(2), QPoint(1230, -570));
    QVERIFY(region->continuousOperation());
    QVERIFY(!changes.isEmpty());
}

void TestRegionDelegates::draggedSectionWritesTheRegion()
{
    RegionArea fixture(
        QStringLiteral("Area=1\nType=34:Sections=0,1500|0,2000:Points=-500,1000|500,3000"));
    RegionObject* region = fixture.region(0);
    QVERIFY(region->sectionCount() >= 2);
    RegionSectionsDelegate delegate;
    delegate.setRegion(region);
    const QPointF before = region->sectionAt(1);

    const QPointF landed =
        delegate.itemMoved(1, before + QPointF(203.4, 0), true, false, false, false);

    // The kind keeps a boundary on its own line: the handle lands where the region put it.
    QCOMPARE(landed, region->sectionAt(1));
    QVERIFY(landed != before);
    QVERIFY(region->continuousOperation());

    // A handle without a boundary of its own writes nothing.
    const QVector<QPoint> sections = region->sections();
    delegate.itemMoved(-1, QPointF(1700, 0), true, false, false, false);
    QCOMPARE(region->sections(), sections);
}

void TestRegionDelegates::withoutRegionTheProposedPointStays_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("point") << 0;
    QTest::newRow("section") << 1;
    QTest::newRow("center") << 2;
}

void TestRegionDelegates::withoutRegionTheProposedPointStays()
{
    QFETCH(int, kind);
    std::unique_ptr<RegionDelegate> delegate;
    switch (kind) {
        case 0:
            delegate = std::make_unique<RegionControlsDelegate>();
            break;
        case 1:
            delegate = std::make_unique<RegionSectionsDelegate>();
            break;
        default:
            delegate = std::make_unique<RegionCenterDelegate>();
            break;
    }
    const QPointF proposed(12.4, -7.6);
    QCOMPARE(delegate->itemMoved(0, proposed, true, true, true, false), proposed);

    // A region that goes away leaves the delegate as it was without one.
    {
        RegionArea fixture(kPolygon);
        delegate->setRegion(fixture.region(0));
    }
    QVERIFY(!delegate->region());
    QCOMPARE(delegate->itemMoved(0, proposed, true, false, false, true), proposed);
}

void TestRegionDelegates::centerDragMovesTheRegion()
{
    RegionArea fixture(kPolygon);
    RegionObject* region = fixture.region(0);
    RegionCenterDelegate delegate;
    delegate.setRegion(region);
    QCOMPARE(delegate.centerOffset(), QPoint(100, 0));
    const QPoint firstPoint = region->pointAt(0);

    const QPointF landed = delegate.itemMoved(-1, QPointF(402.6, 197), false, false, false, false);

    QCOMPARE(region->center(), QPoint(503, 197));
    QCOMPARE(region->pointAt(0), firstPoint + QPoint(503, 197));
    QCOMPARE(landed, QPointF(403, 197));
    QVERIFY(region->continuousOperation());
}

void TestRegionDelegates::altMovesTheCenterHandleAlone()
{
    RegionArea fixture(kPolygon);
    RegionObject* region = fixture.region(0);
    RegionCenterDelegate delegate;
    delegate.setRegion(region);
    QSignalSpy offsets(&delegate, &RegionCenterDelegate::centerOffsetChanged);
    const QVector<QPoint> points = region->points();

    const QPointF landed = delegate.itemMoved(-1, QPointF(-300, 512), false, false, true, true);

    QCOMPARE(landed, QPointF(-300, 510));
    QCOMPARE(region->points(), points);
    QCOMPARE(delegate.centerOffset(), QPoint(300, -510));
    QCOMPARE(offsets.count(), 1);

    // A later plain drag keeps the handle that far from the centre.
    delegate.itemMoved(-1, QPointF(-200, 510), false, false, false, false);
    QCOMPARE(region->center(), QPoint(100, 0));
    QCOMPARE(offsets.count(), 1);
}

QTEST_GUILESS_MAIN(TestRegionDelegates)
#include "tst_regiondelegates.moc"
