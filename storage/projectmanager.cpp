#include "storage/projectmanager.h"

#include <QFileInfo>

#include "areas/areatablemodel.h"
#include "framework/sensorimage.h"
#include "framework/settingsdialog.h"
#include "platform/boundedfileread.h"
#include "sensor/kivdevice.h"

ProjectManager::ProjectManager(QWidget* parent)
    : QWidget(parent)
{}

ProjectManager::~ProjectManager() = default;

QString ProjectManager::description() const
{
    return QString();
}

QStringList ProjectManager::extensions() const
{
    return QStringList();
}

ProjectManager::OperationError ProjectManager::read(const QString& path, ProjectSections& sections)
{
    Q_UNUSED(path)
    Q_UNUSED(sections)
    return NoError;
}

ProjectManager::OperationError ProjectManager::write(const QString& path)
{
    Q_UNUSED(path)
    return NoError;
}

ProjectManager::DetachedRead ProjectManager::detachedRead() const
{
    return DetachedRead();
}

ProjectManager::OperationError ProjectManager::readFileBytes(const QString& path, QByteArray* bytes,
                                                             QString* refusal)
{
    // Opened first and then looked at: a name checked to be a file and then opened could be a
    // named pipe by then, which would hold the window until something wrote to it.
    QString error;
    switch (readBoundedFile(path, kMaxProjectBytes, QString(), bytes, &error)) {
        case BoundedFileRead::Read:
            return NoError;
        case BoundedFileRead::Missing:
            return FileNotFoundError;
        case BoundedFileRead::NotAFile:
            // The name is looked at only to say which.
            if (QFileInfo(path).isDir()) {
                *refusal = tr("It is a folder, not a file: it was not read.");
                return FileAccessError;
            }
            *refusal =
                tr("It is not a file but a named pipe, a device or a socket: it was not "
                   "read.");
            return CorruptedContentError;
        case BoundedFileRead::TooLarge:
            *refusal = tr("It is larger than any project can be (%1 MiB at most): it was not read.")
                           .arg(kMaxProjectBytes >> 20);
            return CorruptedContentError;
        case BoundedFileRead::Failed:
            // A file the user may not read, or one on a failing stick or a share gone: the
            // system's own words say which.
            *refusal = tr("It could not be read: %1").arg(error);
            return FileAccessError;
        case BoundedFileRead::Outside:
            break;
    }
    return FileAccessError;
}

void ProjectManager::setSensor(KivDevice* sensor)
{
    m_sensor = sensor;
}

void ProjectManager::setAreaModel(AreaTableModel* model)
{
    m_areas = model;
}

void ProjectManager::setSettingModel(SettingsDialog* model)
{
    m_settings = model;
}

void ProjectManager::setAreaInputMapModel(AreaInputMapContent* model)
{
    m_areaInputMap = AreaInputMapPointer(model);
}

void ProjectManager::setSensorImages(const QHash<QString, QString>& images)
{
    m_sensorImages = images;
}

void ProjectManager::setSupportAreaInputMap(bool support)
{
    m_supportAreaInputMap = support;
}

void ProjectManager::setApplicationRevision(const QString& revision)
{
    m_applicationRevision = revision;
}

void ProjectManager::setCommandContentSupport(bool support)
{
    if (support != m_commandContentSupport) {
        m_commandContentSupport = support;
    }
}

QString ProjectManager::sensorImage(const QString& model) const
{
    return ::sensorImage(m_sensorImages, model);
}

KivDevice* ProjectManager::sensor() const
{
    return m_sensor.data();
}

AreaTableModel* ProjectManager::areas() const
{
    return m_areas.data();
}

SettingsDialog* ProjectManager::settings() const
{
    return m_settings.data();
}
