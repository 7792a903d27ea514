#include "panels/areainputmaplistmodel.h"

AreaInputMapListModel::AreaInputMapListModel(QObject* parent)
    : QAbstractListModel(parent)
{}

int AreaInputMapListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_areaCount;
}

QVariant AreaInputMapListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_areaCount) {
        return QVariant();
    }
    // The same words as the table's, but the combo box shows them untranslated.
    return QStringLiteral("Area %0").arg(index.row());
}

void AreaInputMapListModel::setAreaCount(int areaCount)
{
    // A negative count would ask for a negative number of rows.
    areaCount = qMax(0, areaCount);
    if (areaCount == m_areaCount) {
        return;
    }
    if (areaCount < m_areaCount) {
        beginRemoveRows(QModelIndex(), areaCount, m_areaCount - 1);
        m_areaCount = areaCount;
        endRemoveRows();
    } else {
        beginInsertRows(QModelIndex(), m_areaCount, areaCount - 1);
        m_areaCount = areaCount;
        endInsertRows();
    }
    emit areaCountChanged(areaCount);
}
