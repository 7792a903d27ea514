#ifndef USERSETTINGSFILE_H
#define USERSETTINGSFILE_H

#include <QSettings>
#include <QString>
#include <QVariant>

/// Points the user settings at the test location (QStandardPaths' test mode) in a home folder
/// of this process, under the program's own organisation and application names.
void useTestSettingsLocation();

/// Empties the user settings file.
void clearUserSettings();

/// Reads one key of the user settings file, as a new reader would.
QVariant userSetting(const QString& key, const QVariant& defaultValue = QVariant());
void setUserSetting(const QString& key, const QVariant& value);

#endif
