#include "framework/slavetableview.h"

#include <QHeaderView>
#include <QScrollBar>
#include <algorithm>

SlaveTableView::SlaveTableView(QWidget* parent)
    : QTableView(parent)
{
    // Measured once, the height followed the rows and header of the language at that moment:
    // taller Japanese rows left room for one address beside the "+" row. It is measured anew
    // whenever either changes.
    connect(horizontalHeader(), &QHeaderView::geometriesChanged, this,
            [this] { updateGeometry(); });
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this] { updateGeometry(); });
}

void SlaveTableView::setShownRows(int rows)
{
    m_shownRows = rows;
    setSizePolicy(sizePolicy().horizontalPolicy(),
                  rows > 0 ? QSizePolicy::Fixed : QSizePolicy::Expanding);
    updateGeometry();
}

int SlaveTableView::heightForRows() const
{
    const int row =
        model() && model()->rowCount() > 0 ? rowHeight(0) : verticalHeader()->defaultSectionSize();
    const QHeaderView* header = horizontalHeader();
    // As tall as it will be: a header not laid out yet has no height.
    const int title =
        header->isHidden() ? 0 : std::max(header->height(), header->sizeHint().height());
    const int bar =
        horizontalScrollBar()->isVisibleTo(this) ? horizontalScrollBar()->sizeHint().height() : 0;
    return title + m_shownRows * row + bar + 2 * frameWidth();
}

QSize SlaveTableView::sizeHint() const
{
    QSize hint = QTableView::sizeHint();
    if (m_shownRows > 0) {
        hint.setHeight(heightForRows());
    }
    return hint;
}

QSize SlaveTableView::minimumSizeHint() const
{
    QSize hint = QTableView::minimumSizeHint();
    if (m_shownRows > 0) {
        hint.setHeight(heightForRows());
    }
    return hint;
}
