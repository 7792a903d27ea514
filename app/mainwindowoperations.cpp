#include <QAction>

#include "app/mainwindow.h"
#include "sensor/measurementlocker.h"
#include "ui_mainwindow.h"

// Reading and writing all settings, and the icons that tell which sections hold changes. The
// other commands on the sensor as a whole are in mainwindowmaintenance.cpp.

// Each section takes the sensor's values only from a read that succeeded: a cancelled or failed
// read must not make the project look in step with the sensor while it holds stale values,
// which a later save would then keep.
void MainWindow::readButtonClicked()
{
    MeasurementLocker locker(device.measurementWorker());
    if (!device.isConnected() || !confirmDiscardChanges()) {
        return;
    }
    setReadWriteBusy(true);
    const bool areasRead = sensorAreaManager && sensorAreaManager->loadRemoteAreas();
    areaTableModel->lockErrorState();
    // Unreadable records keep their local values, as the page's own Read leaves them.
    settingsWidget->readAndResetValues();
    const bool mapRead = areaInputMapWidget->readSettings(true);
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
    if (!device.isConnected() || !confirmWriteToSensor()) {
        return;
    }
    setReadWriteBusy(true);
    if (sensorAreaManager) {
        sensorAreaManager->writeAllToSensor();
    }
    areaTableModel->lockErrorState();
    settingsWidget->writeSettingsIfConnected();
    areaInputMapWidget->writeModifiedSettings();
    areaTableModel->unlockErrorState();
    setReadWriteBusy(false);
}

void MainWindow::setReadWriteBusy(bool busy)
{
    ui->actionRead->setEnabled(!busy);
    ui->actionWrite->setEnabled(!busy);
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
