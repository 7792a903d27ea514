// The one-line text of a region: what it writes, what it reads back, and what it ignores.
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include "areas/regionobject.h"
#include "framework/parametersmodel.h"

using Points = QVector<QPoint>;

namespace {

const QByteArray kRegionParameters = R"([
    {"name": "Speed", "default_value": 1, "values": [{"value": 1}, {"value": 2}, {"value": 3}]}
])";

struct Setup
{
    bool sectionsSupport = false;
    bool excludedSupport = false;
    bool supportsDetached = false;
    int id = 0;
    int maxSections = 0;
};

void prepare(RegionObject& region, const Setup& setup)
{
    region.setMaxRange(5000);
    region.setId(setup.id);
    region.setSectionsSupport(setup.sectionsSupport);
    region.setExcludedSupport(setup.excludedSupport);
    region.setSupportsDetached(setup.supportsDetached);
    region.setMaxSections(setup.maxSections);
}

void giveParameters(RegionObject& region)
{
    region.setParametersModel(QJsonDocument::fromJson(kRegionParameters).array());
    region.setParametersManager(QSharedPointer<ParametersModel>::create());
}

}  // namespace

Q_DECLARE_METATYPE(Setup)

class TestRegionContent : public QObject
{
    Q_OBJECT

private slots:
    void writesTheDocumentedLine();
    void regionWithoutKindWritesNothing();
    void roundTrip_data();
    void roundTrip();
    void reading_data();
    void reading();
    void sectionsField_data();
    void sectionsField();
    void sectionsWhateverTheRegionHeld_data();
    void sectionsWhateverTheRegionHeld();
    void idException();
};

void TestRegionContent::writesTheDocumentedLine()
{
    RegionObject region;
    prepare(region, Setup());
    region.addPoints({{1000, 500}, {2000, -500}});
    QCOMPARE(region.content(),
             QStringLiteral("Type=3:Id=0:Shift=0,0:Points=-500,1000|500,2000|0,0"));

    giveParameters(region);
    region.parametersManager()->setValue(QStringLiteral("Speed"), 2);
    QCOMPARE(region.content(),
             QStringLiteral("Type=3:Id=0:Speed=2:Shift=0,0:Points=-500,1000|500,2000|0,0"));
}

void TestRegionContent::regionWithoutKindWritesNothing()
{
    RegionObject region;
    region.setType(RegionType::RegionTypeEnum(0));
    QCOMPARE(region.content(), QString());
}

void TestRegionContent::roundTrip_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QPoint>("center");
    QTest::addColumn<Points>("points");
    QTest::addColumn<Points>("sections");

    Setup plain;
    QTest::newRow("polygon") << plain << 3 << QPoint()
                             << Points{{1000, 1000}, {1000, -1000}, {2000, 0}} << Points();
    QTest::newRow("rectangle") << plain << 2 << QPoint() << Points{{1000, 500}, {3000, -500}}
                               << Points();
    QTest::newRow("arc") << plain << 1 << QPoint() << Points{{0, 2000}, {2000, 0}} << Points();
    Setup detached;
    detached.supportsDetached = true;
    QTest::newRow("shifted polygon")
        << detached << 3 << QPoint(500, -200) << Points{{1500, 300}, {2000, -700}} << Points();
    Setup sectioned;
    sectioned.sectionsSupport = true;
    sectioned.maxSections = 4;
    QTest::newRow("sectioned polygon")
        << sectioned << 35 << QPoint() << Points{{3000, 1000}, {3000, -1000}}
        << Points{{1000, 0}, {2000, 0}};
    Setup excluded;
    excluded.excludedSupport = true;
    excluded.id = 1;
    QTest::newRow("excluded polygon")
        << excluded << 67 << QPoint() << Points{{1000, 400}, {1800, -400}} << Points();
}

void TestRegionContent::roundTrip()
{
    QFETCH(Setup, setup);
    QFETCH(int, kind);
    QFETCH(QPoint, center);
    QFETCH(Points, points);
    QFETCH(Points, sections);

    RegionObject first;
    prepare(first, setup);
    giveParameters(first);
    first.parametersManager()->setValue(QStringLiteral("Speed"), 3);
    first.setType(RegionType::RegionTypeEnum(kind));
    first.setCenter(center, true);
    first.addPoints(QVector<QPointF>(points.cbegin(), points.cend()));
    for (const QPoint& section : sections) {
        first.addSection(QPointF(section));
    }
    // The reader sorts the boundaries; the editor leaves them in the order they were added.
    first.sortSections();
    const QString written = first.content();

    RegionObject second;
    prepare(second, setup);
    giveParameters(second);
    second.setContent(written);
    QCOMPARE(second.typeValue(), first.typeValue());
    QCOMPARE(second.center(), first.center());
    QCOMPARE(second.points(), first.points());
    QCOMPARE(second.sections(), first.sections());
    QCOMPARE(second.parametersContent(), first.parametersContent());
    QCOMPARE(second.content(), written);
}

void TestRegionContent::reading_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QPoint>("center");
    QTest::addColumn<Points>("points");

    const Points start{{800, 0}, {0, 0}};
    Setup plain;
    QTest::newRow("points are -y, x") << plain << "Type=3:Points=-500,1000|500,2000" << 3
                                      << QPoint() << Points{{1000, 500}, {2000, -500}, {0, 0}};
    Setup detached;
    detached.supportsDetached = true;
    QTest::newRow("shift is x, y") << detached << "Type=3:Shift=100,200:Points=0,800" << 3
                                   << QPoint(100, 200) << Points{{800, 0}, {100, 200}};
    QTest::newRow("shift ignored without detached support")
        << plain << "Type=3:Shift=100,200" << 3 << QPoint() << start;
    QTest::newRow("malformed shift ignored")
        << detached << "Type=3:Shift=100" << 3 << QPoint() << start;
    Setup sectioned;
    sectioned.sectionsSupport = true;
    QTest::newRow("sectioned kind without sections support")
        << plain << "Type=35" << 3 << QPoint() << start;
    QTest::newRow("sectioned kind with sections support")
        << sectioned << "Type=35" << 35 << QPoint() << start;
    QTest::newRow("excluded kind without excluded support")
        << plain << "Type=67" << 3 << QPoint() << start;
    Setup excludedSecond;
    excludedSecond.excludedSupport = true;
    excludedSecond.id = 1;
    QTest::newRow("second region masks") << excludedSecond << "Type=3" << 67 << QPoint() << start;
    Setup excludedFirst;
    excludedFirst.excludedSupport = true;
    QTest::newRow("first region never masks")
        << excludedFirst << "Type=3" << 3 << QPoint() << start;
    QTest::newRow("no kind on a masking region names no kind")
        << excludedSecond << "Type=-1" << -1 << QPoint() << start;
    QTest::newRow("kind that is not a number") << plain << "Type=abc" << -1 << QPoint() << start;
    QTest::newRow("white space around key and value")
        << plain << " Points = -500,1000 :Type= 2 " << 2 << QPoint()
        << Points{{-1000, 500}, {1000, 500}, {1000, -500}, {-1000, -500}};
    QTest::newRow("key in other letter case ignored")
        << plain << "points=-500,1000" << 3 << QPoint() << start;
    QTest::newRow("empty points value keeps the points")
        << plain << "Type=3:Points=" << 3 << QPoint() << start;
    QTest::newRow("points all malformed clear the list")
        << plain << "Points=a|1,2,3" << 3 << QPoint() << Points{{0, 0}};
    QTest::newRow("field with two equal signs ignored")
        << plain << "Points=0,1=2" << 3 << QPoint() << start;
    QTest::newRow("coordinate beyond the int range")
        << plain << "Points=-2147483648,1000|0,99999999999" << 3 << QPoint()
        << Points{{1000, 5000}, {0, 0}};
    // The kind fits the points before they are snapped to the range. Held per axis just beyond
    // what the sensor's fields carry, (65536, 65536) gives the direction, not the 25 degrees of
    // the far point as written.
    QTest::newRow("arc end far beyond the sensor's fields")
        << plain << "Points=-1000000000,2147483647|0,1000:Type=1" << 1 << QPoint()
        << Points{{707, 707}, {1000, 0}};
}

void TestRegionContent::reading()
{
    QFETCH(Setup, setup);
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(QPoint, center);
    QFETCH(Points, points);

    RegionObject region;
    prepare(region, setup);
    region.addVertex(QPointF(800, 0));
    region.setContent(text);
    QCOMPARE(int(region.typeValue()), kind);
    QCOMPARE(region.center(), center);
    QCOMPARE(region.points(), points);
}

void TestRegionContent::sectionsField_data()
{
    QTest::addColumn<bool>("sectionsSupport");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Points>("sections");

    QTest::newRow("held to the maximum, then sorted")
        << true << "Type=35:Sections=0,300|0,100|0,200:Points=0,300" << Points{{300, 0}, {100, 0}};
    QTest::newRow("ignored without sections support")
        << false << "Type=3:Sections=0,300|0,100" << Points{{0, 0}};
    QTest::newRow("malformed items skipped")
        << true << "Type=35:Sections=0|0,100|x:Points=0,300" << Points{{300, 0}};
}

void TestRegionContent::sectionsField()
{
    QFETCH(bool, sectionsSupport);
    QFETCH(QString, text);
    QFETCH(Points, sections);

    Setup setup;
    setup.sectionsSupport = sectionsSupport;
    setup.maxSections = 2;
    RegionObject region;
    prepare(region, setup);
    region.setContent(text);
    QCOMPARE(region.sections(), sections);
}

void TestRegionContent::sectionsWhateverTheRegionHeld_data()
{
    QTest::addColumn<int>("maxSections");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Points>("sections");

    // A project file opened into the window must come out the same whatever the window showed
    // before; a region that may hold no boundary still writes the one a new region starts with.
    QTest::newRow("no boundary allowed")
        << 0 << "Type=3:Sections=0,0:Points=0,300" << Points{{0, 0}};
    QTest::newRow("no boundary allowed, others named")
        << 0 << "Type=3:Sections=0,500|0,100:Points=0,300" << Points{{0, 0}};
    QTest::newRow("every item malformed")
        << 2 << "Type=3:Sections=x|0:Points=0,300" << Points{{0, 0}};
    QTest::newRow("boundaries the region may hold")
        << 2 << "Type=3:Sections=0,100|0,300:Points=0,300" << Points{{300, 0}, {100, 0}};
}

void TestRegionContent::sectionsWhateverTheRegionHeld()
{
    QFETCH(int, maxSections);
    QFETCH(QString, text);
    QFETCH(Points, sections);

    Setup setup;
    setup.sectionsSupport = true;
    setup.maxSections = 2;
    const QString twoBoundaries = QStringLiteral("Type=3:Sections=0,400|0,200:Points=0,600");
    for (const QString& held :
         {QStringLiteral("new"), QStringLiteral("reset"), QStringLiteral("two boundaries")}) {
        RegionObject region;
        prepare(region, setup);
        if (held != QLatin1String("new")) {
            region.setContent(twoBoundaries);
            QCOMPARE(region.sectionCount(), 2);
        }
        if (held == QLatin1String("reset")) {
            region.reset();
            // A reset region is a new one again, and writes the same text.
            QCOMPARE(region.sections(), RegionObject().sections());
        }
        region.setMaxSections(maxSections);
        region.setContent(text);
        QVERIFY2(region.sections() == sections, qPrintable(held));
    }
}

void TestRegionContent::idException()
{
    RegionObject region;
    prepare(region, Setup());
    region.setId(2);
    region.setContent(QStringLiteral("Type=3:Id=7"), {QStringLiteral("Id")});
    QCOMPARE(region.id(), 2);
    region.setContent(QStringLiteral("Type=3:Id=7"));
    QCOMPARE(region.id(), 7);
}

QTEST_GUILESS_MAIN(TestRegionContent)
#include "tst_regioncontent.moc"
