#include "areas/kinds/regionstraightmultitype.h"

#include "areas/kinds/regionstraighttype.h"

RegionStraightMultiType::RegionStraightMultiType()
    : RegionMultiType(new RegionStraightType)
{}
