#include "plot/qgraphicslinegroup.h"

#include <QGraphicsLineItem>
#include <QPen>

QGraphicsLineGroup::QGraphicsLineGroup(QGraphicsItem* parent)
    : QGraphicsItemGroup(parent)
{}

QPen QGraphicsLineGroup::rayPen() const
{
    QPen pen(m_color);
    pen.setCosmetic(true);
    return pen;
}

void QGraphicsLineGroup::setLines(const QVector<QPointF>& points)
{
    const int count = points.size();
    for (int i = 0; i < count; ++i) {
        QGraphicsLineItem* item;
        if (i < m_items.size()) {
            item = m_items.at(i);
            item->setVisible(true);
        } else {
            item = new QGraphicsLineItem;
            item->setPen(rayPen());
            // A plain child: addToGroup would keep the new item where it is in the scene by
            // giving it the inverse of the group's orientation, turning it away from its point.
            item->setParentItem(this);
            m_items.append(item);
        }
        item->setLine(QLineF(QPointF(0, 0), points.at(i)));
    }
    for (int i = count; i < m_items.size(); ++i) {
        m_items.at(i)->setVisible(false);
    }
}

void QGraphicsLineGroup::setColor(const QColor& color)
{
    if (color == m_color) {
        return;
    }
    m_color = color;
    const QPen pen = rayPen();
    for (QGraphicsLineItem* item : qAsConst(m_items)) {
        item->setPen(pen);
    }
}
