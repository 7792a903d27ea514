#include "framework/slavetablemodel.h"

#include <QtGlobal>

#include "framework/ipaddressfromsetting.h"

namespace {

constexpr int kLeftAndCentred = Qt::AlignLeft | Qt::AlignVCenter;

}  // namespace

SlaveTableModel::SlaveTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{
    connect(this, &QAbstractItemModel::dataChanged, this, &SlaveTableModel::stateChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &SlaveTableModel::stateChanged);
    connect(this, &QAbstractItemModel::rowsInserted, this, &SlaveTableModel::stateChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &SlaveTableModel::stateChanged);
}

int SlaveTableModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid()) {
        return 0;
    }
    return m_ips.size() < m_maximumCount ? m_ips.size() + 1 : m_maximumCount;
}

int SlaveTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

bool SlaveTableModel::isAddressRow(const QModelIndex& index) const
{
    return index.isValid() && index.row() < shownCount() && index.row() < rowCount();
}

QVariant SlaveTableModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return QVariant();
    }
    const bool address = isAddressRow(index);
    switch (role) {
        case Qt::DisplayRole:
            if (index.column() == IPAddressColumn) {
                return address ? ipAddressFromSetting(m_ips.at(index.row())) : QString();
            }
            // The delegate paints the erase icon where this text is not empty.
            return address ? QStringLiteral("D") : QString();
        case Qt::EditRole:
            if (index.column() == IPAddressColumn) {
                return address ? m_ips.at(index.row()) : QString();
            }
            return QVariant();
        case Qt::ToolTipRole:
            if (index.column() == DeleteColumn) {
                return tr("Erase");
            }
            return QVariant();
        case Qt::TextAlignmentRole:
            return kLeftAndCentred;
        default:
            return QVariant();
    }
}

QVariant SlaveTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) {
        return QVariant();
    }
    if (orientation == Qt::Horizontal) {
        if (section == IPAddressColumn) {
            return tr("IP address");
        }
        if (section == DeleteColumn) {
            return QString();
        }
        return QVariant();
    }
    if (section >= 0 && section < shownCount()) {
        return tr("%1").arg(section + 1);
    }
    return QStringLiteral("+");
}

Qt::ItemFlags SlaveTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == IPAddressColumn) {
        result |= Qt::ItemIsEditable;
    }
    return result;
}

bool SlaveTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return false;
    }
    if (index.column() == DeleteColumn) {
        if (!isAddressRow(index)) {
            return false;
        }
        beginResetModel();
        m_ips.removeAt(index.row());
        endResetModel();
        return true;
    }
    const QString text = value.toString();
    if (isAddressRow(index)) {
        if (text.isEmpty()) {
            return removeAddress(index.row());
        }
        m_ips[index.row()] = text;
        emit dataChanged(index, index);
        emit headerDataChanged(Qt::Vertical, index.row(), index.row());
        return true;
    }
    if (text.isEmpty()) {
        return false;
    }
    return appendAddress(text);
}

bool SlaveTableModel::removeAddress(int row)
{
    // A list at or beyond its maximum shows as many rows after the removal as before (the add
    // row comes back, or a hidden address moves up); announcing a removed row there would
    // leave views one row short, so such a list is reset instead.
    if (m_ips.size() >= m_maximumCount) {
        beginResetModel();
        m_ips.removeAt(row);
        endResetModel();
        return true;
    }
    beginRemoveRows(QModelIndex(), row, row);
    m_ips.removeAt(row);
    endRemoveRows();
    return true;
}

bool SlaveTableModel::appendAddress(const QString& address)
{
    const int row = m_ips.size();
    if (row == m_maximumCount - 1) {
        // The add row turns into the last address row: no row comes or goes.
        m_ips.append(address);
        // Both cells change: the new address and the erase mark beside it.
        emit dataChanged(index(row, IPAddressColumn), index(row, DeleteColumn));
        emit headerDataChanged(Qt::Vertical, row, row);
        return true;
    }
    // The add row turns into the new address row and a new add row comes after it: an editor
    // open on the add row stays with the address it added as the user types on. Inserted
    // before it, the add row moved down under the editor, which added the next byte typed as
    // one more address.
    m_announcingAddRow = true;
    beginInsertRows(QModelIndex(), row + 1, row + 1);
    m_ips.append(address);
    endInsertRows();
    m_announcingAddRow = false;
    emit dataChanged(index(row, IPAddressColumn), index(row, DeleteColumn));
    emit headerDataChanged(Qt::Vertical, row, row);
    return true;
}

void SlaveTableModel::setMaximumCount(int maxCount)
{
    maxCount = qMax(0, maxCount);
    if (maxCount == m_maximumCount) {
        return;
    }
    beginResetModel();
    m_maximumCount = maxCount;
    endResetModel();
    emit maximumCountChanged(maxCount);
}

void SlaveTableModel::setLocalIps(QStringList ips)
{
    if (ips == m_ips) {
        return;
    }
    beginResetModel();
    m_ips = ips;
    endResetModel();
}
