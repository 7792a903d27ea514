#include "framework/panelscrollarea.h"

#include <QChildEvent>
#include <QEvent>
#include <QScrollBar>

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
    QSize need = content->minimumSizeHint();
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

void PanelScrollArea::placeContent()
{
    QWidget* content = widget();
    if (!content || m_placing) {
        return;
    }
    m_placing = true;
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
    m_placing = false;

    if (barBeneath != m_scrollsAcross) {
        m_scrollsAcross = barBeneath;
        updateGeometry();
    }
}

int PanelScrollArea::least(Qt::Orientation) const
{
    return 6 * fontMetrics().height();
}
