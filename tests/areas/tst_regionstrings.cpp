#include <QtTest>
#include <memory>

#include "areas/kinds/regionpolygontype.h"
#include "areas/kinds/regiontypefactory.h"
#include "areas/regiongeometry.h"

using Points = QVector<QPoint>;

class TestRegionStrings : public QObject
{
    Q_OBJECT

private slots:
    void encodeRegion_data();
    void encodeRegion();
    void decodeRegion_data();
    void decodeRegion();
    void refusedText_data();
    void refusedText();
    void tooWideFieldsAreReported_data();
    void tooWideFieldsAreReported();
    void sections_data();
    void sections();
    void profileValuesBelongToTheStepsSent_data();
    void profileValuesBelongToTheStepsSent();
    void profileWithoutScanGeometryGivesNothing();
    void profileOfTwoValuesUsesTheFirst();
    void profileLetterLeavesTheSectionText_data();
    void profileLetterLeavesTheSectionText();
};

static std::unique_ptr<RegionType> kind(int number)
{
    return std::unique_ptr<RegionType>(
        RegionTypeFactory().create(RegionType::RegionTypeEnum(number)));
}

static Points manyPoints(int count)
{
    Points points;
    for (int i = 0; i < count; ++i) {
        points.append(QPoint(1000 + i, 10 * i));
    }
    return points;
}

void TestRegionStrings::encodeRegion_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<Points>("points");
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<int>("step");
    QTest::addColumn<QByteArray>("text");

    const Points arc{{1000, 0}, {0, 1000}};
    const Points rectangle{{1000, 500}, {3000, 500}, {3000, -500}, {1000, -500}};
    const Points triangle{{1000, 1000}, {1000, -1000}, {2000, 0}, {0, 0}};

    QTest::newRow("arc") << 1 << arc << QPoint() << 10 << QByteArray("A0064015F9002BF20");
    QTest::newRow("arc measured from a shifted origin")
        << 1 << Points{{1500, 0}, {500, 1000}} << QPoint(500, 0) << 10
        << QByteArray("A0064015F9002BF20");
    QTest::newRow("arc of one point is all zero")
        << 1 << Points{{1000, 0}} << QPoint() << 10 << QByteArray("A0000000000000000");
    QTest::newRow("arc radius is rounded")
        << 1 << Points{{1005, 0}, {1005, 0}} << QPoint() << 10 << QByteArray("A0065015F90015F90");
    QTest::newRow("excluded arc") << 65 << arc << QPoint() << 10 << QByteArray("C0064015F9002BF20");
    QTest::newRow("sectioned arc")
        << 33 << arc << QPoint() << 10 << QByteArray("B0064015F9002BF20");

    QTest::newRow("rectangle") << 2 << rectangle << QPoint() << 10
                               << QByteArray("R-003200640032012C");
    QTest::newRow("rectangle from two corners")
        << 2 << Points{{1000, 500}, {3000, -500}} << QPoint() << 10
        << QByteArray("R-003200640032012C");
    QTest::newRow("rectangle y truncated toward zero")
        << 2 << Points{{0, 15}, {0, 0}} << QPoint() << 10 << QByteArray("R-0001000000000000");
    QTest::newRow("rectangle of three points writes the placeholder")
        << 2 << Points{{1, 1}, {2, 2}, {3, 3}} << QPoint() << 1 << QByteArray("R0000-000100010000");
    QTest::newRow("step 0 counts as 1")
        << 2 << rectangle << QPoint() << 0 << QByteArray("R-01F403E801F40BB8");
    QTest::newRow("negative step counts as 1")
        << 66 << rectangle << QPoint() << -10 << QByteArray("D-01F403E801F40BB8");
    QTest::newRow("sectioned rectangle")
        << 34 << rectangle << QPoint() << 10 << QByteArray("S-003200640032012C");

    QTest::newRow("polygon") << 3 << triangle << QPoint(7, 7) << 10
                             << QByteArray("P004-0064006400640064000000C800000000");
    QTest::newRow("polygon of three needs no padding")
        << 3 << Points{{1000, 0}, {0, 1000}, {0, 0}} << QPoint() << 10
        << QByteArray(
               "P003"
               "0000"
               "0064"
               "-0064"
               "0000"
               "0000"
               "0000");
    QTest::newRow("polygon of one is padded to three") << 67 << Points{{1000, 0}} << QPoint() << 10
                                                       << QByteArray(
                                                              "E003"
                                                              "0000"
                                                              "0064"
                                                              "0000"
                                                              "0000"
                                                              "0000"
                                                              "0000");
    QTest::newRow("sectioned polygon")
        << 35 << triangle << QPoint() << 10 << QByteArray("Q004-0064006400640064000000C800000000");
    QByteArray thirty("P01E");
    for (const QPoint& point : manyPoints(30)) {
        thirty += (point.y() == 0
                       ? QByteArray("0000")
                       : "-" + QByteArray::number(point.y(), 16).toUpper().rightJustified(4, '0'));
        thirty += QByteArray::number(point.x(), 16).toUpper().rightJustified(4, '0');
    }
    QTest::newRow("polygon of 30 is a vertex list")
        << 3 << manyPoints(30) << QPoint() << 1 << thirty;
    QTest::newRow("polygon of 31 is a profile")
        << 3 << manyPoints(31) << QPoint() << 1 << QByteArray("F");
    QTest::newRow("excluded polygon of 31")
        << 67 << manyPoints(31) << QPoint() << 1 << QByteArray("H");
    QTest::newRow("sectioned polygon of 31")
        << 35 << manyPoints(31) << QPoint() << 1 << QByteArray("G");

    QTest::newRow("fan") << 17 << Points{{4000, 700}} << QPoint() << 10 << QByteArray("N0190");
    QTest::newRow("fan from a shifted origin")
        << 17 << Points{{4000, 700}} << QPoint(1000, 0) << 10 << QByteArray("N012C");
    QTest::newRow("straight without a point")
        << 18 << Points() << QPoint() << 10 << QByteArray("L0000");
    QTest::newRow("ratio") << 19 << Points{{2005, 0}} << QPoint() << 10 << QByteArray("T00C8");
    QTest::newRow("sectioned fan")
        << 49 << Points{{4000, 0}} << QPoint() << 10 << QByteArray("O0190");
    QTest::newRow("sectioned straight")
        << 50 << Points{{4000, 0}} << QPoint() << 10 << QByteArray("M0190");
    QTest::newRow("sectioned ratio")
        << 51 << Points{{4000, 0}} << QPoint() << 10 << QByteArray("U0190");
}

void TestRegionStrings::encodeRegion()
{
    QFETCH(int, number);
    QFETCH(Points, points);
    QFETCH(QPoint, origin);
    QFETCH(int, step);
    QFETCH(QByteArray, text);
    bool fits = false;
    QCOMPARE(kind(number)->encodeRegion(points, origin, step, &fits), text);
    QVERIFY(fits);
}

void TestRegionStrings::decodeRegion_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<int>("step");
    QTest::addColumn<Points>("points");
    QTest::addColumn<int>("consumed");

    QTest::newRow("arc") << 1 << QByteArray("A0064015F9002BF20") << QPoint() << 10
                         << Points{{1000, 0}, {0, 1000}} << 17;
    QTest::newRow("arc about a shifted origin")
        << 1 << QByteArray("A0064015F9002BF20") << QPoint(500, 0) << 10
        << Points{{1500, 0}, {500, 1000}} << 17;
    QTest::newRow("sectioned arc leaves its section text")
        << 33 << QByteArray("B0064015F9002BF20020064012C") << QPoint() << 10
        << Points{{1000, 0}, {0, 1000}} << 17;
    QTest::newRow("rectangle with one sign")
        << 2 << QByteArray("R-003200640032012C") << QPoint() << 10
        << Points{{1000, 500}, {3000, 500}, {3000, -500}, {1000, -500}} << 18;
    QTest::newRow("rectangle with plus signs")
        << 66 << QByteArray("D+0032+006400320064") << QPoint() << 1
        << Points{{100, -50}, {100, -50}, {100, -50}, {100, -50}} << 19;
    QTest::newRow("polygon skips the encoded centre and ends with the origin")
        << 3 << QByteArray("P004-0064006400640064000000C800000000") << QPoint() << 10
        << Points{{1000, 1000}, {1000, -1000}, {2000, 0}, {0, 0}} << 37;
    QTest::newRow("polygon with missing fields reads zeros")
        << 3 << QByteArray("P002-00640064") << QPoint(10, 0) << 10
        << Points{{1000, 1000}, {0, 0}, {10, 0}} << 21;
    QTest::newRow("sectioned polygon does not append the origin")
        << 35 << QByteArray("Q004-0064006400640064000000C800000000") << QPoint() << 10
        << Points{{1000, 1000}, {1000, -1000}, {2000, 0}} << 37;
    QTest::newRow("fan") << 17 << QByteArray("N0190") << QPoint() << 10 << Points{{4000, 0}} << 5;
    QTest::newRow("fan adds the origin's x back")
        << 17 << QByteArray("N012C") << QPoint(1000, 300) << 10 << Points{{4000, 0}} << 5;
    QTest::newRow("sectioned ratio")
        << 51 << QByteArray("U0190") << QPoint() << 10 << Points{{4000, 0}} << 5;
}

void TestRegionStrings::decodeRegion()
{
    QFETCH(int, number);
    QFETCH(QByteArray, text);
    QFETCH(QPoint, origin);
    QFETCH(int, step);
    QFETCH(Points, points);
    QFETCH(int, consumed);
    int read = 3;
    QCOMPARE(kind(number)->decodeRegion(text, QByteArray(), origin, &read, step), points);
    QCOMPARE(read, 3 + consumed);
}

void TestRegionStrings::refusedText_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("profile");

    QTest::newRow("arc of 16 characters") << 1 << QByteArray("A0064015F9002BF2") << QByteArray();
    QTest::newRow("arc under another letter")
        << 1 << QByteArray("C0064015F9002BF20") << QByteArray();
    QTest::newRow("rectangle of 16 characters")
        << 2 << QByteArray("R003200640032012") << QByteArray();
    QTest::newRow("polygon of 4 characters") << 3 << QByteArray("P003") << QByteArray();
    QTest::newRow("profile letter without a profile") << 3 << QByteArray("F") << QByteArray();
    QTest::newRow("lower-case letter") << 17 << QByteArray("n0190") << QByteArray();
    QTest::newRow("fan of 4 characters") << 17 << QByteArray("N019") << QByteArray();
    QTest::newRow("sectioned fan under the plain letter")
        << 49 << QByteArray("N0190") << QByteArray();
    QTest::newRow("sectioned polygon under the plain letter")
        << 35 << QByteArray("P003000000000000000000000000") << QByteArray();
    QTest::newRow("empty text") << 1 << QByteArray() << QByteArray("X0100");
}

void TestRegionStrings::refusedText()
{
    QFETCH(int, number);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, profile);
    int consumed = 5;
    QVERIFY(kind(number)->decodeRegion(text, profile, QPoint(), &consumed, 1).isEmpty());
    QCOMPARE(consumed, 5);
}

void TestRegionStrings::tooWideFieldsAreReported_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<Points>("points");
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<QByteArray>("text");

    // These values used to be cut to their leading digits, so the sensor got another shape.
    QTest::newRow("rectangle x of five digits")
        << 2 << Points{{0x12345, 0}, {0, 0}} << QPoint() << QByteArray("R0000123400000000");
    QTest::newRow("arc radius of five digits")
        << 1 << Points{{0x10000, 0}, {0x10000, 0}} << QPoint() << QByteArray("A1000015F90015F90");
    QTest::newRow("polygon y of five digits") << 3 << Points{{0, -0x10000}, {0, 0}} << QPoint()
                                              << QByteArray("P003100000000000000000000000");
    QTest::newRow("fan behind its origin")
        << 17 << Points{{-16, 0}} << QPoint() << QByteArray("N0010");
}

void TestRegionStrings::tooWideFieldsAreReported()
{
    QFETCH(int, number);
    QFETCH(Points, points);
    QFETCH(QPoint, origin);
    QFETCH(QByteArray, text);
    bool fits = true;
    QCOMPARE(kind(number)->encodeRegion(points, origin, 1, &fits), text);
    QVERIFY(!fits);
}

void TestRegionStrings::sections_data()
{
    QTest::addColumn<Points>("sections");
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("fits");

    QTest::newRow("two boundaries")
        << Points{{1000, 0}, {3000, 0}} << QPoint() << QByteArray("020064012C") << true;
    QTest::newRow("measured from the origin")
        << Points{{1500, 0}, {3500, 0}} << QPoint(500, 0) << QByteArray("020064012C") << true;
    QTest::newRow("none") << Points() << QPoint() << QByteArray("00") << true;
    QTest::newRow("boundary behind the origin")
        << Points{{400, 0}} << QPoint(500, 0) << QByteArray("01000A") << false;
}

void TestRegionStrings::sections()
{
    QFETCH(Points, sections);
    QFETCH(QPoint, origin);
    QFETCH(QByteArray, text);
    QFETCH(bool, fits);
    const auto sectioned = kind(49);
    bool written = !fits;
    QCOMPARE(sectioned->encodeSections(sections, origin, 10, &written), text);
    QCOMPARE(written, fits);
    if (fits && text.size() > 5) {
        Points read;
        for (const QPoint& section : sections) {
            read.append(QPoint(section.x(), 0));
        }
        QCOMPARE(sectioned->decodeSections(text, QByteArray(), origin, 10), read);
    }
    QVERIFY(sectioned->decodeSections("01006", QByteArray(), origin, 10).isEmpty());
    QVERIFY(kind(17)->encodeSections(sections, origin, 10).isEmpty());
    QVERIFY(kind(17)->decodeSections(text, QByteArray(), origin, 10).isEmpty());
}

// The profile text as the area writer sends it: one far distance per step, from the
// geometry's first step to its last.
static QByteArray profileOf(const QPainterPath& outline, const Converter& converter, bool twoValues)
{
    QByteArray profile(1, twoValues ? 'Y' : 'X');
    const QPolygonF polygon = outline.toFillPolygon();
    for (int step = converter.firstStep; step <= converter.lastStep; ++step) {
        const QPointF far = converter.toPoint(step, converter.maxRange + 1000, 0.0, QPointF(), -1);
        double nearest = 1e300;
        double farthest = 0;
        for (const QPointF& crossing : polygonCrossings(polygon, QPointF(), far)) {
            nearest = std::min(nearest, pointDistance(QPointF(), crossing));
            farthest = std::max(farthest, pointDistance(QPointF(), crossing));
        }
        if (twoValues) {
            profile += QByteArray::number(int(nearest), 16).rightJustified(4, '0');
        }
        profile += QByteArray::number(int(farthest), 16).rightJustified(4, '0');
    }
    return profile;
}

void TestRegionStrings::profileValuesBelongToTheStepsSent_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("firstStep");
    QTest::addColumn<bool>("twoValues");
    QTest::newRow("polygon from step 0") << 3 << 0 << false;
    // Read back from step 0 on, a profile sent from step 44 came back turned by 44 steps.
    QTest::newRow("polygon from step 44") << 3 << 44 << false;
    QTest::newRow("near and far from step 44") << 67 << 44 << true;
    QTest::newRow("sectioned polygon from step 100") << 35 << 100 << false;
}

void TestRegionStrings::profileValuesBelongToTheStepsSent()
{
    QFETCH(int, number);
    QFETCH(int, firstStep);
    QFETCH(bool, twoValues);
    const Converter converter(270, 720, firstStep, 540 - firstStep / 2, 20, 4000, 4000);
    // A square about the sensor: the distance changes with the direction, so values placed
    // at the wrong step land off its edges.
    QPainterPath square;
    square.addRect(-1500, -1500, 3000, 3000);
    const QByteArray profile = profileOf(square, converter, twoValues);

    const auto polygonKind = kind(number);
    polygonKind->setConverter(converter);
    const char profileLetter = number == 3 ? 'F' : number == 67 ? 'H' : 'G';
    int consumed = 0;
    const Points points =
        polygonKind->decodeRegion(QByteArray(1, profileLetter), profile, QPoint(), &consumed, 1);
    // Only the letter stands in the text; counting the profile text too put the section text
    // that follows the letter out of the reader's reach.
    QCOMPARE(consumed, 1);
    QCOMPARE(points.size(), converter.lastStep - converter.firstStep + 1);
    for (int i = 0; i < points.size(); ++i) {
        const QPoint p = points.at(i);
        const double offEdge = 1500 - std::max(std::abs(p.x()), std::abs(p.y()));
        QVERIFY2(offEdge >= 0 && offEdge <= 2,
                 qPrintable(QStringLiteral("value %1 at (%2, %3)").arg(i).arg(p.x()).arg(p.y())));
    }
}

void TestRegionStrings::profileWithoutScanGeometryGivesNothing()
{
    const auto polygonKind = kind(3);
    int consumed = 0;
    QVERIFY(polygonKind->decodeRegion("F", "X0100", QPoint(), &consumed, 1).isEmpty());
    polygonKind->setConverter(Converter(270, 720, 0, 540, 20, 4000, 4000));
    QVERIFY(polygonKind->decodeRegion("F", "Y", QPoint(), &consumed, 1).isEmpty());
    QCOMPARE(consumed, 1);
}

void TestRegionStrings::profileOfTwoValuesUsesTheFirst()
{
    const auto polygonKind = kind(4);
    // A quarter turn per step, so that every value has its own direction.
    polygonKind->setConverter(Converter(0, 4, 0, 3, 0, 4000, 4000));
    int consumed = 0;
    const Points points =
        polygonKind->decodeRegion("F", "Y006400C8012C0190", QPoint(), &consumed, 10);
    QCOMPARE(points, (Points{{1000, 0}, {0, 3000}}));
    QCOMPARE(consumed, 1);
}

void TestRegionStrings::profileLetterLeavesTheSectionText_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QByteArray>("letter");
    QTest::newRow("sectioned polygon") << 35 << QByteArray("G");
    QTest::newRow("sectioned polygon read as a profile kind") << 36 << QByteArray("G");
}

void TestRegionStrings::profileLetterLeavesTheSectionText()
{
    QFETCH(int, number);
    QFETCH(QByteArray, letter);
    const auto polygonKind = kind(number);
    polygonKind->setConverter(Converter(0, 4, 0, 3, 0, 4000, 4000));
    const Points sections{{3000, 0}, {1000, 0}, {2000, 0}};
    const QByteArray head = letter + polygonKind->encodeSections(sections, QPoint(), 10);
    int consumed = 0;
    const Points points =
        polygonKind->decodeRegion(head, "X012C012C012C012C", QPoint(), &consumed, 10);
    QCOMPARE(points.size(), 4);
    // The section text follows the letter; it was looked for past the end of the head.
    QCOMPARE(polygonKind->decodeSections(head.mid(consumed), QByteArray(), QPoint(), 10), sections);
}

QTEST_GUILESS_MAIN(TestRegionStrings)
#include "tst_regionstrings.moc"
