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
};

/// The part of the document one page shows: from `top` up to, not including, `bottom`.
struct ManualPage
{
    qreal top = 0;
    qreal bottom = 0;
};

/// Cuts a document `height` pixels tall into pages of at most `pageHeight` pixels. A page
/// ends just above a block: never inside one, never between a block that keeps with the next
/// and that next one, and always before a block that starts a page. Only a block taller than a
/// page, or a chain of kept blocks that is, is cut where the page ends.
QVector<ManualPage> paginate(const QVector<ManualBlock>& blocks, qreal height, qreal pageHeight);

/// The index of the page that shows the document's pixel row `y`; the last page for rows below
/// the document.
int pageAt(const QVector<ManualPage>& pages, qreal y);

#endif
