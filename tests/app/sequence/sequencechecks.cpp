#include "sequencechecks.h"

#include <QFileInfo>
#include <algorithm>

namespace {

// A sensor changes these on its own (its clock runs) or with the operating mode (protection,
// simulation): no content of the project's.
bool isSensorOwn(const QString& key)
{
    return key == QLatin1String("setting system_date_time") || key == QLatin1String("state") ||
           key == QLatin1String("simulation");
}

// The commands the program may still send once the user pressed Cancel: what gives the sensor
// back its protection, and the live scan that resumes (with the information the readiness and
// the status bar read).
bool allowedAfterCancel(const QByteArray& request)
{
    for (const char* start : {"PE", "ST", "GT", "GR", "mGT", "mGR", "VA", "IN"}) {
        if (request.startsWith(start)) {
            return true;
        }
    }
    return false;
}

// A region line as the project reader fills in a region the file does not name: no point away
// from the origin, no shift and none of the delays.
bool isFillerRegion(const QString& line, int id)
{
    const QStringList items = line.split(QLatin1Char(':'));
    const QStringList wanted{QStringLiteral("Id=%1").arg(id), QStringLiteral("OnDelay=0"),
                             QStringLiteral("OffDelay=0"),    QStringLiteral("Hysteresis=0"),
                             QStringLiteral("Shift=0,0"),     QStringLiteral("Points=0,0")};
    for (const QString& item : wanted) {
        if (!items.contains(item)) {
            return false;
        }
    }
    return true;
}

}  // namespace

QStringList SequenceChecks::run(SequenceModel* model, const SequenceModel::Evidence& evidence,
                                const SequenceModel::Expectation& expectation)
{
    QStringList failures = expectation.failures;
    checkWindow(*model, evidence, expectation, &failures);
    checkRegions(evidence, expectation, &failures);
    checkSensors(model, evidence, expectation, &failures);
    checkCancel(evidence, &failures);
    checkProtection(*model, evidence, &failures);
    checkSavedFile(evidence, expectation, &failures);
    return failures;
}

void SequenceChecks::checkWindow(const SequenceModel& model,
                                 const SequenceModel::Evidence& evidence,
                                 const SequenceModel::Expectation& expectation,
                                 QStringList* failures)
{
    const QString operation = SequenceModel::operationName(evidence.operation);
    for (const QString& key : ProjectItems::changedKeys(model.window(), evidence.window)) {
        const QString now = evidence.window.value(key);
        // Rows and settings the sensor's model brings, whether a read fills them or not, are
        // no one's content yet; the laser-off area is the sensor's own, which the user does not
        // edit and the sensor's tables set as they come and go.
        if ((!model.window().contains(key) || key == ProjectItems::areaKey(0)) &&
            !expectation.windowMay.contains(key)) {
            continue;
        }
        if (!expectation.windowMay.contains(key)) {
            // A connect that replaced what the user had, unasked, is the commonest way to lose a
            // project: named apart.
            const bool connect =
                !evidence.requests.isEmpty() &&
                std::any_of(evidence.requests.begin(), evidence.requests.end(),
                            [](const QList<QByteArray>& requests) {
                                return std::any_of(
                                    requests.begin(), requests.end(),
                                    [](const QByteArray& r) { return r.startsWith("CL"); });
                            });
            // So is a log replay that took the place of what the window holds.
            const QString kind = evidence.operation == SequenceModel::OpenLog
                                     ? QStringLiteral("log-replaced")
                                 : connect ? QStringLiteral("connect-replaced")
                                           : QStringLiteral("window-changed");
            failures->append(QStringLiteral("%1: %2 changed the window's %3 without the user's "
                                            "confirmation: %4")
                                 .arg(kind, operation, key,
                                      ProjectItems::difference(now, model.window().value(key))));
            continue;
        }
        const QString allowed = expectation.windowMay.value(key);
        if (!allowed.isNull() && now != allowed) {
            failures->append(QStringLiteral("window-value: after %1 the window's %2 holds %3")
                                 .arg(operation, key, ProjectItems::difference(now, allowed)));
        }
        if (model.isLossy(key) && !expectation.confirmed.contains(key)) {
            failures->append(QStringLiteral("lost-unconfirmed: %1 replaced the window's %2, "
                                            "which is in no sensor and no file, without asking")
                                 .arg(operation, key));
        }
    }
    for (auto it = expectation.windowMust.begin(); it != expectation.windowMust.end(); ++it) {
        if (evidence.window.value(it.key()) != it.value()) {
            failures->append(
                QStringLiteral("window-value: after %1 the window's %2 holds %3")
                    .arg(operation, it.key(),
                         ProjectItems::difference(evidence.window.value(it.key()), it.value())));
        }
    }
}

void SequenceChecks::checkRegions(const SequenceModel::Evidence& evidence,
                                  const SequenceModel::Expectation& expectation,
                                  QStringList* failures)
{
    const QString operation = SequenceModel::operationName(evidence.operation);
    for (auto it = expectation.regionsMust.begin(); it != expectation.regionsMust.end(); ++it) {
        const QStringList is = evidence.window.value(it.key()).split(QLatin1Char('\n')).mid(1);
        const QStringList was = it.value().split(QLatin1Char('\n')).mid(1);
        // The reader completes an area that names fewer regions than the sensor has (one from
        // an areas file of another tool) with empty regions, as a write to the sensor would
        // otherwise leave the sensor's own there: every region the file held comes back in its
        // place, and the others hold nothing.
        bool filled = is.size() > was.size() && is.mid(0, was.size()) == was;
        for (int i = was.size(); filled && i < is.size(); ++i) {
            filled = isFillerRegion(is.at(i), i);
        }
        if (is != was && !filled) {
            failures->append(QStringLiteral("window-value: after %1 the window's %2 holds regions "
                                            "%3")
                                 .arg(operation, it.key(),
                                      ProjectItems::difference(is.join(QLatin1Char('\n')),
                                                               was.join(QLatin1Char('\n')))));
        }
    }
}

void SequenceChecks::checkSensors(SequenceModel* model, const SequenceModel::Evidence& evidence,
                                  const SequenceModel::Expectation& expectation,
                                  QStringList* failures)
{
    const QString operation = SequenceModel::operationName(evidence.operation);
    for (const QString& name : model->sensorNames()) {
        if (!evidence.sensors.contains(name)) {
            continue;
        }
        const Items& before = model->sensor(name);
        const Items& after = evidence.sensors.value(name);
        const QStringList changed = ProjectItems::changedKeys(before, after);
        const QSet<QString> may = expectation.sensorMayChange.value(name);
        for (const QString& key : changed) {
            if (!isSensorOwn(key) && !may.contains(key)) {
                failures->append(QStringLiteral("sensor-changed: %1 changed sensor %2's %3 "
                                                "without a write the user confirmed")
                                     .arg(operation, name, key));
            }
        }
        const QMap<QString, QString> written = expectation.sensorWritten.value(name);
        for (auto it = written.begin(); it != written.end(); ++it) {
            const QString key = it.key();
            const QString heldBefore = model->sensorText(name, key);
            if (!changed.contains(key) && heldBefore.isNull()) {
                // Unchanged, and what it held is not known: nothing to learn or to hold against.
                continue;
            }
            QString known;
            if (!model->learn(key, after.value(key), it.value(), &known, false)) {
                failures->append(
                    QStringLiteral("write-unwritten: after %1 sensor %2's %3 holds what reads as "
                                   "\"%4\", not the window's \"%5\", and no box says so")
                        .arg(operation, name, key, ProjectItems::shorten(known),
                             ProjectItems::shorten(it.value())));
            }
        }
        // Without a sensor the window's copies are still those of the last one it read: a
        // connect cut short leaves what it read there.
        if (evidence.connectedAfter != name && !evidence.connectedAfter.isEmpty()) {
            continue;
        }
        for (const QString& key : expectation.sensorRead.value(name)) {
            if (!evidence.sensorCopies.contains(key) || !after.contains(key)) {
                continue;
            }
            QString known;
            if (!model->learn(key, after.value(key), evidence.sensorCopies.value(key), &known,
                              true)) {
                failures->append(QStringLiteral("read-differs: after %1 the window takes sensor "
                                                "%2's %3 for \"%4\", which was \"%5\" before")
                                     .arg(operation, name, key,
                                          ProjectItems::shorten(evidence.sensorCopies.value(key)),
                                          ProjectItems::shorten(known)));
            }
        }
    }
}

void SequenceChecks::checkCancel(const SequenceModel::Evidence& evidence, QStringList* failures)
{
    if (!evidence.cancelPressed) {
        return;
    }
    for (auto it = evidence.requestsAfterCancel.begin(); it != evidence.requestsAfterCancel.end();
         ++it) {
        // The request under way when the user pressed Cancel may reach the sensor's log
        // after the press was noted: one is let through.
        const QList<QByteArray> after = it.value().mid(1);
        for (const QByteArray& request : after) {
            if (!allowedAfterCancel(request)) {
                failures->append(QStringLiteral("cancel-continued: after Cancel during %1 sensor "
                                                "%2 was still sent \"%3\"")
                                     .arg(SequenceModel::operationName(evidence.operation),
                                          it.key(), QString::fromLatin1(request.left(40))));
                break;
            }
        }
    }
}

void SequenceChecks::checkProtection(const SequenceModel& model,
                                     const SequenceModel::Evidence& evidence, QStringList* failures)
{
    const QString operation = SequenceModel::operationName(evidence.operation);
    for (const QString& name : model.sensorNames()) {
        const QString state = evidence.sensors.value(name).value(QStringLiteral("state"));
        if (state == QLatin1String("error")) {
            continue;
        }
        QString expected;
        if (name == evidence.connectedAfter) {
            expected = evidence.editionAfter ? QStringLiteral("no-protection mode")
                                             : QStringLiteral("protection mode");
        } else if (name == evidence.connectedBefore && !evidence.linkCut) {
            expected = QStringLiteral("protection mode");
        } else if (name != evidence.connectedBefore && model.leftInProtection(name)) {
            expected = QStringLiteral("protection mode");
        }
        if (!expected.isEmpty() && state != expected) {
            failures->append(QStringLiteral("protection-state: after %1 sensor %2 is in %3 while "
                                            "the window is in %4 mode%5")
                                 .arg(operation, name, state,
                                      evidence.editionAfter ? QStringLiteral("edition")
                                                            : QStringLiteral("monitoring"),
                                      name == evidence.connectedAfter
                                          ? QString()
                                          : QStringLiteral(" and not connected to it")));
        }
    }
}

void SequenceChecks::checkSavedFile(const SequenceModel::Evidence& evidence,
                                    const SequenceModel::Expectation& expectation,
                                    QStringList* failures)
{
    const QString path = expectation.savedFile;
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (path.isEmpty() || (suffix != QLatin1String("arax") && suffix != QLatin1String("arx"))) {
        return;
    }
    Items saved;
    QString error;
    if (!ProjectItems::fromProjectFile(path, &saved, &error)) {
        failures->append(QStringLiteral("file-mismatch: %1").arg(error));
        return;
    }
    for (auto it = evidence.window.begin(); it != evidence.window.end(); ++it) {
        if (saved.value(it.key()) != it.value()) {
            failures->append(QStringLiteral("file-mismatch: %1 holds \"%2\" for %3 while the "
                                            "window showed \"%4\"")
                                 .arg(QFileInfo(path).fileName(),
                                      ProjectItems::shorten(saved.value(it.key())), it.key(),
                                      ProjectItems::shorten(it.value())));
        }
    }
}
