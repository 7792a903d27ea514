#include "app/mainwindow.h"

// The user settings file and the interface language come with the window's wiring.

void MainWindow::restoreSettings() {}

void MainWindow::saveSettings() {}
