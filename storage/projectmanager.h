#ifndef PROJECTMANAGER_H
#define PROJECTMANAGER_H

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <atomic>
#include <functional>

#include "storage/areainputmapcontent.h"
#include "storage/projectsections.h"

class AreaTableModel;
class KivDevice;
class SettingsDialog;

/// The base of every project file handler: its sources and the four operations of a format.
/// Handlers never talk to the user; all they have to say is in their result.
class ProjectManager : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool supportAreaInputMap READ supportAreaInputMap WRITE setSupportAreaInputMap)

public:
    enum OperationError
    {
        NoError = 0,
        FileNotFoundError = 1,
        ExtensionNotSupportedError = 2,
        CorruptedContentError = 3,
        FileAccessError = 4
    };
    Q_ENUM(OperationError)

    /// A read of a handler's file that takes along all it needs, so that it may run on another
    /// thread and outlive the handler; it may give up once `canceled` is set.
    using DetachedRead = std::function<OperationError(
        const QString& path, ProjectSections& sections, const std::atomic<bool>& canceled)>;

    /// No project is larger: the handlers read a file whole, and one of gigabytes would end the
    /// program for want of memory. A sensor's hundred areas of sixteen regions stay far below
    /// this even with polygons of many thousand points.
    static constexpr qint64 kMaxProjectBytes = qint64(64) << 20;

    explicit ProjectManager(QWidget* parent = nullptr);
    ~ProjectManager() override;

    /// The file type's name in file-dialog filters.
    virtual QString description() const;
    /// Lower case, without the dot, the preferred one first.
    virtual QStringList extensions() const;
    /// Appends what the file holds to `sections`.
    virtual OperationError read(const QString& path, ProjectSections& sections);
    virtual OperationError write(const QString& path);
    /// `read` as a detached read; empty when the handler's read needs the handler.
    virtual DetachedRead detachedRead() const;

    void setSensor(KivDevice* sensor);
    void setAreaModel(AreaTableModel* model);
    void setSettingModel(SettingsDialog* model);
    void setAreaInputMapModel(AreaInputMapContent* model);
    void setSensorImages(const QHash<QString, QString>& images);
    void setSupportAreaInputMap(bool support);
    void setApplicationRevision(const QString& revision);
    void setCommandContentSupport(bool support);

    bool supportAreaInputMap() const { return m_supportAreaInputMap; }
    QString applicationRevision() const { return m_applicationRevision; }
    bool commandContentSupport() const { return m_commandContentSupport; }
    /// The picture of a model: exact key, else the longest key the model starts with.
    QString sensorImage(const QString& model) const;

    /// The bytes of the project file at `path`, judged as opened, without waiting: a name that
    /// leads to nothing is FileNotFoundError, a named pipe, a device or a file larger than any
    /// project is CorruptedContentError, a folder, a file that may not be opened or a read that
    /// fails FileAccessError. Why a file is refused, other than for a name that leads to nothing,
    /// goes to `refusal` in the user's words.
    static OperationError readFileBytes(const QString& path, QByteArray* bytes, QString* refusal);

protected:
    KivDevice* sensor() const;
    AreaTableModel* areas() const;
    SettingsDialog* settings() const;
    AreaInputMapContent* areaInputMap() const { return m_areaInputMap.get(); }

private:
    QPointer<KivDevice> m_sensor;
    QPointer<AreaTableModel> m_areas;
    QPointer<SettingsDialog> m_settings;
    AreaInputMapPointer m_areaInputMap;
    QHash<QString, QString> m_sensorImages;
    bool m_supportAreaInputMap = false;
    QString m_applicationRevision;
    bool m_commandContentSupport = false;
};

#endif
