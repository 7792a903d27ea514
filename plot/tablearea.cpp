#include "plot/tablearea.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QStyle>
#include <QTextStream>

namespace {

const int kLeastRows = 5;

}  // namespace

TableArea::TableArea(QWidget* parent)
    : QTableView(parent)
{
    setModel(&m_model);
    connect(&m_model, &TableModel::fontSizeChanged, this, &TableArea::resizeRowsToContents);
}

void TableArea::setValues(const QVector<int>& ranges, const QVector<int>& levels, double threshold)
{
    m_model.setValues(ranges, levels, threshold);
    // Set only while the sections exist; an emptied table keeps the modes it had.
    if (!ranges.isEmpty()) {
        horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
        horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    }
    if (!ranges.isEmpty() && !levels.isEmpty()) {
        horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    }
}

// The stretched columns share the width equally, so a narrow dock would cut the titles: every
// column gets room for the widest one. Taken from the titles alone, the minimum stays put while
// scans come and go and the cell font grows.
QSize TableArea::minimumSizeHint() const
{
    QSize size = QTableView::minimumSizeHint();
    const QFontMetrics metrics(horizontalHeader()->font());
    const int margin = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    int widest = 0;
    for (int column = 0; column < 3; ++column) {
        widest = qMax(widest, metrics.horizontalAdvance(TableModel::columnTitle(column)));
    }
    const int width = 3 * (widest + 2 * margin) + verticalScrollBar()->sizeHint().width() +
                      verticalHeader()->sizeHint().width() + 2 * frameWidth();
    size.setWidth(qMax(size.width(), width));
    // A few rows at least, or the table is no table: a short dock scrolls instead.
    const int height = horizontalHeader()->sizeHint().height() +
                       kLeastRows * verticalHeader()->defaultSectionSize() +
                       horizontalScrollBar()->sizeHint().height() + 2 * frameWidth();
    size.setHeight(qMax(size.height(), height));
    return size;
}

void TableArea::selectCell(int row, int column)
{
    if (row < 0 || row >= m_model.rowCount() || column < 0 || column >= m_model.columnCount()) {
        return;
    }
    const QModelIndex cell = m_model.index(row, column);
    selectionModel()->select(cell, QItemSelectionModel::Select);
    setCurrentIndex(cell);
    m_model.setHighlightedRow(row);
}

void TableArea::writeCsv(QTextStream& stream) const
{
    const int columns = m_model.columnCount();
    for (int column = 0; column < columns; ++column) {
        stream << TableModel::columnTitle(column) << ',';
    }
    stream << '\n';
    const int rows = m_model.rowCount();
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            stream << m_model.cellText(row, column) << ',';
        }
        stream << '\n';
    }
}

void TableArea::increaseFontSize()
{
    m_model.increaseFontSize();
}

void TableArea::decreaseFontSize()
{
    m_model.decreaseFontSize();
}

void TableArea::resizeRows()
{
    resizeRowsToContents();
}
