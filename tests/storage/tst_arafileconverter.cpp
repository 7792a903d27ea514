#include <QFile>
#include <QTextStream>
#include <QtTest>

#include "storage/arafileconverter.h"

namespace {

const char kArea0[] =
    "Area=0\n"
    "Type=3:Id=0:OnDelay=0:OffDelay=0:Hysteresis=0:Shift=0,0:Points=\n"
    "Type=3:Id=1:OnDelay=0:OffDelay=0:Hysteresis=0:Shift=0,0:Points=\n"
    "Type=3:Id=2:OnDelay=0:OffDelay=0:Hysteresis=0:Shift=0,0:Points=\n"
    "\n";

QString emptyArea(int number)
{
    return QStringLiteral(
               "Area=%1\n"
               "Type=3:Id=0:OnDelay=0:OffDelay=0:Hysteresis=0:Shift=0,0:Points=\n"
               "Type=3:Id=1:OnDelay=0:OffDelay=0:Hysteresis=0:Shift=0,0:Points=\n"
               "Type=3:Id=2:OnDelay=0:OffDelay=0:Hysteresis=0:Shift=0,0:Points=\n")
        .arg(number);
}

QString padding(int from, int count)
{
    QString text;
    for (int number = from; number < count; ++number) {
        text += QLatin1Char('\n') + emptyArea(number);
    }
    return text;
}

const QStringList kPolygon = {"0 0",      "-500 1000", "-400  1500", "0 2000",
                              "400 1500", "500 1000",  "0 0"};
const char kPolygonText[] = "0,0|-500,1000|-400,1500|0,2000|400,1500|500,1000|0,0";

// Labels fill the lines the converter does not read; they are never empty, since an empty
// line ends a section.
QStringList labelled(int size, const QString& header)
{
    QStringList lines;
    for (int i = 0; i < size; ++i) {
        lines << QStringLiteral("Label%1").arg(i);
    }
    lines[0] = header;
    return lines;
}

void putPoints(QStringList* lines, int first, const QStringList& points)
{
    for (int i = 0; i < points.size(); ++i) {
        (*lines)[first + 2 * i] = points.at(i);
    }
}

QStringList shortSection(const QString& kind, const QString& flag,
                         const QStringList& points = kPolygon)
{
    QStringList lines = labelled(28, QStringLiteral("[Area4]"));
    putPoints(&lines, 3, points);
    lines[17] = QStringLiteral("1200");
    lines[19] = QStringLiteral("1800");
    lines[21] = kind;
    lines[27] = flag;
    return lines;
}

QStringList longSection(const QString& kind, const QStringList& sections, const QString& value1,
                        const QString& value2, const QStringList& points = kPolygon)
{
    QStringList lines = labelled(72, QStringLiteral("[Area7]"));
    putPoints(&lines, 3, points);
    putPoints(&lines, 18, {"1 10", "2 20", "3 30", "4 40", "5 50", "6 60", "7 70"});
    putPoints(&lines, 33, {"-1 10", "-2 20", "-3 30", "-4 40", "-5 50", "-6 60", "-7 70"});
    lines[47] = value1;
    lines[49] = value2;
    putPoints(&lines, 51, sections);
    lines[65] = kind;
    lines[71] = QStringLiteral("0");
    return lines;
}

QString dependent(int id, const QString& type, const QString& hysteresis, const QString& more)
{
    return QStringLiteral("Type=%1:Id=%2:OnDelay=0:OffDelay=0:Hysteresis=%3:Shift=0,0%4\n")
        .arg(type)
        .arg(id)
        .arg(hysteresis, more);
}

QString convertText(const QByteArray& file, int areaCount, bool* ok)
{
    QTextStream stream(file);
    QString text = QStringLiteral("untouched");
    *ok = AraFileConverter::convert(stream, areaCount, &text);
    return text;
}

QByteArray fileOf(const QList<QStringList>& sections, const QByteArray& between = "\n\n")
{
    QByteArray file;
    for (const QStringList& section : sections) {
        if (!file.isEmpty()) {
            file += between;
        }
        file += section.join(QLatin1Char('\n')).toUtf8();
    }
    return file;
}

}  // namespace

class TestAraFileConverter : public QObject
{
    Q_OBJECT

private slots:
    void convertArea_data();
    void convertArea();
    void convertFile_data();
    void convertFile();
    void fixture();
};

void TestAraFileConverter::convertArea_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("expected");

    const QString head = QStringLiteral("Area=4\n");
    const QString polygon128 = dependent(0, "3", "128", QStringLiteral(":Points=") + kPolygonText);
    QTest::newRow("short fan") << shortSection("1", "0")
                               << head + polygon128 + dependent(1, "17", "128", ":Points=0,1200") +
                                      dependent(2, "17", "128", ":Points=0,1800");
    QTest::newRow("short straight, flag not 0")
        << shortSection("0", "1")
        << head + dependent(0, "3", "64", QStringLiteral(":Points=") + kPolygonText) +
               dependent(1, "18", "64", ":Points=0,1200") +
               dependent(2, "18", "64", ":Points=0,1800");
    QTest::newRow("short ratio") << shortSection("2", "0")
                                 << head + polygon128 +
                                        dependent(1, "19", "128", ":Points=0,1200") +
                                        dependent(2, "19", "128", ":Points=0,1800");
    QTest::newRow("short unknown kind writes an empty type")
        << shortSection("5", "0")
        << head + polygon128 + dependent(1, "", "128", ":Points=0,1200") +
               dependent(2, "", "128", ":Points=0,1800");
    QTest::newRow("short point numbers kept as written")
        << shortSection("1", "0", {"0.5 1e3", "a b", "1 2", "3 4", "5 6", "7 8", "9 10"})
        << head + dependent(0, "3", "128", ":Points=0.5,1e3|a,b|1,2|3,4|5,6|7,8|9,10") +
               dependent(1, "17", "128", ":Points=0,1200") +
               dependent(2, "17", "128", ":Points=0,1800");
    QTest::newRow("short point with a comma")
        << shortSection("1", "0", {"0,0", "1 2", "1 2", "1 2", "1 2", "1 2", "1 2"}) << QString();
    QTest::newRow("short point of three numbers")
        << shortSection("1", "0", {"0 0", "1 2", "1 2 3", "1 2", "1 2", "1 2", "1 2"}) << QString();
    QTest::newRow("section of 27 lines")
        << QStringList(shortSection("1", "0").mid(0, 27)) << QString();
    QTest::newRow("no lines") << QStringList() << QString();

    const QString zeroes[7] = {"0", "0", "0", "0", "0", "0", "0"};
    const QStringList noSections(std::begin(zeroes), std::end(zeroes));
    const QString points = QStringLiteral(":Points=") + kPolygonText;
    QTest::newRow("long without sections, dependent values zero")
        << longSection("0", noSections, "0", "600")
        << QStringLiteral("Area=7\n") +
               dependent(0, "3", "128", QStringLiteral(":Sections=0,2000") + points) +
               dependent(1, "18", "128", ":Sections=0,0:Points=0,0") +
               dependent(2, "18", "128", ":Sections=0,0:Points=0,600");
    QTest::newRow("long without sections, both dependent values set")
        << longSection("1", noSections, "500", "600")
        << QStringLiteral("Area=7\n") +
               dependent(0, "35", "128", QStringLiteral(":Sections=0,2000") + points) +
               dependent(1, "17", "128", ":Sections=0,0:Points=0,500") +
               dependent(2, "17", "128", ":Sections=0,0:Points=0,600");
    QTest::newRow("long sections sorted, far edge included")
        << longSection("2", {"1500", "0", "-300", "500", "0", "x", "0"}, "0", "0")
        << QStringLiteral("Area=7\n") +
               dependent(0, "35", "128",
                         QStringLiteral(":Sections=0,-300|0,500|0,1500|0,2000") + points) +
               dependent(1, "19", "128", ":Sections=0,0:Points=0,0") +
               dependent(2, "19", "128", ":Sections=0,0:Points=0,0");
    QTest::newRow("long with the far edge at 0 has no section")
        << longSection("0", noSections, "500", "600",
                       {"0 0", "1 0", "2 0", "3 0", "4 -5", "5 0", "6 0"})
        << QStringLiteral("Area=7\n") +
               dependent(0, "3", "128", ":Sections=:Points=0,0|1,0|2,0|3,0|4,-5|5,0|6,0") +
               dependent(1, "18", "128", ":Sections=0,0:Points=0,500") +
               dependent(2, "18", "128", ":Sections=0,0:Points=0,600");
    QTest::newRow("long three polygons")
        << longSection("3", noSections, "0", "0")
        << QStringLiteral("Area=7\n") +
               dependent(0, "3", "128", QStringLiteral(":Sections=0,2000") + points) +
               dependent(1, "3", "128", ":Sections=:Points=1,10|2,20|3,30|4,40|5,50|6,60|7,70") +
               dependent(2, "3", "128",
                         ":Sections=:Points=-1,10|-2,20|-3,30|-4,40|-5,50|-6,60|-7,70");
    QTest::newRow("long points that are no numbers count as 0")
        << longSection("9", noSections, "0", "0",
                       {"a b", "+1 0x10", "3 4", "5 6", "7 8", "9 10", "11 12"})
        << QStringLiteral("Area=7\n") +
               dependent(0, "3", "128", ":Sections=0,12:Points=0,0|1,0|3,4|5,6|7,8|9,10|11,12");
    QStringList badPolygon = longSection("3", noSections, "0", "0");
    badPolygon[20] = QStringLiteral("1,10");
    QTest::newRow("long bad point of a second polygon") << badPolygon << QString();
    QStringList unreadPolygon = longSection("0", noSections, "0", "0");
    unreadPolygon[20] = QStringLiteral("1,10");
    QTest::newRow("long bad point that is not read")
        << unreadPolygon
        << QStringLiteral("Area=7\n") +
               dependent(0, "3", "128", QStringLiteral(":Sections=0,2000") + points) +
               dependent(1, "18", "128", ":Sections=0,0:Points=0,0") +
               dependent(2, "18", "128", ":Sections=0,0:Points=0,0");
}

void TestAraFileConverter::convertArea()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, expected);
    QCOMPARE(AraFileConverter::convertArea(lines), expected);
}

void TestAraFileConverter::convertFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("areaCount");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("expected");

    const QStringList fan = shortSection("1", "0");
    const QString fanText = AraFileConverter::convertArea(fan).replace("Area=4", "Area=%1");
    const auto fanArea = [&](int number) { return fanText.arg(number) + QLatin1Char('\n'); };
    QStringList second = fan;
    second[0] = QStringLiteral("[Area2]");
    QStringList first = fan;
    first[0] = QStringLiteral("[Area1]");

    QTest::newRow("two areas padded to 32")
        << fileOf({first, second}) << 32 << true
        << QString(kArea0) + fanArea(1) + fanArea(2) + padding(3, 32);
    QTest::newRow("area count reached, no padding")
        << fileOf({first, second}) << 3 << true << QString(kArea0) + fanArea(1) + fanArea(2);
    QTest::newRow("area count below the file's")
        << fileOf({first, second}) << 1 << true << QString(kArea0) + fanArea(1) + fanArea(2);
    QTest::newRow("header in any case, lines around ignored")
        << QByteArray("intro\n\n  [AREA1]  \n") + fan.mid(1).join('\n').toUtf8() + "\n\nafter\n"
        << 3 << true
        << QString(kArea0) + "Area=[AREA1\n" + fanText.section('\n', 1) + "\n" + padding(2, 3);

    // A section that cannot be read used to add nothing, moving every later area one row up.
    QStringList broken = fan;
    broken[0] = QStringLiteral("[Area2]");
    broken[5] = QStringLiteral("1,2");
    QStringList third = fan;
    third[0] = QStringLiteral("[Area3]");
    QTest::newRow("unreadable section keeps its row")
        << fileOf({first, broken, third}) << 5 << true
        << QString(kArea0) + fanArea(1) + emptyArea(2) + "\n" + fanArea(3) + padding(4, 5);
    QTest::newRow("truncated last section keeps its row")
        << fileOf({first, second.mid(0, 12)}) << 4 << true
        << QString(kArea0) + fanArea(1) + emptyArea(2) + "\n" + padding(3, 4);
    QTest::newRow("headers without a blank line between them keep their rows")
        << fileOf({first, second, third}, "\n") << 5 << true
        << QString(kArea0) + emptyArea(1) + "\n" + emptyArea(2) + "\n" + emptyArea(3) + "\n" +
               padding(4, 5);

    QStringList swallowing = first;
    swallowing[2] = QStringLiteral("[Area2]");
    QTest::newRow("header read as a label keeps its row")
        << fileOf({swallowing, third}) << 5 << true
        << QString(kArea0) + fanArea(1) + emptyArea(2) + "\n" + fanArea(3) + padding(4, 5);

    QTest::newRow("empty file") << QByteArray() << 32 << false << QStringLiteral("untouched");
    QTest::newRow("no area section")
        << QByteArray("[Project]\nName=x\n\n1 2\n") << 32 << false << QStringLiteral("untouched");
    QTest::newRow("binary garbage") << QByteArray("\x00\xff\xfe[are\x01\n\n\x80", 12) << 32 << false
                                    << QStringLiteral("untouched");
}

void TestAraFileConverter::convertFile()
{
    QFETCH(QByteArray, file);
    QFETCH(int, areaCount);
    QFETCH(bool, ok);
    QFETCH(QString, expected);

    bool converted = false;
    QCOMPARE(convertText(file, areaCount, &converted), expected);
    QCOMPARE(converted, ok);
}

void TestAraFileConverter::fixture()
{
    // Two areas as the old tool wrote them: CR LF line ends, text before the first section, a
    // long section last without an empty line after it.
    QFile file(QFINDTESTDATA("fixtures/two-areas.ara"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QTextStream stream(&file);
    QString text;
    QVERIFY(AraFileConverter::convert(stream, 32, &text));

    const QString expected =
        QString(kArea0) +
        "Area=1\n"
        "Type=3:Id=0:OnDelay=0:OffDelay=0:Hysteresis=128:Shift=0,0:"
        "Points=0,0|-500,1000|-400,1500|0,2000|400,1500|500,1000|0,0\n"
        "Type=17:Id=1:OnDelay=0:OffDelay=0:Hysteresis=128:Shift=0,0:Points=0,1200\n"
        "Type=17:Id=2:OnDelay=0:OffDelay=0:Hysteresis=128:Shift=0,0:Points=0,1800\n"
        "\n"
        "Area=2\n"
        "Type=35:Id=0:OnDelay=0:OffDelay=0:Hysteresis=64:Shift=0,0:"
        "Sections=0,1000|0,2000|0,3000:"
        "Points=0,0|-800,900|-800,2500|0,3000|800,2500|800,900|0,0\n"
        "Type=18:Id=1:OnDelay=0:OffDelay=0:Hysteresis=64:Shift=0,0:Sections=0,0:Points=0,600\n"
        "Type=18:Id=2:OnDelay=0:OffDelay=0:Hysteresis=64:Shift=0,0:Sections=0,0:Points=0,700\n"
        "\n" +
        padding(3, 32);
    QCOMPARE(text, expected);
}

QTEST_GUILESS_MAIN(TestAraFileConverter)
#include "tst_arafileconverter.moc"
