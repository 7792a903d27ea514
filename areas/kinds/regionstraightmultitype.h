#ifndef REGIONSTRAIGHTMULTITYPE_H
#define REGIONSTRAIGHTMULTITYPE_H

#include "areas/kinds/regionmultitype.h"

/// A straight cut of its master divided into sections.
class RegionStraightMultiType : public RegionMultiType
{
public:
    RegionStraightMultiType();

    RegionTypeEnum type() const override { return StraightMultiType; }
    RegionTypeChar letter() const override { return StraightMultiChar; }
};

#endif
