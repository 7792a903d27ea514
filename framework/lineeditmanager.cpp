#include "framework/lineeditmanager.h"

#include <QFocusEvent>

LineEditManager::LineEditManager(QWidget* parent)
    : QLineEdit(parent)
{}

void LineEditManager::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (event->type() == QEvent::FocusOut) {
        emit focusOut();
    }
}
