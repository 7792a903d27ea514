#include "app/mainwindow.h"

// The tool bars, the actions' slots, the status bar, the connection tool bar and the refreshed
// texts join the window with its layout; until then the form stands as built.

void MainWindow::initToolBars() {}

void MainWindow::initializeAction() {}

void MainWindow::initStatusBar() {}

void MainWindow::initConnectionWidgets() {}

void MainWindow::updateTexts() {}
