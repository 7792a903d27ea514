// The area list: its layout down the rows or across the columns as the model says, the current
// area it reports, hidden areas, its size, its first show, its context menu and its dragging.
#include <QDrag>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTimer>
#include <QtTest>

#include "areas/areaitemdelegate.h"
#include "areas/areatablemodel.h"
#include "areas/regionfactory.h"
#include "editor/areatableview.h"
#include "framework/areatableviewstyle.h"
#include "tests/areas/areatablefixture.h"
#include "tests/editor/areastrip.h"

using AreaTableFixture::polygonArea;
using AreaTableFixture::squareArea;

namespace {

/// The area table with a reset that callers can ask for, as loading a project gives one.
class ResettableAreaTable : public AreaTableModel
{
public:
    void reset()
    {
        beginResetModel();
        endResetModel();
    }
};

// The cell's centre in the view's viewport.
QPoint cellCentre(const QTableView& view, int row, int column)
{
    return view.visualRect(view.model()->index(row, column)).center();
}

void sendMouse(QWidget* target, QEvent::Type type, const QPoint& position, Qt::MouseButtons held)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, position, target->mapToGlobal(position), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

/// Keeps the drag objects that the view creates while the mouse drags an area.
class DragWatcher : public QObject
{
public:
    QList<QDrag*> drags() const
    {
        QList<QDrag*> found;
        for (const QPointer<QObject>& child : m_children) {
            if (auto* drag = qobject_cast<QDrag*>(child.data())) {
                found << drag;
            }
        }
        return found;
    }

protected:
    // A child is announced from its base constructor, before it is a drag; it is told apart
    // once built.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded) {
            m_children << static_cast<QChildEvent*>(event)->child();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QList<QPointer<QObject>> m_children;
};

/// Presses on the area in `row` and pulls it down further than the drag distance, twice (the
/// first move only arms a drag), then releases. The drag's end is left to the platform, which
/// offscreen ends it at once without a drop.
void pullArea(QTableView& view, int row)
{
    QWidget* viewport = view.viewport();
    const QPoint from = cellCentre(view, row, AbstractAreaTableModel::PreviewColumn);
    const QPoint pull(0, QApplication::startDragDistance() + 5);
    sendMouse(viewport, QEvent::MouseButtonPress, from, Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseMove, from + pull, Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseMove, from + 2 * pull, Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseButtonRelease, from + 2 * pull, Qt::NoButton);
}

QString regionLines(const QString& text)
{
    return text.section(QLatin1Char('\n'), 1);
}

}  // namespace

class TestAreaTableView : public QObject
{
    Q_OBJECT

private slots:
    void reportsTheCurrentRow();
    void scanSelectsItsAreaAgain_data();
    void scanSelectsItsAreaAgain();
    void firstShowClearsVirgin();
    void dragFollowsTheSetting();
    void layoutFollowsTheOrientationRole_data();
    void layoutFollowsTheOrientationRole();
    void currentAreaAcrossColumns();
    void cellsTakeTheModelsSizes();
    void areasThatCameWhileHiddenShowSized_data();
    void areasThatCameWhileHiddenShowSized();
    void stripFitsItsCellsAndOneScrollBar_data();
    void stripFitsItsCellsAndOneScrollBar();
    void hiddenAreasStayHidden();
    void newModelReplacesTheOld();
    void contextMenuPopsUpAtTheClick();
    void areasMoveOnlyOnceDraggable();

private:
    RegionFactory m_factory;
};

void TestAreaTableView::reportsTheCurrentRow()
{
    // A model that says nothing of its orientation lays its areas across the columns.
    QStandardItemModel model(1, 4);
    AreaTableView view;
    view.setModel(&model);
    QSignalSpy spy(&view, &AreaTableView::currentSelectionChanged);

    view.setCurrentSelectedIndex(3);
    QCOMPARE(view.currentSelectedIndex(), 3);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().at(0).toInt(), 3);
}

void TestAreaTableView::scanSelectsItsAreaAgain_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("the user picks another area") << "pick";
    QTest::newRow("the selection is cleared") << "clear";
    QTest::newRow("an area comes before it") << "insert";
    QTest::newRow("an area before it goes") << "remove";
    QTest::newRow("the model is reset") << "reset";
}

// Every scan of a monitored sensor selects its area. The same area a second time is passed over
// without a look at the model; whatever moved the selection or the areas since must not make it
// pass over the scan's area.
void TestAreaTableView::scanSelectsItsAreaAgain()
{
    QFETCH(QString, change);
    QStandardItemModel model(1, 6);
    AreaTableView view;
    view.setModel(&model);
    view.setCurrentSelectedIndex(3);
    view.setCurrentSelectedIndex(3);
    QCOMPARE(view.currentIndex(), model.index(0, 3));

    if (change == QLatin1String("pick")) {
        view.setCurrentIndex(model.index(0, 5));
    } else if (change == QLatin1String("clear")) {
        view.clearSelection();
    } else if (change == QLatin1String("insert")) {
        model.insertColumn(0);
    } else if (change == QLatin1String("remove")) {
        model.removeColumn(0);
    } else {
        model.clear();
        model.setRowCount(1);
        model.setColumnCount(6);
    }
    view.setCurrentSelectedIndex(3);
    QCOMPARE(view.currentIndex(), model.index(0, 3));
    QVERIFY(view.selectionModel()->isSelected(model.index(0, 3)));
    QCOMPARE(view.currentSelectedIndex(), 3);
}

void TestAreaTableView::firstShowClearsVirgin()
{
    AreaTableView view;
    QSignalSpy spy(&view, &AreaTableView::isVirginChanged);
    QVERIFY(view.isVirgin());

    view.show();
    QVERIFY(!view.isVirgin());
    view.hide();
    view.show();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().at(0).toBool(), false);
}

void TestAreaTableView::dragFollowsTheSetting()
{
    AreaTableView view;
    QVERIFY(!view.isDraggable());
    QVERIFY(!view.viewport()->acceptDrops());
    QVERIFY(!view.acceptDrops());
    QCOMPARE(view.dragDropMode(), QAbstractItemView::NoDragDrop);
    view.setDraggable(true);
    QVERIFY(view.isDraggable());
    QVERIFY(view.viewport()->acceptDrops());
    QVERIFY(view.acceptDrops());
    // Only inside the strip, and as a move.
    QCOMPARE(view.dragDropMode(), QAbstractItemView::InternalMove);
    QCOMPARE(view.defaultDropAction(), Qt::MoveAction);
    QVERIFY(!view.dragDropOverwriteMode());
    view.setDraggable(false);
    QVERIFY(!view.isDraggable());
    QVERIFY(!view.viewport()->acceptDrops());
}

void TestAreaTableView::layoutFollowsTheOrientationRole_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("vertical");

    // The area table answers its orientation only under its own role.
    QTest::newRow("preview role") << int(AbstractAreaTableModel::LocalPreviewRole) << false;
    QTest::newRow("orientation role") << int(AbstractAreaTableModel::OrientationRole) << true;
}

void TestAreaTableView::layoutFollowsTheOrientationRole()
{
    QFETCH(int, role);
    QFETCH(bool, vertical);

    AreaTableModel model;
    AreaTableFixture::prepare(model, m_factory, 6);
    AreaTableView view;
    QSignalSpy roles(&view, &AreaTableView::orientationRoleChanged);
    view.setOrientationRole(role);
    view.setOrientationRole(role);
    QCOMPARE(roles.count(), role == 257 ? 0 : 1);
    view.setModel(&model);
    view.show();

    QCOMPARE(view.isVertical(), vertical);
    QCOMPARE(view.selectionBehavior(),
             vertical ? QAbstractItemView::SelectRows : QAbstractItemView::SelectColumns);
    QCOMPARE(view.verticalScrollBarPolicy(),
             vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    QCOMPARE(view.horizontalScrollBarPolicy(),
             vertical ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    // Fixed across the areas' direction only.
    QCOMPARE(view.minimumWidth() == view.maximumWidth(), vertical);
    QCOMPARE(view.minimumHeight() == view.maximumHeight(), !vertical);

    QSignalSpy current(&view, &AreaTableView::currentSelectionChanged);
    view.setCurrentSelectedIndex(2);
    QCOMPARE(current.count(), 1);
    QCOMPARE(current.first().at(0).toInt(), 2);
    QCOMPARE(view.currentSelectedIndex(), 2);
    QCOMPARE(view.currentIndex(), vertical ? model.index(2, 0) : model.index(0, 2));
}

void TestAreaTableView::currentAreaAcrossColumns()
{
    AreaTableModel model;
    AreaTableFixture::prepare(model, m_factory, 6);
    AreasAcrossColumns across;
    across.setSourceModel(&model);
    AreaTableView view;
    view.setOrientationRole(AbstractAreaTableModel::OrientationRole);
    view.setModel(&across);
    QVERIFY(!view.isVertical());
    QSignalSpy current(&view, &AreaTableView::currentSelectionChanged);

    view.setCurrentSelectedIndex(3);
    QCOMPARE(view.currentIndex(), across.index(0, 3));
    QCOMPARE(current.count(), 1);
    QCOMPARE(current.first().at(0).toInt(), 3);
    QCOMPARE(view.currentSelectedIndex(), 3);
    // The whole column, that is the whole area, is selected.
    QVERIFY(view.selectionModel()->isColumnSelected(3, QModelIndex()));
}

void TestAreaTableView::cellsTakeTheModelsSizes()
{
    AreaTableModel model;
    AreaTableFixture::prepare(model, m_factory, 4);
    model.setStateFieldWidth(8);
    model.setPreviewFieldWidth(90);
    AreaTableView view;
    view.setOrientationRole(AbstractAreaTableModel::OrientationRole);
    view.setModel(&model);
    view.show();

    const QFontMetrics label(model.labelFieldFont());
    QCOMPARE(view.columnWidth(AbstractAreaTableModel::LabelColumn),
             model.headerData(0, Qt::Vertical, Qt::SizeHintRole).toSize().width());
    QVERIFY(view.columnWidth(AbstractAreaTableModel::LabelColumn) >=
            label.horizontalAdvance(QStringLiteral("AAA")));
    QCOMPARE(view.columnWidth(AbstractAreaTableModel::StateColumn), 8);
    QCOMPARE(view.columnWidth(AbstractAreaTableModel::PreviewColumn), 90);
    for (int row = 0; row < 4; ++row) {
        QCOMPARE(view.rowHeight(row), 90);
    }

    // Rows added later and a new preview size follow.
    model.setItemCount(6);
    QCOMPARE(view.rowHeight(5), 90);
    model.setPreviewFieldWidth(70);
    model.setItemCount(7);
    QCOMPARE(view.rowHeight(6), 70);
}

void TestAreaTableView::areasThatCameWhileHiddenShowSized_data()
{
    QTest::addColumn<bool>("shownBefore");
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("hiddenArea");

    // The program's own list gets its areas long before the user first opens it.
    QTest::newRow("given before the first show") << false << QString() << -1;
    QTest::newRow("added before the first show") << false << QStringLiteral("add") << -1;
    QTest::newRow("reset before the first show") << false << QStringLiteral("reset") << -1;
    QTest::newRow("added while hidden again") << true << QStringLiteral("add") << -1;
    QTest::newRow("reset while hidden again") << true << QStringLiteral("reset") << -1;
    // A profile may hide any area, the first one too, whose height the strip's least height
    // is counted in.
    QTest::newRow("first area hidden, given before the first show") << false << QString() << 0;
    QTest::newRow("first area hidden, reset before the first show")
        << false << QStringLiteral("reset") << 0;
    QTest::newRow("other area hidden, given before the first show") << false << QString() << 2;
    QTest::newRow("first area shown again after a reset before the first show")
        << false << QStringLiteral("reset, then show the first") << 0;
}

// The list shown first and given its areas afterwards tells what the user must see.
void TestAreaTableView::areasThatCameWhileHiddenShowSized()
{
    QFETCH(bool, shownBefore);
    QFETCH(QString, change);
    QFETCH(int, hiddenArea);

    const auto fill = [this, hiddenArea](ResettableAreaTable& model) {
        AreaTableFixture::prepare(model, m_factory, 4);
        model.setPreviewFieldWidth(90);
        if (hiddenArea >= 0) {
            model.setAreaHidden(hiddenArea, true);
        }
    };
    const auto applyChange = [&change](ResettableAreaTable& model) {
        if (change == QLatin1String("add")) {
            model.setItemCount(9);
        } else if (change == QLatin1String("reset")) {
            model.reset();
        } else if (change == QLatin1String("reset, then show the first")) {
            model.reset();
            model.setAreaHidden(0, false);
        }
    };
    ResettableAreaTable seenModel;
    fill(seenModel);
    AreaTableView seen;
    seen.setOrientationRole(AbstractAreaTableModel::OrientationRole);
    seen.show();
    seen.setModel(&seenModel);
    applyChange(seenModel);

    ResettableAreaTable model;
    fill(model);
    AreaTableView view;
    view.setOrientationRole(AbstractAreaTableModel::OrientationRole);
    if (shownBefore) {
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.hide();
    }
    view.setModel(&model);
    applyChange(model);
    // The last area, made current while hidden, below what the strip's height shows.
    const int last = model.rowCount() - 1;
    view.setCurrentSelectedIndex(last);
    view.resize(view.width(), 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    QCOMPARE(model.rowCount(), seenModel.rowCount());
    for (int column = 0; column < model.columnCount(); ++column) {
        QCOMPARE(view.columnWidth(column), seen.columnWidth(column));
    }
    for (int row = 0; row < model.rowCount(); ++row) {
        QCOMPARE(view.isRowHidden(row), model.isAreaHidden(row));
        QCOMPARE(view.rowHeight(row), model.isAreaHidden(row) ? 0 : 90);
    }
    QCOMPARE(view.minimumSize(), seen.minimumSize());
    QCOMPARE(view.maximumSize(), seen.maximumSize());
    // Squeezed to its frame, a list whose first area is hidden would show none.
    QVERIFY(view.minimumHeight() >= 90);
    QVERIFY(view.minimumWidth() > 90);
    QCOMPARE(view.minimumWidth(), view.maximumWidth());
    // Scrolled to, whole, its state cell in the list's own selection colour.
    const QRect state = view.visualRect(model.index(last, AbstractAreaTableModel::StateColumn));
    QVERIFY(view.viewport()->rect().contains(state));
    const QImage picture = view.viewport()->grab().toImage();
    QCOMPARE(picture.pixelColor(state.center()), QColor(QStringLiteral("#6495ED")));
}

void TestAreaTableView::stripFitsItsCellsAndOneScrollBar_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("scrolls");

    QTest::newRow("down the rows, few areas") << true << 2 << false;
    QTest::newRow("down the rows, many areas") << true << 20 << true;
    QTest::newRow("across the columns, few areas") << false << 2 << false;
    QTest::newRow("across the columns, many areas") << false << 20 << true;
}

void TestAreaTableView::stripFitsItsCellsAndOneScrollBar()
{
    QFETCH(bool, vertical);
    QFETCH(int, rows);
    QFETCH(bool, scrolls);

    AreaTableModel model;
    AreaTableFixture::prepare(model, m_factory, rows);
    AreasAcrossColumns across;
    across.setSourceModel(&model);
    AreaTableView view;
    view.setOrientationRole(AbstractAreaTableModel::OrientationRole);
    view.setModel(vertical ? static_cast<QAbstractItemModel*>(&model) : &across);
    QCOMPARE(view.isVertical(), vertical);
    if (vertical) {
        view.resize(view.width(), 600);
    } else {
        view.resize(600, view.height());
    }
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    QScrollBar* bar = vertical ? view.verticalScrollBar() : view.horizontalScrollBar();
    QCOMPARE(bar->isVisible(), scrolls);
    QVERIFY(!(vertical ? view.horizontalScrollBar() : view.verticalScrollBar())->isVisible());
    // The cells are never cut across the strip, and beside them there is room for the bar.
    const int cells =
        vertical ? view.horizontalHeader()->length() : view.verticalHeader()->length();
    const int room = vertical ? view.viewport()->width() : view.viewport()->height();
    const int extent = view.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &view);
    QCOMPARE(room, scrolls ? cells : cells + extent);
}

void TestAreaTableView::hiddenAreasStayHidden()
{
    ResettableAreaTable model;
    AreaTableFixture::prepare(model, m_factory, 6);
    model.setAreaHidden(4, true);
    AreaTableView view;
    view.setOrientationRole(AbstractAreaTableModel::OrientationRole);
    view.setModel(&model);
    QVERIFY(view.isRowHidden(4));

    model.setAreaHidden(2, true);
    QVERIFY(view.isRowHidden(2));
    model.setAreaHidden(2, false);
    QVERIFY(!view.isRowHidden(2));

    model.reset();
    QVERIFY(view.isRowHidden(4));
    QVERIFY(!view.isRowHidden(3));

    // Rows inserted before it move the hidden area down with its number.
    model.insertRows(1, 2);
    QVERIFY(view.isRowHidden(6));
    QVERIFY(!view.isRowHidden(4));
    QVERIFY(!view.isRowHidden(1));
}

void TestAreaTableView::newModelReplacesTheOld()
{
    AreaTableModel first;
    AreaTableFixture::prepare(first, m_factory, 3);
    AreaTableModel second;
    AreaTableFixture::prepare(second, m_factory, 3);
    AreaTableView view;
    view.setOrientationRole(AbstractAreaTableModel::OrientationRole);
    view.setModel(&first);
    view.setModel(&first);
    view.setModel(&second);

    first.setAreaHidden(1, true);
    QVERIFY(!view.isRowHidden(1));
    first.setItemCount(5);
    QCOMPARE(view.model()->rowCount(), 3);
    second.setAreaHidden(1, true);
    QVERIFY(view.isRowHidden(1));

    view.setModel(nullptr);
    QCOMPARE(view.model(), nullptr);
    second.setAreaHidden(2, true);
}

void TestAreaTableView::contextMenuPopsUpAtTheClick()
{
    AreaTableModel model;
    AreaTableFixture::prepare(model, m_factory, 3);
    AreaTableView view;
    view.setModel(&model);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QMenu menu;
    menu.addAction(QStringLiteral("Copy"));
    QSignalSpy changes(&view, &AreaTableView::contextMenuChanged);
    view.setContextMenu(&menu);
    view.setContextMenu(&menu);
    QCOMPARE(changes.count(), 1);

    bool shown = false;
    QPoint where;
    QTimer::singleShot(0, &menu, [&] {
        shown = menu.isVisible();
        where = menu.pos();
        menu.close();
    });
    const QPoint click(20, 30);
    emit view.customContextMenuRequested(click);
    QVERIFY(shown);
    QCOMPARE(where, view.viewport()->mapToGlobal(click));

    // Without a menu a request shows nothing and does not block.
    view.setContextMenu(nullptr);
    QCOMPARE(changes.count(), 2);
    emit view.customContextMenuRequested(click);
    QVERIFY(!menu.isVisible());
}

void TestAreaTableView::areasMoveOnlyOnceDraggable()
{
    AreaTableModel model;
    AreaTableFixture::prepare(model, m_factory, 5);
    model.setLocalContent(1, squareArea(1));
    model.setLocalContent(2, polygonArea(2));
    AreaTableView view;
    view.setOrientationRole(AbstractAreaTableModel::OrientationRole);
    view.setItemDelegate(new AreaItemDelegate(&view));
    view.setModel(&model);
    view.resize(view.width(), 560);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QString before = model.localContent();
    const QString dragged = regionLines(model.localContent(2));
    DragWatcher watcher;
    view.installEventFilter(&watcher);
    // The drop indicator between two areas spans the strip.
    QVERIFY(view.findChild<AreaTableViewStyle*>());

    pullArea(view, 1);
    QVERIFY(watcher.drags().isEmpty());
    QCOMPARE(model.localContent(), before);
    QCOMPARE(view.currentSelectedIndex(), 1);

    view.setDraggable(true);
    pullArea(view, 2);
    QCOMPARE(watcher.drags().size(), 1);
    QDrag* drag = watcher.drags().first();
    QVERIFY(drag);
    QCOMPARE(drag->defaultAction(), Qt::MoveAction);
    QVERIFY(drag->supportedActions() & Qt::MoveAction);
    QVERIFY(drag->mimeData()->hasFormat(QString::fromLatin1(AbstractAreaTableModel::kMimeType)));
    // What the drop will insert is the dragged area; without a drop nothing has moved.
    QVERIFY(model.dropMimeData(drag->mimeData(), Qt::MoveAction, 4, 0, QModelIndex()));
    QCOMPARE(model.rowCount(), 6);
    QCOMPARE(regionLines(model.localContent(4)), dragged);
}

QTEST_MAIN(TestAreaTableView)
#include "tst_areatableview.moc"
