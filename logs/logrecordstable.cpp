#include "logs/logrecordstable.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>

#include "framework/tableroom.h"

namespace {

const int kLeastRows = 5;
// Beside a cell's text, as the style draws it, with a pixel to spare.
const int kTextMargin = 4;

}  // namespace

LogRecordsTable::LogRecordsTable(QWidget* parent)
    : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Columns come, go and take the width of what they show as logs are opened.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &QWidget::updateGeometry);
    connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, &QWidget::updateGeometry);
}

// A few records at least, or the table tells nothing of where the replay stands; and every
// column whole, so that the time of a record is not cut behind the dock's edge: a short dock
// scrolls instead, a narrow one widens.
QSize LogRecordsTable::minimumSizeHint() const
{
    QSize size = QTableView::minimumSizeHint();
    const QHeaderView* header = horizontalHeader();
    int last = -1;
    int columns = 0;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (header->isSectionHidden(logical)) {
            continue;
        }
        if (last >= 0) {
            columns += header->sectionSize(last);
        }
        last = logical;
    }
    // The last column stretches over what is left. It needs room for its title and for the
    // text of a record (the model answers a size far wider than any, to take the rest of the
    // width without measuring every record).
    if (last >= 0) {
        // Nor is it narrower than the header's least section (the widest character of its font).
        int text = qMax(header->sectionSizeHint(last), header->minimumSectionSize());
        if (model() && model()->rowCount() > 0) {
            const QString shown = model()->index(0, last).data().toString();
            text = qMax(text, fontMetrics().horizontalAdvance(shown) + 2 * kTextMargin);
        }
        columns += text;
    }
    const int numbers = verticalHeader()->isHidden() ? 0 : verticalHeader()->sizeHint().width();
    const int width =
        columns + numbers + verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
    size.setWidth(qMax(size.width(), width));
    size.setHeight(qMax(size.height(), tableHeightForRows(this, kLeastRows)));
    return size;
}

// The stretched last column reaches whatever width the table is given; asking for that would
// widen the dock at every step.
QSize LogRecordsTable::sizeHint() const
{
    QSize hint = QTableView::sizeHint();
    hint.setWidth(minimumSizeHint().width());
    return hint;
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
