#include <QApplication>
#include <QJsonObject>
#include <QTimer>
#include <algorithm>

#include "app/mainwindow.h"
#include "app/sensoridentity.h"
#include "framework/linkloss.h"
#include "platform/connectchord.h"
#include "platform/hostprobe.h"
#include "sensor/kivinformation.h"
#include "sensor/measurementworker.h"
#include "sensor/qzelconnection.h"
#include "sensor/serialportlist.h"
#include "sensor/serialportsource.h"
#include "ui_mainwindow.h"

// Tearing the link down: on the user's request, a lost link, a failed connect and an unplugged
// adapter. Whatever the cause, the measurement worker stops before the link is closed, so that
// no exchange is left running on a closed link.

namespace {

// How often ports that changed during an operation are looked at again until it is over.
constexpr int kPortsRecheckMs = 100;

}  // namespace

void MainWindow::connexionLost(QZelConnection* connection)
{
    // A link that found its sensor gone is torn down even under a setting's write: only a
    // reconnect the write itself asked for (a setting that moves the link) is let through.
    const QZelConnection::LossReason loss =
        connection ? connection->lossReason() : QZelConnection::NotLost;
    if (isSettingBeingWritten() && loss == QZelConnection::NotLost) {
        return;
    }
    // Lost, the link stays told until the next connection; taken down on request (a
    // disconnect, a reconnect asked for) while it still worked, nothing was lost; a failed
    // connect leaves what was told before. A sensor that restarts on the user's request drops
    // its link as it was asked to: that is a disconnect, not a loss.
    const bool restarting = connectionWidget.isLinkLossExpected();
    if (loss != QZelConnection::NotLost && restarting) {
        m_linkLoss = QZelConnection::NotLost;
    } else if (loss != QZelConnection::NotLost) {
        m_linkLoss = loss;
    } else if (connection && connection->isOpen()) {
        m_linkLoss = QZelConnection::NotLost;
    }
    // Taken down on request with the link still up (the last commands below may find it gone):
    // the user lets this sensor go now.
    const bool letGo = loss == QZelConnection::NotLost && connection && connection->isOpen();
    // Said once the window shows the sensor gone.
    QString tellProtectionOwed;
    if (device.connection()) {
        // A log download talks on the link from a thread of its own: it ends first.
        if (m_logExtractorWidget) {
            m_logExtractorWidget->downloader().stop();
        }
        device.measurementWorker()->stopMeasurement();
        // A sensor let go while it simulates goes on simulating with no window left to end
        // it, its outputs not following what it detects: it ends while the link still works,
        // whether or not the panel that set it is still open (a simulated fault closes it).
        // A disconnect asked for inside an exchange's wait, where the end would be refused, is
        // put off until that exchange is over (see ConnectionWidget::disconnectLink).
        if (loss == QZelConnection::NotLost && connection && connection->isOpen() &&
            simulationWidget &&
            (ui->simulationDock->isVisible() || simulationWidget->isSimulationEndOwed() ||
             device.isSimulationActive())) {
            simulationWidget->endSimulation();
        }
        const QZelConnection* lostLink = connection ? connection : device.connection();
        const QString address = linkAddress(lostLink);
        const QString identity = sensorIdentityOf(lostLink);
        device.close();
        // Read before the link goes: afterwards the product's tables stand in for the sensor's.
        const bool unprotected = mayBeUnprotected();
        QString notGivenBack = LinkLoss::causeText(QZelConnection::FarEndGone);
        if (device.isConnected() && unprotected) {
            // A network sensor that is really gone would hold the interface for a whole reply
            // time-out: it is asked first whether it is still there. Not so a sensor let go
            // while its link works: it answered a moment ago, and a network that drops or
            // delays the ping (a firewall, a slow route) left it unguarded, told as a lost link.
            const bool network =
                connection && connection->type() == QZelConnection::EthernetConnectionType;
            if (!network || letGo || pingHost(QString::fromLatin1(connection->name()))) {
                const LinkLoss protecting(&device);
                if (device.setProtectionMode(AreaSensor::PROTECTION_MODE)) {
                    m_liftUnanswered = false;
                    m_giveBackOwed = false;
                } else {
                    notGivenBack = protecting.happened() ? protecting.cause()
                                                         : tr("the sensor refused the command");
                }
            }
        }
        if (device.isConnected() && device.isProtectionState(false) && !m_liftUnanswered) {
            m_protectionOwed.remove(identity);
        } else if (unprotected && !restarting) {
            // A link gone with the sensor unguarded (a pulled cable, a protection the sensor
            // refused) leaves it so after the window: a later close says it before it goes,
            // even with another sensor connected by then. A sensor restarting on the user's
            // request comes back protected by itself.
            m_protectionOwed.insert(identity, address);
            // Let go on request, the user hears of it now, before they turn to another sensor
            // and forget this one. A close tells it with its own question, and a window that
            // has gone tells nothing more.
            if (letGo && m_closeStep == NotClosing && isVisible()) {
                tellProtectionOwed = protectionNotGivenBackText({address}, notGivenBack);
            }
        }
        // What the sensor may have been left in is kept above, by its identity.
        m_liftUnanswered = false;
        m_giveBackOwed = false;
        device.removeConnection();
        m_connectedIdentity.clear();
        if (connection) {
            connection->close();
        }
    }
    if (logRecorderWidget) {
        logRecorderWidget->stopRecording();
    }
    // What the sensor last held stays as the reference of the marks; nothing more is known of it.
    m_record.sensorGone();

    // The product's tables from its profile stand in for the sensor's from now on. Taking them
    // in touches every area, which is no edit that would take a transfer's marks away.
    const QJsonObject profile = currentProfile();
    if (!profile.isEmpty()) {
        areaTableModel->lockErrorState();
        device.loadInformation(profile.value(QStringLiteral("information")).toString().toLatin1());
        device.loadParameters(profile.value(QStringLiteral("parameters")).toString().toLatin1());
        areaTableModel->unlockErrorState();
    }
    // A link that was lost keeps the marks of the areas a transfer left half written (the
    // transfer sets them, before or after this): they say what the sensor holds, until it is
    // read again.
    if (m_linkLoss == QZelConnection::NotLost &&
        (!sensorAreaManager || !sensorAreaManager->isTransferring())) {
        areaTableModel->clearErrors();
        m_record.doubtsCleared();
    }

    if (ui->actionMonitoring->isChecked()) {
        setDisconnectedMonitoringState();
    } else {
        setDisconnectedEditionState();
    }
    selectedArea = -1;
    // The last scan and the lamps it lit are no longer what the sensor sees.
    clearMeasurementDisplays();
    showLinkState();
    updateProtectionIcon();
    updateSdCardIcon();
    // The profile's tables may equal what the sensor's left, and then tell no change: the title
    // kept the mode the sensor's protection spoke for, and the status bar its serial number.
    // While another model's tables are held back, the hold's end shows the project's own.
    if (!m_modelChangeHeld) {
        updateWindowTitle();
        updateSensorIdentityText();
    }
    if (!tellProtectionOwed.isEmpty()) {
        dialogs()->warn(this, QApplication::applicationName(), tellProtectionOwed);
    }
}

QString MainWindow::linkAddress(const QZelConnection* link)
{
    if (!link) {
        return QString();
    }
    const QString name = QString::fromLatin1(link->name());
    return link->type() == QZelConnection::EthernetConnectionType
               ? name + QLatin1Char(':') + QString::number(link->extra())
               : name;
}

QString MainWindow::sensorIdentityOf(const QZelConnection* link)
{
    if (!link) {
        return QString();
    }
    if (link == device.connection() && !m_connectedIdentity.isEmpty()) {
        return m_connectedIdentity;
    }
    return sensorIdentity(QByteArray(), QByteArray(), normalisedLinkAddress(*link));
}

QStringList MainWindow::protectionOwedElsewhere()
{
    const QString here = device.isConnected() ? sensorIdentityOf(device.connection()) : QString();
    QStringList addresses;
    for (auto it = m_protectionOwed.cbegin(); it != m_protectionOwed.cend(); ++it) {
        if (it.key() != here) {
            addresses.append(it.value());
        }
    }
    return addresses;
}

void MainWindow::connexionLost()
{
    connexionLost(nullptr);
}

void MainWindow::connexionError(QString)
{
    if (isSettingBeingWritten()) {
        return;
    }
    // The loss refreshes the indicators as well.
    connexionLost();
}

void MainWindow::devicePortsChanged()
{
    // The watcher tells from a timer, which runs inside the wait for an answer as well: the link
    // closed there would go from under the exchange that waits on it, and the box would open in
    // the middle of that wait. A log download exchanges from a thread of its own, which would
    // find the link closed under its exchange. An adapter really pulled out ends the wait or
    // the download by itself, as a lost link; the ports are looked at again once they are over.
    if (isSensorOperationRunning() || isSensorWorkRunning()) {
        QTimer::singleShot(kPortsRecheckMs, this, &MainWindow::devicePortsChanged);
        return;
    }
    QZelConnection* link = device.connection();
    if (device.isConnected() && link && link->type() == QZelConnection::SerialConnectionType) {
        const std::vector<SerialPortEntry> ports =
            m_platform.serialPorts ? m_platform.serialPorts->ports() : listSerialPorts();
        const QByteArray name = link->name();
        const bool listed =
            std::any_of(ports.begin(), ports.end(),
                        [&name](const SerialPortEntry& entry) { return entry.port == name; });
        if (!listed) {
            // The worker may be inside an exchange on this very link: it stops, and the device
            // lets go of the link, before the link is closed under it.
            device.measurementWorker()->stopMeasurement();
            device.close();
            link->close();
            device.removeConnection();
            connectionWidget.disconnectSensor();
            connexionLost();
            dialogs()->warn(this, QApplication::applicationName(),
                            tr("The sensor is unpluged from the computer.\nThe application is "
                               "closing the connection."));
        }
    }
    serialConnectionWidget.rescanPressed();
    welcomeDialog.rescanPressed();
}

bool MainWindow::isConnectChordHeld() const
{
    return m_platform.connectChord && m_platform.connectChord->isHeld();
}

bool MainWindow::pingHost(const QString& host) const
{
    return m_platform.hostProbe && m_platform.hostProbe->answers(host);
}

bool MainWindow::isSettingBeingWritten() const
{
    return settingsWidget && settingsWidget->isWritingSetting();
}
