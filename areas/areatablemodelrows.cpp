#include <algorithm>

#include "areas/areaobject.h"
#include "areas/areapreview.h"
#include "areas/areatablemodel.h"

namespace {

constexpr AreaTableItem::AreaType kLocal = AreaTableItem::LocalAreaType;
constexpr AreaTableItem::AreaType kRemote = AreaTableItem::RemoteAreaType;

}  // namespace

// The sensor takes nothing into its laser-off area or its output-demo areas: what the window
// holds there is no change waiting for a write, and marking it so left it marked for good.
bool AreaTableModel::isAreaChanged(int row) const
{
    const AreaTableItem* item = itemAt(row);
    return item && (item->isChanged() || item->isUncommitted()) &&
           !item->isLaserOffOrOutputDemo(kLocal);
}

bool AreaTableModel::differsFromSensorCopy(int row) const
{
    const AreaTableItem* item = itemAt(row);
    return item && item->isChanged();
}

bool AreaTableModel::hasAreaError(int row) const
{
    const AreaTableItem* item = itemAt(row);
    return item && item->error();
}

bool AreaTableModel::isAreaEditable(int row) const
{
    const AreaTableItem* item = itemAt(row);
    return item && !item->isLaserOffOrOutputDemo(kLocal);
}

bool AreaTableModel::isAreaUnset(int row) const
{
    const AreaTableItem* item = itemAt(row);
    return item && item->area(kLocal)->isUnset();
}

bool AreaTableModel::canUndo(int row) const
{
    const AreaTableItem* item = itemAt(row);
    return item && item->area(kLocal)->canUndo() && item->area(kLocal)->isEnabled();
}

bool AreaTableModel::canRedo(int row) const
{
    const AreaTableItem* item = itemAt(row);
    return item && item->area(kLocal)->canRedo() && item->area(kLocal)->isEnabled();
}

bool AreaTableModel::isAreaHidden(int row) const
{
    const AreaTableItem* item = itemAt(row);
    return item && item->isHidden();
}

QString AreaTableModel::localContent(int row) const
{
    const AreaTableItem* item = itemAt(row);
    return item ? item->content(kLocal) : QString();
}

QString AreaTableModel::remoteContent(int row) const
{
    const AreaTableItem* item = itemAt(row);
    return item ? item->content(kRemote) : QString();
}

void AreaTableModel::setLocalContent(int row, const QString& content)
{
    AreaTableItem* item = itemAt(row);
    if (!item) {
        return;
    }
    item->setContent(content, kLocal);
    setRegionCount(row, item->area(kLocal)->size());
}

void AreaTableModel::setRemoteContent(int row, const QString& content)
{
    AreaTableItem* item = itemAt(row);
    if (!item) {
        return;
    }
    item->setContent(content, kRemote);
    setRegionCount(row, item->area(kRemote)->size());
}

void AreaTableModel::setRegionCount(int index, int count, AreaTableItem::AreaTypes type)
{
    if (count == m_regionCount) {
        return;
    }
    m_regionCount = count;
    if (AreaTableItem* item = itemAt(index)) {
        item->setRegionCount(count, type);
    }
}

void AreaTableModel::setRegionCount(int index, int count)
{
    setRegionCount(index, count, AreaTableItem::AllAreaType);
}

QSharedPointer<AreaObject> AreaTableModel::localArea(int row) const
{
    const AreaTableItem* item = itemAt(row);
    return item ? item->area(kLocal) : QSharedPointer<AreaObject>();
}

QSharedPointer<AreaObject> AreaTableModel::remoteArea(int row) const
{
    const AreaTableItem* item = itemAt(row);
    return item ? item->area(kRemote) : QSharedPointer<AreaObject>();
}

QSharedPointer<AreaPreview> AreaTableModel::localPreview(int row) const
{
    const AreaTableItem* item = itemAt(row);
    return item ? item->preview(kLocal) : QSharedPointer<AreaPreview>();
}

QSharedPointer<AreaPreview> AreaTableModel::remotePreview(int row) const
{
    const AreaTableItem* item = itemAt(row);
    return item ? item->preview(kRemote) : QSharedPointer<AreaPreview>();
}

void AreaTableModel::forEach(const std::function<void(AreaTableItem*)>& func) const
{
    for (const ItemPointer& item : m_items) {
        func(item.data());
    }
}

void AreaTableModel::forEachLocal(const std::function<void(AreaObject*)>& func) const
{
    forEach([&func](AreaTableItem* item) { func(item->area(kLocal).data()); });
}

void AreaTableModel::forEachRemote(const std::function<void(AreaObject*)>& func) const
{
    forEach([&func](AreaTableItem* item) { func(item->area(kRemote).data()); });
}

bool AreaTableModel::isRemoteRegionParametersGlobalCompatible() const
{
    return std::all_of(m_items.begin(), m_items.end(), [](const ItemPointer& item) {
        return item->area(kRemote)->isRegionParametersGlobalCompatible();
    });
}

bool AreaTableModel::isLocalRegionParametersGlobalCompatible() const
{
    return std::all_of(m_items.begin(), m_items.end(), [](const ItemPointer& item) {
        return item->area(kLocal)->isRegionParametersGlobalCompatible();
    });
}

void AreaTableModel::setAreaHidden(int index, bool state)
{
    if (AreaTableItem* item = itemAt(index)) {
        item->setHidden(state);
    }
}

void AreaTableModel::resetAreaHidden()
{
    forEachItem([](AreaTableItem* item) { item->setHidden(false); });
}

bool AreaTableModel::rotateAll(double degrees)
{
    // Asked of every row first: a refusal in a later row must not leave the earlier ones turned.
    if (!canRotateAll(degrees)) {
        return false;
    }
    forEachItem([degrees](AreaTableItem* item) { item->rotate(degrees, kLocal); });
    return true;
}

bool AreaTableModel::canRotateAll(double degrees) const
{
    return std::all_of(m_items.begin(), m_items.end(), [degrees](const ItemPointer& item) {
        return item->canRotate(degrees, kLocal);
    });
}

void AreaTableModel::deleteLocalArea(int index)
{
    if (AreaTableItem* item = itemAt(index)) {
        item->reset(kLocal);
    }
}

void AreaTableModel::deleteRemoteArea(int index)
{
    if (AreaTableItem* item = itemAt(index)) {
        item->reset(kRemote);
    }
}

void AreaTableModel::undo(int index)
{
    if (AreaTableItem* item = itemAt(index)) {
        item->undo(kLocal);
    }
}

void AreaTableModel::redo(int index)
{
    if (AreaTableItem* item = itemAt(index)) {
        item->redo(kLocal);
    }
}

void AreaTableModel::cleanArea(int id)
{
    if (AreaTableItem* item = itemAt(id)) {
        item->localToRemoteArea();
        announceRow(id);
    }
}

void AreaTableModel::cleanAreas()
{
    forEachItem([](AreaTableItem* item) { item->localToRemoteArea(); });
    announceAllRows();
}

void AreaTableModel::resetArea(int index)
{
    if (AreaTableItem* item = itemAt(index)) {
        item->remoteToLocalArea();
        announceRow(index);
    }
}

void AreaTableModel::resetAreas()
{
    forEachItem([](AreaTableItem* item) { item->remoteToLocalArea(); });
    announceAllRows();
}

void AreaTableModel::setAreaId(int index, int id)
{
    if (AreaTableItem* item = itemAt(index)) {
        item->setId(id, AreaTableItem::AllAreaType);
    }
}

void AreaTableModel::resetUndoState()
{
    forEachItem([](AreaTableItem* item) { item->resetUndoOperation(AreaTableItem::AllAreaType); });
}

void AreaTableModel::setError(int index, bool state)
{
    if (AreaTableItem* item = itemAt(index)) {
        item->setError(state);
    }
}

void AreaTableModel::setUncommitted(int index, bool state)
{
    if (AreaTableItem* item = itemAt(index)) {
        item->setUncommitted(state);
    }
}

void AreaTableModel::clearErrors()
{
    forEachItem([](AreaTableItem* item) { item->setError(false); });
}

void AreaTableModel::lockErrorState()
{
    forEachItem([](AreaTableItem* item) { item->lockErrorState(); });
}

void AreaTableModel::unlockErrorState()
{
    forEachItem([](AreaTableItem* item) { item->unlockErrorState(); });
}
