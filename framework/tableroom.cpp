#include "framework/tableroom.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

int tableHeightForRows(const QTableView* table, int rows)
{
    const QHeaderView* header = table->horizontalHeader();
    const QAbstractItemModel* model = table->model();
    const int rowHeight = model && model->rowCount() > 0
                              ? table->rowHeight(0)
                              : table->verticalHeader()->defaultSectionSize();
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
