// The rules of each operation as a field engineer may rely on them: what it may change in the
// window and on each sensor, given what its boxes said and what the user answered.
#include <QFileInfo>
#include <QRegularExpression>

#include "sequencemodel.h"

namespace {

const QString kReadingAll = QStringLiteral("Reading all settings from the sensor");
const QString kReadingAreas = QStringLiteral("Reading the areas");
const QString kWritingAreas = QStringLiteral("Writing the areas");
const QString kReadingSettings = QStringLiteral("Reading the sensor settings");
const QString kWritingSettings = QStringLiteral("Writing the sensor settings");
const QString kConnecting = QStringLiteral("Connecting to the sensor");
const QString kDiscard = QStringLiteral("The current project has been modified.");
const QString kLoadFromSensor = QStringLiteral("Your current project has changes");
const QString kWriteToSensor = QStringLiteral("You are going to modify the content of the sensor.");
const QString kInSync = QStringLiteral("The current project is in sync with the sensor.");
const QString kNotKnown = QStringLiteral("What the sensor holds of ");
// A write stopped before its commit says so: the sensor does not use what it took.
const QString kNoCommit = QStringLiteral("No commit was sent");
// A commit whose verdict did not come: the sensor may or may not use what it took.
const QString kVerdictLost = QStringLiteral("its verdict on the commit did not come");

bool hasRequest(const QList<QByteArray>& requests, const QByteArray& start)
{
    for (const QByteArray& request : requests) {
        if (request.startsWith(start)) {
            return true;
        }
    }
    return false;
}

QStringList areaKeys(const QList<int>& rows)
{
    QStringList keys;
    for (int row : rows) {
        keys << ProjectItems::areaKey(row);
    }
    return keys;
}

// The window's own question before the sensor's values replace the project names the sections;
// the settings page and the map panel ask the same about their own section alone.
bool isWindowLoadQuestion(const SequenceDialogs::Box& box)
{
    return box.text.startsWith(kLoadFromSensor) &&
           box.text.contains(QLatin1String("The following sections are changed:"));
}

// The lines of an area's text that describe its regions.
bool isRegionLine(const QString& line)
{
    return line.startsWith(QLatin1String("Type="));
}

int regionCount(const QString& text)
{
    int count = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        count += isRegionLine(line) ? 1 : 0;
    }
    return count;
}

// The off delay the first region of a text holds; -1 when it has none.
int firstOffDelay(const QString& text)
{
    static const QRegularExpression field(QStringLiteral("(?:^|:)OffDelay=(\\d+)"));
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = field.match(line);
        if (isRegionLine(line) && match.hasMatch()) {
            return match.captured(1).toInt();
        }
    }
    return -1;
}

// A new project empties each area as it stands: its regions go back to their defaults, but an
// area keeps the number of regions it had (a file of another tool may have given it fewer), and
// each region's off delay is the default the sensor's model gives it at that moment.
QString newArea(const QString& defaults, const QString& before, int offDelay)
{
    static const QRegularExpression field(QStringLiteral("(^|:)OffDelay=\\d+"));
    const int regions = regionCount(before);
    QStringList lines;
    int kept = 0;
    for (QString line : defaults.split(QLatin1Char('\n'))) {
        if (isRegionLine(line)) {
            if (regions > 0 && kept >= regions) {
                continue;
            }
            ++kept;
            line.replace(field, QStringLiteral("\\1OffDelay=%1").arg(offDelay));
        }
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

int SequenceModel::newOffDelay(const Evidence& evidence, bool connected) const
{
    // A region's off delay defaults to the sensor's response time, which the window reads from
    // the connected sensor whenever it sets up the region parameters (on connect and on every
    // change of a setting); without a sensor the model's fallback stands.
    constexpr int kOffDelayWithoutSensor = 60;
    if (!connected) {
        return kOffDelayWithoutSensor;
    }
    QSet<int> held = m_responseTimes;
    const QString now = m_sensors.value(evidence.connectedAfter)
                            .value(ProjectItems::settingKey(QStringLiteral("response_time")));
    if (!now.isEmpty()) {
        held.insert(now.toInt());
    }
    const int shown = firstOffDelay(evidence.window.value(ProjectItems::areaKey(0)));
    if (held.contains(shown) || held.isEmpty()) {
        return shown;
    }
    return now.isEmpty() ? *held.begin() : now.toInt();
}

SequenceModel::Expectation SequenceModel::expect(const Evidence& evidence) const
{
    Expectation expectation;
    const StepMessages messages(evidence.boxes);
    for (const QString& name : m_sensorNames) {
        // A connect, the user's or one the window made again after a lost link, reads the
        // parameter list first.
        if (hasRequest(evidence.requests.value(name), "CL")) {
            expectConnect(name, evidence, &expectation);
        }
    }
    switch (evidence.operation) {
        case ReadAll:
            expectReadAll(evidence, &expectation);
            break;
        case WriteAll:
            expectWriteAll(evidence, &expectation);
            break;
        case ReadArea:
        case WriteArea:
            expectAreaTransfer(evidence, &expectation);
            break;
        case ReadSettings:
        case WriteSettings:
            expectSettingsTransfer(evidence, &expectation);
            break;
        case Undo:
        case Redo: {
            // Undo takes back the user's own edits, and Redo brings back what Undo took: an
            // area the user has not edited since it took another copy has nothing to undo.
            const QString key = ProjectItems::areaKey(evidence.row);
            const bool undo = evidence.operation == Undo;
            const int steps = undo ? m_edits.value(key) : m_undone.value(key);
            if (steps == 0 && evidence.window.value(key) != m_window.value(key)) {
                expectation.failures
                    << QStringLiteral(
                           "undo-unedited: %1 changed %2, which the user has "
                           "not %3: %4")
                           .arg(operationName(evidence.operation), key,
                                undo ? QStringLiteral("edited since it was "
                                                      "last read or loaded")
                                     : QStringLiteral("undone an edit of"),
                                ProjectItems::difference(evidence.window.value(key),
                                                         m_window.value(key)));
            }
            allowEdit({key}, &expectation);
            break;
        }
        case EditArea:
        case PasteTable:
        case Teach:
            allowEdit({ProjectItems::areaKey(evidence.row)}, &expectation);
            break;
        case RotateAll:
            allowEdit(keysOf(ProjectItems::AreaSection), &expectation);
            break;
        case EditSetting:
            allowEdit({ProjectItems::settingKey(evidence.key)}, &expectation);
            break;
        case EditMap:
            allowEdit({ProjectItems::mapKey()}, &expectation);
            break;
        case NewProject:
        case Open:
        case Import:
            expectLoad(evidence, &expectation);
            break;
        case Save:
        case SaveAs:
            if (messages.mentions(QStringLiteral("Project is saved successfully."))) {
                expectation.savedFile = evidence.filename;
                expectation.fileChanged = true;
                expectation.file = evidence.filename;
            }
            break;
        case Export:
            if (messages.mentions(QStringLiteral("Project is exported successfully."))) {
                expectation.savedFile = evidence.path;
            }
            break;
        case OpenLog: {
            // Whatever a replay put in the window is kept in the log file as well: not the
            // user's to lose. An area or the map it left as it was stays whose it was: a log
            // holds no more than it was recorded with (the test's log no settings and no map).
            bool settingsTaken = false;
            for (const QString& key : ProjectItems::changedKeys(m_window, evidence.window)) {
                expectation.origins.insert(key, Defaults);
                settingsTaken =
                    settingsTaken || ProjectItems::sectionOf(key) == ProjectItems::SettingsSection;
            }
            // The settings page takes what stands for the sensor's values (the log's where it
            // holds some) as one: once the replay changed one setting, every setting is the
            // log's, those that held that value already included. Settings it left as they were
            // stay whose they were.
            if (settingsTaken) {
                for (const QString& key : keysOf(ProjectItems::SettingsSection)) {
                    expectation.origins.insert(key, Defaults);
                }
            }
            // A replay may show the log's project, but while a sensor is connected what the
            // window holds stays the user's. Without one the log's project is a load like Open:
            // the user's work no file or sensor keeps goes only after the discard question,
            // which Cancel answers by keeping it.
            const QMessageBox::StandardButton discard = messages.answer(kDiscard);
            if (evidence.connectedBefore.isEmpty() && discard != QMessageBox::Cancel) {
                for (auto it = m_window.begin(); it != m_window.end(); ++it) {
                    expectation.windowMay.insert(it.key(), QString());
                    if (discard == QMessageBox::Ok) {
                        expectation.confirmed.insert(it.key());
                    }
                }
            }
            break;
        }
        case ConnectA:
        case ConnectB:
        case Disconnect:
        case EditionMode:
        case MonitoringMode:
        case CloseLog:
            break;
    }
    return expectation;
}

void SequenceModel::allowEdit(const QStringList& keys, Expectation* expectation) const
{
    for (const QString& key : keys) {
        expectation->windowMay.insert(key, QString());
        expectation->confirmed.insert(key);
        expectation->origins.insert(key, User);
    }
}

void SequenceModel::allowRead(const QString& sensor, const QStringList& keys,
                              const Evidence& evidence, bool taken, Expectation* expectation) const
{
    const bool copies = evidence.connectedAfter == sensor;
    for (const QString& key : keys) {
        if (key == ProjectItems::areaKey(0)) {
            // The laser-off area is the sensor's own and is not read: a read that replaces the
            // project sets it as the sensor keeps it.
            expectation->windowMay.insert(key, QString());
            continue;
        }
        // What the window read is in its copies of the sensor once the read is over; a link
        // lost after the read leaves only what the model knew of the sensor before.
        QString value = copies ? evidence.sensorCopies.value(key) : sensorText(sensor, key);
        // A window editing per area gives every region the first one's parameters: a sensor
        // whose regions differ in theirs shows its first region's in every region there.
        if (copies && !value.isNull() && evidence.sharedParameters.contains(key)) {
            value = ProjectItems::withFirstRegionParameters(value);
        }
        if (copies) {
            expectation->sensorRead[sensor].insert(key);
        }
        expectation->windowMay.insert(key, value);
        expectation->origins.insert(key, Sensor);
        if (taken && !value.isNull()) {
            expectation->windowMust.insert(key, value);
        }
    }
}

void SequenceModel::expectConnect(const QString& sensor, const Evidence& evidence,
                                  Expectation* expectation) const
{
    // The window connects again after a link lost in another operation: what that operation
    // said of its own cut transfer comes before, and is no part of the connect.
    QList<SequenceDialogs::Box> boxes = evidence.boxes;
    if (evidence.operation != ConnectA && evidence.operation != ConnectB) {
        for (int i = 0; i < boxes.size(); ++i) {
            if (boxes.at(i).text.contains(QLatin1String("the link to the sensor was lost"))) {
                boxes = boxes.mid(i + 1);
                break;
            }
        }
    }
    const StepMessages messages(boxes);
    const bool complete = evidence.connectedAfter == sensor && !messages.stopped(kConnecting) &&
                          !messages.stopped(kReadingAreas) && !messages.stopped(kReadingSettings);
    if (!complete) {
        // A connect cut short in its area read took none of them into the window, but the areas
        // its box names as read are in the window's copies of the sensor, connected or not: a
        // Reset gives the user the sensor's area, which that sensor still holds.
        if (messages.stopped(kReadingAreas)) {
            const bool copies =
                evidence.connectedAfter == sensor || evidence.connectedAfter.isEmpty();
            for (int row : messages.areasAfter(kReadingAreas, "Read from the sensor:")) {
                if (copies && row > 0) {
                    expectation->sensorRead[sensor].insert(ProjectItems::areaKey(row));
                }
            }
        }
        return;
    }
    // Every item the window holds once the sensor's model is set up, its new rows included.
    QStringList keys = m_window.keys();
    for (auto it = evidence.window.begin(); it != evidence.window.end(); ++it) {
        if (!m_window.contains(it.key())) {
            keys << it.key();
        }
    }
    for (const QString& key : keys) {
        if (key != ProjectItems::areaKey(0)) {
            expectation->sensorRead[sensor].insert(key);
        }
        // Whatever of the sensor's the window takes, asked or not, came from the sensor.
        expectation->origins.insert(key, Sensor);
    }
    // Only a project the program made itself is replaced without a question; anything else
    // only on the user's Yes, the window's for the whole project or a panel's for its own.
    QStringList replaced;
    if (isProgramMade()) {
        replaced = keys;
    }
    for (const SequenceDialogs::Box& box : evidence.boxes) {
        if (!box.text.startsWith(kLoadFromSensor) || box.answer != QMessageBox::Yes) {
            continue;
        }
        if (isWindowLoadQuestion(box)) {
            replaced = keys;
        } else if (box.informativeText.contains(QLatin1String("load all settings"))) {
            replaced << keysOf(ProjectItems::SettingsSection) << ProjectItems::mapKey();
        }
    }
    allowRead(sensor, replaced, evidence, false, expectation);
    for (const QString& key : replaced) {
        expectation->confirmed.insert(key);
    }
    // What the window left as it was beside another copy of the sensor's was not taken: a
    // project in step with the sensor but for the areas the sensor does not take is not
    // replaced, and those areas stay whose they were (a new project's stay the program's).
    for (const QString& key : keys) {
        const auto copy = evidence.sensorCopies.constFind(key);
        if (copy != evidence.sensorCopies.constEnd() && *copy != evidence.window.value(key) &&
            m_window.value(key) == evidence.window.value(key)) {
            expectation->origins.remove(key);
            expectation->confirmed.remove(key);
        }
    }
    // A row the sensor's model brought that the window did not take from the sensor holds what
    // the program gives every new area: no one's work.
    for (const QString& key : keys) {
        if (!m_window.contains(key) && !replaced.contains(key)) {
            expectation->origins.remove(key);
        }
    }
    // The user who answers No keeps the project against the sensor's: whatever of it differs
    // from what the sensor holds (new rows the sensor's model brought included) is the user's
    // from then on, so that a later connect asks again before it replaces it, file or not.
    bool kept = false;
    for (const SequenceDialogs::Box& box : boxes) {
        if (isWindowLoadQuestion(box)) {
            kept = box.answer == QMessageBox::No;
        }
    }
    if (!kept) {
        return;
    }
    for (const QString& key : keys) {
        // The sensor takes nothing into area 0. The areas it does not take are kept all the
        // same: held from another sensor or a log, they would otherwise go to a Read All unasked.
        if (key == ProjectItems::areaKey(0)) {
            continue;
        }
        const auto copy = evidence.sensorCopies.constFind(key);
        if (copy == evidence.sensorCopies.constEnd() || *copy != evidence.window.value(key)) {
            expectation->kept.insert(key);
            expectation->origins.insert(key, User);
        }
    }
}

void SequenceModel::expectReadAll(const Evidence& evidence, Expectation* expectation) const
{
    const QString sensor = evidence.connectedBefore;
    const StepMessages messages(evidence.boxes);
    const QMessageBox::StandardButton discard = messages.answer(kDiscard);
    if (sensor.isEmpty() || discard == QMessageBox::Cancel) {
        return;
    }
    // Stopped before its first part (the link went as the live scan stopped, or under the
    // question): nothing was read, and the window keeps all it held, as its box says.
    if (messages.stopped(kReadingAll)) {
        if (!messages.mentions(QStringLiteral("The window keeps its areas"))) {
            expectation->failures << QStringLiteral(
                "read-kept-silently: a Read All stopped before its parts does not say what the "
                "window kept");
        }
        return;
    }
    const bool confirmed = discard == QMessageBox::Ok;
    QStringList keys;
    if (messages.stopped(kReadingAreas)) {
        const QList<int> read = messages.areasAfter(kReadingAreas, "Read from the sensor:");
        keys = areaKeys(read);
        // A read cut short either takes what it read and says so, or keeps the window's areas
        // and says that: the box must not name areas as read that the window did not take.
        const bool saysKept =
            messages.mentions(QStringLiteral("kept")) || messages.mentions(QStringLiteral("keeps"));
        for (int row : read) {
            const QString key = ProjectItems::areaKey(row);
            const QString copy = evidence.sensorCopies.value(key);
            if (row > 0 && !saysKept && evidence.connectedAfter == sensor &&
                evidence.window.value(key) != copy && m_window.value(key) != copy) {
                expectation->failures
                    << QStringLiteral(
                           "read-kept-silently: the box names %1 as read "
                           "from the sensor, but the window kept its own and "
                           "does not say so: %2")
                           .arg(key, ProjectItems::difference(evidence.window.value(key), copy));
            }
        }
        allowRead(sensor, keys, evidence, false, expectation);
        // Areas read and then left out of the window are not the sensor's there: the user's
        // edits among them stay the user's, whatever the discard question was answered.
        if (saysKept) {
            return;
        }
    } else if (messages.anyStopped()) {
        // Cut short after the areas, in the settings or the map, a Read All takes nothing into
        // the window either, and says so: what it read is in the window's copies of the sensor.
        if (!messages.mentions(QStringLiteral("The window keeps its areas"))) {
            expectation->failures << QStringLiteral(
                "read-kept-silently: a Read All cut short after the areas does not say "
                "what the window kept");
        }
        if (evidence.connectedAfter == sensor) {
            for (const QString& key : writableAreaKeys()) {
                expectation->sensorRead[sensor].insert(key);
            }
            for (const QString& name :
                 messages.namesAfter(kReadingSettings, "Read from the sensor:")) {
                expectation->sensorRead[sensor].insert(
                    ProjectItems::settingKey(evidence.settingKeys.value(name, name)));
            }
        }
        return;
    } else {
        keys = writableAreaKeys();
        keys << ProjectItems::areaKey(0);
        allowRead(sensor, keys, evidence, true, expectation);
        allowRead(sensor, keysOf(ProjectItems::SettingsSection), evidence, true, expectation);
        allowRead(sensor, {ProjectItems::mapKey()}, evidence, true, expectation);
        keys << keysOf(ProjectItems::SettingsSection) << ProjectItems::mapKey();
    }
    if (confirmed) {
        for (const QString& key : keys) {
            expectation->confirmed.insert(key);
        }
    }
}

void SequenceModel::expectAreasWritten(const QString& sensor, const QList<int>& rows,
                                       const StepMessages& messages, bool claimed,
                                       Expectation* expectation) const
{
    for (int row : rows) {
        const QString key = ProjectItems::areaKey(row);
        if (row == 0 || !m_window.contains(key)) {
            continue;
        }
        expectation->sensorMayChange[sensor].insert(key);
        // A write that says nothing of an area it left out claims the sensor holds the window's.
        if (claimed && messages.mentionsArea(row)) {
            continue;
        }
        expectation->sensorWritten[sensor].insert(key, m_window.value(key));
    }
}

void SequenceModel::expectAreasTaken(const QString& sensor, const QList<int>& rows,
                                     const StepMessages& messages, Expectation* expectation) const
{
    if (!messages.mentions(kNoCommit)) {
        expectAreasWritten(sensor, rows, messages, false, expectation);
        return;
    }
    // The packets are on the sensor, and in no use there: what it uses is what it used before,
    // and the window's copies stay the user's changes.
    for (int row : rows) {
        const QString key = ProjectItems::areaKey(row);
        if (row == 0 || !m_window.contains(key)) {
            continue;
        }
        expectation->sensorMayChange[sensor].insert(key);
        const QString held = sensorText(sensor, key);
        const bool same = !held.isNull() && held == m_window.value(key);
        if (same && !m_uncommitted.contains(key)) {
            // Sent as the sensor held it, it still reads the same, though its packets may not be
            // byte for byte what the sensor had (a profile is made again from the outline): what
            // the sensor uses is what the window holds, commit or not.
            expectation->sensorWritten[sensor].insert(key, m_window.value(key));
            continue;
        }
        expectation->uncommitted.insert(key);
    }
}

void SequenceModel::expectNotCommitted(const StepMessages& messages, Expectation* expectation) const
{
    QList<int> rows;
    if (messages.mentions(kNoCommit)) {
        // The areas taken whole or in part, and the one whose request went unanswered.
        for (const QString& label :
             {QStringLiteral("Taken by the sensor:"), QStringLiteral("Not confirmed:")}) {
            rows << messages.areasAfter(kWritingAreas, label)
                 << messages.partialAreasAfter(kWritingAreas, label);
        }
    }
    if (messages.mentions(kVerdictLost)) {
        rows << messages.areasAfter(kWritingAreas, "The sensor took");
    }
    for (int row : rows) {
        const QString key = ProjectItems::areaKey(row);
        if (row > 0 && m_window.contains(key)) {
            expectation->notCommitted.insert(key);
        }
    }
}

void SequenceModel::expectSettingsWritten(const QString& sensor, const QStringList& keys,
                                          const StepMessages& messages, bool claimed,
                                          Expectation* expectation) const
{
    for (const QString& key : keys) {
        expectation->sensorMayChange[sensor].insert(key);
        const QString name = key.mid(QStringLiteral("setting ").size());
        if (claimed && messages.mentions(name)) {
            continue;
        }
        expectation->sensorWritten[sensor].insert(key, m_window.value(key));
    }
}

void SequenceModel::expectWriteAll(const Evidence& evidence, Expectation* expectation) const
{
    const QString sensor = evidence.connectedBefore;
    const StepMessages messages(evidence.boxes);
    if (sensor.isEmpty() || messages.answer(kWriteToSensor) == QMessageBox::No) {
        return;
    }
    // Areas the sensor does not take are named in a box of their own; the window keeps them as
    // they are, and the write leaves them out (a write's claim skips the areas its boxes name).
    const SequenceDialogs::Box* inSync = messages.box(kInSync);
    // Where the program does not know what the sensor holds of some areas it says so instead,
    // and a Yes writes every area as after the claim.
    const SequenceDialogs::Box* anyway = inSync ? inSync : messages.box(kNotKnown);
    if (inSync) {
        for (const QString& key : writableAreaKeys()) {
            // The areas the sensor does not take are named apart, after the question: the claim
            // is about the others.
            if (evidence.passedOver.contains(key)) {
                continue;
            }
            const QString held = sensorText(sensor, key);
            if (!held.isNull() && held != m_window.value(key)) {
                expectation->failures << QStringLiteral(
                                             "in-sync-claim: Write All says the project is in "
                                             "sync with sensor %1, which holds another %2")
                                             .arg(sensor, key);
                break;
            }
            if (m_uncommitted.contains(key) || sentWithoutCommit(sensor).contains(key)) {
                expectation->failures << QStringLiteral(
                                             "in-sync-claim: Write All says the project is in "
                                             "sync with sensor %1, which took %2 without a "
                                             "commit")
                                             .arg(sensor, key);
                break;
            }
        }
    }
    const bool forced = anyway && anyway->answer == QMessageBox::Yes;
    const bool areasStopped = messages.stopped(kWritingAreas);
    if (areasStopped) {
        expectNotCommitted(messages, expectation);
    }
    if (!forced) {
        // Write All writes what differs from the sensor: an area the sensor holds as the window
        // shows it is no change of the user's, and writing it says the model of the sensor
        // the window keeps is wrong.
        QSet<int> written;
        for (const QByteArray& request : evidence.requests.value(sensor)) {
            const int letters = request.startsWith("sAW") ? 3 : request.startsWith("AW") ? 2 : 0;
            if (letters > 0) {
                written.insert(request.mid(letters, 2).toInt());
            }
        }
        for (int row : written) {
            const QString key = ProjectItems::areaKey(row);
            const QString held = sensorText(sensor, key);
            // An area the program told the user to write again was written as it asked; one a
            // read cut short left unread is not known to hold what the window shows.
            if (m_toWriteAgain.contains(key) || m_uncommitted.contains(key) ||
                sentWithoutCommit(sensor).contains(key) || m_notRead.contains(key)) {
                continue;
            }
            if (!held.isNull() && held == m_window.value(key)) {
                expectation->failures << QStringLiteral(
                                             "write-unneeded: Write All wrote %1 to sensor %2, "
                                             "which held it as the window shows it")
                                             .arg(key, sensor);
            }
        }
    }
    // A Write All that lost its sensor as it began names the areas as not written.
    const bool areasPassed = messages.laterPartNamed(QStringLiteral("the areas"));
    if ((!anyway || forced) && !areasPassed) {
        if (areasStopped) {
            expectAreasTaken(sensor, messages.areasAfter(kWritingAreas, "Taken by the sensor:"),
                             messages, expectation);
            QList<int> doubtful = messages.partialAreasAfter(kWritingAreas, "Taken by the sensor:");
            doubtful << messages.partialAreasAfter(kWritingAreas, "Not confirmed:");
            // Areas the sensor took before a commit whose verdict did not come: it may keep them.
            doubtful << messages.areasAfter(kWritingAreas, "The sensor took");
            for (int row : doubtful) {
                expectation->sensorMayChange[sensor].insert(ProjectItems::areaKey(row));
            }
        } else {
            QList<int> rows;
            for (const QString& key : writableAreaKeys()) {
                if (forced || sensorText(sensor, key) != m_window.value(key) ||
                    sentWithoutCommit(sensor).contains(key) || m_notRead.contains(key)) {
                    rows << ProjectItems::areaRow(key);
                }
            }
            expectAreasWritten(sensor, rows, messages, true, expectation);
        }
    }
    if (areasStopped || messages.laterPartNamed(QStringLiteral("the sensor settings"))) {
        return;
    }
    QStringList settings;
    for (const QString& key : keysOf(ProjectItems::SettingsSection)) {
        if (sensorText(sensor, key) != m_window.value(key)) {
            settings << key;
        }
    }
    if (messages.stopped(kWritingSettings)) {
        QStringList taken;
        for (const QString& name : messages.namesAfter(kWritingSettings, "Taken by the sensor:")) {
            taken << ProjectItems::settingKey(evidence.settingKeys.value(name, name));
        }
        expectSettingsWritten(sensor, taken, messages, false, expectation);
        return;
    }
    expectSettingsWritten(sensor, settings, messages, true, expectation);
    if (!messages.anyStopped() &&
        sensorText(sensor, ProjectItems::mapKey()) != m_window.value(ProjectItems::mapKey())) {
        expectation->sensorMayChange[sensor].insert(ProjectItems::mapKey());
        if (!messages.mentions(QStringLiteral("map"))) {
            expectation->sensorWritten[sensor].insert(ProjectItems::mapKey(),
                                                      m_window.value(ProjectItems::mapKey()));
        }
    }
}

void SequenceModel::expectAreaTransfer(const Evidence& evidence, Expectation* expectation) const
{
    const QString sensor = evidence.connectedBefore;
    const QString key = ProjectItems::areaKey(evidence.row);
    const StepMessages messages(evidence.boxes);
    // A disabled action asks the sensor nothing and changes nothing.
    if (sensor.isEmpty() || !evidence.offered) {
        return;
    }
    if (evidence.operation == ReadArea) {
        // Reading one area is the user's request for the sensor's copy of that area.
        if (!messages.anyStopped() && !messages.mentions(QStringLiteral("had errors"))) {
            allowRead(sensor, {key}, evidence, true, expectation);
            expectation->confirmed.insert(key);
        }
        return;
    }
    if (messages.stopped(kWritingAreas)) {
        expectNotCommitted(messages, expectation);
        expectAreasTaken(sensor, messages.areasAfter(kWritingAreas, "Taken by the sensor:"),
                         messages, expectation);
        expectation->sensorMayChange[sensor].insert(key);
        return;
    }
    expectAreasWritten(sensor, {evidence.row}, messages, true, expectation);
}

void SequenceModel::expectSettingsTransfer(const Evidence& evidence, Expectation* expectation) const
{
    const QString sensor = evidence.connectedBefore;
    const StepMessages messages(evidence.boxes);
    if (sensor.isEmpty() || !evidence.offered) {
        return;
    }
    const QStringList keys = keysOf(ProjectItems::SettingsSection);
    if (evidence.operation == ReadSettings) {
        const QMessageBox::StandardButton discard =
            messages.answer(QStringLiteral("The settings have been modified."));
        if (discard == QMessageBox::Cancel) {
            return;
        }
        allowRead(sensor, keys, evidence, !messages.anyStopped(), expectation);
        if (discard == QMessageBox::Ok) {
            for (const QString& key : keys) {
                expectation->confirmed.insert(key);
            }
        }
        return;
    }
    const QMessageBox::StandardButton unmodified =
        messages.answer(QStringLiteral("No settings have been modified."));
    if (unmodified == QMessageBox::No) {
        return;
    }
    if (messages.stopped(kWritingSettings)) {
        QStringList taken;
        for (const QString& name : messages.namesAfter(kWritingSettings, "Taken by the sensor:")) {
            taken << ProjectItems::settingKey(evidence.settingKeys.value(name, name));
        }
        expectSettingsWritten(sensor, taken, messages, false, expectation);
        return;
    }
    QStringList written;
    for (const QString& key : keys) {
        if (unmodified == QMessageBox::Yes || sensorText(sensor, key) != m_window.value(key)) {
            written << key;
        }
    }
    expectSettingsWritten(sensor, written, messages, true, expectation);
}

void SequenceModel::expectLoad(const Evidence& evidence, Expectation* expectation) const
{
    const StepMessages messages(evidence.boxes);
    const QMessageBox::StandardButton discard = messages.answer(kDiscard);
    if (discard == QMessageBox::Cancel) {
        return;
    }
    const bool confirmed = discard == QMessageBox::Ok;
    const QString suffix = QFileInfo(evidence.path).suffix().toLower();
    // The old project files and the sibling tool's files hold areas only.
    const bool areasOnly = suffix == QLatin1String("ara") || suffix == QLatin1String("zar");
    const auto allowAll = [&](Origin origin) {
        for (auto it = evidence.window.begin(); it != evidence.window.end(); ++it) {
            if (areasOnly && ProjectItems::sectionOf(it.key()) != ProjectItems::AreaSection) {
                continue;
            }
            expectation->windowMay.insert(it.key(), QString());
            // An import refused or equal to the window leaves whose each copy is: only what it
            // changed is the file's.
            if (evidence.operation == Import && m_window.value(it.key()) == it.value()) {
                continue;
            }
            expectation->origins.insert(it.key(), origin);
            if (confirmed) {
                expectation->confirmed.insert(it.key());
            }
        }
    };
    // The sections the user agreed to give up that an import's file does not hold go back to
    // the window's copies of the sensor.
    if (evidence.operation == Import && confirmed && areasOnly) {
        const SequenceDialogs::Box* question = messages.box(kDiscard);
        QStringList given;
        if (question->text.contains(QLatin1String("- Sensor Settings"))) {
            given << keysOf(ProjectItems::SettingsSection);
        }
        if (question->text.contains(QLatin1String("- Area Input Mapping Settings"))) {
            given << ProjectItems::mapKey();
        }
        for (const QString& key : given) {
            expectation->windowMay.insert(key, evidence.sensorCopies.value(key));
            expectation->confirmed.insert(key);
            expectation->origins.insert(key, File);
        }
    }
    if (evidence.operation == NewProject) {
        allowAll(Defaults);
        const bool connected = !evidence.connectedAfter.isEmpty();
        const int offDelay = newOffDelay(evidence, connected);
        const Items defaults = m_defaults.value(connected);
        for (auto it = defaults.begin(); it != defaults.end(); ++it) {
            QString value = it.value();
            if (ProjectItems::sectionOf(it.key()) == ProjectItems::AreaSection) {
                value = newArea(value, m_window.value(it.key()), offDelay);
            }
            expectation->windowMust.insert(it.key(), value);
        }
        expectation->fileChanged = true;
        return;
    }
    if (evidence.path.isEmpty()) {
        return;
    }
    const bool opened = evidence.operation == Open && evidence.filename == evidence.path;
    if (evidence.operation == Open && !opened) {
        return;
    }
    allowAll(File);
    if (opened) {
        expectation->fileChanged = true;
        expectation->file = evidence.path;
    }
    if (!m_files.contains(evidence.path)) {
        return;
    }
    // A project the sequence saved opens or imports as it was saved; an export carries the
    // areas and the settings, not the map.
    const Items saved = m_files.value(evidence.path);
    const bool xml = suffix == QLatin1String("xml");
    for (auto it = saved.begin(); it != saved.end(); ++it) {
        const ProjectItems::Section section = ProjectItems::sectionOf(it.key());
        if (xml && section == ProjectItems::MapSection) {
            continue;
        }
        // The XML format keeps an area as its regions, without the area's own parameters.
        if (xml && section == ProjectItems::AreaSection) {
            expectation->regionsMust.insert(it.key(), it.value());
            continue;
        }
        expectation->windowMust.insert(it.key(), it.value());
    }
}
