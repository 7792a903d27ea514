#include "app/applicationdirectory.h"

#include <QDir>

#include "platform/userconfiglocation.h"

namespace {

QString& chosenDirectory()
{
    static QString directory;
    return directory;
}

}  // namespace

QString applicationDirectory()
{
    const QString& chosen = chosenDirectory();
    return chosen.isEmpty() ? executableDirectory() : chosen;
}

void setApplicationDirectory(const QString& directory)
{
    chosenDirectory() = directory.isEmpty() ? QString() : QDir(directory).absolutePath();
}
