#include <QGuiApplication>
#include <QLayout>
#include <QScreen>

#include "app/mainwindow.h"

// The panels and dialogs that the actions open. Each is made once with the window and kept:
// opening one again brings it, with what it holds, to the front rather than a new copy.

namespace {

// Most of these panels have no parent window, so the window system would put them at a corner
// of the screen, over the menu bar: each one that is not yet open comes up centred over the
// window it belongs to, and inside the screen.
void showAndActivate(QWidget* panel, const QWidget* over)
{
    if (!panel->isVisible()) {
        // Its size as it will show: the layout may still have to grow it to its minimum.
        panel->ensurePolished();
        if (QLayout* layout = panel->layout()) {
            layout->activate();
        }
        if (!panel->testAttribute(Qt::WA_Resized)) {
            panel->adjustSize();
        }
        // It is the frame that is moved; the desktop tells its size once the panel was shown.
        QRect place(QPoint(), panel->frameGeometry().size().expandedTo(panel->size()));
        place.moveCenter(over->frameGeometry().center());
        const QScreen* screen = over->screen() ? over->screen() : QGuiApplication::primaryScreen();
        if (screen) {
            const QRect available = screen->availableGeometry();
            place.moveRight(qMin(place.right(), available.right()));
            place.moveBottom(qMin(place.bottom(), available.bottom()));
            place.moveLeft(qMax(place.left(), available.left()));
            place.moveTop(qMax(place.top(), available.top()));
        }
        panel->move(place.topLeft());
    }
    panel->show();
    panel->raise();
    panel->activateWindow();
}

}  // namespace

void MainWindow::sensorInformationButtonClicked()
{
    showAndActivate(&sensorInformation, this);
}

void MainWindow::timeSyncButtonClicked()
{
    showAndActivate(&timeSyncDialog, this);
}

void MainWindow::logExtractionButtonClicked()
{
    showAndActivate(&logExtractorWidget, this);
}

void MainWindow::aboutButtonClicked()
{
    showAndActivate(&aboutDialog, this);
}

void MainWindow::applicationSettingsButtonClicked()
{
    showAndActivate(&applicationSettingsDialog, this);
}
