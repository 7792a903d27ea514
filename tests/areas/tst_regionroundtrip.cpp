// Saving and loading again must not change an area: once read, every region writes a text that
// reads back to the same text, at every range resolution.
#include <QtTest>

#include "areas/areaobject.h"
#include "areas/regionfactory.h"
#include "areas/regionobject.h"

namespace {

struct Setup
{
    int resolution = 1;
    bool sectionsSupport = false;
    bool excludedSupport = false;
    bool supportsDetached = false;
};

void prepare(AreaObject& area, const Setup& setup, int regionCount)
{
    area.setId(1);
    area.setMaxRange(5000);
    area.setRangeResolution(setup.resolution);
    area.setSupportsDetached(setup.supportsDetached);
    // The support flags reach only the regions that exist, as when a sensor is connected.
    area.setRegionCount(regionCount);
    area.setSectionsSupport(setup.sectionsSupport);
    area.setExcludedSupport(setup.excludedSupport);
    area.setMaxSections(QStringLiteral("4;4;4"));
}

// The text the area writes after reading `text`.
QString readAndWrite(const QString& text, const Setup& setup)
{
    RegionFactory factory;
    AreaObject area(nullptr, &factory);
    prepare(area, setup, text.count(QLatin1Char('\n')));
    area.setContent(text);
    return area.content();
}

struct Row
{
    const char* name;
    const char* regions;
    Setup setup;
};

void addRows(const QVector<Row>& rows, const QVector<int>& resolutions)
{
    for (const Row& row : rows) {
        for (const int resolution : resolutions) {
            Setup setup = row.setup;
            setup.resolution = resolution;
            QTest::addRow("%s, %d mm", row.name, resolution)
                << QStringLiteral("Area=1\n") + QLatin1String(row.regions) << setup;
        }
    }
}

Setup withSections()
{
    Setup setup;
    setup.sectionsSupport = true;
    return setup;
}

Setup withExcluded()
{
    Setup setup;
    setup.excludedSupport = true;
    return setup;
}

Setup detached()
{
    Setup setup;
    setup.supportsDetached = true;
    return setup;
}

}  // namespace

Q_DECLARE_METATYPE(Setup)

class TestRegionRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void arcs_data();
    void arcs() { textIsStable(); }
    void rectangles_data();
    void rectangles() { textIsStable(); }
    void otherKinds_data();
    void otherKinds() { textIsStable(); }

private:
    void textIsStable();
};

void TestRegionRoundTrip::textIsStable()
{
    QFETCH(QString, text);
    QFETCH(Setup, setup);

    const QString first = readAndWrite(text, setup);
    QString written = first;
    for (int round = 1; round <= 5; ++round) {
        written = readAndWrite(written, setup);
        QCOMPARE(written, first);
    }
}

void TestRegionRoundTrip::arcs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Setup>("setup");

    // An arc shrank by up to one step at every read: the fitted ends left the distance grid and
    // were snapped inwards again.
    addRows(
        {{"arc ahead", "Type=1:Points=-1659,1659|1659,1659", {}},
         {"arc of unequal ends", "Type=1:Points=-1234,567|321,2222", {}},
         {"arc to the sides", "Type=1:Points=-2999,0|2999,1", {}},
         {"full disc", "Type=1:Points=-777,4321|-777,4321", {}},
         {"full disc of one point beyond the maximum range", "Type=1:Points=-4000,4000", {}},
         {"arc at the maximum range", "Type=1:Points=-4999,4999|4999,4999", {}},
         {"arc whose longer end rounds off its radius", "Type=1:Points=-2951,1434|1353,2430", {}},
         {"arc behind the sensor", "Type=1:Points=-988,3274|-1037,-2420", {}},
         {"shifted arc", "Type=1:Shift=500,-300:Points=-1001,2503|733,1999", detached()},
         {"excluded arc", "Type=3:Points=-10,1000\nType=65:Points=-1515,2727|1313,-888",
          withExcluded()},
         {"sectioned arc", "Type=33:Sections=0,1111|0,2222:Points=-1234,567|321,2222",
          withSections()}},
        {1, 10, 30, 50});
}

void TestRegionRoundTrip::rectangles_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Setup>("setup");

    // A rectangle given by two corners came back with its corners in another order.
    addRows(
        {{"rectangle of two corners", "Type=2:Points=-500,1000|500,3000", {}},
         {"rectangle of two crossed corners", "Type=2:Points=700,3000|-400,1200", {}},
         {"rectangle of four corners", "Type=2:Points=-500,1000|-500,3000|500,3000|500,1000", {}},
         {"shifted rectangle", "Type=2:Shift=1000,200:Points=-1234,1555|-333,2777", detached()},
         {"rectangle around a shifted centre", "Type=2:Shift=2000,0:Points=600,1005|-600,3007",
          detached()},
         {"excluded rectangle", "Type=3:Points=-10,1000\nType=66:Points=-505,1000|505,3003",
          withExcluded()},
         {"sectioned rectangle", "Type=34:Sections=0,1500|0,2000:Points=-500,1000|500,3000",
          withSections()}},
        {1, 10, 30, 50});
}

void TestRegionRoundTrip::otherKinds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Setup>("setup");

    // A dependent point held at its master's far edge lay off the grid until the next read.
    addRows(
        {{"polygon", "Type=3:Points=-1234,1001|1777,2999|0,3555", {}},
         {"shifted polygon", "Type=3:Shift=-400,250:Points=-1234,1001|1777,2999", detached()},
         {"excluded polygon", "Type=3:Points=-10,1000\nType=67:Points=-305,1003|307,2009",
          withExcluded()},
         {"fan", "Type=1:Points=-1659,1659|1659,1659\nType=17:Points=0,1777", {}},
         {"fan beyond its master", "Type=1:Points=-1234,567|321,2222\nType=17:Points=0,4999", {}},
         {"straight", "Type=2:Points=-505,1003|505,3007\nType=18:Points=0,2345", {}},
         {"straight beyond an arc", "Type=1:Points=-1234,567|321,2222\nType=18:Points=0,4999", {}},
         {"ratio", "Type=3:Points=-1234,1001|1777,2999\nType=19:Points=0,1555", {}},
         {"ratio beyond an arc", "Type=1:Points=-1234,567|321,2222\nType=19:Points=0,4999", {}},
         {"ratio over a ratio",
          "Type=3:Points=-1234,1001|1777,2999\nType=19:Points=0,2555\nType=19:Points=0,1111",
          {}},
         {"sectioned polygon", "Type=35:Sections=0,1003|0,2007:Points=-1234,1001|1777,2999",
          withSections()},
         {"sectioned fan beyond an arc",
          "Type=1:Points=-1234,567|321,2222\nType=49:Sections=0,999:Points=0,4999", withSections()},
         {"sectioned fan",
          "Type=1:Points=-1659,1659|1659,1659\nType=49:Sections=0,999:Points=0,1777",
          withSections()},
         {"sectioned straight",
          "Type=34:Sections=0,2001:Points=-505,1003|505,3007\nType=50:Points=0,2345",
          withSections()},
         {"sections of a straight region all malformed",
          "Type=34:Points=-505,1003|505,3007\nType=18:Sections=x|0:Points=0,2345", withSections()},
         {"sectioned ratio",
          "Type=35:Points=-1234,1001|1777,2999\nType=51:Sections=0,777:Points=0,1555",
          withSections()}},
        {1, 10});
}

QTEST_GUILESS_MAIN(TestRegionRoundTrip)
#include "tst_regionroundtrip.moc"
