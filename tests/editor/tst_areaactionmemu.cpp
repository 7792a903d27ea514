// The area actions by identifier, which of them the state of the current area allows, what
// they do to a real area table, the single read and write requests and rotating every area.
#include <QDoubleSpinBox>
#include <QMetaEnum>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "areas/areaobject.h"
#include "areas/areatablemodel.h"
#include "areas/regionfactory.h"
#include "editor/areaactionmemu.h"
#include "support/scripteduserdialogs.h"
#include "tests/areas/areatablefixture.h"

using AreaTableFixture::polygonArea;
using AreaTableFixture::squareArea;

namespace {

const int kRows = 6;
// Row 2 shows the sensor's output demonstration: never edited.
const int kDemoRow = 2;

/// Applies steps such as "set 3" (a square into row 3's local copy), "polygon 4", "copy 3",
/// "undo 3", "remote 5" (row 5's sensor copy differs from its local one).
void applySteps(AreaTableModel& model, const QStringList& steps)
{
    for (const QString& step : steps) {
        const QString verb = step.section(QLatin1Char(' '), 0, 0);
        const int row = step.section(QLatin1Char(' '), 1, 1).toInt();
        if (verb == QLatin1String("set")) {
            model.setLocalContent(row, squareArea(row));
        } else if (verb == QLatin1String("polygon")) {
            model.setLocalContent(row, polygonArea(row));
        } else if (verb == QLatin1String("copy")) {
            model.copyArea(row);
        } else if (verb == QLatin1String("undo")) {
            model.undo(row);
        } else if (verb == QLatin1String("remote")) {
            model.setRemoteContent(row, squareArea(row));
        } else {
            QTest::qFail(qPrintable(QStringLiteral("unknown step ") + step), __FILE__, __LINE__);
        }
    }
}

/// The names of the enabled actions, without their "Action" ending, in identifier order.
QStringList enabledActions(const AreaActionMemu& menu)
{
    const QMetaEnum ids = QMetaEnum::fromType<AreaActionMemu::AreaAction>();
    QStringList names;
    for (int id = AreaActionMemu::CopyAction; id <= AreaActionMemu::RotateAction; ++id) {
        if (menu.action(id)->isEnabled()) {
            names << QString::fromLatin1(ids.valueToKey(id)).remove(QStringLiteral("Action"));
        }
    }
    return names;
}

QString regionLines(const QString& text)
{
    return text.section(QLatin1Char('\n'), 1);
}

/// One letter per row of the local copies: '-' unset, 'S' the square, 'P' the polygon, each
/// compared in the form the table keeps it.
QString localRows(const AreaTableModel& model, RegionFactory& factory)
{
    AreaTableModel shapes;
    AreaTableFixture::prepare(shapes, factory, 3);
    shapes.setLocalContent(1, squareArea(1));
    shapes.setLocalContent(2, polygonArea(2));
    QString letters;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QString regions = regionLines(model.localContent(row));
        if (model.isAreaUnset(row)) {
            letters += QLatin1Char('-');
        } else if (regions == regionLines(shapes.localContent(1))) {
            letters += QLatin1Char('S');
        } else if (regions == regionLines(shapes.localContent(2))) {
            letters += QLatin1Char('P');
        } else {
            letters += QLatin1Char('?');
        }
    }
    return letters;
}

}  // namespace

class TestAreaActionMemu : public QObject
{
    Q_OBJECT

private slots:
    void everyIdentifierHasItsAction();
    void faceOfTheActions();
    void requestsCarryTheCurrentRow_data();
    void requestsCarryTheCurrentRow();
    void enabledStates_data();
    void enabledStates();
    void sensorActionsFollowTheConnection();
    void changesOfOtherRowsDoNotRefresh();
    void actionsChangeTheTable_data();
    void actionsChangeTheTable();
    void rotateAll();
    void rotationRefusedForADetachedArea();
    void rotationWithoutAModel();

private:
    void prepare(AreaTableModel& model)
    {
        model.setOutputDemoArea({kDemoRow});
        AreaTableFixture::prepare(model, m_factory, kRows);
    }

    RegionFactory m_factory;
};

void TestAreaActionMemu::everyIdentifierHasItsAction()
{
    AreaActionMemu menu;
    QSet<QAction*> distinct;
    for (int id = AreaActionMemu::CopyAction; id <= AreaActionMemu::RotateAction; ++id) {
        QVERIFY2(menu.action(id), qPrintable(QString::number(id)));
        QVERIFY(!menu.action(id)->isEnabled());
        distinct.insert(menu.action(id));
    }
    QCOMPARE(distinct.size(), 13);
    QCOMPARE(menu.action(13), nullptr);
    QCOMPARE(menu.action(-1), nullptr);
    QVERIFY(!menu.actions().contains(menu.action(AreaActionMemu::RotateAction)));
    QVERIFY(!menu.isFirstAreaCurrent());

    menu.setRotateVisible(false);
    menu.setPasteAllVisible(false);
    QVERIFY(!menu.action(AreaActionMemu::RotateAction)->isVisible());
    QVERIFY(!menu.action(AreaActionMemu::PasteAllAction)->isVisible());
}

void TestAreaActionMemu::faceOfTheActions()
{
    AreaActionMemu menu;
    QStringList entries;
    for (QAction* entry : menu.actions()) {
        entries << (entry->isSeparator() ? QStringLiteral("|") : entry->text());
        if (!entry->isSeparator()) {
            QVERIFY2(!entry->icon().isNull(), qPrintable(entry->text()));
            QVERIFY2(!entry->toolTip().isEmpty(), qPrintable(entry->text()));
        }
    }
    QCOMPARE(entries, QStringList({"Copy", "Cut", "Paste", "Paste All", "|", "Delete", "Delete All",
                                   "|", "Reset", "Reset All", "|", "Single &Read", "Single &Write",
                                   "|", "Undo", "Redo"}));
    QCOMPARE(menu.action(AreaActionMemu::ResetAction)->toolTip(),
             QStringLiteral("Reset the current Area with the reference"));
    QCOMPARE(menu.action(AreaActionMemu::CopyAction)->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+C")));
    QCOMPARE(menu.action(AreaActionMemu::DeleteAction)->shortcut(),
             QKeySequence(QStringLiteral("Ctrl+D")));
    QCOMPARE(menu.action(AreaActionMemu::UndoAction)->shortcut(), QKeySequence(QKeySequence::Undo));
    // Under a desktop of the Windows key scheme Redo was Ctrl+Y alone, not the manual's key.
    QVERIFY(menu.action(AreaActionMemu::RedoAction)
                ->shortcuts()
                .contains(QKeySequence(QStringLiteral("Ctrl+Shift+Z"))));
    QVERIFY(menu.action(AreaActionMemu::DeleteAllAction)->shortcut().isEmpty());

    QDoubleSpinBox* angle = menu.rotateSpinBox();
    QVERIFY(angle && menu.rotateButton());
    QCOMPARE(angle->minimum(), -180.0);
    QCOMPARE(angle->maximum(), 180.0);
    QCOMPARE(angle->decimals(), 1);
    QCOMPARE(angle->suffix(), QStringLiteral("°"));
    QCOMPARE(menu.rotateButton()->text(), QStringLiteral("Rotate All"));
}

void TestAreaActionMemu::requestsCarryTheCurrentRow_data()
{
    QTest::addColumn<int>("row");
    QTest::newRow("first area") << 0;
    QTest::newRow("later area") << 5;
}

void TestAreaActionMemu::requestsCarryTheCurrentRow()
{
    QFETCH(int, row);
    AreaActionMemu menu;
    QSignalSpy reads(&menu, &AreaActionMemu::readAreaTriggered);
    QSignalSpy writes(&menu, &AreaActionMemu::writeAreaTriggered);
    menu.setCurrentIndex(row);
    QCOMPARE(menu.isFirstAreaCurrent(), row == 0);

    menu.action(AreaActionMemu::ReadAction)->trigger();
    menu.action(AreaActionMemu::WriteAction)->trigger();
    QCOMPARE(reads.count(), 1);
    QCOMPARE(reads.first().at(0).toInt(), row);
    QCOMPARE(writes.count(), 1);
    QCOMPARE(writes.first().at(0).toInt(), row);
}

void TestAreaActionMemu::enabledStates_data()
{
    QTest::addColumn<bool>("withModel");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("sensor");
    QTest::addColumn<QStringList>("enabled");

    QTest::newRow("no model") << false << QStringList() << 3 << true << true << QStringList();
    // With no rows every area counts as unset.
    QTest::newRow("fresh table, no current area")
        << true << QStringList() << -1 << true << true << QStringList();
    QTest::newRow("no current area, a copy and a changed area")
        << true << QStringList({"set 3", "copy 3"}) << -1 << true << true
        << QStringList({"PasteAll", "DeleteAll", "ResetAll", "Rotate"});
    QTest::newRow("edited current area, no sensor")
        << true << QStringList({"set 3"}) << 3 << true << false
        << QStringList(
               {"Copy", "Cut", "Undo", "Delete", "DeleteAll", "Reset", "ResetAll", "Rotate"});
    QTest::newRow("edited current area, sensor")
        << true << QStringList({"set 3"}) << 3 << true << true
        << QStringList({"Copy", "Cut", "Undo", "Delete", "DeleteAll", "Reset", "ResetAll", "Read",
                        "Write", "Rotate"});
    QTest::newRow("unset current area, a copy of another")
        << true << QStringList({"set 3", "copy 3"}) << 4 << true << false
        << QStringList({"Copy", "Cut", "Paste", "PasteAll", "DeleteAll", "ResetAll", "Rotate"});
    QTest::newRow("undone back to unset") << true << QStringList({"set 3", "undo 3"}) << 3 << true
                                          << false << QStringList({"Copy", "Cut", "Redo"});
    QTest::newRow("laser-off first area")
        << true << QStringList({"set 3", "copy 3"}) << 0 << true << true
        << QStringList({"PasteAll", "DeleteAll", "ResetAll", "Rotate"});
    // Going back to the sensor's copy needs no editable row.
    QTest::newRow("changed output-demo area")
        << true << QStringList({QStringLiteral("remote %1").arg(kDemoRow)}) << kDemoRow << true
        << true << QStringList({"Reset", "ResetAll"});
    QTest::newRow("inactive") << true << QStringList({"set 3", "copy 3"}) << 3 << false << true
                              << QStringList();
    QTest::newRow("past the last row") << true << QStringList({"set 3"}) << kRows << true << true
                                       << QStringList({"DeleteAll", "ResetAll", "Rotate"});
}

void TestAreaActionMemu::enabledStates()
{
    QFETCH(bool, withModel);
    QFETCH(QStringList, steps);
    QFETCH(int, current);
    QFETCH(bool, active);
    QFETCH(bool, sensor);
    QFETCH(QStringList, enabled);

    AreaTableModel model;
    prepare(model);
    applySteps(model, steps);
    AreaActionMemu menu;
    if (withModel) {
        menu.setModel(&model);
    }
    menu.setActive(active);
    if (sensor) {
        menu.enableSensorActions();
    }
    menu.setCurrentIndex(current);
    QCOMPARE(enabledActions(menu), enabled);
}

void TestAreaActionMemu::sensorActionsFollowTheConnection()
{
    AreaTableModel model;
    prepare(model);
    model.setLocalContent(3, squareArea(3));
    AreaActionMemu menu;
    menu.setModel(&model);
    menu.setCurrentIndex(3);
    QAction* read = menu.action(AreaActionMemu::ReadAction);
    QAction* write = menu.action(AreaActionMemu::WriteAction);
    QVERIFY(!read->isEnabled() && !write->isEnabled());

    menu.enableSensorActions();
    QVERIFY(read->isEnabled() && write->isEnabled());
    menu.disableSensorActions();
    QVERIFY(!read->isEnabled() && !write->isEnabled());

    // Deactivated while connected, then active again: the connection still counts.
    menu.enableSensorActions();
    menu.setActive(false);
    QVERIFY(!read->isEnabled());
    menu.setActive(true);
    QVERIFY(read->isEnabled() && write->isEnabled());
}

void TestAreaActionMemu::changesOfOtherRowsDoNotRefresh()
{
    AreaTableModel model;
    prepare(model);
    AreaActionMemu menu;
    menu.setModel(&model);
    menu.setCurrentIndex(3);
    QAction* deleteAll = menu.action(AreaActionMemu::DeleteAllAction);
    QAction* paste = menu.action(AreaActionMemu::PasteAction);
    QVERIFY(!deleteAll->isEnabled());

    model.setLocalContent(5, squareArea(5));
    model.copyArea(5);
    QVERIFY(!deleteAll->isEnabled());
    QVERIFY(!paste->isEnabled());

    model.setLocalContent(3, polygonArea(3));
    QVERIFY(deleteAll->isEnabled());
    QVERIFY(paste->isEnabled());
    QVERIFY(menu.action(AreaActionMemu::UndoAction)->isEnabled());

    // A model given later is followed; the one before is not any more.
    AreaTableModel other;
    prepare(other);
    menu.setModel(&other);
    menu.setCurrentIndex(3);
    QVERIFY(!deleteAll->isEnabled());
    model.setLocalContent(3, squareArea(3));
    QVERIFY(!deleteAll->isEnabled());
    other.setLocalContent(3, squareArea(3));
    QVERIFY(deleteAll->isEnabled());
}

void TestAreaActionMemu::actionsChangeTheTable_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("rows");

    const QStringList squareAt3 = {"set 3"};
    const QStringList copied = {"set 3", "polygon 4", "copy 3"};
    QTest::newRow("copy then paste") << int(AreaActionMemu::PasteAction) << copied << 5 << "---SPS";
    QTest::newRow("cut") << int(AreaActionMemu::CutAction) << squareAt3 << 3 << "------";
    QTest::newRow("paste into every editable area but the first")
        << int(AreaActionMemu::PasteAllAction) << copied << 4 << "-S-SSS";
    QTest::newRow("delete") << int(AreaActionMemu::DeleteAction) << copied << 4 << "---S--";
    QTest::newRow("delete all") << int(AreaActionMemu::DeleteAllAction) << copied << 4 << "------";
    QTest::newRow("reset to the sensor's copy")
        << int(AreaActionMemu::ResetAction) << QStringList({"set 3", "remote 4", "polygon 4"}) << 4
        << "---SS-";
    QTest::newRow("reset all") << int(AreaActionMemu::ResetAllAction)
                               << QStringList({"set 3", "remote 4", "polygon 4"}) << 4 << "----S-";
    QTest::newRow("undo") << int(AreaActionMemu::UndoAction) << QStringList({"set 3", "polygon 3"})
                          << 3 << "---S--";
    QTest::newRow("redo") << int(AreaActionMemu::RedoAction) << QStringList({"polygon 3", "undo 3"})
                          << 3 << "---P--";
    // The window's paste button relays to Paste whatever its state; the demo row must stay.
    QTest::newRow("disabled paste into the output-demo area")
        << int(AreaActionMemu::PasteAction) << copied << kDemoRow << "---SP-";
}

void TestAreaActionMemu::actionsChangeTheTable()
{
    QFETCH(int, action);
    QFETCH(QStringList, steps);
    QFETCH(int, current);
    QFETCH(QString, rows);

    AreaTableModel model;
    prepare(model);
    applySteps(model, steps);
    AreaActionMemu menu;
    menu.setModel(&model);
    menu.setCurrentIndex(current);
    menu.action(action)->trigger();
    QCOMPARE(localRows(model, m_factory), rows);
}

void TestAreaActionMemu::rotateAll()
{
    AreaTableModel model;
    prepare(model);
    model.setLocalContent(3, polygonArea(3));
    const QString remote = model.remoteContent();
    const QString before = model.localContent(3);
    ScriptedUserDialogs dialogs;
    QWidget window;
    AreaActionMemu menu(&window);
    menu.setDialogs(&dialogs);
    menu.setModel(&model);
    menu.setCurrentIndex(3);
    QVERIFY(menu.action(AreaActionMemu::RotateAction)->isEnabled());

    menu.rotateSpinBox()->setValue(12.5);
    menu.rotateButton()->click();

    QCOMPARE(dialogs.requests().size(), 1);
    const ScriptedUserDialogs::Request request = dialogs.requests().first();
    QCOMPARE(request.kind, UserDialogs::Information);
    QCOMPARE(request.title, QCoreApplication::applicationName());
    QCOMPARE(request.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(request.text,
             QStringLiteral("All areas were rotated with 12.5[deg].\n"
                            "Please review all areas before writing them.\n"
                            "Area created with rectangle and area with more than 100 vertices "
                            "will not rotate."));
    QCOMPARE(menu.rotateSpinBox()->value(), 0.0);
    QVERIFY(model.localContent(3) != before);
    QCOMPARE(model.remoteContent(), remote);
}

void TestAreaActionMemu::rotationRefusedForADetachedArea()
{
    AreaTableModel model;
    prepare(model);
    model.setSupportsDetached(true);
    model.setLocalContent(1, polygonArea(1));
    model.setLocalContent(4, QStringLiteral("Area=4\nType=3:Shift=500,0:Points=0,2000|-1000,2000"));
    const QString before = model.localContent();
    ScriptedUserDialogs dialogs;
    AreaActionMemu menu;
    menu.setDialogs(&dialogs);
    menu.setModel(&model);
    menu.setCurrentIndex(1);
    menu.rotateSpinBox()->setValue(30);
    menu.rotateButton()->click();

    QCOMPARE(dialogs.requests().size(), 1);
    QCOMPARE(dialogs.requests().first().kind, UserDialogs::Critical);
    QCOMPARE(dialogs.requests().first().text,
             QStringLiteral("Cannot rotate if detached area is included."));
    QCOMPARE(model.localContent(), before);
    QCOMPARE(menu.rotateSpinBox()->value(), 30.0);
}

void TestAreaActionMemu::rotationWithoutAModel()
{
    ScriptedUserDialogs dialogs;
    AreaActionMemu menu;
    menu.setDialogs(&dialogs);
    menu.rotateSpinBox()->setValue(45);
    menu.rotateButton()->click();
    QVERIFY(dialogs.requests().isEmpty());
    QCOMPARE(menu.rotateSpinBox()->value(), 45.0);
}

QTEST_MAIN(TestAreaActionMemu)
#include "tst_areaactionmemu.moc"
