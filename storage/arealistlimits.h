#ifndef AREALISTLIMITS_H
#define AREALISTLIMITS_H

#include <QString>

/// The most areas and regions a project file may bring: as many as the sensor's area commands
/// can number (two decimal digits for an area, one hexadecimal digit for a region), so no
/// sensor and no profile allows more. The area table gives every row the region count of the
/// area it read last, so one area with a huge region count would be multiplied over the table.
class AreaListLimits
{
public:
    static constexpr int kMaxAreas = 100;
    static constexpr int kMaxRegions = 16;

    /// True when the area list text, split as the area table splits it (areas at empty lines,
    /// regions at line ends), holds no more areas and no more regions per area than that.
    static bool fits(const QString& areaList);
};

#endif
