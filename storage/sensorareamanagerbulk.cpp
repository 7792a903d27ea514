// The manager's slots: reading and writing all areas, and single areas from the context menu.
#include <QCoreApplication>
#include <QScopeGuard>
#include <memory>

#include "areas/areaobject.h"
#include "areas/areatablemodel.h"
#include "framework/linkloss.h"
#include "sensor/exchangegate.h"
#include "sensor/exchangesequence.h"
#include "sensor/measurementlocker.h"
#include "storage/areareadwriter.h"
#include "storage/sensorareamanager.h"

/// One transfer: the measurement worker is stopped and no other transfer may start until the
/// scope ends. The overlay processes events, and a click there must not begin a second read or
/// write between this one's exchanges.
class SensorAreaManager::TransferScope
{
public:
    explicit TransferScope(SensorAreaManager* manager)
        : m_manager(manager)
    {
        m_manager->m_transferring = true;
    }
    ~TransferScope() { m_manager->m_transferring = false; }

    void lock() { m_locker = std::make_unique<MeasurementLocker>(worker()); }

    TransferScope(const TransferScope&) = delete;
    TransferScope& operator=(const TransferScope&) = delete;

private:
    MeasurementWorker* worker() const
    {
        return m_manager->device ? m_manager->device->measurementWorker() : nullptr;
    }

    SensorAreaManager* m_manager;
    std::unique_ptr<MeasurementLocker> m_locker;
};

bool SensorAreaManager::loadRemoteAreas()
{
    if (!canTransfer()) {
        return false;
    }
    TransferScope scope(this);
    const ExchangeSequence sequence(device, tr("Reading the areas"));
    scope.lock();
    const LinkLoss loss(device);
    const KivInformation* information = device->getInformation(false);
    const int areas = information->maxAreas();
    const int regions = information->maxRegions();
    showProgress(tr("Reading areas from sensor..."), OperationProgress::SENSOR_TO_PC,
                 quint64(qMax(0, areas - 1)), true, true);
    if (m_areaModel->rowCount() != areas) {
        m_areaModel->setItemCount(areas);
    }
    QList<int> read;
    QList<int> failed;
    bool cancelled = false;
    bool lost = false;
    if (areas > 0) {
        if (const QSharedPointer<AreaObject> laserOff = m_areaModel->remoteArea(0)) {
            laserOff->reset();
            // The sensor keeps nothing of the laser-off area to read: its defaults are what it
            // holds.
            emit areaReadFromSensor(0);
        }
    }
    for (int row = 1; row < areas; ++row) {
        const QSharedPointer<AreaObject> area =
            m_areaModel ? m_areaModel->remoteArea(row) : nullptr;
        if (area) {
            area->setRegionCount(regions);
        }
        QCoreApplication::processEvents();
        // A cancel of the request this read belongs to (a connect's) ends it as a lost link
        // does, and is told so; the overlay's own Cancel ends the read alone.
        lost = loss.happened();
        cancelled = !lost && (canceled || !m_areaModel);
        if (!cancelled && !lost) {
            progressOverlay().setValue(quint64(row));
            if (area && readRemoteArea(row)) {
                m_areaModel->setError(row, false);
                emit areaReadFromSensor(row);
                read.append(row);
                continue;
            }
            lost = loss.happened();
        }
        if (cancelled || lost) {
            // The rows not read hold what an earlier read left, which is what the sensor holds
            // only where that read or a write was of this sensor: marked, and told as not read
            // (a read cut short changes nothing on the sensor, and its remote copy is restored).
            QList<int> unread = failed;
            for (int rest = row; m_areaModel && rest < areas; ++rest) {
                markNotRead(rest);
                unread.append(rest);
            }
            if (lost) {
                hideProgress();
                reportInterruptedRead(loss, read, unread, true);
            }
            break;
        }
        markInDoubt(row);
        failed.append(row);
    }
    hideProgress();
    // A Cancel that came while the sensor answered the last area stopped none of the areas,
    // but the request this read belongs to does not go on: its parts after it are named.
    if (!lost && !cancelled && loss.happened() && !loss.laterParts().isEmpty()) {
        reportInterruptedRead(loss, read, failed, true);
        return failed.isEmpty();
    }
    if (!lost) {
        reportReadFailures(failed);
    }
    return !cancelled && !lost;
}

void SensorAreaManager::readAllFromSensor()
{
    if (!canTransfer()) {
        return;
    }
    TransferScope scope(this);
    const KivInformation* information = device->getInformation(false);
    const int areas = information->maxAreas();
    if (m_areaModel->rowCount() != areas) {
        m_areaModel->setItemCount(areas);
    }
    if (areas < 1) {
        return;
    }
    const int regions = information->maxRegions();
    showProgress(tr("Reading from sensor..."), OperationProgress::SENSOR_TO_PC, quint64(areas - 1),
                 true, true);
    const ExchangeSequence sequence(device, tr("Reading the areas"));
    scope.lock();
    const LinkLoss loss(device);
    if (const QSharedPointer<AreaObject> laserOff = m_areaModel->remoteArea(0)) {
        laserOff->setRegionCount(regions);
        laserOff->reset();
        m_areaModel->resetArea(0);
        emit areaReadFromSensor(0);
    }
    QList<int> read;
    QList<int> failed;
    for (int row = 1; m_areaModel && row < m_areaModel->rowCount(); ++row) {
        QCoreApplication::processEvents();
        if (canceled || !m_areaModel) {
            break;
        }
        if (!loss.happened()) {
            progressOverlay().setValue(quint64(row));
            if (readAreaRow(row)) {
                read.append(row);
                continue;
            }
        }
        markInDoubt(row);
        failed.append(row);
        if (loss.happened()) {
            for (int rest = row + 1; rest < m_areaModel->rowCount(); ++rest) {
                failed.append(rest);
            }
            hideProgress();
            reportInterruptedRead(loss, read, failed);
            return;
        }
    }
    reportReadFailures(failed);
    hideProgress();
}

void SensorAreaManager::readOneAreaFromSensor(int id)
{
    if (!canTransfer()) {
        return;
    }
    TransferScope scope(this);
    const ExchangeSequence sequence(device, tr("Reading the areas"));
    scope.lock();
    const LinkLoss loss(device);
    if (readAreaRow(id)) {
        return;
    }
    if (loss.happened()) {
        reportInterruptedRead(loss, {}, {id});
        return;
    }
    dialogs()->critical(this, QCoreApplication::applicationName(),
                        tr("Area reading had errors.") + '\n' +
                            tr("Please configure the following area again:") + ' ' +
                            tr("Area %1").arg(id));
}

void SensorAreaManager::writeOneAreaToSensor(int id)
{
    if (!canTransfer()) {
        return;
    }
    TransferScope scope(this);
    showProgress(tr("Writing to sensor..."), OperationProgress::PC_TO_SENSOR, 1, true, true);
    const ExchangeSequence sequence(device, tr("Writing the areas"), true);
    // The overlay's Cancel stops the write between two regions, as a cut link does: the region
    // under way gets its answer, and nothing more goes out, the commit neither.
    const QMetaObject::Connection cancel =
        connect(&progressOverlay(), &OperationProgress::operationCanceled, this, [this] {
            if (device) {
                device->exchangeGate().cancel();
            }
        });
    const auto unhook = qScopeGuard([&cancel] { disconnect(cancel); });
    scope.lock();
    const LinkLoss loss(device);
    const bool needed = needsWrite(id, true);
    const bool commits = supportsAreaCommit();
    AreaReadWriter::WriteProgress progress;
    const bool written = writeAreaRow(id, true, &progress);
    progressOverlay().setValue(1);
    if (loss.happened()) {
        hideProgress();
        WriteOutcome outcome;
        outcome.commits = commits;
        if (written && needed) {
            outcome.written.append(id);
        } else if (!written) {
            noteCutRow(outcome, id, progress);
        }
        dropUncommitted(outcome);
        reportInterruptedWrite(loss, outcome);
        return;
    }
    if (needed) {
        checkAreaErrors(loss);
    }
    hideProgress();
}

bool SensorAreaManager::writeAllToSensor(bool askWhenInSync)
{
    if (!canTransfer()) {
        return false;
    }
    TransferScope scope(this);
    const ExchangeSequence sequence(device, tr("Writing the areas"), true);
    // Stopping the live scan is the write's first exchange: a link lost there is told as the
    // write's stop, with no question about a sensor that is gone.
    const LinkLoss loss(device);
    scope.lock();
    bool force = false;
    // The laser-off area and the output-demo areas are the sensor's own: what the window holds
    // there is never written, and is told as such each time, rather than passed over in silence.
    QList<int> unwritable;
    // Rows left as the program put them whose sensor copy is not known are not written (they
    // may be older than the sensor's own), nor are they in sync with it.
    QList<int> unknown;
    bool changed = false;
    for (int row = 0; row < m_areaModel->rowCount(); ++row) {
        const QSharedPointer<AreaObject> area = m_areaModel->localArea(row);
        if (area && area->isLaserOffOrOutputDemo()) {
            if (m_areaModel->localContent(row) != m_areaModel->remoteContent(row)) {
                unwritable.append(row);
            }
        } else if (isChanged(row)) {
            changed = true;
        } else if (m_unknownTest && m_unknownTest(row)) {
            unknown.append(row);
        }
    }
    // Edited areas the sensor does not take are named below, without a question whose Yes
    // could write nothing of them; the write then sends nothing. Areas whose sensor copy is not
    // known are asked about whatever the others hold: a project from a file or a new one holds
    // other output demos than the sensor's, and left them unnamed and never written.
    if (!changed && unwritable.isEmpty() && unknown.isEmpty() && !askWhenInSync) {
        return true;
    }
    const bool asks = !changed && (!unknown.isEmpty() || (unwritable.isEmpty() && askWhenInSync));
    // A link lost before the question leaves the user without one: what its Yes offered is
    // what was not written, rather than "none" as if all were.
    const bool offered = asks && loss.happened();
    if (asks && !loss.happened()) {
        const QString state =
            unknown.isEmpty()
                ? tr("The current project is in sync with the sensor.")
                : tr("What the sensor holds of %1 is not known: the project may differ from it.")
                      .arg(LinkLoss::listText(areaItems(unknown)));
        const QMessageBox::StandardButton answer =
            dialogs()->warn(this, QCoreApplication::applicationName(),
                            state + '\n' + tr("Do you want to write area anyway?"),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes) {
            reportUnwritable(unwritable);
            return true;
        }
        force = true;
    }
    const int rows = m_areaModel->rowCount();
    showProgress(tr("Writing to sensor..."), OperationProgress::PC_TO_SENSOR,
                 quint64(qMax(0, rows - 1)), true, true);
    WriteOutcome outcome;
    outcome.passedOver = unwritable;
    // Asked before the first region: a link lost under the write takes the sensor's tables away.
    outcome.commits = supportsAreaCommit();
    // Whether any region went out: a commit of nothing would only ask the sensor to keep what
    // it already kept.
    bool attempted = false;
    int row = 1;
    for (; row < rows; ++row) {
        QCoreApplication::processEvents();
        if (loss.happened() || !device || !device->isConnected() || canceled || !m_areaModel) {
            break;
        }
        progressOverlay().setValue(quint64(row));
        const bool needed = needsWrite(row, force);
        attempted = attempted || needed;
        AreaReadWriter::WriteProgress progress;
        if (writeAreaRow(row, force, &progress)) {
            if (needed) {
                outcome.written.append(row);
            }
        } else if (loss.happened()) {
            noteCutRow(outcome, row, progress);
            ++row;
            break;
        }
    }
    if (loss.happened()) {
        // Nothing after the cut was sent; the rows that were to be written say so.
        for (; m_areaModel && row < rows; ++row) {
            if (needsWrite(row, force || offered)) {
                outcome.unwritten.append(row);
            }
        }
        hideProgress();
        dropUncommitted(outcome);
        reportInterruptedWrite(loss, outcome);
        return true;
    }
    // A commit cut short names them in its own box.
    const bool told = attempted && checkAreaErrors(loss, unwritable);
    hideProgress();
    if (!told) {
        reportUnwritable(unwritable);
    }
    return true;
}
