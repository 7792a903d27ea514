#include "areas/areatablemodel.h"

#include <QJsonObject>

#include "areas/areaobject.h"
#include "areas/areapreview.h"

AreaTableModel::AreaTableModel(QObject* parent)
    : AbstractAreaTableModel(parent)
    , m_regionColorModel(AreaObject::defaultColorModel())
    , m_previewDisabledCondition([](AreaObject* area) { return area->id() == 0; })
    , m_previewDemoCondition([](AreaObject* area) { return area->isOutputDemo(); })
{}

AreaTableModel::~AreaTableModel()
{
    // Rows die with the table; none of them may report to it on the way.
    for (const ItemPointer& item : qAsConst(m_items)) {
        disconnect(item.data(), nullptr, this, nullptr);
    }
}

int AreaTableModel::rowCount(const QModelIndex& parent) const
{
    // A table has no children below its cells; item views and model checks rely on it.
    return parent.isValid() ? 0 : m_items.size();
}

int AreaTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(ColumnCount);
}

QVariant AreaTableModel::data(const QModelIndex& index, int role) const
{
    if (index.isValid() && index.model() == this) {
        AreaTableItem* item = itemAt(index.row());
        if (item && index.column() == LabelColumn && role == Qt::DisplayRole) {
            return item->label(AreaTableItem::LocalAreaType);
        }
        if (item && index.column() == PreviewColumn && role == LocalPreviewRole) {
            return QVariant::fromValue(item->preview(AreaTableItem::LocalAreaType).data());
        }
        if (item && index.column() == PreviewColumn && role == RemotePreviewRole) {
            return QVariant::fromValue(item->preview(AreaTableItem::RemoteAreaType).data());
        }
    }
    return AbstractAreaTableModel::data(index, role);
}

AreaTableItem* AreaTableModel::itemAt(int row) const
{
    return row >= 0 && row < m_items.size() ? m_items.at(row).data() : nullptr;
}

QSharedPointer<AreaTableItem> AreaTableModel::createItem(int id)
{
    using Type = AreaTableItem::AreaType;
    ItemPointer item(new AreaTableItem(nullptr, m_regionFactory));
    item->beginUpdate(AreaTableItem::AllAreaType);
    item->setPreviewDisabledCondition(m_previewDisabledCondition);
    item->setPreviewDemoCondition(m_previewDemoCondition);
    item->setId(id);
    item->setMaxUndoSize(maxUndoSize());
    item->setRotationOffset(m_rotationOffset);
    item->setMirrored(m_mirrored);
    item->setFieldOfView(fieldOfView());
    item->setMinRange(minRange());
    item->setMaxRange(maxRange());
    // Both copies: a read copies the remote into the local, resolution included.
    item->setRangeResolution(rangeResolution());
    item->setSupportsDetached(supportsDetached());
    item->setParametersModel(m_parametersModel);
    item->setRegionParametersModel(m_regionParametersModel);
    item->setParameterGlobal(m_localParameterGlobal, Type::LocalAreaType);
    item->setRegionColorModel(m_regionColorModel);
    item->setRegionCount(m_regionCount);
    item->setMaxSections(m_maxSections);
    item->setOutputDemoAreas(m_outputDemoAreas);
    item->setSectionsSupport(m_sectionsSupport);
    item->setExcludedSupport(m_excludedSupport);
    item->setRegionLabel(m_regionLabel);
    item->endUpdate(AreaTableItem::AllAreaType);
    return item;
}

void AreaTableModel::connectItem(AreaTableItem* item)
{
    using Type = AreaTableItem::AreaType;
    connect(item, &AreaTableItem::areaChanged, this, [this, item](Type type) {
        const int row = rowOf(item);
        if (row < 0) {
            return;
        }
        if (type == Type::LocalAreaType) {
            announceCell(row, LabelColumn, {Qt::DisplayRole});
            announceCell(row, StateColumn, {Qt::BackgroundRole});
        } else {
            announceCell(row, StateColumn, {Qt::BackgroundRole});
            announceRow(row);
        }
    });
    const auto announceState = [this, item]() {
        const int row = rowOf(item);
        if (row >= 0) {
            announceCell(row, StateColumn, {Qt::BackgroundRole});
        }
    };
    connect(item, &AreaTableItem::errorChanged, this, announceState);
    connect(item, &AreaTableItem::uncommittedChanged, this, announceState);
    connect(item, &AreaTableItem::previewChanged, this, [this, item](Type type) {
        const int row = rowOf(item);
        if (row >= 0 && type == Type::LocalAreaType) {
            announceCell(row, PreviewColumn, {LocalPreviewRole});
        }
    });
    connect(item, &AreaTableItem::undoStackChanged, this, [this, item](Type type) {
        const int row = rowOf(item);
        if (row >= 0 && type == Type::LocalAreaType) {
            announceRow(row);
        }
    });
    connect(item, &AreaTableItem::hiddenChanged, this, [this, item](bool hidden) {
        const int row = rowOf(item);
        if (row >= 0) {
            emit rowHiddenStateChanged(row, hidden);
        }
    });
}

int AreaTableModel::rowOf(AreaTableItem* item) const
{
    const int row = item->id(AreaTableItem::LocalAreaType);
    if (itemAt(row) == item) {
        return row;
    }
    // Between an insertion and the renumbering after it, ids lag behind the positions.
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i).data() == item) {
            return i;
        }
    }
    return -1;
}

void AreaTableModel::renumber()
{
    for (int row = 0; row < m_items.size(); ++row) {
        m_items.at(row)->setId(row, AreaTableItem::AllAreaType);
    }
}

bool AreaTableModel::insertRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || row < 0 || row > m_items.size() || count < 1) {
        return false;
    }
    beginInsertRows(QModelIndex(), row, row + count - 1);
    for (int i = 0; i < count; ++i) {
        ItemPointer item = createItem(row + i);
        // A row added inside an open batch joins it, so that closing the batch balances.
        if (updateDepth() > 0) {
            item->beginUpdate(AreaTableItem::AllAreaType);
        }
        m_items.insert(row + i, item);
        connectItem(item.data());
    }
    endInsertRows();
    renumber();
    return true;
}

bool AreaTableModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || row < 0 || count < 1 || row + count - 1 >= m_items.size()) {
        return false;
    }
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    for (int i = 0; i < count; ++i) {
        disconnect(m_items.at(row + i).data(), nullptr, this, nullptr);
    }
    m_items.remove(row, count);
    endRemoveRows();
    renumber();
    return true;
}

bool AreaTableModel::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                              const QModelIndex& destinationParent, int destinationChild)
{
    if (sourceParent.isValid() || destinationParent.isValid() || destinationChild < 0 ||
        count < 1 || sourceRow < 0 || sourceRow + count > m_items.size()) {
        return false;
    }
    // destinationChild is where the first moved area ends up; the item model wants the row
    // before which they go, counted before the move.
    const int last = sourceRow + count - 1;
    const int announced = destinationChild > last ? destinationChild + count : destinationChild;
    if (announced > m_items.size() || destinationChild + count > m_items.size() ||
        !beginMoveRows(QModelIndex(), sourceRow, last, QModelIndex(), announced)) {
        return false;
    }
    const QVector<ItemPointer> moved = m_items.mid(sourceRow, count);
    m_items.remove(sourceRow, count);
    for (int i = 0; i < count; ++i) {
        m_items.insert(destinationChild + i, moved.at(i));
    }
    endMoveRows();
    renumber();
    return true;
}

void AreaTableModel::forEachItem(const std::function<void(AreaTableItem*)>& func)
{
    for (const ItemPointer& item : qAsConst(m_items)) {
        func(item.data());
    }
}

void AreaTableModel::updateStarted()
{
    forEachItem([](AreaTableItem* item) { item->beginUpdate(AreaTableItem::AllAreaType); });
}

void AreaTableModel::updateFinished()
{
    forEachItem([](AreaTableItem* item) { item->endUpdate(AreaTableItem::AllAreaType); });
}
