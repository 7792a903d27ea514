#include "app/mainwindow.h"

// The connections between the panels, the managers, the device and the window. They come with
// the window's wiring; the construction already calls each step in its place.

void MainWindow::registerPortNotification() {}

void MainWindow::initBaudrates() {}

void MainWindow::initFileAreaManager() {}

void MainWindow::initMonitorReport() {}

void MainWindow::initLanguage() {}

void MainWindow::initAreaSelector() {}

void MainWindow::initToolPanels()
{
    initWelcomeDialog();
    initSettingsPage();
    initAreaInputMap();
    initLogExtractor();
    initSimulation();
    initApplicationSettings();
    initDataTable();
    initViewLayers();
}

void MainWindow::initWelcomeDialog() {}

void MainWindow::initSettingsPage() {}

void MainWindow::initAreaInputMap() {}

void MainWindow::initLogExtractor() {}

void MainWindow::initSimulation() {}

void MainWindow::initApplicationSettings() {}

void MainWindow::initDataTable() {}

void MainWindow::initViewLayers() {}

void MainWindow::initDockActions() {}

void MainWindow::initPlotConnections() {}

void MainWindow::initSensorConnections() {}

void MainWindow::initLogPlayer() {}

void MainWindow::initLogRecorder() {}

void MainWindow::initPlotPanels() {}

void MainWindow::initVariableArea() {}

void MainWindow::enterMonitoringMode() {}

void MainWindow::cancelReadWriteOperation()
{
    readWriteCanceled = true;
}

void MainWindow::settingParameterChanged(QByteArray, QVariant) {}

void MainWindow::updateEditionIcon() {}
