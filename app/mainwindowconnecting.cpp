#include <QAction>

#include "app/mainwindow.h"
#include "ui_mainwindow.h"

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

void MainWindow::connectToSerialSensor(QByteArray, long) {}

void MainWindow::connectToEthernetSensor(QByteArray, ushort) {}

void MainWindow::sensorCommunicationReady() {}

// Closing a link whose adapter was pulled out and refreshing the port lists come with the
// connecting steps.
void MainWindow::devicePortsChanged() {}

// Without intensities there is nothing to show for them: the action goes off with the level
// measurement.
void MainWindow::setDistanceOnlySupport(bool value)
{
    AreaSensor::MeasurementTypes types = device.measurementTypes();
    types.setFlag(AreaSensor::LevelType, !value);
    device.setMeasurementTypes(types);
    if (value && ui->actionIntensity->isChecked()) {
        ui->actionIntensity->setChecked(false);
    }
    ui->actionIntensity->setEnabled(!value);
}
