#include <QFile>
#include <QTextStream>
#include <QtTest>

#include "storage/zarfileconverter.h"

namespace {

const char kArea0[] =
    "Area=0\n"
    "Type=3:Id=0:OnDelay=0:OffDelay=0:Hysteresis=0:Shift=0,0:Points=\n"
    "Type=3:Id=1:OnDelay=0:OffDelay=0:Hysteresis=0:Shift=0,0:Points=\n"
    "Type=3:Id=2:OnDelay=0:OffDelay=0:Hysteresis=0:Shift=0,0:Points=\n"
    "\n";

QString region(int id, const QString& points)
{
    return QStringLiteral("Type=3:Id=%1:OnDelay=0:OffDelay=0:Hysteresis=0:Shift=0,0:Points=%2\n")
        .arg(id)
        .arg(points);
}

QString padding(int from, int count)
{
    QString text;
    for (int number = from; number < count; ++number) {
        text += QStringLiteral("\nArea=%1\n").arg(number) + region(0, "") + region(1, "") +
                region(2, "");
    }
    return text;
}

QString fileArea(int number, const QString& regions)
{
    return QStringLiteral("Area=%1\n").arg(number) + regions + QLatin1Char('\n');
}

}  // namespace

class TestZarFileConverter : public QObject
{
    Q_OBJECT

private slots:
    void convertBlock_data();
    void convertBlock();
    void convertFile_data();
    void convertFile();
    void fixture_data();
    void fixture();
};

void TestZarFileConverter::convertBlock_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("expected");

    QTest::newRow("metres plus 1000 to millimetres")
        << QStringList{"1002.5,998.8,1003,1000"} << region(0, "2500,-1200|3000,0");
    QTest::newRow("origin between two points, after the real points")
        << QStringList{"1001,1001,0,0,1001,999"} << region(0, "1000,1000|1000,-1000|10,0");
    QTest::newRow("origin direction halfway, rounded, not scaled")
        << QStringList{"1001,1000,0,0,1000,1001"} << region(0, "1000,0|0,1000|7,7");
    QTest::newRow("halves round towards positive infinity")
        << QStringList{"1000.0625,999.9375"} << region(0, "63,-62");
    QTest::newRow("origin at the ends yields nothing")
        << QStringList{"0,0,1001,1001,0,0"} << region(0, "1000,1000");
    QTest::newRow("two origins in a row yield one point")
        << QStringList{"1001,1001,0,0,0,0,1001,999"} << region(0, "1000,1000|1000,-1000|10,0");
    QTest::newRow("origin between opposite points keeps the zero line")
        << QStringList{"1001,1000,0,0,999,1000"} << region(0, "1000,0|-1000,0|0,0");
    QTest::newRow("small numbers that are not the origin yield nothing")
        << QStringList{"50,1001,1001,1001"} << region(0, "1000,1000");
    QTest::newRow("odd count of numbers gives no points")
        << QStringList{"1001,1001,1002"} << region(0, "");
    QTest::newRow("empty items dropped") << QStringList{",1001,,1001,"} << region(0, "1000,1000");
    QTest::newRow("words read as 0") << QStringList{"abc,def"} << region(0, "");
    QTest::newRow("huge numbers stick to the integer range")
        << QStringList{"1e300,1e300,inf,1001"}
        << region(0, "2147483647,2147483647|2147483647,1000");
    QTest::newRow("one region per line")
        << QStringList{"1001,1001", "1002,1002", "1003,1003"}
        << region(0, "1000,1000") + region(1, "2000,2000") + region(2, "3000,3000");
    QTest::newRow("no lines") << QStringList() << QString();
}

void TestZarFileConverter::convertBlock()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, expected);
    QCOMPARE(ZarFileConverter::convertBlock(lines), expected);
}

void TestZarFileConverter::convertFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("areaCount");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("expected");

    const QString a = region(0, "1000,1000");
    QTest::newRow("two empty lines give an area without regions")
        << QByteArray("1001,1001\n\n\n1001,1001\n\n") << 5 << true
        << kArea0 + fileArea(1, a) + fileArea(2, "") + fileArea(3, a) + padding(4, 5);
    QTest::newRow("only header lines and one empty line")
        << QByteArray("Name: A\nKind: B\n\n") << 4 << true
        << kArea0 + fileArea(1, "") + padding(2, 4);
    QTest::newRow("lines trimmed, CR LF line ends")
        << QByteArray("  1001,1001  \r\n \t \r\n") << 2 << true << kArea0 + fileArea(1, a);
    // The last area used to be lost when the file did not end in a blank line.
    QTest::newRow("end of file closes the last area")
        << QByteArray("1001,1001\n\n1002,1002\n1003,1003") << 4 << true
        << kArea0 + fileArea(1, a) + fileArea(2, region(0, "2000,2000") + region(1, "3000,3000")) +
               padding(3, 4);
    QTest::newRow("more areas than the sensor has are kept")
        << QByteArray("1001,1001\n\n").repeated(40) << 32 << true << kArea0 + [&]() {
               QString text;
               for (int i = 1; i <= 40; ++i) {
                   text += fileArea(i, a);
               }
               return text;
           }();

    QTest::newRow("no empty line") << QByteArray("Name: A\n1001,1001\n1002,1002\n") << 32 << false
                                   << QStringLiteral("untouched");
    QTest::newRow("empty file") << QByteArray() << 32 << false << QStringLiteral("untouched");
    QTest::newRow("a final line end is no empty line")
        << QByteArray("1001,1001\n") << 32 << false << QStringLiteral("untouched");
    QTest::newRow("truncated before the first empty line")
        << QByteArray("Name: A\n1002.5,998.8,10") << 32 << false << QStringLiteral("untouched");
}

void TestZarFileConverter::convertFile()
{
    QFETCH(QByteArray, file);
    QFETCH(int, areaCount);
    QFETCH(bool, ok);
    QFETCH(QString, expected);

    QTextStream stream(file);
    QString text = QStringLiteral("untouched");
    QCOMPARE(ZarFileConverter::convert(stream, areaCount, &text), ok);
    QCOMPARE(text, expected);
}

void TestZarFileConverter::fixture_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    QTest::newRow("one area") << "one-area.zar"
                              << kArea0 + fileArea(1, region(0, "2500,-1200|3000,0")) +
                                     padding(2, 32);
    QTest::newRow("origin between two points")
        << "origin.zar"
        << kArea0 + fileArea(1, region(0, "1000,1000|1000,-1000|10,0")) + padding(2, 32);
}

void TestZarFileConverter::fixture()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);

    QFile file(QFINDTESTDATA("fixtures/" + name));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QTextStream stream(&file);
    QString text;
    QVERIFY(ZarFileConverter::convert(stream, 32, &text));
    QCOMPARE(text, expected);
}

QTEST_GUILESS_MAIN(TestZarFileConverter)
#include "tst_zarfileconverter.moc"
