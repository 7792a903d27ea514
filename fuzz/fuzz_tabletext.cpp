// Arbitrary text pasted or imported into the coordinate tables: split into lines and fields, read
// as the paste reads it, and written into a real region through the point and section tables in
// both coordinate kinds, the region made as an area of a sensor with sections makes it. No crash,
// no undefined behaviour, only as many lines split as the table has rows, every number finite,
// and whatever the text said, every point stays within the region's range.
//
// The first byte holds the settings: bit 0 polar, bit 1 flipped, bit 2 the sectioned polygon
// and its section table, bits 3 to 7 the plot's rotation in steps of 15 degrees.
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
#include "regionrange.h"
#include "tests/editor/regionfixture.h"

namespace {

constexpr int kMaxRows = 8;

const QString kPolygon =
    QStringLiteral("Area=1\nType=3:Points=-800,3000|1200,2500|400,900|-1500,1200");
const QString kSectioned = QStringLiteral(
    "Area=1\nType=35:Sections=0,2800|0,1500:Points=-800,3000|1200,2500|400,900|-1500,1200");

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

/// The paste's reading agrees with the plain splitting: a row is a line of two numbers.
TableTextValues checkReading(const QString& text)
{
    const TableTextValues read = readTableText(text, kMaxRows);
    check(read.rows.size() == read.lines.size() && read.rows.size() <= kMaxRows);
    const QVector<QStringList> split = tableTextRows(text, read.rows.size());
    check(split.size() == read.rows.size());
    for (int i = 0; i < read.rows.size(); ++i) {
        check(split.at(i).size() == 2);
        check(tableNumber(split.at(i).at(0)) == read.rows.at(i).x());
        check(tableNumber(split.at(i).at(1)) == read.rows.at(i).y());
        check(i == 0 || read.lines.at(i) > read.lines.at(i - 1));
    }
    switch (read.outcome) {
        case TableTextValues::Read:
            check(read.rowCount == read.rows.size());
            break;
        case TableTextValues::TooManyRows:
            check(read.rowCount > kMaxRows);
            break;
        case TableTextValues::NotTwoNumbers:
            check(read.badLine >= 1);
            break;
        case TableTextValues::TooLong:
            check(text.size() > kMaxTableTextLength);
            break;
    }
    return read;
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
    const TableTextValues read = checkReading(text);

    RegionArea area(sections ? kSectioned : kPolygon);
    RegionObject* region = area.region(0);
    check(region && region->typeValue() ==
                        (sections ? RegionType::PolygonMultiType : RegionType::PolygonType));
    check(!sections || (region->sectionsSupport() && region->sectionCount() == 2));

    ControlsTableModel points;
    SectionsTableModel boundaries;
    ControlsTableModel& model = sections ? boundaries : points;
    model.setRegion(region);
    model.setCoordinateType(polar ? ControlsTableModel::PolarCoordinate
                                  : ControlsTableModel::CartesianCoordinate);
    model.setRotation(rotation);
    model.setFlipped(flipped);
    model.setContent(text);
    check(withinFixtureRange(region->points()));
    check(withinFixtureRange(region->sections()));
    // What the table shows of it is text that reads back.
    checkSplitting(tableText(model));
    check(readTableText(tableText(model), model.rowCount()).outcome == TableTextValues::Read);
    model.clear();
    model.setContent(text);
    check(withinFixtureRange(region->points()));

    // The rows as a paste writes them: all of them, or none when the region takes fewer.
    if (read.outcome == TableTextValues::Read && !read.rows.isEmpty()) {
        const QString before = region->content();
        const ControlsTableModel::Replacement done = model.replaceControls(read.rows);
        check(done.fits || region->content() == before);
        check(done.fits || done.limit < read.rows.size());
        check(withinFixtureRange(region->points()) && withinFixtureRange(region->sections()));
        for (const int row : done.heldRows + done.centreRows) {
            check(row >= 0 && row < read.rows.size());
        }
    }
    return 0;
}
