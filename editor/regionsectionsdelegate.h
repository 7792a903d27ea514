#ifndef REGIONSECTIONSDELEGATE_H
#define REGIONSECTIONSDELEGATE_H

#include "editor/regiondelegate.h"

/// Moves the region's section boundary of the dragged handle; the handle follows where the
/// region's kind put the boundary.
class RegionSectionsDelegate : public RegionDelegate
{
    Q_OBJECT

public:
    using RegionDelegate::RegionDelegate;

protected:
    QPointF moveSnapped(RegionObject& region, int id, QPointF position, bool dragging,
                        bool alt) override;
};

#endif
