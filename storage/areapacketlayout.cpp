#include "storage/areapacketlayout.h"

#include "sensor/areasensor.h"
#include "sensor/kivinformation.h"
#include "storage/areareadwriter.h"
#include "storage/blacknondetectionparameterformatter.h"
#include "storage/defaultareaparameterformatter.h"
#include "storage/hysteresisareaparameterformatter.h"
#include "storage/rainfilterareaparametterformatter.h"
#include "storage/regionminwidthparameterformatter.h"
#include "storage/retroreflectorparameterformatter.h"
#include "storage/variableareaparameterformatter.h"

namespace {

int decimalInformation(const KivInformation* information, const char* key)
{
    return information->value(key, "0").toInt(nullptr, 10);
}

}  // namespace

AreaPacketLayout::AreaPacketLayout()
{
    m_formatters.emplace_back(new DefaultAreaParameterFormatter);
    m_formatters.emplace_back(new HysteresisAreaParameterFormatter);
    m_formatters.emplace_back(new BlackNonDetectionParameterFormatter);
    m_formatters.emplace_back(new RainFilterAreaParametterFormatter);
    m_formatters.emplace_back(new RetroReflectorParameterFormatter);
    m_formatters.emplace_back(new RegionMinWidthParameterFormatter);
    // Variable-area sensors take the variable-area block.
    m_formatters.emplace_back(new VariableAreaParameterFormatter);
}

AreaPacketLayout::~AreaPacketLayout() = default;

int AreaPacketLayout::regionReceptionMode(const KivInformation* information)
{
    if (!information) {
        return AreaSensor::DefaultMode;
    }
    if (information->supportsRetroMode()) {
        return AreaSensor::RetroReflectorMode;
    }
    if (decimalInformation(information, "supports_hysteresis_ext") > 0) {
        return decimalInformation(information, "supports_variable_area") > 0
                   ? AreaSensor::VariableAreaMode
                   : AreaSensor::HysteresisExtMode;
    }
    if (information->supportsExcluded()) {
        return AreaSensor::RainFilterMode;
    }
    if (information->supportsRegionMinWidth()) {
        return AreaSensor::RegionMinWidthMode;
    }
    return AreaSensor::DefaultMode;
}

int AreaPacketLayout::areaReceptionMode(const KivInformation* information)
{
    return information && information->supportsMultipleSections()
               ? AreaSensor::BlackNonDetectionMode
               : AreaSensor::UnsupportedMode;
}

AreaParameterFormatter* AreaPacketLayout::formatter(int code) const
{
    for (const auto& formatter : m_formatters) {
        if (formatter->type() == code) {
            return formatter.get();
        }
    }
    return nullptr;
}

QMap<int, QByteArray> AreaPacketLayout::packets(const QSharedPointer<AreaObject>& area,
                                                const KivInformation& information,
                                                const Converter& converter,
                                                QSet<int>* cutRegions) const
{
    return AreaReadWriter::buildRegionPackets(
        area, information.rangeResolution(), information.supportsDetached(), converter,
        int(information.areaMaxRange()), int(information.minRange()),
        formatter(regionReceptionMode(&information)), formatter(areaReceptionMode(&information)),
        cutRegions);
}

int AreaPacketLayout::refusedPosition(const QMap<int, QByteArray>& packets,
                                      const QSet<int>& cutRegions)
{
    int position = 0;
    for (auto it = packets.cbegin(); it != packets.cend(); ++it, ++position) {
        if (it.key() != position || cutRegions.contains(it.key())) {
            return position;
        }
    }
    return -1;
}
