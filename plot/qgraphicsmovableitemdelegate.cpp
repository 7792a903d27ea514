#include "plot/qgraphicsmovableitemdelegate.h"

QPointF QGraphicsMovableItemDelegate::itemMoved(int, QPointF position, bool, bool, bool, bool)
{
    return position;
}
