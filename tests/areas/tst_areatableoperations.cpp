// What the editor's actions do to the rows of the area table: copy, cut, paste, paste all,
// delete, undo, reset and clean, error marks under their lock, and the queries behind them.
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

#include "areas/areaobject.h"
#include "areas/areatablemodel.h"
#include "areas/regionfactory.h"
#include "areatablefixture.h"
#include "framework/parametersmodel.h"

using AreaTableFixture::polygonArea;
using AreaTableFixture::squareArea;

namespace {

// The area text without its first line, which carries the row's own number.
QString regionLines(const QString& text)
{
    return text.section(QLatin1Char('\n'), 1);
}

}  // namespace

class TestAreaTableOperations : public QObject
{
    Q_OBJECT

private slots:
    void copyThenPaste();
    void cutEmptiesTheRow();
    void pasteAllSkipsRowsThatCannotBeEdited_data();
    void pasteAllSkipsRowsThatCannotBeEdited();
    void copyBufferReset();
    void editable_data();
    void editable();
    void undoRedo();
    void undoKeepsTheRowNumberAfterAMove();
    void oneUndoPerStepAfterRenumbering_data();
    void oneUndoPerStepAfterRenumbering();
    void oneUndoPerAction_data();
    void oneUndoPerAction();
    void resetAndClean();
    void errorMarksUnderTheLock();
    void contentSetsTheRegionCount();
    void emptyTable();
    void rotateAllTurnsLocalCopiesOnly();
    void rotateAllIsRefusedWhole();
    void rowsOutsideTheTable();

private:
    RegionFactory m_factory;
};

void TestAreaTableOperations::copyThenPaste()
{
    AreaTableModel model;
    AreaTableFixture::prepare(model, m_factory, 6);
    model.setLocalContent(3, squareArea(3));
    QSignalSpy actions(&model, &AbstractAreaTableModel::actionStateChanged);
    model.copyArea(3);
    QCOMPARE(actions.count(), 1);
    QCOMPARE(actions.at(0).at(0).toModelIndex(), model.index(3, 0));
    QVERIFY(!model.isCopyBufferEmpty());

    QVERIFY(!model.isAreaChanged(5));
    model.pasteArea(5);
    QCOMPARE(regionLines(model.localContent(5)), regionLines(model.localContent(3)));
    QCOMPARE(model.localArea(5)->id(), 5);
    QVERIFY(model.isAreaChanged(5));
}

void TestAreaTableOperations::cutEmptiesTheRow()
{
    AreaTableModel model;
    AreaTableFixture::prepare(model, m_factory, 6);
    model.setLocalContent(3, squareArea(3));
    const QString before = model.localContent(3);
    QSignalSpy actions(&model, &AbstractAreaTableModel::actionStateChanged);
    model.cutArea(3);
    QVERIFY(model.isAreaUnset(3));
    QVERIFY(!actions.isEmpty());
    QCOMPARE(actions.last().at(0).toModelIndex(), model.index(3, 0));
    QCOMPARE(actions.last().at(1).toModelIndex(), model.index(3, 0));
    model.pasteArea(3);
    QCOMPARE(model.localContent(3), before);
}

void TestAreaTableOperations::pasteAllSkipsRowsThatCannotBeEdited_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QVector<int>>("demo");
    QTest::addColumn<QVector<int>>("pasted");

    QTest::newRow("one row") << 1 << QVector<int>() << QVector<int>();
    QTest::newRow("all but the laser-off area") << 4 << QVector<int>() << QVector<int>{1, 2, 3};
    // Output-demo rows took the paste and kept it for good: nothing may undo or write them.
    QTest::newRow("output-demo rows skipped") << 5 << QVector<int>{2, 4} << QVector<int>{1, 3};
}

void TestAreaTableOperations::pasteAllSkipsRowsThatCannotBeEdited()
{
    QFETCH(int, rows);
    QFETCH(QVector<int>, demo);
    QFETCH(QVector<int>, pasted);

    AreaTableModel model;
    model.setOutputDemoArea(demo);
    AreaTableFixture::prepare(model, m_factory, rows);
    model.setRemoteContent(0, squareArea(0));
    model.resetArea(0);
    model.copyArea(0);

    QSignalSpy actions(&model, &AbstractAreaTableModel::actionStateChanged);
    model.pasteAllAreas();
    for (int row = 0; row < rows; ++row) {
        QCOMPARE(model.isAreaChanged(row), pasted.contains(row));
    }
    QVERIFY(!actions.isEmpty());
    QCOMPARE(actions.last().at(0).toModelIndex(), model.index(0, 0));
    QCOMPARE(actions.last().at(1).toModelIndex(), model.index(rows - 1, 0));
}

void TestAreaTableOperations::copyBufferReset()
{
    AreaTableModel model;
    AreaTableFixture::prepare(model, m_factory, 3);
    QSignalSpy actions(&model, &AbstractAreaTableModel::actionStateChanged);
    model.resetCopyBuffer();
    QCOMPARE(actions.count(), 0);
    model.copyArea(1);
    model.resetCopyBuffer();
    QVERIFY(model.isCopyBufferEmpty());
    QCOMPARE(actions.count(), 2);
}

void TestAreaTableOperations::editable_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("editable");

    QTest::newRow("laser-off area") << 0 << false;
    QTest::newRow("ordinary area") << 1 << true;
    QTest::newRow("output-demo area") << 2 << false;
    QTest::newRow("outside the table") << 3 << false;
    QTest::newRow("negative") << -1 << false;
}

void TestAreaTableOperations::editable()
{
    QFETCH(int, row);
    QFETCH(bool, editable);

    AreaTableModel model;
    model.setOutputDemoArea({2});
    AreaTableFixture::prepare(model, m_factory, 3);
    QCOMPARE(model.isAreaEditable(row), editable);
}

void TestAreaTableOperations::undoRedo()
{
    AreaTableModel model;
    AreaTableFixture::prepare(model, m_factory, 3);
    const QString unset = model.localContent(1);
    model.setLocalContent(1, squareArea(1));
    const QString square = model.localContent(1);
    QVERIFY(model.canUndo(1));
    QVERIFY(!model.canRedo(1));

    QSignalSpy actions(&model, &AbstractAreaTableModel::actionStateChanged);
    model.undo(1);
    QCOMPARE(model.localContent(1), unset);
    QVERIFY(model.canRedo(1));
    QVERIFY(!actions.isEmpty());
    model.redo(1);
    QCOMPARE(model.localContent(1), square);

    model.localArea(1)->setEnabled(false);
    QVERIFY(!model.canUndo(1));
}

void TestAreaTableOperations::undoKeepsTheRowNumberAfterAMove()
{
    AreaTableModel model;
    AreaTableFixture::prepare(model, m_factory, 5);
    model.setLocalContent(3, squareArea(3));
    model.setLocalContent(3, polygonArea(3));
    QVERIFY(model.moveRows(QModelIndex(), 1, 1, QModelIndex(), 3));
    // Area 3 now sits in row 2; stepping back through its history keeps it there.
    model.undo(2);
    QCOMPARE(model.localArea(2)->id(), 2);
    QCOMPARE(model.localContent(2).section('\n', 0, 0), QStringLiteral("Area=2"));
}

void TestAreaTableOperations::oneUndoPerStepAfterRenumbering_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("row");
    QTest::newRow("moved down") << "move" << 3;
    QTest::newRow("row inserted above") << "insert" << 3;
    QTest::newRow("row removed above") << "remove" << 1;
}

void TestAreaTableOperations::oneUndoPerStepAfterRenumbering()
{
    QFETCH(QString, change);
    QFETCH(int, row);
    AreaTableModel model;
    AreaTableFixture::prepare(model, m_factory, 5);
    model.setLocalContent(2, squareArea(2));
    const QString square = regionLines(model.localContent(2));
    model.setLocalContent(2, polygonArea(2));
    if (change == QLatin1String("move")) {
        QVERIFY(model.moveRows(QModelIndex(), 2, 1, QModelIndex(), row));
    } else if (change == QLatin1String("insert")) {
        QVERIFY(model.insertRows(1, 1));
    } else {
        QVERIFY(model.removeRows(1, 1));
    }
    QCOMPARE(model.localArea(row)->id(), row);
    // The renumbering recorded a step of its own that only changed "Area=": the first Undo
    // showed nothing and the user pressed it twice.
    model.undo(row);
    QCOMPARE(regionLines(model.localContent(row)), square);
    QCOMPARE(model.localArea(row)->id(), row);
}

void TestAreaTableOperations::oneUndoPerAction_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("delete") << "delete";
    QTest::newRow("cut") << "cut";
    QTest::newRow("paste") << "paste";
    QTest::newRow("rotate all") << "rotate";
    QTest::newRow("paste all") << "paste all";
    QTest::newRow("delete all") << "delete all";
    QTest::newRow("parameter") << "parameter";
}

// Delete set the area's parameters back before its regions and recorded that half-way state as
// a step of its own: Undo brought the regions back and left the parameters at their defaults.
void TestAreaTableOperations::oneUndoPerAction()
{
    QFETCH(QString, action);
    AreaTableModel model;
    AreaTableFixture::prepare(model, m_factory, 4);
    model.setParametersModel(QJsonDocument::fromJson(R"([
        {"name": "NoBlackDetectionMode", "default_value": 1,
         "values": [{"value": 0}, {"value": 1}]}])")
                                 .array());
    model.setRegionParametersModel(QJsonDocument::fromJson(R"([
        {"name": "Hysteresis", "default_value": 5,
         "values": {"items_count": 21, "use": "value"}}])")
                                       .array());
    model.setLocalContent(
        1, QStringLiteral("Area=1|NoBlackDetectionMode=0\nType=2:Hysteresis=0:Points=500,2000|"
                          "500,1000|-500,1000|-500,2000"));
    model.setLocalContent(2, polygonArea(2));
    // Rectangles keep their axes when turned; the polygon of row 2 turns.
    const int row =
        action.startsWith(QLatin1String("paste")) || action == QLatin1String("rotate") ? 2 : 1;
    QCOMPARE(model.localArea(1)->parametersManager()->value("NoBlackDetectionMode").toInt(), 0);
    const QString before = model.localContent(row);

    if (action == QLatin1String("delete")) {
        model.deleteLocalArea(row);
    } else if (action == QLatin1String("cut")) {
        model.cutArea(row);
    } else if (action == QLatin1String("paste")) {
        model.copyArea(1);
        model.pasteArea(row);
    } else if (action == QLatin1String("paste all")) {
        model.copyArea(1);
        model.pasteAllAreas();
    } else if (action == QLatin1String("delete all")) {
        model.deleteLocalAreas();
    } else if (action == QLatin1String("parameter")) {
        model.localArea(row)->parametersManager()->setValue("NoBlackDetectionMode", 1);
    } else {
        QVERIFY(model.rotateAll(90));
    }
    const QString after = model.localContent(row);
    QVERIFY(after != before);
    model.undo(row);
    QCOMPARE(model.localContent(row), before);
    model.redo(row);
    QCOMPARE(model.localContent(row), after);
    model.undo(row);
    QCOMPARE(model.localContent(row), before);
}

void TestAreaTableOperations::resetAndClean()
{
    AreaTableModel model;
    AreaTableFixture::prepare(model, m_factory, 4);
    model.setRemoteContent(1, squareArea(1));
    model.setLocalContent(2, polygonArea(2));
    QVERIFY(model.hasChangedAreas());

    model.resetArea(1);
    QVERIFY(!model.isAreaChanged(1));
    QVERIFY(!model.canUndo(1));
    model.cleanArea(2);
    QVERIFY(!model.isAreaChanged(2));
    QVERIFY(!model.remoteArea(2)->isEnabled());

    model.setLocalContent(3, squareArea(3));
    model.setRemoteContent(1, polygonArea(1));
    model.cleanAreas();
    QVERIFY(!model.isAreaChanged(3));
    QCOMPARE(regionLines(model.remoteContent(1)), regionLines(model.localContent(1)));
    // A region without a kind kept the remote's kind, so the row stayed changed after a write.
    model.setLocalContent(3, QStringLiteral("Area=3\nType=-1"));
    model.cleanArea(3);
    QVERIFY(!model.isAreaChanged(3));

    model.deleteRemoteAreas();
    QVERIFY(model.hasChangedAreas());
    model.resetAreas();
    QVERIFY(!model.hasChangedAreas());
    QVERIFY(model.areAllLocalAreasUnset());
}

void TestAreaTableOperations::errorMarksUnderTheLock()
{
    AreaTableModel model;
    AreaTableFixture::prepare(model, m_factory, 4);
    model.setError(1, true);
    model.lockErrorState();
    model.setError(2, true);
    model.clearErrors();
    model.setRemoteContent(1, squareArea(1));
    model.resetAreas();
    QVERIFY(model.hasAreaError(1));
    QVERIFY(!model.hasAreaError(2));

    model.unlockErrorState();
    model.setError(2, true);
    QVERIFY(model.hasAreaError(2));
    model.clearErrors();
    QVERIFY(!model.hasAreaError(1));
    QVERIFY(!model.hasAreaError(2));

    model.setError(3, true);
    model.setLocalContent(3, squareArea(3));
    QVERIFY(!model.hasAreaError(3));
}

void TestAreaTableOperations::contentSetsTheRegionCount()
{
    AreaTableModel model;
    AreaTableFixture::prepare(model, m_factory, 3);
    model.setLocalContent(2, QStringLiteral("Area=2\nType=3:Points=0,1000\nType=3:Points=0,2000\n"
                                            "Type=3:Points=0,3000"));
    QCOMPARE(model.regionCount(), 3);
    model.insertRows(3, 1);
    QCOMPARE(model.localArea(3)->size(), 3);
    QCOMPARE(model.remoteArea(3)->size(), 3);
}

void TestAreaTableOperations::emptyTable()
{
    AreaTableModel model;
    QVERIFY(model.areAllLocalAreasUnset());
    QVERIFY(!model.hasChangedAreas());
    QVERIFY(model.canRotateAll(90));
    QVERIFY(model.isRemoteRegionParametersGlobalCompatible());
    QVERIFY(model.localContent().isEmpty());
}

void TestAreaTableOperations::rotateAllTurnsLocalCopiesOnly()
{
    AreaTableModel model;
    AreaTableFixture::prepare(model, m_factory, 3);
    model.setRemoteContent(1, polygonArea(1));
    model.resetAreas();
    const QString remote = model.remoteContent();
    QVERIFY(model.canRotateAll(90));
    model.rotateAll(90);
    QCOMPARE(model.remoteContent(), remote);
    QVERIFY(model.isAreaChanged(1));
}

void TestAreaTableOperations::rotateAllIsRefusedWhole()
{
    AreaTableModel model;
    AreaTableFixture::prepare(model, m_factory, 3);
    model.setSupportsDetached(true);
    model.setLocalContent(1, polygonArea(1));
    model.setLocalContent(2, QStringLiteral("Area=2\nType=3:Shift=500,0:Points=0,2000|-1000,2000"));
    const QString before = model.localContent();
    QVERIFY(!model.canRotateAll(90));
    // Row 1 used to turn before row 2 refused, and row 2 never came back.
    QVERIFY(!model.rotateAll(90));
    QCOMPARE(model.localContent(), before);
    QVERIFY(!model.localArea(2)->rotate(90));
    QCOMPARE(model.localContent(), before);
}

void TestAreaTableOperations::rowsOutsideTheTable()
{
    AreaTableModel model;
    AreaTableFixture::prepare(model, m_factory, 2);
    QSignalSpy actions(&model, &AbstractAreaTableModel::actionStateChanged);
    for (const int row : {-1, 2}) {
        model.copyArea(row);
        model.cutArea(row);
        model.pasteArea(row);
        model.resetArea(row);
        model.cleanArea(row);
        model.undo(row);
        model.setError(row, true);
        QVERIFY(!model.isAreaChanged(row));
        QVERIFY(!model.canUndo(row));
        QVERIFY(model.localArea(row).isNull());
        QVERIFY(model.remotePreview(row).isNull());
        QVERIFY(model.localContent(row).isEmpty());
    }
    QCOMPARE(actions.count(), 0);
    QVERIFY(model.isCopyBufferEmpty());
}

QTEST_MAIN(TestAreaTableOperations)
#include "tst_areatableoperations.moc"
