#include <QAction>
#include <QApplication>
#include <QJsonObject>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSettings>
#include <QTimer>
#include <optional>

#include "app/mainwindow.h"
#include "app/sensoridentity.h"
#include "framework/linkloss.h"
#include "framework/waitfor.h"
#include "platform/userconfiglocation.h"
#include "sensor/exchangesequence.h"
#include "sensor/kivinformation.h"
#include "sensor/measurementworker.h"
#include "sensor/qzelconnection.h"
#include "ui_mainwindow.h"

// From a link handed over by the connection manager to a sensor that measures: the sensor is
// waited for, checked against the profiles, read, reconciled with the open project and put into
// the protection state that the operating mode needs; and the actions that need a sensor, offered
// while the device is connected and taken back when it is not.

namespace {

const QString kSerialPortKey = QStringLiteral("SerialPort");
// A sensor that answers within the first few reads needs no overlay flashing up.
const int kQuietAttempts = 3;
// How often a start's welcome dialog looks whether the window is free for it.
const int kWelcomeRetryMs = 100;

// A link lost while the sensor is taken up ends the retries: the user is told how to take them
// up again.
QString connectingStopped(const LinkLoss& loss)
{
    return loss.stopped(MainWindow::tr("Connecting to the sensor")) + QLatin1Char('\n') +
           MainWindow::tr("Press Connect to try again.");
}

// A connect cancelled before anything of the sensor's was read: it is let go as it was.
QString connectingCancelledEarly(const LinkLoss& loss)
{
    return loss.stopped(MainWindow::tr("Connecting to the sensor")) + QLatin1Char('\n') +
           MainWindow::tr("Nothing was read from the sensor, and it was disconnected.") +
           QLatin1Char('\n') + MainWindow::tr("Press Connect to try again.");
}

// Some sensors keep nothing worth reading, and the chord asks to read nothing at all.
bool readsOnConnect(const KivInformation& information, bool chord)
{
    const QString product = QString::fromLatin1(information.productName()).toUpper();
    return !chord && information.maxAreas() >= 0 && !product.contains(QLatin1String("QV"));
}

}  // namespace

void MainWindow::showWelcomeScreen()
{
    if (plotter) {
        plotter->zoomFit();
    }
    // Shown before the window was painted (a slow machine), it must not list ports the watcher
    // has not yet taken as known.
    listPortsIfUnlisted();
    welcomeDialog.show();
    welcomeDialog.activateWindow();
}

// Its time may come while a box of the window's is open or the window talks to the sensor (a
// connect through its shortcut, a maintenance command): opened then, the dialog came up over the
// box, or offered a connect in the middle of another's exchange. It waits until they are over.
void MainWindow::showWelcomeAtStart()
{
    if (QApplication::activeModalWidget() || isSensorOperationRunning() || isSensorWorkRunning()) {
        QTimer::singleShot(kWelcomeRetryMs, this, &MainWindow::showWelcomeAtStart);
        return;
    }
    showWelcomeScreen();
}

void MainWindow::connectToSerialSensor(QByteArray port, long baud)
{
    ui->actionSerial_connection->setChecked(true);
    listPortsIfUnlisted();
    connectionWidget.setDeviceName(port);
    connectionWidget.setBauderate(baud);
    // The ready link has gone through connexionReady by the time this returns.
    connectionWidget.connectByType(ConnectionWidget::SERIAL_CONNECTION);
    if (!device.isConnected()) {
        showWelcomeScreen();
    }
}

void MainWindow::connectToEthernetSensor(QByteArray address, ushort port)
{
    ui->actionEthernet_connection->setChecked(true);
    connectionWidget.setAddress(address);
    connectionWidget.setPort(port);
    connectionWidget.connectByType(ConnectionWidget::ETHERNET_CONNECTION);
    if (!device.isConnected()) {
        showWelcomeScreen();
    }
}

void MainWindow::connectToSensor()
{
    if (ui->actionSerial_connection->isChecked()) {
        listPortsIfUnlisted();
        serialConnectionWidget.connectIfEnabled();
    } else if (ui->actionEthernet_connection->isChecked()) {
        ethernetConnectionWidget.connectIfEnabled();
    }
}

void MainWindow::disconnectFromSensor()
{
    // The user ends the session: a reconnect still to come (after a restart, a loss) is off,
    // whether or not the form still offers its Disconnect.
    connectionWidget.cancelReconnect();
    if (ui->actionSerial_connection->isChecked()) {
        serialConnectionWidget.disconnectIfEnabled();
    } else if (ui->actionEthernet_connection->isChecked()) {
        ethernetConnectionWidget.disconnectIfEnabled();
    }
}

void MainWindow::connexionReady(QZelConnection* connection)
{
    // Taking up a sensor runs in steps with questions between them; a link lost under one of
    // them is connected again only once all are over.
    const QScopedValueRollback<int> working(m_sensorWork, m_sensorWork + 1);
    // What the sensor's model and its reads change in the project (its area rows, its settings
    // page) is the program's doing, whether or not the link comes up: taken as such before the
    // project is compared with the sensor.
    std::optional<ProjectRecord::ProgramChange> preparing;
    preparing.emplace(m_record);
    // Nothing the connect puts into the areas is a step of the user's to undo, what its let-go
    // below does included: declared first, so that it is looked at last.
    const auto histories = qScopeGuard(keepAreaHistories());
    // Still the tables of the open project's product (or the defaults): what the project was
    // made for.
    KivInformation* information = device.getInformation(false);
    const long previousRange = information->areaMaxRange();
    const QString previousProduct = QString::fromLatin1(information->productName());
    // A project of the user's keeps its model's form until the user agrees to lose what the
    // connected sensor's model has no room for; a connect that ends before that leaves it so.
    // Declared before the let-go below, so that it ends after it.
    const bool usersProject = !m_record.mayReplaceOnConnect();
    if (usersProject && !isSettingBeingWritten()) {
        holdModelChange();
    }
    const auto endHold =
        qScopeGuard([this, &previousProduct] { endModelChangeHold(previousProduct); });
    // Cancelled, the sensor is let go as after a disconnect, once the steps are over: it is
    // given back its protection if it was taken, and nothing more is read from it.
    bool cancelled = false;
    const auto letGoIfCancelled = qScopeGuard([this, connection, &cancelled] {
        if (cancelled && device.connection() == connection) {
            // The areas the cancel left unread keep their marks, as after a lost link: what
            // their rows hold is not what the sensor holds.
            QList<int> marked;
            for (int row = 0; row < areaTableModel->rowCount(); ++row) {
                if (areaTableModel->hasAreaError(row)) {
                    marked.append(row);
                }
            }
            connectionWidget.disconnectSensor();
            for (int row : marked) {
                areaTableModel->setError(row, true);
                m_record.sensorInDoubt(ProjectRecord::AreaKind, row);
            }
        }
    });
    ExchangeSequence sequence(&device, tr("Connecting to the sensor"));
    const auto noteCancel =
        qScopeGuard([&cancelled, &sequence] { cancelled = cancelled || sequence.isCancelled(); });
    m_linkLoss = QZelConnection::NotLost;
    setStatusErrorText(QString());
    const bool chord = isConnectChordHeld();
    // Taken now: the information change while the sensor gets ready adjusts the rows of a
    // project the window does not hold back.
    const int projectAreaCount = areaTableModel->rowCount();
    // Only a project of the user's (edited, loaded or saved) is told of what the sensor changes
    // in it: the areas another sensor gave are the program's to adjust.
    const bool ownAreas = areaSelector && !areaSelector->isVirgin() && !m_record.areasAreSensors();
    const QString title = QApplication::applicationName();

    m_connectedIdentity.clear();
    // Nothing is known yet of this link's sensor but what its state read will say.
    m_liftUnanswered = false;
    m_giveBackOwed = false;
    device.setConnection(connection);
    if (!device.isConnected()) {
        dialogs()->critical(this, title, tr("Connextion to the sensor failed"));
        return;
    }
    if (!initializeSensor(connection)) {
        return;
    }
    // The sensor is here again with its state read: a close gives it its protection back over
    // the link from now on, or says why not, under whichever address it was owed. What another
    // sensor is owed stays owed.
    m_protectionOwed.remove(sensorIdentityOf(connection));
    const KivInformation* identified = device.getInformation(false);
    m_connectedIdentity = sensorIdentity(identified->productName(), identified->serialNumber(),
                                         normalisedLinkAddress(*connection));
    m_protectionOwed.remove(m_connectedIdentity);
    m_lastIdentity = m_connectedIdentity;
    showSentWithoutCommit();
    // A link lost under any step from here on ends the taking-up where it is: the step has said
    // so, and no question about a sensor that is gone follows. So does a cancel.
    const LinkLoss loss(&device);
    if (loss.happened()) {
        return;
    }
    // Before anything of the project changes: a sensor of another model gives it that model's
    // form, and what does not fit is lost. The user chooses first.
    information = device.getInformation(false);
    const bool readable = readsOnConnect(*information, chord);
    ModelChangeAnswer modelAnswer = ModelChangeUnasked;
    if (m_modelChangeHeld && isOtherModel(previousProduct)) {
        modelAnswer = askModelChange(previousProduct, readable);
        // The box said what Cancel does: the sensor is let go below, and nothing more is said.
        if (modelAnswer == ModelChangeCancel) {
            cancelled = true;
            return;
        }
    }
    // The rest of the connect takes the sensor's tables as they come.
    releaseModelChange(true);
    // Kept in another model's form, the project is no longer what its file holds: a Save
    // would write the reshaped project over the file of the model it was made for.
    if (modelAnswer == ModelChangeKeep) {
        fileAreaManager->resetFilename();
        m_record.fileForgotten();
    }
    // The steps that are not reads (the simulation's end, the clock, the protection state) say
    // nothing of their own: a link lost under them is told here. It may leave the sensor out of
    // protection or simulating, which a connect puts right.
    const auto stopsHere = [this, &title, &loss](bool afterReads) {
        if (!loss.happened()) {
            return false;
        }
        if (loss.reason() != QZelConnection::NotLost) {
            dialogs()->critical(this, title, connectingStopped(loss));
        } else if (loss.cancelled()) {
            loss.report(dialogs(), this,
                        afterReads
                            ? loss.stopped(tr("Connecting to the sensor")) + QLatin1Char('\n') +
                                  tr("The project was left as it was, and the sensor "
                                     "was disconnected.") +
                                  QLatin1Char('\n') + tr("Press Connect to try again.")
                            : connectingCancelledEarly(loss));
        }
        return true;
    };
    // A simulation set over a link that was lost went on in the sensor, its outputs not
    // following what it detects, while its panel closed with the link: it ends first.
    if (device.isSimulationActive()) {
        device.setSimulationMode(false, 0, false, 0, false);
        if (stopsHere(false)) {
            return;
        }
    }

    information = device.getInformation(false);
    const int areaCount = information->maxAreas();
    if (projectAreaCount != areaCount && ownAreas && modelAnswer == ModelChangeUnasked) {
        dialogs()->inform(this, title,
                          tr("The connected sensor and the current project have different area "
                             "count.\nThe current area count will be adjusted."));
    }
    // Both boxes below speak of the project the window holds: one the user agreed to replace by
    // the sensor's values is not the one to review, nor the one whose settings do not fit; nor
    // is one the user did not make, which the sensor's values replace without a question.
    const bool replacedByAnswer = modelAnswer == ModelChangeLoad;
    const bool replacedUnasked = !usersProject && readable && !chord;
    if (previousRange != 0 && information->areaMaxRange() < previousRange) {
        if (!replacedByAnswer && !replacedUnasked) {
            dialogs()->inform(this, title,
                              tr("The current project is for %1.\nThe connected sensor's maximum "
                                 "distance is the valid range.\nPlease review all areas before "
                                 "writing them.")
                                  .arg(previousProduct));
        }
        if (plotter) {
            plotter->zoomFit();
        }
    }

    const bool read = readsOnConnect(*information, chord);
    bool loaded = false;
    if (read) {
        // A part stopped by a lost link or a cancel names the parts after it, which are not
        // tried.
        const bool withMap = areaInputMapWidget && information->supportAreaInputMap();
        sequence.setLaterParts(notReadEither(settingsWidget != nullptr, withMap));
        loaded = loadAreasAsPart();
        if (settingsWidget && !loss.happened()) {
            sequence.setLaterParts(notReadEither(false, withMap));
            settingsWidget->readRemoteValues();
        }
        sequence.setLaterParts(QString());
        if (areaInputMapWidget && !loss.happened()) {
            areaInputMapWidget->readSettings(true);
        }
        if (loss.happened()) {
            return;
        }
    }

    const bool edition = ui->actionEdition->isChecked();
    if (edition) {
        ui->actionRead->setEnabled(areaCount > 0);
        ui->actionWrite->setEnabled(areaCount > 0);
        if (areaCount > 0) {
            showAreaEditing();
        } else {
            hideAreaEditing();
        }
    }

    // The sensor's regions of one area differ in their parameters, which per-area editing would
    // make equal: the editing goes per region. Only a project of the user's own has settings to
    // warn about; a fresh program's is the program's.
    const bool perAreaSwitched = loaded && followSensorRegionParameters();
    if (perAreaSwitched && usersProject && !replacedByAnswer) {
        const bool sections = sensorProfileModel->profile(previousProduct, true)
                                  .value(QStringLiteral("supports_multiple_sections"))
                                  .toBool(false) &&
                              information->supportsMultipleSections();
        dialogs()->warn(this, title,
                        tr("The current project has incompatible settings with the connected "
                           "sensor.\nPer area parameters setting is active.\nThe application "
                           "setting is switched to per %0 parameters.")
                            .arg(sections ? tr("Region") : tr("region")));
    }

    device.measurementWorker()->setContinuous(applicationSettingsAllowed() &&
                                              applicationSettingsDialog.isPrioritizeRecording());

    const bool offered = loaded && !chord;
    // Each section read whole takes the sensor's values; an area the read could not take keeps
    // the window's copy and its mark: what its row holds is not what the sensor holds.
    const auto replaceBySensor = [this](bool settings) {
        areaTableModel->lockErrorState();
        // Taken per area, regions whose parameters differ would get the first region's. The
        // read went per region for them, but the sensor's tables came again since (its
        // protection lifted), and with the window's regions alike that went per area again:
        // the area taken was none the sensor holds, though recorded as the sensor's.
        followSensorRegionParameters();
        takeAreasFromSensor();
        areaTableModel->unlockErrorState();
        if (settings && settingsWidget && m_record.isSensorKnown(ProjectRecord::SettingsKind)) {
            settingsWidget->resetAll();
            m_record.takenFromSensor(ProjectRecord::SettingsKind);
        }
        if (areaInputMapWidget && m_record.isSensorKnown(ProjectRecord::MapKind)) {
            areaInputMapWidget->resetSettings();
            m_record.takenFromSensor(ProjectRecord::MapKind);
        }
    };
    // A project that differs from the sensor is replaced when it is the program's own or the
    // user agrees; one the user keeps keeps its file name too, so that Save writes it where it
    // came from. A project in step with the sensor is left as it is, and stays whose it was:
    // taken as the sensor's, a project written to this sensor would be replaced by the next
    // sensor's values without a question.
    // A user who answered the other model's question is not asked again.
    const auto replaceIfAgreed = [this, offered, usersProject, modelAnswer,
                                  &replaceBySensor](bool settings) {
        if (!offered || modifiedSectionLines(true).isEmpty()) {
            return;
        }
        const bool agreed = modelAnswer == ModelChangeUnasked ? askLoadFromSensor(!usersProject)
                                                              : modelAnswer == ModelChangeLoad;
        if (!agreed) {
            m_record.keptAgainstSensor();
            return;
        }
        replaceBySensor(settings);
        fileAreaManager->resetFilename();
        m_record.fileForgotten();
    };

    if (loss.happened()) {
        return;
    }
    preparing.reset();
    const ProjectRecord::ProgramChange replacing(m_record);
    if (device.isErrorState(false)) {
        // Nothing measures in the error state; the sensor's values may still be taken.
        replaceIfAgreed(true);
        areaSelector->setCurrentSelectedIndex(0);
    } else {
        syncSensorClock();
        if (edition) {
            if (device.isProtectionState(false)) {
                liftProtection();
            }
            if (stopsHere(true)) {
                return;
            }
            setConnectedEditionState();
            replaceIfAgreed(!isSettingBeingWritten());
            if (areaView) {
                areaView->setArea(areaTableModel->localArea(areaSelector->currentSelectedIndex()));
            }
        } else {
            if (device.isNoProtectionState(false)) {
                device.setProtectionMode(AreaSensor::PROTECTION_MODE);
            }
            if (stopsHere(true)) {
                return;
            }
            setConnectedMonitoringState();
            // A project the user keeps is kept whole, in either mode: settings that followed
            // the sensor behind the user's back would be what Write All sends.
            replaceIfAgreed(true);
        }
        if (!isSettingBeingWritten()) {
            device.measurementWorker()->startMeasurement();
        }
    }

    // The port box may show only its placeholder: that is no port to come back to.
    listPortsIfUnlisted();
    const QString port = QString::fromLatin1(serialConnectionWidget.device());
    if (!port.isEmpty() && port != SerialConnectionWidget::placeholderText()) {
        QSettings(userSettingsFilePath(), QSettings::IniFormat).setValue(kSerialPortKey, port);
    }
}

bool MainWindow::initializeSensor(QZelConnection* connection)
{
    const QString title = QApplication::applicationName();
    auto giveUp = [this, connection] {
        if (connection) {
            connection->close();
        }
        device.removeConnection();
        return false;
    };

    // A cancel is told here; the caller lets the sensor go as a disconnect does.
    LinkLoss loss(&device);
    const auto reportLoss = [this, &title, &loss] {
        dialogs()->critical(this, title, connectingStopped(loss));
    };
    const auto reportCancel = [this, &loss] {
        loss.report(dialogs(), this, connectingCancelledEarly(loss));
        return false;
    };
    device.stopContinuousMeasurement();
    const int ready = waitForSensorReady(m_readyTries, m_readyIntervalMs);
    // The wait's own Cancel is the user's as much as the connect's.
    if (ready == -2 && readWriteCanceled && !loss.happened()) {
        loss.setCancelled();
        reportCancel();
        return giveUp();
    }
    if (loss.cancelled()) {
        return reportCancel();
    }
    if (ready == -1) {
        dialogs()->critical(this, title, tr("The sensor is taking too long to initialize itself"));
        return giveUp();
    }
    if (ready == -2) {
        // A sensor that went away under the wait did not fail to support anything.
        if (loss.happened()) {
            reportLoss();
        } else {
            dialogs()->critical(this, title,
                                tr("The sensor's information could not be received.\nPlease "
                                   "check that your sensor supports area setting."));
        }
        return giveUp();
    }

    // The link came back while the page writes a setting (one that restarts the sensor): the
    // sensor only needs the protection state of the operating mode again.
    if (isSettingBeingWritten()) {
        if (ui->actionEdition->isChecked() && device.isProtectionState(false)) {
            liftProtection();
        } else if (ui->actionMonitoring->isChecked() && device.isNoProtectionState(false)) {
            device.setProtectionMode(AreaSensor::PROTECTION_MODE);
        }
        return true;
    }

    if (currentProfile().isEmpty()) {
        dialogs()->critical(this, title, tr("The connected sensor is not supported."));
        return giveUp();
    }
    if (!device.updateParameters()) {
        if (loss.cancelled()) {
            return reportCancel();
        }
        if (loss.happened()) {
            reportLoss();
            return giveUp();
        }
        dialogs()->critical(this, title, tr("The sensor's parameters could not be received."));
    }
    const bool distanceOnly = device.probeMeasurement();
    // A scan request that was refused or went unanswered says nothing of what the sensor can.
    if (loss.cancelled()) {
        return reportCancel();
    }
    if (loss.happened()) {
        reportLoss();
        return giveUp();
    }
    applicationSettingsDialog.setDistanceOnlyAvailable(distanceOnly);
    // The panels that take the sensor up on this notice (the map reads the sensor's, and takes
    // its model's form) wait with the sensor's tables.
    if (m_modelChangeHeld) {
        m_heldCommunication = true;
    } else {
        device.notifyCommunicationReady();
    }
    return true;
}

int MainWindow::waitForSensorReady(int tries, int intervalMs)
{
    readWriteCanceled = false;
    operationProgress().setTitle(tr("Waiting for sensor ready state..."),
                                 QString::fromLatin1(device.getInformation(false)->productName()));
    operationProgress().setDirection(OperationProgress::SENSOR_TO_PC);
    operationProgress().setMaximum(quint64(qMax(tries, 0)));

    int result = -1;
    bool shown = false;
    for (int attempt = 0; attempt <= tries;) {
        QCoreApplication::processEvents();
        if (readWriteCanceled || !device.updateInformation()) {
            result = -2;
            break;
        }
        if (device.isProtectionState(false) || device.isNoProtectionState(false) ||
            device.isErrorState(false)) {
            result = 0;
            break;
        }
        if (attempt >= kQuietAttempts && !shown) {
            operationProgress().show();
            shown = true;
        }
        ++attempt;
        operationProgress().setValue(quint64(attempt));
        waitFor(intervalMs);
    }
    operationProgress().hide();
    return result;
}

QJsonObject MainWindow::currentProfile()
{
    const QByteArray product = device.getInformation(false)->productName();
    return sensorProfileModel->profile(QString::fromLatin1(product), true);
}

void MainWindow::onSensorConnected()
{
    areaActionMenu->enableSensorActions();
    ui->actionReboot->setEnabled(true);
    ui->actionLogExtraction->setEnabled(true);
    ui->actionTimeSync->setEnabled(true);
    ui->actionSensor_Information->setEnabled(true);
    updateConnectionIcon(true);
    // The interface cannot change under a live link.
    ui->menuInterfaces->menuAction()->setEnabled(false);
    protectionLabel.show();
    if (ui->actionEdition->isChecked()) {
        const bool hasAreas = device.getInformation(false)->maxAreas() > 0;
        ui->actionRead->setEnabled(hasAreas);
        ui->actionWrite->setEnabled(hasAreas);
    }
}

void MainWindow::onSensorDisconnected()
{
    areaActionMenu->disableSensorActions();
    ui->actionReboot->setEnabled(false);
    ui->actionLogExtraction->setEnabled(false);
    ui->actionTimeSync->setEnabled(false);
    ui->actionSensor_Information->setEnabled(false);
    ui->actionRead->setEnabled(false);
    ui->actionWrite->setEnabled(false);
    updateConnectionIcon(false);
    ui->menuInterfaces->menuAction()->setEnabled(true);
    protectionLabel.hide();
    // These panels talk to the sensor: left open they would act on a link that is gone.
    if (m_sensorInformation) {
        m_sensorInformation->close();
    }
    if (m_timeSyncDialog) {
        m_timeSyncDialog->close();
    }
    if (m_logExtractorWidget) {
        m_logExtractorWidget->close();
    }
}
