#include "framework/lineeditmanager.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// A text up to this long is kept whole; a longer one may scroll in its field as in any other.
constexpr int kWholeTextLength = 24;
// The line edit's own room on each side of its text, inside its frame (fixed in Qt).
constexpr int kInnerMargin = 2;

}  // namespace

LineEditManager::LineEditManager(QWidget* parent)
    : QLineEdit(parent)
{
    // Its least width follows the text it shows.
    connect(this, &QLineEdit::textChanged, this, &QWidget::updateGeometry);
}

QSize LineEditManager::minimumSizeHint() const
{
    QSize hint = QLineEdit::minimumSizeHint();
    const QString shown = displayText();
    if (shown.isEmpty() || shown.size() > kWholeTextLength) {
        return hint;
    }
    ensurePolished();
    const QMargins text = textMargins();
    const QMargins contents = contentsMargins();
    // The text, the cursor after it, and the margins the line edit keeps around its text.
    const int width = fontMetrics().horizontalAdvance(shown) + 1 + 2 * kInnerMargin + text.left() +
                      text.right() + contents.left() + contents.right();
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QSize framed =
        style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, hint.height()), this);
    hint.setWidth(qMax(hint.width(), framed.width()));
    return hint;
}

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
