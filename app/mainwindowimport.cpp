// Project files that reach the window other than through Open and Save: Import, Export, files
// dropped on the window and the file named on the command line; and the check of a log opened
// in the player against the project's sensor.
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include "app/currentfolder.h"
#include "app/mainwindow.h"
#include "sensor/kivinformation.h"
#include "sensor/measurementlocker.h"
#include "ui_mainwindow.h"

namespace {

enum class ProjectKind
{
    None,
    Opened,
    Imported
};

// The current format and its predecessor are opened; the oldest format can only be imported.
ProjectKind projectKind(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toUpper();
    if (suffix == QLatin1String("ARAX") || suffix == QLatin1String("ARX")) {
        return ProjectKind::Opened;
    }
    if (suffix == QLatin1String("ARA")) {
        return ProjectKind::Imported;
    }
    return ProjectKind::None;
}

}  // namespace

void MainWindow::importTriggered()
{
    if (!confirmDiscardChanges(DiscardForImport)) {
        return;
    }
    // What the question named the user agreed to lose, whatever the file holds.
    const FileAreaManager::DiscardedSections discarded = discardedSections();
    MeasurementLocker locker(device.measurementWorker());
    const QString path = dialogs()->openFileName(
        this, tr("Import Project"), QDir::currentPath(),
        fileAreaManager->fileDialogFilter(FileAreaManager::ImportOperation, useArxSuffix()));
    if (path.isEmpty()) {
        return;
    }
    ui->actionImport->setEnabled(false);
    if (QFileInfo::exists(path)) {
        enterFolderOf(path);
        importProjectFile(path, discarded);
    }
    ui->actionImport->setEnabled(true);
}

void MainWindow::exportTriggered()
{
    takeTypedValue();
    MeasurementLocker locker(device.measurementWorker());
    // The file area manager picks the format by the suffix; a name typed bare gets the selected
    // filter's, as the desktop's own dialog does.
    const QString path = dialogs()->saveFileName(
        this, tr("Export Project"), QDir::currentPath(),
        fileAreaManager->fileDialogFilter(FileAreaManager::ExportOperation, false));
    if (path.isEmpty()) {
        return;
    }
    ui->actionExport->setEnabled(false);
    enterFolderOf(path);
    fileAreaManager->exportProject(path);
    ui->actionExport->setEnabled(true);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    for (const QUrl& url : event->mimeData()->urls()) {
        if (projectKind(url.toLocalFile()) != ProjectKind::None) {
            event->acceptProposedAction();
            return;
        }
    }
}

void MainWindow::dropEvent(QDropEvent* event)
{
    for (const QUrl& url : event->mimeData()->urls()) {
        const QString path = url.toLocalFile();
        enterFolderOf(path);
        const ProjectKind kind = projectKind(path);
        if (kind == ProjectKind::None) {
            continue;
        }
        // Only the first project of a drop is taken.
        event->acceptProposedAction();
        const bool opened = kind == ProjectKind::Opened;
        if (!confirmDiscardChanges(opened ? DiscardForOpen : DiscardForImport)) {
            return;
        }
        if (opened) {
            openProjectFile(path);
        } else {
            importProjectFile(path, discardedSections());
        }
        return;
    }
}

bool MainWindow::openFileFromArguments()
{
    return openFileFromArguments(QCoreApplication::arguments());
}

bool MainWindow::openFileFromArguments(const QStringList& arguments)
{
    if (arguments.size() != 2) {
        return false;
    }
    const QString path = arguments.at(1);
    enterFolderOf(path);
    switch (projectKind(path)) {
        case ProjectKind::Opened:
            return openProjectFile(path);
        case ProjectKind::Imported:
            // An import that failed has told the user why; the welcome dialog would only hide that.
            importProjectFile(path);
            return true;
        case ProjectKind::None:
            break;
    }
    return false;
}

void MainWindow::logFileOpened(QString model)
{
    const QString title = QCoreApplication::applicationName();
    const QJsonObject profile = sensorProfileModel->profile(model, true);
    if (profile.isEmpty()) {
        logPlayerWidget->closeLog();
        dialogs()->critical(this, title, tr("This log file is not supported."));
        return;
    }
    const QString current = QString::fromLatin1(device.getInformation(false)->productName());
    if (productMatches(profile, model, current)) {
        return;
    }
    if (device.isConnected()) {
        dialogs()->critical(
            this, title,
            tr("Log files for different products cannot be played while a sensor is connected.") +
                QLatin1Char('\n') + tr("Connected: %1").arg(current) + QLatin1Char('\n') +
                tr("Log file : %1").arg(model));
        logPlayerWidget->stop();
        return;
    }
    const QMessageBox::StandardButton answer =
        dialogs()->message(UserDialogs::Warning, this, title,
                           tr("The log file is for (%1).").arg(model) + QLatin1Char('\n') +
                               tr("It is not compatible with the current project."),
                           tr("Do you want to switch the current project?"),
                           QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer == QMessageBox::Yes) {
        newSensorSelected(profile);
    } else {
        logPlayerWidget->closeLog();
    }
}
