// The region packet: building it from an area and reading the sensor's replies back.
#include "areas/areaobject.h"
#include "areas/kinds/regiontypefactory.h"
#include "areas/regionobject.h"
#include "framework/parametersmodel.h"
#include "sensor/kivparameter.h"
#include "sensor/valuefieldcodec.h"
#include "storage/areaparameterformatter.h"
#include "storage/areareadwriter.h"

namespace {

constexpr int kAreaNumberWidth = 2;
constexpr int kRegionNumberWidth = 1;
constexpr int kCentreWidth = 4;
constexpr int kDistanceWidth = 4;
// Area number, region number and at least the two centre fields.
constexpr int kShortestHead = 11;

void append(QByteArray* packet, const QVariant& value, int type, int width, bool* fits)
{
    *fits = *fits && valueFitsField(value, type, width);
    packet->append(encodeValueField(value, type, width));
}

// The polygon kinds that arrive as a range profile rather than as vertices.
bool isProfileKind(RegionType::RegionTypeEnum kind)
{
    return kind == RegionType::PolygonProfileType || kind == RegionType::PolygonMultiProfileType ||
           kind == RegionType::ExcludedPolygonProfileType;
}

// The letter that announces a polygon kind's region as a profile; 0 for the other kinds.
char profileLetterOf(RegionType::RegionTypeEnum kind)
{
    switch (kind) {
        case RegionType::PolygonType:
            return SensorRegionParser::PolygonProfileChar;
        case RegionType::PolygonMultiType:
            return SensorRegionParser::PolygonMultiProfileChar;
        case RegionType::ExcludedPolygonType:
            return SensorRegionParser::ExcludedPolygonProfileChar;
        default:
            return 0;
    }
}

int readCentre(const QByteArray& head, int& position, int resolution)
{
    const qint64 units =
        decodeValueField(head, KivParameter::SIGNED_HEXADECIMAL_TYPE, position, kCentreWidth)
            .toLongLong();
    return int(units * resolution);
}

}  // namespace

AreaReadWriter::Packets AreaReadWriter::buildRegionPackets(
    const QSharedPointer<AreaObject>& area, int rangeResolution, bool detachedSupported,
    const Converter& converter, int /*areaMaxRange*/, int /*minRange*/,
    const AreaParameterFormatter* regionFormatter, const AreaParameterFormatter* areaFormatter,
    QSet<int>* cutRegions)
{
    Packets packets;
    if (!area) {
        return packets;
    }
    const int resolution = qMax(1, rangeResolution);
    const int steps = int(qBound<qint64>(0, qint64(converter.lastStep) - converter.firstStep + 1,
                                         Converter::kMaxSteps));
    for (const auto& entry : *area) {
        const auto* region = qobject_cast<const RegionObject*>(entry.data());
        if (!region || !region->regionType() || !region->parametersManager()) {
            continue;
        }
        const QPoint centre = region->center();
        const bool twoDistances = !centre.isNull() && detachedSupported;
        bool fits = true;
        QByteArray packet;
        // The range profile is most of the packet.
        packet.reserve(64 + steps * kDistanceWidth * (twoDistances ? 2 : 1));
        append(&packet, area->id(), KivParameter::UNSIGNED_DECIMAL_TYPE, kAreaNumberWidth, &fits);
        append(&packet, region->id(), KivParameter::UNSIGNED_HEXADECIMAL_TYPE, kRegionNumberWidth,
               &fits);
        if (regionFormatter) {
            packet += regionFormatter->format(region->parametersManager(), &fits);
        }
        if (areaFormatter) {
            packet += areaFormatter->format(area->parametersManager(), &fits);
        }
        append(&packet, centre.x() / resolution, KivParameter::SIGNED_HEXADECIMAL_TYPE,
               kCentreWidth, &fits);
        append(&packet, centre.y() / resolution, KivParameter::SIGNED_HEXADECIMAL_TYPE,
               kCentreWidth, &fits);
        // A region the sensor sent as a profile, unchanged since: no outline of integer points
        // gives every step of it back, so it goes back as it came, announced as it came.
        const ReadProfile read = region->readProfile();
        const char profileLetter = profileLetterOf(region->typeValue());
        const bool asRead = !read.isEmpty() && profileLetter != 0 &&
                            read.twoValues == twoDistances && read.steps() == steps;
        bool shapeFits = true;
        if (asRead) {
            packet += profileLetter;
        } else {
            packet += region->regionType()->encodeRegion(region->points(), centre, resolution,
                                                         &shapeFits);
        }
        bool sectionsFit = true;
        packet += region->regionType()->encodeSections(region->sections(), centre, resolution,
                                                       &sectionsFit);
        fits = fits && shapeFits && sectionsFit;
        packet += ':';
        packet += twoDistances ? 'Y' : 'X';
        if (asRead) {
            for (int distance : read.distances) {
                append(&packet, distance / resolution, KivParameter::UNSIGNED_HEXADECIMAL_TYPE,
                       kDistanceWidth, &fits);
            }
        } else {
            const QVector<QPair<int, int>> profile =
                region->clampedRangeProfile(converter, QPointF(0, 0));
            for (const auto& distances : profile) {
                if (twoDistances) {
                    append(&packet, distances.first / resolution,
                           KivParameter::UNSIGNED_HEXADECIMAL_TYPE, kDistanceWidth, &fits);
                }
                append(&packet, distances.second / resolution,
                       KivParameter::UNSIGNED_HEXADECIMAL_TYPE, kDistanceWidth, &fits);
            }
        }
        packets.insert(region->id(), packet);
        if (cutRegions) {
            if (fits) {
                cutRegions->remove(region->id());
            } else {
                cutRegions->insert(region->id());
            }
        }
    }
    return packets;
}

bool AreaReadWriter::parseRegionReplies(const QSharedPointer<AreaObject>& area,
                                        const Packets& replies, int rangeResolution,
                                        const Converter& converter,
                                        const AreaParameterFormatter* regionFormatter,
                                        const AreaParameterFormatter* areaFormatter)
{
    if (!area) {
        return false;
    }
    const int resolution = qMax(1, rangeResolution);
    // One region that could not be read leaves the area a mix of new and old regions: the whole
    // read fails, whichever region it was.
    bool everyRegion = true;
    for (int i = 0; i < area->size(); ++i) {
        auto* region = qobject_cast<RegionObject*>(area->at(i).data());
        if (!region) {
            continue;
        }
        const QList<QByteArray> parts = replies.value(region->id()).split(':');
        if (parts.size() < 2 || parts.at(0).size() < kShortestHead) {
            everyRegion = false;
            continue;
        }
        const QByteArray& head = parts.at(0);
        const QByteArray& profile = parts.at(1);
        region->beginUpdate();
        // The address was checked by the device against the request.
        int position = kAreaNumberWidth + kRegionNumberWidth;
        if (regionFormatter) {
            regionFormatter->parse(head, position, region->parametersManager());
        }
        if (areaFormatter) {
            // Every packet carries the area's block; the first region's is the one kept.
            areaFormatter->parse(
                head, position,
                i == 0 ? area->parametersManager() : AreaParameterFormatter::Model());
        }
        const int x = readCentre(head, position, resolution);
        const int y = readCentre(head, position, resolution);
        region->setCenter(QPoint(x, y), true);
        if (position >= head.size()) {
            region->endUpdate();
            area->reset();
            return false;
        }
        ReadProfile readProfile;
        bool profileRead = false;
        QVector<QPoint> readSections;
        const auto letter = SensorRegionParser::RegionTypeChar(head.at(position));
        const RegionType::RegionTypeEnum kind =
            region->typeFactory() ? region->typeFactory()->charToEnum(letter) : RegionType::NoType;
        region->setType(kind);
        bool decoded = false;
        if (region->regionType()) {
            region->regionType()->setConverter(converter);
            int consumed = 0;
            const QVector<QPoint> points = region->regionType()->decodeRegion(
                head.mid(position), profile, region->center(), &consumed, resolution);
            position += consumed;
            decoded = consumed > 0;
            region->setPoints(points);
            profileRead =
                isProfileKind(kind) && readProfileFromPacket(profile, resolution, &readProfile);
            // Only a sectioned kind has a section text; the others decode it to nothing, which
            // is no reason to drop the sections the region holds.
            if (position <= head.size() && (kind & RegionType::kSectionedBit) != 0) {
                readSections = region->regionType()->decodeSections(head.mid(position), profile,
                                                                    region->center(), resolution);
                region->setSections(readSections);
            }
        }
        region->sanitizeAllPoints();
        // Kept for the shape as read: the outline of its points is near the profile, not it,
        // and the section boundaries fitted to that outline would move off the sensor's.
        if (profileRead && (kind & RegionType::kSectionedBit) != 0) {
            region->setSections(readSections);
        }
        region->keepReadProfile(profileRead ? readProfile : ReadProfile());
        region->endUpdate();
        // A letter of no kind, or a shape text too short for its kind, is no region.
        everyRegion = everyRegion && decoded;
    }
    if (!everyRegion) {
        area->reset();
    }
    return everyRegion;
}
