#include "areas/kinds/regiontypefactory.h"

#include "areas/areaslogging.h"
#include "areas/kinds/regionarcmultitype.h"
#include "areas/kinds/regionarctype.h"
#include "areas/kinds/regionexcludedarctype.h"
#include "areas/kinds/regionexcludedpolygontype.h"
#include "areas/kinds/regionexcludedrectangletype.h"
#include "areas/kinds/regionfanmultitype.h"
#include "areas/kinds/regionfantype.h"
#include "areas/kinds/regionpolygonmultitype.h"
#include "areas/kinds/regionpolygontype.h"
#include "areas/kinds/regionratiomultitype.h"
#include "areas/kinds/regionratiotype.h"
#include "areas/kinds/regionrectanglemultitype.h"
#include "areas/kinds/regionrectangletype.h"
#include "areas/kinds/regionstraightmultitype.h"
#include "areas/kinds/regionstraighttype.h"

RegionTypeFactory::~RegionTypeFactory() = default;

RegionType* RegionTypeFactory::create(RegionType::RegionTypeEnum value) const
{
    switch (value) {
        case RegionType::ArcType:
            return new RegionArcType;
        case RegionType::RectangleType:
            return new RegionRectangleType;
        case RegionType::PolygonType:
        case RegionType::PolygonProfileType:
            return new RegionPolygonType;
        case RegionType::FanType:
            return new RegionFanType;
        case RegionType::StraightType:
            return new RegionStraightType;
        case RegionType::RatioType:
            return new RegionRatioType;
        case RegionType::ArcMultiType:
            return new RegionArcMultiType;
        case RegionType::RectangleMultiType:
            return new RegionRectangleMultiType;
        case RegionType::PolygonMultiType:
        case RegionType::PolygonMultiProfileType:
            return new RegionPolygonMultiType;
        case RegionType::FanMultiType:
            return new RegionFanMultiType;
        case RegionType::StraightMultiType:
            return new RegionStraightMultiType;
        case RegionType::RatioMultiType:
            return new RegionRatioMultiType;
        case RegionType::ExcludedArcType:
            return new RegionExcludedArcType;
        case RegionType::ExcludedRectangleType:
            return new RegionExcludedRectangleType;
        case RegionType::ExcludedPolygonType:
        case RegionType::ExcludedPolygonProfileType:
            return new RegionExcludedPolygonType;
        case RegionType::NoType:
            break;
    }
    qCDebug(lcAreas) << "No region kind numbered" << int(value);
    return nullptr;
}

RegionType::RegionTypeEnum RegionTypeFactory::charToEnum(
    SensorRegionParser::RegionTypeChar letter) const
{
    switch (letter) {
        case SensorRegionParser::ArcChar:
            return RegionType::ArcType;
        case SensorRegionParser::ArcMultiChar:
            return RegionType::ArcMultiType;
        case SensorRegionParser::ExcludedArcChar:
            return RegionType::ExcludedArcType;
        case SensorRegionParser::ExcludedRectangleChar:
            return RegionType::ExcludedRectangleType;
        case SensorRegionParser::ExcludedPolygonChar:
            return RegionType::ExcludedPolygonType;
        case SensorRegionParser::PolygonProfileChar:
            return RegionType::PolygonProfileType;
        case SensorRegionParser::PolygonMultiProfileChar:
            return RegionType::PolygonMultiProfileType;
        case SensorRegionParser::ExcludedPolygonProfileChar:
            return RegionType::ExcludedPolygonProfileType;
        case SensorRegionParser::StraightChar:
            return RegionType::StraightType;
        case SensorRegionParser::StraightMultiChar:
            return RegionType::StraightMultiType;
        case SensorRegionParser::FanChar:
            return RegionType::FanType;
        case SensorRegionParser::FanMultiChar:
            return RegionType::FanMultiType;
        case SensorRegionParser::PolygonChar:
            return RegionType::PolygonType;
        case SensorRegionParser::PolygonMultiChar:
            return RegionType::PolygonMultiType;
        case SensorRegionParser::RectangleChar:
            return RegionType::RectangleType;
        case SensorRegionParser::RectangleMultiChar:
            return RegionType::RectangleMultiType;
        case SensorRegionParser::RatioChar:
            return RegionType::RatioType;
        case SensorRegionParser::RatioMultiChar:
            return RegionType::RatioMultiType;
        case SensorRegionParser::NoTypeChar:
            break;
    }
    return RegionType::NoType;
}

RegionType* RegionTypeFactory::create(SensorRegionParser::RegionTypeChar letter) const
{
    return create(charToEnum(letter));
}
