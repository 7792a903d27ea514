#include <QtTest>
#include <memory>

#include "areas/kinds/regionpolygontype.h"
#include "areas/kinds/regiontypefactory.h"

class TestRegionTypeFactory : public QObject
{
    Q_OBJECT

private slots:
    void createByNumberAndLetter_data();
    void createByNumberAndLetter();
    void unknownKinds_data();
    void unknownKinds();
    void profileLetters();
    void metaTypeNames();
    void assignCopiesTheMasterAndRanges();
};

void TestRegionTypeFactory::createByNumberAndLetter_data()
{
    QTest::addColumn<char>("letter");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("reportedNumber");
    QTest::addColumn<char>("reportedLetter");

    QTest::newRow("arc") << 'A' << 1 << 1 << 'A';
    QTest::newRow("rectangle") << 'R' << 2 << 2 << 'R';
    QTest::newRow("polygon") << 'P' << 3 << 3 << 'P';
    QTest::newRow("polygon profile, input only") << 'F' << 4 << 3 << 'P';
    QTest::newRow("fan") << 'N' << 17 << 17 << 'N';
    QTest::newRow("straight") << 'L' << 18 << 18 << 'L';
    QTest::newRow("ratio") << 'T' << 19 << 19 << 'T';
    QTest::newRow("sectioned arc") << 'B' << 33 << 33 << 'B';
    QTest::newRow("sectioned rectangle") << 'S' << 34 << 34 << 'S';
    QTest::newRow("sectioned polygon") << 'Q' << 35 << 35 << 'Q';
    QTest::newRow("sectioned polygon profile, input only") << 'G' << 36 << 35 << 'Q';
    QTest::newRow("sectioned fan") << 'O' << 49 << 49 << 'O';
    QTest::newRow("sectioned straight") << 'M' << 50 << 50 << 'M';
    QTest::newRow("sectioned ratio") << 'U' << 51 << 51 << 'U';
    QTest::newRow("excluded arc") << 'C' << 65 << 65 << 'C';
    QTest::newRow("excluded rectangle") << 'D' << 66 << 66 << 'D';
    QTest::newRow("excluded polygon") << 'E' << 67 << 67 << 'E';
    QTest::newRow("excluded polygon profile, input only") << 'H' << 68 << 67 << 'E';
}

void TestRegionTypeFactory::createByNumberAndLetter()
{
    QFETCH(char, letter);
    QFETCH(int, number);
    QFETCH(int, reportedNumber);
    QFETCH(char, reportedLetter);
    const RegionTypeFactory factory;
    const auto asLetter = SensorRegionParser::RegionTypeChar(letter);
    QCOMPARE(int(factory.charToEnum(asLetter)), number);

    const std::unique_ptr<RegionType> byNumber(factory.create(RegionType::RegionTypeEnum(number)));
    const std::unique_ptr<RegionType> byLetter(factory.create(asLetter));
    for (const RegionType* made : {byNumber.get(), byLetter.get()}) {
        QVERIFY(made);
        QCOMPARE(int(made->type()), reportedNumber);
        QCOMPARE(char(made->letter()), reportedLetter);
        QCOMPARE(made->isSectioned(), (reportedNumber & 0x20) != 0);
        QCOMPARE(made->isDependent(), (reportedNumber & 0x10) != 0);
    }
}

void TestRegionTypeFactory::unknownKinds_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<char>("letter");
    QTest::newRow("20 and lower-case a") << 20 << 'a';
    QTest::newRow("64 and the no-kind letter") << 64 << '-';
    QTest::newRow("-1 and a digit") << -1 << '1';
    QTest::newRow("0 and a letter of no kind") << 0 << 'X';
}

void TestRegionTypeFactory::unknownKinds()
{
    QFETCH(int, number);
    QFETCH(char, letter);
    const RegionTypeFactory factory;
    QVERIFY(!factory.create(RegionType::RegionTypeEnum(number)));
    QCOMPARE(int(factory.charToEnum(SensorRegionParser::RegionTypeChar(letter))), -1);
    QVERIFY(!factory.create(SensorRegionParser::RegionTypeChar(letter)));
}

void TestRegionTypeFactory::profileLetters()
{
    const RegionTypeFactory factory;
    const std::unique_ptr<RegionType> plain(factory.create(RegionType::PolygonType));
    const std::unique_ptr<RegionType> excluded(factory.create(RegionType::ExcludedPolygonType));
    QCOMPARE(char(static_cast<RegionPolygonType*>(plain.get())->profileLetter()), 'F');
    QCOMPARE(char(static_cast<RegionPolygonType*>(excluded.get())->profileLetter()), 'H');
}

void TestRegionTypeFactory::metaTypeNames()
{
    const std::unique_ptr<RegionType> made(RegionTypeFactory().create(RegionType::ArcType));
    const int full = QMetaType::type("RegionType::RegionTypeEnum");
    QVERIFY(full != QMetaType::UnknownType);
    QCOMPARE(QMetaType::type("RegionTypeEnum"), full);
    const int letter = QMetaType::type("SensorRegionParser::RegionTypeChar");
    QVERIFY(letter != QMetaType::UnknownType);
    QCOMPARE(QMetaType::type("RegionTypeChar"), letter);
}

void TestRegionTypeFactory::assignCopiesTheMasterAndRanges()
{
    const RegionTypeFactory factory;
    QSharedPointer<RegionType> master(factory.create(RegionType::RectangleType));
    const std::unique_ptr<RegionType> source(factory.create(RegionType::FanType));
    source->setConverter(Converter(270, 720, 0, 540, 20, 30000, 20000));
    source->setMasterType(master);
    source->setMasterPoints({{1, 2}});
    source->setMasterCenter(QPoint(3, 4));
    source->setMinRange(20);
    source->setMaxRange(20000);
    source->setMasterSections({{500, 0}});
    source->setMaxSections(3);

    const std::unique_ptr<RegionType> target(factory.create(RegionType::StraightType));
    SensorRegionParser& asParser = *target;
    asParser = *source;
    QVERIFY(target->masterType() == master);
    QCOMPARE(target->masterPoints(), (QVector<QPoint>{{1, 2}}));
    QCOMPARE(target->masterCenter(), QPoint(3, 4));
    QCOMPARE(target->minRange(), 20.0);
    QCOMPARE(target->maxRange(), 20000.0);
    QCOMPARE(target->masterSections(), (QVector<QPoint>{{500, 0}}));
    QCOMPARE(target->maxSections(), 3);
    QCOMPARE(target->converter().areaMaxRange, 20000);
    QCOMPARE(target->type(), RegionType::StraightType);
}

QTEST_GUILESS_MAIN(TestRegionTypeFactory)
#include "tst_regiontypefactory.moc"
