#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QLayout>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>

#include "app/mainwindow.h"
#include "framework/linkloss.h"
#include "framework/taskbarprogress.h"
#include "plot/viewlayerwidget.h"
#include "sensor/exchangesequence.h"
#include "sensor/measurementlocker.h"
#include "sensor/measurementworker.h"
#include "sensor/qzelconnection.h"
#include "ui_mainwindow.h"

// The live measurement's start and stop, and the switch between edition mode (the sensor out of
// protection, areas editable) and monitoring mode (the sensor protecting, areas followed).

void MainWindow::measurementStarted()
{
    selectedArea = -1;
    measurementTimer.restart();

    measurementPlotWidget.setRangesVisible(ui->actionDistance->isChecked());
    measurementPlotWidget.setLevelsVisible(ui->actionIntensity->isChecked());
    measurementPlotWidget.setPlotPlygonOrPoint(applicationSettingsDialog.isDistancePlotPolygon());
    measurementPlotWidget.setErrorRangeAsZero(applicationSettingsDialog.isErrorStepAsZero());
    busyLabel.show();

    // A replay drives this slot too; only the live measurement is what Play stands for.
    if (device.measurementWorker()->isRunning()) {
        ui->actionReplay->setChecked(false);
        const QSignalBlocker blocker(ui->actionPlay);
        ui->actionPlay->setChecked(true);
        if (m_platform.taskbar) {
            m_platform.taskbar->setThumbnailButtonEnabled(TaskbarProgress::PlayButton, false);
            m_platform.taskbar->setThumbnailButtonEnabled(TaskbarProgress::StopButton, true);
        }
        ui->actionReplay->setEnabled(false);
        ui->logPlayerDock->hide();
    }
    if (m_platform.taskbar) {
        m_platform.taskbar->setBusy();
    }
}

void MainWindow::measurementStopped()
{
    clearMeasurementDisplays();
    if (ui->actionMonitoring->isChecked()) {
        if (areaView) {
            areaView->setArea({});
        }
        if (viewLayerWidget) {
            viewLayerWidget->setLayersActive(false);
        }
    }
    busyLabel.hide();
    // What the scans said goes with them; a lost link stays told.
    setStatusErrorText(linkLossText());

    const QSignalBlocker blocker(ui->actionPlay);
    ui->actionPlay->setChecked(false);
    if (m_platform.taskbar) {
        m_platform.taskbar->setThumbnailButtonEnabled(TaskbarProgress::PlayButton, true);
        m_platform.taskbar->setThumbnailButtonEnabled(TaskbarProgress::StopButton, false);
    }
    ui->actionReplay->setEnabled(true);
    if (m_platform.taskbar) {
        m_platform.taskbar->setProgressVisible(false);
    }
}

// The worker's own started and stopped signals set the checked state and the buttons; here the
// action is only kept from being pressed again meanwhile.
void MainWindow::playActivated(bool state)
{
    ui->actionPlay->setEnabled(false);
    if (state) {
        if (device.isConnected()) {
            ui->actionReplay->setChecked(false);
            ui->actionReplay->setEnabled(false);
            device.measurementWorker()->startMeasurement();
        } else {
            busyLabel.hide();
        }
    } else {
        device.measurementWorker()->stopMeasurement();
        ui->actionReplay->setEnabled(true);
    }
    ui->actionPlay->setEnabled(true);
}

void MainWindow::editionModeToggled(bool state)
{
    if (!state || m_restoringMode || !confirmNotRecording()) {
        return;
    }
    keepWidthAfterModeSwitch();
    ui->actionEdition->setEnabled(false);
    ui->actionMonitoring->setEnabled(false);
    if (device.isConnected()) {
        // The protection command must not cross a scan request of the worker.
        const QString operation = tr("Switching to edition mode");
        const ExchangeSequence sequence(&device, operation, true);
        MeasurementLocker locker(device.measurementWorker());
        const LinkLoss loss(&device);
        // The sensor stops simulating before it leaves its protection.
        if (ui->simulationDock->isVisible() || device.isSimulationActive() ||
            (simulationWidget && simulationWidget->isSimulationEndOwed())) {
            finishSimulation();
        }
        if (ui->ioDock->isVisible()) {
            ui->ioDock->close();
        }
        bool lifted = false;
        bool liftUnanswered = false;
        if (device.isProtectionState(false)) {
            lifted = liftProtection();
            liftUnanswered = !lifted && (device.owesReply("PD") || m_liftUnanswered);
        }
        // A Cancel while the sensor was leaving its protection calls the switch off: the
        // protection it gave up for the switch is given back, as a Cancel before it would have
        // left it. A switch whose answer the user stopped waiting for may have been made all
        // the same; so may one whose state read was cut short.
        const bool cancelled = loss.cancelled();
        // So is one the sensor took and did not answer in time on a link that still works.
        const bool late = !cancelled && !loss.happened() && liftUnanswered;
        bool givenBack = true;
        if ((cancelled || late) &&
            (device.isNoProtectionState(false) || lifted || liftUnanswered)) {
            givenBack = device.setProtectionMode(AreaSensor::PROTECTION_MODE);
            if (givenBack) {
                m_liftUnanswered = false;
                m_giveBackOwed = false;
            }
        }
        // A link lost on the way leaves the window in monitoring mode whatever the sensor's last
        // answer said: it cannot edit a sensor it no longer reaches, and the protection the
        // sensor gave up is owed to it when the link is taken up again.
        const bool linkLost = loss.happened() && !loss.cancelled();
        if (linkLost || (!device.isErrorState(false) && !device.isNoProtectionState(false))) {
            // The title says the mode the window stays in while the box stands.
            setModeActions(false);
            if (cancelled) {
                // Still a cancel when the sensor went silent while it was given its protection
                // back; what that left unconfirmed is said after it.
                QString text = LinkLoss::cancelledText(operation) + QLatin1Char('\n');
                if (givenBack) {
                    text +=
                        tr("The sensor keeps its protection, and the window stays in "
                           "monitoring mode.");
                } else if (linkLost) {
                    text += tr("The sensor's protection could not be confirmed given back: %1.")
                                .arg(loss.cause()) +
                            QLatin1Char('\n') +
                            tr("The window stays in monitoring mode and gives the sensor its "
                               "protection back when the link is taken up again.");
                } else {
                    text += tr("The sensor's protection could not be confirmed given back: %1.")
                                .arg(tr("the sensor refused the command")) +
                            QLatin1Char('\n') + tr("The window stays in monitoring mode.");
                }
                loss.report(dialogs(), this, text);
            } else {
                // What the sensor was left in, and what the window does about it.
                QString text =
                    tr("The application could not switch to Edition mode.") + QLatin1Char('\n');
                const QString givesBack =
                    tr("The window stays in monitoring mode and gives the sensor its protection "
                       "back when the link is taken up again.");
                if (linkLost && lifted) {
                    text += tr("The sensor left its protection, and then %1.").arg(loss.cause()) +
                            QLatin1Char('\n') + givesBack;
                } else if (linkLost && liftUnanswered) {
                    text += tr("Whether the sensor left its protection is not known: %1.")
                                .arg(loss.cause()) +
                            QLatin1Char('\n') + givesBack;
                } else if (linkLost) {
                    text += tr("The sensor was not asked to leave its protection: %1.")
                                .arg(loss.cause()) +
                            QLatin1Char('\n') + tr("The window stays in monitoring mode.");
                } else if (late && givenBack) {
                    text +=
                        tr("The sensor did not answer in time and was given its protection "
                           "back; the window stays in monitoring mode.");
                } else if (late) {
                    text += tr("Whether the sensor left its protection is not known: it did not "
                               "answer.") +
                            QLatin1Char('\n') +
                            tr("The window stays in monitoring mode and asks the sensor again to "
                               "take its protection back.");
                } else {
                    text +=
                        tr("The sensor refused the command and keeps its protection; the "
                           "window stays in monitoring mode.");
                }
                dialogs()->critical(this, QApplication::applicationName(), text);
            }
            ui->actionEdition->setEnabled(true);
            ui->actionMonitoring->setEnabled(true);
            // Checked above without its switch, monitoring mode is entered now that the box is
            // answered: a sensor left out of its protection is given it back there.
            monitoringModeToggled(true);
            return;
        }
        setConnectedEditionState();
        if (cancelled && !givenBack) {
            // The sensor refused its protection back and edits as the window now does: the
            // switch stands, and the Cancel that did not undo it is told.
            enterEditionMode();
            ui->actionEdition->setEnabled(true);
            ui->actionMonitoring->setEnabled(true);
            loss.report(dialogs(), this,
                        LinkLoss::cancelledText(operation) + QLatin1Char('\n') +
                            tr("The sensor refused to take its protection back and stays out of "
                               "it; the window is in edition mode."));
            return;
        }
    } else {
        setDisconnectedEditionState();
    }
    enterEditionMode();
    ui->actionEdition->setEnabled(true);
    ui->actionMonitoring->setEnabled(true);
}

// The panels of one mode go and the dock of the other comes in the same turn, and the window
// grew to hold both; it never shrank back, and on a small screen the plot and the settings
// ended up beyond its edge. The growth comes when the layout settles, or later still when the
// window system confirms it, so both are watched for a moment.
void MainWindow::keepWidthAfterModeSwitch()
{
    widthBeforeModeSwitch = width();
    modeSwitchClock.start();
    QTimer::singleShot(0, this, &MainWindow::restoreWidthAfterModeSwitch);
}

void MainWindow::restoreWidthAfterModeSwitch()
{
    constexpr qint64 kSettlingMs = 2000;
    if (widthBeforeModeSwitch < 0 || modeSwitchClock.elapsed() > kSettlingMs || isMaximized() ||
        isFullScreen()) {
        return;
    }
    // A panel hidden inside another does not tell the layouts above it, which keep the
    // minimum they had with it: every size is taken afresh.
    for (QWidget* each : findChildren<QWidget*>()) {
        each->updateGeometry();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (QLayout* frame = layout()) {
        frame->activate();
    }
    // A dock the new mode brings beside those that stay (the edition controls beside the
    // settings) takes its width from the plot: the window keeps, or grows to, the width that
    // leaves the plot room to draw in, as far as the screen allows. Held to the width it had,
    // it left the plot a strip.
    int plotRoom = 0;
    if (const QScreen* screen = this->screen()) {
        const int frame = frameGeometry().width() - width();
        plotRoom = qMin(width() - ui->plotVewWidget->width() + kUsablePlotWidth,
                        screen->availableGeometry().width() - frame);
    }
    const int wanted = std::max({widthBeforeModeSwitch, minimumSizeHint().width(), plotRoom});
    if (width() != wanted) {
        resize(wanted, height());
    }
}

bool MainWindow::confirmNotRecording()
{
    if (!logRecorderWidget || !logRecorderWidget->isRecording()) {
        return true;
    }
    // Back through the mode group, which otherwise took Edition for the checked one and left
    // both checked at the next switch, and with the title in step before the box comes up;
    // monitoring mode is kept as it is, not entered again.
    setModeActions(false);
    dialogs()->critical(this, QApplication::applicationName(),
                        tr("You are recording sensor data output.\nPlease stop recording before "
                           "moving to the Edition Mode."));
    return false;
}

void MainWindow::setModeActions(bool edition)
{
    const QScopedValueRollback<bool> restoring(m_restoringMode, true);
    (edition ? ui->actionEdition : ui->actionMonitoring)->setChecked(true);
}

void MainWindow::monitoringModeToggled(bool state)
{
    if (!state || m_restoringMode) {
        return;
    }
    if (device.isErrorState(false)) {
        leaveMonitoringOnError();
        return;
    }
    keepWidthAfterModeSwitch();
    ui->actionMonitoring->setEnabled(false);
    ui->actionEdition->setEnabled(false);
    const int editedArea = selectedArea;
    selectedArea = -1;
    if (device.isConnected()) {
        // Entered from a cancelled switch to edition mode, whose box told that Cancel already.
        const bool cancelledBefore = device.exchangeGate().isCancelled();
        const QString operation = tr("Switching to monitoring mode");
        const ExchangeSequence sequence(&device, operation, true);
        MeasurementLocker locker(device.measurementWorker());
        const LinkLoss loss(&device);
        // A sensor that may have taken an unanswered request to leave its protection is given
        // it back as well.
        bool answered = true;
        if (mayBeUnprotected()) {
            if (device.setProtectionMode(AreaSensor::PROTECTION_MODE)) {
                m_liftUnanswered = false;
                m_giveBackOwed = false;
            } else {
                answered = !device.lastStatus().isEmpty();
            }
        }
        const bool linkLost = loss.happened() && !loss.cancelled();
        const bool cancelled = loss.cancelled() && !cancelledBefore;
        // A sensor that confirmed its protection before the link went is in monitoring mode,
        // and the link's loss is told where every loss is.
        if (device.isProtectionState(false)) {
            if (areaView) {
                areaView->setArea({});
            }
            enterMonitoringMode();
            setConnectedMonitoringState();
            if (cancelled) {
                // The Cancel came once the sensor had confirmed its protection: nothing was
                // left to stop, and the user hears so.
                ui->actionMonitoring->setEnabled(true);
                ui->actionEdition->setEnabled(true);
                loss.report(dialogs(), this,
                            LinkLoss::cancelledText(operation) + QLatin1Char('\n') +
                                tr("The sensor had already taken its protection back: the "
                                   "window is in monitoring mode."));
            }
        } else if (linkLost) {
            // A window that no longer reaches the sensor cannot edit it: it monitors, and the
            // protection is owed to the sensor when the link is taken up again, as after a
            // switch to edition mode cut short.
            if (areaView) {
                areaView->setArea({});
            }
            enterMonitoringMode();
            setDisconnectedMonitoringState();
            ui->actionMonitoring->setEnabled(true);
            ui->actionEdition->setEnabled(true);
            // The title says the mode the window is in while the box stands.
            updateWindowTitle();
            dialogs()->critical(
                this, QApplication::applicationName(),
                tr("The sensor could not be set to monitoring mode.") + QLatin1Char('\n') +
                    tr("Whether the sensor took its protection back is not known: %1.")
                        .arg(loss.cause()) +
                    QLatin1Char('\n') +
                    tr("The window is in monitoring mode and gives the sensor its protection "
                       "back when the link is taken up again."));
            return;
        } else {
            // The title says the mode the window stays in while the box stands.
            setModeActions(true);
            QString text = cancelled ? LinkLoss::cancelledText(operation)
                                     : tr("The sensor could not be set to monitoring mode.");
            text += QLatin1Char('\n');
            if (!answered) {
                text += tr("Whether the sensor took its protection back is not known: it did "
                           "not answer.") +
                        QLatin1Char('\n') +
                        tr("The window stays in edition mode and gives the sensor its protection "
                           "back at the next switch to monitoring mode, a disconnect or the end "
                           "of the program.");
            } else {
                text +=
                    tr("The sensor refused to take its protection back and stays out of it; "
                       "the window stays in edition mode.");
            }
            if (cancelled) {
                loss.report(dialogs(), this, text);
            } else {
                dialogs()->warn(this, QApplication::applicationName(), text);
            }
            // Back in the edition state the window never left, without asking the sensor to
            // leave its protection again: it left it for the edition and has not confirmed
            // taking it back. Counted out of it, it is given it back when the window leaves it.
            selectedArea = editedArea;
            setConnectedEditionState();
            if (!m_editionEntered) {
                // Come from a switch to edition mode whose undoing the sensor refused: it is out
                // of its protection, and the window edits it.
                enterEditionMode();
            }
            ui->actionMonitoring->setEnabled(true);
            ui->actionEdition->setEnabled(true);
            return;
        }
    } else {
        if (areaView) {
            areaView->setArea({});
        }
        enterMonitoringMode();
        setDisconnectedMonitoringState();
    }
    ui->actionMonitoring->setEnabled(true);
    ui->actionEdition->setEnabled(true);
}

bool MainWindow::liftProtection()
{
    // Only a request that went out may have been taken: one refused before it reached the link
    // leaves the sensor as it was.
    bool sent = false;
    QMetaObject::Connection watching;
    if (QZelConnection* link = device.connection()) {
        watching = connect(
            link, &QZelConnection::dataSent, this,
            [&sent](const QByteArray& data) {
                if (data.startsWith("#PD")) {
                    sent = true;
                }
            },
            Qt::DirectConnection);
    }
    const bool lifted = device.setProtectionMode(AreaSensor::NON_PROTECTION_MODE);
    disconnect(watching);
    if (lifted || !device.lastStatus().isEmpty()) {
        // Answered: the state the sensor confirmed (or kept, refusing) is what the table says.
        m_liftUnanswered = false;
    } else if (sent) {
        m_liftUnanswered = true;
        // The title says the sensor may be out of its protection.
        updateWindowTitle();
    }
    return lifted;
}

bool MainWindow::restoreProtection()
{
    if (!device.setProtectionMode(AreaSensor::PROTECTION_MODE)) {
        // Monitoring mode keeps the sensor protected: the give-back stays owed. A refused one
        // went unnoticed by the next write, which found the sensor already out of its
        // protection and left it so.
        if (ui->actionMonitoring->isChecked()) {
            m_giveBackOwed = true;
        }
        return false;
    }
    m_liftUnanswered = false;
    m_giveBackOwed = false;
    updateWindowTitle();
    return true;
}

bool MainWindow::mayBeUnprotected()
{
    return device.isNoProtectionState(false) || m_liftUnanswered;
}

bool MainWindow::owesProtection()
{
    return m_giveBackOwed && device.isConnected() && ui->actionMonitoring->isChecked() &&
           mayBeUnprotected();
}
