// Section boundaries of the sectioned kinds and what they hand to their inner kind.
#include <QtTest>
#include <memory>

#include "areas/kinds/regionmultitype.h"
#include "areas/kinds/regionrectanglemultitype.h"
#include "areas/kinds/regiontypefactory.h"

using Points = QVector<QPoint>;

class TestSectionedKinds : public QObject
{
    Q_OBJECT

private slots:
    void normaliseSections_data();
    void normaliseSections();
    void addSection_data();
    void addSection();
    void moveSection_data();
    void moveSection();
    void removeSection_data();
    void removeSection();
    void arcSectionLimit_data();
    void arcSectionLimit();
    void innerKindIsNotCutByTheMastersSections();
    void sectionedThroughTheMasterChain();
};

// A sectioned fan whose point sits at x = 4000: its sections end at 4000.
static const Points kFanPoint{{4000, 0}};

static std::unique_ptr<RegionMultiType> sectioned(int number, int maxSections = 4)
{
    std::unique_ptr<RegionMultiType> made(static_cast<RegionMultiType*>(
        RegionTypeFactory().create(RegionType::RegionTypeEnum(number))));
    made->setMaxSections(maxSections);
    return made;
}

static Points boundaries(std::initializer_list<int> xs, int y = 0)
{
    Points points;
    for (const int x : xs) {
        points.append(QPoint(x, y));
    }
    return points;
}

void TestSectionedKinds::normaliseSections_data()
{
    QTest::addColumn<Points>("sections");
    QTest::addColumn<QPoint>("centre");
    QTest::addColumn<Points>("normalised");
    QTest::newRow("farthest moved to the limit")
        << boundaries({1000, 2500, 9000}) << QPoint() << boundaries({1000, 2500, 4000});
    QTest::newRow("farthest inside is still moved to the limit")
        << boundaries({3000, 1000}) << QPoint() << boundaries({4000, 1000});
    QTest::newRow("empty gets one boundary at the limit")
        << Points() << QPoint() << boundaries({4000});
    QTest::newRow("boundaries held ahead of the centre and put on its line")
        << Points{{-300, 7}, {2000, 9}} << QPoint(100, 50) << Points{{100, 50}, {4000, 50}};
}

void TestSectionedKinds::normaliseSections()
{
    QFETCH(Points, sections);
    QFETCH(QPoint, centre);
    QFETCH(Points, normalised);
    QCOMPARE(sectioned(49)->normaliseSections(sections, kFanPoint, centre), normalised);
}

void TestSectionedKinds::addSection_data()
{
    QTest::addColumn<Points>("sections");
    QTest::addColumn<int>("maxSections");
    QTest::addColumn<QPoint>("section");
    QTest::addColumn<Points>("result");
    QTest::newRow("added inside the limit")
        << boundaries({4000}) << 4 << QPoint(1000, 0) << boundaries({4000, 1000});
    QTest::newRow("at the limit refused")
        << boundaries({1000, 4000}) << 4 << QPoint(4000, 0) << boundaries({1000, 4000});
    QTest::newRow("equal to a boundary refused")
        << boundaries({1000, 4000}) << 4 << QPoint(1000, 0) << boundaries({1000, 4000});
    // Adding ignored the sensor's section count that moving and reading respect.
    QTest::newRow("beyond the maximum count refused")
        << boundaries({1000, 2000, 4000}) << 3 << QPoint(3000, 0) << boundaries({1000, 2000, 4000});
    QTest::newRow("one below the maximum count accepted")
        << boundaries({1000, 4000}) << 3 << QPoint(3000, 0) << boundaries({1000, 4000, 3000});
}

void TestSectionedKinds::addSection()
{
    QFETCH(Points, sections);
    QFETCH(int, maxSections);
    QFETCH(QPoint, section);
    QFETCH(Points, result);
    QCOMPARE(sectioned(49, maxSections)->addSection(sections, kFanPoint, QPoint(), section),
             result);
}

void TestSectionedKinds::moveSection_data()
{
    QTest::addColumn<Points>("sections");
    QTest::addColumn<int>("maxSections");
    QTest::addColumn<int>("index");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<Points>("result");
    QTest::newRow("inner boundary moves")
        << boundaries({1000, 4000}) << 4 << 0 << QPoint(2000, 9) << boundaries({2000, 4000});
    QTest::newRow("far edge moved inwards leaves a boundary at the limit")
        << boundaries({1000, 4000}) << 4 << 1 << QPoint(3000, 0) << boundaries({1000, 3000, 4000});
    QTest::newRow("far edge moved inwards at the maximum count refused")
        << boundaries({1000, 4000}) << 2 << 1 << QPoint(3000, 0) << boundaries({1000, 4000});
    QTest::newRow("onto the limit refused")
        << boundaries({1000, 4000}) << 4 << 0 << QPoint(4000, 0) << boundaries({1000, 4000});
    QTest::newRow("onto another boundary refused")
        << boundaries({1000, 2000, 4000}) << 4 << 0 << QPoint(2000, 0)
        << boundaries({1000, 2000, 4000});
}

void TestSectionedKinds::moveSection()
{
    QFETCH(Points, sections);
    QFETCH(int, maxSections);
    QFETCH(int, index);
    QFETCH(QPoint, position);
    QFETCH(Points, result);
    QCOMPARE(
        sectioned(50, maxSections)->moveSection(sections, kFanPoint, QPoint(), index, position),
        result);
}

void TestSectionedKinds::removeSection_data()
{
    QTest::addColumn<Points>("sections");
    QTest::addColumn<int>("index");
    QTest::addColumn<Points>("result");
    QTest::newRow("inner boundary")
        << boundaries({1000, 2500, 4000}) << 0 << boundaries({2500, 4000});
    QTest::newRow("far edge: the next farthest becomes it")
        << boundaries({1000, 2500, 4000}) << 2 << boundaries({1000, 4000});
    QTest::newRow("index outside only normalises")
        << boundaries({1000, 9000}) << 7 << boundaries({1000, 4000});
}

void TestSectionedKinds::removeSection()
{
    QFETCH(Points, sections);
    QFETCH(int, index);
    QFETCH(Points, result);
    const auto made = sectioned(51);
    QCOMPARE(made->removeSection(sections, kFanPoint, QPoint(), index), result);
    if (index < sections.size()) {
        QCOMPARE(made->removeSectionAt(sections, kFanPoint, QPoint(), sections.at(index)), result);
    }
}

void TestSectionedKinds::arcSectionLimit_data()
{
    QTest::addColumn<Points>("points");
    QTest::addColumn<QPoint>("centre");
    QTest::addColumn<int>("limit");
    QTest::newRow("ends on both sides reach one radius ahead")
        << Points{{600, 800}, {600, -800}} << QPoint() << 1000;
    QTest::newRow("ends on both sides of a shifted centre")
        << Points{{1600, 800}, {1600, -800}} << QPoint(1000, 0) << 2000;
    QTest::newRow("ends on one side reach the larger x")
        << Points{{600, 800}, {-800, 600}} << QPoint() << 600;
    QTest::newRow("an end on the centre's line counts as one side")
        << Points{{1000, 0}, {0, 1000}} << QPoint() << 1000;
}

void TestSectionedKinds::arcSectionLimit()
{
    QFETCH(Points, points);
    QFETCH(QPoint, centre);
    QFETCH(int, limit);
    QCOMPARE(sectioned(33)->sectionLimit(points, centre), limit);
}

void TestSectionedKinds::innerKindIsNotCutByTheMastersSections()
{
    const auto fans = sectioned(49);
    fans->setMasterType(QSharedPointer<RegionType>(new RegionRectangleMultiType));
    fans->setMasterSections(boundaries({3000, 5000}));
    QPainterPath master;
    master.addRect(1000, -500, 5000, 1000);
    const Points fitted = fans->fitPoints(Points{{5000, 0}}, QPoint(), master);
    QCOMPARE(fitted, (Points{{5000, 0}}));
    QVERIFY(fans->innerKind()->masterSections().isEmpty());
    QVERIFY(fans->innerKind()->masterType() == fans->masterType());
}

void TestSectionedKinds::sectionedThroughTheMasterChain()
{
    const RegionTypeFactory factory;
    QSharedPointer<RegionType> arcs(factory.create(RegionType::ArcMultiType));
    QSharedPointer<RegionType> straight(factory.create(RegionType::StraightType));
    QSharedPointer<RegionType> fan(factory.create(RegionType::FanType));
    QVERIFY(!fan->isSectioned());
    straight->setMasterType(arcs);
    fan->setMasterType(straight);
    QVERIFY(fan->isSectioned());
    QVERIFY(arcs->isSectioned());
}

QTEST_GUILESS_MAIN(TestSectionedKinds)
#include "tst_sectionedkinds.moc"
