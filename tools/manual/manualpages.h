#ifndef MANUALPAGES_H
#define MANUALPAGES_H

#include <QVector>

/// One piece of the laid-out manual that a page break must not cut: a paragraph, a list item, a
/// table row, a figure, a heading. In document pixels, from the top of the document.
struct ManualBlock
{
    qreal top = 0;
    qreal bottom = 0;
    /// Starts a new page (a chapter, the contents after the cover).
    bool breakBefore = false;
    /// Stays on the page of the block after it (a heading, a table's heading row).
    bool keepWithNext = false;
    /// A row of a table whose heading row lies above it, from `headerTop` to `headerBottom`: a
    /// page that starts with this row shows that heading row again above it. Both -1 otherwise.
    qreal headerTop = -1;
    qreal headerBottom = -1;
};

/// The part of the document one page shows: from `top` up to, not including, `bottom`.
struct ManualPage
{
    qreal top = 0;
    qreal bottom = 0;
    /// The heading row of a table that runs on from the page before, shown again at the top of
    /// this page above `top`; both -1 when there is none.
    qreal headerTop = -1;
    qreal headerBottom = -1;

    qreal headerHeight() const { return headerTop >= 0 ? headerBottom - headerTop : 0; }
};

/// Cuts a document `height` pixels tall into pages of at most `pageHeight` pixels. A page
/// ends just above a block: never inside one, never between a block that keeps with the next
/// and that next one, and always before a block that starts a page. Only a block taller than a
/// page, or a chain of kept blocks that is, is cut where the page ends. A page that starts with
/// a table row that has a heading row above it repeats that heading, which takes its room.
QVector<ManualPage> paginate(const QVector<ManualBlock>& blocks, qreal height, qreal pageHeight);

/// The index of the page that shows the document's pixel row `y`; the last page for rows below
/// the document.
int pageAt(const QVector<ManualPage>& pages, qreal y);

#endif
