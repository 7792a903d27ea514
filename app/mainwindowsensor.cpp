#include "app/mainwindow.h"

// What the window makes of the sensor's information and parameters comes with the sensor
// capabilities; the device is already wired to these slots.

void MainWindow::sensorInformationChanged() {}

void MainWindow::sensorParametersChanged() {}

void MainWindow::sensorParameterChanged(QByteArray, QByteArray) {}

void MainWindow::setMasterSlaveIOFromLog(QString) {}

void MainWindow::setMasterSlaveSupport(bool) {}
