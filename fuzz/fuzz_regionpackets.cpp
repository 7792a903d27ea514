// Arbitrary replies to the area read commands, parsed into an area of three regions with every
// parameter block layout: no crash, no undefined behaviour; a reply set that fails leaves the
// area at its defaults, one that passes gives every region a kind and can be written again.
#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainterPath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "areas/areaobject.h"
#include "areas/regionfactory.h"
#include "areas/regionobject.h"
#include "storage/areareadwriter.h"
#include "storage/blacknondetectionparameterformatter.h"
#include "storage/defaultareaparameterformatter.h"
#include "storage/hysteresisareaparameterformatter.h"
#include "storage/rainfilterareaparametterformatter.h"
#include "storage/regionminwidthparameterformatter.h"
#include "storage/retroreflectorparameterformatter.h"
#include "storage/variableareaparameterformatter.h"

namespace {

const QByteArray kRegionParameters = R"([
    {"name": "OnDelay", "default_value": 0, "values": [{"min": 0}, {"max": 4095}]},
    {"name": "OffDelay", "default_value": 0, "values": [{"min": 0}, {"max": 4095}]},
    {"name": "HysteresisType", "default_value": "%",
     "values": [{"value": "%", "field": "HysteresisPair"}, {"value": "d", "field": "HysteresisMm"}]},
    {"name": "HysteresisPair", "default_value": [0, 0], "values": [{"value": [0, 0]}, {"value": [1, 2]}]},
    {"name": "HysteresisMm", "default_value": 0, "values": [{"min": 0}, {"max": 255}]},
    {"name": "RainFilter", "default_value": 0, "values": [{"min": 0}, {"max": 255}]},
    {"name": "RetroReflectorMode", "default_value": 0, "values": [{"min": 0}, {"max": 15}]},
    {"name": "MinimumWidth", "default_value": 0, "values": [{"min": 0}, {"max": 4095}]},
    {"name": "VariableAreaMode", "default_value": 0, "values": [{"min": 0}, {"max": 1}]}
])";
const QByteArray kAreaParameters = R"([
    {"name": "NoBlackDetectionMode", "default_value": 0, "values": [{"min": 0}, {"max": 255}]}
])";

void check(bool condition)
{
    if (!condition) {
        abort();
    }
}

std::unique_ptr<AreaParameterFormatter> regionFormatter(int pick)
{
    switch (pick % 8) {
        case 0:
            return std::make_unique<DefaultAreaParameterFormatter>();
        case 1:
            return std::make_unique<HysteresisAreaParameterFormatter>();
        case 2:
            return std::make_unique<RainFilterAreaParametterFormatter>();
        case 3:
            return std::make_unique<RetroReflectorParameterFormatter>();
        case 4:
            return std::make_unique<RegionMinWidthParameterFormatter>();
        case 5:
            return std::make_unique<VariableAreaParameterFormatter>();
        case 6:
            return std::make_unique<BlackNonDetectionParameterFormatter>();
    }
    return nullptr;
}

QSharedPointer<AreaObject> newArea(RegionFactory* factory)
{
    QSharedPointer<AreaObject> area(new AreaObject(nullptr, factory));
    area->setId(3);
    // Parsed once: the models are plain values that no input changes.
    static const QJsonArray areaParameters = QJsonDocument::fromJson(kAreaParameters).array();
    static const QJsonArray regionParameters = QJsonDocument::fromJson(kRegionParameters).array();
    area->setParametersModel(areaParameters);
    area->setRegionParametersModel(regionParameters);
    area->setMaxRange(30000);
    area->setSupportsDetached(true);
    QPainterPath field;
    field.addRect(-30000, -30000, 60000, 60000);
    area->setFieldOfView(field);
    area->setRegionCount(3);
    area->setSectionsSupport(true);
    return area;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) {
        return 0;
    }
    // The first byte picks the region block layout (low three bits), whether the area block
    // follows (bit 3) and the range resolution (high nibble, 0 counting as 1); the rest is one
    // reply per region, separated by line feeds.
    const int pick = data[0];
    const int resolution = qMax(1, pick >> 4);
    const std::unique_ptr<AreaParameterFormatter> region = regionFormatter(pick & 7);
    const BlackNonDetectionParameterFormatter areaBlock;
    const AreaParameterFormatter* area = (pick & 8) ? &areaBlock : nullptr;
    const QList<QByteArray> lines =
        QByteArray(reinterpret_cast<const char*>(data) + 1, int(size - 1)).split('\n');
    AreaReadWriter::Packets replies;
    for (int i = 0; i < lines.size() && i < 3; ++i) {
        replies.insert(i, lines.at(i));
    }
    // Nine steps keep the range profiles of the written packets cheap.
    const Converter converter(4, 16, 0, 8, 0, 30000, 30000);

    RegionFactory factory;
    const QSharedPointer<AreaObject> read = newArea(&factory);
    const QString defaults = newArea(&factory)->content();
    const bool parsed = AreaReadWriter::parseRegionReplies(read, replies, resolution, converter,
                                                           region.get(), area);
    if (!parsed) {
        check(read->content() == defaults);
        return 0;
    }
    for (const auto& entry : *read) {
        check(qobject_cast<RegionObject*>(entry.data())->regionType() != nullptr);
    }
    const AreaReadWriter::Packets packets = AreaReadWriter::buildRegionPackets(
        read, resolution, true, converter, 30000, 0, region.get(), area);
    check(packets.size() == 3);
    return 0;
}
