#include "app/mainwindow.h"

bool MainWindow::syncSensorClock()
{
    return false;
}
