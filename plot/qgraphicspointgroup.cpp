#include "plot/qgraphicspointgroup.h"

#include "plot/qgraphicspointiem.h"

QGraphicsPointGroup::QGraphicsPointGroup(QGraphicsItem* parent)
    : QGraphicsItemGroup(parent)
{}

void QGraphicsPointGroup::setPoints(const QVector<QPointF>& points)
{
    const int count = points.size();
    for (int i = 0; i < count; ++i) {
        QGraphicsPointIem* item;
        if (i < m_items.size()) {
            item = m_items.at(i);
            item->setVisible(true);
        } else {
            item = new QGraphicsPointIem;
            item->setColor(m_color);
            // A plain child: addToGroup would keep the new item where it is in the scene by
            // giving it the inverse of the group's orientation, turning it away from its point.
            item->setParentItem(this);
            m_items.append(item);
        }
        item->setPos(points.at(i));
    }
    for (int i = count; i < m_items.size(); ++i) {
        m_items.at(i)->setVisible(false);
    }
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
