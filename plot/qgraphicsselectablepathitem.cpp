#include "plot/qgraphicsselectablepathitem.h"

QGraphicsSelectablePathItem::QGraphicsSelectablePathItem(QGraphicsItem* parent)
    : QGraphicsPathItem(parent)
{}

void QGraphicsSelectablePathItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsPathItem::mousePressEvent(event);
    m_pressed = true;
}

void QGraphicsSelectablePathItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsPathItem::mouseReleaseEvent(event);
    if (m_pressed) {
        m_pressed = false;
        emit clicked();
    }
}
