// Pictures of the area list down the rows and across the columns with its previews, the area
// action menu opened over it and the two messages of Rotate All, for a look by eye.
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>
#include <QtTest>

#include "areas/areaitemdelegate.h"
#include "areas/areatablemodel.h"
#include "areas/regionfactory.h"
#include "editor/areaactionmemu.h"
#include "editor/areatableview.h"
#include "support/screenshot.h"
#include "support/scripteduserdialogs.h"
#include "tests/areas/areatablefixture.h"
#include "tests/editor/areastrip.h"

namespace {

// A vehicle's fields: a wide warning field, a narrower protection field, a side field, an arc
// and a field with two regions; area 4 is left unset and area 6 is edited after the last read.
const QString kAreas[] = {
    QStringLiteral("Area=1\nType=3:Points=-2500,500|-2500,3500|0,4500|2500,3500|2500,500|"
                   "800,-600|-800,-600"),
    QStringLiteral("Area=2\nType=3:Points=-1500,300|-1500,2500|1500,2500|1500,300"),
    QStringLiteral("Area=3\nType=3:Points=-500,1000|-3500,1000|-3500,3000|-500,2500"),
    QString(),
    QStringLiteral("Area=5\nType=1:Points=0,3000"),
    QStringLiteral("Area=6\nType=3:Points=-2000,500|-2000,2500|2000,2500|2000,500\n"
                   "Type=3:Points=-800,2800|-800,4000|800,4000|800,2800"),
};

/// A table of eight areas as read from a sensor, then edited.
void fill(AreaTableModel& model, RegionFactory& factory)
{
    AreaTableFixture::prepare(model, factory, 8);
    for (int k = 0; k < 6; ++k) {
        if (!kAreas[k].isEmpty()) {
            model.setRemoteContent(k + 1, kAreas[k]);
            model.setLocalContent(k + 1, kAreas[k]);
        }
    }
    model.setLocalContent(6, QStringLiteral("Area=6\nType=3:Points=-2500,500|-2500,3000|2500,"
                                            "3000|2500,500"));
}

/// The area column of the edition dock: tool bar, rotation row and the list under them.
struct AreaColumn
{
    QWidget window;
    AreaTableModel model;
    AreaTableView view;
    AreaActionMemu menu{&window};
    ScriptedUserDialogs dialogs;

    explicit AreaColumn(RegionFactory& factory)
    {
        fill(model, factory);
        auto* column = new QVBoxLayout(&window);
        auto* tools = new QToolBar;
        for (const auto id : {AreaActionMemu::CopyAction, AreaActionMemu::CutAction,
                              AreaActionMemu::PasteAction, AreaActionMemu::DeleteAction,
                              AreaActionMemu::UndoAction, AreaActionMemu::RedoAction}) {
            tools->addAction(menu.action(id));
        }
        auto* rotation = new QToolBar;
        rotation->addAction(menu.action(AreaActionMemu::RotateAction));
        column->addWidget(tools);
        column->addWidget(rotation);
        column->addWidget(&view, 1);
        view.setItemDelegate(new AreaItemDelegate(&view));
        view.setOrientationRole(AbstractAreaTableModel::OrientationRole);
        view.setModel(&model);
        view.setContextMenu(&menu);
        menu.setDialogs(&dialogs);
        menu.setModel(&model);
        menu.enableSensorActions();
        QObject::connect(&view, &AreaTableView::currentSelectionChanged, &menu,
                         &AreaActionMemu::setCurrentIndex);
        model.copyArea(2);
        view.setCurrentSelectedIndex(6);
        window.resize(240, 560);
    }
};

}  // namespace

class TestAreaTablePictures : public QObject
{
    Q_OBJECT

private slots:
    void downTheRows();
    void acrossTheColumns();
    void actionMenu();
    void rotationMessages();

private:
    RegionFactory m_factory;
};

void TestAreaTablePictures::downTheRows()
{
    AreaColumn column(m_factory);
    QVERIFY(column.menu.action(AreaActionMemu::PasteAction)->isEnabled());
    QCOMPARE(saveScreenshots(&column.window, QStringLiteral("areatableview_rows")).count(QString()),
             0);
}

void TestAreaTablePictures::acrossTheColumns()
{
    AreaTableModel model;
    fill(model, m_factory);
    AreasAcrossColumns across;
    across.setSourceModel(&model);
    AreaTableView view;
    view.setItemDelegate(new AreaItemDelegate(&view));
    view.setOrientationRole(AbstractAreaTableModel::OrientationRole);
    view.setModel(&across);
    view.setCurrentSelectedIndex(3);
    view.resize(560, view.height());
    QCOMPARE(saveScreenshots(&view, QStringLiteral("areatableview_columns")).count(QString()), 0);
}

void TestAreaTablePictures::actionMenu()
{
    AreaColumn column(m_factory);
    column.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&column.window));
    const auto open = [&column] {
        const QRect cell = column.view.visualRect(column.model.index(6, 2));
        column.menu.popup(column.view.viewport()->mapToGlobal(cell.center()));
    };
    open();
    QVERIFY(column.menu.isVisible());
    QCOMPARE(saveScreenshots(&column.menu, QStringLiteral("areaactionmenu"), open).count(QString()),
             0);
    column.menu.close();
}

void TestAreaTablePictures::rotationMessages()
{
    AreaColumn column(m_factory);
    QMessageBox box;
    // Each language rotates once more, so that the box shows the texts of that language.
    const auto rotate = [&column, &box] {
        column.menu.rotateSpinBox()->setValue(12.5);
        column.menu.rotateButton()->click();
        const ScriptedUserDialogs::Request request = column.dialogs.requests().last();
        box.setIcon(request.kind == UserDialogs::Critical ? QMessageBox::Critical
                                                          : QMessageBox::Information);
        box.setWindowTitle(request.title);
        box.setText(request.text);
        box.setStandardButtons(request.buttons);
    };
    rotate();
    QCOMPARE(box.icon(), QMessageBox::Information);
    QCOMPARE(saveScreenshots(&box, QStringLiteral("rotateall_done"), rotate).count(QString()), 0);

    column.model.setSupportsDetached(true);
    column.model.setLocalContent(4, QStringLiteral("Area=4\nType=3:Shift=500,0:Points=0,2000|"
                                                   "-1000,2000"));
    rotate();
    QCOMPARE(box.icon(), QMessageBox::Critical);
    QCOMPARE(saveScreenshots(&box, QStringLiteral("rotateall_refused"), rotate).count(QString()),
             0);
}

QTEST_MAIN(TestAreaTablePictures)
#include "tst_areatablepictures.moc"
