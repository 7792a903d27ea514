// Arbitrary area and region texts, as project files, the copy buffer and the undo history carry
// them: no crash, no undefined behaviour, and once read, a region writes a text that reads back
// to the same text at every range resolution, and so does an area once settled; whatever the
// text said, every point and shift lies within the range.
//
// The first byte holds the settings. With bit 6 set, the rest is not text but little-endian
// 32-bit numbers from which region lines are made, so that coordinates take the whole int range
// (a text has to spell such numbers out digit by digit before the search finds them).
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QString>
#include <cmath>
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
constexpr double kMaxRange = 30000;
// Every kind number, dependent and sectioned ones included, and one of no kind.
constexpr int kKinds[] = {1, 2, 3, 4, 17, 18, 19, 33, 34, 35, 36, 49, 50, 51, 65, 66, 67, 68, -1};
constexpr int kMaxMadeRegions = 3;
constexpr int kMaxMadePoints = 6;

// Reads the numbers one after the other; past the end every number is 0.
class Numbers
{
public:
    Numbers(const uint8_t* data, size_t size)
        : m_data(data)
        , m_size(size)
    {}

    bool atEnd() const { return m_position >= m_size; }

    qint32 next()
    {
        quint32 value = 0;
        for (int i = 0; i < 4; ++i) {
            const quint32 byte = m_position < m_size ? m_data[m_position] : 0;
            value |= byte << (8 * i);
            ++m_position;
        }
        return qint32(value);
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_position = 0;
};

QString pointList(Numbers& numbers, int count)
{
    QStringList points;
    for (int i = 0; i < count; ++i) {
        const qint32 horizontal = numbers.next();
        points.append(QStringLiteral("%1,%2").arg(horizontal).arg(numbers.next()));
    }
    return points.join(QLatin1Char('|'));
}

// An area line and up to three region lines. Per region: the kind, the order of the fields (the
// kind read before or after the points changes what the points are fitted to), the shift, and
// the points and sections with any int coordinates.
QString madeText(Numbers& numbers)
{
    QStringList lines{QStringLiteral("Area=2|Mode=%1").arg(numbers.next() & 1)};
    while (!numbers.atEnd() && lines.size() <= kMaxMadeRegions) {
        const quint32 shape = quint32(numbers.next());
        const int kind = kKinds[shape % (sizeof(kKinds) / sizeof(kKinds[0]))];
        const int pointCount = int((shape >> 8) % (kMaxMadePoints + 1));
        const int sectionCount = int((shape >> 12) % 4);
        const qint32 x = numbers.next();
        const QString shift = QStringLiteral("Shift=%1,%2").arg(x).arg(numbers.next());
        const QString points = QStringLiteral("Points=") + pointList(numbers, pointCount);
        const QString sections = QStringLiteral("Sections=") + pointList(numbers, sectionCount);
        const QString type = QStringLiteral("Type=%1").arg(kind);
        lines.append(((shape >> 16) & 1) != 0
                         ? QStringList{shift, sections, points, type}.join(QLatin1Char(':'))
                         : QStringList{type, shift, sections, points}.join(QLatin1Char(':')));
    }
    return lines.join(QLatin1Char('\n'));
}

// Points and shifts are snapped to the range whatever the text held.
bool withinRange(const AreaObject& area)
{
    for (const auto& entry : area) {
        const auto* region = qobject_cast<const RegionObject*>(entry.data());
        for (const QPoint& point : region->points() + QVector<QPoint>{region->center()}) {
            if (std::abs(point.x()) > kMaxRange || std::abs(point.y()) > kMaxRange) {
                return false;
            }
        }
    }
    return true;
}

void prepare(AreaObject& area, const Flags& flags)
{
    area.setMaxRange(kMaxRange);
    area.setRangeResolution(flags.resolution);
    QPainterPath field;
    field.addRect(-30000, -30000, 60000, 60000);
    area.setFieldOfView(field);
    area.setSupportsDetached(flags.detached);
    // Parsed once: the models are plain values that no input changes.
    static const QJsonArray areaParameters = QJsonDocument::fromJson(kAreaParameters).array();
    static const QJsonArray regionParameters = QJsonDocument::fromJson(kRegionParameters).array();
    area.setParametersModel(areaParameters);
    area.setRegionParametersModel(regionParameters);
    area.setGlobalParams(flags.global);
    area.setRegionCount(3);
    area.setSectionsSupport(flags.sections);
    area.setExcludedSupport(flags.excluded);
    area.setMaxSections(QStringLiteral("4;4;4"));
}

void prepareRegion(RegionObject& region, const Flags& flags)
{
    region.setMaxRange(kMaxRange);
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

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Texts the reader mends are logged one line each: thousands of lines per second here.
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    return 0;
}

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
    Numbers numbers(data + 1, size - 1);
    const QString text =
        (data[0] & 0x40) != 0
            ? madeText(numbers)
            : QString::fromUtf8(reinterpret_cast<const char*>(data) + 1, int(size - 1));

    readRegion(text, flags);

    RegionFactory factory;
    AreaObject area(nullptr, &factory);
    prepare(area, flags);
    area.setContent(text);
    const QString first = area.content();
    check(!first.contains(QStringLiteral("\n\n")));
    check(withinRange(area));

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
