#include "framework/flowlayout.h"

#include <QPair>
#include <QVector>
#include <QWidget>
#include <algorithm>

FlowLayout::FlowLayout(QWidget* parent)
    : QLayout(parent)
{}

FlowLayout::~FlowLayout()
{
    while (QLayoutItem* item = takeAt(0)) {
        delete item;
    }
}

void FlowLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

void FlowLayout::addLayout(QLayout* layout)
{
    addChildLayout(layout);
    addItem(layout);
}

int FlowLayout::count() const
{
    return m_items.size();
}

QLayoutItem* FlowLayout::itemAt(int index) const
{
    return m_items.value(index);
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return {};
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

// The widest item: narrower, an item would be cut.
QSize FlowLayout::minimumSize() const
{
    QSize size;
    for (const QLayoutItem* item : m_items) {
        if (!item->isEmpty()) {
            size = size.expandedTo(item->minimumSize());
        }
    }
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

// Every item in one row.
QSize FlowLayout::sizeHint() const
{
    int width = 0;
    int height = 0;
    int shown = 0;
    for (const QLayoutItem* item : m_items) {
        if (item->isEmpty()) {
            continue;
        }
        const QSize hint = item->sizeHint();
        width += hint.width();
        height = std::max(height, hint.height());
        ++shown;
    }
    const QMargins margins = contentsMargins();
    width += std::max(shown - 1, 0) * spacing() + margins.left() + margins.right();
    return QSize(width, height + margins.top() + margins.bottom());
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

namespace {

// The height `item` takes at `width` as its content stands now. A widget's item keeps the height
// it gave at a width until the widget's own layout runs again, and a widget whose content came
// to wrap otherwise at the same width (longer texts in another language) kept the rows it had:
// the last of them stood out of sight.
int itemHeightForWidth(QLayoutItem* item, int width)
{
    const QWidget* widget = item->widget();
    if (!widget) {
        return item->heightForWidth(width);
    }
    const int height = widget->layout() ? widget->layout()->totalHeightForWidth(width)
                                        : widget->heightForWidth(width);
    return std::clamp(height, widget->minimumHeight(), widget->maximumHeight());
}

}  // namespace

// With rows of one height, the items stand as high as their row where they may grow, as boxes
// side by side in one row do: left at its own height, a box beside or beneath a taller one looked
// cut off at the top, its contents squeezed.
int FlowLayout::arrange(const QRect& rect, bool place) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int gap = std::max(spacing(), 0);
    int tallest = 0;
    for (const QLayoutItem* item : m_items) {
        if (m_uniformRowHeight && !item->isEmpty()) {
            tallest = std::max(tallest, item->sizeHint().expandedTo(item->minimumSize()).height());
        }
    }
    int x = area.x();
    int y = area.y();
    int rowHeight = tallest;
    QVector<QPair<QLayoutItem*, QRect>> row;
    const auto placeRow = [&] {
        for (const auto& [item, cell] : qAsConst(row)) {
            const int height =
                m_uniformRowHeight
                    ? std::max(cell.height(), std::min(rowHeight, item->maximumSize().height()))
                    : cell.height();
            const int top = m_uniformRowHeight ? y + (rowHeight - height) / 2 : y;
            item->setGeometry(QRect(cell.x(), top, cell.width(), height));
        }
        row.clear();
    };
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty()) {
            continue;
        }
        QSize hint = item->sizeHint().expandedTo(item->minimumSize());
        if (x > area.x() && x + hint.width() > area.right() + 1) {
            if (place) {
                placeRow();
            }
            x = area.x();
            y += rowHeight + gap;
            rowHeight = tallest;
        }
        // An item wider than the row takes the row, and the height that gives it (an item that
        // wraps in turn).
        if (hint.width() > area.width()) {
            hint.setWidth(std::max(area.width(), item->minimumSize().width()));
            if (item->hasHeightForWidth()) {
                hint.setHeight(itemHeightForWidth(item, hint.width()));
            }
        }
        if (place) {
            row.append(qMakePair(item, QRect(QPoint(x, y), hint)));
        }
        x += hint.width() + gap;
        rowHeight = std::max(rowHeight, hint.height());
    }
    if (place) {
        placeRow();
    }
    const QMargins margins = contentsMargins();
    return y + rowHeight - rect.y() + margins.bottom();
}
