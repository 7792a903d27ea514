#ifndef REGIONFANMULTITYPE_H
#define REGIONFANMULTITYPE_H

#include "areas/kinds/regionmultitype.h"

/// A fan divided into sections.
class RegionFanMultiType : public RegionMultiType
{
public:
    RegionFanMultiType();

    RegionTypeEnum type() const override { return FanMultiType; }
    RegionTypeChar letter() const override { return FanMultiChar; }
};

#endif
