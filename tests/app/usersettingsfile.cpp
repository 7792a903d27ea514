#include "usersettingsfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>

#include "platform/userconfiglocation.h"

void useTestSettingsLocation()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("Tavrin"));
    QCoreApplication::setApplicationName(QStringLiteral("Skarnel"));
}

void clearUserSettings()
{
    QFile::remove(userSettingsFilePath());
}

QVariant userSetting(const QString& key, const QVariant& defaultValue)
{
    const QSettings settings(userSettingsFilePath(), QSettings::IniFormat);
    return settings.value(key, defaultValue);
}

void setUserSetting(const QString& key, const QVariant& value)
{
    QSettings settings(userSettingsFilePath(), QSettings::IniFormat);
    settings.setValue(key, value);
}
