#include "editor/teachingpointsmodel.h"

#include "areas/regiongeometry.h"
#include "editor/tablecoordinates.h"

TeachingPointsModel::TeachingPointsModel(QObject* parent)
    : QAbstractListModel(parent)
{}

int TeachingPointsModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_item) {
        return 0;
    }
    return m_item->polygon().size();
}

int TeachingPointsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QPoint TeachingPointsModel::shownPoint(int row) const
{
    // The frame of the coordinates table beside it and of the plot's rulers: X to the right,
    // Y ahead, after the plot's mirror and rotation.
    const QPointF shown =
        toTableCoordinates(m_item->polygon().value(row), m_rotation, m_flipped, false);
    return QPoint(roundedTableValue(shown.x()), roundedTableValue(shown.y()));
}

QVariant TeachingPointsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_item || index.row() >= rowCount()) {
        return QVariant();
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        const QPoint shown = shownPoint(index.row());
        return index.column() == 0 ? shown.x() : shown.y();
    }
    if (role == Qt::TextAlignmentRole) {
        return int(Qt::AlignRight | Qt::AlignVCenter);
    }
    return QVariant();
}

QVariant TeachingPointsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) {
        return QVariant();
    }
    if (orientation == Qt::Horizontal) {
        return section == 0 ? tr("X [mm]") : tr("Y [mm]");
    }
    return section + 1;
}

Qt::ItemFlags TeachingPointsModel::flags(const QModelIndex& index) const
{
    if (index.isValid() && m_item) {
        return QAbstractListModel::flags(index) | Qt::ItemIsEditable;
    }
    return Qt::ItemIsSelectable;
}

bool TeachingPointsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !m_item || index.row() >= rowCount()) {
        return false;
    }
    bool ok = false;
    const double typed = value.toDouble(&ok);
    if (!ok) {
        return false;
    }
    QPointF shown = shownPoint(index.row());
    if (index.column() == 0) {
        shown.setX(typed);
    } else {
        shown.setY(typed);
    }
    const QPointF vertex =
        fromTableCoordinates(QPointF(roundPoint(shown)), m_rotation, m_flipped, false);
    m_updating = true;
    m_item->itemMoved(index.row(), QPointF(roundPoint(vertex)));
    m_updating = false;
    // A rectangle moves the neighbouring corners with the edited one.
    emit dataChanged(this->index(0, 0), this->index(rowCount() - 1, 1));
    return true;
}

void TeachingPointsModel::setRotation(double rotation)
{
    if (rotation == m_rotation) {
        return;
    }
    beginResetModel();
    m_rotation = rotation;
    endResetModel();
}

void TeachingPointsModel::setIsFlipped(bool state)
{
    if (state == m_flipped) {
        return;
    }
    beginResetModel();
    m_flipped = state;
    endResetModel();
}

void TeachingPointsModel::setResizableItem(QGraphicsResizableItem* item)
{
    if (item == m_item) {
        return;
    }
    beginResetModel();
    if (m_item) {
        disconnect(m_item.data(), nullptr, this, nullptr);
    }
    m_item = item;
    if (m_item) {
        connect(m_item.data(), &QGraphicsResizableItem::shapeChanged, this,
                &TeachingPointsModel::itemShapeChanged, Qt::UniqueConnection);
    }
    endResetModel();
}

void TeachingPointsModel::itemShapeChanged()
{
    if (!m_updating) {
        beginResetModel();
        endResetModel();
    }
}
