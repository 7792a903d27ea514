#include "manualpages.h"

#include <algorithm>

namespace {

// Layout positions are whole pixels or halves; anything closer counts as the same row.
constexpr qreal kSameRow = 0.5;

struct Interval
{
    qreal from;
    qreal to;
};

bool inside(const QVector<Interval>& intervals, qreal y)
{
    return std::any_of(intervals.cbegin(), intervals.cend(), [y](const Interval& interval) {
        return interval.from + kSameRow < y && y < interval.to - kSameRow;
    });
}

}  // namespace

QVector<ManualPage> paginate(const QVector<ManualBlock>& blocks, qreal height, qreal pageHeight)
{
    QVector<ManualBlock> sorted = blocks;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const ManualBlock& a, const ManualBlock& b) { return a.top < b.top; });

    // Rows where no page may end: inside a block, and from a kept block down to the top of the
    // block after it (so that a page does not end just above that one either).
    QVector<Interval> kept;
    for (int i = 0; i < sorted.size(); ++i) {
        const ManualBlock& block = sorted.at(i);
        kept.append({block.top, block.bottom});
        if (!block.keepWithNext) {
            continue;
        }
        for (int next = i + 1; next < sorted.size(); ++next) {
            if (sorted.at(next).top >= block.bottom - kSameRow) {
                kept.append({block.top, sorted.at(next).top + 2 * kSameRow});
                break;
            }
        }
    }
    QVector<qreal> ends;
    QVector<qreal> forced;
    for (const ManualBlock& block : qAsConst(sorted)) {
        if (block.breakBefore) {
            forced.append(block.top);
        } else if (!inside(kept, block.top)) {
            ends.append(block.top);
        }
    }

    QVector<ManualPage> pages;
    qreal top = 0;
    while (top < height - kSameRow && pageHeight > 0) {
        ManualPage page;
        page.top = top;
        for (const ManualBlock& block : qAsConst(sorted)) {
            // A heading taller than half a page is not repeated: the rows would not fit.
            if (qAbs(block.top - top) <= kSameRow && block.headerTop >= 0 &&
                block.headerBottom - block.headerTop < pageHeight / 2) {
                page.headerTop = block.headerTop;
                page.headerBottom = block.headerBottom;
                break;
            }
        }
        const qreal limit = top + pageHeight - page.headerHeight();
        qreal end = -1;
        for (qreal y : qAsConst(forced)) {
            if (y > top + kSameRow && y <= limit) {
                end = y;
                break;
            }
        }
        if (end < 0 && height <= limit) {
            end = height;
        }
        if (end < 0) {
            for (qreal y : qAsConst(ends)) {
                if (y > top + kSameRow && y <= limit) {
                    end = qMax(end, y);
                }
            }
        }
        if (end < 0) {
            end = limit;
        }
        page.bottom = end;
        pages.append(page);
        top = end;
    }
    return pages;
}

int pageAt(const QVector<ManualPage>& pages, qreal y)
{
    for (int i = pages.size() - 1; i > 0; --i) {
        if (pages.at(i).top <= y + kSameRow) {
            return i;
        }
    }
    return 0;
}
