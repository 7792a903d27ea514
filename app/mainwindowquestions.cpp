#include "app/mainwindow.h"

// Until the questions are asked, nothing is discarded, written or loaded without the user.

bool MainWindow::confirmDiscardChanges()
{
    return false;
}

bool MainWindow::confirmWriteToSensor()
{
    return false;
}

bool MainWindow::askLoadFromSensor()
{
    return false;
}
