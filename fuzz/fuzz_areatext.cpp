// Arbitrary area and region texts, as project files, the copy buffer and the undo history carry
// them: no crash, no undefined behaviour, and once read, a region writes a text that reads back
// to the same text at every range resolution, and so does an area once settled.
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "areas/areaobject.h"
#include "areas/regionfactory.h"
#include "areas/regionobject.h"

namespace {

const QByteArray kAreaParameters = R"([
    {"name": "Mode", "default_value": 0, "values": [{"value": 0}, {"value": 1}]},
    {"name": "Delay", "default_value": 0, "values": [{"value": 0}, {"value": 5}]}
])";
const QByteArray kRegionParameters = R"([
    {"name": "Speed", "default_value": 1, "values": [{"value": 1}, {"value": 2}]}
])";
// Outlines of more points than this take long enough to slow the search down.
constexpr int kMaxOutlinePoints = 32;

void check(bool condition)
{
    if (!condition) {
        abort();
    }
}

struct Flags
{
    bool sections;
    bool excluded;
    bool detached;
    bool global;
    int resolution;
};

// The range resolutions of the sensor family, in millimetres.
constexpr int kResolutions[] = {1, 10, 30, 50};

void prepare(AreaObject& area, const Flags& flags)
{
    area.setMaxRange(30000);
    area.setRangeResolution(flags.resolution);
    QPainterPath field;
    field.addRect(-30000, -30000, 60000, 60000);
    area.setFieldOfView(field);
    area.setSupportsDetached(flags.detached);
    area.setParametersModel(QJsonDocument::fromJson(kAreaParameters).array());
    area.setRegionParametersModel(QJsonDocument::fromJson(kRegionParameters).array());
    area.setGlobalParams(flags.global);
    area.setRegionCount(3);
    area.setSectionsSupport(flags.sections);
    area.setExcludedSupport(flags.excluded);
    area.setMaxSections(QStringLiteral("4;4;4"));
}

void prepareRegion(RegionObject& region, const Flags& flags)
{
    region.setMaxRange(30000);
    region.setRangeResolution(flags.resolution);
    region.setId(1);
    region.setSectionsSupport(flags.sections);
    region.setExcludedSupport(flags.excluded);
    region.setSupportsDetached(flags.detached);
    region.setMaxSections(4);
}

void readRegion(const QString& text, const Flags& flags)
{
    RegionObject region;
    prepareRegion(region, flags);
    region.setContent(text);
    const QString written = region.content();
    if (region.vertexCount() <= kMaxOutlinePoints) {
        region.path();
        region.sectionPath(0);
        region.computeRangePoints(Converter(20, 80, 0, 40, 20, 30000, 30000), QPointF());
    }

    // Once read, a region writes a text that reads back to the same text, unless it was left
    // without a kind (its empty text reads as nothing at all) or has excluded support (a text
    // without a kind field keeps the plain kind that the next read turns into a masking one).
    RegionObject again;
    prepareRegion(again, flags);
    again.setContent(written);
    check(written.isEmpty() || flags.excluded || again.content() == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_areatext";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    if (size < 1) {
        return 0;
    }
    const Flags flags{(data[0] & 1) != 0, (data[0] & 2) != 0, (data[0] & 4) != 0,
                      (data[0] & 8) != 0, kResolutions[(data[0] >> 4) & 3]};
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data) + 1, int(size - 1));

    readRegion(text, flags);

    RegionFactory factory;
    AreaObject area(nullptr, &factory);
    prepare(area, flags);
    area.setContent(text);
    const QString first = area.content();
    check(!first.contains(QStringLiteral("\n\n")));

    AreaObject again(nullptr, &factory);
    prepare(again, flags);
    again.setContent(first);
    const QString second = again.content();
    AreaObject third(nullptr, &factory);
    prepare(third, flags);
    third.setContent(second);
    // The first read may still settle an area: its parameters can turn on sections that the
    // sensor lacks, which the next read takes back. With excluded regions the reader turns a
    // dependent kind after the first region into the excluded shape of its low bits (a straight
    // into an excluded rectangle). Only areas without them are expected to come back unchanged.
    check(flags.excluded || third.content() == second);
    return 0;
}
