// The text of an area: its first line, one line per region, and how a text is read back.
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include "areas/areaobject.h"
#include "areas/regionfactory.h"
#include "areas/regionobject.h"
#include "framework/parametersmodel.h"

namespace {

const QByteArray kAreaParameters = R"([
    {"name": "Mode", "default_value": 0, "values": [{"value": 0}, {"value": 1}]},
    {"name": "Delay", "default_value": 0, "values": [{"value": 0}, {"value": 5}]}
])";
const QByteArray kRegionParameters = R"([
    {"name": "Speed", "default_value": 1, "values": [{"value": 1}, {"value": 2}, {"value": 3}]}
])";

const QString kTwoRegions = QStringLiteral(
    "Area=6\nType=3:Id=0:Shift=0,0:Points=-500,1000|0,0\nType=3:Id=1:Shift=0,0:Points=0,2000|0,0");

void prepare(AreaObject& area, int id, bool withParameters = false)
{
    area.setId(id);
    area.setMaxRange(5000);
    if (withParameters) {
        area.setParametersModel(QJsonDocument::fromJson(kAreaParameters).array());
        area.setRegionParametersModel(QJsonDocument::fromJson(kRegionParameters).array());
    }
}

RegionObject* regionAt(const AreaObject& area, int index)
{
    return qobject_cast<RegionObject*>(area.at(index).data());
}

enum class StaleCase
{
    SetId,
    RemoveRegion,
    RegionCountWithoutFactory
};

}  // namespace

Q_DECLARE_METATYPE(StaleCase)

class TestAreaContent : public QObject
{
    Q_OBJECT

private slots:
    void writing();
    void readingTheId_data();
    void readingTheId();
    void readingRegionLines_data();
    void readingRegionLines();
    void roundTrip_data();
    void roundTrip();
    void textFollowsEveryChange_data();
    void textFollowsEveryChange();
    void regionWithoutKindKeepsTheListSeparable();
    void coordinatesBeyondTheSensorFields_data();
    void coordinatesBeyondTheSensorFields();
};

void TestAreaContent::writing()
{
    RegionFactory factory;
    AreaObject area(nullptr, &factory);
    prepare(area, 3);
    QCOMPARE(area.content(), QStringLiteral("Area=3"));
    area.setRegionCount(2);
    QCOMPARE(area.content().split('\n').size(), 3);

    AreaObject withParameters(nullptr, &factory);
    prepare(withParameters, 3, true);
    withParameters.parametersManager()->setValue(QStringLiteral("Delay"), 5);
    QCOMPARE(withParameters.content(), QStringLiteral("Area=3|Mode=0|Delay=5"));
}

void TestAreaContent::readingTheId_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("exceptions");
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("id applied") << "Area=4" << QStringList() << 4 << true;
    QTest::newRow("id kept with the exception") << "Area=4" << QStringList{"Area"} << 2 << true;
    QTest::newRow("output-demo id disables") << "Area=9" << QStringList() << 9 << false;
    QTest::newRow("not a number is the laser-off area") << "Area=x" << QStringList() << 0 << false;
    QTest::newRow("white space around the id")
        << " Area = 4 |Delay=5" << QStringList() << 4 << true;
    QTest::newRow("malformed item skipped") << "Area=4=5" << QStringList() << 2 << true;
    QTest::newRow("key is case-sensitive") << "area=4" << QStringList() << 2 << true;
}

void TestAreaContent::readingTheId()
{
    QFETCH(QString, text);
    QFETCH(QStringList, exceptions);
    QFETCH(int, id);
    QFETCH(bool, enabled);

    RegionFactory factory;
    AreaObject area(nullptr, &factory);
    prepare(area, 2, true);
    area.setOutputDemo({9});
    area.setEnabled(true);
    area.setContent(text, exceptions);
    QCOMPARE(area.id(), id);
    QCOMPARE(area.isEnabled(), enabled);
}

void TestAreaContent::readingRegionLines_data()
{
    QTest::addColumn<int>("regionsBefore");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("regionsAfter");

    QTest::newRow("fewer lines remove regions") << 5 << "Area=1\nType=3\nType=3\nType=3" << 3;
    QTest::newRow("more lines create regions")
        << 3 << "Area=1\nType=3\nType=3\nType=3\nType=3\nType=3" << 5;
    QTest::newRow("area line alone keeps the regions") << 2 << "Area=1" << 2;
    QTest::newRow("empty text keeps everything") << 2 << "" << 2;
    QTest::newRow("blank lines are dropped") << 1 << "Area=1\n\nType=3\n\n \r\nType=3\n" << 2;
}

void TestAreaContent::readingRegionLines()
{
    QFETCH(int, regionsBefore);
    QFETCH(QString, text);
    QFETCH(int, regionsAfter);

    RegionFactory factory;
    AreaObject area(nullptr, &factory);
    prepare(area, 1);
    area.setRegionCount(regionsBefore);
    const QVector<AbstractRegionObject*> before = [&area] {
        QVector<AbstractRegionObject*> regions;
        area.forEachRegion([&regions](AbstractRegionObject* region) { regions.append(region); });
        return regions;
    }();
    area.setContent(text);
    QCOMPARE(area.size(), regionsAfter);
    for (int i = 0; i < regionsAfter; ++i) {
        QCOMPARE(area.at(i)->id(), i);
        if (i < before.size()) {
            QCOMPARE(area.at(i).data(), before.at(i));
        }
    }
}

void TestAreaContent::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("sectionsSupport");

    QTest::newRow("no regions") << "Area=5|Mode=0|Delay=5" << false;
    QTest::newRow("two polygons") << kTwoRegions << false;
    QTest::newRow("region ids in the text are not applied")
        << "Area=6\nType=3:Id=4:Points=-500,1000\nType=2:Id=9:Speed=2:Points=500,3000|500,1000|-"
           "500,1000|-500,3000"
        << false;
    QTest::newRow("sectioned first region with a straight one after it")
        << "Area=7|Mode=1\nType=35:Sections=0,3000|0,1500:Points=-1000,3000|1000,3000\n"
           "Type=18:Points=0,2000"
        << true;
}

void TestAreaContent::roundTrip()
{
    QFETCH(QString, text);
    QFETCH(bool, sectionsSupport);

    RegionFactory factory;
    AreaObject first(nullptr, &factory);
    prepare(first, 1, true);
    first.setSectionsSupport(sectionsSupport);
    first.setMaxSections(QStringLiteral("4;4;4"));
    first.setContent(text);
    const QString written = first.content();
    for (int i = 0; i < first.size(); ++i) {
        QCOMPARE(first.at(i)->id(), i);
    }

    AreaObject second(nullptr, &factory);
    prepare(second, 1, true);
    second.setSectionsSupport(sectionsSupport);
    second.setMaxSections(QStringLiteral("4;4;4"));
    second.setContent(written);
    QCOMPARE(second.content(), written);
}

void TestAreaContent::textFollowsEveryChange_data()
{
    QTest::addColumn<StaleCase>("change");
    QTest::addColumn<QString>("expected");

    // Each of these left the cached text as it was, so a removed region came back on save.
    QTest::newRow("id") << StaleCase::SetId
                        << "Area=8\nType=3:Id=0:Shift=0,0:Points=-500,1000|0,0\n"
                           "Type=3:Id=1:Shift=0,0:Points=0,2000|0,0";
    QTest::newRow("removed region")
        << StaleCase::RemoveRegion << "Area=6\nType=3:Id=0:Shift=0,0:Points=-500,1000|0,0";
    QTest::newRow("count without factory") << StaleCase::RegionCountWithoutFactory
                                           << "Area=6\nType=3:Id=0:Shift=0,0:Points=-500,1000|0,0";
}

void TestAreaContent::textFollowsEveryChange()
{
    QFETCH(StaleCase, change);
    QFETCH(QString, expected);

    RegionFactory factory;
    AreaObject area(nullptr, &factory);
    prepare(area, 6);
    area.setContent(kTwoRegions);
    QCOMPARE(area.content(), kTwoRegions);
    switch (change) {
        case StaleCase::SetId:
            area.setId(8);
            break;
        case StaleCase::RemoveRegion:
            area.removeRegion(1);
            break;
        case StaleCase::RegionCountWithoutFactory:
            area.setRegionFactory(nullptr);
            area.setRegionCount(1);
            break;
    }
    QCOMPARE(area.content(), expected);
}

void TestAreaContent::regionWithoutKindKeepsTheListSeparable()
{
    // A region without a kind wrote an empty line, the separator of an area list, and every
    // later area of the list moved by one.
    RegionFactory factory;
    AreaObject area(nullptr, &factory);
    prepare(area, 2);
    area.setContent(kTwoRegions);
    regionAt(area, 0)->setType(RegionType::RegionTypeEnum(0));
    const QString text = area.content();
    QVERIFY(!text.contains(QStringLiteral("\n\n")));

    const QStringList list = (text + QStringLiteral("\n\n") + kTwoRegions).split("\n\n");
    QCOMPARE(list.size(), 2);
    AreaObject copy(nullptr, &factory);
    prepare(copy, 2);
    copy.setContent(list.first());
    QCOMPARE(copy.size(), 2);
    QVERIFY(regionAt(copy, 0)->regionType().isNull());
    QCOMPARE(regionAt(copy, 1)->points(), regionAt(area, 1)->points());
    QCOMPARE(copy.content(), text);
}

void TestAreaContent::coordinatesBeyondTheSensorFields_data()
{
    QTest::addColumn<QString>("region");

    // The region followed its master with its centre pulled to -2147483648 mm, and the next
    // shift overflowed.
    QTest::newRow("points beyond the range before a dependent kind")
        << "Type=3:Shift=300,200:Points=0,2147483647|-2147483647,-2147483647|2147483647,0:Type=17";
    QTest::newRow("smallest int before a dependent kind")
        << "Shift=-2147483648,2147483647:Points=-2147483648,-2147483648:Type=18";
    // A ratio fits its centre to an outline wider than the whole range and was pulled 60 m off.
    QTest::newRow("polygon wider than the range before a ratio")
        << "Type=3:Shift=300,200:Points=2147483647,2147483647|-2147483647,-2147483647:Type=19";
    QTest::newRow("shifted polygon wider than the range before a ratio")
        << "Type=67:Shift=-3000,2000:Points=-2147483647,2147483647|2147483647,-2147483647|5,5:"
           "Type=19";
    QTest::newRow("sections beyond the range")
        << "Type=34:Sections=-2147483648,2147483647|0,-2147483648:Points=0,2147483647";
}

void TestAreaContent::coordinatesBeyondTheSensorFields()
{
    QFETCH(QString, region);
    RegionFactory factory;
    AreaObject area(nullptr, &factory);
    prepare(area, 2);
    area.setSupportsDetached(true);
    area.setSectionsSupport(true);
    area.setMaxSections(QStringLiteral("4;4"));
    area.setRegionCount(2);
    const QString text = "Area=2\nType=3:Points=0,1000|-1000,1000\n" + region;
    area.setContent(text);
    const QString written = area.content();

    // What was read is an area like any other: every coordinate within the range, and its
    // text reads back the same.
    for (int i = 0; i < area.size(); ++i) {
        const RegionObject* read = regionAt(area, i);
        for (const QPoint& point :
             read->points() + read->sections() + QVector<QPoint>{read->center()}) {
            QVERIFY2(std::abs(point.x()) <= 5000 && std::abs(point.y()) <= 5000,
                     qPrintable(written));
        }
    }
    AreaObject again(nullptr, &factory);
    prepare(again, 2);
    again.setSupportsDetached(true);
    again.setSectionsSupport(true);
    again.setMaxSections(QStringLiteral("4;4"));
    again.setContent(written);
    QCOMPARE(again.content(), written);
}

QTEST_GUILESS_MAIN(TestAreaContent)
#include "tst_areacontent.moc"
