#include "sequencemodel.h"

#include <QRegularExpression>

namespace {

QString rawKey(const QString& key, const QString& raw)
{
    return key + QChar(0x1f) + raw;
}

// The region packets each area's write requests carried, in the order they went.
QMap<QString, QStringList> regionWrites(const QList<QByteArray>& requests)
{
    QMap<QString, QStringList> packets;
    for (const QByteArray& request : requests) {
        int letters = 0;
        while (letters < request.size() && request.at(letters) >= 'a' &&
               request.at(letters) <= 'z') {
            ++letters;
        }
        // Modifiers, "AW", the packet from its address on (the emulator notes a request
        // without its frame).
        if (request.mid(letters, 2) != "AW" || request.size() < letters + 2 + 3) {
            continue;
        }
        const QByteArray data = request.mid(letters + 2);
        packets[ProjectItems::areaKey(data.left(2).toInt())] << QString::fromLatin1(data);
    }
    return packets;
}

// The most vertices a polygon's region packet lists; a polygon of more travels as the range
// profile of its outline alone.
constexpr int kMostListedVertices = 30;

// How an area's text holds a polygon the sensor keeps as a range profile only.
enum class ProfileText
{
    None,
    // The profile itself, as a read gives it: the packets give this text alone.
    AsRead,
    // An outline of the user's, of which a write sends the profile: many outlines give one
    // profile, so the outline written and the one a read makes of it are two texts of the same
    // packets, and the window keeps whichever came last.
    Outline
};

ProfileText profileText(const QString& text)
{
    ProfileText result = ProfileText::None;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        int kind = 0;
        int points = 0;
        bool profile = false;
        for (const QString& field : line.split(QLatin1Char(':'))) {
            if (field.startsWith(QLatin1String("Type="))) {
                kind = field.mid(5).toInt();
            } else if (field.startsWith(QLatin1String("Points="))) {
                points = field.mid(7).split(QLatin1Char('|')).size();
            } else if (field.startsWith(QLatin1String("Profile="))) {
                profile = true;
            }
        }
        // The low four bits give the shape: a polygon, listed or sent as a profile.
        const int shape = kind & 0x0F;
        if ((shape != 3 && shape != 4) || points <= kMostListedVertices) {
            continue;
        }
        if (!profile) {
            return ProfileText::Outline;
        }
        result = ProfileText::AsRead;
    }
    return result;
}

// Two texts of the same packets that both may be: one of them the user's outline.
bool sameProfile(const QString& a, const QString& b)
{
    const ProfileText first = profileText(a);
    const ProfileText second = profileText(b);
    return first != ProfileText::None && second != ProfileText::None &&
           (first == ProfileText::Outline || second == ProfileText::Outline);
}

// The emulated sensors keep distances in units of this many millimetres.
constexpr int kRangeResolution = 2;

// Two texts of the same packets that differ only where a point was brought to the sensor's range
// units: a point written a fraction of a unit away from one the sensor can hold reads back as
// that one. Every other field, and the number of points, are the same.
bool samePointsWithinUnit(const QString& a, const QString& b)
{
    const QStringList first = a.split(QLatin1Char('\n'));
    const QStringList second = b.split(QLatin1Char('\n'));
    if (first.size() != second.size()) {
        return false;
    }
    for (int line = 0; line < first.size(); ++line) {
        const QStringList one = first.at(line).split(QLatin1Char(':'));
        const QStringList other = second.at(line).split(QLatin1Char(':'));
        if (one.size() != other.size()) {
            return false;
        }
        for (int field = 0; field < one.size(); ++field) {
            if (one.at(field) == other.at(field)) {
                continue;
            }
            if (!one.at(field).startsWith(QLatin1String("Points=")) ||
                !other.at(field).startsWith(QLatin1String("Points="))) {
                return false;
            }
            const QStringList p =
                one.at(field).mid(7).split(QRegularExpression(QStringLiteral("[|,]")));
            const QStringList q =
                other.at(field).mid(7).split(QRegularExpression(QStringLiteral("[|,]")));
            if (p.size() != q.size()) {
                return false;
            }
            for (int i = 0; i < p.size(); ++i) {
                if (qAbs(p.at(i).toInt() - q.at(i).toInt()) > kRangeResolution) {
                    return false;
                }
            }
        }
    }
    return true;
}

}  // namespace

SequenceModel::SequenceModel(const QStringList& sensors)
    : m_sensorNames(sensors)
{}

QString SequenceModel::operationName(Operation operation)
{
    static const char* const names[] = {"Connect to A",
                                        "Connect to B",
                                        "Disconnect",
                                        "Read All",
                                        "Write All",
                                        "Read Area",
                                        "Write Area",
                                        "Read Settings",
                                        "Write Settings",
                                        "Edit Area",
                                        "Rotate All",
                                        "Edit Setting",
                                        "Edit Map",
                                        "Undo",
                                        "Redo",
                                        "New",
                                        "Open",
                                        "Save",
                                        "Save As",
                                        "Import",
                                        "Export",
                                        "Edition mode",
                                        "Monitoring mode",
                                        "Open Log",
                                        "Close Log",
                                        "Paste Table",
                                        "Teach"};
    return QString::fromLatin1(names[operation]);
}

QString SequenceModel::originName(Origin origin)
{
    switch (origin) {
        case Defaults:
            return QStringLiteral("Defaults");
        case File:
            return QStringLiteral("File");
        case Sensor:
            return QStringLiteral("Sensor");
        case User:
            return QStringLiteral("User");
    }
    return QString();
}

void SequenceModel::start(const Items& window, const QMap<QString, Items>& sensors)
{
    m_window = window;
    m_origins.clear();
    m_currentFile.clear();
    m_files.clear();
    m_connected.clear();
    m_sensors = sensors;
    m_textOfRaw.clear();
    m_readTextOfRaw.clear();
    m_defaults.clear();
    m_responseTimes.clear();
    m_unknownOnSensor.clear();
    m_knownOnSensor.clear();
    m_toWriteAgain.clear();
    m_uncommitted.clear();
    m_sentWithoutCommit.clear();
    m_lastConnected.clear();
    m_leftCleanly.clear();
    m_edits.clear();
    m_undone.clear();
    m_bases.clear();
    m_programTexts.clear();
}

QString SequenceModel::sensorText(const QString& sensor, const QString& key) const
{
    const auto found = m_sensors.constFind(sensor);
    if (found == m_sensors.constEnd() || !found->contains(key)) {
        return QString();
    }
    return m_textOfRaw.value(rawKey(key, found->value(key)));
}

QSet<QString> SequenceModel::uncommitted() const
{
    QSet<QString> keys = m_uncommitted;
    if (!m_connected.isEmpty()) {
        keys += sentWithoutCommit(m_connected);
    }
    return keys;
}

QSet<QString> SequenceModel::sentWithoutCommit(const QString& sensor) const
{
    const QList<QString> keys = m_sentWithoutCommit.value(sensor).keys();
    return QSet<QString>(keys.begin(), keys.end());
}

bool SequenceModel::learn(const QString& key, const QString& raw, const QString& text,
                          QString* known, bool read)
{
    const QString at = rawKey(key, raw);
    if (read) {
        // Whatever wrote them, the same packets always read as the same text.
        const auto readBefore = m_readTextOfRaw.constFind(at);
        if (readBefore != m_readTextOfRaw.constEnd() && *readBefore != text) {
            *known = *readBefore;
            return false;
        }
    }
    const auto found = m_textOfRaw.constFind(at);
    if (read && found != m_textOfRaw.constEnd() && *found != text &&
        samePointsWithinUnit(*found, text)) {
        // What the packets read as is what the sensor holds from now on.
        m_textOfRaw.insert(at, text);
        m_readTextOfRaw.insert(at, text);
        return true;
    }
    if (found != m_textOfRaw.constEnd() && *found != text && !sameProfile(*found, text)) {
        *known = *found;
        return false;
    }
    m_textOfRaw.insert(at, text);
    if (read) {
        m_readTextOfRaw.insert(at, text);
    }
    return true;
}

bool SequenceModel::isLossy(const QString& key) const
{
    // The laser-off area is the sensor's own, whatever the window shows of it.
    if (origin(key) == Defaults || !m_window.contains(key) || key == ProjectItems::areaKey(0)) {
        return false;
    }
    const QString value = m_window.value(key);
    // Content sent without its commit is in use on no sensor, whatever a read of one gives
    // back, even once that read made it the sensor's in the window: only the program's own
    // defaults may be replaced unasked.
    if (m_sentWithoutCommit.value(m_lastConnected).contains(key)) {
        return m_currentFile.isEmpty() || m_files.value(m_currentFile).value(key) != value;
    }
    const auto programs = m_programTexts.constFind(key);
    if (programs != m_programTexts.constEnd() && *programs == value) {
        return false;
    }
    for (const QString& name : m_sensorNames) {
        if (sensorText(name, key) == value) {
            return false;
        }
    }
    return m_currentFile.isEmpty() || m_files.value(m_currentFile).value(key) != value;
}

bool SequenceModel::isProgramMade() const
{
    if (!m_currentFile.isEmpty()) {
        return false;
    }
    for (auto it = m_origins.begin(); it != m_origins.end(); ++it) {
        // The laser-off area is the sensor's own: no read replaces it, and a file's copy of it
        // makes no project the user's.
        if (it.key() == ProjectItems::areaKey(0)) {
            continue;
        }
        if (it.value() == File || it.value() == User) {
            return false;
        }
    }
    // What went to the sensor last connected without its commit is held nowhere else.
    for (const QString& key : m_sentWithoutCommit.value(m_lastConnected).keys()) {
        if (origin(key) != Defaults) {
            return false;
        }
    }
    return true;
}

QStringList SequenceModel::keysOf(ProjectItems::Section section) const
{
    QStringList keys;
    for (auto it = m_window.begin(); it != m_window.end(); ++it) {
        if (ProjectItems::sectionOf(it.key()) == section) {
            keys << it.key();
        }
    }
    return keys;
}

QStringList SequenceModel::writableAreaKeys() const
{
    QStringList keys = keysOf(ProjectItems::AreaSection);
    // The laser-off area is the sensor's own: never read, never written.
    keys.removeAll(ProjectItems::areaKey(0));
    return keys;
}

void SequenceModel::adopt(const Evidence& evidence, const Expectation& expectation)
{
    const QStringList changed = ProjectItems::changedKeys(m_window, evidence.window);
    // What a file or a sensor kept before the step, asked before the step's origins are taken.
    QSet<QString> keptBefore;
    for (const QString& key : changed) {
        if (m_window.contains(key) && !isLossy(key)) {
            keptBefore.insert(key);
        }
    }
    for (const QString& key : changed) {
        // A row the sensor's model brought is the program's until someone fills it.
        const Origin fallback = m_window.contains(key) ? User : Defaults;
        m_origins.insert(key, expectation.origins.value(key, fallback));
    }
    // A load the user confirmed (or one the program may make unasked) makes every item its
    // source's, those that happened to hold the same value before included: a connect that
    // replaced a project with the sensor's leaves nothing of the file's behind.
    for (auto it = expectation.origins.begin(); it != expectation.origins.end(); ++it) {
        const bool takenWhole = it.value() == Defaults || it.value() == File ||
                                (it.value() == Sensor && expectation.confirmed.contains(it.key()));
        if (!changed.contains(it.key()) && takenWhole) {
            m_origins.insert(it.key(), it.value());
            m_bases.insert(it.key(), qMakePair(evidence.window.value(it.key()), it.value()));
        }
    }
    if (expectation.fileChanged || !expectation.savedFile.isEmpty()) {
        m_programTexts.clear();
    }
    for (const QString& key : changed) {
        if (!evidence.window.contains(key)) {
            continue;
        }
        const QString value = evidence.window.value(key);
        const Origin whose = m_origins.value(key, Defaults);
        if (whose != User) {
            // The sensor's model reshaping what a file or a sensor keeps changes no one's work.
            if (whose == Sensor && keptBefore.contains(key)) {
                m_programTexts.insert(key, value);
            }
            m_bases.insert(key, qMakePair(value, whose));
        } else if (m_bases.contains(key) && m_bases.value(key).first == value) {
            m_origins.insert(key, m_bases.value(key).second);
        }
    }
    // What the user kept against a sensor is the user's whatever it held, and an edit that gives
    // it that value back leaves it the user's; the sensor's model reshaping it changes no one's
    // work still.
    for (const QString& key : expectation.kept) {
        const QString value = evidence.window.value(key);
        m_origins.insert(key, User);
        m_bases.insert(key, qMakePair(value, User));
        if (changed.contains(key) && keptBefore.contains(key)) {
            m_programTexts.insert(key, value);
        }
    }
    for (const QString& key : changed) {
        if (!evidence.window.contains(key)) {
            m_origins.remove(key);
        }
    }
    for (const QString& key : changed) {
        if (ProjectItems::sectionOf(key) != ProjectItems::AreaSection) {
            continue;
        }
        // Reset gives the area the sensor's copy again, and its history starts anew.
        const bool reset = evidence.operation == EditArea && evidence.key == QLatin1String("reset");
        switch (reset ? NewProject : evidence.operation) {
            case EditArea:
            case RotateAll:
            case PasteTable:
            case Teach:
            // An import is a local edit, which Undo takes back like any other.
            case Import:
                m_edits[key] += 1;
                m_undone[key] = 0;
                break;
            case Undo:
                m_edits[key] = qMax(0, m_edits.value(key) - 1);
                m_undone[key] += 1;
                break;
            case Redo:
                m_undone[key] = qMax(0, m_undone.value(key) - 1);
                m_edits[key] += 1;
                break;
            default:
                m_edits[key] = 0;
                m_undone[key] = 0;
                break;
        }
    }
    // What a write the sensor took put there is the section's own from now on, whoever's it is:
    // an Undo back to what the sensor held before gives the user's work again, not the sensor's.
    for (auto sensor = expectation.sensorWritten.begin(); sensor != expectation.sensorWritten.end();
         ++sensor) {
        for (auto it = sensor->begin(); it != sensor->end(); ++it) {
            if (m_window.value(it.key()) == it.value()) {
                m_bases.insert(it.key(),
                               qMakePair(it.value(), m_origins.value(it.key(), Defaults)));
            }
        }
    }
    if (!evidence.connectedBefore.isEmpty()) {
        // A committed write puts what went to use; a stopped one leaves what the sensor took
        // waiting for its commit on that sensor.
        QMap<QString, QStringList>& sent = m_sentWithoutCommit[evidence.connectedBefore];
        const QMap<QString, QString> written =
            expectation.sensorWritten.value(evidence.connectedBefore);
        for (auto it = written.begin(); it != written.end(); ++it) {
            sent.remove(it.key());
        }
        // The packets are compared, not the texts: a shape goes back in the sensor's own form
        // (corners in its order, a taught outline) with the very bytes that went.
        const QMap<QString, QStringList> packets =
            regionWrites(evidence.requests.value(evidence.connectedBefore));
        for (const QString& key : expectation.notCommitted) {
            const QStringList holds =
                evidence.sensors.value(evidence.connectedBefore).value(key).split(QLatin1Char('|'));
            QStringList taken;
            for (const QString& packet : packets.value(key)) {
                if (holds.contains(packet) && !taken.contains(packet)) {
                    taken << packet;
                }
            }
            sent.insert(key, taken);
        }
    }
    if (!evidence.connectedAfter.isEmpty()) {
        // A read that gives back other than what the sensor took: it holds it no more. With
        // nothing taken, the request in flight went unheard and the read shows the old copy.
        QMap<QString, QStringList>& sent = m_sentWithoutCommit[evidence.connectedAfter];
        for (const QString& key : expectation.sensorRead.value(evidence.connectedAfter)) {
            const auto found = sent.find(key);
            if (found == sent.end()) {
                continue;
            }
            const QStringList holds =
                evidence.sensors.value(evidence.connectedAfter).value(key).split(QLatin1Char('|'));
            bool same = !found->isEmpty();
            for (const QString& packet : *found) {
                same = same && holds.contains(packet);
            }
            if (!same) {
                sent.erase(found);
            }
        }
        m_lastConnected = evidence.connectedAfter;
    }
    m_window = evidence.window;
    const bool connected = !evidence.connectedAfter.isEmpty();
    if (evidence.operation == NewProject && expectation.fileChanged) {
        // An area a file of another tool gave fewer regions keeps that number through a new
        // project: the one with the most regions shows them all.
        Items& defaults = m_defaults[connected];
        for (auto it = evidence.window.begin(); it != evidence.window.end(); ++it) {
            if (!defaults.contains(it.key()) || defaults.value(it.key()).count(QLatin1Char('\n')) <
                                                    it.value().count(QLatin1Char('\n'))) {
                defaults.insert(it.key(), it.value());
            }
        }
    }
    if (evidence.connectedAfter != m_connected) {
        m_responseTimes.clear();
    }
    if (connected) {
        const QString held = evidence.sensors.value(evidence.connectedAfter)
                                 .value(ProjectItems::settingKey(QStringLiteral("response_time")));
        if (!held.isEmpty()) {
            m_responseTimes.insert(held.toInt());
        }
    }
    // A project the window took from a sensor belongs to no file any more: the title says
    // which file the project is, and the record is held against it.
    m_currentFile = expectation.fileChanged ? expectation.file : evidence.filename;
    if (!expectation.savedFile.isEmpty()) {
        m_files.insert(expectation.savedFile, evidence.window);
    }
    if (evidence.connectedAfter != m_connected) {
        m_knownOnSensor.clear();
        m_unknownOnSensor.clear();
        m_toWriteAgain.clear();
        m_uncommitted.clear();
        m_notRead.clear();
    } else if (!m_connected.isEmpty()) {
        // A connect the window made again after the stop reads what the sensor holds of them.
        m_uncommitted += expectation.uncommitted;
        for (const QString& key : expectation.sensorRead.value(m_connected)) {
            m_toWriteAgain.remove(key);
            m_uncommitted.remove(key);
        }
        const QMap<QString, QString> written = expectation.sensorWritten.value(m_connected);
        for (auto it = written.begin(); it != written.end(); ++it) {
            m_toWriteAgain.remove(it.key());
            m_uncommitted.remove(it.key());
        }
        for (int row : StepMessages(evidence.boxes).areasToWriteAgain()) {
            m_toWriteAgain.insert(ProjectItems::areaKey(row));
        }
        for (const QString& key : expectation.sensorRead.value(m_connected)) {
            m_notRead.remove(key);
        }
        for (auto it = written.begin(); it != written.end(); ++it) {
            m_notRead.remove(it.key());
        }
        for (int row : StepMessages(evidence.boxes)
                           .areasAfter(QStringLiteral("Reading the areas"), "Not read:")) {
            m_notRead.insert(ProjectItems::areaKey(row));
        }
        // An area the user changes again is a change whatever the sensor took before.
        for (const QString& key : changed) {
            m_uncommitted.remove(key);
        }
    }
    for (const QString& name : m_sensorNames) {
        if (name == evidence.connectedAfter || (evidence.linkCut && name == m_connected)) {
            m_leftCleanly.insert(name, false);
        } else if (name == m_connected) {
            m_leftCleanly.insert(name, true);
        }
    }
    m_connected = evidence.connectedAfter;
    for (const QString& name : m_sensorNames) {
        if (evidence.sensors.contains(name)) {
            m_sensors.insert(name, evidence.sensors.value(name));
        }
    }
}
