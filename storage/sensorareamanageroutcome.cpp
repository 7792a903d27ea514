// What the manager tells of a transfer that a lost link or a cancel stopped: which areas, and which
// regions of an area cut in two, the sensor holds from it, and which it never got.
#include <QCoreApplication>

#include "areas/abstractregionobject.h"
#include "areas/areaobject.h"
#include "areas/areatablemodel.h"
#include "framework/linkloss.h"
#include "sensor/kivinformation.h"
#include "storage/sensorareamanager.h"

namespace {

// Three areas and more in a row read as one range.
constexpr int kShortestRange = 3;

}  // namespace

QStringList SensorAreaManager::areaItems(const QList<int>& rows)
{
    QStringList items;
    for (int i = 0; i < rows.size();) {
        int last = i;
        while (last + 1 < rows.size() && rows.at(last + 1) == rows.at(last) + 1) {
            ++last;
        }
        if (last - i + 1 >= kShortestRange) {
            items.append(tr("Areas %1 to %2").arg(rows.at(i)).arg(rows.at(last)));
        } else {
            for (int k = i; k <= last; ++k) {
                items.append(tr("Area %1").arg(rows.at(k)));
            }
        }
        i = last + 1;
    }
    return items;
}

QString SensorAreaManager::regionRange(int row, int from, int to) const
{
    const QSharedPointer<AreaObject> area = m_areaModel ? m_areaModel->localArea(row) : nullptr;
    const auto label = [&area](int position) {
        const QSharedPointer<AbstractRegionObject> region =
            area && position >= 0 && position < area->size() ? area->at(position) : nullptr;
        return region ? region->label() : QString::number(position + 1);
    };
    return from == to ? label(from) : tr("%1 to %2").arg(label(from), label(to));
}

void SensorAreaManager::reportInterruptedRead(const LinkLoss& loss, const QList<int>& read,
                                              const QList<int>& unread, bool areasKept)
{
    QString text = loss.stopped(tr("Reading the areas")) + '\n' +
                   tr("Read from the sensor: %1.").arg(LinkLoss::listText(areaItems(read))) + '\n' +
                   tr("Not read: %1.").arg(LinkLoss::listText(areaItems(unread)));
    // Named as read, the areas would be taken for the window's: it shows what it showed before.
    if (areasKept) {
        text += '\n' + tr("The window keeps its areas as they were.");
    }
    loss.report(dialogs(), this, text + loss.laterParts());
}

void SensorAreaManager::noteCutRow(WriteOutcome& outcome, int row,
                                   const AreaReadWriter::WriteProgress& progress)
{
    if (progress.sent > 0) {
        outcome.cutRow = row;
        outcome.cutRegions = progress.acknowledged;
        outcome.cutSent = progress.sent;
    } else {
        outcome.unwritten.append(row);
    }
}

void SensorAreaManager::reportInterruptedWrite(const LinkLoss& loss, const WriteOutcome& outcome)
{
    QStringList taken = areaItems(outcome.written);
    QStringList missing = areaItems(outcome.unwritten);
    // The region the write was at when the link went: its request may have gone out, and
    // the sensor may have taken it or not. Whether it went is a race with the sensor's end,
    // which the message does not tell; the regions after it never went. A cancel leaves the
    // link working and refuses the next request before it is sent: only a request that went
    // out unanswered is in doubt then.
    QString unconfirmed;
    const int cut = outcome.cutRow;
    if (cut >= 0) {
        const QSharedPointer<AreaObject> area = m_areaModel ? m_areaModel->localArea(cut) : nullptr;
        const int regions = area ? area->size() : outcome.cutRegions + 1;
        const QString part = tr("Area %1 (%2)").arg(cut);
        const int reached =
            loss.cancelled() ? outcome.cutSent : qMax(outcome.cutSent, outcome.cutRegions + 1);
        const int doubtful = qMin(reached, regions);
        if (outcome.cutRegions > 0) {
            taken.append(part.arg(regionRange(cut, 0, outcome.cutRegions - 1)));
        }
        if (outcome.cutRegions < doubtful) {
            unconfirmed = part.arg(regionRange(cut, outcome.cutRegions, doubtful - 1));
        }
        if (doubtful < regions) {
            missing.prepend(part.arg(regionRange(cut, doubtful, regions - 1)));
        }
    }
    QString text = loss.stopped(tr("Writing the areas"));
    // Without its commit nothing sent is in use: "none" not written read as if every area were.
    const bool uncommitted = supportsAreaCommit() && (!taken.isEmpty() || cut >= 0);
    if (taken.isEmpty() && missing.isEmpty() && cut < 0) {
        // A write with no area to send (only areas the sensor does not take differ): "none"
        // taken and "none" not written read as if every area had been written.
        text += '\n' + tr("No area was to be written.");
    } else {
        text += '\n' + tr("Taken by the sensor: %1.").arg(LinkLoss::listText(taken));
    }
    if (!unconfirmed.isEmpty()) {
        text += '\n' + tr("Not confirmed: %1.").arg(unconfirmed);
    }
    if (!missing.isEmpty() || (!uncommitted && (!taken.isEmpty() || cut >= 0))) {
        text += '\n' + tr("Not written: %1.").arg(LinkLoss::listText(missing));
    }
    if (cut >= 0 && outcome.cutRegions > 0) {
        text += '\n' + tr("Area %1 was written only in part: write it again.").arg(cut);
    } else if (cut >= 0) {
        text += '\n' + tr("Area %1 may have been written in part: write it again.").arg(cut);
    }
    if (uncommitted) {
        text += '\n' + tr("No commit was sent: the sensor does not use the areas without one. "
                          "They stay marked as changed, to be written again.");
    }
    text += loss.laterParts();
    // Named as the completed write names them, after all that was or was not written of what
    // the user changed: left out, a cut write's box said nothing of them, and the window's
    // copies passed for what the sensor holds.
    const QString passedOver = unwritableText(outcome.passedOver);
    if (!passedOver.isEmpty()) {
        text += '\n' + passedOver;
    }
    loss.report(dialogs(), this, text);
}

bool SensorAreaManager::reportCancelledCommit(const LinkLoss& loss, const QList<int>& written,
                                              bool committed, const QList<int>& passedOver)
{
    // The commit went out before the Cancel and was answered; what the Cancel stops is the
    // request's parts after it, which a request without any has not.
    for (int row : written) {
        if (committed) {
            confirmWritten(row);
        } else {
            // Refused, the sensor still holds what it took, unused: a read gives it back.
            markInDoubt(row);
            emit areaNotCommitted(row);
        }
    }
    const QString later = loss.laterParts();
    // A commit the sensor confirmed leaves nothing undone but what the completed write names.
    if (committed && later.isEmpty()) {
        reportUnwritable(passedOver);
        return true;
    }
    // Asking which regions a refused commit left out would be one exchange more after the
    // Cancel: every area written is to be written again.
    const QString verdict = committed
                                ? tr("The sensor confirmed them with the commit.")
                                : tr("The sensor did not confirm the commit: write them again.");
    loss.report(dialogs(), this,
                loss.stopped(tr("Writing the areas")) + '\n' +
                    tr("Taken by the sensor: %1.").arg(LinkLoss::listText(areaItems(written))) +
                    '\n' + verdict + later +
                    (passedOver.isEmpty() ? QString() : '\n' + unwritableText(passedOver)));
    return true;
}

QStringList SensorAreaManager::pendingWriteItems() const
{
    QList<int> rows;
    for (int row = 0; m_areaModel && row < m_areaModel->rowCount(); ++row) {
        if (needsWrite(row, false)) {
            rows.append(row);
        }
    }
    return areaItems(rows);
}

QString SensorAreaManager::pendingUnwritableText() const
{
    // Picked as Write All picks them: the window's copy is not the sensor's own.
    QList<int> rows;
    for (int row = 0; m_areaModel && row < m_areaModel->rowCount(); ++row) {
        const QSharedPointer<AreaObject> area = m_areaModel->localArea(row);
        if (area && area->isLaserOffOrOutputDemo() &&
            m_areaModel->localContent(row) != m_areaModel->remoteContent(row)) {
            rows.append(row);
        }
    }
    return unwritableText(rows);
}

void SensorAreaManager::reportUnwritable(const QList<int>& rows)
{
    const QString text = unwritableText(rows);
    if (!text.isEmpty()) {
        dialogs()->warn(this, QCoreApplication::applicationName(), text);
    }
}

QString SensorAreaManager::areaNumbers(const QList<int>& rows)
{
    QStringList runs;
    for (int i = 0; i < rows.size();) {
        int last = i;
        while (last + 1 < rows.size() && rows.at(last + 1) == rows.at(last) + 1) {
            ++last;
        }
        runs << (last == i ? QString::number(rows.at(i))
                           : tr("%1-%2").arg(rows.at(i)).arg(rows.at(last)));
        i = last + 1;
    }
    return rows.size() == 1 ? tr("Area %1").arg(runs.join(QString()))
                            : tr("Areas %1").arg(runs.join(QStringLiteral(", ")));
}

QString SensorAreaManager::unwritableText(const QList<int>& rows) const
{
    if (rows.isEmpty() || !m_areaModel) {
        return QString();
    }
    // One short line whatever their number: a line per area buried what the user changed.
    QList<int> laserOff;
    QList<int> outputDemo;
    for (int row : rows) {
        const QSharedPointer<AreaObject> area = m_areaModel->localArea(row);
        (area && area->isLaserOff() ? laserOff : outputDemo).append(row);
    }
    QStringList groups;
    if (!laserOff.isEmpty()) {
        groups << tr("%1 (laser off)").arg(areaNumbers(laserOff));
    }
    if (!outputDemo.isEmpty()) {
        groups << tr("%1 (output demo)").arg(areaNumbers(outputDemo));
    }
    // The window's copy is the user's (edited, imported, opened) and stays in the project: only
    // the sensor goes without it.
    return tr("The sensor does not take these areas; they were not written: %1.")
               .arg(groups.join(QStringLiteral("; "))) +
           '\n' +
           tr("The window and the project keep them as they are; they are not counted "
              "as changes for the sensor.");
}
