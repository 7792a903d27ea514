#ifndef USERCONFIGLOCATION_H
#define USERCONFIGLOCATION_H

#include <QString>

/// The user's settings file, "Settings.ini" in the folder of this application (named after the
/// organisation and the application), which need not exist yet.
QString userSettingsFilePath();

/// The folder that holds the running executable; it also answers before the application object
/// exists, which is when the start-up configuration beside the executable is read.
QString executableDirectory();

#endif
