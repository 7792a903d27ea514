#include "editor/teachingpointsmodel.h"

#include <QtMath>

#include "areas/regiongeometry.h"

namespace {

QPointF rotated(const QPointF& point, double degrees)
{
    const double r = qDegreesToRadians(degrees);
    return QPointF(point.x() * std::cos(r) - point.y() * std::sin(r),
                   point.x() * std::sin(r) + point.y() * std::cos(r));
}

}  // namespace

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
    QPointF vertex = m_item->polygon().value(row);
    if (m_flipped) {
        vertex.setY(-vertex.y());
    }
    return roundPoint(rotated(vertex, m_rotation));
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
    QPointF vertex = rotated(QPointF(roundPoint(shown)), -m_rotation);
    if (m_flipped) {
        vertex.setY(-vertex.y());
    }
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
