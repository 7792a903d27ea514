#include "usersettingsfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/userconfiglocation.h"

void useTestSettingsLocation()
{
    // The test location lies under the home folder, which every test process shares, those
    // of other builds included: a home of its own keeps one test from clearing another's keys.
    static QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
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
