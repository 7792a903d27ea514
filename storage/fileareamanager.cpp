#include "storage/fileareamanager.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QLocale>
#include <QtConcurrent>
#include <algorithm>
#include <atomic>
#include <memory>

#include "areas/arealistcodec.h"
#include "areas/areaobject.h"
#include "areas/areatablemodel.h"
#include "framework/settingsdialog.h"
#include "sensor/kivdevice.h"
#include "storage/araprojectmanager.h"
#include "storage/araxprojectmanager.h"
#include "storage/arealistlimits.h"
#include "storage/fileareamanagerdelegate.h"
#include "storage/importedareatext.h"
#include "storage/pdfprojectmanager.h"
#include "storage/projectinformation.h"
#include "storage/xmlprojectmanager.h"
#include "storage/xmlprojectnotice.h"
#include "storage/zarprojectmanager.h"

namespace {

// A project up to a few megabytes reads in a moment; a larger one is read on a thread of its own
// under the overlay, with its Cancel, while the window goes on.
constexpr qint64 kReadAsideBytes = qint64(4) << 20;
// Lines that take a noticeable moment to free.
constexpr int kDropAsideLines = 100000;

}  // namespace

FileAreaManager::FileAreaManager(QWidget* parent)
    : SkarnelPlugin(parent)
{
    // Registration order decides which handler serves a suffix and the order of the dialog
    // filters: old project file, sibling tool's areas file, project file, PDF, XML.
    registerHandler(new AraProjectManager(this), ImportOperation);
    registerHandler(new ZarProjectManager(this), ImportOperation);
    registerHandler(new AraxProjectManager(this), OpenOperation | SaveOperation | ImportOperation);
    registerHandler(new PdfProjectManager(this), ExportOperation);
    registerHandler(new XmlProjectManager(this), ImportOperation | ExportOperation);
}

QString FileAreaManager::title() const
{
    return tr("File Area Manager");
}

void FileAreaManager::setSensor(AreaSensor* sensor)
{
    SkarnelPlugin::setSensor(sensor);
    KivDevice* kiv = kivDevice();
    forEachHandler([kiv](ProjectManager* handler) { handler->setSensor(kiv); });
}

void FileAreaManager::setSensorImages(const QHash<QString, QString>& images)
{
    SkarnelPlugin::setSensorImages(images);
    m_sensorImages = images;
    forEachHandler([&images](ProjectManager* handler) { handler->setSensorImages(images); });
}

void FileAreaManager::setAreaInputMapSupport(bool support)
{
    m_supportAreaInputMap = support;
    forEachHandler(
        [support](ProjectManager* handler) { handler->setSupportAreaInputMap(support); });
}

void FileAreaManager::setApplicationRevision(const QString& revision)
{
    m_applicationRevision = revision;
    forEachHandler(
        [&revision](ProjectManager* handler) { handler->setApplicationRevision(revision); });
}

void FileAreaManager::setDelegate(FileAreaManagerDelegate* delegate)
{
    m_delegate = delegate;
}

void FileAreaManager::registerHandler(ProjectManager* handler, int flags)
{
    handler->setSensor(kivDevice());
    handler->setAreaModel(m_areas.data());
    handler->setSettingModel(m_settings.data());
    handler->setAreaInputMapModel(m_areaInputMap.get());
    handler->setSensorImages(m_sensorImages);
    handler->setSupportAreaInputMap(m_supportAreaInputMap);
    handler->setApplicationRevision(m_applicationRevision);
    handler->setCommandContentSupport(m_commandContentSupport);
    m_handlers.add(handler, flags);
}

void FileAreaManager::setAreaModel(AreaTableModel* model)
{
    m_areas = model;
    forEachHandler([model](ProjectManager* handler) { handler->setAreaModel(model); });
}

void FileAreaManager::setSettingModel(SettingsDialog* model)
{
    m_settings = model;
    forEachHandler([model](ProjectManager* handler) { handler->setSettingModel(model); });
}

void FileAreaManager::setAreaInputMapModel(AreaInputMapContent* model)
{
    m_areaInputMap = AreaInputMapPointer(model);
    forEachHandler([model](ProjectManager* handler) { handler->setAreaInputMapModel(model); });
}

void FileAreaManager::setCommandContentSupport(bool state)
{
    m_commandContentSupport = state;
    forEachHandler([state](ProjectManager* handler) { handler->setCommandContentSupport(state); });
}

void FileAreaManager::setFilename(const QString& filename)
{
    if (filename != m_filename) {
        m_filename = filename;
        emit filenameChanged(m_filename);
    }
}

void FileAreaManager::resetFilename()
{
    setFilename(QStringLiteral("*"));
}

QString FileAreaManager::fileDialogFilter(OperationTypes operation, bool reverseExtensions) const
{
    return m_handlers.fileDialogFilter(operation, reverseExtensions);
}

bool FileAreaManager::openProject(const QString& path)
{
    ReadProject project;
    const bool read = readProject(OpenOperation, path, &project) &&
                      checkOpenInformation(project.sections.information);
    if (read) {
        const ProjectSections& sections = project.sections;
        const bool connected = isSensorConnected();
        m_openedAreas.clear();
        // A section of blank lines, or of keys without values, holds nothing.
        const auto holds = [](const QStringList& lines) {
            return std::any_of(lines.cbegin(), lines.cend(), [](const QString& line) {
                return !line.section(QLatin1Char('='), 1).trimmed().isEmpty() ||
                       (!line.contains(QLatin1Char('=')) && !line.trimmed().isEmpty());
            });
        };
        m_openedSettings = !project.settings.isEmpty();
        m_openedMap = holds(sections.areaInputMapSettings);
        if (m_areas) {
            m_openedAreas = AreaListCodec::splitParts(sections.areas.join(QLatin1Char('\n')),
                                                      m_areas->areaSeparator());
        }
        if (m_areas && m_areas->rowCount() > 0) {
            applyOpenedAreas(sections.areas);
        }
        if (m_settings) {
            m_settings->setGroupedContent(project.settings, QStringList());
            if (!connected) {
                m_settings->cleanAll();
            }
        }
        if (AreaInputMapContent* map = m_areaInputMap.get()) {
            applyContent(map, sections.areaInputMapSettings);
            if (!connected) {
                map->cleanSettings();
            }
        }
        setFilename(path);
    }
    dropAside(std::move(project));
    return read;
}

void FileAreaManager::applyOpenedAreas(const QStringList& lines)
{
    const QSharedPointer<AreaObject> remote = m_areas->remoteArea(0);
    const int remoteRegionCount = remote ? remote->size() : 0;
    m_areas->setLocalContent(lines.join(QLatin1Char('\n')));
    if (isSensorConnected()) {
        // The connected sensor's region count stays in force whatever the file holds.
        const QSharedPointer<AreaObject> local = m_areas->localArea(0);
        if (local && local->size() != remoteRegionCount) {
            m_areas->setRegionCount(remoteRegionCount);
        }
    } else {
        m_areas->cleanAreas();
        m_areas->resetUndoState();
    }
}

bool FileAreaManager::importProject(const QString& path, DiscardedSections discarded)
{
    ReadProject project;
    // A refused file used to be reported as imported.
    const bool read = readProject(ImportOperation, path, &project) &&
                      checkImportInformation(project.sections.information);
    if (read) {
        applyImported(path, project, discarded);
    }
    dropAside(std::move(project));
    return read;
}

void FileAreaManager::applyImported(const QString& path, const ReadProject& project,
                                    DiscardedSections discarded)
{
    const ProjectSections& sections = project.sections;
    // What the file says of the areas' parameters is the project's, as when it is opened:
    // dropped, the round trip through a file would change how every region is written.
    const ProjectInformation information = ProjectInformation::parse(sections.information);
    if (m_delegate && information.hasSettingsPerArea) {
        m_delegate->initInterfaceForArea(information.settingsPerArea);
    }
    const bool xml = isXml(path);
    if (m_areas) {
        const QString separator = xml ? m_areas->areaSeparator() : QStringLiteral("\n");
        m_areas->setLocalContent(completedAreas(sections.areas.join(separator)));
    }
    // A section the file does not hold is not the file's to change; but the changes the user
    // agreed to give up for the import go, as the question before it said they would.
    const bool settingsDropped =
        m_settings && project.settingsLines == 0 && discarded.testFlag(SettingsDiscarded);
    if (settingsDropped) {
        m_settings->resetAll();
    } else if (m_settings) {
        m_settings->setGroupedContent(project.settings, QStringList());
        m_settings->refreshValues();
    }
    const bool mapDropped = hasAreaInputMap() && sections.areaInputMapSettings.isEmpty() &&
                            discarded.testFlag(MapDiscarded);
    if (AreaInputMapContent* map = m_areaInputMap.get()) {
        if (mapDropped) {
            map->resetSettings();
        } else {
            applyContent(map, sections.areaInputMapSettings);
        }
    }
    using Notice = XmlProjectNotice;
    QString note;
    if (xml) {
        // The format holds neither the areas' parameters nor the map, and a file may hold no
        // settings: the user learns what the project now holds in their place rather than
        // finding it out on the sensor.
        const Notice::Absent settings = !m_settings || project.settingsLines > 0 ? Notice::Held
                                        : settingsDropped                        ? Notice::Dropped
                                                                                 : Notice::Kept;
        const Notice::Absent map = !hasAreaInputMap() ? Notice::Held
                                   : mapDropped       ? Notice::Dropped
                                                      : Notice::Kept;
        note = XmlProjectNotice::importNote(m_areas.data(), settings, map, currentLanguage());
    } else {
        // The other formats carry the areas' parameters; a file without settings or map that
        // gave up the user's changes to them says so, as the question before it said it would.
        note = XmlProjectNotice::importNote(
            nullptr, settingsDropped ? Notice::Dropped : Notice::Held,
            mapDropped ? Notice::Dropped : Notice::Held, currentLanguage());
    }
    if (!note.isEmpty()) {
        dialogs()->message(UserDialogs::Information, this, QCoreApplication::applicationName(),
                           tr("Project is imported."), note, QMessageBox::Ok, QMessageBox::Ok);
    }
}

// An area of fewer regions than the sensor has, written to it, would leave the sensor's own
// regions behind it while the window showed none there; the table would also give the row, and
// the sensor's copy in it, that fewer number. Every import gives the sensor's number, the others
// holding nothing, as the XML reader does; the sensor's number is that of its copy of area 0, as
// an open keeps it.
QString FileAreaManager::completedAreas(const QString& areaList) const
{
    const QSharedPointer<AreaObject> remote = m_areas ? m_areas->remoteArea(0) : nullptr;
    if (!remote) {
        return areaList;
    }
    const int regions = qMin(remote->size(), AreaListLimits::kMaxRegions);
    QStringList parts = AreaListCodec::splitParts(areaList, m_areas->areaSeparator());
    for (QString& part : parts) {
        part = ImportedAreaText::completed(part, regions);
    }
    return parts.join(m_areas->areaSeparator());
}

bool FileAreaManager::saveProject(const QString& path)
{
    ProjectManager* handler = m_handlers.find(SaveOperation, path);
    const ProjectManager::OperationError result =
        handler ? handler->write(path) : ProjectManager::FileAccessError;
    switch (result) {
        case ProjectManager::NoError:
            setFilename(path);
            if (!isSensorConnected()) {
                // The saved state is the reference against which edits count as changes.
                if (m_settings) {
                    m_settings->cleanAll();
                }
                if (m_areas) {
                    m_areas->cleanAreas();
                }
            }
            showInformation(tr("Project is saved successfully."));
            return true;
        case ProjectManager::FileAccessError:
            showCritical(tr("Project could not be saved"));
            return false;
        default:
            return false;
    }
}

bool FileAreaManager::exportProject(const QString& path)
{
    ProjectManager* handler = m_handlers.find(ExportOperation, path);
    const ProjectManager::OperationError result =
        handler ? handler->write(path) : ProjectManager::FileAccessError;
    switch (result) {
        case ProjectManager::NoError:
            if (isXml(path)) {
                dialogs()->message(UserDialogs::Information, this,
                                   QCoreApplication::applicationName(),
                                   tr("Project is exported successfully."),
                                   XmlProjectNotice::exportNote(m_areas.data(), hasAreaInputMap()),
                                   QMessageBox::Ok, QMessageBox::Ok);
            } else {
                showInformation(tr("Project is exported successfully."));
            }
            return true;
        case ProjectManager::FileAccessError:
            showCritical(tr("Project could not be exported"));
            return false;
        default:
            return false;
    }
}

bool FileAreaManager::checkOpenInformation(const QStringList& information)
{
    const ProjectInformation parsed = ProjectInformation::parse(information);
    if (!m_delegate || !parsed.hasProduct) {
        return false;
    }
    // A project saved before any model was chosen was made for whatever model the window had;
    // it opens into the window's current one, as the areas of a file without information are
    // imported. Refused, the user could never open again what the program saved for them.
    const bool model = parsed.namesModel();
    if (model && (!m_delegate->isSensorSupported(parsed.product) ||
                  !m_delegate->isSensorAllowed(parsed.product))) {
        return false;
    }
    if (model) {
        m_delegate->initInterfaceForProduct(parsed.product);
    }
    if (parsed.hasSettingsPerArea) {
        m_delegate->initInterfaceForArea(parsed.settingsPerArea);
    }
    if (parsed.hasDetached) {
        m_delegate->initInterfaceDetached(parsed.detached);
    }
    if (model) {
        m_delegate->fileLoaded(parsed.product);
    }
    return true;
}

bool FileAreaManager::checkImportInformation(const QStringList& information)
{
    // Old project files and the sibling tool's files carry no information at all.
    if (information.isEmpty()) {
        return true;
    }
    const ProjectInformation parsed = ProjectInformation::parse(information);
    if (!m_delegate || !parsed.hasProduct) {
        return false;
    }
    // Saved before any model was chosen: taken as the window's model, as on open.
    if (!parsed.namesModel()) {
        return true;
    }
    if (!m_delegate->isSensorActive(parsed.product)) {
        return false;
    }
    m_delegate->fileLoaded(parsed.product);
    return true;
}

bool FileAreaManager::readProject(OperationTypes operation, const QString& path,
                                  ReadProject* project)
{
    // Without a handler there is nothing to apply; going on with empty sections would let an
    // import wipe the areas.
    ProjectManager* handler = m_handlers.find(operation, path);
    if (!handler) {
        // The name came from the user (a typed name, the dialog's "all files"): a refusal
        // without a word looked like a project opened with nothing in it.
        dialogs()->message(UserDialogs::Critical, this, QCoreApplication::applicationName(),
                           tr("The project file is not valid."),
                           operation == OpenOperation
                               ? tr("Its name does not end in .arax or .arx, as a project's "
                                    "does: it was not read.")
                               : tr("Its name does not end in the suffix of a format that can "
                                    "be imported: it was not read."),
                           QMessageBox::Ok, QMessageBox::NoButton);
        return false;
    }
    // The handlers judge the file as they open it: a named pipe, a device or a file larger than
    // any project is refused without a wait or a read.
    ProjectManager::OperationError result = ProjectManager::FileAccessError;
    const ProjectManager::DetachedRead detached = handler->detachedRead();
    // The size named only chooses where the reading runs; the read judges the file it opens.
    if (detached && QFileInfo(path).size() > kReadAsideBytes) {
        if (!readAside(detached, path, project, &result)) {
            return false;
        }
    } else {
        result = handler->read(path, project->sections);
        groupSettings(project);
    }
    if (result == ProjectManager::CorruptedContentError) {
        // Where the reader knows why, the user learns it too: a file damaged or changed by hand
        // is told from one that is no project at all.
        dialogs()->message(UserDialogs::Critical, this, QCoreApplication::applicationName(),
                           tr("The project file is not valid."), project->sections.refusal,
                           QMessageBox::Ok, QMessageBox::NoButton);
    } else if (result == ProjectManager::FileAccessError && !project->sections.refusal.isEmpty()) {
        // A file that is there and cannot be read (a failing stick, a share gone, a file of
        // another user's, a folder) looked, without a word, as if the command had not been
        // given.
        dialogs()->message(UserDialogs::Critical, this, QCoreApplication::applicationName(),
                           tr("The project file could not be read."), project->sections.refusal,
                           QMessageBox::Ok, QMessageBox::NoButton);
    }
    return result == ProjectManager::NoError;
}

bool FileAreaManager::readAside(const ProjectManager::DetachedRead& read, const QString& path,
                                ReadProject* project, ProjectManager::OperationError* result)
{
    // Everything the reading touches is its own: a Cancel, or the program's end, leaves it to
    // finish alone and drop what it read.
    struct Reading
    {
        std::atomic<bool> canceled{false};
        ReadProject project;
        ProjectManager::OperationError result = ProjectManager::FileAccessError;
    };
    const auto reading = std::make_shared<Reading>();
    QEventLoop loop;
    QFutureWatcher<void> watcher;
    connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    showProgress(tr("Opening the project..."), OperationProgress::FILE_TO_PC, 0, true, true);
    const QMetaObject::Connection cancel = connect(
        &progressOverlay(), &OperationProgress::operationCanceled, &loop, &QEventLoop::quit);
    watcher.setFuture(QtConcurrent::run([reading, read, path] {
        ReadProject& project = reading->project;
        reading->result = read(path, project.sections, reading->canceled);
        // Grouped here, a near-bound file of settings lines leaves the window a look-up for
        // each setting of its page.
        if (reading->result == ProjectManager::NoError && !reading->canceled) {
            groupSettings(&project);
        }
    }));
    loop.exec();
    disconnect(cancel);
    hideProgress();
    if (isCanceled() || !watcher.isFinished()) {
        reading->canceled = true;
        return false;
    }
    *project = std::move(reading->project);
    *result = reading->result;
    return true;
}

void FileAreaManager::groupSettings(ReadProject* project)
{
    project->settingsLines = project->sections.settings.size();
    project->settings = groupSettingsContentLines(project->sections.settings);
    project->sections.settings.clear();
}

void FileAreaManager::dropAside(ReadProject&& project)
{
    // Only a large project is worth a thread.
    if (project.settingsLines + project.sections.areas.size() + project.sections.command.size() +
            project.sections.areaInputMapSettings.size() <
        kDropAsideLines) {
        return;
    }
    QtConcurrent::run([doomed = std::move(project)] {});
}

void FileAreaManager::applyContent(ContentSupport* target, const QStringList& lines)
{
    target->setContent(lines.join(QLatin1Char('\n')), QStringList());
}

bool FileAreaManager::isXml(const QString& path)
{
    return QFileInfo(path).suffix().toLower() == QLatin1String("xml");
}

bool FileAreaManager::hasAreaInputMap() const
{
    return m_supportAreaInputMap && m_areaInputMap.get();
}

QString FileAreaManager::currentLanguage()
{
    return QLocale().name().section(QLatin1Char('_'), 0, 0);
}

void FileAreaManager::showCritical(const QString& text)
{
    dialogs()->critical(this, QCoreApplication::applicationName(), text);
}

void FileAreaManager::showInformation(const QString& text)
{
    dialogs()->inform(this, QCoreApplication::applicationName(), text);
}

void FileAreaManager::forEachHandler(const std::function<void(ProjectManager*)>& function)
{
    for (const HandlerEntry& entry : m_handlers.entries()) {
        if (entry.handler) {
            function(entry.handler.data());
        }
    }
}

KivDevice* FileAreaManager::kivDevice() const
{
    return qobject_cast<KivDevice*>(device.data());
}

bool FileAreaManager::isSensorConnected() const
{
    KivDevice* kiv = kivDevice();
    return kiv && kiv->isConnected();
}
