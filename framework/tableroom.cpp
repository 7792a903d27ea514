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
    if (table->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) {
        height += table->horizontalScrollBar()->sizeHint().height();
    }
    return height;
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
    keep();
}
