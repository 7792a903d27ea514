// The commands that act on the connected sensor as a whole, beside reading and writing all
// settings: error erase, reboot and reconnect, the area-read variant, the settings report, and
// the user manual.
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QScopedValueRollback>
#include <optional>

#include "app/applicationdirectory.h"
#include "app/currentfolder.h"
#include "app/mainwindow.h"
#include "app/rebootwait.h"
#include "framework/linkloss.h"
#include "platform/documentopener.h"
#include "sensor/exchangesequence.h"
#include "sensor/measurementlocker.h"
#include "sensor/qzelconnection.h"
#include "ui_mainwindow.h"

void MainWindow::errorEraseTriggered()
{
    if (!device.isConnected()) {
        return;
    }
    const QString operation = tr("Erasing the sensor's last error");
    const ExchangeSequence sequence(&device, operation, true);
    MeasurementLocker locker(device.measurementWorker());
    const LinkLoss loss(&device);
    bool switched = false;
    if (device.isProtectionState(false)) {
        switched = device.setProtectionMode(AreaSensor::NON_PROTECTION_MODE);
    }
    const QString title = QCoreApplication::applicationName();
    if (device.errorErase()) {
        dialogs()->inform(this, title, tr("The last_error information is now reset to 0."));
    } else if (loss.cancelled()) {
        // The erase was never asked for: a cancel, not a failure of the sensor's.
        loss.report(dialogs(), this, loss.stopped(operation));
    } else {
        dialogs()->critical(this, title, tr("Could not rest The last_error information."));
    }
    if (switched) {
        device.setProtectionMode(AreaSensor::PROTECTION_MODE);
    }
}

void MainWindow::rebootButtonClicked()
{
    if (!device.isConnected()) {
        return;
    }
    // The sensor drops the link when it restarts: that is no loss to connect again after, and
    // the user decides below whether to reconnect.
    const QScopedValueRollback<int> working(m_sensorWork, m_sensorWork + 1);
    const QString title = QCoreApplication::applicationName();
    const QMessageBox::StandardButton answer =
        dialogs()->message(UserDialogs::Warning, this, title,
                           tr("You are going to reboot the sensor.") + QLatin1Char('\n') +
                               tr("The sensor will be disconnected"),
                           tr("Do you want to continue with rebooting the sensor?"),
                           QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes) {
        return;
    }
    if (device.measurementWorker()->isRunning()) {
        device.measurementWorker()->stopMeasurement();
    }
    std::optional<ExchangeSequence> sequence;
    sequence.emplace(&device, tr("Restarting the sensor"), true);
    QVariant rebootTimeout;
    const KivParameter* parameters = device.getParameters(false);
    const QByteArray key = QByteArrayLiteral("reboot_timeout");
    if (parameters && parameters->has(key)) {
        const QByteArray raw =
            device.getParameterValue(key, QByteArray(), KivParameter::UNKNOWN_ACCESS_LEVEL)
                .trimmed();
        rebootTimeout = parameters->decodeValue(key, raw).toInt();
    }
    const int wait = rebootWaitMilliseconds(rebootTimeout, currentProfile());

    QPointer<QZelConnection> link = device.connection();
    if (sequence->isCancelled()) {
        // Nothing was sent: the sensor goes on as it was.
        sequence.reset();
        device.measurementWorker()->startMeasurement();
        return;
    }
    connectionWidget.setLinkLossExpected(true);
    const bool rebooted = device.reboot();
    // Cancelled while the sensor left its protection, the restart itself was never asked for.
    const bool cancelled = sequence->isCancelled();
    sequence.reset();
    if (!rebooted) {
        connectionWidget.setLinkLossExpected(false);
        // The sensor goes on as it was, and so does the live scan stopped for the restart.
        device.measurementWorker()->startMeasurement();
        if (!cancelled) {
            dialogs()->critical(this, title, tr("The sensor reboot failed."));
        }
        return;
    }
    const QMessageBox::StandardButton reconnect =
        dialogs()->message(UserDialogs::Question, this, title, tr("Sensor rebooted."),
                           tr("Do you want to reconnect to the sensor?"),
                           QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (reconnect != QMessageBox::Yes) {
        disconnectFromSensor();
        return;
    }
    // Like any reconnect it waits for the operation the user may have started meanwhile, and a
    // connect, a disconnect or closing the window before it comes calls it off.
    connectionWidget.reconnectLater(link, wait);
}

void MainWindow::changeARMode(bool mode)
{
    const ProjectRecord::ProgramChange change(m_record);
    MeasurementLocker locker(device.measurementWorker());
    device.setExtendedRegion(mode);
    sensorAreaManager->loadRemoteAreas();
}

void MainWindow::saveMonitorReport()
{
    ui->actionSettingsReport->setEnabled(false);
    {
        MeasurementLocker locker(device.measurementWorker());
        const QString filter =
            QStringLiteral("%1 (*.%2)").arg(tr("PDF file"), QStringLiteral("pdf"));
        // A name typed bare gets ".pdf", as the desktop's own dialog gives it elsewhere: a
        // report without it is not opened as a PDF document.
        const QString path = dialogs()->saveFileName(this, tr("Sensor Settings Report"),
                                                     QDir::currentPath(), filter);
        if (!path.isEmpty()) {
            enterFolderOf(path);
            const QString title = QCoreApplication::applicationName();
            // Rendering takes seconds; the overlay keeps the user from acting meanwhile and shows
            // that the program works. The report cannot be cancelled half-way.
            operationProgress().setTitle(
                tr("Sensor Settings Report"),
                QString::fromLatin1(device.getInformation(false)->productName()));
            operationProgress().setDirection(OperationProgress::PC_TO_FILE);
            operationProgress().setBusy();
            operationProgress().setCancelEnabled(false);
            operationProgress().show();
            const bool saved = monitorReportWidget->saveReport(path);
            operationProgress().hide();
            if (saved) {
                dialogs()->inform(this, title, tr("Report created successfully."));
            } else {
                QString text = tr("Report could not be created.");
                // The user hears what is missing, not only that nothing was written.
                const QString missing = monitorReportWidget->printerError();
                if (!missing.isEmpty()) {
                    text += QStringLiteral("\n\n") +
                            tr("The library that prints reports is missing or could not be "
                               "loaded (%1). Install the program again to print reports.")
                                .arg(missing);
                }
                dialogs()->critical(this, title, text);
            }
        }
    }
    ui->actionSettingsReport->setEnabled(true);
}

void MainWindow::manualButtonClicked()
{
    QString name = QStringLiteral("UserManual_");
    if (ui->actionJapanese->isChecked()) {
        name += QStringLiteral("jp");
    }
    if (ui->actionEnglish->isChecked()) {
        name += QStringLiteral("en");
    }
    const QString path =
        applicationDirectory() + QStringLiteral("/manual/") + name + QStringLiteral(".pdf");
    const DocumentOpener::Outcome outcome =
        m_platform.documentOpener ? m_platform.documentOpener->open(QUrl::fromLocalFile(path))
                                  : DocumentOpener::NotFound;
    // The file is there: the user is told what is missing, and where to find the manual.
    if (outcome == DocumentOpener::NoApplication) {
        dialogs()->critical(this, QCoreApplication::applicationName(),
                            tr("The manual is the file %1, but no application to open PDF files "
                               "is installed. Install a PDF viewer, or open the file with a "
                               "program that reads PDF files.")
                                .arg(path));
    } else if (outcome == DocumentOpener::NotFound) {
        dialogs()->critical(this, QCoreApplication::applicationName(),
                            tr("The application could not open the manual file in %1.").arg(path));
    }
}
