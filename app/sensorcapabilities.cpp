#include "app/sensorcapabilities.h"

#include <QJsonValue>

#include "panels/outputledcolor.h"

namespace SensorCapabilities {

namespace {

int decimalValue(const KivInformation& information, const QByteArray& key,
                 const QByteArray& fallback)
{
    return information.value(key, fallback).toInt(nullptr, 10);
}

}  // namespace

bool profileFlag(const QJsonObject& profile, const QString& key, bool fallback)
{
    return profile.value(key).toBool(fallback);
}

int profileInteger(const QJsonObject& profile, const QString& key)
{
    return profile.value(key).toInt();
}

bool sectionsSupported(const QJsonObject& profile, const KivInformation& information)
{
    return profileFlag(profile, QStringLiteral("supports_multiple_sections"), false) &&
           information.supportsMultipleSections();
}

bool excludedAreasSupported(const QJsonObject& profile, const KivInformation& information)
{
    return profileFlag(profile, QStringLiteral("supports_excluded_area"), false) &&
           information.supportsExcluded();
}

bool areaInputMapSupported(const QJsonObject& profile, const KivInformation& information)
{
    return profileFlag(profile, QStringLiteral("supports_input_area_map"), false) &&
           information.supportAreaInputMap();
}

bool masterSlaveSupported(const QJsonObject& profile, const KivInformation& information)
{
    return profileFlag(profile, QStringLiteral("supports_master_slave"), false) &&
           information.supportsMasterSlave();
}

bool timeSynchronisationSupported(const QJsonObject& profile, const KivInformation& information)
{
    const int sensorSays = information.hasClock();
    if (sensorSays == -1) {
        return profileFlag(profile, QStringLiteral("has_clock"), false);
    }
    return sensorSays == 1;
}

int inputCount(const KivInformation& information)
{
    if (information.has("max_inputs")) {
        return information.value("max_inputs").toInt(nullptr, 16);
    }
    return inputCountForAreas(information.maxAreas());
}

int outputCount(const KivInformation& information)
{
    if (information.has("max_outputs")) {
        return information.value("max_outputs").toInt(nullptr, 16);
    }
    return information.maxRegions();
}

AreaSensor::RegionReceptionMode areaParameterLayout(const KivInformation& information)
{
    if (information.supportsRegionMinWidth()) {
        return AreaSensor::RegionMinWidthMode;
    }
    if (decimalValue(information, "supports_hysteresis_ext", "0") <= 0) {
        return AreaSensor::DefaultMode;
    }
    if (decimalValue(information, "supports_variable_area", "0") <= 0) {
        return AreaSensor::HysteresisExtMode;
    }
    return AreaSensor::VariableAreaMode;
}

bool variableAreaMode(const KivInformation& information)
{
    return areaParameterLayout(information) == AreaSensor::VariableAreaMode;
}

std::optional<LogExtractorWidget::LogCaptureMode> logCaptureMode(const QJsonObject& profile)
{
    const QString key = QStringLiteral("log_capture_mode");
    if (!profile.contains(key)) {
        return std::nullopt;
    }
    const QString mode = profile.value(key).toString().trimmed().toLower();
    if (mode == QLatin1String("handshake")) {
        return LogExtractorWidget::HandShakeMode;
    }
    if (mode == QLatin1String("continuous")) {
        return LogExtractorWidget::ContinuousMode;
    }
    return LogExtractorWidget::BothMode;
}

QJsonArray defaultOutputColors()
{
    return defaultOutputColorModel();
}

bool detachedDependentActive(const QJsonObject& profile)
{
    const QString key = QStringLiteral("detached_dependent_active");
    return !profile.contains(key) || profile.value(key).toBool(false);
}

QVector<int> hiddenAreaNumbers(const QJsonObject& profile)
{
    QVector<int> numbers;
    const QJsonArray hidden = profile.value(QStringLiteral("area_option"))
                                  .toObject()
                                  .value(QStringLiteral("hidden_area_number"))
                                  .toArray();
    for (const QJsonValue& number : hidden) {
        numbers.append(number.toInt());
    }
    return numbers;
}

bool masterSlaveOffered(const QJsonObject& profile)
{
    return profile.contains(QStringLiteral("supports_master_slave"));
}

AreaSensor::MeasurementTypes withMasterSlave(AreaSensor::MeasurementTypes types, bool enabled)
{
    types.setFlag(AreaSensor::MasterSlaveType, enabled);
    return types;
}

bool auxiliaryOutputsInSimulation(const KivInformation& information)
{
    return information.value("supports_aux_outputs_in_sim", "0") == "1";
}

bool warningIoSupported(const KivInformation& information)
{
    return decimalValue(information, "supports_warning_io", "0") != 0;
}

int areaSwitchingMode(const KivInformation& information)
{
    return decimalValue(information, "area_switching_mode", "0");
}

QJsonArray regionParameters(const QJsonObject& profile, const KivInformation& information,
                            const ProfileLookup& supportedProfile)
{
    const QString key = QStringLiteral("region_parameters");
    if (!profile.contains(key)) {
        return QJsonArray();
    }
    // This model without the region minimum width reads and writes its sibling's region fields.
    if (information.productName() == "DOV-41PWJ-QCF13" &&
        decimalValue(information, "supports_region_minwidth", "0") != 1 && supportedProfile) {
        return supportedProfile(QStringLiteral("DOV-41PWJ-QCF")).value(key).toArray();
    }
    return profile.value(key).toArray();
}

}  // namespace SensorCapabilities
