#include "editor/regioncentercontrol.h"

#include <QBrush>
#include <QCursor>
#include <QGraphicsLineItem>
#include <QPen>

#include "editor/regioncenterdelegate.h"
#include "plot/qgraphicsmovableitem.h"

namespace {

// Past this many points a region is an outline taught from a scan: dragging it whole is not
// what the user means, and the handle would sit among the points.
constexpr int kMaxPointsForCenter = 30;
constexpr double kMarkerDiameter = 4;

}  // namespace

RegionCenterControl::RegionCenterControl(QGraphicsItem* parent)
    : QGraphicsPathItem(parent)
    , m_delegate(new RegionCenterDelegate(this))
{
    m_handle = new QGraphicsMovableItem(QRectF(-5, -5, 10, 10), this);
    m_handle->setItemShape(QGraphicsMovableItem::ELLIPSE_SHAPE);
    m_handle->setFlag(ItemIgnoresTransformations);
    m_handle->setId(-1);
    m_handle->setCursor(Qt::SizeAllCursor);
    m_handle->setNormalColor(Qt::red);
    m_handle->setSelectedColor(Qt::red);
    m_handle->setToolTip(tr("Region center"));
    m_handle->setDelegate(m_delegate);
    m_handle->setVisible(false);

    QPainterPath dot;
    dot.setFillRule(Qt::WindingFill);
    dot.addEllipse(QPointF(), kMarkerDiameter / 2, kMarkerDiameter / 2);
    m_marker = new QGraphicsPathItem(dot, this);
    m_marker->setFlag(ItemIgnoresTransformations);
    m_marker->setPen(Qt::NoPen);
    m_marker->setBrush(Qt::black);
    m_marker->setVisible(false);

    m_line = new QGraphicsLineItem(this);
    QPen pen(Qt::blue, 1, Qt::DashLine);
    pen.setCosmetic(true);
    m_line->setPen(pen);
    m_line->setVisible(false);

    m_delegate->setCenterOffset(m_offset.toPoint());
    connect(m_delegate, &RegionCenterDelegate::centerOffsetChanged, this,
            &RegionCenterControl::delegateOffsetChanged);
    connect(m_handle, &QGraphicsMovableItem::placed, this, &RegionCenterControl::centerPlaced);
    connect(m_handle, &QGraphicsMovableItem::deleted, this, &RegionCenterControl::controlDeleted);
    connect(m_handle, &QGraphicsMovableItem::selected, this,
            &RegionCenterControl::controlSelectionChanged);
}

void RegionCenterControl::setRegion(RegionObject* region)
{
    if (region == m_region) {
        return;
    }
    if (m_region) {
        disconnect(m_region, nullptr, this, nullptr);
    }
    m_region = region;
    m_delegate->setRegion(m_region);
    if (m_region) {
        connect(m_region, &AbstractRegionObject::regionChanged, this,
                &RegionCenterControl::updateCenterControl);
    }
    updateCenterControl();
}

void RegionCenterControl::setControlSelected(bool state)
{
    m_handle->setSelected(state);
}

void RegionCenterControl::setOffset(QPointF offset)
{
    if (offset == m_offset) {
        return;
    }
    m_offset = offset;
    // The delegate drags by its own offset: both must agree, or the next drag makes the
    // handle jump.
    m_delegate->setCenterOffset(m_offset.toPoint());
    updateCenterControl();
    emit offsetChanged(m_offset);
}

void RegionCenterControl::updateCenterControl()
{
    const bool shown = m_region && m_region->vertexCount() <= kMaxPointsForCenter &&
                       m_region->supportsDetached() && isEnabled() && !m_region->isDependencyType();
    if (m_region) {
        const QPointF centre(m_region->center());
        const QPointF position = centre - m_offset;
        const bool wasBlocked = m_handle->blockSignals(true);
        m_handle->setPos(position);
        m_handle->blockSignals(wasBlocked);
        m_marker->setPos(centre);
        m_line->setLine(QLineF(centre, position));
    }
    m_handle->setVisible(shown);
    m_marker->setVisible(shown);
    m_line->setVisible(shown);
}

void RegionCenterControl::centerPlaced(int)
{
    if (!m_region) {
        return;
    }
    m_region->setContinuousOperation(false);
    m_region->beginUpdate();
    m_region->endUpdate();
}

void RegionCenterControl::controlDeleted(int)
{
    if (!m_region) {
        return;
    }
    m_region->beginUpdate();
    m_region->setCenter(QPoint(0, 0));
    m_region->endUpdate();
}

void RegionCenterControl::controlSelectionChanged(int) {}

void RegionCenterControl::delegateOffsetChanged(QPoint offset)
{
    m_offset = QPointF(offset);
    updateCenterControl();
}
