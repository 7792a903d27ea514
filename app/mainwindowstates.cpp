#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QJsonObject>
#include <QMenu>

#include "app/mainwindow.h"
#include "framework/taskbarprogress.h"
#include "plot/viewlayerwidget.h"
#include "sensor/kivinformation.h"
#include "sensor/measurementworker.h"
#include "ui_mainwindow.h"

// What the actions and panels offer for each pair of link state (connected or not) and
// operating mode (edition or monitoring), and the ways into either mode.

void MainWindow::setConnectedEditionState()
{
    applyLinkState(true, false);
}

void MainWindow::setConnectedMonitoringState()
{
    applyLinkState(true, true);
}

void MainWindow::setDisconnectedEditionState()
{
    applyLinkState(false, false);
    if (device.getInformation(false)->maxAreas() > 0) {
        showAreaEditing();
    } else {
        hideAreaEditing();
    }
}

void MainWindow::setDisconnectedMonitoringState()
{
    applyLinkState(false, true);
}

void MainWindow::applyLinkState(bool connected, bool monitoring)
{
    const bool usable = connected && !device.isErrorState(false);
    ui->actionPlay->setEnabled(usable);
    ui->actionRecord->setEnabled(usable && monitoring);
    ui->logRecorderDock->hide();
    if (logRecorderWidget) {
        logRecorderWidget->stopRecording();
    }
    if (m_platform.taskbar) {
        m_platform.taskbar->setThumbnailButtonEnabled(TaskbarProgress::PlayButton, usable);
        m_platform.taskbar->setThumbnailButtonEnabled(TaskbarProgress::StopButton, false);
    }
    ui->actionSettingsReport->setEnabled(connected);

    const bool simulation = connected && monitoring;
    ui->actionSimulation->setEnabled(simulation);
    if (!simulation) {
        ui->simulationDock->close();
    }
    ui->actionIO_state->setEnabled(monitoring);
    if (!monitoring) {
        ui->ioDock->close();
    }
    ui->actionEdition->setEnabled(true);
    ui->actionMonitoring->setEnabled(true);

    // Projects are opened and saved while editing; monitoring shows what the sensor holds.
    for (QAction* action : {ui->menu_New->menuAction(), ui->action_Save, ui->actionSave_As,
                            ui->action_Open, ui->actionImport, ui->actionExport}) {
        action->setEnabled(!monitoring);
    }
    inputOutputWidget->setVisible(monitoring);
    setVariableAreaShown(monitoring);
    plotter->setDrawToolVisible(!monitoring);

    const bool transfer = connected && !monitoring && areaTableModel->rowCount() > 0;
    ui->actionRead->setEnabled(transfer);
    ui->actionWrite->setEnabled(transfer);
}

void MainWindow::enterEditionMode()
{
    m_editionEntered = true;
    ui->viewLayerDock->hide();
    if (viewLayerWidget) {
        viewLayerWidget->setLayersActive(false);
    }
    if (selectedArea < 0) {
        areaSelector->setCurrentSelectedIndex(1);
    }
    if (!ui->editionDock->isVisibleTo(this) && areaTableModel->rowCount() > 0) {
        areaActionMenu->setActive(true);
        ui->editionDock->show();
    }
    ui->actionEdition->setChecked(true);
    if (areaView) {
        areaView->setArea(areaTableModel->localArea(areaSelector->currentSelectedIndex()));
        const bool sections =
            currentProfile().value(QStringLiteral("supports_multiple_sections")).toBool(false) &&
            device.getInformation(false)->supportsMultipleSections();
        areaView->setSectionModeSupport(sections);
    }
    setDataViewsMode(DirtDetectionPlotWidget::EditionMode);
}

void MainWindow::enterMonitoringMode()
{
    m_editionEntered = false;
    ui->editionDock->hide();
    const int switchingMode =
        device.getInformation(false)->value("area_switching_mode", "0").toInt();
    if (switchingMode > 0) {
        if (logPlayerWidget && logPlayerWidget->isLogOpen() && viewLayerWidget) {
            viewLayerWidget->setLayersActive(true);
        }
        ui->viewLayerDock->show();
    }
    areaActionMenu->setActive(false);
    selectedArea = -1;
    ui->actionMonitoring->setChecked(true);
    setDataViewsMode(DirtDetectionPlotWidget::MonitorMode);
}

void MainWindow::leaveMonitoringOnError()
{
    if (logRecorderWidget) {
        logRecorderWidget->stopRecording();
    }
    ui->actionRecord->setChecked(false);
    ui->actionRecord->setEnabled(false);
    ui->logRecorderDock->hide();
    ui->actionPlay->setEnabled(false);
    if (m_platform.taskbar) {
        m_platform.taskbar->setThumbnailButtonEnabled(TaskbarProgress::PlayButton, false);
        m_platform.taskbar->setThumbnailButtonEnabled(TaskbarProgress::StopButton, false);
    }
    device.measurementWorker()->stopMeasurement();
    if (!ui->actionMonitoring->isChecked()) {
        return;
    }
    const QString status = QString::fromLatin1(device.getInformation(false)->sensorStatus());
    dialogs()->warn(this, QApplication::applicationName(),
                    tr("The sensor is in error state.\nSensor state: %1\nMonitoring is not "
                       "possible in this state.")
                        .arg(status));
    enterEditionMode();
    setConnectedEditionState();
}

void MainWindow::showAreaEditing()
{
    selectFirstAreaUnlessEditing();
    areaActionMenu->setActive(true);
    ui->editionDock->show();
}

void MainWindow::selectFirstAreaUnlessEditing()
{
    // Without an area of the sensor's to start from, the first area is taken, unless the user
    // is editing one already: a disconnect, or a connect called off, took the user from the
    // area being edited back to the first.
    if (selectedArea < 0 && areaSelector->currentSelectedIndex() < 1) {
        areaSelector->setCurrentSelectedIndex(1);
    }
}

void MainWindow::hideAreaEditing()
{
    if (selectedArea > 0) {
        areaSelector->setCurrentSelectedIndex(0);
    }
    areaActionMenu->setActive(false);
    ui->editionDock->hide();
}

void MainWindow::sensorCommunicationReady()
{
    // A configuration that hides the application settings keeps their safe values.
    setDistanceOnlySupport(applicationSettingsAllowed() &&
                           applicationSettingsDialog.isDistanceOnlySupport());
}

// Without intensities there is nothing to show for them: the action goes off with the level
// measurement.
void MainWindow::setDistanceOnlySupport(bool value)
{
    AreaSensor::MeasurementTypes types = device.measurementTypes();
    types.setFlag(AreaSensor::LevelType, !value);
    device.setMeasurementTypes(types);
    if (value && ui->actionIntensity->isChecked()) {
        ui->actionIntensity->setChecked(false);
    }
    ui->actionIntensity->setEnabled(!value);
}
