#include "storage/zarprojectmanager.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include "sensor/kivdevice.h"
#include "storage/storagelogging.h"
#include "storage/zarfileconverter.h"

ZarProjectManager::ZarProjectManager(QWidget* parent)
    : ProjectManager(parent)
{}

QString ZarProjectManager::description() const
{
    return tr("Dov Configurator Areas File");
}

QStringList ZarProjectManager::extensions() const
{
    return {QStringLiteral("zar")};
}

QString ZarProjectManager::convertBlock(const QStringList& lines)
{
    return ZarFileConverter::convertBlock(lines);
}

ProjectManager::OperationError ZarProjectManager::read(const QString& path,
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
    const bool converted = ZarFileConverter::convert(stream, areaCount, &text);
    if (file.error() != QFileDevice::NoError) {
        return FileAccessError;
    }
    if (!converted) {
        qCWarning(lcStorage) << "Areas file without an empty line:" << path;
        return CorruptedContentError;
    }
    sections.areas.append(text);
    return NoError;
}
