#include "framework/undoredosupport.h"

#include <algorithm>

UndoRedoSupport& UndoRedoSupport::operator=(const UndoRedoSupport& other)
{
    if (this != &other) {
        m_currentIndex = other.m_currentIndex;
        m_snapshots = other.m_snapshots;
        m_undoLimit = other.m_undoLimit;
        m_restoring = other.m_restoring;
    }
    return *this;
}

void UndoRedoSupport::setUndoLimit(int count)
{
    m_undoLimit = count;
}

bool UndoRedoSupport::canUndo() const
{
    return isUndoRedoEnabled() && m_currentIndex > 0 && m_currentIndex < m_snapshots.size();
}

bool UndoRedoSupport::canRedo() const
{
    return isUndoRedoEnabled() && m_currentIndex >= 0 && m_currentIndex + 1 < m_snapshots.size();
}

void UndoRedoSupport::undo()
{
    if (canUndo()) {
        step(-1);
    }
}

void UndoRedoSupport::redo()
{
    if (canRedo()) {
        step(1);
    }
}

void UndoRedoSupport::step(int delta)
{
    m_restoring = true;
    m_currentIndex += delta;
    applyContent(m_snapshots.at(m_currentIndex));
    m_restoring = false;
    undoStateChanged();
}

void UndoRedoSupport::saveUndoState()
{
    if (m_restoring) {
        return;
    }
    // Compared before anything is dropped: a change notice that leaves the text as it was (a
    // handle clicked without moving) must not cost the user the steps they could redo.
    const QString text = takeContent();
    if (m_currentIndex >= 0 && m_currentIndex < m_snapshots.size() &&
        m_snapshots.at(m_currentIndex) == text) {
        return;
    }
    while (m_currentIndex + 1 < m_snapshots.size()) {
        m_snapshots.removeLast();
    }
    m_snapshots.append(text);
    ++m_currentIndex;
    // A negative limit would otherwise ask to remove from an already empty list.
    const int limit = std::max(0, m_undoLimit);
    while (m_snapshots.size() > limit) {
        m_snapshots.removeFirst();
        --m_currentIndex;
    }
    undoStateChanged();
}

UndoRedoSupport::History UndoRedoSupport::history() const
{
    return {m_snapshots, m_currentIndex};
}

void UndoRedoSupport::restoreHistory(const History& history)
{
    m_snapshots = history.snapshots;
    m_currentIndex = history.currentIndex;
    undoStateChanged();
}

void UndoRedoSupport::resetUndoOperation()
{
    m_currentIndex = -1;
    m_snapshots.clear();
    saveUndoState();
}
