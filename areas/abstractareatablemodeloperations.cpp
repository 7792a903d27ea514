#include <algorithm>

#include "areas/abstractareatablemodel.h"

bool AbstractAreaTableModel::areAllLocalAreasUnset() const
{
    for (int row = 0; row < rowCount(); ++row) {
        if (!isAreaUnset(row)) {
            return false;
        }
    }
    return true;
}

bool AbstractAreaTableModel::anyDiffersFromSensorCopy() const
{
    for (int row = 0; row < rowCount(); ++row) {
        if (differsFromSensorCopy(row)) {
            return true;
        }
    }
    return false;
}

bool AbstractAreaTableModel::hasChangedAreas() const
{
    for (int row = 0; row < rowCount(); ++row) {
        if (isAreaChanged(row)) {
            return true;
        }
    }
    return false;
}

void AbstractAreaTableModel::setItemCount(int count)
{
    const int rows = rowCount();
    if (rows > count) {
        // Rows go from the end: each area's contents must stay under its own number.
        const int first = std::max(count, 0);
        removeRows(first, rows - first);
    } else if (rows < count) {
        insertRows(rows, count - rows);
    }
    for (int row = 0; row < rowCount(); ++row) {
        setAreaId(row, row);
    }
}

void AbstractAreaTableModel::copyArea(int index)
{
    if (!isRowValid(index)) {
        return;
    }
    m_copyBuffer = localContent(index);
    announceRow(index);
}

void AbstractAreaTableModel::cutArea(int index)
{
    if (!isRowValid(index)) {
        return;
    }
    m_copyBuffer = localContent(index);
    deleteLocalArea(index);
    announceRow(index);
}

void AbstractAreaTableModel::pasteArea(int index)
{
    setLocalContent(index, m_copyBuffer);
}

void AbstractAreaTableModel::pasteAllAreas()
{
    // The laser-off and output-demo areas are never edited; a paste would stick for good since
    // nothing may undo or write them.
    for (int row = 1; row < rowCount(); ++row) {
        if (isAreaEditable(row)) {
            pasteArea(row);
        }
    }
    announceAllRows();
}

void AbstractAreaTableModel::deleteLocalAreas()
{
    for (int row = 0; row < rowCount(); ++row) {
        deleteLocalArea(row);
    }
    announceAllRows();
}

void AbstractAreaTableModel::deleteRemoteAreas()
{
    for (int row = 0; row < rowCount(); ++row) {
        deleteRemoteArea(row);
    }
    announceAllRows();
}

void AbstractAreaTableModel::resetCopyBuffer()
{
    if (m_copyBuffer.isEmpty()) {
        return;
    }
    m_copyBuffer.clear();
    announceAllRows();
}
