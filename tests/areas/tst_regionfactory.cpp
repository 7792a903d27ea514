// The region factory: numbering and linking an area's regions, and switching their kinds when
// sections or excluded regions are turned on or off.
#include <QtTest>

#include "areas/regionfactory.h"
#include "areas/regionobject.h"
#include "framework/parametersmodel.h"

using Regions = QVector<QSharedPointer<AbstractRegionObject>>;

namespace {

Regions makeRegions(RegionFactory& factory, const QVector<int>& kinds, bool excludedSupport)
{
    Regions regions;
    for (int i = 0; i < kinds.size(); ++i) {
        QSharedPointer<AbstractRegionObject> region(factory.createRegion(i));
        region->setMaxRange(5000);
        region->setExcludedSupport(excludedSupport);
        regions.append(region);
    }
    factory.linkRegions(1, &regions);
    for (int i = 0; i < kinds.size(); ++i) {
        auto* region = static_cast<RegionObject*>(regions.at(i).data());
        region->addVertex(QPointF(1000 + 1000 * i, 500));
        region->setType(RegionType::RegionTypeEnum(kinds.at(i)));
    }
    return regions;
}

RegionObject* regionAt(const Regions& regions, int index)
{
    return static_cast<RegionObject*>(regions.at(index).data());
}

QVector<int> kindsOf(const Regions& regions)
{
    QVector<int> kinds;
    for (int i = 0; i < regions.size(); ++i) {
        kinds.append(int(regionAt(regions, i)->typeValue()));
    }
    return kinds;
}

QVector<int> defaultKindsOf(const Regions& regions)
{
    QVector<int> kinds;
    for (int i = 0; i < regions.size(); ++i) {
        kinds.append(int(regionAt(regions, i)->defaultType()));
    }
    return kinds;
}

}  // namespace

class TestRegionFactory : public QObject
{
    Q_OBJECT

private slots:
    void createsRegionsWithTheirOwnModel();
    void linking();
    void modes_data();
    void modes();
};

void TestRegionFactory::createsRegionsWithTheirOwnModel()
{
    RegionFactory factory;
    QScopedPointer<AbstractRegionObject> first(factory.createRegion(0));
    QScopedPointer<AbstractRegionObject> second(factory.createRegion(0));
    auto* a = qobject_cast<RegionObject*>(first.data());
    auto* b = qobject_cast<RegionObject*>(second.data());
    QVERIFY(a && b);
    QVERIFY(a->parametersManager());
    QVERIFY(a->parametersManager() != b->parametersManager());
    QVERIFY(!a->parent());
}

void TestRegionFactory::linking()
{
    RegionFactory factory;
    Regions regions = makeRegions(factory, {3, 3, 3}, false);
    QCOMPARE(regionAt(regions, 0)->id(), 0);
    QCOMPARE(regionAt(regions, 2)->id(), 2);
    QVERIFY(regionAt(regions, 0)->masterRegion().isNull());
    QCOMPARE(regionAt(regions, 1)->masterRegion().data(), regionAt(regions, 0));
    QCOMPARE(regionAt(regions, 2)->masterRegion().data(), regionAt(regions, 1));

    regions.remove(1);
    factory.linkRegions(1, &regions);
    QCOMPARE(regionAt(regions, 1)->id(), 1);
    QCOMPARE(regionAt(regions, 1)->masterRegion().data(), regionAt(regions, 0));
}

void TestRegionFactory::modes_data()
{
    QTest::addColumn<QVector<int>>("kinds");
    QTest::addColumn<bool>("excludedSupport");
    QTest::addColumn<QVector<int>>("modes");
    QTest::addColumn<QVector<int>>("expected");
    QTest::addColumn<QVector<int>>("defaults");

    QTest::newRow("sections on: first becomes sectioned, the rest stay straight")
        << QVector<int>{3, 18, 18} << false << QVector<int>{1} << QVector<int>{35, 18, 18}
        << QVector<int>{3, 3, 3};
    QTest::newRow("sections on: a kind refused after a sectioned master becomes straight")
        << QVector<int>{3, 3} << false << QVector<int>{1} << QVector<int>{35, 18}
        << QVector<int>{3, 3};
    QTest::newRow("sections off after on") << QVector<int>{3, 18} << false << QVector<int>{1, 0}
                                           << QVector<int>{3, 18} << QVector<int>{3, 3};
    QTest::newRow("unknown mode counts as sections off")
        << QVector<int>{35} << false << QVector<int>{7} << QVector<int>{3} << QVector<int>{3};
    QTest::newRow("excluded on: every region but the first masks")
        << QVector<int>{3, 3, 3} << true << QVector<int>{11} << QVector<int>{3, 67, 67}
        << QVector<int>{3, 67, 67};
    QTest::newRow("excluded on keeps the shape") << QVector<int>{3, 1} << true << QVector<int>{11}
                                                 << QVector<int>{3, 65} << QVector<int>{3, 67};
    QTest::newRow("excluded off after on") << QVector<int>{3, 3, 3} << true << QVector<int>{11, 10}
                                           << QVector<int>{3, 3, 3} << QVector<int>{3, 3, 3};
    QTest::newRow("excluded on without support changes nothing")
        << QVector<int>{3, 3} << false << QVector<int>{11} << QVector<int>{3, 3}
        << QVector<int>{3, 3};
}

void TestRegionFactory::modes()
{
    QFETCH(QVector<int>, kinds);
    QFETCH(bool, excludedSupport);
    QFETCH(QVector<int>, modes);
    QFETCH(QVector<int>, expected);
    QFETCH(QVector<int>, defaults);

    RegionFactory factory;
    Regions regions = makeRegions(factory, kinds, excludedSupport);
    for (const int mode : modes) {
        factory.applyRegionMode(1, &regions, mode);
    }
    QCOMPARE(kindsOf(regions), expected);
    QCOMPARE(defaultKindsOf(regions), defaults);
}

QTEST_GUILESS_MAIN(TestRegionFactory)
#include "tst_regionfactory.moc"
