#include "platform/userconfiglocation.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

QString userSettingsFilePath()
{
    // ConfigLocation is already per application on Windows, but on Linux it is the ~/.config
    // that every program shares; AppConfigLocation adds the organisation and application
    // folders where they are missing and equals ConfigLocation where they are not.
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/Settings.ini");
}

QString executableDirectory()
{
    if (QCoreApplication::instance()) {
        return QCoreApplication::applicationDirPath();
    }
    // Qt names the executable only once the application object exists; the kernel always can.
    const QFileInfo executable(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath());
    return executable.absolutePath();
}
