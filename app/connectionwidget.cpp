#include "app/connectionwidget.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QScopedValueRollback>
#include <QSettings>
#include <QThread>

#include "app/ethernetconnectionwidget.h"
#include "app/serialconnectionwidget.h"
#include "framework/linkloss.h"
#include "framework/waitfor.h"
#include "platform/serialportnames.h"
#include "platform/userconfiglocation.h"
#include "sensor/kivdevice.h"
#include "sensor/systemserialportsource.h"

const QString ConnectionWidget::kSensorTag = QStringLiteral(" [Tavrin]");

namespace {

const QString kRetriesKey = QStringLiteral("ConnectionRetries");
constexpr int kDefaultRetries = 20;

}  // namespace

ConnectionWidget::ConnectionWidget(QWidget* parent, std::shared_ptr<SerialPortSource> ports)
    : SkarnelPlugin(parent)
    , m_ports(ports ? std::move(ports) : std::make_shared<SystemSerialPortSource>())
{
    wireLink(m_serialConnection);
    wireLink(m_ethernetConnection);
    m_farEndCheck.setInterval(kFarEndCheckMs);
    connect(&m_farEndCheck, &QTimer::timeout, this, &ConnectionWidget::checkFarEnds);
    m_farEndCheck.start();
    m_reconnectPoll.setSingleShot(true);
    m_reconnectPoll.setInterval(kReconnectPollMs);
    connect(&m_reconnectPoll, &QTimer::timeout, this, &ConnectionWidget::reconnectWhenIdle);
    m_disconnectPoll.setSingleShot(true);
    m_disconnectPoll.setInterval(kReconnectPollMs);
    connect(&m_disconnectPoll, &QTimer::timeout, this, &ConnectionWidget::disconnectWhenIdle);
    connect(&m_serialConnection, &QZelConnection::disconnected, this,
            &ConnectionWidget::disconnectSerial);
    // Direct, so that a loss is told with the session it happened in, whichever thread
    // noticed it; the handling itself always runs here.
    connect(&m_serialConnection, &QZelConnection::connectionLost, this,
            &ConnectionWidget::lostSerial, Qt::DirectConnection);
    connect(&m_ethernetConnection, &QZelConnection::disconnected, this,
            &ConnectionWidget::disconnectEthernet);
    connect(&m_ethernetConnection, &QZelConnection::connectionLost, this,
            &ConnectionWidget::lostEthernet, Qt::DirectConnection);
    connect(&m_serialConnection, &QZelConnection::extraChanged, this,
            &ConnectionWidget::baudrateChanged);
}

ConnectionWidget::~ConnectionWidget() = default;

void ConnectionWidget::wireLink(QZelConnection& link)
{
    // A sensor whose link closed is gone at once, and one that owes an answer for a whole reply
    // time-out is gone, not slow.
    link.setLossDetection(KivDevice::kReplyTimeout);
    // While the interface thread waits for an answer, the window still repaints and its timers
    // run; what the user does waits until the exchange is over. Behind a progress overlay the
    // user can only press its Cancel, which is taken at once: a slow sensor is cancelled while
    // it is slow, not after.
    link.setWaitingHook([this] {
        if (!m_sinceKeptAlive.isValid() || m_sinceKeptAlive.elapsed() >= kKeepAliveMs) {
            const bool overlay =
                qobject_cast<OperationProgress*>(QApplication::activeModalWidget()) != nullptr;
            QCoreApplication::processEvents(overlay ? QEventLoop::AllEvents
                                                    : QEventLoop::ExcludeUserInputEvents);
            m_sinceKeptAlive.start();
        }
    });
    connect(&link, &QZelConnection::error, this, &SkarnelPlugin::error);
    connect(&link, &QZelConnection::warning, this, &SkarnelPlugin::warning);
    connect(&link, &QZelConnection::information, this, &SkarnelPlugin::information);
    connect(&link, qOverload<QString, bool>(&QZelConnection::performance), this,
            qOverload<const QString&, bool>(&SkarnelPlugin::performance));
    connect(&link, qOverload<QString, qlonglong>(&QZelConnection::performance), this,
            qOverload<const QString&, qlonglong>(&SkarnelPlugin::performance));
    connect(&link, qOverload<QString>(&QZelConnection::performance), this,
            qOverload<const QString&>(&SkarnelPlugin::performance));
}

QString ConnectionWidget::title() const
{
    return tr("Connection manager");
}

void ConnectionWidget::connectByType(ConnectionType type)
{
    if (type == SERIAL_CONNECTION && m_serialWidget) {
        listPortsIfUnlisted();
        m_serialWidget->connectPressed();
    } else if (type == ETHERNET_CONNECTION && m_ethernetWidget) {
        m_ethernetWidget->connectPressed();
    }
}

QStringList ConnectionWidget::availablePorts(const QString& tag, const SerialPortSource& ports)
{
    QStringList entries;
    for (const SerialPortEntry& port : ports.ports()) {
        const bool sensor = port.description.toLower().contains(QLatin1String("zel series")) ||
                            port.manufacturer.toLower().contains(QLatin1String("tavrin"));
        const QString name = QString::fromLocal8Bit(port.port);
        if (!isSerialPortName(name)) {
            continue;
        }
        entries.append(sensor ? name + tag : name);
    }
    return entries;
}

void ConnectionWidget::setEthernetConnection(EthernetConnectionWidget* con)
{
    m_ethernetWidget = con;
    if (!con) {
        return;
    }
    con->setPort(EthernetConnectionWidget::kDefaultPort);
    con->setPortVisible(false);
    connect(con, &EthernetConnectionWidget::connectRequest, this,
            &ConnectionWidget::ethernetConnectPressed, Qt::UniqueConnection);
    connect(&m_ethernetConnection, &QZelConnection::nameChanged, con,
            &EthernetConnectionWidget::setAddress, Qt::UniqueConnection);
}

void ConnectionWidget::setSerialConnection(SerialConnectionWidget* con, PortListing listing)
{
    m_serialWidget = con;
    m_portsListed = false;
    if (listing == PortListing::Now) {
        rescanPressed();
    }
    if (!con) {
        return;
    }
    connect(con, &SerialConnectionWidget::rescanRequest, this, &ConnectionWidget::rescanPressed,
            Qt::UniqueConnection);
    connect(con, &SerialConnectionWidget::connectRequest, this,
            &ConnectionWidget::serialConnectPressed, Qt::UniqueConnection);
    connect(&m_serialConnection, &QZelConnection::nameChanged, con,
            &SerialConnectionWidget::selectDevice, Qt::UniqueConnection);
}

void ConnectionWidget::setDeviceName(const QByteArray& name)
{
    if (m_serialWidget) {
        rescanPressed();
        m_serialWidget->selectDevice(name);
    }
}

void ConnectionWidget::setBauderate(long baud)
{
    if (m_serialWidget) {
        m_serialWidget->setBaudrate(baud);
    }
}

void ConnectionWidget::setAddress(const QByteArray& port)
{
    if (m_ethernetWidget) {
        m_ethernetWidget->setAddress(port);
    }
}

void ConnectionWidget::setPort(ushort port)
{
    if (m_ethernetWidget) {
        m_ethernetWidget->setPort(port);
    }
}

void ConnectionWidget::disconnectSensor()
{
    for (QZelConnection* link : {static_cast<QZelConnection*>(&m_serialConnection),
                                 static_cast<QZelConnection*>(&m_ethernetConnection)}) {
        m_settledLoss.insert(link, link->session());
    }
    cancelReconnect();
    if (!m_currentConnection) {
        return;
    }
    if (m_currentConnection->type() == QZelConnection::SerialConnectionType) {
        disconnectSerial();
    } else if (m_currentConnection->type() == QZelConnection::EthernetConnectionType) {
        disconnectEthernet();
    }
}

void ConnectionWidget::setLoadingSatatus(QLabel* loadingStatus)
{
    m_loadingStatus = loadingStatus;
}

void ConnectionWidget::setRetryEnabled(bool retryEnabled)
{
    m_retryEnabled = retryEnabled;
    if (!retryEnabled) {
        // The link lost stays lost, as it was, for the user who calls the close off.
        QZelConnection* waiting = m_reconnectLink;
        const bool afterLoss = waiting && m_reconnectFollowsLoss && !m_restartWait;
        QZelConnection* left = afterLoss ? waiting : m_lossLeftDown.data();
        cancelReconnect();
        m_lossLeftDown = left;
        return;
    }
    // A loss that came while retrying was off (a close the user then called off) left the link
    // down with nothing to take it up again: the window stayed without its sensor, which may
    // still wait for what the window owes it.
    QZelConnection* left = m_lossLeftDown;
    m_lossLeftDown.clear();
    if (retryEnabled && left && !left->isOpen() && !m_reconnectLink) {
        // From the event loop: the one who turned it on goes on first.
        m_reconnectLink = left;
        m_reconnectFollowsLoss = true;
        m_reconnectPoll.start(0);
    }
}

void ConnectionWidget::setSilentMode(bool silentMode)
{
    m_silentMode = silentMode;
}

void ConnectionWidget::listPortsIfUnlisted()
{
    if (!m_portsListed) {
        rescanPressed();
    }
}

void ConnectionWidget::rescanPressed()
{
    if (!m_serialWidget) {
        return;
    }
    m_portsListed = true;
    const QStringList ports = availablePorts(kSensorTag, *m_ports);
    m_serialWidget->setPortList(ports);
    if (!ports.isEmpty()) {
        emit connexionAvailable();
    }
}

void ConnectionWidget::serialConnectPressed(bool connection, const QByteArray& device, long baude)
{
    if (connection) {
        connectLink(m_serialConnection, device, baude);
    } else {
        disconnectLink(m_serialConnection);
    }
}

void ConnectionWidget::ethernetConnectPressed(bool connection, const QByteArray& device,
                                              ushort port)
{
    if (connection) {
        connectLink(m_ethernetConnection, device, port);
    } else {
        disconnectLink(m_ethernetConnection);
    }
}

void ConnectionWidget::connectLink(QZelConnection& link, const QByteArray& name, long extra)
{
    // A connect asked for now takes the place of one that waited, and of a loss of the session
    // before that is still to be taken up.
    cancelReconnect();
    m_settledLoss.insert(&link, link.session());
    m_lossExpected = false;
    const QScopedValueRollback<int> connecting(m_connecting, m_connecting + 1);
    setLoadingVisible(true);
    const bool opened = attemptOpen(link, name, extra);
    if (opened) {
        deviceConnected(&link);
    } else {
        deviceConnectFailed(&link);
    }
    setLoadingVisible(false);
}

bool ConnectionWidget::attemptOpen(QZelConnection& link, const QByteArray& name, long extra)
{
    const QSettings settings(userSettingsFilePath(), QSettings::IniFormat);
    int attempts = settings.value(kRetriesKey, kDefaultRetries).toInt();
    // A sensor that restarts is tried for as long as its restart may take, however few attempts
    // a connect is otherwise given.
    const bool afterRestart = m_reconnectingAfterRestart;
    if (afterRestart) {
        const qint64 left = m_restartTryingMs - m_restartClock.elapsed();
        attempts = qMax<qint64>(attempts, left / kAttemptIntervalMs + 1);
    }
    if (!m_silentMode) {
        showProgress(afterRestart ? restartTitle() : tr("Connecting to sensor..."),
                     OperationProgress::SENSOR_TO_PC, quint64(qMax(attempts, 1)), true, true);
    }
    // Cleared here as well: a silent connect shows no overlay, but an earlier Cancel must not
    // stop it.
    canceled = false;
    bool opened = false;
    int failed = 0;
    while (failed < attempts) {
        QCoreApplication::processEvents();
        if (canceled) {
            break;
        }
        if (link.open(name, extra)) {
            opened = true;
            break;
        }
        // The free function, which keeps the interface alive, not the link's own sleep.
        waitFor(kAttemptIntervalMs);
        ++failed;
        if (!m_silentMode) {
            progressOverlay().setValue(quint64(failed));
        }
    }
    if (!m_silentMode) {
        hideProgress();
    }
    return opened;
}

void ConnectionWidget::disconnectLink(QZelConnection& link)
{
    // The user ends the session: a loss it had is no longer to be taken up.
    m_settledLoss.insert(&link, link.session());
    cancelReconnect();
    // Asked for from a timer or a queued call that an exchange's wait runs: closed there, the
    // link cut that exchange short, and what letting the sensor go still asks of it (the end
    // of a simulation, its protection) was refused inside the wait and lost with the link.
    if (link.isOpen() && m_exchangeWaiting && m_exchangeWaiting()) {
        m_disconnectLink = &link;
        m_disconnectPoll.start();
        return;
    }
    m_disconnectLink.clear();
    m_disconnectPoll.stop();
    setLoadingVisible(true);
    emit connexionLost(&link);
    link.close();
    updateForms(link, false);
    setLoadingVisible(false);
}

void ConnectionWidget::disconnectWhenIdle()
{
    QZelConnection* link = m_disconnectLink;
    if (!link) {
        return;
    }
    // A link lost meanwhile has been taken down with its loss.
    if (!link->isOpen()) {
        m_disconnectLink.clear();
        return;
    }
    disconnectLink(*link);
}

void ConnectionWidget::deviceConnected(QZelConnection* con)
{
    m_currentConnection = con;
    emit connexionReady(con);
    // Whoever took the link may have found it unusable and closed it already; one that was
    // lost meanwhile is taken down by its loss, which also connects it again.
    if (!con->isOpen()) {
        if (!con->isLost()) {
            disconnectSensor();
        }
        return;
    }
    m_readySession.insert(con, con->session());
    updateForms(*con, true);
}

void ConnectionWidget::deviceConnectFailed(QZelConnection* con)
{
    m_currentConnection = nullptr;
    emit connexionError(con->errorString());
    updateForms(*con, false);
    // A connect the user cancelled did not fail: it was not carried on.
    if (canceled) {
        reportCancelledConnect(m_reconnectingAfterRestart);
        return;
    }
    dialogs()->critical(this, QCoreApplication::applicationName(),
                        m_reconnectingAfterLoss
                            ? tr("The link to the sensor was lost, and the sensor could not be "
                                 "connected again.")
                            : tr("The application could not connect to the sensor."));
}

void ConnectionWidget::reportCancelledConnect(bool afterRestart)
{
    const QString text =
        afterRestart
            ? LinkLoss::cancelledText(tr("Waiting for the sensor to restart")) + QLatin1Char('\n') +
                  tr("The sensor was not connected again: press Connect once it has restarted.")
            : LinkLoss::cancelledText(tr("Connecting to the sensor")) + QLatin1Char('\n') +
                  tr("The sensor was not connected.");
    dialogs()->warn(this, QCoreApplication::applicationName(), text);
}

QString ConnectionWidget::restartTitle()
{
    return tr("Waiting for the sensor to restart...");
}

void ConnectionWidget::updateForms(const QZelConnection& link, bool connected)
{
    if (link.type() == QZelConnection::SerialConnectionType) {
        if (m_serialWidget) {
            m_serialWidget->setConnected(connected);
        }
        if (m_ethernetWidget) {
            m_ethernetWidget->setEnabled(!connected);
        }
    } else if (link.type() == QZelConnection::EthernetConnectionType) {
        if (m_ethernetWidget) {
            m_ethernetWidget->setConnected(connected);
        }
        if (m_serialWidget) {
            m_serialWidget->setEnabled(!connected);
        }
    }
}

void ConnectionWidget::connectEthernet()
{
    connectLink(m_ethernetConnection, EthernetConnectionWidget::kDefaultAddress,
                EthernetConnectionWidget::kDefaultPort);
}

void ConnectionWidget::disconnectEthernet()
{
    if (m_ethernetConnection.isOpen()) {
        ethernetConnectPressed(false, EthernetConnectionWidget::kDefaultAddress,
                               EthernetConnectionWidget::kDefaultPort);
    } else {
        updateForms(m_ethernetConnection, false);
    }
}

void ConnectionWidget::disconnectSerial()
{
    if (m_serialConnection.isOpen()) {
        serialConnectPressed(false, QByteArray(), 0);
    } else {
        updateForms(m_serialConnection, false);
    }
}

void ConnectionWidget::lostEthernet()
{
    linkReportedLost(m_ethernetConnection);
}

void ConnectionWidget::lostSerial()
{
    linkReportedLost(m_serialConnection);
}

void ConnectionWidget::linkReportedLost(QZelConnection& link)
{
    if (link.isReportingLoss()) {
        // Noticed inside an exchange, or on the thread of the measurement or of a download:
        // taken up from this object's event loop, when the exchange has given up.
        const quint64 session = link.session();
        QMetaObject::invokeMethod(
            this, [this, target = &link, session] { takeLoss(target, session); },
            Qt::QueuedConnection);
        return;
    }
    // Too many failed receptions on another thread: handed over here, as a request to reconnect.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this, target = &link] { linkReportedLost(*target); }, Qt::QueuedConnection);
        return;
    }
    // A reconnect asked for (a sensor restarted on purpose, a setting that moves the link), or
    // too many failed receptions: at once, as the one who asked expects.
    emit connexionLost(&link);
    if (!m_retryEnabled) {
        if (link.type() == QZelConnection::SerialConnectionType) {
            disconnectSerial();
        } else {
            disconnectEthernet();
        }
        return;
    }
    updateForms(link, false);
    link.close();
    pressConnect(link);
}

void ConnectionWidget::pressConnect(QZelConnection& link)
{
    if (link.type() == QZelConnection::SerialConnectionType) {
        if (m_serialWidget) {
            m_serialWidget->connectPressed();
        }
    } else if (m_ethernetWidget) {
        m_ethernetWidget->connectPressed();
    }
}

void ConnectionWidget::takeLoss(QZelConnection* link, quint64 session)
{
    // Told once per session; a session opened again, or ended by the user, has no loss to take.
    if (m_settledLoss.value(link) == session || link->session() != session || !link->isLost()) {
        return;
    }
    m_settledLoss.insert(link, session);
    emit connexionLost(link);
    updateForms(*link, false);
    link->close();
    const bool expected = m_lossExpected;
    m_lossExpected = false;
    if (expected || m_readySession.value(link) != session) {
        return;
    }
    if (!m_retryEnabled) {
        m_lossLeftDown = link;
        return;
    }
    m_reconnectLink = link;
    m_reconnectFollowsLoss = true;
    reconnectWhenIdle();
}

void ConnectionWidget::reconnectLater(QZelConnection* link, int delayMs)
{
    cancelReconnect();
    if (!link) {
        return;
    }
    m_reconnectLink = link;
    m_reconnectFollowsLoss = false;
    m_reconnectPoll.start(qMax(0, delayMs));
}

void ConnectionWidget::reconnectAfterRestart(QZelConnection* link, int delayMs, int tryingMs)
{
    reconnectLater(link, delayMs);
    if (!link) {
        return;
    }
    m_restartWait = true;
    m_restartTryingMs = delayMs + qMax(0, tryingMs);
    m_restartClock.start();
    if (m_silentMode) {
        return;
    }
    // Without it, the lost link in the status bar was the only sign of the sensor until the
    // reconnect came, seconds later.
    showProgress(restartTitle(), OperationProgress::SENSOR_TO_PC, 0, true, true);
    m_restartCancel = connect(&progressOverlay(), &OperationProgress::operationCanceled, this,
                              &ConnectionWidget::restartWaitCancelled, Qt::UniqueConnection);
}

void ConnectionWidget::restartWaitCancelled()
{
    // The connect attempts have their own look at the Cancel.
    if (!m_restartWait) {
        return;
    }
    cancelReconnect();
    reportCancelledConnect(true);
}

void ConnectionWidget::reconnectWhenIdle()
{
    if (!m_reconnectLink) {
        return;
    }
    if (m_operationRunning && m_operationRunning()) {
        m_reconnectPoll.start(kReconnectPollMs);
        return;
    }
    QZelConnection* link = m_reconnectLink;
    const bool afterRestart = m_restartWait;
    m_reconnectLink.clear();
    if (link->isOpen()) {
        // Still open (a serial line outlives the sensor's restart): taken down as the user's
        // disconnect would, then connected anew.
        m_settledLoss.insert(link, link->session());
        emit connexionLost(link);
        updateForms(*link, false);
        link->close();
    }
    // The serial port may have gone and come back with the sensor: looked up again.
    if (link->type() == QZelConnection::SerialConnectionType) {
        setDeviceName(link->name());
    }
    m_reconnectingAfterLoss = m_reconnectFollowsLoss;
    m_reconnectingAfterRestart = afterRestart;
    pressConnect(*link);
    m_reconnectingAfterLoss = false;
    m_reconnectingAfterRestart = false;
}

void ConnectionWidget::cancelReconnect()
{
    m_reconnectLink.clear();
    m_lossLeftDown.clear();
    m_reconnectPoll.stop();
    if (m_restartWait) {
        m_restartWait = false;
        disconnect(m_restartCancel);
        hideProgress();
    }
}

void ConnectionWidget::checkFarEnds()
{
    // Whoever reads a link notices its end at once; this covers a link nobody reads (no
    // measurement runs, a question is open), whatever unread bytes the far end left behind.
    // Looking costs no read, so it may run beside one.
    for (QZelConnection* link : {static_cast<QZelConnection*>(&m_serialConnection),
                                 static_cast<QZelConnection*>(&m_ethernetConnection)}) {
        if (link->isOpen()) {
            link->checkFarEnd();
        }
    }
}

void ConnectionWidget::baudrateChanged(long baud)
{
    if (m_serialWidget && m_currentConnection == &m_serialConnection) {
        m_serialWidget->setBaudrate(baud);
    }
}

void ConnectionWidget::setLoadingVisible(bool visible)
{
    if (m_loadingStatus) {
        m_loadingStatus->setVisible(visible);
    }
}
