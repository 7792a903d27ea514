#ifndef FILEAREAMANAGER_H
#define FILEAREAMANAGER_H

#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

#include "framework/settingscontent.h"
#include "framework/skarnelplugin.h"
#include "storage/areainputmapcontent.h"
#include "storage/projecthandlertable.h"
#include "storage/projectmanager.h"

class AreaTableModel;
class FileAreaManagerDelegate;
class KivDevice;
class SettingsDialog;

/// The one entry through which projects are opened, imported, saved and exported: picks the
/// handler by operation and suffix, checks a read project with the shell, applies it to the
/// models and tells the user the outcome.
class FileAreaManager : public SkarnelPlugin
{
    Q_OBJECT
    Q_PROPERTY(QString filename READ filename WRITE setFilename NOTIFY filenameChanged)

public:
    enum OperationTypes
    {
        UnknownOperation = 0,
        OpenOperation = 1,
        SaveOperation = 2,
        ImportOperation = 4,
        ExportOperation = 8
    };
    Q_ENUM(OperationTypes)

    explicit FileAreaManager(QWidget* parent = nullptr);

    QString title() const override;
    void setSensor(AreaSensor* sensor) override;
    void setSensorImages(const QHash<QString, QString>& images) override;
    void setAreaInputMapSupport(bool support);
    void setApplicationRevision(const QString& revision);
    /// Not owned.
    void setDelegate(FileAreaManagerDelegate* delegate);
    /// Adds a handler after those registered; it receives every source given so far.
    void registerHandler(ProjectManager* handler, int flags);
    QVector<HandlerEntry> handlers() const { return m_handlers.entries(); }

    /// The current project's path; "*" when there is none.
    QString filename() const { return m_filename; }
    bool hasFilename() const { return m_filename != QLatin1String("*"); }

    QString fileDialogFilter(OperationTypes operation, bool reverseExtensions) const;

    bool openProject(const QString& path);
    /// The areas as the project file last opened holds them, one text per area row, before
    /// they were fitted to the sensor's model; empty before a project was opened.
    QStringList openedAreaTexts() const { return m_openedAreas; }
    /// Whether the project last opened held sensor settings, and an area input map.
    bool openedSettings() const { return m_openedSettings; }
    bool openedMap() const { return m_openedMap; }
    /// The sections whose changes the user agreed to give up before an import.
    enum DiscardedSection
    {
        NothingDiscarded = 0,
        SettingsDiscarded = 1,
        MapDiscarded = 2
    };
    Q_DECLARE_FLAGS(DiscardedSections, DiscardedSection)
    /// Applies the project as local edits; false, changing nothing, when it cannot be read or
    /// does not fit. A section of `discarded` that the file does not hold goes back to the copy
    /// its changes are counted against, as the user agreed; one the user was not asked about
    /// stays as it is.
    bool importProject(const QString& path, DiscardedSections discarded = NothingDiscarded);
    bool saveProject(const QString& path);
    bool exportProject(const QString& path);

    bool checkOpenInformation(const QStringList& information);
    bool checkImportInformation(const QStringList& information);

public slots:
    void setAreaModel(AreaTableModel* model);
    void setSettingModel(SettingsDialog* model);
    void setAreaInputMapModel(AreaInputMapContent* model);
    void setCommandContentSupport(bool state);
    void setFilename(const QString& filename);
    void resetFilename();

signals:
    void filenameChanged(const QString& filename);

private:
    /// A project as read, its settings lines grouped as the settings page takes them (the
    /// sections' own settings lines are dropped).
    struct ReadProject
    {
        ProjectSections sections;
        SettingsContentGroups settings;
        /// How many settings lines the file gave.
        int settingsLines = 0;
    };

    /// Reads with the handler of the operation; false, after telling the user of a corrupt
    /// file, when there is no handler or the read fails.
    bool readProject(OperationTypes operation, const QString& path, ReadProject* project);
    /// Groups the sections' settings lines into `settings`.
    static void groupSettings(ReadProject* project);
    /// Runs `read` on a thread of its own under the overlay while the window goes on; false,
    /// with nothing read, when the user cancelled it or the program is ending.
    bool readAside(const ProjectManager::DetachedRead& read, const QString& path,
                   ReadProject* project, ProjectManager::OperationError* result);
    /// What was read goes on another thread: freeing a near-bound project's millions of lines
    /// would hold the window as long as reading them.
    static void dropAside(ReadProject&& project);
    void applyOpenedAreas(const QStringList& lines);
    void applyImported(const QString& path, const ReadProject& project,
                       DiscardedSections discarded);
    /// The area list of an import with every area given the sensor's number of regions.
    QString completedAreas(const QString& areaList) const;
    void applyContent(ContentSupport* target, const QStringList& lines);
    static bool isXml(const QString& path);
    /// The connected sensor's profile has an area input map, which projects carry.
    bool hasAreaInputMap() const;
    /// The interface language's code ("en", "ja").
    static QString currentLanguage();
    void showCritical(const QString& text);
    void showInformation(const QString& text);
    void forEachHandler(const std::function<void(ProjectManager*)>& function);
    KivDevice* kivDevice() const;
    bool isSensorConnected() const;

    QString m_filename = QStringLiteral("*");
    QStringList m_openedAreas;
    bool m_openedSettings = false;
    bool m_openedMap = false;
    QPointer<AreaTableModel> m_areas;
    QPointer<SettingsDialog> m_settings;
    AreaInputMapPointer m_areaInputMap;
    FileAreaManagerDelegate* m_delegate = nullptr;
    ProjectHandlerTable m_handlers;
    QHash<QString, QString> m_sensorImages;
    bool m_supportAreaInputMap = false;
    QString m_applicationRevision;
    bool m_commandContentSupport = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(FileAreaManager::DiscardedSections)

#endif
