#include "areas/kinds/regionfanmultitype.h"

#include "areas/kinds/regionfantype.h"

RegionFanMultiType::RegionFanMultiType()
    : RegionMultiType(new RegionFanType)
{}
