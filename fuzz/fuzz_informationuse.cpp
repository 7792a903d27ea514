// Arbitrary information replies, loaded as the device loads them and then handed to what
// computes with them: the converters, the range profile of a small polygon, the region packets
// of one area and the counts the area transfer loops over. A table the device refuses reaches
// none of them; one it takes must keep every consumer within bounds: no crash, no undefined
// behaviour, no allocation sized by a hostile value.
#include <QByteArray>
#include <QSet>
#include <QSharedPointer>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "areafixtures.h"
#include "areas/areaobject.h"
#include "areas/regionfactory.h"
#include "sensor/kivdevice.h"
#include "storage/areapacketlayout.h"
#include "storage/importedareatext.h"
#include "storage/sensorareamanager.h"

namespace {

// A small polygon in front of the sensor.
const QString kPolygon = QStringLiteral("Type=3:Points=40,-20|60,-20|60,20|40,20");
constexpr qint64 kMostPacketSteps = 1440;

void check(bool condition)
{
    if (!condition) {
        abort();
    }
}

void checkGeometry(const Converter& converter)
{
    const qint64 steps = qint64(converter.lastStep) - converter.firstStep + 1;
    check(converter.totalSteps >= 1 && converter.totalSteps <= Converter::kMaxSteps);
    check(steps >= 1 && steps <= Converter::kMaxSteps);
    check(converter.minRange >= 0 && converter.minRange <= converter.maxRange);
    converter.stepToAngle(converter.firstStep);
    converter.stepToAngle(converter.lastStep);
    converter.angleToStep(0.0);
    converter.angleToStep(-135.0);
    converter.toPoint(converter.lastStep, converter.maxRange, 0.5, QPointF(), converter.maxRange);
}

bool sameGeometry(const AreaGeometry& a, const AreaGeometry& b)
{
    return a.minRange == b.minRange && a.maxRange == b.maxRange && a.resolution == b.resolution &&
           a.detached == b.detached && a.sections == b.sections && a.excluded == b.excluded &&
           a.maxSections == b.maxSections && a.fieldOfView == b.fieldOfView;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // No link: every read of the table is the one loaded here. Each input builds the device's
    // geometry, sensor outline included, as a sensor's reply would.
    static KivDevice device;
    static RegionFactory factory;
    static AreaPacketLayout layout;
    device.loadInformation(QByteArray(reinterpret_cast<const char*>(data), int(size)));
    const KivInformation* information = device.getInformation(false);
    if (!information->isValid()) {
        return 0;
    }
    check(information->stepsCount() == information->lastStep() - information->firstStep() + 1);
    check(information->maxRange() >= 0 && information->maxRange() <= 0xFFFF * 0xFF);
    const Converter converter = device.getConverter();
    const Converter areaConverter = device.getAreaConverter();
    checkGeometry(converter);
    checkGeometry(areaConverter);

    const int areas = information->maxAreas();
    const int regions = information->maxRegions();
    check(areas >= 0 && areas <= 100 && regions >= 0 && regions <= 16);
    check(information->inputCount() >= 0 && information->inputCount() <= 15);
    const QVector<bool> flags = SensorAreaManager::areaErrorFlags(QByteArray(), areas, regions);
    check(flags.size() == qMax(0, areas - 1));
    // The imports fill the table up to the sensor's area count, the laser-off area first. The
    // text depends on the count alone: each count is checked once, not at every input.
    static QSet<int> completedCounts;
    if (!completedCounts.contains(areas)) {
        check(ImportedAreaText::complete(QString(), 1, areas).count(QLatin1String("Area=")) ==
              1 + qMax(0, areas - 1));
        completedCounts.insert(areas);
    }

    // One area of one small polygon: its packet carries one range entry per area step. The
    // packet of a geometry of more steps than any sensor scans (a whole turn in quarter degrees)
    // casts the same rays, only more of them: at the converters' limit a second per input.
    if (qint64(areaConverter.lastStep) - areaConverter.firstStep + 1 > kMostPacketSteps) {
        return 0;
    }
    // The area of the geometry before is taken again when the geometry is the same: most
    // inputs change other entries, and the area keeps its clipped outline between packets.
    static AreaGeometry lastGeometry;
    static QSharedPointer<AreaObject> area;
    const AreaGeometry geometry = geometryOf(device);
    if (!area || !sameGeometry(geometry, lastGeometry)) {
        area = makeArea(&factory, 1, 1, geometry);
        area->at(0)->setContent(kPolygon, QStringList());
        lastGeometry = geometry;
    }
    const QMap<int, QByteArray> packets = layout.packets(area, *information, areaConverter);
    check(packets.size() == 1);
    const QByteArray& packet = packets.first();
    const qint64 steps = qint64(areaConverter.lastStep) - areaConverter.firstStep + 1;
    const int profile = packet.indexOf(':');
    check(profile > 0);
    const qint64 entry = packet.at(profile + 1) == 'Y' ? 8 : 4;
    check(packet.size() - profile - 2 == steps * entry);
    return 0;
}
