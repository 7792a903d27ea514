// Arbitrary text pasted or imported into the coordinate tables: split into lines and fields and
// written into a real region through the point and section tables in both coordinate kinds.
// No crash, no undefined behaviour, only as many lines split as the table has rows, every
// number finite, and whatever the text said, every point stays within the region's range.
//
// The first byte holds the settings: bit 0 polar, bit 1 flipped, bit 2 the section table,
// bits 3 to 7 the plot's rotation in steps of 15 degrees.
#include <QCoreApplication>
#include <QString>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "areas/regionobject.h"
#include "editor/controlstablemodel.h"
#include "editor/sectionstablemodel.h"
#include "editor/tabletext.h"

namespace {

constexpr double kMaxRange = 30000;
constexpr int kMaxRows = 8;

void check(bool condition)
{
    if (!condition) {
        abort();
    }
}

void checkSplitting(const QString& text)
{
    const QVector<QStringList> rows = tableTextRows(text, kMaxRows);
    check(rows.size() <= kMaxRows);
    for (const QStringList& fields : rows) {
        for (const QString& field : fields) {
            check(field == field.trimmed());
            check(!field.contains(QLatin1Char(',')) && !field.contains(QLatin1Char('\t')));
            check(std::isfinite(tableNumber(field)));
        }
    }
}

bool withinRange(const QVector<QPoint>& points)
{
    for (const QPoint& point : points) {
        if (std::abs(point.x()) > kMaxRange || std::abs(point.y()) > kMaxRange) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_tabletext";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    if (size < 1) {
        return 0;
    }
    const bool polar = (data[0] & 1) != 0;
    const bool flipped = (data[0] & 2) != 0;
    const bool sections = (data[0] & 4) != 0;
    const double rotation = 15.0 * (data[0] >> 3);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data) + 1, int(size - 1));

    checkSplitting(text);

    RegionObject region;
    region.setMaxRange(kMaxRange);
    region.setRangeResolution(1);
    region.setMaxSections(4);
    region.setType(sections ? RegionType::PolygonMultiType : RegionType::PolygonType);
    region.setPoints({{3000, 800}, {2500, -1200}, {900, -400}, {1200, 1500}});
    region.sanitizeAllPoints();

    ControlsTableModel points;
    SectionsTableModel boundaries;
    ControlsTableModel& model = sections ? boundaries : points;
    model.setRegion(&region);
    model.setCoordinateType(polar ? ControlsTableModel::PolarCoordinate
                                  : ControlsTableModel::CartesianCoordinate);
    model.setRotation(rotation);
    model.setFlipped(flipped);
    model.setContent(text);
    check(withinRange(region.points()));
    check(withinRange(region.sections()));
    // What the table shows of it is text that reads back.
    checkSplitting(tableText(model));
    model.clear();
    model.setContent(text);
    check(withinRange(region.points()));
    return 0;
}
