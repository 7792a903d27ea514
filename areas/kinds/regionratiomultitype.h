#ifndef REGIONRATIOMULTITYPE_H
#define REGIONRATIOMULTITYPE_H

#include "areas/kinds/regionmultitype.h"

/// A ratio of its master divided into sections.
class RegionRatioMultiType : public RegionMultiType
{
public:
    RegionRatioMultiType();

    RegionTypeEnum type() const override { return RatioMultiType; }
    RegionTypeChar letter() const override { return RatioMultiChar; }
};

#endif
