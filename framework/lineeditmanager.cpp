#include "framework/lineeditmanager.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScopedValueRollback>

LineEditManager::LineEditManager(QWidget* parent)
    : QLineEdit(parent)
{}

void LineEditManager::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // The field is left only when the focus goes elsewhere in its window. Its own context menu,
    // another window taking the activation (a progress overlay, a box, another program) give it
    // back as they close: the rules run on leaving warned there, and again at the real leave.
    const Qt::FocusReason reason = event->reason();
    if (event->type() == QEvent::FocusOut && reason != Qt::PopupFocusReason &&
        reason != Qt::ActiveWindowFocusReason) {
        emit focusOut();
    }
}

void LineEditManager::keyPressEvent(QKeyEvent* event)
{
    const QScopedValueRollback<bool> restoring(
        m_restoring, event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo));
    QLineEdit::keyPressEvent(event);
}

void LineEditManager::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    // The menu's Undo and Redo call the editor's slots directly; they go through restore()
    // instead, as the keys do.
    const QList<QAction*> actions = menu->actions();
    for (QAction* action : actions) {
        if (disconnect(action, SIGNAL(triggered()), this, SLOT(undo()))) {
            connect(action, &QAction::triggered, this, [this] { restore(&QLineEdit::undo); });
        } else if (disconnect(action, SIGNAL(triggered()), this, SLOT(redo()))) {
            connect(action, &QAction::triggered, this, [this] { restore(&QLineEdit::redo); });
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void LineEditManager::restore(void (QLineEdit::*step)())
{
    const QScopedValueRollback<bool> restoring(m_restoring, true);
    (this->*step)();
}
