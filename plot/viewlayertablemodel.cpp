#include "plot/viewlayertablemodel.h"

#include <QFont>
#include <QSize>

#include "areas/areatablemodel.h"

ViewLayerTableModel::ViewLayerTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{}

void ViewLayerTableModel::setAreaModel(AreaTableModel* model)
{
    if (model == m_areaModel) {
        return;
    }
    if (m_areaModel) {
        disconnect(m_areaModel, nullptr, this, nullptr);
    }
    // A reset of the old table that never ended is ended by this one.
    if (!m_resetting) {
        beginResetModel();
    }
    m_resetting = false;
    m_areaModel = model;
    if (m_areaModel) {
        m_hiddenRows.clear();
        connectAreaModel();
    }
    endResetModel();
}

void ViewLayerTableModel::connectAreaModel()
{
    AreaTableModel* model = m_areaModel;
    connect(model, &QAbstractItemModel::dataChanged, this, &ViewLayerTableModel::areaDataChanged);
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this,
            &ViewLayerTableModel::areaAboutToBeReset);
    connect(model, &QAbstractItemModel::modelReset, this, &ViewLayerTableModel::areaReset);
    // The area table is flat: its parents are all the invalid index, as are ours.
    connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex&, int first, int last) {
                beginInsertRows(QModelIndex(), first, last);
            });
    connect(model, &QAbstractItemModel::rowsInserted, this, [this] { endInsertRows(); });
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) {
                beginRemoveRows(QModelIndex(), first, last);
            });
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { endRemoveRows(); });
    // Reordered areas take their layers along; otherwise a row would show another area's
    // picture in views that keep indexes.
    connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this,
            [this](const QModelIndex&, int first, int last, const QModelIndex&, int destination) {
                beginMoveRows(QModelIndex(), first, last, QModelIndex(), destination);
            });
    connect(model, &QAbstractItemModel::rowsMoved, this, [this] { endMoveRows(); });
    // A table that goes away leaves no rows behind; views must hear of it.
    connect(model, &QObject::destroyed, this, [this] {
        beginResetModel();
        m_resetting = false;
        endResetModel();
    });
}

void ViewLayerTableModel::areaDataChanged()
{
    // Any change may alter every number and picture; with no rows there is nothing to name.
    const int rows = rowCount();
    if (rows > 0) {
        emit dataChanged(index(0, AreaNumberColumn), index(rows - 1, AreaImageColumn), {});
    }
}

void ViewLayerTableModel::areaAboutToBeReset()
{
    if (!m_resetting) {
        m_resetting = true;
        beginResetModel();
    }
}

void ViewLayerTableModel::areaReset()
{
    // One begin for one end: a reset announced ahead is ended here, an unannounced one is
    // announced and ended at once.
    if (!m_resetting) {
        beginResetModel();
    }
    m_resetting = false;
    endResetModel();
}

int ViewLayerTableModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_areaModel) {
        return 0;
    }
    return m_areaModel->rowCount();
}

int ViewLayerTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(ColumnCount);
}

QVariant ViewLayerTableModel::data(const QModelIndex& index, int role) const
{
    if (!m_areaModel || !checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return QVariant();
    }
    const int row = index.row();
    switch (index.column()) {
        case CheckBoxColumn:
            if (role == Qt::CheckStateRole) {
                return m_hiddenRows.contains(row) ? Qt::Unchecked : Qt::Checked;
            }
            if (role == Qt::SizeHintRole) {
                return QSize(m_checkBoxSize, m_checkBoxSize);
            }
            break;
        case AreaNumberColumn:
            if (role == Qt::DisplayRole) {
                const int number =
                    m_areaModel
                        ->data(m_areaModel->index(row, AbstractAreaTableModel::LabelColumn),
                               Qt::DisplayRole)
                        .toString()
                        .toInt();
                return tr("%0").arg(number);
            }
            if (role == Qt::FontRole) {
                return QFont(QStringLiteral("Times"), 14, QFont::ExtraBold);
            }
            if (role == Qt::TextAlignmentRole) {
                return int(Qt::AlignHCenter | Qt::AlignVCenter);
            }
            if (role == Qt::SizeHintRole) {
                return QSize(m_numberSize, m_numberSize);
            }
            break;
        case AreaImageColumn:
            if (role == AbstractAreaTableModel::RemotePreviewRole) {
                return m_areaModel->data(
                    m_areaModel->index(row, AbstractAreaTableModel::PreviewColumn), role);
            }
            if (role == Qt::SizeHintRole) {
                return m_areaModel->headerData(AbstractAreaTableModel::PreviewColumn,
                                               Qt::Horizontal, Qt::SizeHintRole);
            }
            break;
        default:
            break;
    }
    return QVariant();
}

bool ViewLayerTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || index.column() != CheckBoxColumn || index.row() < 0) {
        return false;
    }
    const int row = index.row();
    const bool state = value.toInt() != Qt::Unchecked;
    if (!state && !m_hiddenRows.contains(row)) {
        m_hiddenRows.append(row);
    } else if (state) {
        m_hiddenRows.removeAll(row);
    }
    emit checkBoxToggled(row, state);
    return true;
}

QVariant ViewLayerTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        if (section == AreaNumberColumn) {
            return tr("Area Set");
        }
        if (section == AreaImageColumn) {
            return tr("Preview");
        }
    }
    return QVariant();
}

Qt::ItemFlags ViewLayerTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    // Row 0 is the laser-off area, which draws nothing to hide: its box shows but does not
    // toggle.
    if (index.isValid() && index.column() == CheckBoxColumn && index.row() > 0) {
        result |= Qt::ItemIsUserCheckable;
    }
    return result;
}
