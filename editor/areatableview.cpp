#include "editor/areatableview.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTimer>

#include "areas/areatablemodel.h"
#include "framework/areatableviewstyle.h"
#include "framework/tableroom.h"

namespace {

constexpr int kLeastAreas = 3;

}  // namespace

AreaTableView::AreaTableView(QWidget* parent)
    : QTableView(parent)
{
    AreaTableViewStyle::install(this);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The mode turns dragging and drops on; the permission below turns them off again until the
    // configuration allows reordering.
    setDragDropMode(QAbstractItemView::InternalMove);
    setDragDropOverwriteMode(false);
    setDropIndicatorShown(true);
    setDefaultDropAction(Qt::MoveAction);
    setDraggable(false);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // The state column is narrower than the style's smallest section.
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    // The current area stays marked while the focus is in the region editor beside the list.
    QPalette colours = palette();
    colours.setBrush(QPalette::Inactive, QPalette::Highlight,
                     colours.color(QPalette::Active, QPalette::Highlight));
    setPalette(colours);
    // The selection colour's style sheet and the cells' sizes wait for the first show: the
    // sheet builds a style of its own for the view, and the label column's size loads the
    // label font. The program's lists start hidden, one of them for good.
    connect(this, &QWidget::customContextMenuRequested, this, &AreaTableView::popUpContextMenu);
}

bool AreaTableView::isVertical() const
{
    return model() && model()->data(QModelIndex(), m_orientationRole).toInt() == Qt::Vertical;
}

int AreaTableView::currentSelectedIndex() const
{
    return isVertical() ? currentIndex().row() : currentIndex().column();
}

void AreaTableView::setModel(QAbstractItemModel* model)
{
    if (model == this->model()) {
        return;
    }
    for (const QMetaObject::Connection& connection : qAsConst(m_modelConnections)) {
        disconnect(connection);
    }
    m_modelConnections.clear();
    m_selectionKept = false;
    QTableView::setModel(model);
    if (!model) {
        return;
    }
    // Rows that come, go or move take the kept selection's index with them.
    const auto forget = [this] { m_selectionKept = false; };
    m_modelConnections << connect(model, &QAbstractItemModel::modelReset, this, forget)
                       << connect(model, &QAbstractItemModel::layoutChanged, this, forget)
                       << connect(model, &QAbstractItemModel::rowsInserted, this, forget)
                       << connect(model, &QAbstractItemModel::rowsRemoved, this, forget)
                       << connect(model, &QAbstractItemModel::rowsMoved, this, forget)
                       << connect(model, &QAbstractItemModel::columnsInserted, this, forget)
                       << connect(model, &QAbstractItemModel::columnsRemoved, this, forget)
                       << connect(model, &QAbstractItemModel::columnsMoved, this, forget);
    if (isVertical()) {
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSelectionBehavior(QAbstractItemView::SelectRows);
    } else {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSelectionBehavior(QAbstractItemView::SelectColumns);
    }
    recalculateSeizes();
    m_modelConnections
        << connect(model, &QAbstractItemModel::modelReset, this, &AreaTableView::recalculateSeizes)
        << connect(model, &QAbstractItemModel::columnsInserted, this, &AreaTableView::resizeColumns)
        << connect(model, &QAbstractItemModel::headerDataChanged, this,
                   &AreaTableView::resizeHeaders)
        << connect(model, &QAbstractItemModel::rowsInserted, this, &AreaTableView::resizeRows);

    if (auto* areas = qobject_cast<AreaTableModel*>(model)) {
        m_modelConnections << connect(areas, &AbstractAreaTableModel::rowHiddenStateChanged, this,
                                      &QTableView::setRowHidden)
                           << connect(areas, &QAbstractItemModel::modelReset, this,
                                      [this, areas] { applyHiddenRows(0, areas->rowCount() - 1); })
                           << connect(areas, &QAbstractItemModel::rowsInserted, this,
                                      [this](const QModelIndex&, int first, int last) {
                                          applyHiddenRows(first, last);
                                      });
        applyHiddenRows(0, areas->rowCount() - 1);
    }
}

void AreaTableView::applyHiddenRows(int first, int last)
{
    const auto* areas = qobject_cast<const AreaTableModel*>(model());
    if (!areas) {
        return;
    }
    for (int row = first; row <= last; ++row) {
        setRowHidden(row, areas->isAreaHidden(row));
    }
}

void AreaTableView::setCurrentSelectedIndex(int current)
{
    // Monitoring sets the sensor's area with every scan; the same one again changes nothing.
    if (m_selectionKept && current == m_selectedIndex) {
        return;
    }
    if (!model()) {
        return;
    }
    const QModelIndex index =
        isVertical() ? model()->index(current, 0) : model()->index(0, current);
    if (index != currentIndex() || !selectionModel() || !selectionModel()->isSelected(index)) {
        setCurrentIndex(index);
    }
    m_selectedIndex = current;
    m_selectionKept = true;
}

void AreaTableView::selectionChanged(const QItemSelection& selected,
                                     const QItemSelection& deselected)
{
    QTableView::selectionChanged(selected, deselected);
    m_selectionKept = false;
}

void AreaTableView::setVirgin(bool virgin)
{
    if (m_isVirgin == virgin) {
        return;
    }
    m_isVirgin = virgin;
    emit isVirginChanged(virgin);
}

void AreaTableView::setDraggable(bool draggable)
{
    setDragEnabled(draggable);
    setAcceptDrops(draggable);
    viewport()->setAcceptDrops(draggable);
}

void AreaTableView::setContextMenu(QMenu* menu)
{
    if (m_contextMenu == menu) {
        return;
    }
    m_contextMenu = menu;
    emit contextMenuChanged(menu);
}

void AreaTableView::setOrientationRole(int role)
{
    if (m_orientationRole == role) {
        return;
    }
    m_orientationRole = role;
    emit orientationRoleChanged(role);
}

void AreaTableView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    m_selectionKept = false;
    QTableView::currentChanged(current, previous);
    const bool vertical =
        model() && model()->data(current, m_orientationRole).toInt() == Qt::Vertical;
    emit currentSelectionChanged(vertical ? current.row() : current.column());
}

void AreaTableView::recalculateSeizes()
{
    if (!model() || !m_shownOnce) {
        return;
    }
    for (int column = 0; column < model()->columnCount(); ++column) {
        sizeColumn(column);
    }
    for (int row = 0; row < model()->rowCount(); ++row) {
        sizeRow(row);
    }
    fixSize();
}

void AreaTableView::resizeColumns(const QModelIndex& parent, int first, int last)
{
    Q_UNUSED(parent)
    if (!m_shownOnce) {
        return;
    }
    for (int column = first; column <= last; ++column) {
        sizeColumn(column);
    }
    fixSize();
}

void AreaTableView::resizeRows(const QModelIndex& parent, int first, int last)
{
    Q_UNUSED(parent)
    if (!m_shownOnce) {
        return;
    }
    for (int row = first; row <= last; ++row) {
        sizeRow(row);
    }
    fixSize();
}

void AreaTableView::resizeHeaders(Qt::Orientation orientation, int first, int last)
{
    Q_UNUSED(orientation)
    Q_UNUSED(first)
    Q_UNUSED(last)
    fixSize();
}

// A column's cells are as wide as the model's header hint across the columns; a row's as high
// as its hint down the rows.
void AreaTableView::sizeColumn(int column)
{
    setColumnWidth(column,
                   model()->headerData(column, Qt::Vertical, Qt::SizeHintRole).toSize().width());
}

void AreaTableView::sizeRow(int row)
{
    setRowHeight(row, model()->headerData(row, Qt::Horizontal, Qt::SizeHintRole).toSize().height());
}

// Exactly as wide (or high) as the cells plus room for the one scroll bar the strip may show,
// so that the thumbnails are never cut and the dock keeps its width.
void AreaTableView::fixSize()
{
    if (!model() || !m_shownOnce) {
        return;
    }
    const int frames = 2 * frameWidth();
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // A hidden header takes no room, whatever its own widget's size.
    const auto across = [](const QHeaderView* header, int size) {
        return header->isHidden() ? 0 : size;
    };
    if (isVertical()) {
        setFixedWidth(horizontalHeader()->length() +
                      across(verticalHeader(), verticalHeader()->width()) + frames + scrollBar);
        // A few areas at least: a short dock scrolls rather than squeeze the strip to one.
        setMinimumHeight(tableHeightForRows(this, kLeastAreas));
    } else {
        setFixedHeight(verticalHeader()->length() +
                       across(horizontalHeader(), horizontalHeader()->height()) + frames +
                       scrollBar);
    }
}

// Before the item view's own handling of the show, which scrolls to an area made current while
// the view was hidden: its rows must have their heights by then.
bool AreaTableView::event(QEvent* event)
{
    if (event->type() == QEvent::Show && !m_shownOnce) {
        m_shownOnce = true;
        setStyleSheet(QStringLiteral("QTableView::item{ selection-background-color: #6495ED}"));
        recalculateSeizes();
    }
    return QTableView::event(event);
}

void AreaTableView::showEvent(QShowEvent* event)
{
    QTableView::showEvent(event);
    if (m_isVirgin) {
        setVirgin(false);
    }
    // Shown again (edition mode entered once more), the list shows the area the edition works
    // on: where a scroll or a squeezed layout left it said nothing of that area. Once laid out,
    // as the rows' heights are only then known.
    QTimer::singleShot(0, this, [this] {
        if (currentIndex().isValid()) {
            scrollTo(currentIndex());
        }
    });
}

void AreaTableView::popUpContextMenu(const QPoint& pos)
{
    if (m_contextMenu) {
        m_contextMenu->exec(viewport()->mapToGlobal(pos));
    }
}
