// The coordinate and section table models over real regions: the shown values under the plot's
// flip and rotation, which cells may be edited, writing cells and text back into the region,
// and following the region's changes.
#include <QSignalSpy>
#include <QtTest>
#include <cmath>

#include "areas/regionobject.h"
#include "editor/controlstablemodel.h"
#include "editor/sectionstablemodel.h"
#include "editor/tablecoordinates.h"
#include "editorregions.h"

using Points = QVector<QPoint>;
using CoordinateType = ControlsTableModel::CoordinateType;
Q_DECLARE_METATYPE(ControlsTableModel::CoordinateType)

namespace {

QString cell(const QAbstractItemModel& model, int row, int column)
{
    return model.data(model.index(row, column)).toString();
}

}  // namespace

class TestControlsTableModel : public QObject
{
    Q_OBJECT

private slots:
    void shownValues_data();
    void shownValues();
    void roundingHalvesUp_data();
    void roundingHalvesUp();
    void cellRoles();
    void editability_data();
    void editability();
    void writingACell_data();
    void writingACell();
    void writingUnderRotationKeepsTheOtherCoordinate();
    void typedCornersMakeTheirRectangle_data();
    void typedCornersMakeTheirRectangle();
    void refusedWrites();
    void setContent_data();
    void setContent();
    void sectionTable();
    void sectionsFromText_data();
    void sectionsFromText();
    void followsTheRegion();
    void viewSettingsReportEveryCell();
    void destroyedRegionReadsAsNone();
};

void TestControlsTableModel::shownValues_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<double>("rotation");
    QTest::addColumn<bool>("flipped");
    QTest::addColumn<CoordinateType>("kind");
    QTest::addColumn<int>("first");
    QTest::addColumn<double>("second");

    const CoordinateType xy = ControlsTableModel::CartesianCoordinate;
    const CoordinateType polar = ControlsTableModel::PolarCoordinate;
    QTest::newRow("as mounted: X right, Y ahead")
        << QPoint(1000, -300) << 0.0 << false << xy << 300 << 1000.0;
    QTest::newRow("rotation 90 turns ahead to the left")
        << QPoint(1000, 0) << 90.0 << false << xy << -1000 << 0.0;
    QTest::newRow("flip mirrors left to right")
        << QPoint(0, 500) << 0.0 << true << xy << 500 << 0.0;
    QTest::newRow("flip goes before the rotation")
        << QPoint(1000, 200) << 30.0 << true << xy << -327 << 966.0;
    QTest::newRow("polar ahead") << QPoint(1000, 0) << 0.0 << false << polar << 1000 << 90.0;
    QTest::newRow("polar left") << QPoint(0, 1000) << 0.0 << false << polar << 1000 << 180.0;
    QTest::newRow("polar behind") << QPoint(-1000, 0) << 0.0 << false << polar << 1000 << 270.0;
    QTest::newRow("polar just right of behind is negative")
        << QPoint(-1000, -10) << 0.0 << false << polar << 1000 << -89.427061302316;
    QTest::newRow("polar turned onto the right side reads 0, not a residue")
        << QPoint(1000, 0) << -90.0 << false << polar << 1000 << 0.0;
    QTest::newRow("polar with rotation and flip")
        << QPoint(0, -1000) << 45.0 << true << polar << 1000 << 225.0;
}

void TestControlsTableModel::shownValues()
{
    QFETCH(QPoint, point);
    QFETCH(double, rotation);
    QFETCH(bool, flipped);
    QFETCH(CoordinateType, kind);
    QFETCH(int, first);
    QFETCH(double, second);

    // The polygon's centre entry follows as row 1.
    const auto region = makeRegion(RegionType::PolygonType, {point});
    ControlsTableModel model;
    model.setRegion(region.data());
    model.setRotation(rotation);
    model.setFlipped(flipped);
    model.setCoordinateType(kind);

    QCOMPARE(model.rowCount(), 2);
    const QVariant shownFirst = model.data(model.index(0, ControlsTableModel::FirstColumn));
    const QVariant shownSecond = model.data(model.index(0, ControlsTableModel::SecondColumn));
    // X, Y and R are whole millimetres; Th keeps its decimals.
    QCOMPARE(shownFirst.type(), QVariant::Int);
    QCOMPARE(shownFirst.toInt(), first);
    if (kind == ControlsTableModel::PolarCoordinate) {
        QCOMPARE(shownSecond.type(), QVariant::Double);
        QVERIFY2(std::abs(shownSecond.toDouble() - second) < 1e-9,
                 qPrintable(QString::number(shownSecond.toDouble(), 'g', 17)));
    } else {
        QCOMPARE(shownSecond.type(), QVariant::Int);
        QCOMPARE(shownSecond.toDouble(), second);
    }
    // What an editor starts from is the exact value.
    const QPointF exact = toTableCoordinates(QPointF(point), rotation, flipped,
                                             kind == ControlsTableModel::PolarCoordinate);
    QCOMPARE(model.data(model.index(0, 1), Qt::EditRole).toDouble(), exact.x());
    QCOMPARE(model.data(model.index(0, 2), Qt::EditRole).toDouble(), exact.y());
}

void TestControlsTableModel::roundingHalvesUp_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("shown");
    QTest::newRow("positive half") << 2.5 << 3;
    QTest::newRow("negative half goes up, not away from zero") << -2.5 << -2;
    QTest::newRow("just below a half") << -0.4999 << 0;
    QTest::newRow("not a number") << std::nan("") << 0;
}

void TestControlsTableModel::roundingHalvesUp()
{
    QFETCH(double, value);
    QFETCH(int, shown);
    QCOMPARE(roundedTableValue(value), shown);
}

void TestControlsTableModel::cellRoles()
{
    const auto region = makeRegion(RegionType::PolygonType, {{1000, 0}, {2000, 500}});
    ControlsTableModel model;
    model.setRegion(region.data());

    QCOMPARE(model.columnCount(), 3);
    QCOMPARE(cell(model, 0, 0), QStringLiteral("1"));
    QCOMPARE(cell(model, 1, 0), QStringLiteral("2"));
    // The centre entry of a polygon: writing into it adds a point.
    QCOMPARE(cell(model, 2, 0), QStringLiteral("+"));
    QCOMPARE(model.data(model.index(0, 0), Qt::TextAlignmentRole).toInt(), 132);
    QCOMPARE(model.data(model.index(0, 2), Qt::TextAlignmentRole).toInt(), 130);
    QVERIFY(!model.data(model.index(0, 0), Qt::EditRole).isValid());
    QVERIFY(!model.data(model.index(0, 1), Qt::ToolTipRole).isValid());
    QVERIFY(!model.data(model.index(3, 1)).isValid());

    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Pt"));
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("X [mm]"));
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Y [mm]"));
    QVERIFY(!model.headerData(1, Qt::Vertical).isValid());
    // The titles tell the frame: the plot's, X to the sensor's right and Y ahead of it.
    const auto tip = [&model](int column) {
        return model.headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString();
    };
    QVERIFY(tip(1).startsWith(QStringLiteral("X: millimetres to the right of the sensor")));
    QVERIFY(tip(2).startsWith(QStringLiteral("Y: millimetres ahead of the sensor")));
    QVERIFY(!model.headerData(1, Qt::Vertical, Qt::ToolTipRole).isValid());
    model.setCoordinateType(ControlsTableModel::PolarCoordinate);
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("R [mm]"));
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Th [deg]"));
    QVERIFY(tip(1).startsWith(QStringLiteral("R: millimetres from the sensor")));
    QVERIFY(tip(2).contains(QStringLiteral("0 to its right, 90 ahead, 180 to its left")));
}

void TestControlsTableModel::editability_data()
{
    QTest::addColumn<bool>("dependent");
    QTest::addColumn<CoordinateType>("kind");
    QTest::addColumn<bool>("firstEditable");
    QTest::addColumn<bool>("secondEditable");

    QTest::newRow("own points, Cartesian")
        << false << ControlsTableModel::CartesianCoordinate << true << true;
    QTest::newRow("own points, polar")
        << false << ControlsTableModel::PolarCoordinate << true << true;
    QTest::newRow("dependent region: only Y")
        << true << ControlsTableModel::CartesianCoordinate << false << true;
    QTest::newRow("dependent region: only R")
        << true << ControlsTableModel::PolarCoordinate << true << false;
}

void TestControlsTableModel::editability()
{
    QFETCH(bool, dependent);
    QFETCH(CoordinateType, kind);
    QFETCH(bool, firstEditable);
    QFETCH(bool, secondEditable);

    const auto master = makeRegion(RegionType::RectangleType, {{1000, 500}, {4000, -500}});
    const auto region = makeRegion(RegionType::PolygonType, {{2000, 0}});
    region->setMasterRegion(master);
    if (dependent) {
        region->setType(RegionType::FanType);
        QVERIFY(region->isDependencyType());
    }
    ControlsTableModel model;
    model.setCoordinateType(kind);
    model.setRegion(region.data());

    const Qt::ItemFlags label = model.flags(model.index(0, 0));
    QVERIFY(label.testFlag(Qt::ItemIsSelectable) && label.testFlag(Qt::ItemIsEnabled));
    QVERIFY(!label.testFlag(Qt::ItemIsEditable));
    QCOMPARE(model.flags(model.index(0, 1)).testFlag(Qt::ItemIsEditable), firstEditable);
    QCOMPARE(model.flags(model.index(0, 2)).testFlag(Qt::ItemIsEditable), secondEditable);
    QCOMPARE(model.flags(QModelIndex()), Qt::ItemIsSelectable);
    model.setRegion(nullptr);
    QCOMPARE(model.flags(model.index(0, 1)), Qt::ItemIsSelectable);
}

void TestControlsTableModel::writingACell_data()
{
    QTest::addColumn<CoordinateType>("kind");
    QTest::addColumn<double>("rotation");
    QTest::addColumn<bool>("flipped");
    QTest::addColumn<int>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QPoint>("point");

    const CoordinateType xy = ControlsTableModel::CartesianCoordinate;
    const CoordinateType polar = ControlsTableModel::PolarCoordinate;
    // The region's point is (1000, 0): straight ahead, X 0, Y 1000.
    QTest::newRow("X moves the point right")
        << xy << 0.0 << false << 1 << QVariant(250.0) << QPoint(1000, -250);
    QTest::newRow("Y moves it ahead")
        << xy << 0.0 << false << 2 << QVariant(1800.0) << QPoint(1800, 0);
    QTest::newRow("X under a flip goes left")
        << xy << 0.0 << true << 1 << QVariant(250.0) << QPoint(1000, 250);
    QTest::newRow("Y under rotation 90 is the region's -y")
        << xy << 90.0 << false << 2 << QVariant(700.0) << QPoint(1000, -700);
    QTest::newRow("R keeps the direction")
        << polar << 0.0 << false << 1 << QVariant(2500.0) << QPoint(2500, 0);
    QTest::newRow("Th 180 is to the left")
        << polar << 0.0 << false << 2 << QVariant(180.0) << QPoint(0, 1000);
    QTest::newRow("Th -45 is ahead right")
        << polar << 0.0 << false << 2 << QVariant(-45.0) << QPoint(-707, -707);
    QTest::newRow("text is read as a number")
        << xy << 0.0 << false << 1 << QVariant(QStringLiteral(" -120.4 ")) << QPoint(1000, 120);
    // Text that was no number was taken as 0 and moved the point onto the sensor.
    QTest::newRow("text that is no number is refused")
        << xy << 0.0 << false << 2 << QVariant(QStringLiteral("far")) << QPoint(1000, 0);
    QTest::newRow("infinity is no number either")
        << xy << 0.0 << false << 1 << QVariant(QStringLiteral("inf")) << QPoint(1000, 0);
    QTest::newRow("a number too large for a double is none")
        << xy << 0.0 << false << 2 << QVariant(QStringLiteral("1e400")) << QPoint(1000, 0);
    QTest::newRow("beyond the range is held by the region")
        << xy << 0.0 << false << 2 << QVariant(1e12) << QPoint(30000, 0);
}

void TestControlsTableModel::writingACell()
{
    QFETCH(CoordinateType, kind);
    QFETCH(double, rotation);
    QFETCH(bool, flipped);
    QFETCH(int, column);
    QFETCH(QVariant, value);
    QFETCH(QPoint, point);

    const auto region = makeRegion(RegionType::PolygonType, {{1000, 0}});
    ControlsTableModel model;
    model.setRegion(region.data());
    model.setCoordinateType(kind);
    model.setRotation(rotation);
    model.setFlipped(flipped);

    // Only text that is no finite number is refused; the region keeps its point then.
    const bool refused = QString::fromLatin1(QTest::currentDataTag()).contains("no number") ||
                         QString::fromLatin1(QTest::currentDataTag()).contains("is none");
    QCOMPARE(model.setData(model.index(0, column), value), !refused);
    // A point moved onto the sensor merges with the polygon's centre entry.
    const Points expected = point.isNull() ? Points{QPoint()} : Points{point, QPoint()};
    QCOMPARE(region->points(), expected);
}

void TestControlsTableModel::writingUnderRotationKeepsTheOtherCoordinate()
{
    const auto region = makeRegion(RegionType::PolygonType, {{1500, 400}});
    ControlsTableModel model;
    model.setRegion(region.data());
    model.setRotation(30.0);
    const double oldY = model.data(model.index(0, 2), Qt::EditRole).toDouble();

    QVERIFY(model.setData(model.index(0, 1), 250.0));
    // The region keeps whole millimetres, so the turned image is off by up to one.
    const int shownX = model.data(model.index(0, 1)).toInt();
    const double newY = model.data(model.index(0, 2), Qt::EditRole).toDouble();
    QVERIFY2(shownX >= 249 && shownX <= 251, qPrintable(QString::number(shownX)));
    QVERIFY2(std::abs(newY - oldY) <= 1.0, qPrintable(QString::number(newY - oldY)));
}

void TestControlsTableModel::typedCornersMakeTheirRectangle_data()
{
    QTest::addColumn<Points>("start");
    QTest::addColumn<double>("rotation");
    QTest::addColumn<bool>("flipped");
    // Table values (X, Y), typed row after row, X then Y.
    QTest::addColumn<QVector<QPointF>>("typed");

    const Points square{{3000, -500}, {1000, -500}, {1000, 500}, {3000, 500}};
    const QVector<QPointF> aroundLeftFirst{{-1000, 500}, {1000, 500}, {1000, 2000}, {-1000, 2000}};
    // Each typed corner dragged its neighbours along: the table ended as (1000, 2000) twice and
    // (-1000, 2000) twice, a flat rectangle.
    QTest::newRow("row by row, corners sharing Y first")
        << square << 0.0 << false << aroundLeftFirst;
    QTest::newRow("the other way round")
        << square << 0.0 << false
        << QVector<QPointF>{{-1000, 500}, {-1000, 2000}, {1000, 2000}, {1000, 500}};
    QTest::newRow("starting at the far right corner")
        << square << 0.0 << false
        << QVector<QPointF>{{1000, 2000}, {-1000, 2000}, {-1000, 500}, {1000, 500}};
    QTest::newRow("from a rectangle the corners lie far from")
        << Points{{-8000, 4000}, {-9000, 4000}, {-9000, 7000}, {-8000, 7000}} << 0.0 << false
        << aroundLeftFirst;
    QTest::newRow("on a plot turned by 90 degrees") << square << 90.0 << false << aroundLeftFirst;
    QTest::newRow("on a mirrored plot turned by 180 degrees")
        << square << 180.0 << true << aroundLeftFirst;
}

void TestControlsTableModel::typedCornersMakeTheirRectangle()
{
    QFETCH(Points, start);
    QFETCH(double, rotation);
    QFETCH(bool, flipped);
    QFETCH(QVector<QPointF>, typed);

    const auto region = makeRegion(RegionType::RectangleType, start);
    ControlsTableModel model;
    model.setRegion(region.data());
    model.setRotation(rotation);
    model.setFlipped(flipped);
    QCOMPARE(model.rowCount(), 4);
    for (int row = 0; row < typed.size(); ++row) {
        QVERIFY(model.setData(model.index(row, 1), typed.at(row).x()));
        QVERIFY(model.setData(model.index(row, 2), typed.at(row).y()));
    }
    // Every row shows what was typed into it.
    for (int row = 0; row < typed.size(); ++row) {
        QCOMPARE(model.data(model.index(row, 1)).toInt(), int(typed.at(row).x()));
        QCOMPARE(model.data(model.index(row, 2)).toInt(), int(typed.at(row).y()));
    }
    // And the region is that rectangle, as the sensor gets it and as it comes back from a text.
    QPolygon corners;
    for (const QPointF& corner : typed) {
        corners.append(fromTableCoordinates(corner, rotation, flipped, false).toPoint());
    }
    QCOMPARE(QPolygon(region->points()).boundingRect(), corners.boundingRect());
    QCOMPARE(region->vertexCount(), 4);
    const auto copy = makeRegion(RegionType::RectangleType, {});
    copy->setContent(region->content());
    QCOMPARE(QPolygon(copy->points()).boundingRect(), QPolygon(region->points()).boundingRect());
    QCOMPARE(region->regionType()->encodeRegion(region->points(), QPoint(), 1),
             region->regionType()->encodeRegion(copy->points(), QPoint(), 1));
}

void TestControlsTableModel::refusedWrites()
{
    const auto region = makeRegion(RegionType::PolygonType, {{1000, 0}});
    ControlsTableModel model;
    model.setRegion(region.data());
    QSignalSpy changed(region.data(), &AbstractRegionObject::regionChanged);

    QVERIFY(!model.setData(model.index(0, 1), 5.0, Qt::DisplayRole));
    QVERIFY(!model.setData(model.index(0, 0), 5.0));
    QVERIFY(!model.setData(QModelIndex(), 5.0));
    QVERIFY(!model.setData(model.index(2, 1), 5.0));
    ControlsTableModel empty;
    QVERIFY(!empty.setData(model.index(0, 1), 5.0));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(region->points(), (Points{{1000, 0}, {0, 0}}));
}

void TestControlsTableModel::setContent_data()
{
    QTest::addColumn<CoordinateType>("kind");
    QTest::addColumn<Points>("points");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Points>("filled");

    const CoordinateType xy = ControlsTableModel::CartesianCoordinate;
    // Rows 0 and 1 exist: a point and the centre entry, which the second line turns into a
    // point. The third line has no row to land on, its third field no column.
    QTest::newRow("four lines fill the two rows")
        << xy << Points{{1000, 0}} << "100,200\n300\t 400\n\n500,600,700"
        << Points{{200, -100}, {400, -300}, {0, 0}};
    QTest::newRow("one field changes only the first coordinate")
        << xy << Points{{1000, 0}, {2000, 0}} << "250" << Points{{1000, -250}, {2000, 0}, {0, 0}};
    QTest::newRow("blank lines of a Windows file are skipped")
        << xy << Points{{1000, 0}, {2000, 0}} << "\r\n10,20\r\n   \r\n30,40\r\n"
        << Points{{20, -10}, {40, -30}, {0, 0}};
    QTest::newRow("a field that is no number is 0")
        << xy << Points{{1000, 0}} << "abc,1500" << Points{{1500, 0}, {0, 0}};
    QTest::newRow("polar lines") << ControlsTableModel::PolarCoordinate << Points{{1000, 0}}
                                 << "1000,180" << Points{{0, 1000}, {0, 0}};
}

void TestControlsTableModel::setContent()
{
    QFETCH(CoordinateType, kind);
    QFETCH(Points, points);
    QFETCH(QString, text);
    QFETCH(Points, filled);

    const auto region = makeRegion(RegionType::PolygonType, points);
    ControlsTableModel model;
    model.setRegion(region.data());
    model.setCoordinateType(kind);
    model.setContent(text);
    QCOMPARE(region->points(), filled);
}

void TestControlsTableModel::sectionTable()
{
    // Sections end at the polygon's far edge, 3000 mm ahead; boundaries are forward distances.
    const auto region = makeRegion(RegionType::PolygonMultiType, {{3000, 500}, {3000, -500}});
    SectionsTableModel model;
    model.setRegion(region.data());
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(cell(model, 0, 0), QStringLiteral("+"));
    QCOMPARE(cell(model, 0, 2), QStringLiteral("3000"));

    // Moving the far edge inward makes a new boundary; the farthest stays first.
    QVERIFY(model.setData(model.index(0, 2), 1000.0));
    QCOMPARE(region->sections(), (Points{{3000, 0}, {1000, 0}}));
    QVERIFY(model.setData(model.index(0, 2), 2000.0));
    QVERIFY(model.setData(model.index(0, 2), 1500.0));
    QCOMPARE(region->sections(), (Points{{3000, 0}, {2000, 0}, {1500, 0}, {1000, 0}}));
    // With the region's four sections the first row is an ordinary one.
    QCOMPARE(cell(model, 0, 0), QStringLiteral("1"));
    QCOMPARE(cell(model, 3, 0), QStringLiteral("4"));

    // An edited boundary takes its place in the order.
    QVERIFY(model.setData(model.index(3, 2), 2500.0));
    QCOMPARE(region->sections(), (Points{{3000, 0}, {2500, 0}, {2000, 0}, {1500, 0}}));

    model.setCoordinateType(ControlsTableModel::PolarCoordinate);
    QCOMPARE(cell(model, 1, 1), QStringLiteral("2500"));
    QCOMPARE(model.data(model.index(1, 2)).toDouble(), 90.0);

    model.removeControl(1);
    QCOMPARE(region->sections(), (Points{{3000, 0}, {2000, 0}, {1500, 0}}));
    model.clear();
    QCOMPARE(region->sections(), (Points{{3000, 0}}));
    QCOMPARE(region->points().size(), 3);
}

void TestControlsTableModel::sectionsFromText_data()
{
    QTest::addColumn<CoordinateType>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Points>("sections");

    // Boundaries 3000 (the far edge), 2000 and 1000; the text keeps the edge and replaces the
    // other two.
    QTest::newRow("Cartesian") << ControlsTableModel::CartesianCoordinate << "0,3000\n0,500\n0,2500"
                               << Points{{3000, 0}, {2500, 0}, {500, 0}};
    QTest::newRow("polar") << ControlsTableModel::PolarCoordinate << "3000,90\n500,90\n2500,90"
                           << Points{{3000, 0}, {2500, 0}, {500, 0}};
}

void TestControlsTableModel::sectionsFromText()
{
    QFETCH(CoordinateType, kind);
    QFETCH(QString, text);
    QFETCH(Points, sections);

    const auto region = makeRegion(RegionType::PolygonMultiType, {{3000, 500}, {3000, -500}});
    region->setSections({{3000, 0}, {2000, 0}, {1000, 0}});
    SectionsTableModel model;
    model.setRegion(region.data());
    model.setCoordinateType(kind);
    model.setContent(text);
    // Sorted after each line, the second line's 500 took the row the third line then wrote
    // 2500 into: the 500 was lost and the old 1000 stayed.
    QCOMPARE(region->sections(), sections);
}

void TestControlsTableModel::followsTheRegion()
{
    const auto region = makeRegion(RegionType::PolygonType, {{1000, 0}, {2000, 500}});
    ControlsTableModel model;
    model.setRegion(region.data());
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

    region->moveVertex(0, QPoint(1200, 0));
    QCOMPARE(resets.count(), 1);
    QCOMPARE(cell(model, 0, 2), QStringLiteral("1200"));

    // The reset of clearing is one, not one for the table and one for the region's notice.
    resets.clear();
    model.clear();
    QCOMPARE(resets.count(), 1);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(cell(model, 0, 0), QStringLiteral("+"));

    region->addVertex(QPointF(1500, 100));
    model.removeControl(0);
    QCOMPARE(region->points(), Points{QPoint()});

    // Another region: the old one no longer reaches the table.
    const auto other = makeRegion(RegionType::RectangleType, {{1000, 500}, {3000, -500}});
    model.setRegion(other.data());
    QCOMPARE(model.rowCount(), 4);
    resets.clear();
    region->addVertex(QPointF(800, 0));
    QCOMPARE(resets.count(), 0);
}

void TestControlsTableModel::viewSettingsReportEveryCell()
{
    qRegisterMetaType<Qt::Orientation>();
    const auto region = makeRegion(RegionType::PolygonType, {{1000, 0}, {2000, 500}});
    ControlsTableModel model;
    model.setRegion(region.data());
    QSignalSpy cells(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy rotated(&model, &ControlsTableModel::rotationChanged);
    QSignalSpy flipped(&model, &ControlsTableModel::flippedChanged);
    QSignalSpy kinds(&model, &ControlsTableModel::coordinateTypeChanged);
    QSignalSpy headers(&model, &QAbstractItemModel::headerDataChanged);

    model.setRotation(15.0);
    model.setRotation(15.0);
    model.setFlipped(true);
    model.setFlipped(true);
    model.setCoordinateType(ControlsTableModel::PolarCoordinate);
    model.setCoordinateType(ControlsTableModel::PolarCoordinate);

    QCOMPARE(rotated.count(), 1);
    QCOMPARE(rotated.at(0).at(0).toDouble(), 15.0);
    QCOMPARE(flipped.count(), 1);
    QCOMPARE(kinds.count(), 1);
    QCOMPARE(headers.count(), 1);
    QCOMPARE(cells.count(), 3);
    for (const QList<QVariant>& report : cells) {
        QCOMPARE(report.at(0).toModelIndex(), model.index(0, 0));
        QCOMPARE(report.at(1).toModelIndex(), model.index(2, 2));
    }
}

void TestControlsTableModel::destroyedRegionReadsAsNone()
{
    auto region = makeRegion(RegionType::PolygonType, {{1000, 0}});
    ControlsTableModel model;
    model.setRegion(region.data());
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    region.reset();
    QCOMPARE(resets.count(), 1);
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!model.data(model.index(0, 1)).isValid());
    model.clear();
    model.setContent(QStringLiteral("1,2"));
    model.removeControl(0);
}

QTEST_GUILESS_MAIN(TestControlsTableModel)
#include "tst_controlstablemodel.moc"
