// The area table as an item model: rows and their numbers, settings reaching every copy, the
// state column's colours and tool tips, and what the rows' changes tell the views.
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include "areas/areaobject.h"
#include "areas/areapreview.h"
#include "areas/areatablemodel.h"
#include "areas/regionfactory.h"
#include "areatablefixture.h"

namespace {

// Gives every row a region whose first point tells the rows apart after they moved.
void markRows(AreaTableModel& model)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        model.setLocalContent(
            row, QStringLiteral("Area=%1\nType=3:Points=0,%2").arg(row).arg(1000 + 100 * row));
    }
}

QVector<int> marks(const AreaTableModel& model)
{
    QVector<int> result;
    for (int row = 0; row < model.rowCount(); ++row) {
        result.append((qRound(model.localArea(row)->at(0)->vertexAt(0).x()) - 1000) / 100);
    }
    return result;
}

void compareIds(const AreaTableModel& model)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        QCOMPARE(model.localArea(row)->id(), row);
        QCOMPARE(model.remoteArea(row)->id(), row);
    }
}

}  // namespace

class TestAreaTableModel : public QObject
{
    Q_OBJECT

private slots:
    void newTable();
    void insertRows_data();
    void insertRows();
    void settingsReachRowsMadeLater();
    void setItemCount_data();
    void setItemCount();
    void moveRows_data();
    void moveRows();
    void stateColourAndToolTip_data();
    void stateColourAndToolTip();
    void presentationRoles();
    void colourSetters();
    void previewChangeIsNotAnAreaChange();
    void rowSignalsReachTheViews();
    void rangeResolution_data();
    void rangeResolution();
    void batchAnnouncesOnceAtTheEnd();

private:
    RegionFactory m_factory;
};

void TestAreaTableModel::newTable()
{
    AreaTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 3);
    QCOMPARE(model.data(QModelIndex(), AbstractAreaTableModel::OrientationRole).toInt(),
             int(Qt::Vertical));
    QCOMPARE(model.regionColorModel().size(), 3);
    QCOMPARE(model.flags(QModelIndex()), Qt::ItemIsDropEnabled);
}

void TestAreaTableModel::insertRows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("three at the start") << 0 << 3 << true;
    QTest::newRow("one between") << 1 << 1 << true;
    QTest::newRow("append") << 2 << 2 << true;
    QTest::newRow("beyond the end") << 3 << 1 << false;
    QTest::newRow("negative") << -1 << 1 << false;
    QTest::newRow("none") << 0 << 0 << false;
}

void TestAreaTableModel::insertRows()
{
    QFETCH(int, row);
    QFETCH(int, count);
    QFETCH(bool, accepted);

    AreaTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    AreaTableFixture::prepare(model, m_factory, 2);
    markRows(model);
    QCOMPARE(model.insertRows(row, count), accepted);
    QCOMPARE(model.rowCount(), accepted ? 2 + count : 2);
    compareIds(model);
    for (int i = 0; i < model.rowCount(); ++i) {
        QCOMPARE(model.localArea(i)->isEnabled(), i != 0);
        QVERIFY(!model.remoteArea(i)->isEnabled());
    }
}

void TestAreaTableModel::settingsReachRowsMadeLater()
{
    AreaTableModel model;
    AreaTableFixture::prepare(model, m_factory, 0);
    model.setMaxRange(7000);
    model.setRangeResolution(10);
    model.setLocalParameterGlobal(true);
    model.setOutputDemoArea({2});
    model.setItemCount(3);
    for (int row = 0; row < 3; ++row) {
        for (const auto& area : {model.localArea(row), model.remoteArea(row)}) {
            QCOMPARE(area->maxRange(), 7000.0);
            QCOMPARE(area->fieldOfView(), AreaTableFixture::fieldOfView());
            QCOMPARE(area->size(), 1);
            QCOMPARE(area->rangeResolution(), 10.0);
            QCOMPARE(area->outputDemo(), QVector<int>{2});
        }
        QVERIFY(model.localArea(row)->globalParams());
        QVERIFY(!model.remoteArea(row)->globalParams());
    }
    QVERIFY(!model.isAreaEditable(2));
}

void TestAreaTableModel::setItemCount_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QVector<int>>("kept");

    // Shrinking used to drop the rows before the last and keep the last one at a new number,
    // so its area went to the sensor and the project under another area's number.
    QTest::newRow("shrink keeps the first rows") << 2 << QVector<int>{0, 1};
    QTest::newRow("to one") << 1 << QVector<int>{0};
    QTest::newRow("empty") << 0 << QVector<int>();
    QTest::newRow("same") << 5 << QVector<int>{0, 1, 2, 3, 4};
    QTest::newRow("grow appends") << 7 << QVector<int>{0, 1, 2, 3, 4, 0, 0};
}

void TestAreaTableModel::setItemCount()
{
    QFETCH(int, count);
    QFETCH(QVector<int>, kept);

    AreaTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    AreaTableFixture::prepare(model, m_factory, 5);
    markRows(model);
    model.setItemCount(count);
    QCOMPARE(model.rowCount(), count);
    QVector<int> found = marks(model);
    for (int row = 5; row < found.size(); ++row) {
        QVERIFY(model.isAreaUnset(row));
        found[row] = 0;
    }
    QCOMPARE(found, kept);
    compareIds(model);
}

void TestAreaTableModel::moveRows_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("destination");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QVector<int>>("order");

    QTest::newRow("down") << 1 << 3 << true << QVector<int>{0, 2, 3, 1, 4};
    QTest::newRow("up") << 3 << 1 << true << QVector<int>{0, 3, 1, 2, 4};
    QTest::newRow("to the last row") << 0 << 4 << true << QVector<int>{1, 2, 3, 4, 0};
    QTest::newRow("no destination") << 1 << -1 << false << QVector<int>{0, 1, 2, 3, 4};
    QTest::newRow("beyond the end") << 1 << 5 << false << QVector<int>{0, 1, 2, 3, 4};
    QTest::newRow("onto itself") << 2 << 2 << false << QVector<int>{0, 1, 2, 3, 4};
}

void TestAreaTableModel::moveRows()
{
    QFETCH(int, source);
    QFETCH(int, destination);
    QFETCH(bool, accepted);
    QFETCH(QVector<int>, order);

    AreaTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    AreaTableFixture::prepare(model, m_factory, 5);
    markRows(model);
    QCOMPARE(model.moveRows(QModelIndex(), source, 1, QModelIndex(), destination), accepted);
    QCOMPARE(marks(model), order);
    compareIds(model);
}

void TestAreaTableModel::stateColourAndToolTip_data()
{
    QTest::addColumn<bool>("error");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("toolTip");

    QTest::newRow("clean") << false << false << "#ffffff" << QString("");
    QTest::newRow("changed") << false << true << "#8bc34a" << QString("Area is changed");
    QTest::newRow("error") << true << false << "#f44336" << QString("Area has error");
    QTest::newRow("error wins") << true << true << "#f44336" << QString("Area has error");
}

void TestAreaTableModel::stateColourAndToolTip()
{
    QFETCH(bool, error);
    QFETCH(bool, changed);
    QFETCH(QString, colour);
    QFETCH(QString, toolTip);

    AreaTableModel model;
    AreaTableFixture::prepare(model, m_factory, 3);
    if (changed) {
        model.setLocalContent(2, AreaTableFixture::squareArea(2));
    }
    model.setError(2, error);
    const QModelIndex state = model.index(2, AbstractAreaTableModel::StateColumn);
    QCOMPARE(state.data(Qt::BackgroundRole).value<QColor>().name(), colour);
    QCOMPARE(model.index(2, 0).data(Qt::ToolTipRole).toString(), toolTip);
    QCOMPARE(model.isAreaChanged(2), changed);
    QCOMPARE(model.hasChangedAreas(), changed);
}

void TestAreaTableModel::presentationRoles()
{
    AreaTableModel model;
    AreaTableFixture::prepare(model, m_factory, 2);
    model.setPreviewFieldWidth(64);
    const QModelIndex label = model.index(1, AbstractAreaTableModel::LabelColumn);
    QCOMPARE(label.data().toString(), QStringLiteral("1"));
    QCOMPARE(label.data(Qt::TextAlignmentRole).toInt(), 132);
    QCOMPARE(label.data(Qt::FontRole).value<QFont>().family(), QStringLiteral("Arial"));
    QVERIFY(label.data(Qt::SizeHintRole).toSize().width() > 0);
    QCOMPARE(model.index(1, 1).data(Qt::SizeHintRole).toSize(), QSize(10, 10));
    QCOMPARE(model.index(1, 2).data(Qt::SizeHintRole).toSize(), QSize(64, 64));
    QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::SizeHintRole).toSize(), QSize(64, 64));
    QCOMPARE(model.headerData(1, Qt::Vertical, Qt::SizeHintRole).toSize(), QSize(10, 10));
    const QVariant preview = model.index(1, 2).data(AbstractAreaTableModel::LocalPreviewRole);
    QCOMPARE(preview.value<AreaPreview*>(), model.localPreview(1).data());
    QCOMPARE(
        model.index(1, 2).data(AbstractAreaTableModel::RemotePreviewRole).value<AreaPreview*>(),
        model.remotePreview(1).data());
    QVERIFY(model.flags(model.index(1, 0)).testFlag(Qt::ItemIsDragEnabled));
    QVERIFY(!model.flags(model.index(0, 0)).testFlag(Qt::ItemIsDragEnabled));
}

void TestAreaTableModel::colourSetters()
{
    AreaTableModel model;
    AreaTableFixture::prepare(model, m_factory, 3);
    QStringList order;
    connect(&model, &QAbstractItemModel::dataChanged, this,
            [&order](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                order.append(QStringLiteral("data %1-%2 col %3")
                                 .arg(topLeft.row())
                                 .arg(bottomRight.row())
                                 .arg(topLeft.column()));
            });
    connect(&model, &AbstractAreaTableModel::AreaChanged, this,
            [&order]() { order.append(QStringLiteral("area")); });
    connect(&model, &AbstractAreaTableModel::errorColorChanged, this,
            [&order]() { order.append(QStringLiteral("colour")); });

    model.setErrorColor(model.errorColor());
    QVERIFY(order.isEmpty());
    model.setErrorColor(Qt::magenta);
    QCOMPARE(order, (QStringList{"data 0-2 col 1", "area", "colour"}));
}

void TestAreaTableModel::previewChangeIsNotAnAreaChange()
{
    AreaTableModel model;
    AreaTableFixture::prepare(model, m_factory, 2);
    QSignalSpy data(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy area(&model, &AbstractAreaTableModel::AreaChanged);
    model.localPreview(1)->setDirty(true);
    QCOMPARE(data.count(), 1);
    QCOMPARE(data.at(0).at(0).toModelIndex(), model.index(1, 2));
    QCOMPARE(data.at(0).at(2).value<QVector<int>>(),
             QVector<int>{AbstractAreaTableModel::LocalPreviewRole});
    QCOMPARE(area.count(), 0);

    data.clear();
    model.remotePreview(1)->setDirty(true);
    QCOMPARE(data.count(), 0);
}

void TestAreaTableModel::rowSignalsReachTheViews()
{
    AreaTableModel model;
    AreaTableFixture::prepare(model, m_factory, 3);
    QSignalSpy actions(&model, &AbstractAreaTableModel::actionStateChanged);
    QSignalSpy hidden(&model, &AbstractAreaTableModel::rowHiddenStateChanged);
    QSignalSpy area(&model, &AbstractAreaTableModel::AreaChanged);

    model.setRemoteContent(2, AreaTableFixture::squareArea(2));
    QVERIFY(!actions.isEmpty());
    QCOMPARE(actions.last().at(0).toModelIndex(), model.index(2, 0));
    QVERIFY(!area.isEmpty());

    model.setAreaHidden(1, true);
    QCOMPARE(hidden.count(), 1);
    QCOMPARE(hidden.at(0).at(0).toInt(), 1);
    QVERIFY(hidden.at(0).at(1).toBool());
    QVERIFY(model.isAreaHidden(1));
    model.resetAreaHidden();
    QVERIFY(!model.isAreaHidden(1));
}

void TestAreaTableModel::rangeResolution_data()
{
    QTest::addColumn<double>("resolution");
    QTest::addColumn<double>("stored");

    QTest::newRow("ten") << 10.0 << 10.0;
    QTest::newRow("zero is ignored") << 0.0 << 1.0;
    QTest::newRow("negative is ignored") << -5.0 << 1.0;
}

void TestAreaTableModel::rangeResolution()
{
    QFETCH(double, resolution);
    QFETCH(double, stored);

    AreaTableModel model;
    AreaTableFixture::prepare(model, m_factory, 2);
    model.setRangeResolution(resolution);
    QCOMPARE(model.rangeResolution(), stored);
    // The local copies used to get it alone and lose it to the remote's 1 at every read.
    model.setRemoteContent(1, AreaTableFixture::squareArea(1));
    model.resetArea(1);
    QCOMPARE(model.localArea(1)->rangeResolution(), stored);
    QCOMPARE(model.remoteArea(1)->rangeResolution(), stored);
}

void TestAreaTableModel::batchAnnouncesOnceAtTheEnd()
{
    AreaTableModel model;
    AreaTableFixture::prepare(model, m_factory, 3);
    QSignalSpy areaChanged(model.localArea(1).data(), &AreaObject::areachanged);
    model.beginUpdate();
    model.setLocalContent(1, AreaTableFixture::squareArea(1));
    QCOMPARE(model.localArea(1)->updateDepth(), 1);
    model.insertRows(3, 1);
    model.endUpdate();
    QVERIFY(!areaChanged.isEmpty());
    // A row added inside the batch is closed with the others, not left open or underflowed.
    for (int row = 0; row < model.rowCount(); ++row) {
        QCOMPARE(model.localArea(row)->updateDepth(), 0);
        QCOMPARE(model.remoteArea(row)->updateDepth(), 0);
    }
    QVERIFY(model.isAreaChanged(1));
}

QTEST_MAIN(TestAreaTableModel)
#include "tst_areatablemodel.moc"
