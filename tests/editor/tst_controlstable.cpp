// The coordinate table widget over a real region: its text form, the clipboard, CSV export and
// import through the dialog seam, keys, the spin-box editor, the context menu and the current
// row across the resets that every region change brings.
#include <QClipboard>
#include <QDir>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

#include <sys/stat.h>

#include "areas/regionobject.h"
#include "editor/controlstable.h"
#include "editor/sectionstablemodel.h"
#include "editor/spinboxdelegate.h"
#include "editor/tabletext.h"
#include "editorregions.h"
#include "support/filesizelimit.h"
#include "support/screenshot.h"
#include "support/scripteduserdialogs.h"

using Points = QVector<QPoint>;
using CoordinateType = ControlsTableModel::CoordinateType;
Q_DECLARE_METATYPE(ControlsTableModel::CoordinateType)

namespace {

const QString kFilter = QStringLiteral("csv File(*.csv)");

QString notAPair(int line)
{
    return QStringLiteral(
               "Line %1 is not a pair of numbers separated by a comma, a tab or blanks: "
               "the table is unchanged.")
        .arg(line);
}

/// A region shown in a table as the region view shows it, with scripted dialogs.
struct TableFixture
{
    explicit TableFixture(int type, const Points& points,
                          CoordinateType kind = ControlsTableModel::CartesianCoordinate)
        : region(makeRegion(type, points))
    {
        table.setDialogs(&dialogs);
        table.setModel(&model);
        table.setRegion(region.data());
        table.setCoordinateType(kind);
        table.resize(300, 240);
    }

    QString readFile(const QString& name) const
    {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }

    void writeFile(const QString& name, const QByteArray& bytes) const
    {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    QSharedPointer<RegionObject> region;
    ControlsTableModel model;
    ScriptedUserDialogs dialogs;
    ControlsTable table;
    QTemporaryDir folder;
};

QDoubleSpinBox* openEditor(ControlsTable& table, int row, int column)
{
    table.show();
    table.setFocus();
    table.edit(table.model()->index(row, column));
    return table.viewport()->findChild<QDoubleSpinBox*>();
}

}  // namespace

class TestControlsTable : public QObject
{
    Q_OBJECT

private slots:
    void copyWritesTheTextForm_data();
    void copyWritesTheTextForm();
    void pasteKeepsEveryRow_data();
    void pasteKeepsEveryRow();
    void copiedTableComesBackWhole_data();
    void copiedTableComesBackWhole();
    void refusedPasteChangesNothing_data();
    void refusedPasteChangesNothing();
    void pasteOfNothingChangesNothing();
    void pasteNamesWhatItChanged_data();
    void pasteNamesWhatItChanged();
    void polygonTakesThePointLimitAndItsCentre();
    void importReadsNoMoreThanATable();
    void exportThenImportInTheOtherKind();
    void importReadsEveryLayout_data();
    void importReadsEveryLayout();
    void importThatCannotStartChangesNothing();
    void exportCutShortKeepsThePreviousFile();
    void exportToAFolderThatIsNotThere();
    void deleteRemovesTheCurrentPoint_data();
    void deleteRemovesTheCurrentPoint();
    void f2EditsTheFirstCoordinate();
    void f2InADependentRegionEditsNothing();
    void shownText_data();
    void shownText();
    void editorLimits_data();
    void editorLimits();
    void editorFollowsTheRegionsRange();
    void labelColumnFitsItsWidestLabel();
    void currentRowSurvivesARegionChange();
    void currentCellSignals();
    void contextMenuIsMadePerRequest();
    void sectionsUseTheSameOperations();
    void sectionPasteNamesLinesThatAddNoSection_data();
    void sectionPasteNamesLinesThatAddNoSection();
    void pointPasteNamesTheSectionsItMoves();
    void replacedPointsKeepTheSectionsThatFit_data();
    void replacedPointsKeepTheSectionsThatFit();
};

void TestControlsTable::copyWritesTheTextForm_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<Points>("points");
    QTest::addColumn<CoordinateType>("kind");
    QTest::addColumn<double>("rotation");
    QTest::addColumn<QString>("text");

    const CoordinateType xy = ControlsTableModel::CartesianCoordinate;
    const CoordinateType polar = ControlsTableModel::PolarCoordinate;
    const Points arc{{1000, 0}, {0, 1000}};
    QTest::newRow("Cartesian") << int(RegionType::ArcType) << arc << xy << 0.0 << "0,1000\n-1000,0";
    QTest::newRow("polar") << int(RegionType::ArcType) << arc << polar << 0.0
                           << "1000,90\n1000,180";
    QTest::newRow("turned as the plot shows it")
        << int(RegionType::ArcType) << arc << xy << 90.0 << "-1000,0\n0,-1000";
    // R whole, Th with its decimals; the polygon's centre entry is a row like any other.
    QTest::newRow("polar angle keeps its decimals")
        << int(RegionType::PolygonType) << Points{{-1000, -10}} << polar << 0.0
        << "1000,-89.4270613023165\n0,90";
}

void TestControlsTable::copyWritesTheTextForm()
{
    QFETCH(int, type);
    QFETCH(Points, points);
    QFETCH(CoordinateType, kind);
    QFETCH(double, rotation);
    QFETCH(QString, text);

    TableFixture fixture(type, points, kind);
    fixture.table.setRotation(rotation);
    QGuiApplication::clipboard()->clear();
    fixture.table.copyAction()->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
}

void TestControlsTable::pasteKeepsEveryRow_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<Points>("points");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Points>("expected");

    const Points six{{1000, 0}, {2000, 500}, {1500, -800}, {2500, 1200}, {800, 900}, {3000, -200}};
    // A reset polygon keeps only its centre entry: only the first line found a row, and a copied
    // table of six points came back as two.
    QTest::newRow("three lines into a polygon")
        << int(RegionType::PolygonType) << six << QStringLiteral("100,200\n300,400\n500,600")
        << Points{{200, -100}, {400, -300}, {600, -500}, {0, 0}};
    // A line of numbers with blanks between them was refused as no pair of numbers.
    QTest::newRow("blanks between the numbers")
        << int(RegionType::PolygonType) << six << QStringLiteral("1000 500\n -1000  2000 \r\n")
        << Points{{500, -1000}, {2000, 1000}, {0, 0}};
    QTest::newRow("tabs, spaces and blank lines")
        << int(RegionType::PolygonType) << six << QStringLiteral("\r\n 100 \t 200 \r\n\r\n300,400")
        << Points{{200, -100}, {400, -300}, {0, 0}};
}

void TestControlsTable::pasteKeepsEveryRow()
{
    QFETCH(int, type);
    QFETCH(Points, points);
    QFETCH(QString, text);
    QFETCH(Points, expected);

    TableFixture fixture(type, points);
    QSignalSpy changes(fixture.region.data(), &AbstractRegionObject::regionChanged);
    QGuiApplication::clipboard()->setText(text);
    fixture.table.pasteAction()->trigger();
    Points found = fixture.region->points();
    std::sort(found.begin(), found.end(), [](const QPoint& a, const QPoint& b) {
        return std::make_pair(a.x(), a.y()) < std::make_pair(b.x(), b.y());
    });
    std::sort(expected.begin(), expected.end(), [](const QPoint& a, const QPoint& b) {
        return std::make_pair(a.x(), a.y()) < std::make_pair(b.x(), b.y());
    });
    QCOMPARE(found, expected);
    // One change, so one step of the area's undo brings the region back.
    QCOMPARE(changes.count(), 1);
    QVERIFY(fixture.dialogs.requests().isEmpty());
    const QString name = QStringLiteral("controls_table_pasted_%1")
                             .arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'))
                             .remove(',');
    QVERIFY(!saveScreenshots(&fixture.table, name).contains(QString()));
}

void TestControlsTable::copiedTableComesBackWhole_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<CoordinateType>("kind");
    QTest::addColumn<double>("rotation");
    const int polygon = RegionType::PolygonType;
    QTest::newRow("polygon") << polygon << ControlsTableModel::CartesianCoordinate << 0.0;
    QTest::newRow("polygon, turned") << polygon << ControlsTableModel::CartesianCoordinate << 90.0;
    QTest::newRow("polygon, polar") << polygon << ControlsTableModel::PolarCoordinate << 0.0;
    QTest::newRow("rectangle") << int(RegionType::RectangleType)
                               << ControlsTableModel::CartesianCoordinate << 0.0;
}

void TestControlsTable::copiedTableComesBackWhole()
{
    QFETCH(CoordinateType, kind);
    QFETCH(double, rotation);
    TableFixture fixture(
        RegionType::PolygonType,
        {{1000, 0}, {2000, 500}, {1500, -800}, {2500, 1200}, {800, 900}, {3000, -200}}, kind);
    fixture.table.setRotation(rotation);
    const Points before = fixture.region->points();
    fixture.table.copy();
    fixture.table.paste();
    QVERIFY(before.size() >= 4);
    QCOMPARE(fixture.region->points(), before);
    QVERIFY(fixture.dialogs.requests().isEmpty());
}

void TestControlsTable::refusedPasteChangesNothing_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    const int polygon = RegionType::PolygonType;
    // Text that was no table left one vertex at (0, 0).
    QTest::newRow("words") << polygon << QStringLiteral("hello world") << notAPair(1);
    QTest::newRow("header line") << polygon << QStringLiteral("X [mm],Y [mm]\n100,200\n300,400")
                                 << notAPair(1);
    QTest::newRow("bad line after blank ones")
        << polygon << QStringLiteral("100,200\n\n\n300,abc") << notAPair(4);
    QTest::newRow("number too large for a coordinate")
        << polygon << QStringLiteral("100,200\n1e400,5") << notAPair(2);
    QTest::newRow("one number on a line") << polygon << QStringLiteral("100") << notAPair(1);
    QTest::newRow("semicolons") << polygon << QStringLiteral("100;200") << notAPair(1);
    QTest::newRow("more rows than a rectangle takes")
        << int(RegionType::RectangleType)
        << QStringLiteral("0,1000\n0,2000\n0,3000\n100,3000\n100,1000")
        << QStringLiteral(
               "This table takes at most 4 rows, the text holds 5: the table is "
               "unchanged.");
    // A rectangle took a million lines in seconds before it said so.
    QTest::newRow("a hundred thousand rows into a rectangle")
        << int(RegionType::RectangleType) << QStringLiteral("1,1\n").repeated(100000)
        << QStringLiteral(
               "This table takes at most 4 rows, the text holds 100000: the table is "
               "unchanged.");
    // A polygon took any number of rows, in time growing with their square: a million lines
    // never finished; one line of 64 MB was refused only after seconds and 725 MB.
    QTest::newRow("more rows than a polygon takes")
        << polygon
        << QStringLiteral("100,100\n").repeated(ControlsTableModel::kDefaultPointLimit + 2)
        << QStringLiteral(
               "This table takes at most 65537 rows, the text holds 65538: the table "
               "is unchanged.");
    const QString tooLong = QStringLiteral(
        "The text is longer than 1048576 characters, more than any coordinate table: the table "
        "is unchanged.");
    QTest::newRow("a million lines")
        << polygon << QStringLiteral("100,100\n").repeated(1000000) << tooLong;
    QTest::newRow("one line of 64 MB") << polygon << QString(64 << 20, QLatin1Char('1')) << tooLong;
}

void TestControlsTable::refusedPasteChangesNothing()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(QString, message);

    TableFixture fixture(type, {{1000, 500}, {2000, -500}});
    const QString before = fixture.region->content();
    QSignalSpy changes(fixture.region.data(), &AbstractRegionObject::regionChanged);
    QGuiApplication::clipboard()->setText(text);
    fixture.table.paste();
    QCOMPARE(fixture.region->content(), before);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(fixture.dialogs.requests().size(), 1);
    QCOMPARE(fixture.dialogs.requests().first().kind, UserDialogs::Critical);
    QCOMPARE(fixture.dialogs.requests().first().text, message);

    // Import reads the file the same way.
    const QString name = fixture.folder.filePath(QStringLiteral("in.csv"));
    fixture.writeFile(name, text.toUtf8());
    fixture.dialogs.answerFileName(name);
    fixture.table.load();
    QCOMPARE(fixture.region->content(), before);
    QCOMPARE(fixture.dialogs.requests().last().text, message);
}

void TestControlsTable::pasteOfNothingChangesNothing()
{
    // An empty clipboard reset the region and had nothing to fill it with.
    TableFixture fixture(RegionType::PolygonType, {{1000, 0}, {2000, 500}});
    const Points before = fixture.region->points();
    for (const QString& text : {QString(), QStringLiteral("\n \r\n\t\n")}) {
        QGuiApplication::clipboard()->setText(text);
        fixture.table.paste();
        QCOMPARE(fixture.region->points(), before);
    }
}

void TestControlsTable::pasteNamesWhatItChanged_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Points>("expected");
    QTest::addColumn<QStringList>("named");

    // Clamped to the range and dropped on the centre without a word: three lines gave two
    // points.
    QTest::newRow("a row on the centre among others")
        << QStringLiteral("100,200\n0,0\n300,400") << Points{{200, -100}, {400, -300}, {0, 0}}
        << QStringList{QStringLiteral("Line 2 falls on the region's centre, which the polygon "
                                      "holds as its last row: it adds no point.")};
    QTest::newRow("numbers beyond the range")
        << QStringLiteral("1e300,1e300\n\n99999999999999999999999,1\n300,400")
        << Points{{30000, -30000}, {1, -30000}, {400, -300}, {0, 0}}
        << QStringList{QStringLiteral("Line 1 lies beyond the region's range of 30000 mm: its "
                                      "point was held at the edge of the range."),
                       QStringLiteral("Line 3 lies beyond the region's range of 30000 mm: its "
                                      "point was held at the edge of the range.")};
    // The last row of a copied polygon is its centre: pasted back, it says nothing.
    QTest::newRow("the centre as the last row")
        << QStringLiteral("100,200\n300,400\n0,0") << Points{{200, -100}, {400, -300}, {0, 0}}
        << QStringList();
    QStringList many;
    for (int line = 1; line <= 10; ++line) {
        many << QStringLiteral(
                    "Line %1 falls on the region's centre, which the polygon holds as "
                    "its last row: it adds no point.")
                    .arg(line);
    }
    many << QStringLiteral("And 15 more lines like these.");
    QTest::newRow("many rows on the centre")
        << QStringLiteral("0,0\n").repeated(25) + QStringLiteral("100,200\n0,0")
        << Points{{200, -100}, {0, 0}} << many;
}

void TestControlsTable::pasteNamesWhatItChanged()
{
    QFETCH(QString, text);
    QFETCH(Points, expected);
    QFETCH(QStringList, named);

    TableFixture fixture(RegionType::PolygonType, {{1000, 0}, {2000, 500}});
    QSignalSpy changes(fixture.region.data(), &AbstractRegionObject::regionChanged);
    QGuiApplication::clipboard()->setText(text);
    fixture.table.pasteAction()->trigger();
    QCOMPARE(fixture.region->points(), expected);
    QCOMPARE(changes.count(), 1);
    if (named.isEmpty()) {
        QVERIFY(fixture.dialogs.requests().isEmpty());
        return;
    }
    QCOMPARE(fixture.dialogs.requests().size(), 1);
    const ScriptedUserDialogs::Request box = fixture.dialogs.requests().first();
    QCOMPARE(box.kind, UserDialogs::Warning);
    QCOMPARE(box.text, QStringLiteral("The table was replaced, with changes:\n") +
                           named.join(QLatin1Char('\n')));
}

void TestControlsTable::polygonTakesThePointLimitAndItsCentre()
{
    // As the region view hands a table the sensor's scan steps.
    TableFixture fixture(RegionType::PolygonType, {{1000, 0}, {2000, 500}});
    fixture.table.setPointLimitSource([] { return 3; });
    const QString fourRows = QStringLiteral("100,200\n300,400\n500,600\n0,0");
    QGuiApplication::clipboard()->setText(fourRows);
    fixture.table.paste();
    QCOMPARE(fixture.region->vertexCount(), 4);
    QVERIFY(fixture.dialogs.requests().isEmpty());

    const QString before = fixture.region->content();
    QGuiApplication::clipboard()->setText(fourRows + QStringLiteral("\n700,800"));
    fixture.table.paste();
    QCOMPARE(fixture.region->content(), before);
    QCOMPARE(fixture.dialogs.requests().size(), 1);
    QCOMPARE(fixture.dialogs.requests().first().text,
             QStringLiteral("This table takes at most 4 rows, the text holds 5: the table is "
                            "unchanged."));

    // As many rows as the table shows, but none of them the centre: one point more than the
    // polygon takes was taken whole.
    QGuiApplication::clipboard()->setText(QStringLiteral("100,200\n300,400\n500,600\n700,800"));
    fixture.table.paste();
    QCOMPARE(fixture.region->content(), before);
    const QString tooMany = QStringLiteral(
        "A polygon takes at most 3 points besides its centre, the text holds 4: the table is "
        "unchanged.");
    QCOMPARE(fixture.dialogs.requests().size(), 2);
    QCOMPARE(fixture.dialogs.requests().last().text, tooMany);
    // A point on the centre in their midst adds nothing, so the rest fit.
    QGuiApplication::clipboard()->setText(QStringLiteral("100,200\n0,0\n500,600\n700,800"));
    fixture.table.paste();
    QCOMPARE(fixture.region->vertexCount(), 4);
    const auto requests = fixture.dialogs.requests();
    QCOMPARE(std::count_if(requests.cbegin(), requests.cend(),
                           [&tooMany](const auto& request) { return request.text == tooMany; }),
             1);
}

void TestControlsTable::importReadsNoMoreThanATable()
{
    // The whole file was read before a look at it: one of gigabytes took their memory.
    TableFixture fixture(RegionType::PolygonType, {{1000, 0}, {2000, 500}});
    const QString before = fixture.region->content();
    const QString name = fixture.folder.filePath(QStringLiteral("huge.csv"));
    fixture.writeFile(name, QByteArray("100,200\n") + QByteArray(kMaxTableTextLength, '\n'));
    fixture.dialogs.answerFileName(name);
    fixture.table.load();
    QCOMPARE(fixture.region->content(), before);
    QCOMPARE(fixture.dialogs.requests().last().text,
             QStringLiteral("The text is longer than 1048576 characters, more than any coordinate "
                            "table: the table is unchanged."));

    // A NUL byte is a line that is not a pair of numbers, not the end of the table.
    fixture.writeFile(name, QByteArray("100,200\n\0\n300,400", 17));
    fixture.dialogs.answerFileName(name);
    fixture.table.load();
    QCOMPARE(fixture.region->content(), before);
    QCOMPARE(fixture.dialogs.requests().last().text, notAPair(2));
}

void TestControlsTable::exportThenImportInTheOtherKind()
{
    TableFixture fixture(RegionType::PolygonType, {{1000, 0}, {0, 1000}},
                         ControlsTableModel::PolarCoordinate);
    const QString bare = fixture.folder.filePath(QStringLiteral("table"));
    fixture.dialogs.answerFileName(bare);
    fixture.table.exportAction()->trigger();

    // A name typed without a suffix gets the filter's; success says nothing.
    const QString name = bare + QStringLiteral(".csv");
    QCOMPARE(fixture.readFile(name), QStringLiteral("1000,90\n1000,180\n0,90"));
    QCOMPARE(fixture.dialogs.requests().size(), 1);
    const ScriptedUserDialogs::Request request = fixture.dialogs.requests().first();
    QVERIFY(request.isFileDialog);
    QCOMPARE(request.mode, UserDialogs::SaveFile);
    QCOMPARE(request.title, QStringLiteral("Save File"));
    QCOMPARE(request.filter, kFilter);
    QVERIFY(request.directory.isEmpty());

    // Read in Cartesian mode, the same two numbers are X and Y.
    fixture.table.setCoordinateType(ControlsTableModel::CartesianCoordinate);
    fixture.dialogs.answerFileName(name);
    fixture.table.importAction()->trigger();
    QCOMPARE(fixture.dialogs.requests().size(), 2);
    QCOMPARE(fixture.dialogs.requests().last().mode, UserDialogs::OpenFile);
    QCOMPARE(fixture.dialogs.requests().last().title, QStringLiteral("Open File"));
    QCOMPARE(fixture.dialogs.requests().last().filter, kFilter);
    Points found = fixture.region->points();
    std::sort(found.begin(), found.end(), [](const QPoint& a, const QPoint& b) {
        return std::make_pair(a.x(), a.y()) < std::make_pair(b.x(), b.y());
    });
    QCOMPARE(found, (Points{{0, 0}, {90, -1000}, {90, 0}, {180, -1000}}));
}

void TestControlsTable::importReadsEveryLayout_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("commas") << QByteArray("100,200");
    QTest::newRow("tabs and spaces") << QByteArray("  100 \t 200  ");
    QTest::newRow("blank lines first") << QByteArray("\n\n100,200\n");
    QTest::newRow("Windows lines with a blank one") << QByteArray("\r\n100,200\r\n\r\n");
    QTest::newRow("written by Excel as UTF-8") << QByteArray(
        "\xEF\xBB\xBF"
        "100,200\r\n");
}

void TestControlsTable::importReadsEveryLayout()
{
    QFETCH(QByteArray, bytes);
    TableFixture fixture(RegionType::PolygonType, {{1000, 0}, {2000, 500}});
    const QString name = fixture.folder.filePath(QStringLiteral("in.csv"));
    fixture.writeFile(name, bytes);
    fixture.dialogs.answerFileName(name);
    fixture.table.load();
    QCOMPARE(fixture.region->points(), (Points{{200, -100}, {0, 0}}));
}

void TestControlsTable::importThatCannotStartChangesNothing()
{
    TableFixture fixture(RegionType::PolygonType, {{1000, 0}, {2000, 500}});
    const Points before = fixture.region->points();
    fixture.table.load();
    fixture.dialogs.answerFileName(fixture.folder.filePath(QStringLiteral("missing.csv")));
    fixture.table.load();
    // A named pipe held the window in its opening, waiting for a writer.
    const QString pipe = fixture.folder.filePath(QStringLiteral("pipe.csv"));
    QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
    fixture.dialogs.answerFileName(pipe);
    fixture.table.load();
    QCOMPARE(fixture.region->points(), before);
    // Three dialogs, no message.
    QCOMPARE(fixture.dialogs.requests().size(), 3);
    QVERIFY(fixture.dialogs.requests().at(1).isFileDialog);
    QVERIFY(fixture.dialogs.requests().at(2).isFileDialog);
}

void TestControlsTable::exportCutShortKeepsThePreviousFile()
{
    Points points;
    for (int i = 1; i <= 25; ++i) {
        points.append(QPoint(1000 + 37 * i, 40 * i - 500));
    }
    TableFixture fixture(RegionType::PolygonType, points);
    const QString name = fixture.folder.filePath(QStringLiteral("table.csv"));
    const QByteArray previous("12,34\n56,78");
    fixture.writeFile(name, previous);

    fixture.dialogs.answerFileName(name);
    {
        // The temporary file fills up after 64 bytes of the table's 300.
        FileSizeLimit limit(64);
        fixture.table.save();
    }
    // The write used to replace the file in place and leave a cut table behind, silently.
    QCOMPARE(fixture.readFile(name).toLatin1(), previous);
    QCOMPARE(QDir(fixture.folder.path()).entryList(QDir::Files), QStringList{"table.csv"});
    QCOMPARE(fixture.dialogs.requests().size(), 2);
    const ScriptedUserDialogs::Request box = fixture.dialogs.requests().last();
    QVERIFY(!box.isFileDialog);
    QCOMPARE(box.kind, UserDialogs::Critical);
    QCOMPARE(box.title, QCoreApplication::applicationName());
    QVERIFY2(box.text.contains(QDir::toNativeSeparators(name)), qPrintable(box.text));

    // Once there is room again, the same export goes through.
    fixture.dialogs.answerFileName(name);
    fixture.table.save();
    QCOMPARE(fixture.readFile(name), fixture.table.text());
    QCOMPARE(fixture.dialogs.requests().size(), 3);
}

void TestControlsTable::exportToAFolderThatIsNotThere()
{
    TableFixture fixture(RegionType::PolygonType, {{1000, 0}});
    fixture.dialogs.answerFileName(fixture.folder.filePath(QStringLiteral("gone/table.csv")));
    fixture.table.save();
    QCOMPARE(fixture.dialogs.requests().size(), 2);
    QCOMPARE(fixture.dialogs.requests().last().kind, UserDialogs::Critical);

    // A cancelled dialog does nothing at all.
    fixture.table.save();
    QCOMPARE(fixture.dialogs.requests().size(), 3);
}

void TestControlsTable::deleteRemovesTheCurrentPoint_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Delete") << int(Qt::Key_Delete);
    QTest::newRow("Backspace") << int(Qt::Key_Backspace);
}

void TestControlsTable::deleteRemovesTheCurrentPoint()
{
    QFETCH(int, key);
    TableFixture fixture(RegionType::PolygonType, {{1000, 0}, {2000, 500}, {1500, -800}});
    fixture.table.show();
    // Without a current row there is nothing to remove.
    QTest::keyClick(&fixture.table, Qt::Key(key));
    QCOMPARE(fixture.region->vertexCount(), 4);

    fixture.table.setCurrentIndex(fixture.model.index(1, 0));
    QTest::keyClick(&fixture.table, Qt::Key(key));
    QCOMPARE(fixture.region->points(), (Points{{1000, 0}, {1500, -800}, {0, 0}}));
}

void TestControlsTable::f2EditsTheFirstCoordinate()
{
    TableFixture fixture(RegionType::PolygonType, {{1000, 0}, {2000, 500}});
    fixture.table.show();
    fixture.table.setCurrentIndex(fixture.model.index(1, 0));
    QTest::keyClick(&fixture.table, Qt::Key_F2);
    auto* editor = fixture.table.viewport()->findChild<QDoubleSpinBox*>();
    QVERIFY(editor);
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->value(), -500.0);

    // What the user types goes into the region once the editor commits.
    editor->setValue(-750);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(fixture.region->points(), (Points{{1000, 0}, {2000, 750}, {0, 0}}));
}

void TestControlsTable::f2InADependentRegionEditsNothing()
{
    const auto master = makeRegion(RegionType::RectangleType, {{1000, 500}, {4000, -500}});
    TableFixture fixture(RegionType::PolygonType, {{2000, 0}});
    fixture.region->setMasterRegion(master);
    fixture.region->setType(RegionType::FanType);
    fixture.table.show();
    fixture.table.setCurrentIndex(fixture.model.index(0, 0));
    // X is the master's, not the region's.
    QTest::keyClick(&fixture.table, Qt::Key_F2);
    QVERIFY(!fixture.table.viewport()->findChild<QDoubleSpinBox*>());
}

void TestControlsTable::shownText_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    // The user's locale would write 12,000, which reads as two fields of the text form.
    QTest::newRow("whole millimetres") << QVariant(12000) << "12000";
    QTest::newRow("negative millimetres") << QVariant(-350) << "-350";
    QTest::newRow("angle to four decimals") << QVariant(-89.4270613023165) << "-89.4271";
    QTest::newRow("angle without trailing zeros") << QVariant(37.5) << "37.5";
    QTest::newRow("whole angle") << QVariant(90.0) << "90";
    QTest::newRow("tiny angle left of zero") << QVariant(-0.00001) << "0";
}

void TestControlsTable::shownText()
{
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    ControlsTable table;
    const QLocale locale(QLocale::English, QLocale::UnitedStates);
    QCOMPARE(table.spinBoxDelegate()->displayText(value, locale), text);
}

void TestControlsTable::editorLimits_data()
{
    QTest::addColumn<CoordinateType>("kind");
    QTest::addColumn<int>("column");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<int>("decimals");

    QTest::newRow("X") << ControlsTableModel::CartesianCoordinate << 1 << -30000.0 << 30000.0 << 0;
    QTest::newRow("Y") << ControlsTableModel::CartesianCoordinate << 2 << -30000.0 << 30000.0 << 0;
    // The corners of the square range lie farther than the range.
    QTest::newRow("R") << ControlsTableModel::PolarCoordinate << 1 << 0.0 << 42426.0 << 0;
    QTest::newRow("Th") << ControlsTableModel::PolarCoordinate << 2 << -359.9999 << 359.9999 << 4;
}

void TestControlsTable::editorLimits()
{
    QFETCH(CoordinateType, kind);
    QFETCH(int, column);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(int, decimals);

    TableFixture fixture(RegionType::PolygonType, {{1000, 0}}, kind);
    QDoubleSpinBox* editor = openEditor(fixture.table, 0, column);
    QVERIFY(editor);
    QCOMPARE(editor->minimum(), minimum);
    QCOMPARE(editor->maximum(), maximum);
    QCOMPARE(editor->decimals(), decimals);
}

void TestControlsTable::editorFollowsTheRegionsRange()
{
    TableFixture fixture(RegionType::PolygonType, {{1000, 0}});
    SpinBoxDelegate* delegate = fixture.table.spinBoxDelegate();
    QCOMPARE(delegate->maximum(), 30000.0);
    fixture.region->setMaxRange(6000);
    fixture.region->setMinRange(50);
    QCOMPARE(delegate->maximum(), 6000.0);
    QCOMPARE(delegate->minimum(), 50.0);
    QDoubleSpinBox* editor = openEditor(fixture.table, 0, 2);
    QVERIFY(editor);
    QCOMPARE(editor->maximum(), 6000.0);

    // A region the table no longer shows does not reach it.
    RegionObject other;
    other.setMaxRange(9000);
    fixture.table.setRegion(&other);
    QCOMPARE(delegate->maximum(), 9000.0);
    fixture.region->setMaxRange(7000);
    QCOMPARE(delegate->maximum(), 9000.0);
    fixture.table.setRegion(nullptr);
}

void TestControlsTable::labelColumnFitsItsWidestLabel()
{
    // A taught outline: the last rows carry four digits.
    Points points;
    for (int i = 0; i < 1080; ++i) {
        points.append(QPoint(2000 + i, i % 2 == 0 ? i : -i));
    }
    TableFixture fixture(RegionType::PolygonType, points);
    fixture.table.show();
    const QHeaderView* header = fixture.table.horizontalHeader();
    const int labelWidth = fixture.table.fontMetrics().horizontalAdvance(QStringLiteral("1080"));
    QVERIFY2(header->sectionSize(0) > labelWidth,
             qPrintable(QStringLiteral("%1 %2").arg(header->sectionSize(0)).arg(labelWidth)));
    // The coordinate columns share the rest.
    QCOMPARE(header->sectionResizeMode(1), QHeaderView::Stretch);
    QCOMPARE(header->sectionResizeMode(2), QHeaderView::Stretch);

    // Back to a few rows, the column narrows again.
    fixture.model.clear();
    QVERIFY(header->sectionSize(0) < labelWidth + 8);
}

void TestControlsTable::currentRowSurvivesARegionChange()
{
    TableFixture fixture(RegionType::PolygonType, {{1000, 0}, {2000, 500}, {1500, -800}});
    fixture.table.show();
    fixture.table.setCurrentIndex(fixture.model.index(1, 0));
    QSignalSpy activated(&fixture.table, &ControlsTable::cellActivated);
    QSignalSpy selected(&fixture.table, &ControlsTable::rawSelected);
    QSignalSpy resets(&fixture.model, &QAbstractItemModel::modelReset);

    // A drag of the point on the plot.
    fixture.region->setContinuousOperation(true);
    fixture.region->moveVertex(1, QPoint(2100, 600));
    fixture.region->moveVertex(1, QPoint(2200, 700));
    fixture.region->setContinuousOperation(false);

    QCOMPARE(resets.count(), 2);
    QCOMPARE(fixture.table.currentIndex().row(), 1);
    QVERIFY(fixture.table.selectionModel()->isRowSelected(1, QModelIndex()));
    QCOMPARE(activated.count(), 0);
    QCOMPARE(selected.count(), 0);
}

void TestControlsTable::currentCellSignals()
{
    TableFixture fixture(RegionType::PolygonType, {{1000, 0}, {2000, 500}});
    QStringList order;
    connect(&fixture.table, &ControlsTable::cellActivated, this, [&order](int row, int column) {
        order << QStringLiteral("cell %1 %2").arg(row).arg(column);
    });
    connect(&fixture.table, &ControlsTable::rawSelected, this,
            [&order](int row) { order << QStringLiteral("row %1").arg(row); });
    fixture.table.setCurrentIndex(fixture.model.index(1, 2));
    QCOMPARE(order, (QStringList{"cell 1 2", "row 1"}));

    // A receiver that selects the row, as the region view does, moved the current index and
    // freed the one the table went on reading.
    connect(&fixture.table, &ControlsTable::cellActivated, &fixture.table,
            [&fixture](int row) { fixture.table.selectRow(row); });
    order.clear();
    fixture.table.setCurrentIndex(fixture.model.index(0, 2));
    QCOMPARE(order.value(0), QStringLiteral("cell 0 2"));
    QCOMPARE(order.constLast(), QStringLiteral("row 0"));

    // Rows that another model inserts are passed on.
    QStandardItemModel plain(0, 3);
    fixture.table.setModel(&plain);
    QSignalSpy inserted(&fixture.table, qOverload<int, int>(&ControlsTable::rowsInserted));
    plain.appendRow({new QStandardItem, new QStandardItem, new QStandardItem});
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.first().at(0).toInt(), 0);
    QCOMPARE(inserted.first().at(1).toInt(), 0);
    // Without a coordinate model the operations have nothing to work on.
    fixture.table.copy();
    fixture.table.paste();
    fixture.table.save();
    QVERIFY(fixture.dialogs.requests().isEmpty());
}

void TestControlsTable::contextMenuIsMadePerRequest()
{
    TableFixture fixture(RegionType::PolygonType, {{1000, 0}});
    fixture.table.show();
    emit fixture.table.customContextMenuRequested(QPoint(20, 30));
    QPointer<QMenu> menu = fixture.table.findChild<QMenu*>(QStringLiteral("controlsTableMenu"));
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    QStringList entries;
    for (QAction* action : menu->actions()) {
        entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    QCOMPARE(entries, (QStringList{"Copy", "Paste", "-", "Import", "Export"}));
    QCOMPARE(menu->pos(), fixture.table.viewport()->mapToGlobal(QPoint(20, 30)));

    menu->close();
    QTRY_VERIFY(menu.isNull());
    // The actions belong to the table and outlive the menu.
    QCOMPARE(fixture.table.copyAction()->parent(), &fixture.table);
}

void TestControlsTable::sectionsUseTheSameOperations()
{
    TableFixture fixture(RegionType::PolygonMultiType, {{3000, 500}, {3000, -500}});
    fixture.region->setMaxSections(4);
    SectionsTableModel sections;
    fixture.table.setModel(&sections);
    fixture.region->setSections({{3000, 0}, {1200, 0}});
    QCOMPARE(sections.rowCount(), 2);

    fixture.table.copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("0,3000\n0,1200"));

    // Reset to the far edge alone; every line then adds its boundary.
    QGuiApplication::clipboard()->setText(QStringLiteral("0,1800\n0,900"));
    fixture.table.paste();
    QCOMPARE(fixture.region->sections(), (Points{{3000, 0}, {1800, 0}, {900, 0}}));
    // The copied table comes back as it was.
    fixture.region->setSections({{3000, 0}, {1200, 0}});
    fixture.table.copy();
    fixture.table.paste();
    QCOMPARE(fixture.region->sections(), (Points{{3000, 0}, {1200, 0}}));

    fixture.table.show();
    fixture.table.setCurrentIndex(sections.index(1, 0));
    QTest::keyClick(&fixture.table, Qt::Key_Delete);
    QCOMPARE(fixture.region->sections(), (Points{{3000, 0}}));
}

void TestControlsTable::sectionPasteNamesLinesThatAddNoSection_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Points>("expected");
    QTest::addColumn<QString>("named");

    const QString dropped =
        QStringLiteral("Line %1 adds no section: it lies beyond the region's outline.");
    // A section beyond the outline was dropped while the message said it was held at the range.
    QTest::newRow("beyond the range and the outline")
        << QStringLiteral("0,40000\n0,900") << Points{{3000, 0}, {900, 0}} << dropped.arg(1);
    QTest::newRow("beyond the outline only")
        << QStringLiteral("0,900\n\n0,5000") << Points{{3000, 0}, {900, 0}} << dropped.arg(3);
    // A section that is there already loses nothing: a copied table comes back without a word.
    QTest::newRow("the same section twice")
        << QStringLiteral("0,1800\n0,1800") << Points{{3000, 0}, {1800, 0}} << QString();
    QTest::newRow("a copied table")
        << QStringLiteral("0,3000\n0,1200") << Points{{3000, 0}, {1200, 0}} << QString();
}

void TestControlsTable::sectionPasteNamesLinesThatAddNoSection()
{
    QFETCH(QString, text);
    QFETCH(Points, expected);
    QFETCH(QString, named);

    TableFixture fixture(RegionType::PolygonMultiType, {{3000, 500}, {3000, -500}});
    fixture.region->setMaxSections(4);
    SectionsTableModel sections;
    fixture.table.setModel(&sections);
    fixture.region->setSections({{3000, 0}, {1200, 0}});
    QGuiApplication::clipboard()->setText(text);
    fixture.table.paste();
    QCOMPARE(fixture.region->sections(), expected);
    if (named.isEmpty()) {
        QVERIFY(fixture.dialogs.requests().isEmpty());
        return;
    }
    QCOMPARE(fixture.dialogs.requests().size(), 1);
    QCOMPARE(fixture.dialogs.requests().first().kind, UserDialogs::Warning);
    QCOMPARE(fixture.dialogs.requests().first().text,
             QStringLiteral("The table was replaced, with changes:\n") + named);
}

void TestControlsTable::pointPasteNamesTheSectionsItMoves()
{
    // A paste of points into a sectioned polygon moved its section boundaries without a word.
    TableFixture fixture(RegionType::PolygonMultiType, {{3000, 500}, {3000, -500}});
    fixture.region->setMaxSections(4);
    fixture.region->setSections({{3000, 0}, {1200, 0}});
    const QVector<QPoint> before = fixture.region->sections();
    QGuiApplication::clipboard()->setText(QStringLiteral("500,1000\n-500,1000"));
    fixture.table.paste();
    const QVector<QPoint> after = fixture.region->sections();
    QVERIFY(after != before);
    int moved = 0;
    for (int i = 0; i < before.size(); ++i) {
        moved += i >= after.size() || after.at(i) != before.at(i) ? 1 : 0;
    }
    QCOMPARE(fixture.dialogs.requests().size(), 1);
    QCOMPARE(fixture.dialogs.requests().first().kind, UserDialogs::Warning);
    QCOMPARE(fixture.dialogs.requests().first().text,
             QStringLiteral("The table was replaced, with changes:\nThe region's sections were "
                            "fitted to its new outline: %1 of its 2 section boundaries moved.")
                 .arg(moved));
}

void TestControlsTable::replacedPointsKeepTheSectionsThatFit_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<Points>("points");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Points>("expected");
    QTest::addColumn<int>("moved");

    const int polygon = RegionType::PolygonMultiType;
    const Points outline{{2000, 1000}, {3000, 500}, {3000, -500}, {2000, -1000}};
    // Far edge first, as the region keeps them; an empty text pastes the region's own copy.
    // Replacing the points held every inner boundary on the centre: a polygon's own copied
    // table, pasted back, lost its inner sections.
    QTest::newRow("a polygon's own copied table")
        << polygon << outline << QString() << Points{{3000, 0}, {2000, 0}, {1200, 0}} << 0;
    QTest::newRow("a rectangle's own copied table")
        << int(RegionType::RectangleMultiType) << Points{{1000, -800}, {3000, 800}} << QString()
        << Points{{3000, 0}, {2000, 0}, {1200, 0}} << 0;
    QTest::newRow("a sectioned arc's own copied table")
        << int(RegionType::ArcMultiType) << Points{{3000, 0}, {0, 3000}} << QString()
        << Points{{3000, 0}, {2000, 0}, {1200, 0}} << 0;
    QTest::newRow("a shorter outline moves the far edge alone")
        << polygon << outline << QStringLiteral("-1000,2500\n1000,2500")
        << Points{{2500, 0}, {2000, 0}, {1200, 0}} << 1;
    QTest::newRow("a longer outline moves the far edge out")
        << polygon << outline << QStringLiteral("-1000,4000\n1000,4000")
        << Points{{4000, 0}, {2000, 0}, {1200, 0}} << 1;
    QTest::newRow("a boundary beyond the outline is held at its far edge")
        << polygon << outline << QStringLiteral("-1000,1800\n1000,1800")
        << Points{{1800, 0}, {1800, 0}, {1200, 0}} << 2;
}

void TestControlsTable::replacedPointsKeepTheSectionsThatFit()
{
    QFETCH(int, type);
    QFETCH(Points, points);
    QFETCH(QString, text);
    QFETCH(Points, expected);
    QFETCH(int, moved);

    for (const bool import : {false, true}) {
        TableFixture fixture(type, points);
        fixture.region->setSections({{3000, 0}, {2000, 0}, {1200, 0}});
        const QString before = fixture.region->content();
        if (text.isEmpty()) {
            fixture.table.copy();
        } else {
            QGuiApplication::clipboard()->setText(text);
        }
        QSignalSpy changes(fixture.region.data(), &AbstractRegionObject::regionChanged);
        if (import) {
            const QString name = fixture.folder.filePath(QStringLiteral("outline.csv"));
            fixture.writeFile(name, QGuiApplication::clipboard()->text().toUtf8());
            fixture.dialogs.answerFileName(name);
            fixture.table.importAction()->trigger();
        } else {
            fixture.table.pasteAction()->trigger();
        }
        QCOMPARE(fixture.region->sections(), expected);
        QList<ScriptedUserDialogs::Request> boxes = fixture.dialogs.requests();
        boxes.erase(std::remove_if(boxes.begin(), boxes.end(),
                                   [](const auto& request) { return request.isFileDialog; }),
                    boxes.end());
        if (moved == 0) {
            // Nothing changed, so nothing to undo and nothing for the project to save.
            QCOMPARE(fixture.region->content(), before);
            QCOMPARE(changes.count(), 0);
            QVERIFY(boxes.isEmpty());
            continue;
        }
        QCOMPARE(changes.count(), 1);
        QCOMPARE(boxes.size(), 1);
        const ScriptedUserDialogs::Request box = boxes.first();
        QCOMPARE(box.kind, UserDialogs::Warning);
        QCOMPARE(box.text, QStringLiteral("The table was replaced, with changes:\nThe region's "
                                          "sections were fitted to its new outline: %1 of its 3 "
                                          "section boundaries moved.")
                               .arg(moved));
    }
}

QTEST_MAIN(TestControlsTable)
#include "tst_controlstable.moc"
