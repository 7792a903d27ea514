#ifndef SENSORCAPABILITIES_H
#define SENSORCAPABILITIES_H

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

#include "logs/logextractorwidget.h"
#include "sensor/areasensor.h"
#include "sensor/kivinformation.h"

/// What a sensor model offers, from its profile and the information table it reports (or the
/// offline one its profile gives): every rule the main window applies to its panels, without
/// the panels.
namespace SensorCapabilities {

/// A flag of the profile: `fallback` when the key is absent or not a boolean.
bool profileFlag(const QJsonObject& profile, const QString& key, bool fallback);
/// An integer of the profile; 0 when absent or not a number.
int profileInteger(const QJsonObject& profile, const QString& key);

bool sectionsSupported(const QJsonObject& profile, const KivInformation& information);
bool excludedAreasSupported(const QJsonObject& profile, const KivInformation& information);
bool areaInputMapSupported(const QJsonObject& profile, const KivInformation& information);
bool masterSlaveSupported(const QJsonObject& profile, const KivInformation& information);
/// The sensor's own "has_clock" decides when it gives one: 1 yes, anything else no; without
/// it the profile's "has_clock".
bool timeSynchronisationSupported(const QJsonObject& profile, const KivInformation& information);

/// "max_inputs" (hexadecimal), else enough inputs to select every area.
int inputCount(const KivInformation& information);
/// "max_outputs" (hexadecimal), else one output per region.
int outputCount(const KivInformation& information);

/// The area parameter layout: region minimum width wins, then the extended hysteresis, with the
/// variable area on top of it.
AreaSensor::RegionReceptionMode areaParameterLayout(const KivInformation& information);
bool variableAreaMode(const KivInformation& information);

/// The capture mode the profile's "log_capture_mode" names; none when the key is absent.
std::optional<LogExtractorWidget::LogCaptureMode> logCaptureMode(const QJsonObject& profile);

/// Yellow, orange and red, for profiles without "output_settings".
QJsonArray defaultOutputColors();

/// Absent: true; present but not a boolean: false.
bool detachedDependentActive(const QJsonObject& profile);
/// The area numbers of "area_option"'s "hidden_area_number".
QVector<int> hiddenAreaNumbers(const QJsonObject& profile);

/// Whether the profile speaks about master/slave at all; when it does not, the actions stay
/// hidden whatever the sensor says.
bool masterSlaveOffered(const QJsonObject& profile);
/// `types` with the master/slave scan part set or cleared.
AreaSensor::MeasurementTypes withMasterSlave(AreaSensor::MeasurementTypes types, bool enabled);

/// "supports_aux_outputs_in_sim" is exactly "1".
bool auxiliaryOutputsInSimulation(const KivInformation& information);
/// "supports_warning_io" is a decimal other than 0.
bool warningIoSupported(const KivInformation& information);
/// "area_switching_mode" as a decimal, 0 when absent.
int areaSwitchingMode(const KivInformation& information);

/// The supported profile of a product; empty when there is none.
using ProfileLookup = std::function<QJsonObject(const QString& product)>;
/// The region parameter description for the active profile, before its references are
/// expanded: a product whose sensor lacks the region minimum width borrows it from its sibling.
QJsonArray regionParameters(const QJsonObject& profile, const KivInformation& information,
                            const ProfileLookup& supportedProfile);

}  // namespace SensorCapabilities

#endif
