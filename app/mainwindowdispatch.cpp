#include <QAction>
#include <QDockWidget>

#include "app/mainwindow.h"
#include "ui_mainwindow.h"

// The live measurement and the operating modes come with the measurement dispatch; the Play and
// mode actions, the device's worker and the log player are already wired to these slots.

void MainWindow::playActivated(bool) {}

void MainWindow::editionModeToggled(bool) {}

void MainWindow::monitoringModeToggled(bool) {}

void MainWindow::logFileOpened(QString) {}

void MainWindow::measurementStarted() {}

void MainWindow::measurementStopped() {}

void MainWindow::measurementReady(MeasurementResponse) {}

void MainWindow::variableAreaReady(VariableAreaResponse) {}

void MainWindow::measurementTransactionReady(QZelProtocolTransaction) {}

void MainWindow::variableAreaTransactionReady(QZelProtocolTransaction) {}

void MainWindow::plotMouseMoved(QPointF) {}

void MainWindow::plotSelected(QPointF) {}

void MainWindow::tabaleAreaStepSelected(int) {}

void MainWindow::onLogReplayStarted() {}

void MainWindow::onLogVariableArea(const VariableAreaResponse&) {}

void MainWindow::setIntensitiesVisible(bool value)
{
    measurementPlotWidget.setLevelsVisible(value);
}

// Prioritised recording keeps the worker reading every scan, and the log extractor captures
// the same way.
void MainWindow::setPrioritizeRecording(bool value)
{
    device.measurementWorker()->setContinuous(value);
    logExtractorWidget.setContinousMode(value);
}

void MainWindow::dataDockVisible(bool state)
{
    ui->actionData_table->setChecked(state);
    measurementPlotWidget.setSelectionVisible(state);
}

// The data table and the variable-area display are cleared here too once they exist.
void MainWindow::clearMeasurementDisplays()
{
    measurementPlotWidget.clear();
    inputOutputWidget->setInputNumber(0);
    inputOutputWidget->setAreaNumber(0);
    inputOutputWidget->setDetectionNumber(0);
    inputOutputWidget->setAuxiliaryNumber(0);
    inputOutputWidget->setOutputValue(0);
    if (masterSlaveIOWidget) {
        masterSlaveIOWidget->setInputNumber({});
        masterSlaveIOWidget->setDetectionResult({});
    }
}
