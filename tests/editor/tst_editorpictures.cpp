// Pictures of the coordinate tables, their context menu and the region type selector with
// realistic regions, for a look by eye.
#include <QMenu>
#include <QVBoxLayout>
#include <QtTest>

#include "areas/regionobject.h"
#include "editor/controlstable.h"
#include "editor/regiontypeselector.h"
#include "editor/sectionstablemodel.h"
#include "editorregions.h"
#include "support/screenshot.h"

using Points = QVector<QPoint>;

namespace {

// A protection field reaching 2.8 m ahead of a vehicle, wider to its left than to its right.
const Points kField{{2800, 1200}, {2800, -900}, {1600, -1400}, {400, -1400},
                    {350, 1600},  {1500, 1800}, {2300, 1700}};

/// The width of the region view's dock.
constexpr int kDockWidth = 385;

/// Shows `region` in `table` over `model`, as the region view's dock would.
void showTable(ControlsTable& table, ControlsTableModel& model, RegionObject* region, int height)
{
    table.setModel(&model);
    table.setRegion(region);
    table.resize(kDockWidth, height);
    table.show();
}

}  // namespace

class TestEditorPictures : public QObject
{
    Q_OBJECT

private slots:
    void coordinateTables_data();
    void coordinateTables();
    void sectionTable();
    void contextMenu();
    void regionTypeSelector_data();
    void regionTypeSelector();
};

void TestEditorPictures::coordinateTables_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("rotation");
    QTest::addColumn<QString>("name");
    QTest::newRow("Cartesian") << int(ControlsTableModel::CartesianCoordinate) << 0.0
                               << "controls_table_xy";
    QTest::newRow("polar, plot turned by 30")
        << int(ControlsTableModel::PolarCoordinate) << 30.0 << "controls_table_polar";
}

void TestEditorPictures::coordinateTables()
{
    QFETCH(int, kind);
    QFETCH(double, rotation);
    QFETCH(QString, name);

    const auto region = makeRegion(RegionType::PolygonType, kField);
    ControlsTableModel model;
    ControlsTable table;
    showTable(table, model, region.data(), 260);
    table.setCoordinateType(ControlsTableModel::CoordinateType(kind));
    table.setRotation(rotation);
    table.setCurrentIndex(model.index(2, 0));
    QVERIFY(!saveScreenshots(&table, name).contains(QString()));
}

void TestEditorPictures::sectionTable()
{
    const auto region = makeRegion(RegionType::PolygonMultiType, kField);
    region->setSections({{2800, 0}, {1900, 0}, {900, 0}});
    SectionsTableModel model;
    ControlsTable table;
    showTable(table, model, region.data(), 160);
    table.setCurrentIndex(model.index(1, 0));
    QVERIFY(!saveScreenshots(&table, QStringLiteral("sections_table")).contains(QString()));
}

void TestEditorPictures::contextMenu()
{
    const auto region = makeRegion(RegionType::PolygonType, kField);
    ControlsTableModel model;
    ControlsTable table;
    showTable(table, model, region.data(), 260);
    emit table.customContextMenuRequested(QPoint(40, 60));
    QMenu* menu = table.findChild<QMenu*>();
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(!saveScreenshots(menu, QStringLiteral("controls_table_menu")).contains(QString()));
    menu->close();
}

void TestEditorPictures::regionTypeSelector_data()
{
    QTest::addColumn<int>("masterType");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("excludedSupport");
    QTest::addColumn<QString>("name");

    QTest::newRow("first region") << 0 << 3 << false << "region_type_first";
    QTest::newRow("dependent fan") << 2 << 17 << false << "region_type_dependent";
    QTest::newRow("sectioned") << 0 << 34 << false << "region_type_sections";
    QTest::newRow("excluded") << 3 << 67 << true << "region_type_excluded";
}

void TestEditorPictures::regionTypeSelector()
{
    QFETCH(int, masterType);
    QFETCH(int, type);
    QFETCH(bool, excludedSupport);
    QFETCH(QString, name);

    QSharedPointer<RegionObject> master;
    const auto region = makeRegion(RegionType::PolygonType, kField);
    region->setExcludedSupport(excludedSupport);
    if (masterType != 0) {
        master = makeRegion(RegionType::RegionTypeEnum(masterType), kField);
        region->setMasterRegion(master);
    }
    region->setType(RegionType::RegionTypeEnum(type));

    // The selector sits at the top of the region view, as wide as its dock.
    QWidget frame;
    auto* layout = new QVBoxLayout(&frame);
    auto* selector = new RegionTypeSelector(&frame);
    layout->addWidget(selector);
    layout->addStretch();
    selector->setSectionsMode(region->isMultiSectionType());
    selector->setRegion(region.data());
    frame.resize(kDockWidth, selector->sizeHint().height() + 20);
    QVERIFY(!saveScreenshots(&frame, name).contains(QString()));
}

QTEST_MAIN(TestEditorPictures)
#include "tst_editorpictures.moc"
