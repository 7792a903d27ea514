// The region action menu on real areas: when its actions are offered, the copy buffer shared
// across areas, and what each action does to the region.
#include <QSignalSpy>
#include <QtTest>

#include "editor/regionactionmenu.h"
#include "regionfixture.h"

namespace {

const QString kThreePolygons = QStringLiteral(
    "Area=2\nType=3:Points=-1500,1000|-1500,3000|0,4000|1500,3000|1500,1000\n"
    "Type=3:Points=-500,1500|-500,2500|500,2500|500,1500\n"
    "Type=3:Points=-300,800|500,800|0,1200");
const QString kWithDependent = QStringLiteral(
    "Area=2\nType=3:Points=-1000,1000|-1000,3000|1000,3000|1000,1000\nType=17:Points=0,2000");

}  // namespace

Q_DECLARE_METATYPE(RegionActionMenu::RegionAction)

class TestRegionActionMenu : public QObject
{
    Q_OBJECT

private slots:
    void enableStates_data();
    void enableStates();
    void newAreaResetsTheSelection();
    void pasteIntoAnotherAreaKeepsTheId();
    void cutAndDeleteEmptyTheRegion_data();
    void cutAndDeleteEmptyTheRegion();
    void flips_data();
    void flips();
};

void TestRegionActionMenu::enableStates_data()
{
    QTest::addColumn<bool>("withArea");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("copied");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<bool>("pasting");

    QTest::newRow("no area") << false << 0 << false << false << false;
    QTest::newRow("no region selected") << true << -1 << false << false << false;
    QTest::newRow("index beyond the regions") << true << 3 << false << false << false;
    QTest::newRow("nothing copied yet") << true << 1 << false << true << false;
    QTest::newRow("after a copy") << true << 1 << true << true << true;
}

void TestRegionActionMenu::enableStates()
{
    QFETCH(bool, withArea);
    QFETCH(int, index);
    QFETCH(bool, copied);
    QFETCH(bool, editing);
    QFETCH(bool, pasting);

    RegionArea area(kThreePolygons);
    RegionActionMenu menu;
    if (withArea) {
        menu.setArea(area.area);
    }
    if (copied) {
        menu.setSelectedIndex(0);
        menu.action(RegionActionMenu::CopyAction)->trigger();
    }
    menu.setSelectedIndex(index);

    for (auto id :
         {RegionActionMenu::CopyAction, RegionActionMenu::CutAction, RegionActionMenu::DeleteAction,
          RegionActionMenu::HorizontalFlipAction, RegionActionMenu::VerticalFlipAction}) {
        QCOMPARE(menu.action(id)->isEnabled(), editing);
    }
    QCOMPARE(menu.action(RegionActionMenu::PasteAction)->isEnabled(), pasting);
}

void TestRegionActionMenu::newAreaResetsTheSelection()
{
    RegionArea first(kThreePolygons);
    RegionArea second(kThreePolygons);
    RegionActionMenu menu;
    QSignalSpy changed(&menu, &RegionActionMenu::selectedIndexChanged);

    menu.setArea(first.area);
    QCOMPARE(changed.count(), 0);
    menu.setSelectedIndex(2);
    QCOMPARE(changed.count(), 1);

    menu.setArea(second.area);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.last().first().toInt(), -1);
    QCOMPARE(menu.selectedIndex(), -1);
    QVERIFY(!menu.action(RegionActionMenu::CopyAction)->isEnabled());

    menu.setArea(first.area);
    QCOMPARE(changed.count(), 2);
}

void TestRegionActionMenu::pasteIntoAnotherAreaKeepsTheId()
{
    RegionArea source(kThreePolygons);
    RegionArea target(kThreePolygons);
    source.region(0)->setCenter(QPoint(200, 100));
    RegionActionMenu menu;
    menu.setArea(source.area);
    menu.setSelectedIndex(0);
    menu.action(RegionActionMenu::CopyAction)->trigger();

    menu.setArea(target.area);
    menu.setSelectedIndex(2);
    QVERIFY(menu.action(RegionActionMenu::PasteAction)->isEnabled());
    menu.action(RegionActionMenu::PasteAction)->trigger();

    RegionObject* pasted = target.region(2);
    QCOMPARE(pasted->id(), 2);
    QCOMPARE(pasted->points(), source.region(0)->points());
    QCOMPARE(pasted->center(), source.region(0)->center());
    QCOMPARE(pasted->typeValue(), source.region(0)->typeValue());
    QCOMPARE(target.region(0)->points(), RegionArea(kThreePolygons).region(0)->points());
}

void TestRegionActionMenu::cutAndDeleteEmptyTheRegion_data()
{
    QTest::addColumn<RegionActionMenu::RegionAction>("action");
    QTest::addColumn<bool>("buffered");

    QTest::newRow("cut") << RegionActionMenu::CutAction << true;
    QTest::newRow("delete") << RegionActionMenu::DeleteAction << false;
}

void TestRegionActionMenu::cutAndDeleteEmptyTheRegion()
{
    QFETCH(RegionActionMenu::RegionAction, action);
    QFETCH(bool, buffered);

    RegionArea area(kThreePolygons);
    RegionObject* region = area.region(1);
    region->setCenter(QPoint(300, 0));
    const QString before = region->content();
    RegionActionMenu menu;
    menu.setArea(area.area);
    menu.setSelectedIndex(1);

    menu.action(action)->trigger();

    QCOMPARE(region->center(), QPoint());
    QCOMPARE(region->vertexCount(), 1);
    QCOMPARE(menu.copyBuffer(), buffered ? before : QString());
    QCOMPARE(menu.action(RegionActionMenu::PasteAction)->isEnabled(), buffered);
    if (buffered) {
        menu.action(RegionActionMenu::PasteAction)->trigger();
        QCOMPARE(region->content(), before);
    }
}

void TestRegionActionMenu::flips_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    QTest::addColumn<RegionActionMenu::RegionAction>("action");
    QTest::addColumn<bool>("changes");

    QTest::newRow("polygon, horizontally")
        << kThreePolygons << 2 << RegionActionMenu::HorizontalFlipAction << true;
    QTest::newRow("polygon, vertically")
        << kThreePolygons << 2 << RegionActionMenu::VerticalFlipAction << true;
    QTest::newRow("dependent, horizontally")
        << kWithDependent << 1 << RegionActionMenu::HorizontalFlipAction << false;
    // The vertical flip used to mirror a dependent region all the same.
    QTest::newRow("dependent, vertically")
        << kWithDependent << 1 << RegionActionMenu::VerticalFlipAction << false;
}

void TestRegionActionMenu::flips()
{
    QFETCH(QString, text);
    QFETCH(int, index);
    QFETCH(RegionActionMenu::RegionAction, action);
    QFETCH(bool, changes);

    RegionArea area(text);
    RegionObject* region = area.region(index);
    const QString before = region->content();
    RegionActionMenu menu;
    menu.setArea(area.area);
    menu.setSelectedIndex(index);

    menu.action(action)->trigger();

    QCOMPARE(region->content() != before, changes);
}

QTEST_MAIN(TestRegionActionMenu)
#include "tst_regionactionmenu.moc"
