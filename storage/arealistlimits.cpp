#include "storage/arealistlimits.h"

#include <QStringList>

#include "areas/arealistcodec.h"

bool AreaListLimits::fits(const QString& areaList)
{
    const QStringList areas = AreaListCodec::splitParts(areaList, QStringLiteral("\n\n"));
    if (areas.size() > kMaxAreas) {
        return false;
    }
    for (const QString& area : areas) {
        // The first line is the area's own.
        if (area.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size() - 1 > kMaxRegions) {
            return false;
        }
    }
    return true;
}
