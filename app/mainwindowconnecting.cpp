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

// Handing the link to the device and tearing it down come with the connecting steps.
void MainWindow::connexionReady(QZelConnection*) {}

void MainWindow::connexionLost(QZelConnection*) {}

void MainWindow::connexionLost() {}

void MainWindow::connexionError(QString) {}
