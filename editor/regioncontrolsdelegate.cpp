#include "editor/regioncontrolsdelegate.h"

QPointF RegionControlsDelegate::moveSnapped(RegionObject& region, int id, QPointF position,
                                            bool dragging, bool)
{
    // A handle that code places (following the region) must not write the region back.
    if (!dragging || !region.regionType()) {
        return position;
    }
    region.setContinuousOperation(true);
    region.moveVertex(id, position);
    return QPointF(region.pointAt(id));
}
