#include "app/mainwindow.h"

// The live measurement and the operating modes come with the measurement dispatch; the Play and
// mode actions are already wired to these slots.

void MainWindow::playActivated(bool) {}

void MainWindow::editionModeToggled(bool) {}

void MainWindow::monitoringModeToggled(bool) {}
