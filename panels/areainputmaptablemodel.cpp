#include "panels/areainputmaptablemodel.h"

#include <QSize>

AreaInputMapTableModel::AreaInputMapTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{}

int AreaInputMapTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

int AreaInputMapTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant AreaInputMapTableModel::data(const QModelIndex& index, int role) const
{
    if (!m_areaModel || !index.isValid() || index.model() != this || index.row() >= count()) {
        return QVariant();
    }
    const int row = index.row();
    switch (index.column()) {
        case InputNumberColumn:
            if (role == Qt::DisplayRole) {
                return tr("Input %0").arg(row);
            }
            break;
        case StateColumn:
            if (role == Qt::BackgroundRole) {
                return stateColor(row);
            }
            if (role == Qt::SizeHintRole) {
                return QSize(m_stateFieldWidth, m_stateFieldWidth);
            }
            break;
        case AreaNumberColumn:
            if (role == Qt::DisplayRole) {
                return tr("Area %0").arg(localArea(row));
            }
            if (role == Qt::EditRole) {
                return localArea(row);
            }
            break;
        case AreaImageColumn:
            if (role == Qt::SizeHintRole) {
                return m_areaModel->headerData(0, Qt::Horizontal, Qt::SizeHintRole);
            }
            if (role == AbstractAreaTableModel::LocalPreviewRole) {
                // The preview of the area this input selects, not of the row's own number.
                return m_areaModel->index(localArea(row), AbstractAreaTableModel::PreviewColumn)
                    .data(AbstractAreaTableModel::LocalPreviewRole);
            }
            break;
        default:
            break;
    }
    return QVariant();
}

QVariant AreaInputMapTableModel::headerData(int section, Qt::Orientation orientation,
                                            int role) const
{
    if (orientation != Qt::Horizontal) {
        return QVariant();
    }
    if (role == Qt::DisplayRole) {
        switch (section) {
            case InputNumberColumn:
                return tr("Area input");
            case AreaNumberColumn:
                return tr("Area number");
            case AreaImageColumn:
                return tr("Preview");
            default:
                return QVariant();
        }
    }
    if (role == Qt::SizeHintRole && section == StateColumn) {
        return QSize(m_stateFieldWidth, m_stateFieldWidth);
    }
    return QVariant();
}

Qt::ItemFlags AreaInputMapTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == AreaNumberColumn && index.row() > 0) {
        result |= Qt::ItemIsEditable;
    }
    return result;
}

bool AreaInputMapTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.model() != this ||
        index.column() != AreaNumberColumn || index.row() >= count()) {
        return false;
    }
    // A value that is no number at all must not become area 0.
    bool ok = false;
    const int area = value.toInt(&ok);
    if (!ok) {
        return false;
    }
    const int row = index.row();
    m_maps[row].first = area;
    emit dataChanged(this->index(row, AreaNumberColumn), this->index(row, AreaImageColumn),
                     {Qt::DisplayRole, AbstractAreaTableModel::LocalPreviewRole});
    emit dataChanged(this->index(row, StateColumn), this->index(row, StateColumn),
                     {Qt::BackgroundRole});
    return true;
}

int AreaInputMapTableModel::localArea(int input) const
{
    return input >= 0 && input < count() ? m_maps.at(input).first : 0;
}

int AreaInputMapTableModel::remoteArea(int input) const
{
    return input >= 0 && input < count() ? m_maps.at(input).second : 0;
}

QVector<int> AreaInputMapTableModel::localMaps() const
{
    QVector<int> maps;
    maps.reserve(count());
    for (const Entry& entry : m_maps) {
        maps.append(entry.first);
    }
    return maps;
}

bool AreaInputMapTableModel::isDirty() const
{
    for (const Entry& entry : m_maps) {
        if (entry.first != entry.second) {
            return true;
        }
    }
    return false;
}

bool AreaInputMapTableModel::isDirty(int number) const
{
    return isPerRowNumber(number) && m_maps.at(number).first != m_maps.at(number).second;
}

bool AreaInputMapTableModel::isDefault() const
{
    for (int i = 0; i < count(); ++i) {
        if (m_maps.at(i).first != i) {
            return false;
        }
    }
    return true;
}

bool AreaInputMapTableModel::isDefault(int number) const
{
    return !isPerRowNumber(number) || m_maps.at(number).first == number;
}

QColor AreaInputMapTableModel::stateColor(int row) const
{
    const bool dirty = row >= 0 && row < count() && m_maps.at(row).first != m_maps.at(row).second;
    return dirty ? m_dirtyColor : m_cleanColor;
}

void AreaInputMapTableModel::setAreaModel(AreaTableModel* model)
{
    if (m_areaModel == model) {
        return;
    }
    if (m_areaModel) {
        disconnect(m_areaModel, nullptr, this, nullptr);
    }
    m_areaModel = model;
    if (!model) {
        return;
    }
    beginResetModel();
    rebuild();
    setDirtyColor(model->dirtyColor());
    setCleanColor(model->cleanColor());
    setStateFieldWidth(model->stateFieldWidth());
    endResetModel();
    connect(model, &QAbstractItemModel::dataChanged, this,
            &AreaInputMapTableModel::followAreaPreviews);
    connect(model, &QAbstractItemModel::modelReset, this, &AreaInputMapTableModel::initialize);
    connect(model, &QAbstractItemModel::rowsInserted, this, &AreaInputMapTableModel::resetToAreas);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &AreaInputMapTableModel::resetToAreas);
}

void AreaInputMapTableModel::followAreaPreviews(const QModelIndex&, const QModelIndex&,
                                                const QVector<int>& roles)
{
    // Any input may select the area whose picture changed, so the whole column repaints.
    if (roles.contains(AbstractAreaTableModel::LocalPreviewRole) && count() > 0) {
        emit dataChanged(index(0, AreaImageColumn), index(count() - 1, AreaImageColumn),
                         {AbstractAreaTableModel::LocalPreviewRole});
    }
}

void AreaInputMapTableModel::rebuild()
{
    m_maps.clear();
    const int areas = m_areaModel ? m_areaModel->rowCount() : 0;
    m_maps.reserve(areas);
    for (int i = 0; i < areas; ++i) {
        m_maps.append(Entry(i, i));
    }
}

void AreaInputMapTableModel::resetToAreas()
{
    beginResetModel();
    rebuild();
    endResetModel();
}

void AreaInputMapTableModel::initialize()
{
    resetToAreas();
}

void AreaInputMapTableModel::announceAll()
{
    if (count() > 0) {
        emit dataChanged(index(0, StateColumn), index(count() - 1, AreaImageColumn), {});
    }
}

void AreaInputMapTableModel::announceRow(int row)
{
    emit dataChanged(index(row, StateColumn), index(row, AreaImageColumn), {});
}

template <typename Change>
void AreaInputMapTableModel::changeAll(Change change)
{
    for (int i = 0; i < count(); ++i) {
        change(i, m_maps[i]);
    }
    announceAll();
}

template <typename Change>
void AreaInputMapTableModel::changeRow(int number, Change change)
{
    if (!isPerRowNumber(number)) {
        return;
    }
    change(number, m_maps[number]);
    announceRow(number);
}

void AreaInputMapTableModel::setLocalMaps(const QVector<int>& maps)
{
    if (maps.size() != count()) {
        return;
    }
    changeAll([&maps](int i, Entry& entry) { entry.first = maps.at(i); });
}

void AreaInputMapTableModel::setRemoteMaps(const QVector<int>& maps)
{
    if (maps.size() != count()) {
        return;
    }
    changeAll([&maps](int i, Entry& entry) { entry.second = maps.at(i); });
}

void AreaInputMapTableModel::setDefault()
{
    changeAll([](int i, Entry& entry) { entry.first = i; });
}

void AreaInputMapTableModel::setDefault(int number)
{
    changeRow(number, [](int i, Entry& entry) { entry.first = i; });
}

void AreaInputMapTableModel::reset()
{
    changeAll([](int, Entry& entry) { entry.first = entry.second; });
}

void AreaInputMapTableModel::reset(int number)
{
    changeRow(number, [](int, Entry& entry) { entry.first = entry.second; });
}

void AreaInputMapTableModel::clean()
{
    changeAll([](int, Entry& entry) { entry.second = entry.first; });
}

void AreaInputMapTableModel::clean(int number)
{
    changeRow(number, [](int, Entry& entry) { entry.second = entry.first; });
}

void AreaInputMapTableModel::init()
{
    changeAll([](int i, Entry& entry) { entry = Entry(i, i); });
}

void AreaInputMapTableModel::init(int number)
{
    changeRow(number, [](int i, Entry& entry) { entry = Entry(i, i); });
}

void AreaInputMapTableModel::setStateFieldWidth(int stateFieldWidth)
{
    if (m_stateFieldWidth == stateFieldWidth) {
        return;
    }
    m_stateFieldWidth = stateFieldWidth;
    if (count() > 0) {
        emit dataChanged(index(0, StateColumn), index(count() - 1, StateColumn), {});
    }
    emit stateFieldWidthChanged(stateFieldWidth);
}

void AreaInputMapTableModel::setDirtyColor(const QColor& dirtyColor)
{
    if (m_dirtyColor == dirtyColor) {
        return;
    }
    m_dirtyColor = dirtyColor;
    if (count() > 0) {
        emit dataChanged(index(0, StateColumn), index(count() - 1, StateColumn), {});
    }
    emit dirtyColorChanged(dirtyColor);
}

void AreaInputMapTableModel::setCleanColor(const QColor& cleanColor)
{
    if (m_cleanColor == cleanColor) {
        return;
    }
    m_cleanColor = cleanColor;
    if (count() > 0) {
        emit dataChanged(index(0, StateColumn), index(count() - 1, StateColumn), {});
    }
    emit cleanColorChanged(cleanColor);
}
