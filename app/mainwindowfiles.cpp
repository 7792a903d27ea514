#include "app/mainwindow.h"
#include "platform/fileassociation.h"

// The desktop opens both project formats with this program; ".arax" is the current one and
// comes first.
void MainWindow::registerFileAssociation()
{
    if (m_platform.fileAssociation) {
        m_platform.fileAssociation->registerExtensions(
            {QStringLiteral(".arax"), QStringLiteral(".arx")});
    }
}


bool MainWindow::isSensorSupported(QString)
{
    return true;
}

bool MainWindow::isSensorActive(QString)
{
    return true;
}

bool MainWindow::isSensorAllowed(QString)
{
    return true;
}

void MainWindow::initInterfaceForArea(bool) {}

void MainWindow::fileLoaded(QString) {}

void MainWindow::initInterfaceDetached(bool) {}

// The project-file commands come with the read, write and save steps.
void MainWindow::saveTriggered() {}

void MainWindow::saveAsTriggered() {}

void MainWindow::openTriggered() {}
