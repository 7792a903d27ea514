#include "areas/regionfactory.h"

#include "areas/regionobject.h"
#include "framework/parametersmodel.h"

AbstractRegionObject* RegionFactory::createRegion(int)
{
    auto* region = new RegionObject;
    region->setParametersManager(QSharedPointer<ParametersModel>::create());
    return region;
}

void RegionFactory::linkRegions(int, QVector<QSharedPointer<AbstractRegionObject>>* regions)
{
    if (!regions) {
        return;
    }
    QSharedPointer<AbstractRegionObject> previous;
    for (int i = 0; i < regions->size(); ++i) {
        const QSharedPointer<AbstractRegionObject> current = regions->at(i);
        auto* region = qobject_cast<RegionObject*>(current.data());
        if (!region) {
            previous.reset();
            continue;
        }
        region->beginUpdate();
        region->setId(i);
        region->setMasterRegion(previous);
        region->endUpdate();
        previous = current;
    }
}

void RegionFactory::applyRegionMode(int, QVector<QSharedPointer<AbstractRegionObject>>* regions,
                                    int mode)
{
    if (!regions) {
        return;
    }
    for (const QSharedPointer<AbstractRegionObject>& entry : qAsConst(*regions)) {
        auto* region = qobject_cast<RegionObject*>(entry.data());
        if (!region || !region->regionType()) {
            continue;
        }
        const int type = region->typeValue();
        switch (mode) {
            case SectionsOn:
                if (!region->hasMasterRegion()) {
                    region->setType(RegionType::RegionTypeEnum(type | RegionType::kSectionedBit));
                } else if (!region->isTypeAllowed(RegionType::RegionTypeEnum(type))) {
                    region->setType(RegionType::StraightType);
                }
                break;
            case ExcludedOff:
                region->setDefaultType(RegionType::PolygonType);
                region->setType(RegionType::RegionTypeEnum(type & ~RegionType::kExcludedBit));
                break;
            case ExcludedOn:
                // A line dividing a sectioned first region stays one: the section mode
                // allows no masking region there.
                if (region->excludedSupport() && region->id() > 0 &&
                    !region->isExcludedDependent() && !region->dividesSections()) {
                    region->setDefaultType(RegionType::ExcludedPolygonType);
                    region->setType(
                        RegionType::RegionTypeEnum((type & 0x0F) | RegionType::kExcludedBit));
                }
                break;
            default:
                region->setType(RegionType::RegionTypeEnum(type & ~RegionType::kSectionedBit));
                break;
        }
    }
}
