#ifndef REGIONEXCLUDEDARCTYPE_H
#define REGIONEXCLUDEDARCTYPE_H

#include "areas/kinds/regionarctype.h"

/// An arc that masks detection instead of detecting.
class RegionExcludedArcType : public RegionArcType
{
public:
    RegionTypeEnum type() const override { return ExcludedArcType; }
    RegionTypeChar letter() const override { return ExcludedArcChar; }
};

#endif
