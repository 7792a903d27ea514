#include "framework/tableroom.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

int tableHeightForRows(const QTableView* table, int rows)
{
    const QHeaderView* header = table->horizontalHeader();
    const QAbstractItemModel* model = table->model();
    // A hidden row is no row high: a table whose first rows are hidden (a profile hides areas
    // and layers) would otherwise keep no room at all. The header tells a row's hiding while
    // the row is still marked shown, its height already none.
    int rowHeight = table->verticalHeader()->defaultSectionSize();
    for (int row = 0; model && row < model->rowCount(); ++row) {
        if (!table->isRowHidden(row) && table->rowHeight(row) > 0) {
            rowHeight = table->rowHeight(row);
            break;
        }
    }
    int height = rows * rowHeight + 2 * table->frameWidth();
    if (!header->isHidden()) {
        height += header->sizeHint().height();
    }
    if (needsSidewaysBar(table)) {
        height += table->horizontalScrollBar()->sizeHint().height();
    }
    return height;
}

int tableWidthForColumns(const QTableView* table)
{
    const QHeaderView* header = table->horizontalHeader();
    // Public in the view, where the table keeps it to itself.
    const QAbstractItemView* view = table;
    int width = 2 * table->frameWidth() + table->verticalScrollBar()->sizeHint().width();
    if (!table->verticalHeader()->isHidden()) {
        width += table->verticalHeader()->sizeHint().width();
    }
    for (int column = 0; column < header->count(); ++column) {
        if (!header->isSectionHidden(column)) {
            width += qMax(header->sectionSizeHint(column), view->sizeHintForColumn(column));
        }
    }
    return width;
}

bool needsSidewaysBar(const QTableView* table)
{
    // Room kept for a bar that never shows left the table taller than the rows it was meant to
    // show, and the dock around it scrolled for those few pixels beside the table's own bar.
    const QScrollBar* bar = table->horizontalScrollBar();
    switch (table->horizontalScrollBarPolicy()) {
        case Qt::ScrollBarAlwaysOff:
            return false;
        case Qt::ScrollBarAlwaysOn:
            return true;
        default:
            return bar->maximum() > bar->minimum();
    }
}

void keepRoomForRows(QTableView* table, int rows)
{
    // The header speaks up while the table is being destroyed too, when it is a table no more.
    QObject* object = table;
    const auto keep = [object, rows] {
        if (auto* view = qobject_cast<QTableView*>(object)) {
            view->setMinimumHeight(tableHeightForRows(view, rows));
        }
    };
    QHeaderView* lines = table->verticalHeader();
    QObject::connect(lines, &QHeaderView::sectionResized, table, keep);
    QObject::connect(lines, &QHeaderView::sectionCountChanged, table, keep);
    // The header's height follows its font and the language of its titles.
    QObject::connect(table->horizontalHeader(), &QHeaderView::geometriesChanged, table, keep);
    // A sideways bar comes and goes as the columns outgrow the table or fit it again.
    QObject::connect(table->horizontalScrollBar(), &QScrollBar::rangeChanged, table, keep);
    keep();
}
