#ifndef REGIONSECTIONCONTROL_H
#define REGIONSECTIONCONTROL_H

#include "editor/regionhandlecontrol.h"

/// The bar handles of a region's section boundaries. While the region may take more sections,
/// the first handle says so: dragging it out adds one.
class RegionSectionControl : public RegionHandleControl
{
    Q_OBJECT

public:
    explicit RegionSectionControl(QGraphicsItem* parent = nullptr);

public slots:
    void removeControls(const QRectF& rectangle) override;

protected:
    int entryCount(const RegionObject& region) const override;
    QPointF entryAt(const RegionObject& region, int index) const override;
    QRectF handleRect(const RegionObject& region) const override;
    QString toolTipAt(const RegionObject& region, int index) const override;
    void removeEntry(RegionObject& region, int index) override;
    void placedEdit(RegionObject& region) override;
};

#endif
