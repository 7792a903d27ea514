#include "storage/commandgenerator.h"

#include <QCoreApplication>
#include <QMap>

#include "areas/areaobject.h"
#include "areas/areatablemodel.h"
#include "framework/parameterrecord.h"
#include "framework/settingsdialog.h"
#include "sensor/kivdevice.h"
#include "sensor/qzellaprotocol.h"
#include "sensor/valuefieldcodec.h"
#include "storage/areareadwriter.h"
#include "storage/blacknondetectionparameterformatter.h"
#include "storage/defaultareaparameterformatter.h"
#include "storage/hysteresisareaparameterformatter.h"
#include "storage/rainfilterareaparametterformatter.h"
#include "storage/regionminwidthparameterformatter.h"
#include "storage/retroreflectorparameterformatter.h"
#include "storage/variableareaparameterformatter.h"

namespace {

int informationNumber(KivInformation* information, const char* key)
{
    return information->value(QByteArray(key), QByteArrayLiteral("0")).toInt();
}

}  // namespace

CommandGenerator::CommandGenerator(QObject* parent)
    : QObject(parent)
{
    m_formatters.emplace_back(new DefaultAreaParameterFormatter);
    m_formatters.emplace_back(new HysteresisAreaParameterFormatter);
    m_formatters.emplace_back(new BlackNonDetectionParameterFormatter);
    m_formatters.emplace_back(new RainFilterAreaParametterFormatter);
    m_formatters.emplace_back(new RetroReflectorParameterFormatter);
    m_formatters.emplace_back(new RegionMinWidthParameterFormatter);
    // Variable-area sensors take the variable-area block, as an area write sends it.
    m_formatters.emplace_back(new VariableAreaParameterFormatter);
}

CommandGenerator::~CommandGenerator() = default;

void CommandGenerator::setSensor(KivDevice* sensor)
{
    if (sensor != m_sensor) {
        m_sensor = sensor;
    }
}

void CommandGenerator::setAreaModel(AreaTableModel* model)
{
    if (model != m_areas) {
        m_areas = model;
    }
}

void CommandGenerator::setSettingModel(SettingsDialog* model)
{
    if (model != m_settings) {
        m_settings = model;
    }
}

QByteArray CommandGenerator::generate()
{
    return headerCommand() + productCommand() + areaCommands() + settingCommands() +
           trailerCommand();
}

QByteArray CommandGenerator::headerCommand() const
{
    return QZelLAProtocol::buildFrame(QByteArrayLiteral("PD"));
}

QByteArray CommandGenerator::productCommand() const
{
    const QByteArray product =
        m_sensor ? m_sensor->getInformation(false)->productName() : QByteArrayLiteral("Not set");
    return QZelLAProtocol::buildFrame(QByteArrayLiteral("AS") + product);
}

QByteArray CommandGenerator::trailerCommand() const
{
    return QZelLAProtocol::buildFrame(QByteArrayLiteral("PE"));
}

QByteArray CommandGenerator::areaCommands() const
{
    if (!m_areas || !m_sensor) {
        return QByteArray();
    }
    KivInformation* information = m_sensor->getInformation(false);
    const int mode = regionReceptionMode();
    const int rows = m_areas->rowCount();
    const int resolution = information->rangeResolution();
    const bool detached = information->supportsDetached();
    // The area geometry, as the area writer uses: the range profile runs over the area steps.
    const Converter converter = m_sensor->getAreaConverter();
    AreaParameterFormatter* regionFormatter = formatterOfType(mode);
    AreaParameterFormatter* areaFormatter =
        formatterOfType(information->supportsMultipleSections() ? AreaSensor::BlackNonDetectionMode
                                                                : AreaSensor::UnsupportedMode);

    QByteArray script;
    // Area 0 is the laser-off area and is never written.
    for (int row = 1; row < rows; ++row) {
        QCoreApplication::processEvents();
        // The sources may go while events run.
        if (!m_areas || !m_sensor) {
            break;
        }
        const QSharedPointer<AreaObject> area = m_areas->localArea(row);
        if (!area || area->isLaserOffOrOutputDemo()) {
            continue;
        }
        const QMap<int, QByteArray> packets = AreaReadWriter::buildRegionPackets(
            area, resolution, detached, converter, int(information->areaMaxRange()),
            int(information->minRange()), regionFormatter, areaFormatter);
        for (auto it = packets.constBegin(); it != packets.constEnd(); ++it) {
            QCoreApplication::processEvents();
            script += regionCommand(it.value(), mode);
        }
    }
    return script;
}

QByteArray CommandGenerator::regionCommand(const QByteArray& packet, int mode)
{
    const bool extended =
        mode == AreaSensor::HysteresisExtMode || mode == AreaSensor::VariableAreaMode;
    return QZelLAProtocol::buildFrame(
        (extended ? QByteArrayLiteral("sAW") : QByteArrayLiteral("AW")) + packet);
}

int CommandGenerator::regionReceptionMode() const
{
    if (!m_sensor) {
        return AreaSensor::DefaultMode;
    }
    KivInformation* information = m_sensor->getInformation(false);
    if (!information) {
        return AreaSensor::DefaultMode;
    }
    if (information->supportsRetroMode()) {
        return AreaSensor::RetroReflectorMode;
    }
    if (informationNumber(information, "supports_hysteresis_ext") > 0) {
        return informationNumber(information, "supports_variable_area") > 0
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

AreaParameterFormatter* CommandGenerator::formatterOfType(int type) const
{
    for (const auto& formatter : m_formatters) {
        if (formatter->type() == type) {
            return formatter.get();
        }
    }
    return nullptr;
}

QByteArray CommandGenerator::settingCommands() const
{
    if (!m_sensor || !m_settings) {
        return QByteArray();
    }
    KivParameter* parameters = m_sensor->getParameters(false);
    QByteArray script;
    for (const auto& record : m_settings->recordsInWriteOrder()) {
        const QByteArray name = record->name();
        const QByteArray field = encodeValueField(
            record->localValue(), parameters->type(name, KivParameter::UNKNOWN_TYPE),
            parameters->length(name, 0));
        script += QZelLAProtocol::buildFrame(QByteArrayLiteral("CW") + name + '=' + field);
    }
    return script;
}
