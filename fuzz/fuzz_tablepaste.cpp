// Arbitrary text pasted from the clipboard into a coordinate table, through the table's own
// Paste, into a region made as an area of a sensor with sections makes it; up to a megabyte and
// more, where a table's reading used to take time growing with the square of its rows. No crash,
// no undefined behaviour, no time-out; a refused text leaves the region as it was, a taken one
// leaves no more rows than the table takes, every point within the region's range, and a table
// whose text reads back.
//
// The first byte holds the settings: bit 0 polar, bit 1 flipped, bit 2 the sectioned polygon
// and its section table, bits 3 to 7 the plot's rotation in steps of 15 degrees. The second
// byte is the sensor's scan steps in sixteens (0: as many as a scan may have).
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QString>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "areas/regionobject.h"
#include "editor/controlstable.h"
#include "editor/controlstablemodel.h"
#include "editor/sectionstablemodel.h"
#include "editor/tabletext.h"
#include "regionrange.h"
#include "silentuserdialogs.h"
#include "tests/editor/regionfixture.h"

namespace {

const QString kPolygon = QStringLiteral("Area=1\nType=3:Points=-800,3000|1200,2500|400,900");
const QString kSectioned =
    QStringLiteral("Area=1\nType=35:Sections=0,2800|0,1500:Points=-800,3000|1200,2500|400,900");

void check(bool condition)
{
    if (!condition) {
        abort();
    }
}

/// Counts the boxes the table shows, by kind.
class CountingDialogs : public SilentUserDialogs
{
public:
    QMessageBox::StandardButton message(MessageKind kind, QWidget* parent, const QString& title,
                                        const QString& text, const QString& informativeText,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) override
    {
        ++boxes;
        refused = refused || kind == Critical;
        return SilentUserDialogs::message(kind, parent, title, text, informativeText, buttons,
                                          defaultButton);
    }

    int boxes = 0;
    bool refused = false;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Kept for the whole run and never destroyed: the offscreen platform frees nothing at exit.
    static QApplication* application = new QApplication(*argc, *argv);
    Q_UNUSED(application)
    QLoggingCategory::setFilterRules(QStringLiteral("skarnel.*=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) {
        return 0;
    }
    const bool polar = (data[0] & 1) != 0;
    const bool flipped = (data[0] & 2) != 0;
    const bool sections = (data[0] & 4) != 0;
    const double rotation = 15.0 * (data[0] >> 3);
    const int steps = data[1] == 0 ? ControlsTableModel::kDefaultPointLimit : 16 * data[1];
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data) + 2, int(size - 2));

    RegionArea area(sections ? kSectioned : kPolygon);
    RegionObject* region = area.region(0);
    check(region && region->typeValue() ==
                        (sections ? RegionType::PolygonMultiType : RegionType::PolygonType));
    ControlsTableModel points;
    SectionsTableModel boundaries;
    ControlsTableModel& model = sections ? boundaries : points;
    CountingDialogs dialogs;
    ControlsTable table;
    table.setDialogs(&dialogs);
    table.setModel(&model);
    table.setRegion(region);
    table.setCoordinateType(polar ? ControlsTableModel::PolarCoordinate
                                  : ControlsTableModel::CartesianCoordinate);
    table.setRotation(rotation);
    table.setFlipped(flipped);
    table.setPointLimitSource([steps] { return steps; });

    const QString before = region->content();
    QGuiApplication::clipboard()->setText(text);
    table.paste();
    check(dialogs.boxes <= 1);
    if (dialogs.refused) {
        check(region->content() == before);
        return 0;
    }
    check(withinFixtureRange(region->points()) && withinFixtureRange(region->sections()));
    // Each row is a point at most, and the centre follows them.
    check(region->vertexCount() <= steps + 2 || region->content() == before);
    const TableTextValues shown = readTableText(table.text(), model.rowCount());
    check(shown.outcome == TableTextValues::Read && shown.rows.size() == model.rowCount());
    return 0;
}
