// The area list and the area actions in the main window: choosing an area in the edition
// dock's list, the area tool bar's buttons and menus following it, undo and redo from the Edit
// menu, the list's context menu, and a picture of the dock with the areas, reached offline
// through edition mode as the user reaches it.
#include <QAbstractItemView>
#include <QDockWidget>
#include <QMenu>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include "app/applicationdirectory.h"
#include "app/mainwindow.h"
#include "areas/areatablemodel.h"
#include "editor/areaactionmemu.h"
#include "editor/areatableview.h"
#include "tests/areas/areatablefixture.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/screenshot.h"

using AreaTableFixture::polygonArea;
using AreaTableFixture::squareArea;

namespace {

QString regionLines(const QString& text)
{
    return text.section(QLatin1Char('\n'), 1);
}

/// The window's parts that the area tests reach, found as a user's clicks would find them.
struct AreaParts
{
    explicit AreaParts(MainWindow& window)
        : model(window.findChild<AreaTableModel*>())
        , list(window.findChild<AreaTableView*>(QStringLiteral("areaSelector")))
        , menu(window.findChild<AreaActionMemu*>())
        , toolBar(window.findChild<QToolBar*>(QStringLiteral("areaToolBar")))
        , edit(window.findChild<QMenu*>(QStringLiteral("menuEdition")))
        , dock(window.findChild<QDockWidget*>(QStringLiteral("editionDock")))
    {}

    bool complete() const { return model && list && menu && toolBar && edit && dock; }
    QMenu* pasteMenu() const { return toolBar->actions().at(2)->menu(); }
    QMenu* deleteMenu() const { return toolBar->actions().at(3)->menu(); }
    QToolButton* button(QAction* action) const
    {
        return qobject_cast<QToolButton*>(toolBar->widgetForAction(action));
    }
    QAction* editEntry(AreaActionMemu::AreaAction id) const
    {
        QAction* entry = menu->action(id);
        return edit->actions().contains(entry) ? entry : nullptr;
    }
    void click(int row) const
    {
        const QRect cell =
            list->visualRect(model->index(row, AbstractAreaTableModel::PreviewColumn));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }

    QPointer<AreaTableModel> model;
    QPointer<AreaTableView> list;
    QPointer<AreaActionMemu> menu;
    QPointer<QToolBar> toolBar;
    QPointer<QMenu> edit;
    QPointer<QDockWidget> dock;
};

/// Eight areas as a sensor with one region per area gives them, three of them set.
void fillAreas(AreaTableModel& model)
{
    model.setFieldOfView(AreaTableFixture::fieldOfView());
    model.setMaxRange(10000);
    model.setRegionCount(1);
    model.setItemCount(8);
    for (const int row : {1, 2, 3}) {
        const QString area = row == 2 ? polygonArea(row) : squareArea(row);
        model.setRemoteContent(row, area);
        model.setLocalContent(row, area);
    }
    // As after reading them from the sensor: nothing to undo yet.
    model.resetUndoState();
}

}  // namespace

class TestMainWindowAreas : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void listDrivesTheAreaActions();
    void toolBarCopiesAndPastes();
    void undoAndRedoFromTheEditMenu();
    void contextMenuIsTheAreaMenu();
    void pictures();

private:
    QTemporaryDir m_folder;
    FakePlatform m_platform;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<AreaParts> m_parts;
};

void TestMainWindowAreas::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setApplicationName(QStringLiteral("Skarnel"));
    QCoreApplication::setApplicationVersion(QStringLiteral("3.4.1"));
    QVERIFY(m_folder.isValid());
    setApplicationDirectory(m_folder.path());
}

void TestMainWindowAreas::cleanupTestCase()
{
    setApplicationDirectory(QString());
}

void TestMainWindowAreas::init()
{
    m_window = std::make_unique<MainWindow>(m_platform.services());
    m_parts = std::make_unique<AreaParts>(*m_window);
    QVERIFY(m_parts->complete());
    fillAreas(*m_parts->model);
    m_window->resize(1117, 809);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // The window starts in monitoring mode, with the area actions off and the dock hidden; the
    // user edits the areas offline in edition mode, which brings both.
    QVERIFY(!m_parts->dock->isVisible());
    auto* edition = m_window->findChild<QAction*>(QStringLiteral("actionEdition"));
    QVERIFY(edition && edition->isEnabled());
    edition->trigger();
    QVERIFY(edition->isChecked());
    QVERIFY(m_parts->dock->isVisible());
    settleLayouts();
}

void TestMainWindowAreas::cleanup()
{
    m_parts.reset();
    m_window.reset();
}

void TestMainWindowAreas::listDrivesTheAreaActions()
{
    const AreaParts& parts = *m_parts;
    QCOMPARE(parts.list->model(), parts.model.data());
    QVERIFY(parts.list->isVertical());

    parts.click(3);
    QCOMPARE(parts.list->currentSelectedIndex(), 3);
    QCOMPARE(parts.menu->currentIndex(), 3);
    QVERIFY(parts.pasteMenu()->isEnabled());
    QVERIFY(parts.deleteMenu()->isEnabled());
    QVERIFY(parts.menu->action(AreaActionMemu::CopyAction)->isEnabled());
    QVERIFY(parts.menu->action(AreaActionMemu::DeleteAction)->isEnabled());
    QVERIFY(!parts.menu->action(AreaActionMemu::PasteAction)->isEnabled());

    // The first area is the laser-off area: no paste, no delete, nothing to copy.
    parts.click(0);
    QCOMPARE(parts.menu->currentIndex(), 0);
    QVERIFY(!parts.pasteMenu()->isEnabled());
    QVERIFY(!parts.deleteMenu()->isEnabled());
    QVERIFY(!parts.menu->action(AreaActionMemu::CopyAction)->isEnabled());

    parts.click(5);
    QVERIFY(parts.pasteMenu()->isEnabled());
    QVERIFY(parts.deleteMenu()->isEnabled());
    // An unset area has nothing to delete.
    QVERIFY(!parts.menu->action(AreaActionMemu::DeleteAction)->isEnabled());
}

void TestMainWindowAreas::toolBarCopiesAndPastes()
{
    const AreaParts& parts = *m_parts;
    AreaTableModel& model = *parts.model;
    parts.click(2);
    QToolButton* copy = parts.button(parts.menu->action(AreaActionMemu::CopyAction));
    QToolButton* paste = parts.button(parts.pasteMenu()->menuAction());
    QToolButton* remove = parts.button(parts.deleteMenu()->menuAction());
    QVERIFY(copy && paste && remove);
    QTest::mouseClick(copy, Qt::LeftButton);

    parts.click(5);
    QVERIFY(parts.menu->action(AreaActionMemu::PasteAction)->isEnabled());
    // Left of the button's arrow, which would open the list instead.
    QTest::mouseClick(paste, Qt::LeftButton, Qt::NoModifier, QPoint(6, paste->height() / 2));
    QCOMPARE(regionLines(model.localContent(5)), regionLines(model.localContent(2)));
    QVERIFY(model.isAreaChanged(5));

    // The delete button deletes the current area; Reset from its list brings back the sensor's.
    parts.click(3);
    QTest::mouseClick(remove, Qt::LeftButton, Qt::NoModifier, QPoint(6, remove->height() / 2));
    QVERIFY(model.isAreaUnset(3));
    QVERIFY(parts.menu->action(AreaActionMemu::ResetAction)->isEnabled());
    parts.menu->action(AreaActionMemu::ResetAction)->trigger();
    QCOMPARE(model.localContent(3), model.remoteContent(3));
    QVERIFY(!model.isAreaChanged(3));
}

void TestMainWindowAreas::undoAndRedoFromTheEditMenu()
{
    const AreaParts& parts = *m_parts;
    AreaTableModel& model = *parts.model;
    QAction* undo = parts.editEntry(AreaActionMemu::UndoAction);
    QAction* redo = parts.editEntry(AreaActionMemu::RedoAction);
    QVERIFY(undo && redo);

    parts.click(1);
    QVERIFY(!undo->isEnabled());
    const QString square = model.localContent(1);
    model.setLocalContent(1, polygonArea(1));
    const QString polygon = model.localContent(1);
    QVERIFY(undo->isEnabled());
    QVERIFY(!redo->isEnabled());

    undo->trigger();
    QCOMPARE(model.localContent(1), square);
    QVERIFY(redo->isEnabled());
    redo->trigger();
    QCOMPARE(model.localContent(1), polygon);

    // Another area's history is its own.
    parts.click(2);
    QVERIFY(!undo->isEnabled());
    QVERIFY(!redo->isEnabled());
}

void TestMainWindowAreas::contextMenuIsTheAreaMenu()
{
    const AreaParts& parts = *m_parts;
    parts.click(3);
    QCOMPARE(parts.list->contextMenu(), parts.menu.data());
    QMenu* popped = nullptr;
    QTimer::singleShot(0, parts.menu, [&popped] {
        popped = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (popped) {
            popped->close();
        }
    });
    const QRect cell = parts.list->visualRect(parts.model->index(3, 2));
    emit parts.list->customContextMenuRequested(cell.center());
    QCOMPARE(popped, parts.menu.data());
}

void TestMainWindowAreas::pictures()
{
    const AreaParts& parts = *m_parts;
    parts.click(2);
    // The Regions pane shows the chosen area's polygon: its three corners and the row that adds
    // one.
    const auto* corners = parts.dock->findChild<QAbstractItemView*>(QStringLiteral("xyTable"));
    QVERIFY(corners && corners->isVisible());
    QCOMPARE(corners->model()->rowCount(), 4);
    parts.menu->action(AreaActionMemu::CopyAction)->trigger();
    parts.model->setLocalContent(3, polygonArea(3));
    QCOMPARE(saveScreenshots(m_window.get(), QStringLiteral("mainwindow_areas")).count(QString()),
             0);
    QCOMPARE(saveScreenshots(parts.dock, QStringLiteral("editiondock_areas")).count(QString()), 0);
}

QTEST_MAIN(TestMainWindowAreas)
#include "tst_mainwindowareas.moc"
