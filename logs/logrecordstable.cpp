#include "logs/logrecordstable.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>

namespace {

const int kLeastRows = 5;

}  // namespace

LogRecordsTable::LogRecordsTable(QWidget* parent)
    : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

// A few records at least, or the table tells nothing of where the replay stands: a short dock
// scrolls instead.
QSize LogRecordsTable::minimumSizeHint() const
{
    QSize size = QTableView::minimumSizeHint();
    const int height = horizontalHeader()->sizeHint().height() +
                       kLeastRows * verticalHeader()->defaultSectionSize() +
                       horizontalScrollBar()->sizeHint().height() + 2 * frameWidth();
    size.setHeight(qMax(size.height(), height));
    return size;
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
