#ifndef REGIONARCMULTITYPE_H
#define REGIONARCMULTITYPE_H

#include "areas/kinds/regionmultitype.h"

/// An arc divided into sections.
class RegionArcMultiType : public RegionMultiType
{
public:
    RegionArcMultiType();

    RegionTypeEnum type() const override { return ArcMultiType; }
    RegionTypeChar letter() const override { return ArcMultiChar; }
    /// The larger x of two ends on one side of the centre, else one radius ahead of the centre.
    int sectionLimit(const QVector<QPoint>& points, const QPoint& centre) const override;
};

#endif
