#ifndef ABSTRACTREGIONFACTORY_H
#define ABSTRACTREGIONFACTORY_H

#include <QSharedPointer>
#include <QVector>

class AbstractRegionObject;

/// Creates an area's regions, numbers and links them, and switches their kinds for a mode.
class AbstractRegionFactory
{
public:
    /// The modes of applyRegionMode; any other value counts as SectionsOff.
    enum RegionMode
    {
        SectionsOff = 0,
        SectionsOn = 1,
        ExcludedOff = 10,
        ExcludedOn = 11
    };

    virtual ~AbstractRegionFactory() = default;
    /// A new region the caller owns, or null.
    virtual AbstractRegionObject* createRegion(int position) = 0;
    virtual void linkRegions(int areaId,
                             QVector<QSharedPointer<AbstractRegionObject>>* regions) = 0;
    virtual void applyRegionMode(int areaId, QVector<QSharedPointer<AbstractRegionObject>>* regions,
                                 int mode) = 0;
};

#endif
