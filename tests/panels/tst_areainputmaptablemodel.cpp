// The area input map as a table: its local and sensor-side pairs, when they count as modified
// or default, which operations may touch input 0, and how it follows the area table.
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>
#include <functional>

#include "areainputmapfixture.h"
#include "areas/areapreview.h"
#include "areas/areatablefixture.h"
#include "panels/areainputmaplistmodel.h"
#include "panels/areainputmaptablemodel.h"

namespace {

using AreaInputMapFixture::defaultMap;

constexpr int kAreas = 32;

using Operation = std::function<void(AreaInputMapTableModel&)>;

QVector<int> remoteMap(const AreaInputMapTableModel& model)
{
    QVector<int> map;
    for (int i = 0; i < model.count(); ++i) {
        map.append(model.remoteArea(i));
    }
    return map;
}

// A map whose local side differs from the sensor's at inputs 0 and 5, and is off the default
// at 0, 5 and 9 (input 9 the sensor selects the same way).
QVector<int> editedLocal()
{
    QVector<int> map = defaultMap(kAreas);
    map[0] = 3;
    map[5] = 7;
    map[9] = 2;
    return map;
}

QVector<int> editedRemote()
{
    QVector<int> map = defaultMap(kAreas);
    map[9] = 2;
    return map;
}

}  // namespace

Q_DECLARE_METATYPE(Operation)

class TestAreaInputMapTableModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void withoutAreaModel();
    void attachingTakesTheAreaTable();
    void wrongLengthIsIgnored();
    void editedRowIsDirty();
    void inputZeroOnlyChangesWithTheWholeMap();
    void perRowOperationsOutOfRangeDoNothing_data();
    void perRowOperationsOutOfRangeDoNothing();
    void operationsChangeTheirEntries_data();
    void operationsChangeTheirEntries();
    void flags_data();
    void flags();
    void lookupsOutsideTheMap();
    void setDataTakesAnyNumber_data();
    void setDataTakesAnyNumber();
    void areaRowsRebuildTheMap_data();
    void areaRowsRebuildTheMap();
    void previewFollowsTheSelectedArea();
    void headers();
    void listModelFollowsTheAreaCount();

private:
    void prepare(int rows = kAreas);

    std::unique_ptr<RegionFactory> m_factory;
    std::unique_ptr<AreaTableModel> m_areas;
    std::unique_ptr<AreaInputMapTableModel> m_map;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void TestAreaInputMapTableModel::init()
{
    m_factory = std::make_unique<RegionFactory>();
    m_areas = std::make_unique<AreaTableModel>();
    m_map = std::make_unique<AreaInputMapTableModel>();
    m_tester = std::make_unique<QAbstractItemModelTester>(
        m_map.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void TestAreaInputMapTableModel::cleanup()
{
    m_tester.reset();
    m_map.reset();
    m_areas.reset();
    m_factory.reset();
}

void TestAreaInputMapTableModel::prepare(int rows)
{
    AreaTableFixture::prepare(*m_areas, *m_factory, rows);
    m_map->setAreaModel(m_areas.get());
}

void TestAreaInputMapTableModel::withoutAreaModel()
{
    QCOMPARE(m_map->rowCount(), 0);
    QCOMPARE(m_map->columnCount(), int(AreaInputMapTableModel::ColumnCount));
    QVERIFY(!m_map->isDirty());
    QVERIFY(m_map->isDefault());
    QCOMPARE(m_map->stateFieldWidth(), 10);
    QCOMPARE(m_map->dirtyColor(), QColor(QStringLiteral("#8BC34A")));
    QCOMPARE(m_map->cleanColor(), QColor(Qt::white));

    // Null keeps the map as it is; a model with rows that goes away leaves the map behind.
    m_map->setAreaModel(nullptr);
    QCOMPARE(m_map->count(), 0);
}

void TestAreaInputMapTableModel::attachingTakesTheAreaTable()
{
    m_areas->setDirtyColor(QColor(QStringLiteral("#123456")));
    m_areas->setCleanColor(QColor(QStringLiteral("#FEDCBA")));
    m_areas->setStateFieldWidth(14);
    QSignalSpy width(m_map.get(), &AreaInputMapTableModel::stateFieldWidthChanged);
    QSignalSpy dirty(m_map.get(), &AreaInputMapTableModel::dirtyColorChanged);
    prepare();

    QCOMPARE(m_map->count(), kAreas);
    QCOMPARE(m_map->localMaps(), defaultMap(kAreas));
    QCOMPARE(remoteMap(*m_map), defaultMap(kAreas));
    QVERIFY(!m_map->isDirty());
    QVERIFY(m_map->isDefault());
    QCOMPARE(m_map->dirtyColor(), QColor(QStringLiteral("#123456")));
    QCOMPARE(m_map->cleanColor(), QColor(QStringLiteral("#FEDCBA")));
    QCOMPARE(m_map->stateFieldWidth(), 14);
    QCOMPARE(width.count(), 1);
    QCOMPARE(dirty.count(), 1);
    const QModelIndex state = m_map->index(31, AreaInputMapTableModel::StateColumn);
    QCOMPARE(state.data(Qt::BackgroundRole).value<QColor>(), QColor(QStringLiteral("#FEDCBA")));
    QCOMPARE(state.data(Qt::SizeHintRole).toSize(), QSize(14, 14));
    QCOMPARE(m_map->index(31, AreaInputMapTableModel::InputNumberColumn).data().toString(),
             QStringLiteral("Input 31"));
    QCOMPARE(m_map->index(31, AreaInputMapTableModel::AreaNumberColumn).data().toString(),
             QStringLiteral("Area 31"));
}

void TestAreaInputMapTableModel::wrongLengthIsIgnored()
{
    prepare();
    QSignalSpy changed(m_map.get(), &QAbstractItemModel::dataChanged);
    for (int length : {kAreas - 1, kAreas + 1, 0}) {
        m_map->setLocalMaps(QVector<int>(length, 4));
        m_map->setRemoteMaps(QVector<int>(length, 4));
    }
    QCOMPARE(changed.count(), 0);
    QCOMPARE(m_map->localMaps(), defaultMap(kAreas));
    QCOMPARE(remoteMap(*m_map), defaultMap(kAreas));
}

void TestAreaInputMapTableModel::editedRowIsDirty()
{
    prepare();
    QVector<int> map = defaultMap(kAreas);
    map[5] = 7;
    m_map->setLocalMaps(map);

    const QModelIndex area = m_map->index(5, AreaInputMapTableModel::AreaNumberColumn);
    const QModelIndex state = m_map->index(5, AreaInputMapTableModel::StateColumn);
    QCOMPARE(area.data().toString(), QStringLiteral("Area 7"));
    QCOMPARE(area.data(Qt::EditRole).toInt(), 7);
    QVERIFY(m_map->isDirty());
    QVERIFY(m_map->isDirty(5));
    QVERIFY(!m_map->isDefault(5));
    QVERIFY(!m_map->isDefault());
    QCOMPARE(state.data(Qt::BackgroundRole).value<QColor>(), m_map->dirtyColor());

    QSignalSpy changed(m_map.get(), &QAbstractItemModel::dataChanged);
    m_map->clean(5);
    QVERIFY(!m_map->isDirty(5));
    QVERIFY(!m_map->isDirty());
    QCOMPARE(state.data(Qt::BackgroundRole).value<QColor>(), m_map->cleanColor());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex(), state);
    QCOMPARE(changed.first().at(1).toModelIndex(),
             m_map->index(5, AreaInputMapTableModel::AreaImageColumn));
}

void TestAreaInputMapTableModel::inputZeroOnlyChangesWithTheWholeMap()
{
    prepare();
    QVector<int> map = defaultMap(kAreas);
    map[0] = 3;
    m_map->setLocalMaps(map);

    QVERIFY(m_map->isDirty());
    QVERIFY(!m_map->isDirty(0));
    QVERIFY(m_map->isDefault(0));
    QVERIFY(!m_map->isDefault());
    m_map->reset(0);
    QCOMPARE(m_map->localArea(0), 3);
    m_map->reset();
    QCOMPARE(m_map->localArea(0), 0);
    QVERIFY(!m_map->isDirty());
}

void TestAreaInputMapTableModel::perRowOperationsOutOfRangeDoNothing_data()
{
    QTest::addColumn<Operation>("operation");

    const QMap<QString, std::function<void(AreaInputMapTableModel&, int)>> operations{
        {"setDefault", [](AreaInputMapTableModel& m, int n) { m.setDefault(n); }},
        {"reset", [](AreaInputMapTableModel& m, int n) { m.reset(n); }},
        {"clean", [](AreaInputMapTableModel& m, int n) { m.clean(n); }},
        {"init", [](AreaInputMapTableModel& m, int n) { m.init(n); }}};
    for (auto it = operations.cbegin(); it != operations.cend(); ++it) {
        for (int number : {0, kAreas, -1}) {
            const auto operation = it.value();
            QTest::addRow("%s(%d)", qPrintable(it.key()), number) << Operation(
                [operation, number](AreaInputMapTableModel& m) { operation(m, number); });
        }
    }
}

void TestAreaInputMapTableModel::perRowOperationsOutOfRangeDoNothing()
{
    QFETCH(Operation, operation);
    prepare();
    m_map->setLocalMaps(editedLocal());
    m_map->setRemoteMaps(editedRemote());
    QSignalSpy changed(m_map.get(), &QAbstractItemModel::dataChanged);

    operation(*m_map);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(m_map->localMaps(), editedLocal());
    QCOMPARE(remoteMap(*m_map), editedRemote());
}

void TestAreaInputMapTableModel::operationsChangeTheirEntries_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QVector<int>>("local");
    QTest::addColumn<QVector<int>>("remote");

    QTest::newRow("setDefault") << Operation([](AreaInputMapTableModel& m) { m.setDefault(); })
                                << defaultMap(kAreas) << editedRemote();
    QTest::newRow("reset") << Operation([](AreaInputMapTableModel& m) { m.reset(); })
                           << editedRemote() << editedRemote();
    QTest::newRow("clean") << Operation([](AreaInputMapTableModel& m) { m.clean(); })
                           << editedLocal() << editedLocal();
    QTest::newRow("init") << Operation([](AreaInputMapTableModel& m) { m.init(); })
                          << defaultMap(kAreas) << defaultMap(kAreas);
    QVector<int> rowFive = editedLocal();
    rowFive[5] = 5;
    QTest::newRow("reset(5)") << Operation([](AreaInputMapTableModel& m) { m.reset(5); }) << rowFive
                              << editedRemote();
    QVector<int> rowNine = editedLocal();
    rowNine[9] = 9;
    QVector<int> remoteNine = editedRemote();
    remoteNine[9] = 9;
    QTest::newRow("init(9)") << Operation([](AreaInputMapTableModel& m) { m.init(9); }) << rowNine
                             << remoteNine;
    QTest::newRow("setDefault(9)") << Operation([](AreaInputMapTableModel& m) { m.setDefault(9); })
                                   << rowNine << editedRemote();
}

void TestAreaInputMapTableModel::operationsChangeTheirEntries()
{
    QFETCH(Operation, operation);
    QFETCH(QVector<int>, local);
    QFETCH(QVector<int>, remote);
    prepare();
    m_map->setLocalMaps(editedLocal());
    m_map->setRemoteMaps(editedRemote());
    QSignalSpy changed(m_map.get(), &QAbstractItemModel::dataChanged);

    operation(*m_map);
    QCOMPARE(m_map->localMaps(), local);
    QCOMPARE(remoteMap(*m_map), remote);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(2).value<QVector<int>>(), QVector<int>());
}

void TestAreaInputMapTableModel::flags_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("editable");

    QTest::newRow("input 0's area") << 0 << int(AreaInputMapTableModel::AreaNumberColumn) << false;
    QTest::newRow("input 1's area") << 1 << int(AreaInputMapTableModel::AreaNumberColumn) << true;
    QTest::newRow("last input's area")
        << 31 << int(AreaInputMapTableModel::AreaNumberColumn) << true;
    QTest::newRow("input number") << 1 << int(AreaInputMapTableModel::InputNumberColumn) << false;
    QTest::newRow("state") << 1 << int(AreaInputMapTableModel::StateColumn) << false;
    QTest::newRow("preview") << 1 << int(AreaInputMapTableModel::AreaImageColumn) << false;
}

void TestAreaInputMapTableModel::flags()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(bool, editable);
    prepare();
    const Qt::ItemFlags flags = m_map->flags(m_map->index(row, column));
    QCOMPARE(flags.testFlag(Qt::ItemIsEditable), editable);
    QVERIFY(flags.testFlag(Qt::ItemIsEnabled));
}

void TestAreaInputMapTableModel::lookupsOutsideTheMap()
{
    prepare();
    m_map->setLocalMaps(QVector<int>(kAreas, 4));
    m_map->setRemoteMaps(QVector<int>(kAreas, 6));
    QCOMPARE(m_map->localArea(31), 4);
    QCOMPARE(m_map->remoteArea(0), 6);
    QCOMPARE(m_map->localArea(40), 0);
    QCOMPARE(m_map->localArea(32), 0);
    QCOMPARE(m_map->remoteArea(-1), 0);
    QVERIFY(!m_map->isDirty(40));
    QVERIFY(m_map->isDefault(-1));
    QCOMPARE(m_map->stateColor(40), m_map->cleanColor());
}

void TestAreaInputMapTableModel::setDataTakesAnyNumber_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("stored");

    const int area = AreaInputMapTableModel::AreaNumberColumn;
    QTest::newRow("input 5") << 5 << area << int(Qt::EditRole) << QVariant(3) << true << 3;
    // Editing in the table never reaches input 0, but a caller may.
    QTest::newRow("input 0") << 0 << area << int(Qt::EditRole) << QVariant(3) << true << 3;
    // The sensor judges the numbers when the map is written.
    QTest::newRow("beyond the areas")
        << 5 << area << int(Qt::EditRole) << QVariant(123) << true << 123;
    QTest::newRow("text of a number")
        << 5 << area << int(Qt::EditRole) << QVariant("12") << true << 12;
    QTest::newRow("no number") << 5 << area << int(Qt::EditRole) << QVariant() << false << 5;
    QTest::newRow("display role") << 5 << area << int(Qt::DisplayRole) << QVariant(3) << false << 5;
    QTest::newRow("preview column") << 5 << int(AreaInputMapTableModel::AreaImageColumn)
                                    << int(Qt::EditRole) << QVariant(3) << false << 5;
}

void TestAreaInputMapTableModel::setDataTakesAnyNumber()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, role);
    QFETCH(QVariant, value);
    QFETCH(bool, accepted);
    QFETCH(int, stored);
    prepare();
    QSignalSpy changed(m_map.get(), &QAbstractItemModel::dataChanged);

    QCOMPARE(m_map->setData(m_map->index(row, column), value, role), accepted);
    QCOMPARE(m_map->localArea(row), stored);
    QCOMPARE(m_map->remoteArea(row), row);
    QCOMPARE(changed.count(), accepted ? 2 : 0);
    if (accepted) {
        QCOMPARE(changed.at(0).at(2).value<QVector<int>>(),
                 (QVector<int>{Qt::DisplayRole, AbstractAreaTableModel::LocalPreviewRole}));
        QCOMPARE(changed.at(1).at(0).toModelIndex(),
                 m_map->index(row, AreaInputMapTableModel::StateColumn));
        QCOMPARE(changed.at(1).at(2).value<QVector<int>>(), QVector<int>{Qt::BackgroundRole});
    }
}

void TestAreaInputMapTableModel::areaRowsRebuildTheMap_data()
{
    QTest::addColumn<int>("rows");

    QTest::newRow("an area added") << kAreas + 1;
    QTest::newRow("areas removed") << 8;
}

void TestAreaInputMapTableModel::areaRowsRebuildTheMap()
{
    QFETCH(int, rows);
    prepare();
    m_map->setLocalMaps(editedLocal());
    m_map->setRemoteMaps(editedRemote());
    QSignalSpy reset(m_map.get(), &QAbstractItemModel::modelReset);

    m_areas->setItemCount(rows);
    QCOMPARE(m_map->count(), rows);
    QCOMPARE(m_map->localMaps(), defaultMap(rows));
    QCOMPARE(remoteMap(*m_map), defaultMap(rows));
    QVERIFY(reset.count() >= 1);
}

void TestAreaInputMapTableModel::previewFollowsTheSelectedArea()
{
    prepare();
    m_areas->setLocalContent(7, AreaTableFixture::squareArea(7));
    QVector<int> map = defaultMap(kAreas);
    map[5] = 7;
    m_map->setLocalMaps(map);

    const QModelIndex preview = m_map->index(5, AreaInputMapTableModel::AreaImageColumn);
    AreaPreview* shown =
        variantToAreaPreview(preview.data(AbstractAreaTableModel::LocalPreviewRole));
    QVERIFY(shown);
    QCOMPARE(shown, variantToAreaPreview(m_areas->index(7, AbstractAreaTableModel::PreviewColumn)
                                             .data(AbstractAreaTableModel::LocalPreviewRole)));
    QCOMPARE(preview.data(Qt::SizeHintRole).toSize(),
             m_areas->headerData(0, Qt::Horizontal, Qt::SizeHintRole).toSize());

    // Any input may select the area whose picture changed: the whole column repaints.
    QSignalSpy changed(m_map.get(), &QAbstractItemModel::dataChanged);
    m_areas->setLocalContent(7, AreaTableFixture::polygonArea(7));
    QVERIFY(!changed.isEmpty());
    bool column = false;
    for (const QList<QVariant>& signal : changed) {
        column = column || (signal.at(0).toModelIndex() ==
                                m_map->index(0, AreaInputMapTableModel::AreaImageColumn) &&
                            signal.at(1).toModelIndex() ==
                                m_map->index(31, AreaInputMapTableModel::AreaImageColumn) &&
                            signal.at(2).value<QVector<int>>() ==
                                QVector<int>{AbstractAreaTableModel::LocalPreviewRole});
    }
    QVERIFY(column);
}

void TestAreaInputMapTableModel::headers()
{
    prepare(4);
    const auto title = [this](int section) {
        return m_map->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
    };
    QCOMPARE(title(0), QStringLiteral("Area input"));
    QCOMPARE(title(1), QString());
    QCOMPARE(title(2), QStringLiteral("Area number"));
    QCOMPARE(title(3), QStringLiteral("Preview"));
    QCOMPARE(m_map->headerData(1, Qt::Horizontal, Qt::SizeHintRole).toSize(), QSize(10, 10));
    QVERIFY(!m_map->headerData(0, Qt::Vertical, Qt::DisplayRole).isValid());
}

void TestAreaInputMapTableModel::listModelFollowsTheAreaCount()
{
    AreaInputMapListModel list;
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy count(&list, &AreaInputMapListModel::areaCountChanged);
    list.setAreaCount(8);
    QCOMPARE(list.rowCount(), 8);
    QCOMPARE(list.index(7).data().toString(), QStringLiteral("Area 7"));
    QVERIFY(!list.index(8).data().isValid());

    QSignalSpy removed(&list, &QAbstractItemModel::rowsRemoved);
    count.clear();
    list.setAreaCount(5);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.first().at(1).toInt(), 5);
    QCOMPARE(removed.first().at(2).toInt(), 7);
    QCOMPARE(count.count(), 1);
    QCOMPARE(count.first().at(0).toInt(), 5);
    list.setAreaCount(5);
    QCOMPARE(count.count(), 1);
    QCOMPARE(list.rowCount(), 5);
}

QTEST_MAIN(TestAreaInputMapTableModel)
#include "tst_areainputmaptablemodel.moc"
