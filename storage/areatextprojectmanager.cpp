#include "storage/areatextprojectmanager.h"

#include <QTextStream>

#include "sensor/kivdevice.h"
#include "storage/arealistlimits.h"
#include "storage/storagelogging.h"

AreaTextProjectManager::AreaTextProjectManager(Converter convert, const char* unreadable,
                                               QWidget* parent)
    : ProjectManager(parent)
    , m_convert(convert)
    , m_unreadable(unreadable)
{}

ProjectManager::OperationError AreaTextProjectManager::read(const QString& path,
                                                            ProjectSections& sections)
{
    QByteArray bytes;
    const OperationError result = readFileBytes(path, &bytes, &sections.refusal);
    if (result != NoError) {
        return result;
    }
    // Without a sensor the import gives the file's areas only.
    KivDevice* device = sensor();
    const int areaCount = device ? device->getInformation(false)->maxAreas() : 0;
    QTextStream stream(&bytes, QIODevice::ReadOnly);
    QString text;
    const bool converted = m_convert(stream, areaCount, &text);
    if (!converted) {
        qCWarning(lcStorage) << m_unreadable << path;
        return CorruptedContentError;
    }
    if (!AreaListLimits::fits(text)) {
        qCWarning(lcStorage) << "Areas file with more areas or regions than a sensor holds:"
                             << path;
        return CorruptedContentError;
    }
    sections.areas.append(text);
    return NoError;
}
