#include "storage/projectinformation.h"

namespace {

bool isTrue(const QString& value)
{
    return value.trimmed().toLower() == QLatin1String("true");
}

}  // namespace

ProjectInformation ProjectInformation::parse(const QStringList& lines)
{
    ProjectInformation information;
    for (const QString& line : lines) {
        const QChar separator =
            line.contains(QLatin1Char(':')) ? QLatin1Char(':') : QLatin1Char('=');
        const QStringList parts = line.split(separator, Qt::SkipEmptyParts);
        if (parts.size() != 2) {
            continue;
        }
        // Keys are compared as written: "Sensor_model = X" names another key and is ignored.
        const QString& key = parts.at(0);
        const QString& value = parts.at(1);
        if (key == QLatin1String("Sensor_model")) {
            information.hasProduct = true;
            information.product = value.toUpper();
        } else if (key == QLatin1String("Settings_per_area")) {
            information.hasSettingsPerArea = true;
            information.settingsPerArea = isTrue(value);
        } else if (key == QLatin1String("Supports_detached")) {
            information.hasDetached = true;
            information.detached = isTrue(value);
        }
    }
    return information;
}

bool ProjectInformation::namesModel() const
{
    // The product name a sensor or a model profile never gave, upper-cased as read.
    return product != QLatin1String("NOT SET");
}
