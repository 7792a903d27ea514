#include "app/projectrecord.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

ProjectRecord::ProgramChange::ProgramChange(ProjectRecord& record, std::optional<Origin> origin)
    : m_record(record)
    , m_origin(origin)
{
    m_record.beginProgramChange();
}

ProjectRecord::ProgramChange::~ProgramChange()
{
    m_record.endProgramChange(m_origin);
}

ProjectRecord::ProjectRecord()
    : m_sections(kFirstArea)
{}

void ProjectRecord::setSources(Source window, Source reference)
{
    m_window = std::move(window);
    m_reference = std::move(reference);
    for (Section& section : m_sections) {
        section.stale = true;
    }
}

void ProjectRecord::setPassedOver(std::function<bool(int row)> passedOver)
{
    m_passedOver = std::move(passedOver);
}

void ProjectRecord::setChangeListener(std::function<void()> changed)
{
    m_changed = std::move(changed);
}

void ProjectRecord::notifyChanged() const
{
    if (m_changed && m_frames.isEmpty()) {
        m_changed();
    }
}

int ProjectRecord::indexOf(Kind kind, int row) const
{
    switch (kind) {
        case SettingsKind:
            return 0;
        case MapKind:
            return 1;
        case AreaKind:
            break;
    }
    return row >= 0 && row < areaRows() ? kFirstArea + row : -1;
}

QVector<int> ProjectRecord::indexesOf(Kind kind, int row) const
{
    QVector<int> indexes;
    if (kind == AreaKind && row < 0) {
        for (int each = kFirstArea; each < m_sections.size(); ++each) {
            indexes.append(each);
        }
    } else if (indexOf(kind, row) >= 0) {
        indexes.append(indexOf(kind, row));
    }
    return indexes;
}

ProjectRecord::Section* ProjectRecord::sectionAt(Kind kind, int row) const
{
    const int index = indexOf(kind, row);
    if (index < 0) {
        return nullptr;
    }
    refresh(index);
    return &m_sections[index];
}

// The settings and the map are one text each, and their pages tell of every change only in
// part (a setting that becomes inactive, a reference value read): they are read again each time.
void ProjectRecord::refresh(int index) const
{
    Section& section = m_sections[index];
    if (!section.stale && index >= kFirstArea) {
        return;
    }
    const Kind kind = index == 0 ? SettingsKind : index == 1 ? MapKind : AreaKind;
    const int row = index >= kFirstArea ? index - kFirstArea : -1;
    section.window = m_window ? m_window(kind, row) : QString();
    section.reference = m_reference ? m_reference(kind, row) : QString();
    section.stale = false;
    if (section.sensor == SensorState::Known) {
        section.sensorHeld = section.reference;
        section.sensorHeldKnown = true;
    }
}

int ProjectRecord::areaRows() const
{
    return m_sections.size() - kFirstArea;
}

ProjectRecord::Origin ProjectRecord::originAt(int index) const
{
    refresh(index);
    const Section& section = m_sections.at(index);
    return section.window == section.base ? section.baseOrigin : Origin::User;
}

ProjectRecord::Origin ProjectRecord::origin(Kind kind, int row) const
{
    const int index = indexOf(kind, row);
    return index < 0 ? Origin::Defaults : originAt(index);
}

bool ProjectRecord::isSensorKnown(Kind kind, int row) const
{
    const Section* section = sectionAt(kind, row);
    return section && section->sensor == SensorState::Known;
}

bool ProjectRecord::differsAt(int index) const
{
    if (index >= kFirstArea && m_passedOver && m_passedOver(index - kFirstArea)) {
        return false;
    }
    return holdsOtherThanSensorAt(index);
}

bool ProjectRecord::holdsOtherThanSensorAt(int index) const
{
    refresh(index);
    const Section& section = m_sections.at(index);
    if (section.awaitingCommit) {
        return true;
    }
    if (section.sensor == SensorState::InDoubt) {
        // Nobody knows what the sensor holds: only what the user put into the window is worth
        // giving it, never a copy that may be older than the sensor's own.
        const Origin whose = originAt(index);
        return whose == Origin::User || whose == Origin::File;
    }
    return section.window != section.reference;
}

bool ProjectRecord::differsFromSensor(Kind kind, int row) const
{
    const int index = indexOf(kind, row);
    return index >= 0 && differsAt(index);
}

bool ProjectRecord::unsavedAt(int index) const
{
    refresh(index);
    const Section& section = m_sections.at(index);
    return !section.hasFile || section.window != section.file;
}

bool ProjectRecord::isUnsaved(Kind kind, int row) const
{
    const int index = indexOf(kind, row);
    return index >= 0 && unsavedAt(index);
}

bool ProjectRecord::mayReplaceOnConnect() const
{
    if (m_rowsEdited) {
        return false;
    }
    for (int index = 0; index < m_sections.size(); ++index) {
        const Origin whose = originAt(index);
        if (m_sections.at(index).hasFile || whose == Origin::User || whose == Origin::File) {
            return false;
        }
        // A transfer cut short told the user that the window kept this section as it was: a
        // connect that replaced it unasked (the one the window makes after a lost link, say)
        // would make that untrue.
        if (m_sections.at(index).sensor == SensorState::InDoubt && m_sections.at(index).keptByCut) {
            return false;
        }
        // Sent without its commit, what the window holds is in use nowhere, even once a read of
        // the sensor gave it: replaced unasked by another sensor's, it was gone but for a copy
        // that sensor may drop.
        if (m_sections.at(index).awaitingCommit && whose != Origin::Defaults) {
            return false;
        }
    }
    return true;
}

QString ProjectRecord::windowCopy(Kind kind, int row) const
{
    const Section* section = sectionAt(kind, row);
    return section ? section->window : QString();
}

QString ProjectRecord::sensorCopy(Kind kind, int row) const
{
    const Section* section = sectionAt(kind, row);
    return section && section->sensor == SensorState::Known ? section->reference : QString();
}

QString ProjectRecord::fileCopy(Kind kind, int row) const
{
    const Section* section = sectionAt(kind, row);
    return section && section->hasFile ? section->file : QString();
}

bool ProjectRecord::anyDiffersFromSensor(Kind kind) const
{
    for (int index : indexesOf(kind, -1)) {
        if (differsAt(index)) {
            return true;
        }
    }
    return false;
}

bool ProjectRecord::unsavedWorkAt(int index) const
{
    const Origin whose = originAt(index);
    const Section& section = m_sections.at(index);
    // Sent without its commit, what the window holds is in use nowhere, even where a read of
    // the sensor gave it: a discard would leave the sensor alone with an area it may drop.
    if (section.awaitingCommit) {
        return whose != Origin::Defaults && unsavedAt(index);
    }
    if (whose != Origin::User && whose != Origin::File) {
        return false;
    }
    // Only a sensor's copy keeps the window's: without a sensor the reference may be nothing
    // but the project as the last open, save or new left it, which a discard takes away too.
    const bool onSensor = section.sensor == SensorState::Known
                              ? section.window == section.reference
                              : section.sensor == SensorState::Reference &&
                                    section.sensorHeldKnown && section.window == section.sensorHeld;
    return unsavedAt(index) && !onSensor;
}

bool ProjectRecord::holdsUnsavedWork(Kind kind) const
{
    for (int index : indexesOf(kind, -1)) {
        if (unsavedWorkAt(index)) {
            return true;
        }
    }
    return false;
}

bool ProjectRecord::areasAreSensors() const
{
    for (int index : indexesOf(AreaKind, -1)) {
        if (originAt(index) != Origin::Sensor) {
            return false;
        }
    }
    return !m_rowsEdited;
}

void ProjectRecord::setAreaRows(int rows)
{
    const int old = areaRows();
    if (rows == old) {
        return;
    }
    if (m_frames.isEmpty()) {
        m_rowsEdited = true;
    }
    m_sections.resize(kFirstArea + qMax(rows, 0));
    // A new row holds what the table gives every new area, on both sides.
    for (int index = kFirstArea + old; index < m_sections.size(); ++index) {
        Section& section = m_sections[index];
        section = Section();
        refresh(index);
        section.base = section.window;
        section.baseOrigin = m_frames.isEmpty() ? Origin::User : Origin::Defaults;
    }
    for (Frame& frame : m_frames) {
        const int size = frame.windows.size();
        frame.windows.resize(m_sections.size());
        frame.origins.resize(m_sections.size());
        frame.told.resize(m_sections.size());
        for (int index = size; index < m_sections.size(); ++index) {
            frame.told[index] = true;
        }
    }
}

void ProjectRecord::areasChanged(int first, int last)
{
    for (int row = qMax(first, 0); row <= last && row < areaRows(); ++row) {
        m_sections[kFirstArea + row].stale = true;
    }
}

void ProjectRecord::told(int index)
{
    for (Frame& frame : m_frames) {
        if (index < frame.told.size()) {
            frame.told[index] = true;
        }
    }
}

void ProjectRecord::newProject()
{
    for (int index = 0; index < m_sections.size(); ++index) {
        refresh(index);
        Section& section = m_sections[index];
        section.base = section.window;
        section.baseOrigin = Origin::Defaults;
        section.hasFile = false;
        section.file.clear();
        section.keptByCut = false;
        told(index);
    }
    m_rowsEdited = false;
    notifyChanged();
}

bool ProjectRecord::holdsNothing(int index, const QString& text)
{
    if (index >= kFirstArea) {
        return false;
    }
    // A map without a model is its key alone ("Map="); settings without one are no line at all.
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!line.contains(QLatin1Char('=')) ||
            !line.section(QLatin1Char('='), 1).trimmed().isEmpty()) {
            return false;
        }
    }
    return true;
}

bool ProjectRecord::sameForm(const QString& a, const QString& b)
{
    const auto form = [](const QString& text) {
        QStringList keys;
        for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            QStringList fields;
            for (const QString& field : line.split(QLatin1Char(':'))) {
                fields << field.section(QLatin1Char('='), 0, 0).trimmed();
            }
            keys << fields.join(QLatin1Char(','));
        }
        return keys;
    };
    return form(a) == form(b);
}

// The file's own text is the file's copy wherever it has the window's form: an area the reading
// changed (a region made masking, a masking region made plain) is then not called saved, so that
// the discard question asks before the window's version replaces the file's or is dropped. A file
// of an older kind has no text of that form, and its reading stands for it.
void ProjectRecord::opened(const QStringList& fileAreas)
{
    openedFile(fileAreas, false, true, true);
}

void ProjectRecord::opened(const QStringList& fileAreas, bool settingsHeld, bool mapHeld)
{
    openedFile(fileAreas, true, settingsHeld, mapHeld);
}

void ProjectRecord::openedFile(const QStringList& fileAreas, bool areasCounted, bool settingsHeld,
                               bool mapHeld)
{
    const int settings = indexOf(SettingsKind, -1);
    const int map = indexOf(MapKind, -1);
    // Each area of the file names its number; one without a number stands at its place.
    QSet<int> fileRows;
    for (int place = 0; place < fileAreas.size(); ++place) {
        if (fileAreas.at(place).trimmed().isEmpty()) {
            continue;
        }
        static const QRegularExpression number(QStringLiteral("^\\s*Area=(\\d+)"));
        const QRegularExpressionMatch match = number.match(fileAreas.at(place));
        fileRows.insert(match.hasMatch() ? match.captured(1).toInt() : place);
    }
    for (int index = 0; index < m_sections.size(); ++index) {
        refresh(index);
        Section& section = m_sections[index];
        const int area = index - kFirstArea;
        const bool inFile = index == settings ? settingsHeld
                            : index == map    ? mapHeld
                                              : !areasCounted || fileRows.contains(area);
        if (!inFile) {
            // What the window kept is not in the file: a Save would be the first to put it
            // there, and a close would leave the file without it. It is the opened project's
            // now, as much the user's as what the file brought; an edit stays an edit. Left to
            // the program's change around the open, it was taken for the program's own, and a
            // New dropped it without a question.
            const Origin whose = originAt(index);
            section.base = section.window;
            section.baseOrigin = whose == Origin::User                 ? Origin::User
                                 : holdsNothing(index, section.window) ? Origin::Defaults
                                                                       : Origin::File;
            section.hasFile = true;
            section.file.clear();
            told(index);
            continue;
        }
        section.base = section.window;
        // A file saved before the window knew any sensor model holds no settings and an empty
        // map: nothing of them is the file's, and what a model later puts there is its defaults.
        section.baseOrigin = holdsNothing(index, section.window) ? Origin::Defaults : Origin::File;
        section.hasFile = true;
        section.file = section.window;
        section.keptByCut = false;
        const int row = index - kFirstArea;
        if (row >= 0 && row < fileAreas.size()) {
            const QString held = fileAreas.at(row).trimmed();
            if (held != section.window.trimmed() && sameForm(held, section.window)) {
                section.file = held;
            }
        }
        told(index);
    }
    m_rowsEdited = false;
    notifyChanged();
}

void ProjectRecord::saved()
{
    for (int index = 0; index < m_sections.size(); ++index) {
        refresh(index);
        Section& section = m_sections[index];
        section.hasFile = true;
        section.file = section.window;
    }
}

void ProjectRecord::fileForgotten()
{
    for (Section& section : m_sections) {
        section.hasFile = false;
        section.file.clear();
    }
}

void ProjectRecord::sensorRead(Kind kind, int row)
{
    for (int index : indexesOf(kind, row)) {
        m_sections[index].stale = true;
        m_sections[index].sensor = SensorState::Known;
    }
    notifyChanged();
}

// What the user gave the sensor stays the user's: were it taken as the program's own from here,
// a project written to one sensor would be replaced by the next sensor's without a question, and
// the window taken back to what it held before the write would pass for unchanged.
void ProjectRecord::sensorWritten(Kind kind, int row)
{
    for (int index : indexesOf(kind, row)) {
        const Origin whose = originAt(index);
        m_sections[index].stale = true;
        refresh(index);
        Section& section = m_sections[index];
        section.sensor = SensorState::Known;
        section.awaitingCommit = false;
        section.sensorHeld = section.reference;
        section.sensorHeldKnown = true;
        section.base = section.window;
        section.baseOrigin = whose;
        told(index);
    }
    notifyChanged();
}

void ProjectRecord::sensorInDoubt(Kind kind, int row, bool writing)
{
    for (int index : indexesOf(kind, row)) {
        m_sections[index].stale = true;
        m_sections[index].sensor = SensorState::InDoubt;
        m_sections[index].sensorHeldKnown = false;
        m_sections[index].keptByCut = m_sections[index].keptByCut || !writing;
    }
    notifyChanged();
}

void ProjectRecord::sensorNotRead(Kind kind, int row)
{
    for (int index : indexesOf(kind, row)) {
        Section& section = m_sections[index];
        section.stale = true;
        if (section.sensor != SensorState::Known) {
            section.sensor = SensorState::InDoubt;
            section.keptByCut = true;
        }
    }
    notifyChanged();
}

void ProjectRecord::takenFromSensor(Kind kind, int row)
{
    for (int index : indexesOf(kind, row)) {
        m_sections[index].stale = true;
        refresh(index);
        Section& section = m_sections[index];
        section.base = section.window;
        section.baseOrigin = Origin::Sensor;
        told(index);
    }
    if (kind == AreaKind && row < 0) {
        m_rowsEdited = false;
    }
    notifyChanged();
}

void ProjectRecord::keptAgainstSensor()
{
    for (int index = 0; index < m_sections.size(); ++index) {
        // An area the sensor does not take is no change pending for it, but what the window
        // holds there is kept all the same: left as the other sensor's copy, a later Read All
        // replaced it without a question.
        if (holdsOtherThanSensorAt(index) || m_sections.at(index).sensor == SensorState::InDoubt) {
            Section& section = m_sections[index];
            section.base = section.window;
            section.baseOrigin = Origin::User;
            told(index);
        }
    }
    notifyChanged();
}

void ProjectRecord::sensorGone()
{
    for (int index = 0; index < m_sections.size(); ++index) {
        if (m_sections.at(index).sensor == SensorState::Known) {
            // What it held last is taken while the reference is still the sensor's.
            refresh(index);
            m_sections[index].sensor = SensorState::Reference;
        }
    }
    notifyChanged();
}

void ProjectRecord::doubtsCleared()
{
    for (Section& section : m_sections) {
        if (section.sensor == SensorState::InDoubt) {
            section.sensor = SensorState::Reference;
            section.stale = true;
        }
    }
    notifyChanged();
}

void ProjectRecord::doubtCleared(Kind kind, int row)
{
    for (int index : indexesOf(kind, row)) {
        Section& section = m_sections[index];
        if (section.sensor == SensorState::InDoubt) {
            section.sensor = SensorState::Reference;
            section.stale = true;
        }
    }
    notifyChanged();
}

void ProjectRecord::setAwaitingCommit(Kind kind, int row, bool awaiting)
{
    for (int index : indexesOf(kind, row)) {
        m_sections[index].awaitingCommit = awaiting;
    }
}

bool ProjectRecord::isAwaitingCommit(Kind kind, int row) const
{
    const int index = indexOf(kind, row);
    return index >= 0 && m_sections.at(index).awaitingCommit;
}

void ProjectRecord::beginProgramChange()
{
    Frame frame;
    for (int index = 0; index < m_sections.size(); ++index) {
        refresh(index);
        frame.windows.append(m_sections.at(index).window);
        frame.origins.append(originAt(index));
        frame.told.append(false);
    }
    m_frames.append(frame);
}

void ProjectRecord::endProgramChange(std::optional<Origin> origin)
{
    if (m_frames.isEmpty()) {
        return;
    }
    const Frame frame = m_frames.takeLast();
    for (int index = 0; index < m_sections.size() && index < frame.windows.size(); ++index) {
        refresh(index);
        Section& section = m_sections[index];
        if (frame.told.at(index)) {
            // Set by its event; what the program changed after it is still the event's.
            if (section.window != section.base) {
                section.base = section.window;
            }
        } else if (section.window != frame.windows.at(index)) {
            section.base = section.window;
            section.baseOrigin = origin.value_or(frame.origins.at(index));
        }
    }
    notifyChanged();
}
