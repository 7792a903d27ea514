#ifndef REGIONEXCLUDEDPOLYGONTYPE_H
#define REGIONEXCLUDEDPOLYGONTYPE_H

#include "areas/kinds/regionpolygontype.h"

/// A polygon that masks detection instead of detecting.
class RegionExcludedPolygonType : public RegionPolygonType
{
public:
    RegionTypeEnum type() const override { return ExcludedPolygonType; }
    RegionTypeChar letter() const override { return ExcludedPolygonChar; }
    RegionTypeChar profileLetter() const override { return ExcludedPolygonProfileChar; }
};

#endif
