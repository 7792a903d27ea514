#include "framework/firstshowdockwidget.h"

#include <QEvent>

FirstShowDockWidget::FirstShowDockWidget(QWidget* parent)
    : QDockWidget(parent)
{}

void FirstShowDockWidget::setBeforeFirstShow(std::function<void(QDockWidget*)> prepare)
{
    m_prepare = std::move(prepare);
}

void FirstShowDockWidget::setVisible(bool visible)
{
    if (visible) {
        prepareOnce();
    }
    QDockWidget::setVisible(visible);
}

// A dock not hidden shows with its window, without a call of its own.
bool FirstShowDockWidget::event(QEvent* event)
{
    if (event->type() == QEvent::Show) {
        prepareOnce();
    }
    return QDockWidget::event(event);
}

void FirstShowDockWidget::prepareOnce()
{
    if (m_prepare) {
        // Taken first: what it does may show the dock again.
        const std::function<void(QDockWidget*)> prepare = std::move(m_prepare);
        m_prepare = nullptr;
        prepare(this);
    }
}
