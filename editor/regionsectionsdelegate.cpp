#include "editor/regionsectionsdelegate.h"

#include <cmath>

QPointF RegionSectionsDelegate::moveSnapped(RegionObject& region, int id, QPointF position,
                                            bool dragging, bool)
{
    if (!dragging || id < 0 || !region.regionType()) {
        return position;
    }
    region.setContinuousOperation(true);
    region.moveSection(id, position);
    const QPointF section = region.sectionAt(id);
    return QPointF(std::round(section.x()), std::round(section.y()));
}
