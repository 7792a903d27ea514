#ifndef UNDOREDOSUPPORT_H
#define UNDOREDOSUPPORT_H

#include <QString>
#include <QStringList>

/// Linear undo and redo over text snapshots of the deriving object's state.
class UndoRedoSupport
{
public:
    UndoRedoSupport() = default;
    UndoRedoSupport(const UndoRedoSupport& other) = default;
    virtual ~UndoRedoSupport() = default;
    virtual UndoRedoSupport& operator=(const UndoRedoSupport& other);

    /// The most snapshots kept; a negative count keeps none, like 0. Snapshots beyond a smaller
    /// limit are dropped at the next `saveUndoState`.
    void setUndoLimit(int count);
    int undoLimit() const { return m_undoLimit; }

    bool canUndo() const;
    bool canRedo() const;
    void undo();
    void redo();
    /// Records the current state after a finished change; does nothing while a snapshot is
    /// being applied, and keeps the steps to redo when the state equals the current snapshot.
    void saveUndoState();
    /// Starts the history again with the current state as its only snapshot.
    void resetUndoOperation();

    bool isRestoring() const { return m_restoring; }

    /// The snapshots and the place among them.
    struct History
    {
        QStringList snapshots;
        int currentIndex = -1;
    };
    History history() const;
    /// Gives back a history taken earlier, dropping what was recorded since.
    void restoreHistory(const History& history);

protected:
    virtual QString takeContent() = 0;
    virtual void applyContent(const QString& snapshot) = 0;
    virtual bool isUndoRedoEnabled() const = 0;
    virtual void undoStateChanged() = 0;

private:
    void step(int delta);

    int m_currentIndex = -1;
    QStringList m_snapshots;
    int m_undoLimit = 50;
    bool m_restoring = false;
};

#endif
