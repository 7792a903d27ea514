#include "plot/tablemodel.h"

#include <QBrush>
#include <QColor>
#include <QFontMetrics>
#include <QSize>

namespace {

// The picked row is painted as a selection would be, in a light blue that keeps the red of
// distances beyond range readable.
constexpr int kHighlightLightness = 150;

}  // namespace

TableModel::TableModel(QObject* parent)
    : QAbstractTableModel(parent)
    , m_metrics(m_font)
{
    setFontSize(m_fontSize);
}

void TableModel::setFontSize(int size)
{
    m_fontSize = size;
    m_font = QFont();
    m_font.setPointSize(size);
    m_metrics = QFontMetrics(m_font);
}

bool TableModel::setValues(const QVector<int>& ranges, const QVector<int>& levels, double threshold)
{
    // A change in the presence of levels alone changes the column count, which a view only
    // learns from a reset.
    const bool reset = ranges.size() != m_ranges.size() ||
                       (!ranges.isEmpty() && levels.isEmpty() != m_levels.isEmpty());
    if (reset) {
        beginResetModel();
    }
    // Assigning the same shared data again is a no-op; different data is copied on write.
    if (!m_ranges.isSharedWith(ranges)) {
        m_ranges = ranges;
    }
    if (!m_levels.isSharedWith(levels)) {
        m_levels = levels;
    }
    m_threshold = threshold;
    if (reset) {
        endResetModel();
    }
    return reset;
}

bool TableModel::isBeyondThreshold(int row) const
{
    return row >= 0 && row < m_ranges.size() && m_ranges.at(row) > m_threshold;
}

void TableModel::setHighlightedRow(int row)
{
    const int old = m_highlightedRow;
    m_highlightedRow = row;
    if (old >= 0) {
        announceCells(old, old, 0);
    }
    announceCells(row, row, 0);
}

void TableModel::announceScanRows(int first, int last)
{
    announceCells(first, last, 1);
}

void TableModel::announceCells(int first, int last, int firstColumn)
{
    first = qMax(first, 0);
    last = qMin(last, rowCount() - 1);
    if (first > last || columnCount() <= firstColumn) {
        return;
    }
    emit dataChanged(index(first, firstColumn), index(last, columnCount() - 1), {});
}

void TableModel::increaseFontSize()
{
    if (m_fontSize >= kMaximumFontSize) {
        return;
    }
    setFontSize(m_fontSize + 1);
    emit fontSizeChanged();
}

void TableModel::decreaseFontSize()
{
    if (m_fontSize <= kMinimumFontSize) {
        return;
    }
    setFontSize(m_fontSize - 1);
    emit fontSizeChanged();
}

QString TableModel::columnTitle(int column)
{
    switch (column) {
        case 0:
            return tr("Step");
        case 1:
            return tr("Range[mm]");
        case 2:
            return tr("Level");
        default:
            return QString();
    }
}

void TableModel::announceTitles()
{
    if (columnCount() > 0) {
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    }
}

QString TableModel::cellText(int row, int column) const
{
    if (row < 0 || row >= m_ranges.size()) {
        return QString();
    }
    switch (column) {
        case 0:
            return QString::number(row);
        case 1:
            return QString::number(m_ranges.at(row));
        case 2:
            return row < m_levels.size() ? QString::number(m_levels.at(row)) : QString();
        default:
            return QString();
    }
}

QFont TableModel::cellFont() const
{
    return m_font;
}

int TableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_ranges.size();
}

int TableModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid() || m_ranges.isEmpty()) {
        return 0;
    }
    return m_levels.isEmpty() ? 2 : 3;
}

QVariant TableModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    const int column = index.column();
    if (!index.isValid() || row < 0 || column < 0) {
        return QVariant();
    }
    const bool highlighted = row == m_highlightedRow;
    switch (role) {
        case Qt::DisplayRole:
            return cellText(row, column);
        case Qt::FontRole:
            return cellFont();
        case Qt::TextAlignmentRole:
            return int(Qt::AlignHCenter | Qt::AlignVCenter);
        case Qt::BackgroundRole:
            if (highlighted) {
                return QBrush(QColor(Qt::blue).lighter(kHighlightLightness));
            }
            return QVariant();
        case Qt::ForegroundRole:
            // The whole row turns red, the step and level included, so that the step beyond
            // range is found at a glance.
            if (isBeyondThreshold(row)) {
                return QBrush(Qt::red);
            }
            if (highlighted) {
                return QBrush(Qt::white);
            }
            return QVariant();
        case Qt::SizeHintRole:
            return QSize(m_metrics.horizontalAdvance(cellText(row, column)), m_metrics.height());
        default:
            return QVariant();
    }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::TextAlignmentRole) {
        return int(Qt::AlignHCenter);
    }
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < 3) {
        return columnTitle(section);
    }
    return QVariant();
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const
{
    // The root is no cell.
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}
