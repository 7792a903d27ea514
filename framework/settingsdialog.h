#ifndef SETTINGSDIALOG_H
#define SETTINGSDIALOG_H

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

#include "framework/contentsupport.h"
#include "framework/dependencyresolver.h"
#include "framework/scriptruntime.h"
#include "framework/settingscontainerwidget.h"
#include "framework/settingscontent.h"
#include "framework/skarnelplugin.h"

class LinkLoss;
class PanelScrollArea;

namespace Ui {
class SettingsDialog;
}

/// The sensor's settings page: built from the sensor profile's page description, read from
/// and written to the sensor, and given as "name=value" text for project files.
class SettingsDialog : public SkarnelPlugin, public ContentSupport, public DependencyResolver
{
    Q_OBJECT
    Q_PROPERTY(bool isPreviewMode READ isPreviewMode WRITE setPreviewMode NOTIFY previewModeChanged)

public:
    explicit SettingsDialog(QWidget* parent = nullptr);
    ~SettingsDialog() override;

    QString title() const override;
    void setSensor(AreaSensor* sensor) override;
    /// Also where the page's rules show their messages.
    void setDialogs(UserDialogs* dialogs) override;

    /// Builds the page from a description, keeping the values of settings it still has.
    void setModel(const QJsonArray& description);
    bool isPreviewMode() const { return m_previewMode; }
    SettingsContainerWidget* page() const { return m_page.data(); }
    /// The row of Write, Reset, Default and Read, which a holder that scrolls the panel keeps
    /// outside the part that scrolls, in sight.
    QWidget* commands() const;
    /// The part that scrolls beneath the commands: the page of the fields.
    PanelScrollArea* fieldsArea() const;

    void setAllValuesToDefault();
    void setLocalValuesToDefault();
    void resetAll();
    void cleanAll();
    void refreshValues();
    /// Some active setting differs from the sensor's value.
    bool isModified() const;
    /// True while the page sends one setting to the sensor: the sensor's replies and signals
    /// seen meanwhile come from that write, not from a change of link or content.
    bool isWritingSetting() const { return m_writing; }
    QVariant parameterValue(const QByteArray& name) const;
    int settingCount() const;
    QString settingTitle(int index) const;
    QString settingText(int index) const;
    QString settingRemoteText(int index) const;
    void forEachSetting(
        const std::function<void(const QByteArray& name, const QVariant& value)>& function) const;
    SettingsContainerWidget::Records recordsInWriteOrder() const;
    /// The value a project keeps of a setting: the sensor's own while it is held, the local
    /// value otherwise. The settings text and the command script of a project both carry it.
    QVariant savedValue(ParameterRecord* record) const;

    QString content() const override;
    void setContent(const QString& content, const QStringList& exceptions) override;
    /// `setContent` with its lines grouped already (on another thread, say).
    void setGroupedContent(const SettingsContentGroups& groups, const QStringList& exceptions);
    /// The sensor's side in the form of `content`: a setting that differs gives its remote value;
    /// one that does not (inactive, or equal in value) the text `content` gives it, so that the
    /// two texts differ exactly while the page is modified.
    QString remoteContent() const;

    bool checkDependency(const QJsonObject& block) override;
    bool isParameterSupported(const QByteArray& name) override;
    QVariant readParameterValue(const QByteArray& name) override;

    /// The sensor's value of a setting; invalid when the sensor does not give it.
    QVariant readRecordValue(ParameterRecord* record);
    /// True when the setting is inactive or was read.
    bool readRecord(ParameterRecord* record);
    /// True when the sensor took the setting's value.
    bool writeRecord(ParameterRecord* record);
    void readRemoteValues();
    void readAndResetValues();
    /// As readAndResetValues, the page taking each value as it comes, so that its rules bring in
    /// the settings those values call for; but told as a read alone (sensorValuesRead(false)):
    /// the caller keeps what the page took, or gives it back what it held before. A read cut
    /// short gives the page back `before` (see localValues) ere it says so.
    void readValuesForTaking(const QVector<QVariant>& before);
    /// The local value of every setting, in page order, for restoreLocalValues.
    QVector<QVariant> localValues() const;
    /// Gives every setting back the local value `values` holds for it; the values the sensor gave
    /// stay its own.
    void restoreLocalValues(const QVector<QVariant>& values);
    /// Writes the changed (or all) active settings in write order; false when one was not
    /// written, including when no sensor is connected.
    bool writeSettings(bool writeAll);
    void writeSettingsIfConnected();
    bool confirmLoadFromSensor();

signals:
    void previewModeChanged(bool mode);
    void settingsChanged();
    /// A read of the settings completed: the remote values are the sensor's, and with `taken`
    /// the local values took them as well.
    void sensorValuesRead(bool taken);
    /// A write ended with the sensor's values known: the remote values are what it holds.
    void sensorValuesWritten();
    /// A read or write was cut short: which values the sensor holds is not known.
    void sensorValuesInDoubt();
    void parameterChanged(QByteArray key, QVariant value);
    void simulationFinishRequest();

public slots:
    void setContent(QString content);
    void setRemoteContent(QString content);
    void readButtonClicked();
    void writeButtonClicked();
    void highlightSetting(QString name);
    void setPreviewMode(bool mode);

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void sensorCommunicationReady();
    void sensorParametersChanged();

private:
    /// Its Write, Reset, Default and Read keep their texts whole in the language shown.
    void keepCommandTextsWhole();
    void onSettingChanged(ParameterRecord* record);
    void updateSensorButtons();
    bool isConnected() const;
    ParameterRecord* recordNamed(const QByteArray& name) const;
    /// The lines of a setting that no rule watches that leave it as all its lines would, each
    /// read as the kind of value `sample` is.
    static QVector<const SettingsContentLine*> lastLines(const QVector<SettingsContentLine>& group,
                                                         const QStringList& exceptions,
                                                         const QVariant& sample);
    /// The lines of the setting `name` that a rule watches, in the order of the text: each that
    /// changes its value, the last `kMaxWatchedChanges` of them at most.
    static QVector<const SettingsContentLine*> changingLines(
        const QVector<SettingsContentLine>& group, const QStringList& exceptions,
        const QVariant& sample, const QByteArray& name);
    /// Most value changes one setting that rules watch takes from one text: each runs those
    /// rules, and a file may repeat a setting many thousand times.
    static constexpr int kMaxWatchedChanges = 64;
    /// The record a settings text line names, with the value its text gives that record; null
    /// when no record has the name or the text gives it no value.
    ParameterRecord* contentTarget(const SettingsContentLine& entry, QVariant* value) const;
    /// Whether anything would be written: an active setting that differs, or any with writeAll.
    bool hasWork(bool writeAll) const;
    /// The title the page shows for the setting, by which a message names it.
    static QString labelOf(ParameterRecord* record);
    /// Tells of a write that stopped at a setting the sensor refused: what it took and what
    /// not, and the protection given back (or not) before the box.
    void reportRefused(ParameterRecord* refused, const QStringList& taken,
                       const QStringList& missing, bool protectionChanged, const LinkLoss& loss);
    /// Active, read (or never asked for) and shown as the user may edit it: what a write sends.
    bool isWritable(ParameterRecord* record) const;
    /// The field text to send for the record's value; empty with `ok` false when it has none.
    QByteArray fieldToWrite(ParameterRecord* record, const QVariant& value, bool* ok) const;
    /// Reads every active record in read order, stopping at a lost link; the names of those that
    /// could not be read.
    /// `read` gets the names of the settings the sensor gave, `unread` those a lost link or a
    /// cancel kept from being asked (the one under way among them).
    QStringList readRecords(bool resetRead, const LinkLoss& loss, QStringList* read,
                            QStringList* unread);
    void reportUnreadable(const QStringList& names);
    /// The common read of `readRemoteValues` and `readAndResetValues`; `reset` takes each value
    /// read over as the local one, and `told` says so once the read is complete.
    void readValues(bool reset, bool told = true, const QVector<QVariant>* before = nullptr);
    QMessageBox::StandardButton askWarning(const QString& text, const QString& informative,
                                           QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton);

    Ui::SettingsDialog* m_form = nullptr;
    QPointer<SettingsContainerWidget> m_page;
    QPointer<ScriptRuntime> m_scriptRuntime;
    bool m_writing = false;
    bool m_previewMode = false;
    /// Per setting, the value last read and the field text it came in: a setting nobody
    /// edited is written back as exactly that text.
    QHash<QByteArray, QPair<QVariant, QByteArray>> m_readFields;
    /// The settings the last read could not get (an access level the user lacks, say): they
    /// are neither shown as the sensor's nor written.
    QSet<QByteArray> m_unreadable;
    QString m_lineSeparator = QStringLiteral("\n");
};

#endif
