#include "panels/areainputmaptableview.h"

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

#include "framework/areatableviewstyle.h"
#include "framework/tableroom.h"
#include "panels/areainputmapactionmenu.h"
#include "panels/areainputmaptablemodel.h"

namespace {

// Each row is an area's picture: three of them.
constexpr int kLeastRows = 3;

}  // namespace

AreaInputMapTableView::AreaInputMapTableView(QWidget* parent)
    : QTableView(parent)
{
    AreaTableViewStyle::install(this);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setContextMenuPolicy(Qt::CustomContextMenu);
    horizontalHeader()->show();
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setStretchLastSection(true);
    // The state column is only as wide as its square; the style's minimum would widen it.
    horizontalHeader()->setMinimumSectionSize(1);
    // A selected row keeps its colour when the table loses the focus to the combo box or menu.
    QPalette colours = palette();
    colours.setBrush(QPalette::Inactive, QPalette::Highlight,
                     colours.color(QPalette::Active, QPalette::Highlight));
    setPalette(colours);
    // The selection colour's style sheet waits for the first show: it builds a style of its own
    // for the view, and the panel's dock starts hidden.
    connect(this, &QWidget::customContextMenuRequested, this,
            &AreaInputMapTableView::showActionMenu);
    keepRoomForRows(this, kLeastRows);
}

void AreaInputMapTableView::setActionMenu(AreaInputMapActionMenu* menu)
{
    m_actionMenu = menu;
}

void AreaInputMapTableView::showActionMenu(const QPoint& position)
{
    // Wherever the click was, the menu acts on the current row.
    if (m_actionMenu) {
        m_actionMenu->exec(viewport()->mapToGlobal(position));
    }
}

void AreaInputMapTableView::setModel(QAbstractItemModel* model)
{
    if (QAbstractItemModel* previous = this->model()) {
        disconnect(previous, &QAbstractItemModel::modelReset, this,
                   &AreaInputMapTableView::recalculateSizes);
    }
    QTableView::setModel(model);
    if (model) {
        connect(model, &QAbstractItemModel::modelReset, this,
                &AreaInputMapTableView::recalculateSizes);
    }
    recalculateSizes();
}

void AreaInputMapTableView::recalculateSizes()
{
    QAbstractItemModel* model = this->model();
    if (!model) {
        return;
    }
    for (int row = 0; row < model->rowCount(); ++row) {
        const QSize preview = model->index(row, AreaInputMapTableModel::AreaImageColumn)
                                  .data(Qt::SizeHintRole)
                                  .toSize();
        setRowHeight(row, preview.height());
    }
    const QSize state =
        model->headerData(AreaInputMapTableModel::StateColumn, Qt::Horizontal, Qt::SizeHintRole)
            .toSize();
    setColumnWidth(AreaInputMapTableModel::StateColumn, state.width());
    // The text columns take their widest text or title, so that neither is cut (Japanese
    // titles run longer than the English ones).
    resizeColumnToContents(AreaInputMapTableModel::InputNumberColumn);
    resizeColumnToContents(AreaInputMapTableModel::AreaNumberColumn);
    updateGeometry();
}

QSize AreaInputMapTableView::minimumSizeHint() const
{
    QSize size = QTableView::minimumSizeHint();
    const QAbstractItemModel* model = this->model();
    if (!model) {
        return size;
    }
    const QHeaderView* header = horizontalHeader();
    int columns = 0;
    for (int column = 0; column < model->columnCount(); ++column) {
        if (header->isSectionHidden(column)) {
            continue;
        }
        // The last one stretches over what is left: it needs what it shows.
        columns += column == model->columnCount() - 1
                       ? std::max(sizeHintForColumn(column), header->sectionSizeHint(column))
                       : columnWidth(column);
    }
    size.setWidth(std::max(size.width(),
                           columns + 2 * frameWidth() + verticalScrollBar()->sizeHint().width()));
    return size;
}

// Before the item view's own handling of the show, so that its first painting wears the sheet.
bool AreaInputMapTableView::event(QEvent* event)
{
    if (event->type() == QEvent::Show && !m_shownOnce) {
        m_shownOnce = true;
        setStyleSheet(QStringLiteral("QTableView::item{ selection-background-color: #6495ED}"));
    }
    // The titles and texts in another language have widths of their own: measured for the
    // language before, the columns cut the new ones.
    if (event->type() == QEvent::LanguageChange) {
        recalculateSizes();
    }
    return QTableView::event(event);
}

void AreaInputMapTableView::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const QModelIndex index = indexAt(event->pos());
    if (index.isValid() && index.flags().testFlag(Qt::ItemIsEditable)) {
        edit(index);
    }
}

void AreaInputMapTableView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (m_actionMenu) {
        m_actionMenu->setSelectedIndex(current.row());
    }
}
