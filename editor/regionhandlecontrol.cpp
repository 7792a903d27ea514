#include "editor/regionhandlecontrol.h"

#include <QCursor>
#include <QSignalBlocker>
#include <cmath>

#include "plot/qgraphicsmovableitem.h"

const QRectF RegionHandleControl::kSquareRect(-5, -5, 10, 10);
const QRectF RegionHandleControl::kBarRect(-25, -2, 50, 4);

namespace {

bool differs(QPointF a, QPointF b)
{
    return std::abs(a.x() - b.x()) > 1e-12 || std::abs(a.y() - b.y()) > 1e-12;
}

}  // namespace

RegionHandleControl::RegionHandleControl(RegionDelegate* delegate, QGraphicsItem* parent)
    : QGraphicsPathItem(parent)
    , m_delegate(delegate)
{
    m_delegate->setParent(this);
}

void RegionHandleControl::setRegion(RegionObject* region)
{
    if (region == m_region) {
        return;
    }
    if (m_region) {
        disconnect(m_region, nullptr, this, nullptr);
    }
    m_region = region;
    if (!m_region) {
        return;
    }
    if (m_delegate) {
        m_delegate->setRegion(m_region);
    }
    connect(m_region, &AbstractRegionObject::regionChanged, this,
            &RegionHandleControl::updateControls);
    updateControls();
}

void RegionHandleControl::setRotation(double rotation)
{
    if (rotation == m_rotation) {
        return;
    }
    m_rotation = rotation;
    for (QGraphicsMovableItem* item : qAsConst(m_controls)) {
        item->setShapeRotation(m_rotation);
    }
    emit rotationChanged(m_rotation);
}

void RegionHandleControl::deselectAllControls()
{
    for (QGraphicsMovableItem* item : qAsConst(m_controls)) {
        item->setSelected(false);
    }
}

void RegionHandleControl::selectControl(int index)
{
    if (index >= 0 && index < m_controls.size() && !m_controls.at(index)->isSelected()) {
        m_controls.at(index)->setSelected(true);
    }
}

void RegionHandleControl::setControlSelected(int index, bool state)
{
    if (index >= 0 && index < m_controls.size()) {
        m_controls.at(index)->setSelected(state);
    }
}

void RegionHandleControl::controlPlaced(int)
{
    if (!m_region) {
        return;
    }
    m_region->setContinuousOperation(false);
    // The region's end of batch is what records the finished drag (undo, the area's change).
    m_region->beginUpdate();
    placedEdit(*m_region);
    m_region->endUpdate();
}

QString RegionHandleControl::toolTipAt(const RegionObject&, int index) const
{
    return QString::number(index + 1);
}

void RegionHandleControl::placedEdit(RegionObject&) {}

QVector<QPointF> RegionHandleControl::shownPositions() const
{
    QVector<QPointF> positions;
    const int count = m_region ? std::min(entryCount(*m_region), int(m_controls.size())) : 0;
    for (int i = 0; i < count; ++i) {
        positions.append(m_controls.at(i)->pos());
    }
    return positions;
}

void RegionHandleControl::updateControls()
{
    if (!m_region || !m_region->regionType()) {
        return;
    }
    const QRectF rect = handleRect(*m_region);
    const int count = entryCount(*m_region);
    for (int i = 0; i < count; ++i) {
        QGraphicsMovableItem* item = control(i);
        const bool wasBlocked = item->blockSignals(true);
        if (item->cursor().shape() != Qt::SizeAllCursor) {
            item->setCursor(Qt::SizeAllCursor);
        }
        if (item->rect() != rect) {
            item->setRect(rect);
        }
        item->setVisible(isEnabled());
        if (item->id() != i) {
            item->setId(i);
        }
        const QPointF position = entryAt(*m_region, i);
        if (differs(item->pos(), position)) {
            item->setPos(position);
        }
        item->setSelected(false);
        const QString tip = toolTipAt(*m_region, i);
        if (item->toolTip() != tip) {
            item->setToolTip(tip);
        }
        item->blockSignals(wasBlocked);
    }
    for (int i = count; i < m_controls.size(); ++i) {
        QGraphicsMovableItem* item = m_controls.at(i);
        const bool wasBlocked = item->blockSignals(true);
        item->setVisible(false);
        item->blockSignals(wasBlocked);
    }
}

QGraphicsMovableItem* RegionHandleControl::control(int index)
{
    while (m_controls.size() <= index) {
        auto* item = new QGraphicsMovableItem(kSquareRect, this);
        // Millimetres on the scene, but a handle must stay a grip of the same size on screen.
        item->setFlag(ItemIgnoresTransformations);
        item->setDelegate(m_delegate);
        item->setNormalColor(Qt::darkBlue);
        item->setShapeRotation(m_rotation);
        connect(item, &QGraphicsMovableItem::selected, this,
                &RegionHandleControl::controlSelectionChanged);
        connect(item, &QGraphicsMovableItem::deleted, this, &RegionHandleControl::controlDeleted);
        connect(item, &QGraphicsMovableItem::placed, this, &RegionHandleControl::controlPlaced);
        m_controls.append(item);
    }
    return m_controls.at(index);
}

void RegionHandleControl::controlSelectionChanged(int id)
{
    for (int i = 0; i < m_controls.size(); ++i) {
        if (i != id) {
            m_controls.at(i)->setSelected(false);
        }
    }
    emit selectionChanged(id);
}

void RegionHandleControl::controlDeleted(int id)
{
    if (!m_region) {
        return;
    }
    m_region->beginUpdate();
    removeEntry(*m_region, id);
    m_region->endUpdate();
}
