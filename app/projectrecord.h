#ifndef PROJECTRECORD_H
#define PROJECTRECORD_H

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

/// What each section of the project (each area row, the sensor settings, the area input map)
/// holds in the window, on the sensor and in the project file, and where the window's copy came
/// from. The change icons, the questions about changes, the title's file name and Write All's
/// choice of areas read it; only the operations that change one of the copies tell it.
///
/// The copies are content texts in the form the project file's sections hold them: an area as
/// its row's content, the settings and the map as their pages give them. The record reads two
/// of them from the window through sources, whenever they may have changed: the window's copy
/// and the copy the window's marks compare it with. That second copy is the sensor's while the
/// sensor is known to hold it; without a sensor it is what the program keeps in its place (what
/// the last sensor held, or the project as it was made, opened or saved), and a transfer cut
/// short leaves it in doubt. The events say whose each copy is.
class ProjectRecord
{
public:
    enum Kind
    {
        AreaKind,
        SettingsKind,
        MapKind
    };
    enum class Origin
    {
        Defaults,
        File,
        Sensor,
        User
    };
    /// The text of one section; `row` is the area row, -1 for the settings and the map.
    using Source = std::function<QString(Kind kind, int row)>;

    /// Program changes of the window's copies between its construction and its end (the
    /// sensor's model reshaping the areas, a project read in) are not the user's edits: a copy
    /// such a change touched keeps whose it was, or becomes `origin`'s when one is given.
    class ProgramChange
    {
    public:
        explicit ProgramChange(ProjectRecord& record, std::optional<Origin> origin = std::nullopt);
        ~ProgramChange();
        ProgramChange(const ProgramChange&) = delete;
        ProgramChange& operator=(const ProgramChange&) = delete;

    private:
        ProjectRecord& m_record;
        std::optional<Origin> m_origin;
    };

    ProjectRecord();

    /// `window` gives the window's copies, `reference` the copies its marks compare them with.
    void setSources(Source window, Source reference);
    /// `passedOver` names the area rows the sensor does not take (its laser-off area, its
    /// output-demo areas): Write All cannot give them to it, so what the window holds there is
    /// never a change pending for the sensor, though it is still the user's to keep.
    void setPassedOver(std::function<bool(int row)> passedOver);
    /// `changed` is called after each event that may change what the record says against the
    /// sensor, once no program change is open: the marks that read the record follow it even
    /// where no section's content changed (a copy in doubt, a project's origin).
    void setChangeListener(std::function<void()> changed);

    int areaRows() const;
    Origin origin(Kind kind, int row = -1) const;
    /// False: the sensor's copy is unknown (never read, a read or write cut short, no sensor).
    bool isSensorKnown(Kind kind, int row = -1) const;
    /// The window holds what the sensor may not: it differs from the sensor's copy, or from
    /// what stands in for it; where a transfer left that in doubt, the window's copy counts
    /// when the user put it there (edited or loaded).
    bool differsFromSensor(Kind kind, int row = -1) const;
    /// The window's copy is not what the project file last saved holds (or there is no file).
    bool isUnsaved(Kind kind, int row = -1) const;
    /// The project is the program's own: nothing edited, loaded or saved by the user, and
    /// nothing a transfer cut short said the window kept, so that a sensor's values may replace
    /// it without a question.
    bool mayReplaceOnConnect() const;
    QString windowCopy(Kind kind, int row = -1) const;
    /// Empty while the sensor's copy is unknown.
    QString sensorCopy(Kind kind, int row = -1) const;
    /// Empty when the section was never saved or opened.
    QString fileCopy(Kind kind, int row = -1) const;

    /// Some section of the kind (for areas: some row) differs from the sensor.
    bool anyDiffersFromSensor(Kind kind) const;
    /// Some section of the kind holds the user's work (edited or loaded) that neither the file
    /// nor the sensor holds: discarding the window's copy would lose it.
    bool holdsUnsavedWork(Kind kind) const;
    /// Every area row holds what a sensor gave it, unedited.
    bool areasAreSensors() const;

    // The events; `row` -1 with the areas means every row.
    /// The area table now has `rows` rows. Rows made outside a program change are the user's.
    void setAreaRows(int rows);
    /// The window's or the reference copy of these rows may have changed.
    void areasChanged(int first, int last);
    /// A project the program made: every window copy is its own, and no file holds any.
    void newProject();
    /// A project file was opened: the window holds it, as read. `fileAreas` are the areas as
    /// the file itself holds them, one per row: where the reading changed one (a rule of the
    /// format's reader, the sensor's model), the file keeps what it holds and the window's
    /// copy differs from it.
    void opened(const QStringList& fileAreas = QStringList());
    /// The same for a file that holds only some sections: the areas of `fileAreas` (each at the
    /// row its "Area=" number names), the settings when `settingsHeld`, the map when `mapHeld`.
    /// A section the file does not hold is kept as part of the opened project, the user's edit
    /// still the user's, and is unsaved: the file has no copy of it, so that discarding the
    /// project asks about it unless a sensor holds it.
    void opened(const QStringList& fileAreas, bool settingsHeld, bool mapHeld);
    /// The project was saved: the file holds every window copy.
    void saved();
    /// The window's project no longer belongs to a file.
    void fileForgotten();
    /// A read of the section completed: its reference copy is the sensor's.
    void sensorRead(Kind kind, int row = -1);
    /// The sensor took the window's copy and confirmed it.
    void sensorWritten(Kind kind, int row = -1);
    /// A read or write cut short: what the sensor holds of the section is not known. A read's
    /// box says the window keeps its copy, which a connect may then not replace unasked; a
    /// write's (`writing`) says what was not written, and a project of the program's own stays
    /// its own.
    void sensorInDoubt(Kind kind, int row = -1, bool writing = false);
    /// A read stopped before it had the section: the sensor holds what it held, so a copy known
    /// before stays known; one that was not known is in doubt.
    void sensorNotRead(Kind kind, int row = -1);
    /// The window's copy was replaced by the sensor's.
    void takenFromSensor(Kind kind, int row = -1);
    /// The user kept the window's project rather than take the sensor's: what differs from the
    /// sensor is the user's now, and a later connect asks before it replaces it.
    void keptAgainstSensor();
    /// The sensor is gone: what it last held stands as the reference.
    void sensorGone();
    /// The doubts of cut transfers are dropped with their marks.
    void doubtsCleared();
    /// The doubt of one section is dropped with its mark (the user edited or reset the area).
    void doubtCleared(Kind kind, int row = -1);
    /// The connected sensor was sent the section, or some of it, and confirmed no commit of it
    /// (`awaiting`), or it did since. Such a section is not on the sensor whatever a read of it
    /// gives back, until a write of it is committed: a sensor puts areas to use only with their
    /// commit, and keeps the ones sent without it as they came.
    void setAwaitingCommit(Kind kind, int row, bool awaiting);
    bool isAwaitingCommit(Kind kind, int row = -1) const;

private:
    enum class SensorState
    {
        Reference,
        Known,
        InDoubt
    };
    struct Section
    {
        QString window;
        QString reference;
        bool stale = true;
        QString base;
        Origin baseOrigin = Origin::Defaults;
        SensorState sensor = SensorState::Reference;
        /// What a sensor was last known to hold, kept when it goes: without a sensor the
        /// reference is whatever the program keeps in its place (the project as opened, saved
        /// or made), which tells nothing of what a sensor holds.
        QString sensorHeld;
        bool sensorHeldKnown = false;
        bool hasFile = false;
        QString file;
        /// A transfer cut short left the sensor's copy in doubt and said the window kept this
        /// section as it was; a new or opened project holds nothing that claim was about.
        bool keptByCut = false;
        /// Sent to the connected sensor without a commit it confirmed: the window keeps this per
        /// sensor and says it whenever one is connected.
        bool awaitingCommit = false;
    };
    struct Frame
    {
        QVector<QString> windows;
        QVector<Origin> origins;
        QVector<bool> told;
    };
    static constexpr int kFirstArea = 2;

    int indexOf(Kind kind, int row) const;
    /// The indexes an event names: one section, or every area row.
    QVector<int> indexesOf(Kind kind, int row) const;
    Section* sectionAt(Kind kind, int row) const;
    void refresh(int index) const;
    /// Whether two area texts are of one form (the same regions, each with the same fields), so
    /// that what differs between them is values, not the way a file of another kind puts them.
    static bool sameForm(const QString& a, const QString& b);
    /// The settings' or the map's text names nothing, as a window without a sensor model gives
    /// it; an area row always names its area.
    static bool holdsNothing(int index, const QString& text);
    Origin originAt(int index) const;
    bool differsAt(int index) const;
    /// As differsAt, areas the sensor does not take included.
    bool holdsOtherThanSensorAt(int index) const;
    bool unsavedAt(int index) const;
    bool unsavedWorkAt(int index) const;
    /// The program changed the section explicitly: an open change leaves it as the event set it.
    void told(int index);
    /// `opened`: with `areasCounted`, a row no area of `fileAreas` names is not in the file.
    void openedFile(const QStringList& fileAreas, bool areasCounted, bool settingsHeld,
                    bool mapHeld);
    void beginProgramChange();
    void endProgramChange(std::optional<Origin> origin);
    /// Tells the listener, unless a program change is open: its end tells it then.
    void notifyChanged() const;

    Source m_window;
    Source m_reference;
    std::function<bool(int row)> m_passedOver;
    std::function<void()> m_changed;
    mutable QVector<Section> m_sections;
    QVector<Frame> m_frames;
    /// Rows added or removed by the user: a list of areas of the user's own.
    bool m_rowsEdited = false;
};

#endif
