// The region editor over real areas and a real plot panel: tabs kept in step with the area,
// selection from the tab bar, the keyboard and the plot, tab icons, the drawing-tool rule and
// section support.
#include <QSignalSpy>
#include <QtTest>

#include "areaviewfixture.h"
#include "editor/regionactionmenu.h"
#include "framework/parametersmodel.h"
#include "framework/parametersview.h"

namespace {

const QString kThreeRegions = QStringLiteral(
    "Area=3\nType=3:Points=-1500,1000|-1500,3000|1500,3000|1500,1000\n"
    "Type=3:Points=-500,1500|-500,2500|500,2500|500,1500\n"
    "Type=2:Points=-3000,-500|-2000,500");
const QByteArray kAreaParameters = R"([
    {"name": "Delay", "widget_type": "spinbox", "title": {"en": "Output delay"},
     "default_value": 0, "values": [{"min": 0}, {"max": 5000}]}
])";

}  // namespace

class TestAreaView : public QObject
{
    Q_OBJECT

private slots:
    void init() { registerMouseTypes(); }
    void sameAreaTwiceChangesNothing();
    void tabsAndParameters_data();
    void tabsAndParameters();
    void disabledAreasDisableEveryPage_data();
    void disabledAreasDisableEveryPage();
    void outOfRangeIndexSelectsFirstTab_data();
    void outOfRangeIndexSelectsFirstTab();
    void shortcutsWrapAround_data();
    void shortcutsWrapAround();
    void plotClickPicksTheTopmostRegion_data();
    void plotClickPicksTheTopmostRegion();
    void tabsFollowTheRegionCount();
    void colourChangeRepaintsOnlyItsIcon();
    void drawingToolsForACentredPolygonOnly_data();
    void drawingToolsForACentredPolygonOnly();
    void sectionSupportOff();
    void nullAreaKeepsTheTabsWithoutRegions();
    void backgroundArea();
};

void TestAreaView::sameAreaTwiceChangesNothing()
{
    EditedArea area(kThreeRegions);
    EditorRig rig;
    rig.view.setArea(area.area);
    rig.tabs().setCurrentIndex(2);
    const QWidget* pages[] = {rig.page(0), rig.page(1), rig.page(2)};
    QSignalSpy selected(rig.view.regionActionMenu(), &RegionActionMenu::selectedIndexChanged);

    rig.view.setArea(area.area);

    QCOMPARE(rig.tabs().count(), 3);
    QCOMPARE(rig.tabs().currentIndex(), 2);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(rig.page(i), pages[i]);
    }
    QCOMPARE(selected.count(), 0);
}

void TestAreaView::tabsAndParameters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("withParameters");
    QTest::addColumn<int>("tabs");
    QTest::addColumn<bool>("parametersShown");

    QTest::newRow("three regions") << kThreeRegions << false << 3 << false;
    QTest::newRow("with area parameters") << kThreeRegions << true << 3 << true;
    QTest::newRow("no regions") << QStringLiteral("Area=3") << false << 0 << false;
    QTest::newRow("no regions, parameters") << QStringLiteral("Area=3") << true << 0 << true;
}

void TestAreaView::tabsAndParameters()
{
    QFETCH(QString, text);
    QFETCH(bool, withParameters);
    QFETCH(int, tabs);
    QFETCH(bool, parametersShown);

    EditedArea area(text);
    if (withParameters) {
        area.area->setParametersModel(QJsonDocument::fromJson(kAreaParameters).array());
    }
    EditorRig rig;
    rig.view.setArea(area.area);

    QCOMPARE(rig.tabs().count(), tabs);
    QCOMPARE(!rig.tabs().isHidden(), tabs > 0);
    auto* parameters = rig.view.findChild<ParametersView*>("parameters");
    QCOMPARE(!parameters->isHidden(), parametersShown);
    for (int i = 0; i < tabs; ++i) {
        QCOMPARE(rig.page(i)->region().data(), area.region(i));
        QCOMPARE(rig.tabs().tabText(i), area.region(i)->label());
        QVERIFY(rig.tabButton(i));
        const QColor shown = rig.tabButton(i)->icon().pixmap(24, 24).toImage().pixelColor(12, 12);
        const QColor color = area.region(i)->color();
        QVERIFY(qAbs(shown.red() - color.red()) + qAbs(shown.green() - color.green()) +
                    qAbs(shown.blue() - color.blue()) <=
                6);
    }
}

void TestAreaView::disabledAreasDisableEveryPage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("outputDemo");
    QTest::addColumn<bool>("editable");

    QTest::newRow("enabled area") << kThreeRegions << false << true;
    QTest::newRow("laser off") << QString(kThreeRegions).replace("Area=3", "Area=0") << false
                               << false;
    QTest::newRow("output demo") << kThreeRegions << true << false;
}

void TestAreaView::disabledAreasDisableEveryPage()
{
    QFETCH(QString, text);
    QFETCH(bool, outputDemo);
    QFETCH(bool, editable);

    EditedArea area(text);
    if (outputDemo) {
        area.area->setOutputDemo({3});
        area.area->setEnabled(false, true);
    }
    EditorRig rig;
    rig.view.setArea(area.area);

    QCOMPARE(rig.tabs().count(), 3);
    QCOMPARE(rig.view.isEnabled(), editable);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(rig.page(i)->isEnabled(), editable && i == rig.tabs().currentIndex());
        QCOMPARE(rig.page(i)->pointControl()->isVisible(),
                 editable && i == rig.tabs().currentIndex());
    }
}

void TestAreaView::outOfRangeIndexSelectsFirstTab_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("current");

    QTest::newRow("-1") << -1 << 0;
    QTest::newRow("tab count") << 3 << 0;
    QTest::newRow("last") << 2 << 2;
}

void TestAreaView::outOfRangeIndexSelectsFirstTab()
{
    QFETCH(int, index);
    QFETCH(int, current);

    EditedArea area(kThreeRegions);
    EditorRig rig;
    rig.view.setArea(area.area);
    rig.tabs().setCurrentIndex(1);

    QVERIFY(QMetaObject::invokeMethod(&rig.view, "regionSelected", Q_ARG(int, index)));

    QCOMPARE(rig.tabs().currentIndex(), current);
    QCOMPARE(rig.view.regionActionMenu()->selectedIndex(), current);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(rig.page(i)->isEnabled(), i == current);
    }
}

void TestAreaView::shortcutsWrapAround_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("back");
    QTest::addColumn<int>("to");

    QTest::newRow("Ctrl+Tab on the last tab") << 2 << false << 0;
    QTest::newRow("Ctrl+Tab") << 0 << false << 1;
    QTest::newRow("Ctrl+Shift+Tab on the first tab") << 0 << true << 2;
    QTest::newRow("Ctrl+Shift+Tab") << 2 << true << 1;
}

void TestAreaView::shortcutsWrapAround()
{
    QFETCH(int, from);
    QFETCH(bool, back);
    QFETCH(int, to);

    EditedArea area(kThreeRegions);
    EditorRig rig;
    rig.view.setArea(area.area);
    rig.view.show();
    QApplication::setActiveWindow(&rig.view);
    QVERIFY(QTest::qWaitForWindowActive(&rig.view));
    rig.tabs().setCurrentIndex(from);

    QTest::keyClick(&rig.view, Qt::Key_Tab,
                    back ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);

    QCOMPARE(rig.tabs().currentIndex(), to);
    QCOMPARE(rig.view.regionActionMenu()->selectedIndex(), to);
    QVERIFY(rig.page(to)->isEnabled());
    QVERIFY(!rig.page(from)->isEnabled());
}

void TestAreaView::plotClickPicksTheTopmostRegion_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<int>("selected");

    // Scene points: x ahead of the sensor, y to its left, as the unturned plot has them.
    QTest::newRow("inside both") << QPointF(2000, 0) << 1;
    QTest::newRow("inside the first only") << QPointF(1200, 1200) << 0;
    QTest::newRow("inside the rectangle") << QPointF(0, 2500) << 2;
    QTest::newRow("nowhere") << QPointF(4000, 4000) << 2;
}

void TestAreaView::plotClickPicksTheTopmostRegion()
{
    QFETCH(QPointF, point);
    QFETCH(int, selected);

    EditedArea area(kThreeRegions);
    EditorRig rig;
    rig.view.setArea(area.area);
    rig.tabs().setCurrentIndex(2);

    rig.view.selectRegionOn(point);

    QCOMPARE(rig.tabs().currentIndex(), selected);
    QVERIFY(rig.page(selected)->isEnabled());
}

void TestAreaView::tabsFollowTheRegionCount()
{
    EditedArea area(kThreeRegions);
    area.area->setRegionCount(2);
    EditorRig rig;
    rig.view.setArea(area.area);
    QCOMPARE(rig.tabs().count(), 2);
    QPointer<RegionView> second = rig.page(1);

    area.area->setRegionCount(3);
    QCOMPARE(rig.tabs().count(), 3);
    QCOMPARE(rig.page(1), second.data());
    QCOMPARE(rig.page(2)->region().data(), area.region(2));
    QCOMPARE(rig.tabs().tabText(2), area.region(2)->label());
    QVERIFY(rig.tabButton(2));

    area.area->setRegionCount(1);
    QCOMPARE(rig.tabs().count(), 1);
    QVERIFY(second.isNull());
    QCOMPARE(rig.page(0)->region().data(), area.region(0));
}

void TestAreaView::colourChangeRepaintsOnlyItsIcon()
{
    EditedArea area(kThreeRegions);
    EditorRig rig;
    rig.view.setArea(area.area);
    const qint64 first = rig.tabButton(0)->icon().cacheKey();
    const qint64 last = rig.tabButton(2)->icon().cacheKey();

    area.region(1)->setColor(QColor(10, 20, 250));

    QCOMPARE(rig.tabButton(0)->icon().cacheKey(), first);
    QCOMPARE(rig.tabButton(2)->icon().cacheKey(), last);
    QCOMPARE(rig.tabButton(1)->icon().pixmap(24, 24).toImage().pixelColor(5, 5),
             QColor(10, 20, 250));
}

void TestAreaView::drawingToolsForACentredPolygonOnly_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QPoint>("centre");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("polygon at the sensor") << 0 << QPoint() << true;
    QTest::newRow("shifted polygon") << 0 << QPoint(500, 0) << false;
    QTest::newRow("rectangle") << 2 << QPoint() << false;
}

void TestAreaView::drawingToolsForACentredPolygonOnly()
{
    QFETCH(int, tab);
    QFETCH(QPoint, centre);
    QFETCH(bool, enabled);

    EditedArea area(kThreeRegions);
    EditorRig rig;
    rig.view.setArea(area.area);
    rig.tabs().setCurrentIndex(1);
    QVERIFY(rig.drawToolsEnabled());

    rig.tabs().setCurrentIndex(tab);
    if (!centre.isNull()) {
        area.region(tab)->setCenter(centre);
        QCOMPARE(area.region(tab)->center(), centre);
    }
    QCOMPARE(rig.drawToolsEnabled(), enabled);
}

void TestAreaView::sectionSupportOff()
{
    EditedArea area(kThreeRegions);
    area.area->setParametersModel(QJsonDocument::fromJson(kAreaParameters).array());
    area.area->setRegionCount(2);
    area.area->parametersManager()->setValue(QStringLiteral("Delay"), 5);
    EditorRig rig;
    rig.view.setArea(area.area);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(rig.page(i)->extraTab()->count(), 3);
    }

    rig.view.setSectionModeSupport(false);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(rig.page(i)->extraTab()->count(), 2);
        QCOMPARE(rig.page(i)->extraTab()->tabText(1), QStringLiteral("Teaching"));
    }
    QCOMPARE(area.area->parametersManager()->value(QStringLiteral("Delay")).toInt(), 0);

    // Only a change resets: the information is announced again and again.
    area.area->parametersManager()->setValue(QStringLiteral("Delay"), 5);
    rig.view.setSectionModeSupport(false);
    QCOMPARE(area.area->parametersManager()->value(QStringLiteral("Delay")).toInt(), 5);

    area.area->setRegionCount(3);
    QCOMPARE(rig.page(2)->extraTab()->count(), 2);

    rig.view.setSectionModeSupport(true);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(rig.page(i)->extraTab()->tabText(1), QStringLiteral("Sections"));
    }
}

void TestAreaView::nullAreaKeepsTheTabsWithoutRegions()
{
    EditedArea area(kThreeRegions);
    EditorRig rig;
    rig.view.setArea(area.area);
    rig.view.setArea(nullptr);

    QCOMPARE(rig.tabs().count(), 3);
    for (int i = 0; i < 3; ++i) {
        QVERIFY(rig.page(i)->region().isNull());
        QVERIFY(!rig.page(i)->isEnabled());
        QVERIFY(!rig.page(i)->regionPathView()->isVisible());
    }
    // A plot click without an area selects nothing.
    rig.view.selectRegionOn(QPointF(2000, 0));
    QCOMPARE(rig.tabs().currentIndex(), 0);
}

void TestAreaView::backgroundArea()
{
    EditedArea area(kThreeRegions);
    EditedArea background(kThreeRegions);
    EditorRig rig;
    rig.view.setBackgroundArea(background.area);
    QCOMPARE(rig.view.backgroundGroup()->childItems().size(), 3);
    QVERIFY(rig.view.backgroundGroup()->isVisible());
    const auto* item =
        qgraphicsitem_cast<QGraphicsPathItem*>(rig.view.backgroundGroup()->childItems().at(1));
    QCOMPARE(item->brush().color().alpha(), 100);
    QCOMPARE(item->path(), background.region(1)->path());

    rig.view.setArea(background.area);
    QVERIFY(!rig.view.backgroundGroup()->isVisible());
    rig.view.setArea(area.area);
    QVERIFY(rig.view.backgroundGroup()->isVisible());

    // Editing the background area and then another one used to cut the background's link.
    background.region(1)->moveVertex(0, QPointF(-600, 1400));
    background.area->setRegionColor(1, Qt::black);
    QCOMPARE(item->path(), background.region(1)->path());
    QCOMPARE(item->brush().color(), QColor(0, 0, 0, 100));
}

QTEST_MAIN(TestAreaView)
#include "tst_areaview.moc"
