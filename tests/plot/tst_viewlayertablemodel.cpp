// The layer table: the area table's rows as layers, mirrored under a model checker through
// resets, insertions, removals, moves and changes of the areas.
#include <QAbstractItemModelTester>
#include <QFont>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QtTest>
#include <memory>

#include "areas/areapreview.h"
#include "plot/viewlayertablemodel.h"
#include "viewlayerfixture.h"

namespace {

using Tester = QAbstractItemModelTester;

/// The layer table on an area table, checked, with a sorting proxy on top checked as well:
/// proxies are the first to break on an unbalanced announcement.
struct CheckedLayers
{
    explicit CheckedLayers(int rows)
        : areas(rows)
    {
        layers.setAreaModel(&areas.table);
        proxy.setSourceModel(&layers);
        proxy.sort(ViewLayerTableModel::AreaNumberColumn, Qt::DescendingOrder);
    }

    AreaTableOfASensor areas;
    ViewLayerTableModel layers;
    Tester layersTester{&layers, Tester::FailureReportingMode::QtTest};
    QSortFilterProxyModel proxy;
    Tester proxyTester{&proxy, Tester::FailureReportingMode::QtTest};
};

}  // namespace

class TestViewLayerTableModel : public QObject
{
    Q_OBJECT

private slots:
    void followsTheAreaTable();
    void aResetIsOneBeginForOneEnd();
    void aResetNotAnnouncedAhead();
    void rowsInsertedAndRemoved();
    void rowsMovedWithTheirAreas();
    void areaChangesRefreshNumbersAndPictures();
    void dataChangedOnlyWithRows();
    void cells();
    void numberOfALabelThatIsNoNumber();
    void header();
    void checkBoxes_data();
    void checkBoxes();
    void firstRowCannotBeToggledByTheUser();
    void otherCellsAndRolesRefused();
    void hiddenRowsKeepTheirNumbers();
    void withoutAnAreaTable();
    void anAreaTableThatGoesAway();
};

void TestViewLayerTableModel::followsTheAreaTable()
{
    AreaTableOfASensor areas(4);
    ViewLayerTableModel layers;
    Tester tester(&layers, Tester::FailureReportingMode::QtTest);
    QSignalSpy reset(&layers, &QAbstractItemModel::modelReset);

    layers.setAreaModel(&areas.table);
    layers.setAreaModel(&areas.table);

    QCOMPARE(layers.rowCount(), 4);
    QCOMPARE(layers.columnCount(), 3);
    QCOMPARE(layers.areaModel(), &areas.table);
    QCOMPARE(reset.count(), 1);
}

void TestViewLayerTableModel::aResetIsOneBeginForOneEnd()
{
    // Regression: the area table's reset was mirrored as two begins and one end, which left
    // every view and proxy on the layers in a reset that never ended.
    CheckedLayers checked(4);
    QSignalSpy aboutToReset(&checked.layers, &QAbstractItemModel::modelAboutToBeReset);
    QSignalSpy reset(&checked.layers, &QAbstractItemModel::modelReset);

    checked.areas.table.reset();
    checked.areas.table.setItemCount(6);
    checked.areas.table.reset();

    QCOMPARE(aboutToReset.count(), 2);
    QCOMPARE(reset.count(), 2);
    QCOMPARE(checked.proxy.rowCount(), 6);
    // The proxy still follows: it would ignore everything after an unended reset.
    checked.areas.table.setItemCount(2);
    QCOMPARE(checked.proxy.rowCount(), 2);
}

void TestViewLayerTableModel::aResetNotAnnouncedAhead()
{
    CheckedLayers checked(3);
    QSignalSpy aboutToReset(&checked.layers, &QAbstractItemModel::modelAboutToBeReset);
    QSignalSpy reset(&checked.layers, &QAbstractItemModel::modelReset);

    // Some models only say that they were reset.
    QVERIFY(QMetaObject::invokeMethod(&checked.areas.table, "modelReset", Qt::DirectConnection));

    QCOMPARE(aboutToReset.count(), 1);
    QCOMPARE(reset.count(), 1);
    QCOMPARE(checked.proxy.rowCount(), 3);
}

void TestViewLayerTableModel::rowsInsertedAndRemoved()
{
    CheckedLayers checked(3);
    QSignalSpy inserted(&checked.layers, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&checked.layers, &QAbstractItemModel::rowsRemoved);

    checked.areas.table.setItemCount(6);
    checked.areas.table.insertRows(1, 2);
    checked.areas.table.removeRows(0, 3);
    checked.areas.table.setItemCount(0);

    QCOMPARE(inserted.count(), 2);
    QCOMPARE(inserted.at(0).at(1).toInt(), 3);
    QCOMPARE(inserted.at(0).at(2).toInt(), 5);
    QCOMPARE(inserted.at(1).at(1).toInt(), 1);
    QCOMPARE(inserted.at(1).at(2).toInt(), 2);
    QCOMPARE(removed.count(), 2);
    QCOMPARE(checked.layers.rowCount(), 0);
    QCOMPARE(checked.proxy.rowCount(), 0);
}

void TestViewLayerTableModel::rowsMovedWithTheirAreas()
{
    CheckedLayers checked(5);
    AreaPreview* moving = checked.areas.table.remotePreview(1).data();
    QSignalSpy moved(&checked.layers, &QAbstractItemModel::rowsMoved);

    QVERIFY(checked.areas.table.moveRows(QModelIndex(), 1, 1, QModelIndex(), 3));

    QCOMPARE(moved.count(), 1);
    const QModelIndex picture = checked.layers.index(3, ViewLayerTableModel::AreaImageColumn);
    QCOMPARE(picture.data(AbstractAreaTableModel::RemotePreviewRole).value<AreaPreview*>(), moving);
    QCOMPARE(checked.layers.rowCount(), 5);
}

void TestViewLayerTableModel::areaChangesRefreshNumbersAndPictures()
{
    CheckedLayers checked(4);
    QSignalSpy changed(&checked.layers, &QAbstractItemModel::dataChanged);

    checked.areas.table.setRemoteContent(2, AreaTableOfASensor::areaText(3));

    QVERIFY(!changed.isEmpty());
    for (const QList<QVariant>& arguments : qAsConst(changed)) {
        QCOMPARE(arguments.at(0).toModelIndex(),
                 checked.layers.index(0, ViewLayerTableModel::AreaNumberColumn));
        QCOMPARE(arguments.at(1).toModelIndex(),
                 checked.layers.index(3, ViewLayerTableModel::AreaImageColumn));
        QVERIFY(arguments.at(2).value<QVector<int>>().isEmpty());
    }
}

void TestViewLayerTableModel::dataChangedOnlyWithRows()
{
    // Regression: a change reported by an empty area table was passed on with invalid
    // indexes, which every checker and view refuses.
    CheckedLayers checked(0);
    QSignalSpy changed(&checked.layers, &QAbstractItemModel::dataChanged);

    emit checked.areas.table.dataChanged(QModelIndex(), QModelIndex());

    QCOMPARE(changed.count(), 0);
}

void TestViewLayerTableModel::cells()
{
    CheckedLayers checked(4);
    checked.areas.table.setPreviewFieldWidth(120);
    const ViewLayerTableModel& layers = checked.layers;

    const QModelIndex box = layers.index(2, ViewLayerTableModel::CheckBoxColumn);
    QCOMPARE(box.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(box.data(Qt::SizeHintRole).toSize(), QSize(20, 20));
    QVERIFY(!box.data(Qt::DisplayRole).isValid());

    const QModelIndex number = layers.index(2, ViewLayerTableModel::AreaNumberColumn);
    QCOMPARE(number.data().toString(), QStringLiteral("2"));
    const QFont font = number.data(Qt::FontRole).value<QFont>();
    QCOMPARE(font.family(), QStringLiteral("Times"));
    QCOMPARE(font.pointSize(), 14);
    QCOMPARE(font.weight(), int(QFont::ExtraBold));
    QCOMPARE(number.data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignHCenter | Qt::AlignVCenter));
    QCOMPARE(number.data(Qt::SizeHintRole).toSize(), QSize(80, 80));
    QVERIFY(!number.data(Qt::CheckStateRole).isValid());

    // The sensor's copy, as the area table's picture cell holds it.
    const QModelIndex picture = layers.index(2, ViewLayerTableModel::AreaImageColumn);
    QCOMPARE(picture.data(AbstractAreaTableModel::RemotePreviewRole).value<AreaPreview*>(),
             checked.areas.table.remotePreview(2).data());
    QVERIFY(!picture.data(AbstractAreaTableModel::LocalPreviewRole).isValid());
    QCOMPARE(picture.data(Qt::SizeHintRole).toSize(), QSize(120, 120));
}

void TestViewLayerTableModel::numberOfALabelThatIsNoNumber()
{
    CheckedLayers checked(3);
    checked.areas.table.localArea(1)->setLabel(QStringLiteral("Area %1"));

    QCOMPARE(checked.layers.index(1, ViewLayerTableModel::AreaNumberColumn).data().toString(),
             QStringLiteral("0"));
    QCOMPARE(checked.layers.index(2, ViewLayerTableModel::AreaNumberColumn).data().toString(),
             QStringLiteral("2"));
}

void TestViewLayerTableModel::header()
{
    CheckedLayers checked(2);
    const ViewLayerTableModel& layers = checked.layers;

    QCOMPARE(layers.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Area Set"));
    QCOMPARE(layers.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Preview"));
    QVERIFY(!layers.headerData(0, Qt::Horizontal).isValid());
    QVERIFY(!layers.headerData(1, Qt::Vertical).isValid());
    QVERIFY(!layers.headerData(1, Qt::Horizontal, Qt::SizeHintRole).isValid());
}

void TestViewLayerTableModel::checkBoxes_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QVector<int>>("values");
    QTest::addColumn<QVector<int>>("hidden");

    const int off = Qt::Unchecked;
    const int on = Qt::Checked;
    const int partly = Qt::PartiallyChecked;
    QTest::newRow("off") << 2 << QVector<int>{off} << QVector<int>{2};
    QTest::newRow("off twice, listed once") << 2 << QVector<int>{off, off} << QVector<int>{2};
    QTest::newRow("off and on again") << 3 << QVector<int>{off, on} << QVector<int>{};
    QTest::newRow("partly counts as on") << 3 << QVector<int>{off, partly} << QVector<int>{};
    QTest::newRow("row 0 by code") << 0 << QVector<int>{off} << QVector<int>{0};
}

void TestViewLayerTableModel::checkBoxes()
{
    QFETCH(int, row);
    QFETCH(QVector<int>, values);
    QFETCH(QVector<int>, hidden);

    CheckedLayers checked(4);
    QSignalSpy toggled(&checked.layers, &ViewLayerTableModel::checkBoxToggled);
    QSignalSpy changed(&checked.layers, &QAbstractItemModel::dataChanged);
    const QModelIndex box = checked.layers.index(row, ViewLayerTableModel::CheckBoxColumn);

    for (int value : qAsConst(values)) {
        QVERIFY(checked.layers.setData(box, value, Qt::CheckStateRole));
    }

    QCOMPARE(checked.layers.hiddenRows(), hidden);
    QCOMPARE(toggled.count(), values.size());
    for (int i = 0; i < values.size(); ++i) {
        QCOMPARE(toggled.at(i).at(0).toInt(), row);
        QCOMPARE(toggled.at(i).at(1).toBool(), values.at(i) != Qt::Unchecked);
    }
    QCOMPARE(box.data(Qt::CheckStateRole).toInt(),
             int(hidden.contains(row) ? Qt::Unchecked : Qt::Checked));
    // Toggling a layer is no change of the areas.
    QCOMPARE(changed.count(), 0);
}

void TestViewLayerTableModel::firstRowCannotBeToggledByTheUser()
{
    CheckedLayers checked(3);
    const ViewLayerTableModel& layers = checked.layers;
    // What every table cell has: selectable, enabled, no children.
    const Qt::ItemFlags plain = layers.QAbstractTableModel::flags(layers.index(1, 1));
    QVERIFY(plain.testFlag(Qt::ItemIsSelectable) && plain.testFlag(Qt::ItemIsEnabled));
    QVERIFY(!plain.testFlag(Qt::ItemIsEditable));

    QCOMPARE(layers.flags(layers.index(0, ViewLayerTableModel::CheckBoxColumn)), plain);
    QCOMPARE(layers.flags(layers.index(1, ViewLayerTableModel::CheckBoxColumn)),
             plain | Qt::ItemIsUserCheckable);
    QCOMPARE(layers.flags(layers.index(1, ViewLayerTableModel::AreaNumberColumn)), plain);
    QCOMPARE(layers.flags(layers.index(1, ViewLayerTableModel::AreaImageColumn)), plain);
    QCOMPARE(layers.flags(QModelIndex()), Qt::ItemFlags());
    // Shown all the same.
    QCOMPARE(layers.index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
}

void TestViewLayerTableModel::otherCellsAndRolesRefused()
{
    CheckedLayers checked(3);
    QSignalSpy toggled(&checked.layers, &ViewLayerTableModel::checkBoxToggled);

    QVERIFY(!checked.layers.setData(checked.layers.index(1, 1), Qt::Unchecked, Qt::CheckStateRole));
    QVERIFY(!checked.layers.setData(checked.layers.index(1, 0), Qt::Unchecked, Qt::EditRole));
    QVERIFY(!checked.layers.setData(checked.layers.index(1, 0), QStringLiteral("off")));

    QCOMPARE(toggled.count(), 0);
    QVERIFY(checked.layers.hiddenRows().isEmpty());
}

void TestViewLayerTableModel::hiddenRowsKeepTheirNumbers()
{
    CheckedLayers checked(5);
    checked.layers.setData(checked.layers.index(3, 0), Qt::Unchecked, Qt::CheckStateRole);

    // The boxes belong to row numbers, not to areas: rows coming and going leave them.
    checked.areas.table.insertRows(1, 1);
    checked.areas.table.removeRows(0, 2);
    checked.areas.table.reset();
    QCOMPARE(checked.layers.hiddenRows(), QVector<int>{3});
    QCOMPARE(checked.layers.index(3, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));

    // A new area table starts with every box checked.
    AreaTableOfASensor other(4);
    checked.layers.setAreaModel(&other.table);
    QVERIFY(checked.layers.hiddenRows().isEmpty());
}

void TestViewLayerTableModel::withoutAnAreaTable()
{
    ViewLayerTableModel layers;
    Tester tester(&layers, Tester::FailureReportingMode::QtTest);

    QCOMPARE(layers.rowCount(), 0);
    QCOMPARE(layers.columnCount(), 3);
    QVERIFY(!layers.data(layers.index(0, 1)).isValid());

    AreaTableOfASensor areas(3);
    layers.setAreaModel(&areas.table);
    layers.setAreaModel(nullptr);
    QCOMPARE(layers.rowCount(), 0);
}

void TestViewLayerTableModel::anAreaTableThatGoesAway()
{
    ViewLayerTableModel layers;
    Tester tester(&layers, Tester::FailureReportingMode::QtTest);
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&layers);
    auto areas = std::make_unique<AreaTableOfASensor>(3);
    layers.setAreaModel(&areas->table);
    QCOMPARE(proxy.rowCount(), 3);

    areas.reset();

    QCOMPARE(layers.rowCount(), 0);
    QCOMPARE(proxy.rowCount(), 0);
}

QTEST_MAIN(TestViewLayerTableModel)
#include "tst_viewlayertablemodel.moc"
