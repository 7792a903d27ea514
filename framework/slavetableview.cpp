#include "framework/slavetableview.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <algorithm>

#include "framework/ipaddresswidget.h"
#include "framework/slavetablemodel.h"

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
    hint.setWidth(std::max(hint.width(), widthForAddress()));
    if (m_shownRows > 0) {
        hint.setHeight(heightForRows());
    }
    return hint;
}

QSize SlaveTableView::minimumSizeHint() const
{
    QSize hint = QTableView::minimumSizeHint();
    hint.setWidth(std::max(hint.width(), widthForAddress()));
    if (m_shownRows > 0) {
        hint.setHeight(heightForRows());
    }
    return hint;
}

int SlaveTableView::widthForAddress() const
{
    // In a narrow settings dock the cell was narrower than the editor opened on it, which showed
    // "19 . 16" for 192.168.0.20 while the user typed.
    if (m_editorWidth < 0) {
        IpAddressWidget editor;
        editor.setFont(font());
        m_editorWidth = editor.sizeHint().width();
    }
    // The row numbers' column as wide as its widest label may be, "+" or the last number,
    // whichever rows are shown: measured as it stood, it narrowed when the "+" row went, and the
    // settings dock was laid out afresh under the user's pointer.
    int rowsWidth = 0;
    const QHeaderView* rows = verticalHeader();
    if (!rows->isHidden()) {
        const QFontMetrics metrics(rows->font());
        int shown = 0;
        for (int row = 0; model() && row < model()->rowCount(); ++row) {
            shown = std::max(shown, metrics.horizontalAdvance(
                                        model()->headerData(row, Qt::Vertical).toString()));
        }
        const auto* slaves = qobject_cast<const SlaveTableModel*>(model());
        const int last = slaves ? slaves->maximumCount() : (model() ? model()->rowCount() : 1);
        const int widest = std::max(metrics.horizontalAdvance(QStringLiteral("+")),
                                    metrics.horizontalAdvance(QString::number(std::max(1, last))));
        rowsWidth = rows->sizeHint().width() + std::max(0, widest - shown);
    }
    const QHeaderView* columns = horizontalHeader();
    // The address cell gives its grid line of its width.
    return 2 * frameWidth() + (showGrid() ? 1 : 0) + rowsWidth + m_editorWidth +
           columns->sectionSizeHint(SlaveTableModel::DeleteColumn);
}

void SlaveTableView::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        m_editorWidth = -1;
        updateGeometry();
    }
}
