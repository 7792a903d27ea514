#include "framework/panelscrollarea.h"

#include <QChildEvent>
#include <QEvent>
#include <QLayout>
#include <QScrollBar>
#include <QVBoxLayout>

PanelScrollArea::PanelScrollArea(QWidget* parent)
    : PanelScrollArea(Qt::Horizontal | Qt::Vertical, parent)
{}

PanelScrollArea::PanelScrollArea(Qt::Orientations directions, QWidget* parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    // The content is sized here: a resizable one would be squeezed to its minimum instead.
    setWidgetResizable(false);
    setScrollDirections(directions);
    // The content arrives as a child of the viewport; its layout changes are watched from then.
    viewport()->installEventFilter(this);
}

void PanelScrollArea::setScrollDirections(Qt::Orientations directions)
{
    if (directions == m_directions && m_directionsSet) {
        return;
    }
    m_directionsSet = true;
    m_directions = directions;
    setHorizontalScrollBarPolicy((directions & Qt::Horizontal) ? Qt::ScrollBarAsNeeded
                                                               : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy((directions & Qt::Vertical) ? Qt::ScrollBarAsNeeded
                                                           : Qt::ScrollBarAlwaysOff);
    updateGeometry();
    placeContent();
}

void PanelScrollArea::setNarrowsToMinimum(bool narrows)
{
    m_narrowsToMinimum = narrows;
    placeContent();
}

void PanelScrollArea::setKeepsContentWidth(bool keeps)
{
    m_keepsContentWidth = keeps;
    updateGeometry();
}

void PanelScrollArea::setLeastWidth(int width)
{
    if (width != m_leastWidth) {
        m_leastWidth = width;
        updateGeometry();
    }
}

int PanelScrollArea::contentWidth() const
{
    const QWidget* content = widget();
    if (!content) {
        return 0;
    }
    return m_narrowsToMinimum
               ? content->minimumSizeHint().width()
               : qMax(content->sizeHint().width(), content->minimumSizeHint().width());
}

QSize PanelScrollArea::sizeHint() const
{
    const QWidget* content = widget();
    if (!content) {
        return QScrollArea::sizeHint();
    }
    QSize hint = content->sizeHint().expandedTo(content->minimumSizeHint());
    hint += QSize(2 * frameWidth(), 2 * frameWidth());
    // Room for a bar that may come: it must not take the width the texts need.
    if (m_directions & Qt::Vertical) {
        hint.rwidth() += verticalScrollBar()->sizeHint().width();
    } else if (m_scrollsAcross) {
        hint.rheight() += horizontalScrollBar()->sizeHint().height();
    }
    return hint;
}

QSize PanelScrollArea::minimumSizeHint() const
{
    const QWidget* content = widget();
    if (!content) {
        return QScrollArea::minimumSizeHint();
    }
    QSize need(m_keepsContentWidth ? contentWidth() : content->minimumSizeHint().width(),
               content->minimumSizeHint().height());
    need += QSize(2 * frameWidth(), 2 * frameWidth());
    if (m_directions & Qt::Horizontal) {
        need.setWidth(qMin(need.width(), least(Qt::Horizontal)));
    } else if (m_directions & Qt::Vertical) {
        need.rwidth() += verticalScrollBar()->sizeHint().width();
    }
    if (m_directions & Qt::Vertical) {
        need.setHeight(qMin(need.height(), least(Qt::Vertical)));
    } else if (m_scrollsAcross) {
        need.rheight() += horizontalScrollBar()->sizeHint().height();
    }
    need.setWidth(qMax(need.width(), m_leastWidth));
    return need;
}

bool PanelScrollArea::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == viewport() && event->type() == QEvent::ChildAdded) {
        auto* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType()) {
            child->installEventFilter(this);
        }
    } else if (watched == widget() && event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        placeContent();
    }
    return QScrollArea::eventFilter(watched, event);
}

void PanelScrollArea::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    placeContent();
}

bool PanelScrollArea::event(QEvent* event)
{
    const bool handled = QScrollArea::event(event);
    // The panel's own new size: its viewport may keep the size it had (a scroll bar that comes
    // takes what the panel grew by), and the content is placed for the room there is now.
    if (event->type() == QEvent::Resize) {
        placeContent();
    }
    return handled;
}

void PanelScrollArea::placeContent()
{
    QWidget* content = widget();
    if (!content) {
        return;
    }
    // Asked again while placing (the content's own layout answering its new size, a panel
    // resized on the way): placed once more with the room as it is then.
    if (m_placing) {
        m_placeAgain = true;
        return;
    }
    m_placing = true;
    do {
        m_placeAgain = false;
        placeContentOnce(content);
    } while (m_placeAgain);
    m_placing = false;
}

void PanelScrollArea::placeContentOnce(QWidget* content)
{
    const int narrowest = contentWidth();
    const QSize room = maximumViewportSize();
    const int barWidth = verticalScrollBar()->sizeHint().width();
    const int barHeight = horizontalScrollBar()->sizeHint().height();
    const bool across = m_directions & Qt::Horizontal;
    const bool down = m_directions & Qt::Vertical;

    // Each bar that shows takes room from the other direction: settle both in two rounds.
    bool barBeneath = false;
    bool barBeside = false;
    int width = room.width();
    int height = room.height();
    int needed = 0;
    for (int round = 0; round < 2; ++round) {
        width = room.width() - (barBeside ? barWidth : 0);
        barBeneath = across && narrowest > width;
        height = room.height() - (barBeneath ? barHeight : 0);
        const int shownWidth = across ? qMax(width, narrowest) : width;
        needed = content->minimumSizeHint().height();
        if (content->hasHeightForWidth()) {
            needed = qMax(needed, content->heightForWidth(shownWidth));
        }
        barBeside = down && needed > height;
    }
    width = room.width() - (barBeside ? barWidth : 0);
    content->resize(across ? qMax(width, narrowest) : width, down ? qMax(height, needed) : height);

    // A panel that does not scroll down is as high as its content at the width it has (content
    // that wraps into rows): it asks its place for that height.
    if (!down && content->hasHeightForWidth()) {
        const int wanted =
            qMax(content->heightForWidth(content->width()), content->minimumSizeHint().height()) +
            (barBeneath ? barHeight : 0) + 2 * frameWidth();
        if (wanted != minimumHeight()) {
            setMinimumHeight(wanted);
        }
    }

    if (barBeneath != m_scrollsAcross) {
        m_scrollsAcross = barBeneath;
        updateGeometry();
    }
}

int PanelScrollArea::least(Qt::Orientation) const
{
    return 6 * fontMetrics().height();
}

PanelScrollArea* PanelScrollArea::scrollAllBut(QWidget* panel, const QList<QWidget*>& commands,
                                               const QString& name)
{
    QLayout* rows = panel->layout();
    auto* area = new PanelScrollArea(Qt::Vertical);
    area->setObjectName(name);
    if (!rows) {
        return area;
    }
    QList<QWidget*> above;
    QList<QWidget*> beneath;
    bool leading = true;
    for (int i = 0; i < rows->count(); ++i) {
        QWidget* row = rows->itemAt(i)->widget();
        const bool command = row && commands.contains(row);
        leading = leading && command;
        if (command) {
            (leading ? above : beneath).append(row);
        }
    }
    for (QWidget* row : qAsConst(above) + beneath) {
        rows->removeWidget(row);
    }
    // The rest keeps its layout, margins beside the commands aside: the layout moves onto the
    // part that scrolls, with its widgets.
    const QMargins margins = rows->contentsMargins();
    rows->setContentsMargins(0, above.isEmpty() ? margins.top() : 0, 0,
                             beneath.isEmpty() ? margins.bottom() : 0);
    auto* body = new QWidget;
    body->setObjectName(name + QStringLiteral("Body"));
    body->setLayout(rows);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(margins.left(), above.isEmpty() ? 0 : margins.top(), margins.right(),
                               beneath.isEmpty() ? 0 : margins.bottom());
    column->setSpacing(rows->spacing());
    for (QWidget* row : qAsConst(above)) {
        column->addWidget(row);
    }
    column->addWidget(area, 1);
    for (QWidget* row : qAsConst(beneath)) {
        column->addWidget(row);
    }
    area->setWidget(body);
    return area;
}
