#include "plot/qgraphicsscanpathitem.h"

#include <QPen>

QGraphicsScanPathItem::QGraphicsScanPathItem(QGraphicsItem* parent)
    : QGraphicsPathItem(parent)
{}

QRectF QGraphicsScanPathItem::boundingRect() const
{
    // A whole pen width on every side: a mitred corner reaches out further than half of it.
    const double width = pen().style() == Qt::NoPen ? 0.0 : pen().widthF();
    return path().controlPointRect().adjusted(-width, -width, width, width);
}
