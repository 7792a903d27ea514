#include "plot/viewlayertableview.h"

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>

#include "framework/areatableviewstyle.h"
#include "framework/tableroom.h"

namespace {

constexpr int kPreviewColumn = 2;
// Area pictures are large: three of them.
constexpr int kLeastLayerRows = 3;

}  // namespace

ViewLayerTableView::ViewLayerTableView(QWidget* parent)
    : QTableView(parent)
{
    AreaTableViewStyle::install(this);
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectRows);
    setVerticalScrollMode(ScrollPerItem);
    setHorizontalScrollMode(ScrollPerItem);
    setContextMenuPolicy(Qt::CustomContextMenu);
    horizontalHeader()->setVisible(true);
    verticalHeader()->setVisible(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setStretchLastSection(true);
    // The current row is the active layer: it keeps its colour when the view loses focus.
    QPalette colours = palette();
    colours.setBrush(QPalette::Inactive, QPalette::Highlight,
                     colours.brush(QPalette::Active, QPalette::Highlight).color());
    setPalette(colours);
    // The selection colour's style sheet waits for the first show: it builds a style of its own
    // for the view, and the panel's dock starts hidden.
    keepRoomForRows(this, kLeastLayerRows);
}

void ViewLayerTableView::setModel(QAbstractItemModel* model)
{
    disconnect(m_resetConnection);
    disconnect(m_insertConnection);
    QTableView::setModel(model);
    if (model) {
        m_resetConnection = connect(model, &QAbstractItemModel::modelReset, this,
                                    &ViewLayerTableView::recalculateSizes);
        // Areas usually arrive after the table is set, as rows added to an empty table.
        m_insertConnection = connect(model, &QAbstractItemModel::rowsInserted, this,
                                     &ViewLayerTableView::recalculateSizes);
    }
    recalculateSizes();
}

void ViewLayerTableView::recalculateSizes()
{
    QAbstractItemModel* source = model();
    if (!source) {
        return;
    }
    const int rows = source->rowCount();
    for (int row = 0; row < rows; ++row) {
        setRowHeight(
            row,
            source->data(source->index(row, kPreviewColumn), Qt::SizeHintRole).toSize().height());
    }
    // The widths come from the first row: an empty table has none to give.
    if (rows == 0) {
        return;
    }
    for (int column = 0; column < source->columnCount(); ++column) {
        setColumnWidth(column,
                       source->data(source->index(0, column), Qt::SizeHintRole).toSize().width());
    }
}

void ViewLayerTableView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    emit currentSelectionChanged(current);
}

// Before the item view's own handling of the show, so that its first painting wears the sheet.
bool ViewLayerTableView::event(QEvent* event)
{
    if (event->type() == QEvent::Show && !m_shownOnce) {
        m_shownOnce = true;
        setStyleSheet(QStringLiteral("QTableView::item{ selection-background-color: #6495ED}"));
    }
    return QTableView::event(event);
}

void ViewLayerTableView::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid()) {
        setCurrentIndex(QModelIndex());
    } else if (index.flags().testFlag(Qt::ItemIsEditable)) {
        edit(index);
    }
}
