#ifndef CONNECTIONWIDGET_H
#define CONNECTIONWIDGET_H

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

#include "framework/skarnelplugin.h"
#include "sensor/qzelethernetconnection.h"
#include "sensor/qzelserialconnection.h"

class EthernetConnectionWidget;
class QLabel;
class SerialConnectionWidget;
class SerialPortSource;

/// The connection manager: owns the serial and the Ethernet link, carries out the connect and
/// disconnect requests of the forms (retrying a failed connect under the progress overlay),
/// reconnects a link that reports itself lost, and tells which link is ready or gone.
///
/// A link that finds its sensor gone (its far end closed or hung up, or the sensor silent for
/// one reply time-out) is taken down as soon as the event loop runs, never inside the exchange
/// that noticed it; it is connected again only once no operation on the sensor runs, so that
/// nothing of an interrupted operation reaches the sensor that comes back.
class ConnectionWidget : public SkarnelPlugin
{
    Q_OBJECT

public:
    enum ConnectionType : int
    {
        SERIAL_CONNECTION = 0,
        ETHERNET_CONNECTION = 1
    };
    Q_ENUM(ConnectionType)

    /// Pause between two connect attempts.
    static constexpr int kAttemptIntervalMs = 500;
    /// How often an open link is looked at for a far end that has gone while nobody reads it.
    static constexpr int kFarEndCheckMs = 250;
    /// How often a reconnect waiting for an operation to end looks again.
    static constexpr int kReconnectPollMs = 50;
    /// How often the window runs while the interface thread waits for the sensor: often enough
    /// that no picture it shows is older than twice this, seldom enough that a run of quick
    /// exchanges is not slowed by repainting after each.
    static constexpr int kKeepAliveMs = 100;
    /// Whether an operation on the sensor runs now.
    using OperationRunning = std::function<bool()>;
    /// The tag of a port that leads to one of the maker's sensors.
    static const QString kSensorTag;
    /// When the serial form's port box is first filled: at once, or by `listPortsIfUnlisted`.
    enum class PortListing
    {
        Now,
        Later
    };

    /// Without `ports` the machine's serial ports are listed.
    explicit ConnectionWidget(QWidget* parent = nullptr,
                              std::shared_ptr<SerialPortSource> ports = nullptr);
    ~ConnectionWidget() override;

    QString title() const override;

    /// Presses the connect button of that kind's form; any other value does nothing.
    void connectByType(ConnectionType type);
    /// The port entries of `ports`, the maker's sensors followed by `tag`; ports whose names
    /// are no serial port names are left out.
    static QStringList availablePorts(const QString& tag, const SerialPortSource& ports);

    QZelSerialConnection& serialConnection() { return m_serialConnection; }
    QZelEthernetConnection& ethernetConnection() { return m_ethernetConnection; }
    /// Fills the serial form's port box unless it has been filled already: whoever needs the
    /// ports before a listing left for later has run lists them now.
    void listPortsIfUnlisted();
    /// The link last handed out as ready; null before that and after a failed connect.
    QZelConnection* currentConnection() const { return m_currentConnection; }
    /// Tells when an operation runs, during which a lost link is not connected again.
    void setOperationRunning(OperationRunning running) { m_operationRunning = std::move(running); }
    /// Tells when the interface thread waits for an exchange's reply: a disconnect asked for
    /// then is taken once that exchange is over.
    void setExchangeWaiting(OperationRunning waiting) { m_exchangeWaiting = std::move(waiting); }
    /// The current link is about to go away on purpose (the sensor restarts): when it does, it
    /// is taken down without connecting again; the caller reconnects when it wants. Ends with
    /// the next connect, or with false.
    void setLinkLossExpected(bool expected) { m_lossExpected = expected; }
    bool isLinkLossExpected() const { return m_lossExpected; }
    /// Whether the loss of `link`'s present session has been taken up (or had no one to tell).
    bool isLossTakenUp(QZelConnection* link) const
    {
        return link && m_settledLoss.value(link) == link->session();
    }
    /// A connect is under way, its boxes included.
    bool isConnecting() const { return m_connecting > 0; }
    /// A link waits to be connected again: a lost one, or one whose sensor restarts.
    bool isReconnectPending() const { return m_reconnectLink; }
    /// Connects `link` again `delayMs` from now, once no operation runs, taking it down first
    /// when it is still open: the one way a link is connected again, as after a loss.
    void reconnectLater(QZelConnection* link, int delayMs);
    /// Connects `link` again after the sensor's restart: `delayMs` from now, then trying for
    /// `tryingMs` more, however few attempts a connect is otherwise given. An overlay tells the
    /// user that the sensor restarts, with a Cancel that calls the reconnect off.
    void reconnectAfterRestart(QZelConnection* link, int delayMs, int tryingMs);
    /// The reconnect still to come is off: the user connected, disconnected or closed.
    void cancelReconnect();

public slots:
    void setEthernetConnection(EthernetConnectionWidget* con);
    void setSerialConnection(SerialConnectionWidget* con, PortListing listing = PortListing::Now);
    void setDeviceName(const QByteArray& name);
    void setBauderate(long baud);
    void setAddress(const QByteArray& port);
    void setPort(ushort port);
    void disconnectSensor();
    void setLoadingSatatus(QLabel* loadingStatus);
    /// Off, nothing connects again: a reconnect that waited after a loss is kept for when it is
    /// on again, a restart's wait is called off.
    void setRetryEnabled(bool retryEnabled);
    void setSilentMode(bool silentMode);

signals:
    /// Emitted before the link's open state is confirmed.
    void connexionReady(QZelConnection* connection);
    void connexionLost(QZelConnection* connection);
    void connexionError(QString reason);
    void connexionAvailable();

private slots:
    void rescanPressed();
    void serialConnectPressed(bool connection, const QByteArray& device, long baude);
    void ethernetConnectPressed(bool connection, const QByteArray& device, ushort port);
    void deviceConnected(QZelConnection* con);
    void deviceConnectFailed(QZelConnection* con);
    void connectEthernet();
    void disconnectEthernet();
    void disconnectSerial();
    void lostEthernet();
    void lostSerial();
    void baudrateChanged(long baud);

private:
    /// A link reported itself lost: a real loss is taken up later, a reconnect asked for at once.
    void linkReportedLost(QZelConnection& link);
    /// Takes down a link that found its sensor gone, then connects it again when allowed.
    void takeLoss(QZelConnection* link, quint64 session);
    /// Presses the lost link's connect once no operation runs.
    void reconnectWhenIdle();
    /// Presses the connect button of the form of `link`'s kind.
    void pressConnect(QZelConnection& link);
    void checkFarEnds();
    void connectLink(QZelConnection& link, const QByteArray& name, long extra);
    bool attemptOpen(QZelConnection& link, const QByteArray& name, long extra);
    void disconnectLink(QZelConnection& link);
    /// Takes the disconnect that waited for an exchange, once none waits.
    void disconnectWhenIdle();
    void wireLink(QZelConnection& link);
    /// The forms after `link` is connected or not: its own form in that state, the other
    /// kind's form enabled exactly when it is not.
    void updateForms(const QZelConnection& link, bool connected);
    void setLoadingVisible(bool visible);
    /// The overlay's title while a restarted sensor is waited for and tried.
    static QString restartTitle();
    /// The Cancel of the overlay that shows while a restarted sensor is waited for.
    void restartWaitCancelled();
    /// Tells the user that the connect they cancelled did not take place.
    void reportCancelledConnect(bool afterRestart);

    QPointer<EthernetConnectionWidget> m_ethernetWidget;
    QPointer<SerialConnectionWidget> m_serialWidget;
    QZelSerialConnection m_serialConnection;
    QZelEthernetConnection m_ethernetConnection;
    QPointer<QZelConnection> m_currentConnection;
    QPointer<QLabel> m_loadingStatus;
    bool m_silentMode = false;
    bool m_retryEnabled = true;
    std::shared_ptr<SerialPortSource> m_ports;
    bool m_portsListed = false;
    OperationRunning m_operationRunning;
    OperationRunning m_exchangeWaiting;
    QPointer<QZelConnection> m_disconnectLink;
    QTimer m_disconnectPoll;
    // Per link: the last session whose loss was taken up, or ended by the user.
    QHash<QZelConnection*, quint64> m_settledLoss;
    // Per link: the last session that was taken up whole. Only such a session is connected
    // again when lost: one lost while it was taken up has said so, and trying again at once
    // would only find the same sensor gone.
    QHash<QZelConnection*, quint64> m_readySession;
    QPointer<QZelConnection> m_reconnectLink;
    // A link lost while retrying was off: connected again if retrying comes back on first.
    QPointer<QZelConnection> m_lossLeftDown;
    // The reconnect waiting follows a loss, not a restart asked for.
    bool m_reconnectFollowsLoss = false;
    // The connect under way follows a loss: its failure says the link was lost.
    bool m_reconnectingAfterLoss = false;
    bool m_lossExpected = false;
    int m_connecting = 0;
    // A reconnect after a restart waits for its time, shown by the overlay.
    bool m_restartWait = false;
    // The connect under way follows a restart: it tries until the deadline of `m_restartClock`.
    bool m_reconnectingAfterRestart = false;
    int m_restartTryingMs = 0;
    QElapsedTimer m_restartClock;
    QMetaObject::Connection m_restartCancel;
    QTimer m_farEndCheck;
    QTimer m_reconnectPoll;
    QElapsedTimer m_sinceKeptAlive;
};

#endif
