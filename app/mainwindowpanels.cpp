#include "app/mainwindow.h"

// The panels and dialogs that the actions open. Each is made once with the window and kept:
// opening one again brings it, with what it holds, to the front rather than a new copy.

namespace {

// Brings a panel that may already be open, perhaps behind the main window, to the front.
void showAndActivate(QWidget* panel)
{
    panel->show();
    panel->raise();
    panel->activateWindow();
}

}  // namespace

void MainWindow::sensorInformationButtonClicked()
{
    showAndActivate(&sensorInformation);
}

void MainWindow::timeSyncButtonClicked()
{
    showAndActivate(&timeSyncDialog);
}

void MainWindow::logExtractionButtonClicked()
{
    showAndActivate(&logExtractorWidget);
}

void MainWindow::aboutButtonClicked()
{
    showAndActivate(&aboutDialog);
}

void MainWindow::applicationSettingsButtonClicked()
{
    showAndActivate(&applicationSettingsDialog);
}
