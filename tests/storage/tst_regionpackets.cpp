// Region packets built from areas and read back, without a sensor: field by field, the range
// profile, and the replies that must not pass for an area.
#include <QtMath>
#include <QtTest>

#include "areafixtures.h"
#include "areas/areaobject.h"
#include "areas/regionfactory.h"
#include "areas/regionobject.h"
#include "framework/parametersmodel.h"
#include "storage/areareadwriter.h"
#include "storage/blacknondetectionparameterformatter.h"
#include "storage/defaultareaparameterformatter.h"

namespace {

using Area = QSharedPointer<AreaObject>;

// Nine steps of 22.5 degrees from the right side (step 0) through straight ahead (step 4) to
// the left side (step 8).
const Converter kNineSteps(4, 16, 0, 8, 0, 4000, 4000);

RegionObject* regionAt(const Area& area, int index)
{
    return qobject_cast<RegionObject*>(area->at(index).data());
}

// A triangle with its far edge 1000 mm ahead, from 45 degrees right to 45 degrees left.
const QString kTriangle = QStringLiteral("Type=3:Shift=0,0:Points=1000,1000|-1000,1000|0,0");

QByteArray profileOf(const QByteArray& packet)
{
    return packet.mid(packet.indexOf(':') + 1);
}

}  // namespace

class TestRegionPackets : public QObject
{
    Q_OBJECT

private slots:
    void packetFields_data();
    void packetFields();
    void rangeProfile_data();
    void rangeProfile();
    void valuesThatDoNotFitAreNamed_data();
    void valuesThatDoNotFitAreNamed();
    void areaBlockReadFromTheFirstRegionOnly();
    void profileReadBackGoesBackAsRead_data();
    void profileReadBackGoesBackAsRead();
    void badReplies_data();
    void badReplies();
};

void TestRegionPackets::packetFields_data()
{
    QTest::addColumn<int>("resolution");
    QTest::addColumn<bool>("detached");
    QTest::addColumn<QString>("region");
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<char>("letter");
    QTest::addColumn<int>("entryWidth");

    QTest::newRow("plain sensor, centred") << 1 << false << kTriangle
                                           << QByteArray(
                                                  "052"
                                                  "00000000"
                                                  "00000000"
                                                  "P00303E803E8-03E803E800000000")
                                           << 'X' << 4;
    QTest::newRow("detached region, resolution 3")
        << 3 << true << QStringLiteral("Type=3:Shift=-30,12:Points=988,970|-1012,970|-12,-30")
        << QByteArray(
               "052"
               "00000000"
               "-000A0004"
               "P003")
        << 'Y' << 8;
    QTest::newRow("shifted region on a sensor without detached regions")
        << 1 << false << QStringLiteral("Type=1:Shift=-500,0:Points=-500,1000|-500,1000")
        << QByteArray(
               "052"
               "00000000"
               "00000000"
               "A")
        << 'X' << 4;
}

void TestRegionPackets::packetFields()
{
    QFETCH(int, resolution);
    QFETCH(bool, detached);
    QFETCH(QString, region);
    QFETCH(QByteArray, head);
    QFETCH(char, letter);
    QFETCH(int, entryWidth);
    RegionFactory factory;
    AreaGeometry geometry;
    geometry.resolution = resolution;
    geometry.detached = detached;
    geometry.fieldOfView = squareField(4000);
    const Area area = makeArea(&factory, 5, 3, geometry);
    regionAt(area, 2)->setContent(region);

    const DefaultAreaParameterFormatter formatter;
    const AreaReadWriter::Packets packets = AreaReadWriter::buildRegionPackets(
        area, resolution, detached, kNineSteps, 4000, 0, &formatter, nullptr);
    QCOMPARE(packets.keys(), QList<int>({0, 1, 2}));
    const QByteArray packet = packets.value(2);
    QCOMPARE(packet.left(head.size()), head);
    const int colon = packet.indexOf(':');
    QCOMPARE(packet.at(colon + 1), letter);
    QCOMPARE(packet.size() - colon - 2, 9 * entryWidth);
}

void TestRegionPackets::rangeProfile_data()
{
    QTest::addColumn<int>("resolution");
    QTest::addColumn<double>("maxRange");
    QTest::addColumn<QString>("region");
    QTest::addColumn<QByteArray>("profile");

    // Steps 0, 1, 7 and 8 miss the triangle; 2 and 6 meet its corners at 1414 mm, 3 and 5 its
    // far edge at 1082 mm, 4 at 1000 mm.
    QTest::newRow("far distances") << 1 << 4000.0 << kTriangle
                                   << QByteArray(
                                          "X00000000058604"
                                          "3A03E8043A05860000"
                                          "0000");
    // Points snap to the resolution too: the far edge lies at 999 mm.
    QTest::newRow("cut to the resolution") << 3 << 4000.0 << kTriangle
                                           << QByteArray(
                                                  "X0000000001D60168014D0168"
                                                  "01D600000000");
    QTest::newRow("held at the maximum range")
        << 1 << 1050.0 << kTriangle << QByteArray("X00000000041A041A03E8041A041A00000000");
    QTest::newRow("detached: near and far")
        << 1 << 4000.0 << QStringLiteral("Type=3:Shift=500,0:Points=1000,1500|-1000,1500|0,500")
        << QByteArray(
               "Y000000000000000000000000"
               // 923 to 1623 mm at 22.5 degrees. The 500 mm ahead, computed a hair short, were
               // cut to 499.
               "039B065701F405DC039B0657"
               "000000000000000000000000");
}

void TestRegionPackets::rangeProfile()
{
    QFETCH(int, resolution);
    QFETCH(double, maxRange);
    QFETCH(QString, region);
    QFETCH(QByteArray, profile);
    RegionFactory factory;
    AreaGeometry geometry;
    geometry.maxRange = maxRange;
    geometry.resolution = resolution;
    geometry.detached = true;
    geometry.fieldOfView = squareField(4000);
    const Area area = makeArea(&factory, 1, 1, geometry);
    regionAt(area, 0)->setContent(region);
    const AreaReadWriter::Packets packets = AreaReadWriter::buildRegionPackets(
        area, resolution, true, kNineSteps, 4000, 0, nullptr, nullptr);
    QCOMPARE(profileOf(packets.value(0)), profile);
}

void TestRegionPackets::valuesThatDoNotFitAreNamed_data()
{
    QTest::addColumn<int>("areaId");
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<QString>("region");
    QTest::addColumn<QList<int>>("cut");

    QTest::newRow("everything fits") << 7 << QString() << kTriangle << QList<int>();
    QTest::newRow("delay of four digits") << 7 << "OnDelay" << kTriangle << QList<int>{1};
    QTest::newRow("area number of three digits")
        << 100 << QString() << kTriangle << QList<int>{0, 1};
    QTest::newRow("shift beyond four digits")
        << 7 << QString() << QStringLiteral("Type=1:Shift=0,70000:Points=0,71000|0,71000")
        << QList<int>{1};
}

void TestRegionPackets::valuesThatDoNotFitAreNamed()
{
    QFETCH(int, areaId);
    QFETCH(QString, parameter);
    QFETCH(QString, region);
    QFETCH(QList<int>, cut);
    RegionFactory factory;
    AreaGeometry geometry;
    geometry.maxRange = 100000;
    geometry.detached = true;
    geometry.fieldOfView = squareField(100000);
    const Area area = makeArea(&factory, areaId, 2, geometry);
    regionAt(area, 1)->setContent(region);
    if (!parameter.isEmpty()) {
        regionAt(area, 1)->parametersManager()->setValue(parameter, 4660);
    }
    const DefaultAreaParameterFormatter formatter;
    QSet<int> cutRegions;
    AreaReadWriter::buildRegionPackets(area, 1, true, kNineSteps, 4000, 0, &formatter, nullptr,
                                       &cutRegions);
    QList<int> sorted = cutRegions.values();
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(sorted, cut);
}

void TestRegionPackets::areaBlockReadFromTheFirstRegionOnly()
{
    RegionFactory factory;
    AreaGeometry geometry;
    geometry.fieldOfView = squareField(4000);
    const Area written = makeArea(&factory, 3, 2, geometry);
    written->parametersManager()->setValue("NoBlackDetectionMode", 2);
    const DefaultAreaParameterFormatter regionFormatter;
    const BlackNonDetectionParameterFormatter areaFormatter;
    AreaReadWriter::Packets packets = AreaReadWriter::buildRegionPackets(
        written, 1, false, kNineSteps, 4000, 0, &regionFormatter, &areaFormatter);
    QCOMPARE(packets.value(0).mid(11, 2), QByteArray("02"));
    QCOMPARE(packets.value(1).mid(11, 2), QByteArray("02"));

    packets[1].replace(11, 2, "03");
    const Area read = makeArea(&factory, 3, 2, geometry);
    QVERIFY(AreaReadWriter::parseRegionReplies(read, packets, 1, kNineSteps, &regionFormatter,
                                               &areaFormatter));
    QCOMPARE(read->parametersManager()->value("NoBlackDetectionMode").toInt(), 2);
    QCOMPARE(read->content(), written->content());
}

void TestRegionPackets::profileReadBackGoesBackAsRead_data()
{
    QTest::addColumn<int>("resolution");
    QTest::addColumn<QString>("shift");
    QTest::addColumn<int>("kind");

    QTest::newRow("polygon") << 1 << QStringLiteral("0,0") << int(RegionType::PolygonType);
    QTest::newRow("resolution 3") << 3 << QStringLiteral("0,0") << int(RegionType::PolygonType);
    QTest::newRow("detached: near and far")
        << 1 << QStringLiteral("300,0") << int(RegionType::PolygonType);
    QTest::newRow("sectioned polygon")
        << 1 << QStringLiteral("0,0") << int(RegionType::PolygonMultiType);
}

void TestRegionPackets::profileReadBackGoesBackAsRead()
{
    QFETCH(int, resolution);
    QFETCH(QString, shift);
    QFETCH(int, kind);
    RegionFactory factory;
    AreaGeometry geometry;
    geometry.resolution = resolution;
    geometry.detached = true;
    geometry.sections = true;
    geometry.maxSections = QStringLiteral("4");
    geometry.fieldOfView = squareField(4000);
    // A taught outline of 40 points round the front goes to the sensor as a range profile.
    const Area written = makeArea(&factory, 3, 1, geometry);
    QStringList points;
    for (int i = 0; i < 40; ++i) {
        const double angle = qDegreesToRadians(-80.0 + 160.0 * i / 39);
        const double radius = 2000 + 700 * std::sin(5 * angle);
        points.append(QStringLiteral("%1,%2")
                          .arg(qRound(-radius * std::sin(angle)))
                          .arg(qRound(radius * std::cos(angle))));
    }
    regionAt(written, 0)
        ->setContent(QStringLiteral("Type=%1:Shift=%2:Points=%3")
                         .arg(kind)
                         .arg(shift, points.join(QLatin1Char('|'))));
    const DefaultAreaParameterFormatter formatter;
    const AreaReadWriter::Packets sent = AreaReadWriter::buildRegionPackets(
        written, resolution, true, kNineSteps, 4000, 0, &formatter, nullptr);
    const QByteArray packet = sent.value(0);
    QVERIFY(packet.contains(kind == RegionType::PolygonType ? "F" : "G"));

    // Read back, the region is a few points whose outline is near the profile but not it: it
    // used to be written so, and the sensor's profile changed under an area shown as unchanged.
    const Area read = makeArea(&factory, 3, 1, geometry);
    QVERIFY(AreaReadWriter::parseRegionReplies(read, sent, resolution, kNineSteps, &formatter,
                                               nullptr));
    RegionObject* region = regionAt(read, 0);
    const QByteArray back = AreaReadWriter::buildRegionPackets(read, resolution, true, kNineSteps,
                                                               4000, 0, &formatter, nullptr)
                                .value(0);
    QCOMPARE(back, packet);
    QVERIFY(!region->readProfile().isEmpty());

    // Its text carries the profile, so that a project, the copy buffer and the undo history
    // give it back.
    QVERIFY(region->content().contains(QStringLiteral(":Profile=")));
    const Area copy = makeArea(&factory, 3, 1, geometry);
    copy->setContent(read->content());
    QCOMPARE(copy->content(), read->content());
    QCOMPARE(AreaReadWriter::buildRegionPackets(copy, resolution, true, kNineSteps, 4000, 0,
                                                &formatter, nullptr)
                 .value(0),
             packet);

    // Edited, the region is the outline's again; taken back, the profile is back too.
    const QString before = region->content();
    region->moveVertex(0, QPointF(region->vertexAt(0).x() + 30, region->vertexAt(0).y()));
    QVERIFY(region->readProfile().isEmpty());
    QVERIFY(!region->content().contains(QStringLiteral(":Profile=")));
    region->setContent(before);
    QCOMPARE(AreaReadWriter::buildRegionPackets(read, resolution, true, kNineSteps, 4000, 0,
                                                &formatter, nullptr)
                 .value(0),
             packet);
}

void TestRegionPackets::badReplies_data()
{
    QTest::addColumn<int>("region");
    QTest::addColumn<QByteArray>("reply");

    // Each row spoils the reply of one region of three; a region other than the last used to
    // pass unnoticed, leaving the area a mix of what was read and what it held before.
    QTest::newRow("first region without separator") << 0 << QByteArray("030000000000000000P003");
    QTest::newRow("middle region missing") << 1 << QByteArray();
    QTest::newRow("middle region head too short") << 1 << QByteArray("031000:X");
    QTest::newRow("last region without separator") << 2 << QByteArray("0320000000000000000");
    QTest::newRow("head ends before the kind") << 1 << QByteArray("0310000000000000000:X");
    QTest::newRow("letter of no kind") << 1 << QByteArray("0310000000000000000Z03E8:X");
    QTest::newRow("shape text too short") << 1 << QByteArray("0310000000000000000A03E8:X");
}

void TestRegionPackets::badReplies()
{
    QFETCH(int, region);
    QFETCH(QByteArray, reply);
    RegionFactory factory;
    AreaGeometry geometry;
    geometry.fieldOfView = squareField(4000);
    const Area written = makeArea(&factory, 3, 3, geometry);
    for (int i = 0; i < 3; ++i) {
        regionAt(written, i)->setContent(kTriangle);
    }
    const DefaultAreaParameterFormatter formatter;
    AreaReadWriter::Packets replies = AreaReadWriter::buildRegionPackets(
        written, 1, false, kNineSteps, 4000, 0, &formatter, nullptr);
    replies[region] = reply;

    const Area read = makeArea(&factory, 3, 3, geometry);
    const Area defaults = makeArea(&factory, 3, 3, geometry);
    regionAt(read, 0)->setContent(QStringLiteral("Type=1:Shift=0,0:Points=0,500|0,500"));
    QVERIFY(!AreaReadWriter::parseRegionReplies(read, replies, 1, kNineSteps, &formatter, nullptr));
    QCOMPARE(read->content(), defaults->content());
}

QTEST_GUILESS_MAIN(TestRegionPackets)
#include "tst_regionpackets.moc"
