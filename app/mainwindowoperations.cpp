#include "app/mainwindow.h"

// The sensor operations and the dialogs that the actions open; the actions are already wired to
// them, and each comes with its own step.

void MainWindow::rebootButtonClicked() {}

void MainWindow::sensorInformationButtonClicked() {}

void MainWindow::readButtonClicked() {}

void MainWindow::writenButtonClicked() {}

void MainWindow::timeSyncButtonClicked() {}

void MainWindow::logExtractionButtonClicked() {}

void MainWindow::manualButtonClicked() {}

void MainWindow::aboutButtonClicked() {}

void MainWindow::applicationSettingsButtonClicked() {}

void MainWindow::errorEraseTriggered() {}
