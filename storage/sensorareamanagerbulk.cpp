// The manager's slots: reading and writing all areas, and single areas from the context menu.
#include <QCoreApplication>
#include <memory>

#include "areas/areaobject.h"
#include "areas/areatablemodel.h"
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
    scope.lock();
    const KivInformation* information = device->getInformation(false);
    const int areas = information->maxAreas();
    const int regions = information->maxRegions();
    showProgress(tr("Reading areas from sensor..."), OperationProgress::SENSOR_TO_PC,
                 quint64(qMax(0, areas - 1)), true, true);
    if (m_areaModel->rowCount() != areas) {
        m_areaModel->setItemCount(areas);
    }
    QList<int> failed;
    bool cancelled = false;
    if (areas > 0) {
        if (const QSharedPointer<AreaObject> laserOff = m_areaModel->remoteArea(0)) {
            laserOff->reset();
        }
    }
    for (int row = 1; row < areas; ++row) {
        const QSharedPointer<AreaObject> area =
            m_areaModel ? m_areaModel->remoteArea(row) : nullptr;
        if (area) {
            area->setRegionCount(regions);
        }
        QCoreApplication::processEvents();
        if (canceled || !m_areaModel) {
            // The rows not read hold what an earlier read left: they must not pass for what
            // the sensor holds now.
            for (int unread = row; m_areaModel && unread < areas; ++unread) {
                m_areaModel->setError(unread, true);
            }
            cancelled = true;
            break;
        }
        progress.setValue(quint64(row));
        if (m_readWriter->readArea(area)) {
            m_areaModel->setError(row, false);
        } else {
            m_areaModel->setError(row, true);
            failed.append(row);
        }
    }
    reportReadFailures(failed);
    progress.hide();
    return !cancelled;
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
    scope.lock();
    if (const QSharedPointer<AreaObject> laserOff = m_areaModel->remoteArea(0)) {
        laserOff->setRegionCount(regions);
        laserOff->reset();
        m_areaModel->resetArea(0);
    }
    QList<int> failed;
    for (int row = 1; m_areaModel && row < m_areaModel->rowCount(); ++row) {
        QCoreApplication::processEvents();
        if (canceled || !m_areaModel) {
            break;
        }
        progress.setValue(quint64(row));
        if (!readAreaRow(row)) {
            m_areaModel->setError(row, true);
            failed.append(row);
        }
    }
    reportReadFailures(failed);
    progress.hide();
}

void SensorAreaManager::readOneAreaFromSensor(int id)
{
    if (!canTransfer()) {
        return;
    }
    TransferScope scope(this);
    scope.lock();
    if (!readAreaRow(id)) {
        dialogs()->critical(this, QCoreApplication::applicationName(),
                            tr("Area reading had errors.") + '\n' +
                                tr("Please configure the following area again:") + ' ' +
                                tr("Area %1").arg(id));
    }
}

void SensorAreaManager::writeOneAreaToSensor(int id)
{
    if (!canTransfer()) {
        return;
    }
    TransferScope scope(this);
    showProgress(tr("Writing to sensor..."), OperationProgress::PC_TO_SENSOR, 1, true, true);
    scope.lock();
    writeAreaRow(id, true);
    progress.setValue(1);
    checkAreaErrors();
    progress.hide();
}

void SensorAreaManager::writeAllToSensor()
{
    if (!canTransfer()) {
        return;
    }
    TransferScope scope(this);
    scope.lock();
    bool force = false;
    if (!m_areaModel->hasChangedAreas()) {
        const QMessageBox::StandardButton answer =
            dialogs()->warn(this, QCoreApplication::applicationName(),
                            tr("The current project is in sync with the sensor.") + '\n' +
                                tr("Do you want to write area anyway?"),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes) {
            return;
        }
        force = true;
    }
    const int rows = m_areaModel->rowCount();
    showProgress(tr("Writing to sensor..."), OperationProgress::PC_TO_SENSOR,
                 quint64(qMax(0, rows - 1)), true, true);
    for (int row = 1; row < rows; ++row) {
        QCoreApplication::processEvents();
        if (!device || !device->isConnected() || canceled || !m_areaModel) {
            break;
        }
        progress.setValue(quint64(row));
        writeAreaRow(row, force);
    }
    checkAreaErrors();
    progress.hide();
}
