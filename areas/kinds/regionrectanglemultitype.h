#ifndef REGIONRECTANGLEMULTITYPE_H
#define REGIONRECTANGLEMULTITYPE_H

#include "areas/kinds/regionmultitype.h"

/// A rectangle divided into sections.
class RegionRectangleMultiType : public RegionMultiType
{
public:
    RegionRectangleMultiType();

    RegionTypeEnum type() const override { return RectangleMultiType; }
    RegionTypeChar letter() const override { return RectangleMultiChar; }
};

#endif
