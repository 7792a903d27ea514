#include "logs/logrecordstable.h"

#include <QEvent>
#include <QHeaderView>

LogRecordsTable::LogRecordsTable(QWidget* parent)
    : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

void LogRecordsTable::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    emit recordSelected(current.row());
}

void LogRecordsTable::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    // The model's titles follow the language, but a header sized to its contents does not
    // measure them again by itself: without this, longer titles stay cut after a switch.
    if (event->type() == QEvent::LanguageChange && model()) {
        resizeColumnsToContents();
    }
}
