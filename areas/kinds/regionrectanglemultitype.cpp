#include "areas/kinds/regionrectanglemultitype.h"

#include "areas/kinds/regionrectangletype.h"

RegionRectangleMultiType::RegionRectangleMultiType()
    : RegionMultiType(new RegionRectangleType)
{}
