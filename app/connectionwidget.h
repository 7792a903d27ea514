#ifndef CONNECTIONWIDGET_H
#define CONNECTIONWIDGET_H

#include <QByteArray>
#include <QPointer>
#include <QStringList>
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
    /// The tag of a port that leads to one of the maker's sensors.
    static const QString kSensorTag;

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
    /// The link last handed out as ready; null before that and after a failed connect.
    QZelConnection* currentConnection() const { return m_currentConnection; }

public slots:
    void setEthernetConnection(EthernetConnectionWidget* con);
    void setSerialConnection(SerialConnectionWidget* con);
    void setDeviceName(const QByteArray& name);
    void setBauderate(long baud);
    void setAddress(const QByteArray& port);
    void setPort(ushort port);
    void disconnectSensor();
    void setLoadingSatatus(QLabel* loadingStatus);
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
    void connectLink(QZelConnection& link, const QByteArray& name, long extra);
    bool attemptOpen(QZelConnection& link, const QByteArray& name, long extra);
    void disconnectLink(QZelConnection& link);
    void wireLink(QZelConnection& link);
    /// The forms after `link` is connected or not: its own form in that state, the other
    /// kind's form enabled exactly when it is not.
    void updateForms(const QZelConnection& link, bool connected);
    void setLoadingVisible(bool visible);

    QPointer<EthernetConnectionWidget> m_ethernetWidget;
    QPointer<SerialConnectionWidget> m_serialWidget;
    QZelSerialConnection m_serialConnection;
    QZelEthernetConnection m_ethernetConnection;
    QPointer<QZelConnection> m_currentConnection;
    QPointer<QLabel> m_loadingStatus;
    bool m_silentMode = false;
    bool m_retryEnabled = true;
    std::shared_ptr<SerialPortSource> m_ports;
};

#endif
