#include "recordchecks.h"

#include <QAction>
#include <QHash>
#include <QIcon>
#include <QImage>

#include "app/mainwindow.h"
#include "app/projectrecord.h"
#include "areas/areatablemodel.h"

namespace {

using Kind = ProjectRecord::Kind;

QString recordOrigin(ProjectRecord::Origin origin)
{
    switch (origin) {
        case ProjectRecord::Origin::Defaults:
            return SequenceModel::originName(SequenceModel::Defaults);
        case ProjectRecord::Origin::File:
            return SequenceModel::originName(SequenceModel::File);
        case ProjectRecord::Origin::Sensor:
            return SequenceModel::originName(SequenceModel::Sensor);
        case ProjectRecord::Origin::User:
            return SequenceModel::originName(SequenceModel::User);
    }
    return QString();
}

// What the user put in the window (loaded or edited) is asked about before it is replaced;
// what the program made or a sensor gave is not. Whether a copy the program took in counts as
// the defaults' or the sensor's is the record's own business.
bool isUsers(const QString& origin)
{
    return origin == SequenceModel::originName(SequenceModel::File) ||
           origin == SequenceModel::originName(SequenceModel::User);
}

// An origin is compared where the step changed the section: the step says whose it is then.
void checkOrigin(const QString& origin, const QString& wanted, bool changed,
                 const QString& operation, const QString& section, QStringList* failures)
{
    if (changed && isUsers(origin) != isUsers(wanted)) {
        failures->append(QStringLiteral("record-origin: after %1 the record has %2 as %3's, "
                                        "the sequence as %4's")
                             .arg(operation, section, origin, wanted));
    }
}

// The value is what some sensor is known to hold: whose it counts as is a matter of words then,
// nothing is lost if a sensor's values replace it.
bool isSensorsToo(const SequenceModel& model, const QString& key)
{
    for (const QString& name : model.sensorNames()) {
        const QString held = model.sensorText(name, key);
        if (!held.isNull() && held == model.window().value(key)) {
            return true;
        }
    }
    return false;
}

// Some of the keys changed in the step to a value no sensor is known to hold.
bool anyChanged(const SequenceModel& model, const Items& before, const QStringList& keys)
{
    for (const QString& key : keys) {
        if (before.value(key) != model.window().value(key) && !isSensorsToo(model, key)) {
            return true;
        }
    }
    return false;
}

// What the model makes of one section's keys: whose the section is (the user's when any key of
// it is, then a file's, then the sensor's), and whether it is unsaved or differs from the
// connected sensor (null when the model does not know what the sensor holds of some key).
struct Expected
{
    QString origin;
    bool unsaved = true;
    bool knownOnSensor = true;
    bool differs = false;
};

Expected expected(const SequenceModel& model, const QStringList& keys)
{
    Expected result;
    int rank = 0;
    // A section holds the user's content as soon as one of its keys does: a file's values beside
    // the sensor's (an import that changed some settings) make the section the file's.
    const QList<SequenceModel::Origin> order = {SequenceModel::Defaults, SequenceModel::Sensor,
                                                SequenceModel::File, SequenceModel::User};
    const QString file = model.currentFile();
    const bool hasFile = !file.isEmpty() && model.hasFile(file);
    bool unsaved = file.isEmpty();
    for (const QString& key : keys) {
        rank = qMax(rank, int(order.indexOf(model.origin(key))));
        const QString window = model.window().value(key);
        if (hasFile && model.file(file).value(key) != window) {
            unsaved = true;
        }
        const QString sensor =
            model.connected().isEmpty() ? QString() : model.sensorText(model.connected(), key);
        if (sensor.isNull() || model.unknownOnSensor().contains(key) ||
            model.uncommitted().contains(key)) {
            result.knownOnSensor = false;
        } else if (sensor != window) {
            result.differs = true;
        }
    }
    result.origin = SequenceModel::originName(order.at(rank));
    // A file the model has not seen saved (one of the fixtures) leaves this open.
    result.unsaved = unsaved || (!file.isEmpty() && !hasFile);
    return result;
}

// Without a file every section is unsaved; with one the model has seen saved, a section is
// unsaved exactly when the window holds other than the file.
void checkUnsaved(bool unsaved, bool wanted, bool fileShown, bool fileKnown, bool fileCopied,
                  const QString& operation, const QString& section, QStringList* failures)
{
    const QString copy =
        fileCopied ? QString() : QStringLiteral(" (the record keeps no copy of the file)");
    if (!fileShown && !unsaved) {
        failures->append(QStringLiteral("record-unsaved: after %1 the title names no file, but "
                                        "the record has %2 saved")
                             .arg(operation, section));
    } else if (unsaved && !wanted) {
        failures->append(QStringLiteral("record-unsaved: after %1 the record has %2 unsaved, "
                                        "though the window holds what its file holds%3")
                             .arg(operation, section, copy));
    } else if (!unsaved && wanted && fileShown && fileKnown) {
        failures->append(QStringLiteral("record-unsaved: after %1 the record has %2 saved, "
                                        "though the window holds other than its file")
                             .arg(operation, section));
    }
}

// The icons are told apart by the picture they show at tool-bar size.
QImage iconImage(const QIcon& icon)
{
    return icon.pixmap(QSize(32, 32)).toImage();
}

const QImage& resourceImage(const QString& path)
{
    static QHash<QString, QImage> images;
    auto found = images.find(path);
    if (found == images.end()) {
        found = images.insert(path, iconImage(QIcon(path)));
    }
    return found.value();
}

}  // namespace

RecordChecks::Before RecordChecks::before(const MainWindow& window)
{
    Before before;
    before.areasDiffered = window.projectRecord().anyDiffersFromSensor(ProjectRecord::AreaKind);
    return before;
}

QStringList RecordChecks::run(const MainWindow& window, const SequenceModel& model,
                              const SequenceModel::Evidence& evidence, const Before& before)
{
    QStringList failures;
    checkAreas(window, model, evidence, before, &failures);
    checkSettingsAndMap(window, model, evidence, before, &failures);
    checkProject(window, model, evidence, before, &failures);
    checkIcons(window, evidence, &failures);
    return failures;
}

void RecordChecks::checkAreas(const MainWindow& window, const SequenceModel& model,
                              const SequenceModel::Evidence& evidence, const Before& before,
                              QStringList* failures)
{
    const ProjectRecord& record = window.projectRecord();
    const QString operation = SequenceModel::operationName(evidence.operation);
    const AreaTableModel* table = window.findChild<AreaTableModel*>();
    const int rows = table ? table->rowCount() : 0;
    if (record.areaRows() != rows) {
        failures->append(QStringLiteral("record-rows: after %1 the record has %2 area rows, the "
                                        "window %3")
                             .arg(operation)
                             .arg(record.areaRows())
                             .arg(rows));
        return;
    }
    const bool fileShown = !evidence.filename.isEmpty();
    for (int row = 0; row < rows; ++row) {
        const QString key = ProjectItems::areaKey(row);
        const QString copy = record.windowCopy(Kind::AreaKind, row).trimmed();
        if (copy != evidence.window.value(key)) {
            failures->append(QStringLiteral("record-window: after %1 the record's copy of %2 is "
                                            "%3")
                                 .arg(operation, key,
                                      ProjectItems::difference(copy, evidence.window.value(key))));
        }
        // The laser-off area is the sensor's own, whatever the window shows of it.
        if (row == 0) {
            continue;
        }
        const bool differs = record.differsFromSensor(Kind::AreaKind, row);
        // The sensor takes nothing into its output-demo areas: what the window holds there is
        // the project's, never a change pending for the sensor.
        const bool passedOver = !table->isAreaEditable(row);
        if (passedOver && differs) {
            failures->append(QStringLiteral("record-passed-over: after %1 the record says %2 "
                                            "differs from the sensor, which does not take it")
                                 .arg(operation, key));
        }
        if (!table->hasAreaError(row) && table->isAreaChanged(row) != differs) {
            failures->append(
                QStringLiteral("record-mark: after %1 %2 is %3marked changed, while "
                               "the record says it %4 from the sensor")
                    .arg(operation, key,
                         table->isAreaChanged(row) ? QString() : QStringLiteral("not "),
                         differs ? QStringLiteral("differs") : QStringLiteral("does not differ")));
        }
        // What the sensor took without a commit it does not use: the window's copy is still
        // the user's change.
        if (model.uncommitted().contains(key) && (!differs || !table->isAreaChanged(row))) {
            failures->append(QStringLiteral("record-uncommitted: after %1 %2, which the sensor "
                                            "took without a commit, is %3")
                                 .arg(operation, key,
                                      differs ? QStringLiteral("not marked changed")
                                              : QStringLiteral("no change in the record")));
        }
        const Expected want = expected(model, {key});
        checkOrigin(recordOrigin(record.origin(Kind::AreaKind, row)), want.origin,
                    anyChanged(model, before.window, {key}), operation, key, failures);
        checkUnsaved(record.isUnsaved(Kind::AreaKind, row), want.unsaved, fileShown,
                     model.hasFile(model.currentFile()),
                     !record.fileCopy(Kind::AreaKind, row).isEmpty(), operation, key, failures);
        // Where a transfer left the sensor's copy in doubt, the record goes by whose the
        // window's copy is; the model knows better, but the window cannot.
        if (!passedOver && !model.connected().isEmpty() && want.knownOnSensor &&
            record.isSensorKnown(Kind::AreaKind, row) && differs != want.differs) {
            failures->append(
                QStringLiteral("record-sensor: after %1 the record says %2 %3 from "
                               "sensor %4, which holds %5")
                    .arg(
                        operation, key,
                        differs ? QStringLiteral("differs") : QStringLiteral("does not differ"),
                        model.connected(),
                        want.differs ? QStringLiteral("another") : QStringLiteral("the window's")));
        }
    }
}

void RecordChecks::checkSettingsAndMap(const MainWindow& window, const SequenceModel& model,
                                       const SequenceModel::Evidence& evidence,
                                       const Before& before, QStringList* failures)
{
    const ProjectRecord& record = window.projectRecord();
    const QString operation = SequenceModel::operationName(evidence.operation);
    Items settings;
    ProjectItems::addSettings(record.windowCopy(Kind::SettingsKind), &settings);
    QStringList keys;
    for (auto it = evidence.window.begin(); it != evidence.window.end(); ++it) {
        if (ProjectItems::sectionOf(it.key()) == ProjectItems::SettingsSection) {
            keys << it.key();
            if (settings.value(it.key()) != it.value()) {
                failures->append(QStringLiteral("record-window: after %1 the record's copy of "
                                                "%2 is \"%3\", the window shows \"%4\"")
                                     .arg(operation, it.key(),
                                          ProjectItems::shorten(settings.value(it.key())),
                                          ProjectItems::shorten(it.value())));
            }
        }
    }
    struct Section
    {
        Kind kind;
        QString name;
        QStringList keys;
    };
    QList<Section> sections;
    if (!keys.isEmpty()) {
        sections << Section{Kind::SettingsKind, QStringLiteral("the settings"), keys};
    }
    if (evidence.window.contains(ProjectItems::mapKey())) {
        const QString copy = record.windowCopy(Kind::MapKind).trimmed();
        if (copy != evidence.window.value(ProjectItems::mapKey())) {
            failures->append(
                QStringLiteral("record-window: after %1 the record's copy of the "
                               "map is %2")
                    .arg(operation, ProjectItems::difference(
                                        copy, evidence.window.value(ProjectItems::mapKey()))));
        }
        sections << Section{Kind::MapKind, QStringLiteral("the map"), {ProjectItems::mapKey()}};
    }
    for (const Section& section : sections) {
        const Expected want = expected(model, section.keys);
        checkOrigin(recordOrigin(record.origin(section.kind)), want.origin,
                    anyChanged(model, before.window, section.keys), operation, section.name,
                    failures);
        checkUnsaved(record.isUnsaved(section.kind), want.unsaved, !evidence.filename.isEmpty(),
                     model.hasFile(model.currentFile()), !record.fileCopy(section.kind).isEmpty(),
                     operation, section.name, failures);
        const bool differs = record.differsFromSensor(section.kind);
        if (!model.connected().isEmpty() && want.knownOnSensor &&
            record.isSensorKnown(section.kind) && differs != want.differs) {
            failures->append(
                QStringLiteral("record-sensor: after %1 the record says %2 %3 from "
                               "sensor %4, which holds %5")
                    .arg(operation, section.name,
                         differs ? QStringLiteral("differ") : QStringLiteral("do not differ"),
                         model.connected(),
                         want.differs ? QStringLiteral("other values")
                                      : QStringLiteral("the window's")));
        }
    }
}

void RecordChecks::checkProject(const MainWindow& window, const SequenceModel& model,
                                const SequenceModel::Evidence& evidence, const Before& before,
                                QStringList* failures)
{
    const ProjectRecord& record = window.projectRecord();
    const QString operation = SequenceModel::operationName(evidence.operation);
    // A project the program may replace on connect holds nothing of the user's that only the
    // window has, and nothing the user loaded or edited.
    if (record.mayReplaceOnConnect()) {
        for (auto it = model.window().begin(); it != model.window().end(); ++it) {
            // The laser-off area is the sensor's own.
            if (it.key() == ProjectItems::areaKey(0)) {
                continue;
            }
            const bool lossy = model.isLossy(it.key());
            if (lossy || (isUsers(SequenceModel::originName(model.origin(it.key()))) &&
                          !isSensorsToo(model, it.key()))) {
                failures->append(
                    QStringLiteral("record-replace: after %1 the record says the project may be "
                                   "replaced on connect, though %2 is the user's (%3%4)")
                        .arg(operation, it.key(), SequenceModel::originName(model.origin(it.key())),
                             lossy ? QStringLiteral(", in no sensor and no file") : QString()));
                break;
            }
        }
    }
    // Write All's answer that nothing is to be written reads the record as it stood.
    if (evidence.operation != SequenceModel::WriteAll) {
        return;
    }
    static const QString inSync = QStringLiteral("The current project is in sync with the sensor.");
    for (const SequenceDialogs::Box& box : evidence.boxes) {
        if (box.text.contains(inSync) && before.areasDiffered) {
            failures->append(QStringLiteral("record-in-sync: Write All says \"%1\" while the "
                                            "record had areas differing from the sensor")
                                 .arg(inSync));
        }
    }
}

void RecordChecks::checkIcons(const MainWindow& window, const SequenceModel::Evidence& evidence,
                              QStringList* failures)
{
    struct Icon
    {
        const char* action;
        Kind kind;
        QString picture;
    };
    const Icon icons[] = {
        {"actionEdition", Kind::AreaKind, QStringLiteral(":/icons/edition")},
        {"actionSettings", Kind::SettingsKind, QStringLiteral(":/icons/settings")},
        {"actionAreaInputMap", Kind::MapKind, QStringLiteral(":/icons/area_input_map")},
    };
    const ProjectRecord& record = window.projectRecord();
    for (const Icon& icon : icons) {
        const QAction* action = window.findChild<QAction*>(QLatin1String(icon.action));
        if (!action) {
            continue;
        }
        const QImage shown = iconImage(action->icon());
        const bool changed = shown == resourceImage(icon.picture + QStringLiteral("_dirty.png"));
        const bool clean = shown == resourceImage(icon.picture + QStringLiteral(".png"));
        const bool differs = record.anyDiffersFromSensor(icon.kind);
        if ((!changed && !clean) || changed != differs) {
            failures->append(
                QStringLiteral("record-icon: after %1 %2 shows %3, while the record says its "
                               "section %4 from the sensor")
                    .arg(SequenceModel::operationName(evidence.operation),
                         QLatin1String(icon.action),
                         changed ? QStringLiteral("the changed icon")
                         : clean ? QStringLiteral("the unchanged icon")
                                 : QStringLiteral("neither icon"),
                         differs ? QStringLiteral("differs") : QStringLiteral("does not differ")));
        }
    }
}
