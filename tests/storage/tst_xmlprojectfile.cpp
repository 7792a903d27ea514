#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include "storage/xmlfilehandler.h"
#include "storage/xmlprojectwriter.h"
#include "storage/xmlsaxreader.h"

namespace {

QByteArray written(const XmlProjectContent& content)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!XmlProjectWriter::write(&buffer, content)) {
        return QByteArray();
    }
    return buffer.data();
}

struct Parsed
{
    bool ok = false;
    ProjectSections sections;
};

Parsed parsed(const QByteArray& document, int regions, int areas)
{
    QBuffer buffer;
    buffer.setData(document);
    buffer.open(QIODevice::ReadOnly);
    XmlFileHandler handler;
    handler.setMaxRegions(regions);
    handler.setMaxAreas(areas);
    Parsed result;
    result.ok = XmlSaxReader::parse(&buffer, &handler);
    result.sections = handler.sectionLists();
    return result;
}

XmlProjectContent exampleContent()
{
    XmlProjectContent content;
    content.information = {{"Sensor_model", "ZX-EMU-40"},
                           {"App_version", "3.4.1"},
                           {"App_revision", "3335"},
                           {"Settings_per_area", "false"},
                           {"Supports_detached", "true"}};
    content.hasSettings = true;
    content.settings = {{"a", "5"}};
    content.areas = {{2, {{0, "Type=3:Id=0:OnDelay=10:Shift=5,-7:Points=1,2|3,4"}}}};
    return content;
}

/// Stands in for a catalogue of another language: marks every text of the reader's context, so
/// that a test sees which texts of a message went through it.
class MarkingTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (qstrcmp(context, "XmlSaxReader") != 0) {
            return QString();
        }
        return QStringLiteral("[ja]") + QString::fromUtf8(sourceText);
    }
};

QByteArray fixture(const QString& name)
{
    QFile file(QFINDTESTDATA("fixtures/" + name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString defaultRegion(int id)
{
    return QStringLiteral("Type=3:Id=%1:OnDelay=0:OffDelay=0:Hysteresis=0:Shift=0,0:Points=0,0")
        .arg(id);
}

QString defaultArea(int id, int regions)
{
    QStringList lines{QStringLiteral("Area=%1").arg(id)};
    for (int j = 0; j < regions; ++j) {
        lines << defaultRegion(j);
    }
    return lines.join('\n');
}

QByteArray document(const QByteArray& areas)
{
    return "<?xml version=\"1.0\"?><Skarnel><Areas>" + areas + "</Areas></Skarnel>";
}

QByteArray repeated(const QByteArray& pattern, int count)
{
    QByteArray text;
    for (int i = 0; i < count; ++i) {
        text += QString::fromLatin1(pattern).arg(i).toLatin1();
    }
    return text;
}

// Rebuilds what the writer takes from the area texts a reader gave, so that a second write
// can be compared with the first.
XmlProjectContent contentOf(const ProjectSections& sections)
{
    XmlProjectContent content;
    for (const QString& line : sections.information) {
        content.information.append({line.section('=', 0, 0), line.section('=', 1)});
    }
    content.hasSettings = !sections.settings.isEmpty();
    for (const QString& line : sections.settings) {
        content.settings.append({line.section('=', 0, 0), line.section('=', 1)});
    }
    for (const QString& text : sections.areas) {
        QStringList lines = text.split('\n');
        XmlProjectArea area;
        area.id = lines.takeFirst().section('=', 1).toInt();
        for (const QString& region : lines) {
            const QString id = region.split(':').filter(QRegularExpression("^Id=")).value(0);
            area.regions.append({id.section('=', 1).toInt(), region});
        }
        content.areas.append(area);
    }
    return content;
}

}  // namespace

class TestXmlProjectFile : public QObject
{
    Q_OBJECT

private slots:
    void writeExample();
    void writeRegion_data();
    void writeRegion();
    void readExample();
    void read_data();
    void read();
    void limits_data();
    void limits();
    void malformed_data();
    void malformed();
    void malformedToldInTheUsersLanguage_data() { malformed_data(); }
    void malformedToldInTheUsersLanguage();
    void refusesTextsThatLeaveTheirField_data();
    void refusesTextsThatLeaveTheirField();
    void truncated();
    void roundTrip();
    void wellFormedForAnotherParser();
};

void TestXmlProjectFile::writeExample()
{
    QCOMPARE(written(exampleContent()), fixture("area2.xml"));
}

void TestXmlProjectFile::writeRegion_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty value not written, id only as attribute")
        << "Type=3:Id=9:OnDelay=:OffDelay=4"
        << ":"
        << "<Region Id=\"1\"><Type>3</Type><OffDelay>4</OffDelay></Region>";
    QTest::newRow("shift of one number") << "Shift=5"
                                         << ":"
                                         << "<Region Id=\"1\"><Shift><X>5</X><Y>0</Y></Shift>"
                                            "</Region>";
    QTest::newRow("points and sections, missing coordinate 0")
        << "Sections=0,300|0,100:Points=-5,10|7"
        << ":"
        << "<Region Id=\"1\"><Sections><Point><X>0</X><Y>300</Y></Point><Point><X>0</X>"
           "<Y>100</Y></Point></Sections><Points><Point><X>-5</X><Y>10</Y></Point><Point>"
           "<X>7</X><Y>0</Y></Point></Points></Region>";
    QTest::newRow("empty point list") << "Points="
                                      << ":"
                                      << "<Region Id=\"1\"/>";
    QTest::newRow("third part dropped, white space trimmed")
        << " A = 1 =2: B=x "
        << ":"
        << "<Region Id=\"1\"><A>1</A><B>x</B></Region>";
    QTest::newRow("region's own field separator") << "Type=17;Hysteresis=64"
                                                  << ";"
                                                  << "<Region Id=\"1\"><Type>17</Type>"
                                                     "<Hysteresis>64</Hysteresis></Region>";
    // Such keys were left out, or written as names the reader refuses ("Ɉ", "Ⅰ", "²").
    QTest::newRow("keys that are no element names written escaped")
        << QString::fromUtf8("1x=2:a b=3:x<y=4:-p=5:ok=6:Ɉ=7:_x=8:²=9") << ":"
        << "<Region Id=\"1\"><_x0031_x>2</_x0031_x><a_x0020_b>3</a_x0020_b>"
           "<x_x003C_y>4</x_x003C_y><_x002D_p>5</_x002D_p><ok>6</ok><_x0248_>7</_x0248_>"
           "<_x005F_x>8</_x005F_x><_x00B2_>9</_x00B2_></Region>";
    QTest::newRow("characters XML cannot hold left out")
        << QString(
               "Label=a\x01"
               "b&<c>") +
               QChar(0xFFFE) + QChar(0xD800) + "d"
        << ":"
        << "<Region Id=\"1\"><Label>ab&amp;&lt;c&gt;d</Label></Region>";
}

void TestXmlProjectFile::writeRegion()
{
    QFETCH(QString, content);
    QFETCH(QString, separator);
    QFETCH(QString, expected);

    XmlProjectContent project;
    project.areas = {{0, {{1, content, separator}}}};
    QString text = QString::fromUtf8(written(project));
    text.replace(QRegularExpression(">\\s+<"), "><");
    const int start = text.indexOf("<Region");
    const int end = text.indexOf("</Area>");
    QVERIFY2(start >= 0 && end > start, qPrintable(text));
    QCOMPARE(text.mid(start, end - start), expected);
}

void TestXmlProjectFile::readExample()
{
    const Parsed result = parsed(fixture("area2.xml"), 3, 32);
    QVERIFY(result.ok);
    QCOMPARE(result.sections.information,
             QStringList({"Sensor_model=ZX-EMU-40", "App_version=3.4.1", "App_revision=3335",
                          "Settings_per_area=false", "Supports_detached=true"}));
    QCOMPARE(result.sections.settings, QStringList{"a=5"});
    QCOMPARE(result.sections.areas.size(), 32);
    QCOMPARE(result.sections.areas.at(2), QStringLiteral("Area=2\n"
                                                         "Type=3:Id=0:OnDelay=10:Shift=5,-7:"
                                                         "Points=1,2|3,4\n") +
                                              defaultRegion(1) + "\n" + defaultRegion(2));
    for (int i : {0, 1, 3, 31}) {
        QCOMPARE(result.sections.areas.at(i), defaultArea(i, 3));
    }
    QVERIFY(result.sections.areaInputMapSettings.isEmpty());
    QVERIFY(result.sections.command.isEmpty());
}

void TestXmlProjectFile::read_data()
{
    QTest::addColumn<QByteArray>("areas");
    QTest::addColumn<int>("areaCount");
    QTest::addColumn<QStringList>("expected");

    const QString area0 = defaultArea(0, 2);
    const QString area1 = defaultArea(1, 2);
    const QString region1 = defaultRegion(1);
    QTest::newRow("sections before points, parameters in document order")
        << QByteArray(
               "<Area Id=\"1\"><Region Id=\"0\"><Points><Point><X>1</X><Y>2</Y></Point>"
               "</Points><OnDelay>3</OnDelay><Sections><Point><X>0</X><Y>9</Y></Point>"
               "</Sections><Type>35</Type><Hysteresis>64</Hysteresis></Region></Area>")
        << 2
        << QStringList{area0,
                       "Area=1\nType=35:Id=0:OnDelay=3:Hysteresis=64:Shift=0,0:"
                       "Sections=0,9:Points=1,2\n" +
                           region1};
    QTest::newRow("region without type, shift or points")
        << QByteArray("<Area Id=\"1\"><Region Id=\"1\"><OnDelay/></Region></Area>") << 2
        << QStringList{area0, "Area=1\n" + defaultRegion(0) +
                                  "\nType=3:Id=1:OnDelay=0:Shift=0,0:Points=0,0"};
    QTest::newRow("empty type, point without coordinates")
        << QByteArray(
               "<Area Id=\"1\"><Region Id=\"0\"><Type></Type><Points><Point/></Points>"
               "<Shift><Y>4</Y></Shift></Region></Area>")
        << 2 << QStringList{area0, "Area=1\nType=3:Id=0:Shift=0,4:Points=0,0\n" + region1};
    QTest::newRow("first attribute not Id gives area 0")
        << QByteArray("<Area Name=\"x\" Id=\"1\"><Region><Type>2</Type></Region></Area>") << 2
        << QStringList{"Area=0\nType=2:Id=0:Shift=0,0:Points=0,0\n" + region1, area1};
    QTest::newRow("negative or non-numeric ids dropped")
        << QByteArray(
               "<Area Id=\"-1\"><Region Id=\"0\"><Type>2</Type></Region></Area>"
               "<Area Id=\"x\"><Region Id=\"0\"><Type>2</Type></Region></Area>"
               "<Area Id=\"1\"><Region Id=\"-1\"><Type>2</Type></Region>"
               "<Region Id=\"1x\"><Type>2</Type></Region></Area>")
        << 2 << QStringList{area0, area1};
    QTest::newRow("id attribute in any letter case")
        << QByteArray("<Area iD=\"1\"><Region ID=\"1\"><Type>2</Type></Region></Area>") << 2
        << QStringList{area0, "Area=1\n" + defaultRegion(0) +
                                  "\nType=2:Id=1:Shift=0,0:"
                                  "Points=0,0"};
    QTest::newRow("ids beyond the counts not used")
        << QByteArray(
               "<Area Id=\"2\"><Region Id=\"0\"><Type>2</Type></Region></Area>"
               "<Area Id=\"1\"><Region Id=\"2\"><Type>2</Type></Region></Area>")
        << 2 << QStringList{area0, area1};
    QTest::newRow("a later area or region with the same id replaces")
        << QByteArray(
               "<Area Id=\"1\"><Region Id=\"0\"><Type>2</Type></Region>"
               "<Region Id=\"0\"><Type>4</Type></Region></Area>"
               "<Area Id=\"0\"><Region Id=\"0\"><Type>17</Type></Region></Area>"
               "<Area Id=\"0\"><Region Id=\"1\"><Type>18</Type></Region></Area>")
        << 2
        << QStringList{"Area=0\n" + defaultRegion(0) + "\nType=18:Id=1:Shift=0,0:Points=0,0",
                       "Area=1\nType=4:Id=0:Shift=0,0:Points=0,0\n" + region1};
    QTest::newRow("unknown elements of an area become its parameters")
        << QByteArray("<Area Id=\"1\"><Color>red</Color><Enabled/></Area>") << 2
        << QStringList{area0, "Area=1|Color=red|Enabled=0\n" + defaultRegion(0) + "\n" + region1};
    QTest::newRow("text pieces joined")
        << QByteArray(
               "<Area Id=\"1\"><Region Id=\"0\"><Label>a<![CDATA[<b>]]>&amp;c&#x41;"
               "</Label></Region></Area>")
        << 2
        << QStringList{area0, "Area=1\nType=3:Id=0:Label=a<b>&cA:Shift=0,0:Points=0,0\n" + region1};
    QTest::newRow("blanks around values dropped")
        << QByteArray(
               "<Area Id=\"1\">\n  <Note>\n    red\n  </Note>\n  <Region Id=\"0\">\n"
               "    <OnDelay>\n 7 </OnDelay>\n    <Extra>\n      <Inner>1</Inner>\n    </Extra>\n"
               "    <Shift><X> 1 </X><Y>\n2\n</Y></Shift>\n  </Region>\n</Area>")
        << 2
        << QStringList{area0,
                       "Area=1|Note=red\nType=3:Id=0:OnDelay=7:Inner=1:Extra=:"
                       "Shift=1,2:Points=0,0\n" +
                           region1};
    QTest::newRow("elements outside areas ignored")
        << QByteArray("<Other><Area Id=\"1\"/></Other>") << 2 << QStringList{area0, area1};
    QTest::newRow("no areas for a sensor without areas")
        << QByteArray("<Area Id=\"0\"/>") << 0 << QStringList();
}

void TestXmlProjectFile::read()
{
    QFETCH(QByteArray, areas);
    QFETCH(int, areaCount);
    QFETCH(QStringList, expected);

    const Parsed result = parsed(document(areas), 2, areaCount);
    QVERIFY(result.ok);
    QCOMPARE(result.sections.areas, expected);
}

void TestXmlProjectFile::limits_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("last");

    QTest::newRow("101 settings of 150")
        << "<Settings>" + repeated("<Setting><Key>k%1</Key><Value>v</Value></Setting>", 150) +
               "</Settings>"
        << "settings" << 101 << "k100=v";
    QTest::newRow("101 information items of 150")
        << "<Information>" + repeated("<Info><Key>k%1</Key><Value>v</Value></Info>", 150) +
               "</Information>"
        << "information" << 101 << "k100=v";
    QTest::newRow("a full table replaces no key")
        << "<Settings>" + repeated("<Setting><Key>k%1</Key><Value>v</Value></Setting>", 101) +
               "<Setting><Key>k0</Key><Value>new</Value></Setting></Settings>"
        << "settings" << 101 << "k100=v";
    QTest::newRow("repeated keys keep one line")
        << QByteArray(
               "<Settings><Setting><Key>a</Key><Value>1</Value></Setting>"
               "<Setting><Key>a</Key><Value>2</Value></Setting></Settings>")
        << "settings" << 1 << "a=2";
    QTest::newRow("5001 points of 6000") << "<Areas><Area Id=\"0\"><Region Id=\"0\"><Points>" +
                                                repeated("<Point><X>%1</X><Y>1</Y></Point>", 6000) +
                                                "</Points></Region></Area></Areas>"
                                         << "points" << 5001 << "5000,1";
    QTest::newRow("5001 sections of 6000")
        << "<Areas><Area Id=\"0\"><Region Id=\"0\"><Sections>" +
               repeated("<Point><X>0</X><Y>%1</Y></Point>", 6000) +
               "</Sections></Region></Area></Areas>"
        << "sections" << 5001 << "0,5000";
}

void TestXmlProjectFile::limits()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, list);
    QFETCH(int, size);
    QFETCH(QString, last);

    const Parsed result = parsed("<Skarnel>" + body + "</Skarnel>", 1, 1);
    QVERIFY(result.ok);
    QStringList lines;
    if (list == "settings") {
        lines = result.sections.settings;
    } else if (list == "information") {
        lines = result.sections.information;
    } else {
        const QString key = list == "points" ? "Points=" : "Sections=";
        const QString region = result.sections.areas.value(0).section('\n', 1, 1);
        const QString item = region.split(':').filter(QRegularExpression('^' + key)).value(0);
        lines = item.mid(key.size()).split('|');
    }
    QCOMPARE(lines.size(), size);
    QCOMPARE(lines.last(), last);
}

void TestXmlProjectFile::malformed_data()
{
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not XML") << QByteArray("Area=1\nType=3:Id=0\n");
    QTest::newRow("mismatched tags") << QByteArray("<Skarnel><Areas></Area></Skarnel>");
    QTest::newRow("two roots") << QByteArray("<Skarnel/><Skarnel/>");
    QTest::newRow("unquoted attribute") << document("<Area Id=1/>");
    QTest::newRow("duplicate attribute") << document("<Area Id=\"1\" Id=\"2\"/>");
    QTest::newRow("undeclared entity") << document("<Area Id=\"1\">&x;</Area>");
    QTest::newRow("undeclared namespace prefix") << document("<a:Area Id=\"1\"/>");
    QTest::newRow("character not allowed") << document("<Area Id=\"1\">\x01</Area>");
    QTest::newRow("invalid UTF-8") << document("<Area Id=\"\xff\xfe\x80\"/>");
    QTest::newRow("entity declarations") << QByteArray(
        "<?xml version=\"1.0\"?><!DOCTYPE Skarnel [<!ENTITY a \"aaaaaaaa\">"
        "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]><Skarnel>&b;</Skarnel>");
}

void TestXmlProjectFile::malformed()
{
    QFETCH(QByteArray, text);
    QVERIFY(!parsed(text, 3, 4).ok);
}

void TestXmlProjectFile::malformedToldInTheUsersLanguage()
{
    // The parser's own texts are English whatever the user's language: the user is told the
    // program's text with the place, and no English sentence comes into a translated window.
    QFETCH(QByteArray, text);
    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    XmlFileHandler handler;
    handler.setMaxRegions(3);
    handler.setMaxAreas(4);
    QString error;
    const bool ok = XmlSaxReader::parse(&buffer, &handler, &error);
    QCoreApplication::removeTranslator(&translator);
    QVERIFY(!ok);
    const QRegularExpression told(
        QStringLiteral("^\\[ja\\]\\[ja\\][^\\[]+ \\(line [0-9]+, column [0-9]+\\)$"));
    QVERIFY2(told.match(error).hasMatch(), qPrintable(error));
}

void TestXmlProjectFile::refusesTextsThatLeaveTheirField_data()
{
    QTest::addColumn<QByteArray>("body");

    // A blank line in an area's note moved the areas after it to other rows, and line breaks
    // and separators added regions and points beyond the sensor's limits.
    QTest::newRow("blank line in an area's note")
        << QByteArray("<Areas><Area Id=\"1\"><Note>a\n\nb</Note></Area></Areas>");
    QTest::newRow("line break in a region parameter") << QByteArray(
        "<Areas><Area Id=\"1\"><Region Id=\"0\"><OnDelay>1\nType=2</OnDelay></Region>"
        "</Area></Areas>");
    QTest::newRow("carriage return in a type") << QByteArray(
        "<Areas><Area Id=\"1\"><Region Id=\"0\"><Type>3&#13;2</Type></Region></Area></Areas>");
    QTest::newRow("field separator in a type") << QByteArray(
        "<Areas><Area Id=\"1\"><Region Id=\"0\"><Type>3:OnDelay=9</Type></Region></Area>"
        "</Areas>");
    QTest::newRow("point separator in a coordinate") << QByteArray(
        "<Areas><Area Id=\"1\"><Region Id=\"0\"><Points><Point><X>1|2</X><Y>3</Y></Point>"
        "</Points></Region></Area></Areas>");
    QTest::newRow("coordinate separator in a shift") << QByteArray(
        "<Areas><Area Id=\"1\"><Region Id=\"0\"><Shift><X>1</X><Y>3,4</Y></Shift></Region>"
        "</Area></Areas>");
    QTest::newRow("parameter separator in an area parameter")
        << QByteArray("<Areas><Area Id=\"1\"><Note>a|Enabled=1</Note></Area></Areas>");
    QTest::newRow("prefixed element name as a region parameter") << QByteArray(
        "<Areas><Area Id=\"1\"><Region Id=\"0\" xmlns:a=\"urn:x\"><a:b>1</a:b></Region>"
        "</Area></Areas>");
    QTest::newRow("escaped separator in a parameter name") << QByteArray(
        "<Areas><Area Id=\"1\"><Region Id=\"0\"><On_x003A_Delay>1</On_x003A_Delay></Region>"
        "</Area></Areas>");
    QTest::newRow("line break in a setting value")
        << QByteArray("<Settings><Setting><Key>a</Key><Value>1\nb=2</Value></Setting></Settings>");
    QTest::newRow("line break in an information key") << QByteArray(
        "<Information><Info><Key>x\nSensor_model</Key><Value>Y</Value></Info></Information>");
    // End tags searched the whole element path: 100,000 nested elements took 25 s.
    QTest::newRow("elements nested deeper than a project") << QByteArray(
        "<a><a><a><a><a><a><a><a><a><a><a><a><a><a><a><a></a></a></a></a></a></a>"
        "</a></a></a></a></a></a></a></a></a></a>");
    QTest::newRow("100,000 nested elements")
        << QByteArray("<a>").repeated(100000) + QByteArray("</a>").repeated(100000);
}

void TestXmlProjectFile::refusesTextsThatLeaveTheirField()
{
    QFETCH(QByteArray, body);
    const Parsed result = parsed("<Skarnel>" + body + "</Skarnel>", 2, 2);
    QVERIFY(!result.ok);
}

void TestXmlProjectFile::truncated()
{
    const QByteArray whole = fixture("area2.xml");
    const int end = whole.indexOf("</Skarnel>") + int(qstrlen("</Skarnel>"));
    QVERIFY(end > 100);
    for (int size = 0; size < end; ++size) {
        QVERIFY2(!parsed(whole.left(size), 3, 4).ok, qPrintable(QString::number(size)));
    }
    QVERIFY(parsed(whole.left(end), 3, 4).ok);
}

void TestXmlProjectFile::roundTrip()
{
    XmlProjectContent content;
    content.information = {{"Sensor_model", "ZX-EMU-40"}, {"Note", "a=b & <c>"}};
    content.hasSettings = true;
    content.settings = {{"ip", "192.168.0.10"}, {"empty", ""}, {"text", "x y"}};
    content.areas = {
        {0,
         {{0, "Type=3:Id=0:OnDelay=0:OffDelay=0:Hysteresis=0:Shift=0,0:Points=0,0"},
          {1,
           "Type=67:Id=1:OnDelay=5:OffDelay=6:Hysteresis=128:Shift=-10,20:"
           "Points=-500,1000|500,2000|0,0"}}},
        {1,
         {{0,
           "Type=35:Id=0:OnDelay=1:OffDelay=2:Hysteresis=64:Shift=0,0:"
           "Sections=0,1000|0,2500:Points=-800,900|800,900|0,3000"},
          // Parameter names that are no XML names come back under their own names.
          {1, QString::fromUtf8("Type=18:Id=1:OnDelay=0:OffDelay=0:Hysteresis=64:Ɉ=1:Ⅰ=2:²=3:"
                                "_x0041_=4:Shift=0,0:Points=0,600")}}}};

    const QByteArray first = written(content);
    const Parsed result = parsed(first, 2, 2);
    QVERIFY(result.ok);
    QStringList expectedAreas;
    for (const XmlProjectArea& area : content.areas) {
        QStringList lines{QStringLiteral("Area=%1").arg(area.id)};
        for (const XmlProjectRegion& region : area.regions) {
            lines << region.content;
        }
        expectedAreas << lines.join('\n');
    }
    QCOMPARE(result.sections.areas, expectedAreas);
    QCOMPARE(result.sections.settings, QStringList({"ip=192.168.0.10", "empty=", "text=x y"}));
    QCOMPARE(result.sections.information,
             QStringList({"Sensor_model=ZX-EMU-40", "Note=a=b & <c>"}));
    QCOMPARE(written(contentOf(result.sections)), first);
}

void TestXmlProjectFile::wellFormedForAnotherParser()
{
    const QString xmllint = QStandardPaths::findExecutable("xmllint");
    QVERIFY2(!xmllint.isEmpty(), "xmllint (libxml2-utils) is needed");

    XmlProjectContent content = exampleContent();
    content.information.append({"Model \"1\"", QString("<&>'\x02") + QChar(0x65E5)});
    // No line break in a value: the reader refuses what would split a line of the project.
    content.settings.append({QString("key\x1f"), QString("a]]>b\tc d")});
    content.areas.append({7,
                          {{0, QString::fromUtf8("Type=3:Id=0:Label=x\x7f<y>:1bad=1:Ɉ=2:Ⅰ=3:²=4:"
                                                 "Shift=1,2:Points=1,2|3\x03,4")}}});
    QTemporaryDir dir;
    const QString path = dir.filePath("export.xml");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(XmlProjectWriter::write(&file, content));
    file.close();

    QProcess lint;
    lint.start(xmllint, {"--noout", path});
    QVERIFY(lint.waitForFinished(30000));
    QCOMPARE(QString::fromLocal8Bit(lint.readAllStandardError()), QString());
    QCOMPARE(lint.exitCode(), 0);

    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(parsed(file.readAll(), 1, 8).ok);
}

QTEST_GUILESS_MAIN(TestXmlProjectFile)
#include "tst_xmlprojectfile.moc"
