#include "framework/scrollwheelguard.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QWidget>

ScrollWheelGuard::ScrollWheelGuard(QObject* parent)
    : QObject(parent)
{}

bool ScrollWheelGuard::isGuarded(const QWidget* widget)
{
    if (!widget || (!qobject_cast<const QComboBox*>(widget) &&
                    !qobject_cast<const QAbstractSpinBox*>(widget))) {
        return false;
    }
    for (const QWidget* above = widget->parentWidget(); above; above = above->parentWidget()) {
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(above)) {
            // Only what it scrolls: its own scroll bars and corner widgets are not.
            return area->viewport() && area->viewport()->isAncestorOf(widget);
        }
        if (above->isWindow()) {
            return false;
        }
    }
    return false;
}

bool ScrollWheelGuard::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Wheel && type != QEvent::Polish && type != QEvent::Show) {
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!isGuarded(widget)) {
        return false;
    }
    if (type != QEvent::Wheel) {
        // A box that took the focus from the wheel would then take the wheel itself: the
        // toolkit hands the focus on before anyone sees the wheel. Checked whenever it shows,
        // as a box is often put into its scrolling panel after it was first polished.
        if (widget->focusPolicy() == Qt::WheelFocus) {
            widget->setFocusPolicy(Qt::StrongFocus);
        }
        return false;
    }
    if (widget->hasFocus()) {
        return false;
    }
    // Not taken here: the toolkit offers the wheel to the boxes' parents, up to the panel that
    // scrolls.
    event->ignore();
    return true;
}
