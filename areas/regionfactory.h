#ifndef REGIONFACTORY_H
#define REGIONFACTORY_H

#include "areas/abstractregionfactory.h"

/// Makes every region a RegionObject with its own parameter model; each region's master is the
/// region before it. Holds no state, so one instance serves every area.
class RegionFactory : public AbstractRegionFactory
{
public:
    RegionFactory() = default;

    AbstractRegionObject* createRegion(int position) override;
    void linkRegions(int areaId, QVector<QSharedPointer<AbstractRegionObject>>* regions) override;
    void applyRegionMode(int areaId, QVector<QSharedPointer<AbstractRegionObject>>* regions,
                         int mode) override;
};

#endif
