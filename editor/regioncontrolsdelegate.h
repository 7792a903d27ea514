#ifndef REGIONCONTROLSDELEGATE_H
#define REGIONCONTROLSDELEGATE_H

#include "editor/regiondelegate.h"

/// Moves the region's point of the dragged handle; the handle follows where the region's kind
/// put the point.
class RegionControlsDelegate : public RegionDelegate
{
    Q_OBJECT

public:
    using RegionDelegate::RegionDelegate;

protected:
    QPointF moveSnapped(RegionObject& region, int id, QPointF position, bool dragging,
                        bool alt) override;
};

#endif
