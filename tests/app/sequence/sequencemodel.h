#ifndef SEQUENCEMODEL_H
#define SEQUENCEMODEL_H

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include "projectitems.h"
#include "sequencedialogs.h"
#include "stepmessages.h"

/// A model of its own of what the window, each emulated sensor and each saved file should hold
/// in a sequence of user operations: built from the operations and the answers given, never
/// from the program's own record, so that the record can later be compared with it.
///
/// Each step hands over its evidence (what the user saw and answered, what reached each sensor,
/// what everything holds afterwards); the model says what the step was allowed to change and
/// how, the checks compare, and the model then takes the step's outcome as its new state.
class SequenceModel
{
public:
    /// Where the window's copy of an item came from.
    enum Origin
    {
        Defaults,
        File,
        Sensor,
        User
    };

    enum Operation
    {
        ConnectA,
        ConnectB,
        Disconnect,
        ReadAll,
        WriteAll,
        ReadArea,
        WriteArea,
        ReadSettings,
        WriteSettings,
        EditArea,
        RotateAll,
        EditSetting,
        EditMap,
        Undo,
        Redo,
        NewProject,
        Open,
        Save,
        SaveAs,
        Import,
        Export,
        EditionMode,
        MonitoringMode,
        OpenLog,
        CloseLog,
        PasteTable,
        Teach
    };

    /// What one step brought.
    struct Evidence
    {
        Operation operation = Disconnect;
        /// The area the operation worked on (edits, one area's read or write), -1: none.
        int row = -1;
        /// The file an operation asked for or wrote (Open, Import, Export, Save As).
        QString path;
        QList<SequenceDialogs::Box> boxes;
        /// Each emulator's requests during the step, and those after a Cancel was pressed.
        QMap<QString, QList<QByteArray>> requests;
        QMap<QString, QList<QByteArray>> requestsAfterCancel;
        bool cancelPressed = false;
        /// Each emulator's dump afterwards.
        QMap<QString, Items> sensors;
        Items window;
        /// The window's copies of what the connected sensor holds.
        Items sensorCopies;
        /// The areas the window edits per area: their regions share the first one's parameters.
        QSet<QString> sharedParameters;
        /// The areas the sensor does not take (laser-off, output demos).
        QSet<QString> passedOver;
        QString filename;
        QString connectedBefore;
        QString connectedAfter;
        bool editionAfter = true;
        /// A fault the step set on the sensor (a cut link): its protection may be left off.
        bool linkCut = false;
        /// The window offered the action the step asked for: a disabled one does nothing.
        bool offered = true;
        /// The setting an edit changed.
        QString key;
        /// Each setting's key by the title the settings page shows for it, by which the
        /// window's messages name it.
        QMap<QString, QString> settingKeys;
    };

    /// What a step may change and how.
    struct Expectation
    {
        /// Window items the step may change: to the value given, or to any when it is null.
        QMap<QString, QString> windowMay;
        /// Window items that must hold the value given afterwards, changed or not; and areas
        /// whose regions must be those given (a format that leaves the area's own line out).
        QMap<QString, QString> windowMust;
        QMap<QString, QString> regionsMust;
        /// Items whose replacement the user confirmed, or asked for item by item.
        QSet<QString> confirmed;
        /// Items the user kept against the sensor's on connect: the user's from now on, whatever
        /// they held before.
        QSet<QString> kept;
        /// Per emulator: items a write may have changed, and the window's values that a write
        /// the sensor took put there.
        QMap<QString, QSet<QString>> sensorMayChange;
        QMap<QString, QMap<QString, QString>> sensorWritten;
        /// Areas a write stopped before its commit gave the sensor: it does not use them, so
        /// they stay the user's changes. Only those that differed from what the sensor used
        /// before are named.
        QSet<QString> uncommitted;
        /// Areas a write stopped before a commit the sensor confirmed left on the sensor, as the
        /// program keeps them for it: every one a region of which went, as the stop's box names
        /// them, whatever the sensor used before.
        QSet<QString> notCommitted;
        /// Per emulator: items a completed read took into the window's copies of the sensor.
        QMap<QString, QSet<QString>> sensorRead;
        /// The file the step saved the window to; empty: none.
        QString savedFile;
        /// What the step made of the window's origins and file.
        QMap<QString, Origin> origins;
        bool fileChanged = false;
        QString file;
        /// Failures found while the expectation was made (a claim that a box or the outcome
        /// contradicts).
        QStringList failures;
    };
    explicit SequenceModel(const QStringList& sensors);

    static QString operationName(Operation operation);
    static QString originName(Origin origin);

    /// Takes the state before the first step: the window and each sensor as they are.
    void start(const Items& window, const QMap<QString, Items>& sensors);

    /// What the step may change, from the rules of its operation and what its boxes said.
    Expectation expect(const Evidence& evidence) const;
    /// Takes the step's outcome as the state the next step starts from.
    void adopt(const Evidence& evidence, const Expectation& expectation);

    /// The text of what `sensor` holds for `key`, as a read of it showed it or a write put it
    /// there; null when not known.
    QString sensorText(const QString& sensor, const QString& key) const;
    /// Learns that `raw` of `key` reads as `text` (`read`: a read showed it, else a write put it
    /// there); false (nothing changed) when it was known to read otherwise. A polygon the sensor
    /// keeps as a profile only has many texts: the last written or read is the window's.
    bool learn(const QString& key, const QString& raw, const QString& text, QString* known,
               bool read);
    bool isLossy(const QString& key) const;
    /// A project the program made itself, which the user has neither edited, loaded nor saved.
    bool isProgramMade() const;

    const Items& window() const { return m_window; }
    const Items& sensor(const QString& name) const { return m_sensors.find(name).value(); }
    QStringList sensorNames() const { return m_sensorNames; }
    Origin origin(const QString& key) const { return m_origins.value(key, Defaults); }
    QString currentFile() const { return m_currentFile; }
    bool hasFile(const QString& path) const { return m_files.contains(path); }
    Items file(const QString& path) const { return m_files.value(path); }
    QStringList files() const { return m_files.keys(); }
    QString connected() const { return m_connected; }
    /// Items whose copy on the connected sensor a transfer left unknown.
    QSet<QString> unknownOnSensor() const { return m_unknownOnSensor; }
    /// Areas the connected sensor took without a commit, unchanged in the window since: the
    /// window must still count them as changes (what the sensor uses is not known to the
    /// model, which sees only the packets it keeps).
    QSet<QString> uncommitted() const;
    /// Areas `sensor` was sent without a commit it confirmed, kept for it across a disconnect:
    /// unchanged since or not, they are changes for that sensor until a write of them is
    /// committed, or a read of them gives back other than what went.
    QSet<QString> sentWithoutCommit(const QString& sensor) const;
    /// The window let `sensor` go over a link that worked: the sensor was given back its
    /// protection, and nothing has lifted it since.
    bool leftInProtection(const QString& sensor) const { return m_leftCleanly.value(sensor); }

private:
    void expectConnect(const QString& sensor, const Evidence& evidence,
                       Expectation* expectation) const;
    void expectReadAll(const Evidence& evidence, Expectation* expectation) const;
    void expectWriteAll(const Evidence& evidence, Expectation* expectation) const;
    void expectAreaTransfer(const Evidence& evidence, Expectation* expectation) const;
    void expectSettingsTransfer(const Evidence& evidence, Expectation* expectation) const;
    void expectLoad(const Evidence& evidence, Expectation* expectation) const;
    /// The areas a write of the window to `sensor` must change, and whether a box names one
    /// as left out.
    void expectAreasWritten(const QString& sensor, const QList<int>& rows,
                            const StepMessages& messages, bool claimed,
                            Expectation* expectation) const;
    /// The areas a stopped write names as taken by `sensor`: written, or, where no commit was
    /// sent, on the sensor and in no use.
    void expectAreasTaken(const QString& sensor, const QList<int>& rows,
                          const StepMessages& messages, Expectation* expectation) const;
    /// The areas a stopped write of `evidence` names as sent without a confirmed commit.
    void expectNotCommitted(const StepMessages& messages, Expectation* expectation) const;
    void expectSettingsWritten(const QString& sensor, const QStringList& keys,
                               const StepMessages& messages, bool claimed,
                               Expectation* expectation) const;
    /// The window items may take what a completed read of `sensor` took into the window's
    /// copies of it; `taken`: the window must hold it.
    void allowRead(const QString& sensor, const QStringList& keys, const Evidence& evidence,
                   bool taken, Expectation* expectation) const;
    /// Nothing of the window may change, but what the user edits.
    void allowEdit(const QStringList& keys, Expectation* expectation) const;
    /// The off delay a new project's regions take.
    int newOffDelay(const Evidence& evidence, bool connected) const;
    QStringList keysOf(ProjectItems::Section section) const;
    QStringList writableAreaKeys() const;

    QStringList m_sensorNames;
    Items m_window;
    QMap<QString, Origin> m_origins;
    QString m_currentFile;
    QMap<QString, Items> m_files;
    QString m_connected;
    QMap<QString, Items> m_sensors;
    QHash<QString, QString> m_textOfRaw;
    /// What reads of the packets showed, which no write changes.
    QHash<QString, QString> m_readTextOfRaw;
    /// A new project as the program makes it, once one was made, with a sensor connected and
    /// without: a connected sensor's model sets up the rows it starts from.
    QMap<bool, Items> m_defaults;
    /// The response times the connected sensor has held since it was connected: a region's
    /// off delay defaults to the one the window last read from it.
    QSet<int> m_responseTimes;
    QSet<QString> m_unknownOnSensor;
    /// Areas the program told the user to write again to the connected sensor (a write cut
    /// short in them, without a commit): a Write All that sends them again is what it asked for,
    /// until a completed read or write of them.
    QSet<QString> m_toWriteAgain;
    /// Areas the connected sensor took without a commit (see `uncommitted`).
    QSet<QString> m_uncommitted;
    /// Areas a read of the connected sensor cut short left unread since: the window does not
    /// know what the sensor holds of them, and may write the user's copy of them to it.
    QSet<QString> m_notRead;
    /// Per sensor, the areas sent to it without a commit it confirmed, each with the region
    /// packets that went and the sensor held afterwards (see `sentWithoutCommit`).
    QMap<QString, QMap<QString, QStringList>> m_sentWithoutCommit;
    /// The sensor last connected, kept after a disconnect: the window shows the areas it was
    /// sent without a commit until another sensor is connected.
    QString m_lastConnected;
    /// Items the connected sensor's copy of which a completed read or write made known.
    QSet<QString> m_knownOnSensor;
    QMap<QString, bool> m_leftCleanly;
    /// Per area: the user's edits since the area last took another copy (a read, a load, a
    /// new project), and those undone since: what Undo and Redo may take back and bring again.
    QMap<QString, int> m_edits;
    QMap<QString, int> m_undone;
    /// Per item: the value it last took from elsewhere than the user (a load, a read, a new
    /// project, the program), and whose that made it. An edit that gives it that value back
    /// (a paste of the copy it was loaded with) leaves it whose it was, as the window finds it.
    QHash<QString, QPair<QString, Origin>> m_bases;
    /// Per item: a value the program gave it (a sensor's model taken in under a project the
    /// user kept) when what it held before was kept by a file or a sensor: the same content as
    /// the window now shows it, not the user's work.
    QHash<QString, QString> m_programTexts;
};

#endif
