#include <QDockWidget>

#include "app/mainwindow.h"
#include "app/sensorcapabilities.h"
#include "sensor/kivinformation.h"
#include "ui_mainwindow.h"

// The measurement views beside the live plot: the data table, the variable-area overlay with its
// values, and the dirt-detection lines. The dispatch, the mode switches and the information
// changes reach them only through these functions.

// A hidden table is not worth the work of a reset or a repaint per scan.
void MainWindow::showScanInDataViews(const MeasurementResponse& measurement)
{
    if (tableViewWidget && ui->dataTableDock->isVisible()) {
        tableViewWidget->updateMeasurement(measurement);
    }
}

void MainWindow::clearScanInDataViews()
{
    if (tableViewWidget && ui->dataTableDock->isVisible()) {
        tableViewWidget->clear();
    }
}

// The overlay's active flag follows the plot's pause button: a paused plot keeps showing the
// last variable area, as the paused scan and table keep theirs.
void MainWindow::showVariableArea(const VariableAreaResponse& variableArea)
{
    if (!variableAreaPlot.isVisible() || !variableAreaPlot.isActive()) {
        return;
    }
    variableAreaPlot.setParameter(variableArea);
    if (variableAreaWidget) {
        variableAreaWidget->setParameter(variableArea);
    }
}

void MainWindow::clearDataViews()
{
    m_frameHasArea = false;
    variableAreaPlot.clear();
    if (variableAreaWidget) {
        variableAreaWidget->clear();
    }
    if (tableViewWidget) {
        tableViewWidget->clear();
    }
}

void MainWindow::selectDataTableRow(int step)
{
    if (tableViewWidget) {
        tableViewWidget->selectRow(step);
    }
}

void MainWindow::setDataViewsMode(DirtDetectionPlotWidget::UpdateMode mode)
{
    if (dirtDetectionPlot) {
        dirtDetectionPlot->setMode(mode);
    }
}

// Activation first: the range change then redraws the lines of a sensor that has them. The
// lines are read from the sensor's parameters, so they wait for its parameter table: a sensor
// that never gets ready is asked for nothing.
void MainWindow::applyDataViewCapabilities()
{
    const KivInformation* information = device.getInformation(false);
    const double maxRange = static_cast<double>(information->maxRange());
    if (dirtDetectionPlot) {
        dirtDetectionPlot->setActive(SensorCapabilities::warningIoSupported(*information) &&
                                     device.hasParameterTable());
        dirtDetectionPlot->setMaxRange(maxRange);
    }
    variableAreaPlot.setMaxRange(maxRange);
}

// Sensors without a variable area never show the overlay, whatever the mode; nor does one
// connected after a sensor that had one, which left its values standing at zero.
void MainWindow::setVariableAreaShown(bool shown)
{
    const bool supported = device.getInformation(false)->supportsVariableArea();
    variableAreaPlot.setVisible(shown && supported);
    if (variableAreaWidget) {
        variableAreaWidget->setVisible(shown && supported);
    }
}

void MainWindow::updateDirtDetectionLines()
{
    if (dirtDetectionPlot) {
        dirtDetectionPlot->updateLine();
    }
}
