#include "plot/qgraphicslinegroup.h"

#include <QGraphicsLineItem>
#include <QPen>

#include "plot/cosmeticlineitem.h"
#include "plot/graphicsitempool.h"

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
    // Rays carry no transform of their own: they lie in the group's frame like its points.
    showPooledItems(
        &m_items, this, points.size(),
        [this] {
            auto* item = new CosmeticLineItem;
            item->setPen(rayPen());
            return item;
        },
        [&points](QGraphicsLineItem* item, int i) {
            item->setLine(QLineF(QPointF(0, 0), points.at(i)));
        });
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
