#include "plot/qgraphicspointgroup.h"

#include "plot/graphicsitempool.h"
#include "plot/qgraphicspointiem.h"

QGraphicsPointGroup::QGraphicsPointGroup(QGraphicsItem* parent)
    : QGraphicsItemGroup(parent)
{}

void QGraphicsPointGroup::setPoints(const QVector<QPointF>& points)
{
    showPooledItems(
        &m_items, this, points.size(),
        [this] {
            auto* item = new QGraphicsPointIem;
            item->setColor(m_color);
            return item;
        },
        [&points](QGraphicsPointIem* item, int i) { item->setPos(points.at(i)); });
}

void QGraphicsPointGroup::setColor(const QColor& color)
{
    if (color == m_color) {
        return;
    }
    m_color = color;
    for (QGraphicsPointIem* item : qAsConst(m_items)) {
        item->setColor(color);
    }
}
