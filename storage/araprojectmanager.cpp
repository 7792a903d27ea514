#include "storage/araprojectmanager.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include "sensor/kivdevice.h"
#include "storage/arafileconverter.h"
#include "storage/storagelogging.h"

AraProjectManager::AraProjectManager(QWidget* parent)
    : ProjectManager(parent)
{}

QString AraProjectManager::description() const
{
    return tr("Old Project File");
}

QStringList AraProjectManager::extensions() const
{
    return {QStringLiteral("ara")};
}

QString AraProjectManager::convertArea(const QStringList& lines)
{
    return AraFileConverter::convertArea(lines);
}

ProjectManager::OperationError AraProjectManager::read(const QString& path,
                                                       ProjectSections& sections)
{
    if (!QFileInfo::exists(path)) {
        return FileNotFoundError;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return FileAccessError;
    }
    // Without a sensor the import gives the file's areas only.
    KivDevice* device = sensor();
    const int areaCount = device ? device->getInformation(false)->maxAreas() : 0;
    QTextStream stream(&file);
    QString text;
    const bool converted = AraFileConverter::convert(stream, areaCount, &text);
    if (file.error() != QFileDevice::NoError) {
        return FileAccessError;
    }
    if (!converted) {
        qCWarning(lcStorage) << "Old project file without an area section:" << path;
        return CorruptedContentError;
    }
    sections.areas.append(text);
    return NoError;
}
