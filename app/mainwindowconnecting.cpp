#include "app/mainwindow.h"

void MainWindow::showWelcomeScreen()
{
    if (plotter) {
        plotter->zoomFit();
    }
    welcomeDialog.show();
    welcomeDialog.activateWindow();
}

void MainWindow::connectToSensor() {}

void MainWindow::disconnectFromSensor() {}
