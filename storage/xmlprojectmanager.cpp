#include "storage/xmlprojectmanager.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

#include "areas/areaobject.h"
#include "areas/areatablemodel.h"
#include "areas/regionobject.h"
#include "framework/settingscontent.h"
#include "framework/settingsdialog.h"
#include "sensor/kivdevice.h"
#include "storage/arealistlimits.h"
#include "storage/storagelogging.h"
#include "storage/xmlfilehandler.h"
#include "storage/xmlprojectwriter.h"
#include "storage/xmlsaxreader.h"

namespace {

QString trueFalse(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

}  // namespace

XmlProjectManager::XmlProjectManager(QWidget* parent)
    : ProjectManager(parent)
{}

QString XmlProjectManager::description() const
{
    return tr("XML File");
}

QStringList XmlProjectManager::extensions() const
{
    return {QStringLiteral("xml")};
}

ProjectManager::OperationError XmlProjectManager::read(const QString& path,
                                                       ProjectSections& sections)
{
    QByteArray bytes;
    const OperationError result = readFileBytes(path, &bytes, &sections.refusal);
    if (result != NoError) {
        return result;
    }
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    XmlFileHandler handler;
    if (KivDevice* device = sensor()) {
        KivInformation* information = device->getInformation(false);
        // No sensor numbers more than its commands can, whatever its table says.
        handler.setMaxRegions(qMin(information->maxRegions(), AreaListLimits::kMaxRegions));
        handler.setMaxAreas(qMin(information->maxAreas(), AreaListLimits::kMaxAreas));
    }
    QString error;
    if (!XmlSaxReader::parse(&file, &handler, &error)) {
        qCWarning(lcStorage) << "XML project not readable:" << path << error;
        sections.refusal = tr("Its XML could not be read as a project: %1").arg(error);
        return CorruptedContentError;
    }
    const ProjectSections read = handler.sectionLists();
    sections.information.append(read.information);
    sections.settings.append(read.settings);
    sections.areas.append(read.areas);
    return NoError;
}

ProjectManager::OperationError XmlProjectManager::write(const QString& path)
{
    if (!sensor() || !areas()) {
        return FileAccessError;
    }
    const XmlProjectContent content = gatherContent();

    // The document goes to a temporary file beside the target, which replaces the target only
    // when every byte was written.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(lcStorage) << "Cannot write XML project" << path << file.errorString();
        return FileAccessError;
    }
    if (!XmlProjectWriter::write(&file, content) || !file.flush()) {
        file.cancelWriting();
    }
    if (!file.commit()) {
        qCWarning(lcStorage) << "XML project not written" << path << file.errorString();
        return FileAccessError;
    }
    return NoError;
}

XmlProjectContent XmlProjectManager::gatherContent() const
{
    XmlProjectContent content;
    KivInformation* information = sensor()->getInformation(false);
    content.information = {
        {QStringLiteral("Sensor_model"), QString::fromLatin1(information->productName())},
        {QStringLiteral("App_version"), QCoreApplication::applicationVersion()},
        {QStringLiteral("App_revision"), applicationRevision()},
        {QStringLiteral("Settings_per_area"), trueFalse(areas()->localParameterGlobal())},
        {QStringLiteral("Supports_detached"), trueFalse(information->supportsDetached())}};

    if (SettingsDialog* page = settings()) {
        content.hasSettings = true;
        page->forEachSetting([&content](const QByteArray& name, const QVariant& value) {
            content.settings.append({QString::fromUtf8(name), settingsContentText(value)});
        });
    }

    areas()->forEachLocal([&content](AreaObject* area) {
        if (!area) {
            return;
        }
        XmlProjectArea entry;
        entry.id = area->id();
        area->forEachRegion([&entry](AbstractRegionObject* object) {
            if (auto* region = qobject_cast<RegionObject*>(object)) {
                entry.regions.append({region->id(), region->content(), region->fieldSeparator()});
            }
        });
        content.areas.append(entry);
    });
    return content;
}
