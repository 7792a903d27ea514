#ifndef EDITORREGIONS_H
#define EDITORREGIONS_H

#include <QSharedPointer>
#include <QVector>

#include "areas/regionobject.h"

/// A region as an area of the sensor family makes it: a 30 m range on a millimetre grid, four
/// sections, free to leave the origin. Its points are fitted by its kind as given.
inline QSharedPointer<RegionObject> makeRegion(int type, const QVector<QPoint>& points)
{
    QSharedPointer<RegionObject> region(new RegionObject);
    region->setMaxRange(30000);
    region->setRangeResolution(1);
    region->setMaxSections(4);
    region->setSupportsDetached(true);
    region->setType(RegionType::RegionTypeEnum(type));
    region->setPoints(points);
    region->sanitizeAllPoints();
    return region;
}

#endif
