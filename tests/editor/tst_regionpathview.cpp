// The drawing of one region and of its section boundaries, following the region.
#include <QGraphicsPathItem>
#include <QPen>
#include <QtTest>

#include "editor/regionpathview.h"
#include "editor/regionsectionsview.h"
#include "regionfixture.h"

namespace {

const QString kExcluded = QStringLiteral(
    "Area=1\nType=3:Points=-2500,500|-2500,5000|2500,5000|2500,500\n"
    "Type=67:Points=-1500,1000|-1500,4000|1500,4000|1500,1000");
const QString kSectioned =
    QStringLiteral("Area=1\nType=34:Sections=0,1500|0,2000|0,2500:Points=-1000,1000|1000,3000");

QVector<QGraphicsPathItem*> shownLines(const RegionSectionsView& view)
{
    QVector<QGraphicsPathItem*> shown;
    for (QGraphicsPathItem* line : view.lines()) {
        if (line->isVisible()) {
            shown.append(line);
        }
    }
    return shown;
}

}  // namespace

class TestRegionPathView : public QObject
{
    Q_OBJECT

private slots:
    void activeAndInactiveLook();
    void followsTheRegion();
    void hatching_data();
    void hatching();
    void setterSignals();
    void sectionLines();
    void regionGoesAway();
};

void TestRegionPathView::activeAndInactiveLook()
{
    RegionArea area(kExcluded);
    RegionObject* region = area.region(0);
    RegionPathView view;
    QSignalSpy actives(&view, &RegionPathView::activeChanged);
    view.setRegion(region);

    QCOMPARE(view.path(), region->path());
    QCOMPARE(view.pen().style(), Qt::NoPen);
    QCOMPARE(view.brush().color().alpha(), 100);
    QCOMPARE(view.brush().color().rgb(), region->color().rgb());

    view.setActive(true);
    view.setActive(true);
    QCOMPARE(actives.count(), 1);
    QCOMPARE(view.pen().color(), QColor(Qt::black));
    QVERIFY(view.pen().isCosmetic());
    QCOMPARE(view.brush().style(), Qt::SolidPattern);
    QCOMPARE(view.brush().color(), region->color());
}

void TestRegionPathView::followsTheRegion()
{
    RegionArea area(kExcluded);
    RegionObject* region = area.region(0);
    RegionPathView view;
    view.setRegion(region);
    const QPainterPath before = view.path();

    region->moveVertex(0, QPointF(region->pointAt(0)) + QPointF(-400, 0));
    QVERIFY(view.path() != before);
    QCOMPARE(view.path(), region->path());

    // Another region replaces the first entirely; the first no longer reaches the view.
    view.setRegion(area.region(1));
    const QPainterPath second = view.path();
    QCOMPARE(second, area.region(1)->path());
    region->moveVertex(0, QPointF(region->pointAt(0)) + QPointF(-200, 0));
    QCOMPARE(view.path(), area.region(1)->path());
}

void TestRegionPathView::hatching_data()
{
    QTest::addColumn<int>("regionIndex");
    QTest::addColumn<bool>("hatched");
    QTest::newRow("plain polygon") << 0 << false;
    QTest::newRow("excluded polygon") << 1 << true;
}

void TestRegionPathView::hatching()
{
    QFETCH(int, regionIndex);
    QFETCH(bool, hatched);
    RegionArea area(kExcluded);
    RegionObject* region = area.region(regionIndex);
    RegionPathView view;
    view.setRegion(region);

    QCOMPARE(view.decorationActive(), hatched);
    QCOMPARE(view.decorationStyle(), Qt::BDiagPattern);
    QCOMPARE(view.decorationColor(), region->color().darker(150));
    QCOMPARE(view.decorationScale(), 2.0);

    // The hatching takes the region's new colour.
    QSignalSpy colours(&view, &RegionPathView::decorationColorChanged);
    region->setColor(QColor(20, 200, 120));
    region->moveVertex(0, QPointF(region->pointAt(0)) + QPointF(0, -100));
    QCOMPARE(view.decorationColor(), QColor(20, 200, 120).darker(150));
    QCOMPARE(colours.count(), 1);
}

void TestRegionPathView::setterSignals()
{
    RegionPathView view;
    QSignalSpy scales(&view, &RegionPathView::decorationScaleChanged);
    QSignalSpy styles(&view, &RegionPathView::decorationStyleChanged);
    QSignalSpy actives(&view, &RegionPathView::decorationActiveChanged);

    view.setDecorationScale(2.0 * (1 + 1e-14));
    QCOMPARE(scales.count(), 0);
    view.setDecorationScale(3.0);
    view.setDecorationScale(3.0);
    QCOMPARE(scales.count(), 1);
    view.setDecorationStyle(Qt::CrossPattern);
    view.setDecorationStyle(Qt::CrossPattern);
    QCOMPARE(styles.count(), 1);
    view.setDecorationActive(true);
    view.setDecorationActive(true);
    QCOMPARE(actives.count(), 1);
}

void TestRegionPathView::sectionLines()
{
    RegionArea area(kSectioned);
    RegionObject* region = area.region(0);
    RegionSectionsView view;
    view.setRegion(region);

    QCOMPARE(shownLines(view).size(), region->sectionCount());
    for (int i = 0; i < region->sectionCount(); ++i) {
        QGraphicsPathItem* line = view.lines().at(i);
        QCOMPARE(line->path(), region->sectionPath(i));
        QCOMPARE(line->pen().dashPattern(), QVector<qreal>({2, 5}));
        QVERIFY(line->pen().isCosmetic());
        QCOMPARE(line->brush().style(), Qt::NoBrush);
        QCOMPARE(line->parentItem(), &view);
    }

    const int before = region->sectionCount();
    region->removeSection(1);
    QCOMPARE(region->sectionCount(), before - 1);
    QCOMPARE(shownLines(view).size(), before - 1);
    QCOMPARE(view.lines().size(), before);

    // Lines of a sectioned region must not stay over a region without sections.
    RegionArea plain(kExcluded);
    view.setRegion(plain.region(0));
    QVERIFY(shownLines(view).isEmpty());
}

void TestRegionPathView::regionGoesAway()
{
    RegionPathView path;
    RegionSectionsView lines;
    {
        RegionArea area(kSectioned);
        path.setRegion(area.region(0));
        lines.setRegion(area.region(0));
    }
    QVERIFY(!path.region());
    QVERIFY(!lines.region());
    path.setActive(true);
    lines.updateSections();
    QVERIFY(!path.path().isEmpty());
}

QTEST_MAIN(TestRegionPathView)
#include "tst_regionpathview.moc"
