#include "storage/importedareatext.h"

#include <QStringList>

namespace {

// The old formats give three regions per area, whatever the sensor's region count: the import
// completes each area to the sensor's count before the area table reads it.
const int kRegionsPerArea = 3;

}  // namespace

QString ImportedAreaText::emptyRegion(int id)
{
    return QStringLiteral("Type=3:Id=%1:OnDelay=0:OffDelay=0:Hysteresis=0:Shift=0,0:Points=")
        .arg(id);
}

QString ImportedAreaText::emptyArea(int number)
{
    QString text = QStringLiteral("Area=%1\n").arg(number);
    for (int id = 0; id < kRegionsPerArea; ++id) {
        text += emptyRegion(id) + QLatin1Char('\n');
    }
    return text;
}

QString ImportedAreaText::complete(const QString& areas, int next, int areaCount)
{
    QString text = emptyArea(0) + QLatin1Char('\n') + areas;
    for (int number = next; number < areaCount; ++number) {
        text += QLatin1Char('\n') + emptyArea(number);
    }
    return text;
}

QString ImportedAreaText::completed(const QString& area, int regions)
{
    QStringList lines = area.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.isEmpty()) {
        return area;
    }
    // Points at the origin, not an empty field: an empty one leaves the region the window held
    // there as it was.
    for (int id = lines.size() - 1; id < regions; ++id) {
        lines << QStringLiteral(
                     "Type=3:Id=%1:OnDelay=0:OffDelay=0:Hysteresis=0:Shift=0,0:Points=0,0")
                     .arg(id);
    }
    return lines.join(QLatin1Char('\n'));
}
