#include <QAction>

#include "app/mainwindow.h"
#include "ui_mainwindow.h"

// The sensor operations and the dialogs that the actions open. Read, write, error erase, reboot
// and the manual come with their own steps; the actions are already wired to them.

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

void MainWindow::readButtonClicked() {}

void MainWindow::writenButtonClicked() {}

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
