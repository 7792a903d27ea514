#ifndef QGRAPHICSMOVABLEITEMDELEGATE_H
#define QGRAPHICSMOVABLEITEMDELEGATE_H

#include <QPointF>

/// Decides where a dragged handle goes: it may snap or clamp the position and write it into
/// its model.
class QGraphicsMovableItemDelegate
{
public:
    virtual ~QGraphicsMovableItemDelegate() = default;

    /// `position` is in the handle's parent coordinates; `dragging` is true only when the move
    /// comes from the user's drag, never for a move made by code. Returns where the handle goes.
    virtual QPointF itemMoved(int id, QPointF position, bool dragging, bool shift, bool control,
                              bool alt);
};

#endif
