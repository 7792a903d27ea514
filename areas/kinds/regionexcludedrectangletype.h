#ifndef REGIONEXCLUDEDRECTANGLETYPE_H
#define REGIONEXCLUDEDRECTANGLETYPE_H

#include "areas/kinds/regionrectangletype.h"

/// A rectangle that masks detection instead of detecting.
class RegionExcludedRectangleType : public RegionRectangleType
{
public:
    RegionTypeEnum type() const override { return ExcludedRectangleType; }
    RegionTypeChar letter() const override { return ExcludedRectangleChar; }
};

#endif
