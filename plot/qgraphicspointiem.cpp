#include "plot/qgraphicspointiem.h"

#include <QPainter>

QGraphicsPointIem::QGraphicsPointIem(QGraphicsItem* parent)
    : QGraphicsItem(parent)
{
    // A cosmetic pen with a round cap draws a point as a dot of the pen's width in pixels.
    m_pen.setWidth(6);
    m_pen.setCapStyle(Qt::RoundCap);
    m_pen.setCosmetic(true);
}

void QGraphicsPointIem::setColor(const QColor& color)
{
    if (color == m_color) {
        return;
    }
    m_color = color;
    update();
}

QRectF QGraphicsPointIem::boundingRect() const
{
    // In the parent's millimetres; the dot itself is sized in pixels, so this only has to be
    // non-empty for the scene to paint it.
    const qreal side = qreal(int(m_size));
    return QRectF(-m_size / 2, -m_size / 2, side, side);
}

void QGraphicsPointIem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    m_pen.setColor(m_color);
    m_pen.setWidth(int(m_size));
    painter->setPen(m_pen);
    painter->setBrush(QBrush(m_color, Qt::SolidPattern));
    painter->drawPoint(QPointF(0, 0));
    painter->restore();
}
