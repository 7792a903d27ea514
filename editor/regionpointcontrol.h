#ifndef REGIONPOINTCONTROL_H
#define REGIONPOINTCONTROL_H

#include "editor/regionhandlecontrol.h"

/// The handles of a region's points: squares, or bars for a region that depends on a master.
class RegionPointControl : public RegionHandleControl
{
    Q_OBJECT

public:
    explicit RegionPointControl(QGraphicsItem* parent = nullptr);

public slots:
    /// Only polygon regions give up single points; the others keep their kind's point count.
    void removeControls(const QRectF& rectangle) override;

protected:
    int entryCount(const RegionObject& region) const override;
    QPointF entryAt(const RegionObject& region, int index) const override;
    QRectF handleRect(const RegionObject& region) const override;
    void removeEntry(RegionObject& region, int index) override;
};

#endif
