#include <QAction>
#include <QScopedValueRollback>

#include "app/mainwindow.h"
#include "framework/linkloss.h"
#include "sensor/measurementlocker.h"
#include "ui_mainwindow.h"

// Reading and writing all settings, and the icons that tell which sections hold changes. The
// other commands on the sensor as a whole are in mainwindowmaintenance.cpp.

// Each section takes the sensor's values only from a read that succeeded: a cancelled or failed
// read must not make the project look in step with the sensor while it holds stale values,
// which a later save would then keep.
void MainWindow::readButtonClicked()
{
    const QScopedValueRollback<int> working(m_sensorWork, m_sensorWork + 1);
    MeasurementLocker locker(device.measurementWorker());
    if (!device.isConnected() || !confirmDiscardChanges()) {
        return;
    }
    // A part that lost the link has said so; the parts after it are not tried.
    const LinkLoss loss(&device);
    setReadWriteBusy(true);
    const bool areasRead = sensorAreaManager && sensorAreaManager->loadRemoteAreas();
    areaTableModel->lockErrorState();
    // Unreadable records keep their local values, as the page's own Read leaves them.
    if (!loss.happened()) {
        settingsWidget->readAndResetValues();
    }
    const bool mapRead = !loss.happened() && areaInputMapWidget->readSettings(true);
    if (areasRead) {
        areaTableModel->resetAreas();
    }
    if (mapRead) {
        areaInputMapWidget->resetSettings();
    }
    keepInStepAsUntouched();
    areaTableModel->unlockErrorState();
    setReadWriteBusy(false);
}

// Every transfer takes its own measurement lock and reports its own failures.
void MainWindow::writenButtonClicked()
{
    const QScopedValueRollback<int> working(m_sensorWork, m_sensorWork + 1);
    if (!device.isConnected() || !confirmWriteToSensor()) {
        return;
    }
    // A part that lost the link has said so; nothing after it is written, to this sensor or to
    // one connected later.
    const LinkLoss loss(&device);
    setReadWriteBusy(true);
    if (sensorAreaManager) {
        sensorAreaManager->writeAllToSensor();
    }
    areaTableModel->lockErrorState();
    if (!loss.happened()) {
        settingsWidget->writeSettingsIfConnected();
    }
    if (!loss.happened()) {
        areaInputMapWidget->writeModifiedSettings();
    }
    areaTableModel->unlockErrorState();
    setReadWriteBusy(false);
}

void MainWindow::setReadWriteBusy(bool busy)
{
    // A link lost under the operation has taken both away; they come back with the sensor.
    const bool offered = !busy && device.isConnected();
    ui->actionRead->setEnabled(offered);
    ui->actionWrite->setEnabled(offered);
    busyLabel.setVisible(busy);
}

void MainWindow::updateEditionIcon()
{
    const bool modified = areaTableModel && areaTableModel->hasChangedAreas();
    ui->actionEdition->setIcon(QIcon(modified ? QStringLiteral(":/icons/edition_dirty")
                                              : QStringLiteral(":/icons/edition")));
}

void MainWindow::updateSettingsIcon()
{
    const bool modified = settingsWidget && settingsWidget->isModified();
    ui->actionSettings->setIcon(QIcon(modified ? QStringLiteral(":/icons/settings_dirty")
                                               : QStringLiteral(":/icons/settings")));
}

void MainWindow::updateAreaInputMapIcon()
{
    const bool modified = areaInputMapWidget && areaInputMapWidget->isDirty();
    ui->actionAreaInputMap->setIcon(QIcon(modified ? QStringLiteral(":/icons/area_input_map_dirty")
                                                   : QStringLiteral(":/icons/area_input_map")));
}
