#ifndef REGIONTYPEFACTORY_H
#define REGIONTYPEFACTORY_H

#include "areas/kinds/regiontype.h"

/// Makes the kind object for a kind number or for the letter of a region string.
class RegionTypeFactory
{
public:
    RegionTypeFactory() = default;
    virtual ~RegionTypeFactory();

    /// A new kind the caller owns, or null for a number outside the kind table. The numbers
    /// 4, 36 and 68 give the polygon classes, which report 3, 35 and 67.
    virtual RegionType* create(RegionType::RegionTypeEnum value) const;
    /// -1 for a character outside the kind table; letters are upper case only.
    virtual RegionType::RegionTypeEnum charToEnum(SensorRegionParser::RegionTypeChar letter) const;
    virtual RegionType* create(SensorRegionParser::RegionTypeChar letter) const;
};

#endif
