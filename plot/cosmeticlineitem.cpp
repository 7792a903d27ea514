#include "plot/cosmeticlineitem.h"

#include <QPen>

CosmeticLineItem::CosmeticLineItem(QGraphicsItem* parent)
    : QGraphicsLineItem(parent)
{}

QRectF CosmeticLineItem::boundingRect() const
{
    // A whole pen width on every side, as for the scan's outline: a square cap reaches out half
    // of it past each end.
    const double width = pen().style() == Qt::NoPen ? 0.0 : pen().widthF();
    const QLineF shown = line();
    return QRectF(shown.p1(), shown.p2()).normalized().adjusted(-width, -width, width, width);
}
