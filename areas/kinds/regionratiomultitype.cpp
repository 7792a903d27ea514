#include "areas/kinds/regionratiomultitype.h"

#include "areas/kinds/regionratiotype.h"

RegionRatioMultiType::RegionRatioMultiType()
    : RegionMultiType(new RegionRatioType)
{}
