// The commands that act on the connected sensor as a whole, beside reading and writing all
// settings: error erase, reboot and reconnect, the area-read variant, the settings report, and
// the user manual.
#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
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
#include "sensor/kivdevice.h"
#include "sensor/kivinformation.h"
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
        switched = liftProtection();
    } else {
        // A give-back still owed goes with this one's.
        switched = owesProtection();
    }
    const bool erased = device.errorErase();
    // The protection goes back before the box: the box then tells the sensor as it is left, and
    // a give-back that failed is said with the erase's result instead of going unnoticed. A lift
    // the sensor may have taken without answering is undone as well.
    const bool givenBack = !(switched || m_liftUnanswered) || restoreProtection();
    const QString notGivenBack =
        givenBack ? QString() : QLatin1Char('\n') + loss.protectionNotGivenBackText();
    const QString title = QCoreApplication::applicationName();
    if (erased && givenBack) {
        dialogs()->inform(this, title, tr("The last_error information is now reset to 0."));
    } else if (erased) {
        dialogs()->critical(this, title,
                            tr("The last_error information is now reset to 0.") + notGivenBack);
    } else if (loss.cancelled()) {
        // The erase was never asked for: a cancel, not a failure of the sensor's.
        loss.report(dialogs(), this,
                    loss.stopped(operation) + QLatin1Char('\n') +
                        tr("The sensor's last error was not erased.") + notGivenBack);
    } else {
        dialogs()->critical(this, title,
                            tr("Could not rest The last_error information.") + notGivenBack);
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
    const QString operation = tr("Restarting the sensor");
    std::optional<ExchangeSequence> sequence;
    sequence.emplace(&device, operation, true);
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
    // Cancelled before the restart was asked for: the sensor goes on as it was, and so does the
    // live scan stopped for it.
    const auto notRestarted = [&] {
        device.measurementWorker()->startMeasurement();
        dialogs()->warn(this, title,
                        LinkLoss::cancelledText(operation) + QLatin1Char('\n') +
                            tr("The sensor was not restarted."));
    };
    if (sequence->isCancelled()) {
        sequence.reset();
        notRestarted();
        return;
    }
    const LinkLoss loss(&device);
    // Only the restart command drops the link on purpose: a link that goes before it is out (the
    // sensor taken out of protection first, then gone) is lost like any other, and the sensor
    // left unguarded by it is told. Once the command has gone, the sensor may drop the link at
    // any moment, even before its answer is read.
    QMetaObject::Connection restartSent;
    if (link) {
        restartSent =
            connect(link, &QZelConnection::dataSent, this, [this](const QByteArray& data) {
                if (data.startsWith("#RB")) {
                    connectionWidget.setLinkLossExpected(true);
                }
            });
    }
    const bool rebooted = device.reboot();
    disconnect(restartSent);
    const bool cancelled = sequence->isCancelled();
    // Sent and never answered: the sensor went quiet after the command, as one does that
    // restarts at once; it is waited for as after a confirmed restart.
    const bool unanswered = !rebooted && device.isRebootUnconfirmed();
    sequence.reset();
    if (!rebooted && !unanswered) {
        connectionWidget.setLinkLossExpected(false);
        if (cancelled) {
            notRestarted();
        } else if (loss.happened()) {
            // The link went before the restart command could go out (a silent sensor does not
            // answer what comes first): nothing was asked of the sensor, which is no failed
            // restart of its own.
            loss.report(dialogs(), this,
                        loss.stopped(operation) + QLatin1Char('\n') +
                            tr("The sensor was not asked to restart."));
        } else {
            // The sensor goes on as it was, and so does the live scan stopped for the restart.
            device.measurementWorker()->startMeasurement();
            dialogs()->critical(this, title, tr("The sensor reboot failed."));
        }
        return;
    }
    if (unanswered && link && link->isOpen()) {
        // A sensor that restarts answers nothing more on this link.
        link->close();
    }
    QString text = rebooted ? tr("Sensor rebooted.")
                            : tr("The sensor received the restart command and stopped answering: "
                                 "it is restarting.");
    if (cancelled) {
        // The Cancel came while the sensor worked on the command it had already taken; the
        // link it drops as it restarts is no cause of the stop.
        text = LinkLoss::cancelledText(operation) + QLatin1Char('\n') +
               (rebooted ? tr("The sensor had already taken the restart command: it is "
                              "restarting.")
                         : text);
    }
    const QMessageBox::StandardButton reconnect = dialogs()->message(
        UserDialogs::Question, this, title, text, tr("Do you want to reconnect to the sensor?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (reconnect != QMessageBox::Yes) {
        disconnectFromSensor();
        return;
    }
    // Like any reconnect it waits for the operation the user may have started meanwhile, and a
    // connect, a disconnect or closing the window before it comes calls it off.
    connectionWidget.reconnectAfterRestart(link, wait, restartTryingMilliseconds(wait));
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
        }
        if (!path.isEmpty() && readSensorForReport()) {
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

bool MainWindow::readSensorForReport()
{
    // The report is the record of what the sensor holds: read now, not taken from what the
    // window last read from the sensor or wrote to it, which another tool may have changed
    // since. A part the user cancelled or the link cut short says so, and nothing is printed.
    const QScopedValueRollback<int> working(m_sensorWork, m_sensorWork + 1);
    ExchangeSequence sequence(&device, tr("Reading the sensor for the report"));
    const LinkLoss loss(&device);
    const QString notCreated = tr("The report was not created.");
    const auto laterParts = [&notCreated](const QString& unread) {
        return unread.isEmpty() ? notCreated : unread + QLatin1Char('\n') + notCreated;
    };
    device.updateInformation();
    if (loss.happened()) {
        loss.report(
            dialogs(), this,
            loss.stopped(tr("Reading the sensor for the report")) + QLatin1Char('\n') + notCreated);
        return false;
    }
    const bool withMap = areaInputMapWidget && device.getInformation(false)->supportAreaInputMap();
    sequence.setLaterParts(laterParts(notReadEither(settingsWidget != nullptr, withMap)));
    // A read cancelled before it took any area leaves the areas as it found them: the rows it
    // never reached were marked unknown, although nothing of them had changed.
    const ProjectRecord recordBefore = m_record;
    QList<bool> marksBefore;
    for (int row = 0; areaTableModel && row < areaTableModel->rowCount(); ++row) {
        marksBefore.append(areaTableModel->hasAreaError(row));
    }
    int areasTaken = 0;
    QMetaObject::Connection counting;
    if (sensorAreaManager) {
        counting = connect(sensorAreaManager, &SensorAreaManager::areaReadFromSensor, this,
                           [&areasTaken](int row) { areasTaken += row > 0 ? 1 : 0; });
    }
    const bool areasRead = !sensorAreaManager || loadAreasAsPart();
    disconnect(counting);
    if (!areasRead && areasTaken == 0 && loss.cancelled() && areaTableModel &&
        areaTableModel->rowCount() == marksBefore.size()) {
        m_record = recordBefore;
        for (int row = 0; row < marksBefore.size(); ++row) {
            areaTableModel->setError(row, marksBefore.at(row));
        }
    }
    if (settingsWidget && !loss.happened()) {
        sequence.setLaterParts(laterParts(notReadEither(false, withMap)));
        settingsWidget->readRemoteValues();
    }
    sequence.setLaterParts(notCreated);
    if (withMap && !loss.happened()) {
        areaInputMapWidget->readSettings(true);
    }
    if (loss.happened()) {
        return false;
    }
    if (!areasRead) {
        dialogs()->critical(
            this, QCoreApplication::applicationName(),
            tr("The sensor's areas could not all be read.") + QLatin1Char('\n') + notCreated);
        return false;
    }
    monitorReportWidget->setReadTime(QDateTime::currentDateTime());
    return true;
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
