// The region type buttons over real regions: which kinds may be clicked, the checked kind, and
// the rules for dependent kinds under a shifted or sectioned master.
#include <QButtonGroup>
#include <QGroupBox>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QToolButton>
#include <QtTest>

#include "editor/regiontypeselector.h"
#include "editorregions.h"

using Points = QVector<QPoint>;
using Kinds = QList<int>;

namespace {

const Points kOnePoint{{2000, 500}};

const QMap<int, QString> kButtons{{1, "ARC_TYPE_BUTTON"},
                                  {2, "RECT_TYPE_BUTTON"},
                                  {3, "POLYGON_TYPE_BUTTON"},
                                  {17, "FAN_TYPE_BUTTON"},
                                  {18, "STRAIGHT_TYPE_BUTTON"},
                                  {19, "RATIO_TYPE_BUTTON"},
                                  {33, "ARC_MULTI_TYPE_BUTTON"},
                                  {34, "RECT_MULTI_TYPE_BUTTON"},
                                  {35, "POLYGON_MULTI_TYPE_BUTTON"},
                                  {65, "ARC_EXCLUDE_TYPE_BUTTON"},
                                  {66, "RECT_EXCLUDE_TYPE_BUTTON"},
                                  {67, "POLYGON_EXCLUDE_TYPE_BUTTON"}};

/// A master region of `type` and a second region of `ownType` that depends on it.
struct Pair
{
    Pair(int masterType, int ownType)
        : master(makeRegion(masterType, {{3000, 1000}, {3000, -1000}}))
        , region(makeRegion(3, kOnePoint))
    {
        region->setMasterRegion(master);
        region->setType(RegionType::RegionTypeEnum(ownType));
    }

    QSharedPointer<RegionObject> master;
    QSharedPointer<RegionObject> region;
};

QToolButton* button(const RegionTypeSelector& selector, int type)
{
    return selector.findChild<QToolButton*>(kButtons.value(type));
}

Kinds enabledButtons(const RegionTypeSelector& selector)
{
    Kinds kinds;
    for (auto it = kButtons.cbegin(); it != kButtons.cend(); ++it) {
        if (button(selector, it.key())->isEnabled()) {
            kinds << it.key();
        }
    }
    return kinds;
}

QGroupBox* group(const RegionTypeSelector& selector, const char* name)
{
    return selector.findChild<QGroupBox*>(QLatin1String(name));
}

int page(const RegionTypeSelector& selector, const char* name)
{
    return selector.findChild<QStackedWidget*>(QLatin1String(name))->currentIndex();
}

}  // namespace

class TestRegionTypeSelector : public QObject
{
    Q_OBJECT

private slots:
    void buttons();
    void enabledKinds_data();
    void enabledKinds();
    void shiftedMaster_data();
    void shiftedMaster();
    void firstRegionLosesALeftoverDependentKind();
    void sectionedMasterForcesStraight();
    void excludedSupportSwapsThePages();
    void checkingTheCurrentKindEmitsNoToggle();
    void clicksSetTheKind();
    void followsOnlyTheRegionItShows();
};

void TestRegionTypeSelector::buttons()
{
    RegionTypeSelector selector;
    QCOMPARE(selector.objectName(), QStringLiteral("RegionTypeSelector"));
    for (auto it = kButtons.cbegin(); it != kButtons.cend(); ++it) {
        QToolButton* found = button(selector, it.key());
        QVERIFY2(found, qPrintable(it.value()));
        QCOMPARE(found->group()->id(found), it.key());
        QVERIFY(found->isCheckable());
        QVERIFY(!found->autoRaise());
        QVERIFY(!found->icon().isNull());
        QVERIFY(found->toolTip().isEmpty());
        QCOMPARE(found->iconSize(), QSize(24, 24));
        QCOMPARE(found->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    }
    QVERIFY(button(selector, 1)->group()->exclusive());
    QCOMPARE(button(selector, 18)->text(), QStringLiteral("Straight"));
    QCOMPARE(group(selector, "dependentGroupBox")->title(), QStringLiteral("Dependent"));
    QCOMPARE(group(selector, "excludeGroupBox")->title(), QStringLiteral("Exclusion"));
    QCOMPARE(page(selector, "undependStackedWidget"), 0);
    QCOMPARE(page(selector, "extraStackedWidget"), 0);
    QVERIFY(selector.detachedDependentActive());
}

void TestRegionTypeSelector::enabledKinds_data()
{
    QTest::addColumn<int>("masterType");
    QTest::addColumn<int>("type");
    QTest::addColumn<Kinds>("enabled");
    QTest::addColumn<int>("checked");

    constexpr int none = 0;
    QTest::newRow("first region, single kind") << none << 3 << Kinds{1, 2, 3, 33, 34, 35} << 3;
    QTest::newRow("first region, sectioned kind")
        << none << 34 << Kinds{1, 2, 3, 33, 34, 35, 65, 66, 67} << 34;
    QTest::newRow("second region, single kind")
        << 3 << 1 << Kinds{1, 2, 3, 17, 18, 19, 33, 34, 35, 65, 66, 67} << 1;
    QTest::newRow("second region, dependent kind")
        << 2 << 19 << Kinds{1, 2, 3, 17, 18, 19, 33, 34, 35, 65, 66, 67} << 19;
    QTest::newRow("second region, excluded kind: no single independent kind")
        << 3 << 67 << Kinds{17, 18, 19, 33, 34, 35, 65, 66, 67} << 67;
    QTest::newRow("second region under a sectioned master: Straight alone")
        << 35 << 3 << Kinds{18} << 18;
}

void TestRegionTypeSelector::enabledKinds()
{
    QFETCH(int, masterType);
    QFETCH(int, type);
    QFETCH(Kinds, enabled);
    QFETCH(int, checked);

    QSharedPointer<RegionObject> master;
    QSharedPointer<RegionObject> region;
    if (masterType == 0) {
        region = makeRegion(type, kOnePoint);
    } else {
        const Pair pair(masterType, type);
        master = pair.master;
        region = pair.region;
    }
    RegionTypeSelector selector;
    selector.setRegion(region.data());

    QCOMPARE(enabledButtons(selector), enabled);
    QCOMPARE(int(region->typeValue()), checked);
    QCOMPARE(button(selector, checked)->group()->checkedId(), checked);
    // Apart from the selector's own rules, the region's decide.
    if (masterType == 0 || masterType == 3 || masterType == 2) {
        for (auto it = kButtons.cbegin(); it != kButtons.cend(); ++it) {
            const bool groupEnabled = button(selector, it.key())->parentWidget()->isEnabled();
            if (groupEnabled) {
                QCOMPARE(button(selector, it.key())->isEnabled(),
                         region->isTypeAllowed(RegionType::RegionTypeEnum(it.key())));
            }
        }
    }
}

void TestRegionTypeSelector::shiftedMaster_data()
{
    QTest::addColumn<QPoint>("masterCentre");
    QTest::addColumn<bool>("detachedDependents");
    QTest::addColumn<bool>("available");

    QTest::newRow("master at the sensor") << QPoint() << false << true;
    QTest::newRow("shifted master, detached dependents") << QPoint(100, 0) << true << true;
    QTest::newRow("shifted master, no detached dependents") << QPoint(100, 0) << false << false;
}

void TestRegionTypeSelector::shiftedMaster()
{
    QFETCH(QPoint, masterCentre);
    QFETCH(bool, detachedDependents);
    QFETCH(bool, available);

    Pair pair(3, 17);
    pair.master->setCenter(masterCentre);
    QCOMPARE(pair.master->center(), masterCentre);
    RegionTypeSelector selector;
    selector.setRegion(pair.region.data());
    QVERIFY(group(selector, "dependentGroupBox")->isEnabled());
    QCOMPARE(int(pair.region->typeValue()), 17);

    selector.setDetachedDependentActive(detachedDependents);
    QCOMPARE(group(selector, "dependentGroupBox")->isEnabled(), available);
    // A fan that may no longer depend on its master goes back to the default kind.
    QCOMPARE(int(pair.region->typeValue()), available ? 17 : 3);
    QCOMPARE(button(selector, 17)->isEnabled(), available);
}

void TestRegionTypeSelector::firstRegionLosesALeftoverDependentKind()
{
    const auto region = makeRegion(17, kOnePoint);
    RegionTypeSelector selector;
    selector.setRegion(region.data());
    QVERIFY(!group(selector, "dependentGroupBox")->isEnabled());
    QCOMPARE(int(region->typeValue()), 3);
    QVERIFY(button(selector, 3)->isChecked());

    // A default kind that is itself dependent is reset to once, not for ever.
    const auto odd = makeRegion(17, kOnePoint);
    odd->setDefaultType(RegionType::FanType);
    RegionTypeSelector other;
    other.setRegion(odd.data());
    QCOMPARE(int(odd->typeValue()), 17);
}

void TestRegionTypeSelector::sectionedMasterForcesStraight()
{
    // The second region first takes a fan of its own.
    Pair pair(3, 17);
    RegionTypeSelector selector;
    selector.setRegion(pair.region.data());
    QCOMPARE(int(pair.region->typeValue()), 17);

    // A sectioned master of one section: the region itself would keep its fan.
    pair.master->setType(RegionType::PolygonMultiType);
    QCOMPARE(pair.master->sectionCount(), 1);
    QCOMPARE(int(pair.region->typeValue()), 18);
    QVERIFY(button(selector, 18)->isChecked());
    QVERIFY(!button(selector, 17)->isEnabled());
    QVERIFY(!button(selector, 19)->isEnabled());

    // Fan stays out of reach: a click on it changes nothing.
    button(selector, 17)->click();
    QCOMPARE(int(pair.region->typeValue()), 18);
}

void TestRegionTypeSelector::excludedSupportSwapsThePages()
{
    Pair pair(3, 3);
    RegionTypeSelector selector;
    selector.setRegion(pair.region.data());
    QCOMPARE(page(selector, "extraStackedWidget"), 0);

    pair.region->setExcludedSupport(true);
    QCOMPARE(page(selector, "extraStackedWidget"), 1);

    const auto other = makeRegion(3, kOnePoint);
    other->setExcludedSupport(true);
    RegionTypeSelector fresh;
    fresh.setRegion(other.data());
    QCOMPARE(page(fresh, "extraStackedWidget"), 1);

    // The page switches need no region.
    RegionTypeSelector empty;
    empty.setExcluded(true);
    empty.setSectionsMode(true);
    QCOMPARE(page(empty, "extraStackedWidget"), 1);
    QCOMPARE(page(empty, "undependStackedWidget"), 1);
    empty.setSectionsMode(false);
    QCOMPARE(page(empty, "undependStackedWidget"), 0);
}

void TestRegionTypeSelector::checkingTheCurrentKindEmitsNoToggle()
{
    const auto region = makeRegion(2, kOnePoint);
    RegionTypeSelector selector;
    QSignalSpy toggled(button(selector, 2), &QAbstractButton::toggled);
    QSignalSpy clicked(button(selector, 2)->group(), &QButtonGroup::idClicked);
    selector.setRegion(region.data());
    QVERIFY(button(selector, 2)->isChecked());
    QCOMPARE(toggled.count(), 0);
    QCOMPARE(clicked.count(), 0);

    // A click on the checked kind leaves the region as it was.
    QSignalSpy changed(region.data(), &AbstractRegionObject::regionChanged);
    button(selector, 2)->click();
    QCOMPARE(changed.count(), 0);
}

void TestRegionTypeSelector::clicksSetTheKind()
{
    const auto region = makeRegion(3, kOnePoint);
    RegionTypeSelector selector;
    selector.setRegion(region.data());
    button(selector, 1)->click();
    QCOMPARE(int(region->typeValue()), 1);
    QVERIFY(button(selector, 1)->isChecked());
    button(selector, 35)->click();
    QCOMPARE(int(region->typeValue()), 35);
}

void TestRegionTypeSelector::followsOnlyTheRegionItShows()
{
    Pair first(3, 17);
    const auto second = makeRegion(3, kOnePoint);
    RegionTypeSelector selector;
    selector.setRegion(first.region.data());
    selector.setRegion(second.data());
    QVERIFY(!group(selector, "dependentGroupBox")->isEnabled());

    // The old region and its master no longer reach the buttons or the region shown.
    first.region->setType(RegionType::ArcType);
    first.master->setType(RegionType::RectangleType);
    QVERIFY(button(selector, 3)->isChecked());
    button(selector, 2)->click();
    QCOMPARE(int(second->typeValue()), 2);
    QCOMPARE(int(first.region->typeValue()), 1);

    // Without a region the buttons change nothing.
    selector.setRegion(nullptr);
    button(selector, 1)->click();
    QCOMPARE(int(second->typeValue()), 2);
}

QTEST_MAIN(TestRegionTypeSelector)
#include "tst_regiontypeselector.moc"
