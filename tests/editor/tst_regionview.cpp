// One region's page over a real plot panel: which plot items it shows, lines and rectangles
// drawn on the plot, the polygon point limit, the Sections and Teaching tabs, and handles
// removed by a right-button drag, and a table pasted into a sectioned polygon, undone.
#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

#include "editor/controlstable.h"
#include "editor/regiontypeselector.h"
#include "plot/qgraphicsmovableitem.h"
#include "regionviewfixture.h"

namespace {

const QString kPolygon =
    QStringLiteral("Area=1\nType=3:Points=-1500,1000|-1500,3000|0,4000|1500,3000|1500,1000");
const QString kArc = QStringLiteral("Area=1\nType=1:Points=-1000,1000|1000,3000");
const QString kRectangle = QStringLiteral("Area=1\nType=2:Points=-1000,1000|1000,3000");
const QString kSectioned = QStringLiteral(
    "Area=1\nType=34:Sections=0,1500|0,2000|0,2500:Points=-1000,1000|1000,3000\n"
    "Type=18:Points=0,2000");
// A polygon 3 m ahead in three sections, their boundaries at 1.2 m, 2 m and its far edge.
const QString kSectionedPolygon = QStringLiteral(
    "Area=1\nType=35:Sections=0,3000|0,2000|0,1200:Points=-1000,2000|-500,3000|500,3000|1000,"
    "2000");

}  // namespace

class TestRegionView : public QObject
{
    Q_OBJECT

private slots:
    void init() { registerMouseTypes(); }
    void itemVisibility_data();
    void itemVisibility();
    void drawingOnlyChangesEnabledPolygons_data();
    void drawingOnlyChangesEnabledPolygons();
    void drawnLineLandsWhereItWasDrawn_data();
    void drawnLineLandsWhereItWasDrawn();
    void polygonWarningOnPointsAddedOneByOne();
    void polygonWarningOnceForADrawnRectangle();
    void largePolygonReturnsToTheSensor();
    void sectionsTab_data();
    void sectionsTab();
    void teachingTabNeedsAConnectedSensor();
    void rightDragRemovesHandles_data();
    void rightDragRemovesHandles();
    void tablesAndHandlesSelectTogether();
    void pastedOutlineKeepsTheSectionsAndUndoes();
    void pastedOutlineStepsBackAndForth();
    void shortOrRefusedPasteKeepsTheSections_data();
    void shortOrRefusedPasteKeepsTheSections();
};

void TestRegionView::itemVisibility_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("visibility");
    // outline, section lines, point handles, section handles, centre handle
    QTest::addColumn<QVector<bool>>("shown");

    using V = QVector<bool>;
    QTest::newRow("enabled polygon") << kPolygon << 0 << true << true << V{1, 0, 1, 0, 1};
    QTest::newRow("disabled polygon") << kPolygon << 0 << false << true << V{1, 0, 0, 0, 0};
    QTest::newRow("hidden polygon") << kPolygon << 0 << true << false << V{0, 0, 0, 0, 0};
    QTest::newRow("enabled sectioned") << kSectioned << 0 << true << true << V{1, 1, 1, 1, 1};
    QTest::newRow("disabled sectioned") << kSectioned << 0 << false << true << V{1, 1, 0, 0, 0};
    QTest::newRow("hidden sectioned") << kSectioned << 0 << true << false << V{0, 0, 0, 0, 0};
    // Sectioned through its master only: lines drawn, but the boundaries belong to the master.
    QTest::newRow("dependent of a sectioned master")
        << kSectioned << 1 << true << true << V{1, 1, 1, 0, 1};
}

void TestRegionView::itemVisibility()
{
    QFETCH(QString, text);
    QFETCH(int, index);
    QFETCH(bool, enabled);
    QFETCH(bool, visibility);
    QFETCH(QVector<bool>, shown);

    RegionArea area(text);
    RegionRig rig;
    rig.view.setRegion(area.area->at(index).objectCast<RegionObject>());
    rig.view.setEnabled(enabled);
    rig.view.visibilityAction()->setChecked(visibility);

    const QVector<bool> actual{
        rig.view.regionPathView()->isVisible(), rig.view.sectionsView()->isVisible(),
        rig.view.pointControl()->isVisible(), rig.view.sectionControl()->isVisible(),
        rig.view.centerControl()->isVisible()};
    QCOMPARE(actual, shown);
    QCOMPARE(rig.view.regionPathView()->isActive(), enabled);
    QCOMPARE(rig.view.plotController()->isActive(), enabled);

    // Checking Visibility again brings everything back under the same rules.
    rig.view.visibilityAction()->setChecked(true);
    QVERIFY(rig.view.regionPathView()->isVisible());
    QCOMPARE(rig.view.pointControl()->isVisible(), enabled);
}

void TestRegionView::drawingOnlyChangesEnabledPolygons_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("changes");

    QTest::newRow("polygon") << kPolygon << true << true;
    QTest::newRow("disabled polygon") << kPolygon << false << false;
    QTest::newRow("arc") << kArc << true << false;
    QTest::newRow("rectangle") << kRectangle << true << false;
}

void TestRegionView::drawingOnlyChangesEnabledPolygons()
{
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    QFETCH(bool, changes);

    RegionArea area(text);
    RegionRig rig;
    rig.view.setRegion(area.area->at(0).objectCast<RegionObject>());
    rig.view.setEnabled(enabled);
    const QString before = area.region(0)->content();

    emit rig.plot.panel.addLineReady(QPointF(-2500, 2000), QPointF(2500, 2000));
    emit rig.plot.panel.addSquareReady(
        {QPointF(-500, 3500), QPointF(500, 3500), QPointF(500, 5000), QPointF(-500, 5000)});

    QCOMPARE(area.region(0)->content() != before, changes);
}

void TestRegionView::drawnLineLandsWhereItWasDrawn_data()
{
    QTest::addColumn<double>("rotation");
    QTest::addColumn<bool>("flipped");

    QTest::newRow("plain") << 0.0 << false;
    QTest::newRow("turned 90 degrees") << 90.0 << false;
    QTest::newRow("mirrored") << 0.0 << true;
    QTest::newRow("turned 90 degrees and mirrored") << 90.0 << true;
    QTest::newRow("turned 30 degrees and mirrored") << 30.0 << true;
}

void TestRegionView::drawnLineLandsWhereItWasDrawn()
{
    QFETCH(double, rotation);
    QFETCH(bool, flipped);

    RegionArea area(kPolygon);
    RegionArea twin(kPolygon);
    RegionRig rig;
    rig.plot.panel.setSensorRotation(rotation);
    rig.plot.panel.setSensorFlipped(flipped);
    rig.view.setRegion(area.area->at(0).objectCast<RegionObject>());

    // A line across the region's far edge, in the plot's scene as the user drew it.
    const QPointF p1 = rig.view.regionPathView()->mapToScene(QPointF(-800, 2000));
    const QPointF p2 = rig.view.regionPathView()->mapToScene(QPointF(800, 6000));
    emit rig.plot.panel.addLineReady(p1, p2);

    twin.region(0)->addLine(QPointF(-800, 2000), QPointF(800, 6000));
    QVERIFY(twin.region(0)->points() != RegionArea(kPolygon).region(0)->points());
    QCOMPARE(area.region(0)->points(), twin.region(0)->points());
}

void TestRegionView::polygonWarningOnPointsAddedOneByOne()
{
    RegionArea area(arcPolygonArea(29));
    RegionObject* region = area.region(0);
    QCOMPARE(region->vertexCount(), 29);
    RegionRig rig;
    rig.view.setRegion(area.area->at(0).objectCast<RegionObject>());

    const QVector<int> expected{0, 1, 1};  // at 30, 31 and 32 points
    for (int i = 0; i < expected.size(); ++i) {
        QVERIFY(region->addVertex(QPointF(-200 + 150 * i, 500)));
        QCOMPARE(region->vertexCount(), 30 + i);
        QCOMPARE(rig.warnings(), expected.at(i));
    }
    const ScriptedUserDialogs::Request warning = rig.plot.dialogs.requests().first();
    QCOMPARE(warning.kind, UserDialogs::Warning);
    QCOMPARE(warning.title, QCoreApplication::applicationName());
    QVERIFY(warning.text.contains(QLatin1String("\"30\"")));
}

void TestRegionView::polygonWarningOnceForADrawnRectangle()
{
    RegionArea area(arcPolygonArea(28));
    RegionObject* region = area.region(0);
    QCOMPARE(region->vertexCount(), 28);
    RegionRig rig;
    rig.view.setRegion(area.area->at(0).objectCast<RegionObject>());

    // A rectangle across the arc's crown and away from the sensor.
    emit rig.plot.panel.addSquareReady(
        {QPointF(-300, 2500), QPointF(300, 2500), QPointF(300, 4000), QPointF(-300, 4000)});

    QVERIFY2(region->vertexCount() > 30, qPrintable(QString::number(region->vertexCount())));
    QCOMPARE(rig.warnings(), 1);
}

void TestRegionView::largePolygonReturnsToTheSensor()
{
    RegionArea area(arcPolygonArea(31));
    RegionObject* region = area.region(0);
    QCOMPARE(region->vertexCount(), 31);
    {
        const QSignalBlocker blocker(region);
        region->setCenter(QPoint(100, 0), true);
    }
    QCOMPARE(region->center(), QPoint(100, 0));
    RegionRig rig;

    rig.view.setRegion(area.area->at(0).objectCast<RegionObject>());

    QCOMPARE(region->center(), QPoint(0, 0));
}

void TestRegionView::sectionsTab_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("allowed");

    QTest::newRow("first region of a sectioned area") << kSectioned << 0 << true;
    QTest::newRow("second region of a sectioned area") << kSectioned << 1 << false;
    QTest::newRow("single-section polygon") << kPolygon << 0 << false;
}

void TestRegionView::sectionsTab()
{
    QFETCH(QString, text);
    QFETCH(int, index);
    QFETCH(bool, allowed);

    RegionArea sectioned(kSectioned);
    RegionArea area(text);
    RegionRig rig;
    rig.view.setRegion(sectioned.area->at(0).objectCast<RegionObject>());
    rig.view.extraTab()->setCurrentIndex(RegionView::SectionsTab);
    QCOMPARE(rig.view.extraTab()->currentIndex(), int(RegionView::SectionsTab));

    rig.view.setRegion(area.area->at(index).objectCast<RegionObject>());

    QCOMPARE(rig.view.extraTab()->isTabEnabled(RegionView::SectionsTab), allowed);
    QCOMPARE(rig.view.extraTab()->currentIndex(),
             int(allowed ? RegionView::SectionsTab : RegionView::CoordinateTab));
}

void TestRegionView::teachingTabNeedsAConnectedSensor()
{
    RegionArea area(kPolygon);
    RegionRig rig;
    rig.view.setRegion(area.area->at(0).objectCast<RegionObject>());
    const int teaching = rig.view.extraTab()->indexOf(
        rig.view.extraTab()->findChild<QWidget*>(QStringLiteral("teachingTab")));
    QCOMPARE(teaching, int(RegionView::TeachingTab));
    QVERIFY(!rig.view.extraTab()->isTabEnabled(teaching));
}

void TestRegionView::rightDragRemovesHandles_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("removes");

    QTest::newRow("right button, enabled view") << true << Qt::RightButton << true;
    QTest::newRow("right button, disabled view") << false << Qt::RightButton << false;
    QTest::newRow("left button") << true << Qt::LeftButton << false;
}

void TestRegionView::rightDragRemovesHandles()
{
    QFETCH(bool, enabled);
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, removes);

    RegionArea area(kPolygon);
    RegionObject* region = area.region(0);
    const int count = region->vertexCount();
    RegionRig rig;
    rig.view.setRegion(area.area->at(0).objectCast<RegionObject>());
    rig.view.setEnabled(enabled);

    // Around the far point (4000 mm ahead) only, starting where no item lies.
    QVERIFY(region->points().contains(QPoint(4000, 0)));
    rig.plot.mouse(QEvent::MouseButtonPress, QPointF(4600, -400), button, button);
    rig.plot.mouse(QEvent::MouseMove, QPointF(4200, 0), Qt::NoButton, button);
    rig.plot.mouse(QEvent::MouseMove, QPointF(3700, 400), Qt::NoButton, button);
    rig.plot.mouse(QEvent::MouseButtonRelease, QPointF(3700, 400), button, Qt::NoButton);

    QCOMPARE(region->vertexCount(), removes ? count - 1 : count);
    QCOMPARE(region->points().contains(QPoint(4000, 0)), !removes);
}

void TestRegionView::tablesAndHandlesSelectTogether()
{
    RegionArea area(kSectioned);
    RegionRig rig;
    rig.view.setRegion(area.area->at(0).objectCast<RegionObject>());
    ControlsTable* xy = rig.view.tables().at(0);
    ControlsTable* polar = rig.view.tables().at(1);

    rig.view.extraTab()->setCurrentIndex(RegionView::SectionsTab);
    emit rig.view.pointControl()->selectionChanged(1);
    QCOMPARE(rig.view.extraTab()->currentIndex(), int(RegionView::CoordinateTab));
    QCOMPARE(xy->currentIndex().row(), 1);
    QCOMPARE(polar->currentIndex().row(), 1);

    emit rig.view.sectionControl()->selectionChanged(2);
    QCOMPARE(rig.view.extraTab()->currentIndex(), int(RegionView::SectionsTab));
    QCOMPARE(rig.view.tables().at(2)->currentIndex().row(), 2);

    emit xy->cellActivated(3, 0);
    QVERIFY(rig.view.pointControl()->controls().at(3)->isSelected());
    QVERIFY(!rig.view.pointControl()->controls().at(1)->isSelected());
}

void TestRegionView::pastedOutlineKeepsTheSectionsAndUndoes()
{
    // A table pasted into a sectioned polygon held its inner section boundaries on the centre.
    RegionArea area(kSectionedPolygon);
    RegionRig rig;
    rig.view.setRegion(area.area->at(0).objectCast<RegionObject>());
    const QVector<QPoint> sections{{3000, 0}, {2000, 0}, {1200, 0}};
    QCOMPARE(area.region(0)->sections(), sections);
    area.area->resetUndoOperation();
    const QString before = area.area->content();
    ControlsTable* xy = rig.view.tables().at(0);

    // The region's own table pasted back is no change at all.
    xy->copyAction()->trigger();
    xy->pasteAction()->trigger();
    QCOMPARE(area.area->content(), before);
    QVERIFY(!area.area->canUndo());

    // An outline that ends short of the 2 m boundary holds it at its far edge and says so.
    QGuiApplication::clipboard()->setText(QStringLiteral("-1000,1800\n1000,1800"));
    xy->pasteAction()->trigger();
    QCOMPARE(area.region(0)->sections(), (QVector<QPoint>{{1800, 0}, {1800, 0}, {1200, 0}}));
    QCOMPARE(rig.plot.dialogs.requests().size(), 1);
    QVERIFY(rig.plot.dialogs.requests().first().text.contains(
        QLatin1String("2 of its 3 section boundaries moved")));

    // One step back brings the outline and every boundary back.
    QVERIFY(area.area->canUndo());
    area.area->undo();
    QCOMPARE(area.area->content(), before);
    QCOMPARE(area.region(0)->sections(), sections);
    QCOMPARE(xy->model()->rowCount(), area.region(0)->vertexCount());
}

void TestRegionView::pastedOutlineStepsBackAndForth()
{
    RegionArea area(kSectionedPolygon);
    RegionRig rig;
    rig.view.setRegion(area.area->at(0).objectCast<RegionObject>());
    area.area->resetUndoOperation();
    const QString before = area.area->content();
    ControlsTable* xy = rig.view.tables().at(0);

    QGuiApplication::clipboard()->setText(QStringLiteral("-1000,1800\n1000,1800"));
    xy->pasteAction()->trigger();
    const QString pasted = area.area->content();
    QVERIFY(pasted != before);
    area.area->undo();
    QCOMPARE(area.area->content(), before);
    QVERIFY(area.area->canRedo());
    area.area->redo();
    QCOMPARE(area.area->content(), pasted);
    QCOMPARE(area.region(0)->sections(), (QVector<QPoint>{{1800, 0}, {1800, 0}, {1200, 0}}));

    // An edit after the paste is a step of its own: two steps back give the first outline.
    QVERIFY(xy->model()->setData(xy->model()->index(0, ControlsTableModel::FirstColumn + 1), 1500,
                                 Qt::EditRole));
    const QString edited = area.area->content();
    QVERIFY(edited != pasted);
    area.area->undo();
    QCOMPARE(area.area->content(), pasted);
    area.area->undo();
    QCOMPARE(area.area->content(), before);
    QCOMPARE(area.region(0)->sections(), (QVector<QPoint>{{3000, 0}, {2000, 0}, {1200, 0}}));
    QCOMPARE(xy->model()->rowCount(), area.region(0)->vertexCount());
}

void TestRegionView::shortOrRefusedPasteKeepsTheSections_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("changes");

    QTest::newRow("more rows than a rectangle takes")
        << kSectioned << QStringLiteral("0,1000\n0,2000\n0,3000\n100,3000\n100,1000") << false;
    QTest::newRow("a rectangle's own table") << kSectioned << QString() << false;
    QTest::newRow("one row into a rectangle") << kSectioned << QStringLiteral("0,2800") << true;
    QTest::newRow("one row into a polygon")
        << kSectionedPolygon << QStringLiteral("0,2800") << true;
    QTest::newRow("no numbers") << kSectionedPolygon << QStringLiteral("x,y") << false;
}

void TestRegionView::shortOrRefusedPasteKeepsTheSections()
{
    QFETCH(QString, area);
    QFETCH(QString, text);
    QFETCH(bool, changes);

    RegionArea regions(area);
    RegionRig rig;
    rig.view.setRegion(regions.area->at(0).objectCast<RegionObject>());
    regions.area->resetUndoOperation();
    const QString before = regions.area->content();
    const QVector<QPoint> sections = regions.region(0)->sections();
    ControlsTable* xy = rig.view.tables().at(0);
    if (text.isEmpty()) {
        xy->copyAction()->trigger();
    } else {
        QGuiApplication::clipboard()->setText(text);
    }
    xy->pasteAction()->trigger();
    QCOMPARE(regions.area->canUndo(), changes);
    if (!changes) {
        QCOMPARE(regions.area->content(), before);
        return;
    }
    // The boundaries short of the new far edge stay; the farthest one follows the edge.
    const RegionObject* region = regions.region(0);
    int edge = region->center().x();
    for (const QPoint& point : region->points()) {
        edge = qMax(edge, point.x());
    }
    QCOMPARE(region->sections().size(), sections.size());
    QCOMPARE(region->sections().first(), QPoint(edge, 0));
    for (int i = 1; i < sections.size(); ++i) {
        QCOMPARE(region->sections().at(i), QPoint(qMin(sections.at(i).x(), edge), 0));
    }
    regions.area->undo();
    QCOMPARE(regions.area->content(), before);
}

QTEST_MAIN(TestRegionView)
#include "tst_regionview.moc"
