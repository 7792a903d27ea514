#include "storage/araxprojectmanager.h"

#include <QCoreApplication>
#include <QSaveFile>

#include "areas/areatablemodel.h"
#include "framework/settingsdialog.h"
#include "sensor/kivdevice.h"
#include "storage/arealistlimits.h"
#include "storage/commandgenerator.h"
#include "storage/projectfilecodec.h"
#include "storage/storagelogging.h"

AraxProjectManager::AraxProjectManager(QWidget* parent)
    : ProjectManager(parent)
{}

QString AraxProjectManager::description() const
{
    return tr("Project File");
}

QStringList AraxProjectManager::extensions() const
{
    return {QStringLiteral("arax"), QStringLiteral("arx")};
}

ProjectManager::OperationError AraxProjectManager::read(const QString& path,
                                                        ProjectSections& sections)
{
    const std::atomic<bool> never{false};
    return readFile(path, sections, never);
}

ProjectManager::DetachedRead AraxProjectManager::detachedRead() const
{
    return &AraxProjectManager::readFile;
}

ProjectManager::OperationError AraxProjectManager::readFile(const QString& path,
                                                            ProjectSections& sections,
                                                            const std::atomic<bool>& canceled)
{
    QByteArray bytes;
    const OperationError result = readFileBytes(path, &bytes, &sections.refusal);
    if (result != NoError || canceled) {
        return result;
    }
    const QString text = ProjectFileCodec::decode(bytes);
    bytes.clear();
    if (canceled) {
        return NoError;
    }
    ProjectSections read;
    if (!ProjectFileCodec::parse(text, &read)) {
        qCWarning(lcStorage) << "Project file with a missing or wrong checksum:" << path;
        sections.refusal =
            tr("Its checksum is missing or does not match its content: the file "
               "was changed or damaged after it was saved.");
        return CorruptedContentError;
    }
    if (canceled) {
        return NoError;
    }
    // The file manager joins the area lines with line feeds before the table reads them.
    if (!AreaListLimits::fits(read.areas.join(QLatin1Char('\n')))) {
        qCWarning(lcStorage) << "Project file with more areas or regions than a sensor holds:"
                             << path;
        sections.refusal = tr("It holds more areas or regions than a sensor does.");
        return CorruptedContentError;
    }
    sections.information += read.information;
    sections.settings += read.settings;
    sections.areaInputMapSettings += read.areaInputMapSettings;
    sections.masterSlaveSettings += read.masterSlaveSettings;
    sections.areas += read.areas;
    sections.command += read.command;
    return NoError;
}

ProjectManager::OperationError AraxProjectManager::write(const QString& path)
{
    KivDevice* device = sensor();
    AreaTableModel* table = areas();
    SettingsDialog* page = settings();
    AreaInputMapContent* map = areaInputMap();
    if (!device || !table || !page || !map) {
        return FileAccessError;
    }

    KivInformation* information = device->getInformation(false);
    ProjectFileContent content;
    content.productName = QString::fromLatin1(information->productName());
    content.applicationVersion = QCoreApplication::applicationVersion();
    content.applicationRevision = applicationRevision();
    content.settingsPerArea = table->localParameterGlobal();
    content.supportsDetached = information->supportsDetached();
    content.settings = page->content();
    content.areaInputMap = map->content();
    content.areas = table->localContent();
    if (commandContentSupport()) {
        CommandGenerator generator;
        generator.setSensor(device);
        generator.setAreaModel(table);
        generator.setSettingModel(page);
        content.command = QString::fromLatin1(generator.generate());
    }
    const QByteArray bytes = ProjectFileCodec::encode(ProjectFileCodec::compose(content));

    // The project goes to a temporary file beside the target, which replaces the target only
    // when every byte was written: a full disk must not destroy the previous project.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(lcStorage) << "Cannot write project" << path << file.errorString();
        return FileAccessError;
    }
    // The flush is checked here: a write cut short while the file is closed would otherwise
    // still be committed.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
    }
    if (!file.commit()) {
        qCWarning(lcStorage) << "Project not saved" << path << file.errorString();
        return FileAccessError;
    }
    return NoError;
}
