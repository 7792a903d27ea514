#ifndef LINEEDITMANAGER_H
#define LINEEDITMANAGER_H

#include <QLineEdit>

/// A line edit that also signals when the user leaves it for another widget (not for its
/// context menu or another window, which give the focus back), and tells whether the edit
/// under way is its own undo or redo.
class LineEditManager : public QLineEdit
{
    Q_OBJECT

public:
    explicit LineEditManager(QWidget* parent = nullptr);

    /// True while the editor undoes or redoes one of its edits: what that brings back was shown
    /// before, and is not typing.
    bool isRestoring() const { return m_restoring; }

    /// Room for the whole text when it is short (an address, a name), measured in the current
    /// font: beside a long title the field would otherwise shrink to a few characters.
    QSize minimumSizeHint() const override;

signals:
    void focusOut();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void restore(void (QLineEdit::*step)());

    bool m_restoring = false;
};

#endif
