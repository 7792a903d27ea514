#include "plot/tablearea.h"

#include <QAccessible>
#include <QBackingStore>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTextStream>
#include <algorithm>

#include "framework/tableroom.h"
#include "plot/displayframe.h"

namespace {

const int kLeastRows = 5;
// Numbers that change more often than this cannot be read, here as in the window's other
// numbers: the table waits about this long between two repaints whatever the display's rate,
// which at the sensor's 40 scans a second repaints it once every four scans.
const qint64 kLeastRepaintInterval = 100;
// A held repaint waits this share of a frame past the frame's end for the next scan to show it.
const qint64 kGraceDivisor = 2;
// A scan this share of a frame before the frame's end counts as at its end.
const qint64 kEarlyDivisor = 10;

}  // namespace

TableArea::TableArea(QWidget* parent)
    : QTableView(parent)
{
    setModel(&m_model);
    setItemDelegate(&m_cells);
    // The view's own grid goes through the general line drawing, a line at a time: with the
    // table shown at the sensor's 40 scans a second that was a quarter of the interface
    // thread's time. The view keeps the grid's room in its cells; paintEvent fills the lines.
    setGridStyle(Qt::NoPen);
    connect(&m_model, &TableModel::fontSizeChanged, this, &TableArea::resizeRowsToContents);
    // The least height follows the rows' height, and a sideways bar while one shows.
    connect(verticalHeader(), &QHeaderView::sectionResized, this, &QWidget::updateGeometry);
    connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, &QWidget::updateGeometry);
    m_announcement.setSingleShot(true);
    // A coarse timer may fire a little early, within the frame it waits out.
    m_announcement.setTimerType(Qt::PreciseTimer);
    connect(&m_announcement, &QTimer::timeout, this, &TableArea::announceShownRows);
}

void TableArea::setValues(const QVector<int>& ranges, const QVector<int>& levels, double threshold)
{
    if (m_model.setValues(ranges, levels, threshold)) {
        // A reset repaints the whole view by itself.
        m_announcement.stop();
    } else {
        announceSoon();
    }
    // Set only while the sections exist; an emptied table keeps the modes it had.
    if (!ranges.isEmpty()) {
        setSectionMode(0, QHeaderView::ResizeToContents);
        setSectionMode(1, QHeaderView::Stretch);
    }
    if (!ranges.isEmpty() && !levels.isEmpty()) {
        setSectionMode(2, QHeaderView::Stretch);
    }
}

// Setting a section's mode, even the one it has, makes the header measure the cells of its
// contents-sized column again: with every scan that was the larger part of the table's cost.
void TableArea::setSectionMode(int section, QHeaderView::ResizeMode mode)
{
    if (horizontalHeader()->sectionResizeMode(section) != mode) {
        horizontalHeader()->setSectionResizeMode(section, mode);
    }
}

// The values change in every row with every scan, but only the rows shown need a repaint, and
// a display shows no more than one a frame (nor a reader more than a few a second): a scan that
// comes sooner waits for the frame's end, and whatever scan is latest then is shown. Rows
// scrolled into view paint the latest scan by themselves.
// The first scan past the frame's end shows what waited, with that scan, in the repaint the
// plot makes for it; the timer, set a little later than the frame's end, only shows the last
// scan of a stream that stopped. Fired right at the frame's end it woke the interface thread
// for a repaint of the table's own just before the next scan brought one for the plot.
void TableArea::announceSoon()
{
    const qint64 frame = qMax<qint64>(displayFrameInterval(this), kLeastRepaintInterval);
    // Scans come a little early or late: one due at the frame's end is taken a little early,
    // else the table would wait for the scan after it.
    const qint64 due = frame - frame / kEarlyDivisor;
    const qint64 since = m_sinceAnnouncement.isValid() ? m_sinceAnnouncement.elapsed() : due;
    if (since < due) {
        if (!m_announcement.isActive()) {
            m_announcement.start(int(frame - since + frame / kGraceDivisor));
        }
        return;
    }
    m_announcement.stop();
    announceShownRows();
}

void TableArea::announceShownRows()
{
    m_sinceAnnouncement.start();
    if (!isVisible()) {
        return;
    }
    const int first = rowAt(0);
    if (first < 0) {
        return;
    }
    const int shown = rowAt(viewport()->height() - 1);
    const int last = shown < 0 ? m_model.rowCount() - 1 : shown;
    m_model.announceScanRows(first, last);
    // The step column was not announced: its texts stay, but its cells take the colour of
    // their rows.
    updateStepColours(first, last);
}

void TableArea::updateStepColours(int first, int last)
{
    QRegion steps;
    for (int row = first; row <= last; ++row) {
        const signed char colour = m_model.isBeyondThreshold(row) ? 1 : 0;
        if (size_t(row) >= m_stepColours.size() || m_stepColours[size_t(row)] != colour) {
            steps += visualRect(m_model.index(row, 0));
        }
    }
    if (!steps.isEmpty()) {
        viewport()->update(steps);
    }
}

void TableArea::noteStepColours(const QRegion& region)
{
    const int rows = m_model.rowCount();
    if (m_stepColours.size() != size_t(rows)) {
        m_stepColours.assign(size_t(rows), -1);
    }
    const QRect bounds = region.boundingRect();
    const int first = rowAt(bounds.top());
    if (rows == 0 || first < 0) {
        return;
    }
    const int bottom = rowAt(bounds.bottom());
    const int last = bottom < 0 ? rows - 1 : bottom;
    for (int row = first; row <= last; ++row) {
        const QRect cell = visualRect(m_model.index(row, 0));
        if (!region.intersects(cell)) {
            continue;
        }
        // A cell painted in part shows two colours if its row's changed meanwhile.
        const bool whole = std::any_of(region.begin(), region.end(),
                                       [&cell](const QRect& area) { return area.contains(cell); });
        m_stepColours[size_t(row)] = whole ? (m_model.isBeyondThreshold(row) ? 1 : 0) : -1;
    }
}

// Qt's view repaints all of its cells for a change of more than one: with the rows shown
// changing every scan, that repainted the step column as well, whose texts never change. Only
// the changed cells are repainted here. Assistive technologies are told of changes by the
// view's own handling, which stays theirs.
void TableArea::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                            const QVector<int>& roles)
{
    if (QAccessible::isActive() || !topLeft.isValid() || !bottomRight.isValid() ||
        topLeft == bottomRight) {
        QTableView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    if (isVisible()) {
        viewport()->update(visualRect(topLeft) | visualRect(bottomRight));
    }
}

// The header keeps the titles' sizes it measured, and the step column, sized to its contents,
// is measured only when its mode is set: after a switch to Japanese the step column kept the
// width of "Step" and the header the height of Latin letters, and both cut the new titles.
void TableArea::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        m_model.announceTitles();
        // Set again, the mode measures the column again: once, not with every scan.
        if (m_model.columnCount() > 0) {
            horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
        }
        updateGeometries();
        updateGeometry();
    }
}

void TableArea::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    // Another style of line is the view's own to draw.
    if (showGrid() && gridStyle() == Qt::NoPen) {
        drawGrid(event->region());
    }
    // A picture taken of the view (a grab, a print) is not what the screen shows: only a paint
    // into the window's backing store is.
    QBackingStore* store = viewport()->backingStore();
    const QPainter painter(viewport());
    const QPaintEngine* engine = painter.paintEngine();
    if (store && engine && engine->paintDevice() == store->paintDevice()) {
        noteStepColours(event->region());
    }
}

// The lines where the view draws its grid, in each repainted rectangle: under every shown row
// and after every shown column, over the rectangle's part of the cells. A one-pixel line of the
// view's pen covers the same pixels as a one-pixel rectangle, which fills a span at a time.
void TableArea::drawGrid(const QRegion& region)
{
    const QHeaderView* rows = verticalHeader();
    const QHeaderView* columns = horizontalHeader();
    if (rows->count() == 0 || columns->count() == 0) {
        return;
    }
    const QStyleOptionViewItem option = viewOptions();
    const QColor colour = QColor::fromRgba(
        static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    const bool rightToLeft = isRightToLeft();
    const int cellsRight = columns->length() - columns->offset() - (rightToLeft ? 0 : 1);
    const int cellsBottom = rows->length() - rows->offset() - 1;
    QPainter painter(viewport());
    // A one-pixel rectangle covers a line's pixels only where a pixel is a device pixel: the
    // view's pen is cosmetic, a device pixel wide on a denser screen or a scaled picture.
    const bool unscaled = painter.deviceTransform().type() <= QTransform::TxTranslate;
    painter.setPen(QPen(colour, 0));
    const auto line = [&painter, &colour, unscaled](QPoint from, QPoint to) {
        if (unscaled) {
            painter.fillRect(QRect(from, to), colour);
        } else {
            painter.drawLine(from, to);
        }
    };
    for (QRect area : region) {
        area.setBottom(qMin(area.bottom(), cellsBottom));
        if (rightToLeft) {
            area.setLeft(qMax(area.left(), viewport()->width() - cellsRight));
        } else {
            area.setRight(qMin(area.right(), cellsRight));
        }
        if (!area.isValid()) {
            continue;
        }
        int left = columns->visualIndexAt(area.left());
        int right = columns->visualIndexAt(area.right());
        if (rightToLeft) {
            std::swap(left, right);
        }
        left = left < 0 ? 0 : left;
        right = right < 0 ? columns->count() - 1 : right;
        const int top = rows->visualIndexAt(area.top());
        const int bottom = rows->visualIndexAt(area.bottom());
        if (top < 0) {
            continue;
        }
        const int last = bottom < 0 ? rows->count() - 1 : bottom;
        for (int visual = top; visual <= last; ++visual) {
            const int row = rows->logicalIndex(visual);
            if (!rows->isSectionHidden(row)) {
                const int y = rowViewportPosition(row) + rowHeight(row) - 1;
                line(QPoint(area.left(), y), QPoint(area.right(), y));
            }
        }
        for (int visual = left; visual <= right; ++visual) {
            const int column = columns->logicalIndex(visual);
            if (!columns->isSectionHidden(column)) {
                const int x =
                    columnViewportPosition(column) + (rightToLeft ? 0 : columnWidth(column) - 1);
                line(QPoint(x, area.top()), QPoint(x, area.bottom()));
            }
        }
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
    // A few rows at least, as high as the cells' font makes them, or the table is no table: a
    // short dock scrolls instead. Room for a sideways bar that never showed (the columns share
    // whatever width the table has) had the dock scroll for a blank strip beneath the rows.
    size.setHeight(qMax(size.height(), tableHeightForRows(this, kLeastRows)));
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
