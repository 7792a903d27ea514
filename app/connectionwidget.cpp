#include "app/connectionwidget.h"

#include <QCoreApplication>
#include <QLabel>
#include <QSettings>

#include "app/ethernetconnectionwidget.h"
#include "app/serialconnectionwidget.h"
#include "framework/waitfor.h"
#include "platform/serialportnames.h"
#include "platform/userconfiglocation.h"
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
    connect(&m_serialConnection, &QZelConnection::disconnected, this,
            &ConnectionWidget::disconnectSerial);
    connect(&m_serialConnection, &QZelConnection::connectionLost, this,
            &ConnectionWidget::lostSerial);
    connect(&m_ethernetConnection, &QZelConnection::disconnected, this,
            &ConnectionWidget::disconnectEthernet);
    connect(&m_ethernetConnection, &QZelConnection::connectionLost, this,
            &ConnectionWidget::lostEthernet);
    connect(&m_serialConnection, &QZelConnection::extraChanged, this,
            &ConnectionWidget::baudrateChanged);
}

ConnectionWidget::~ConnectionWidget() = default;

void ConnectionWidget::wireLink(QZelConnection& link)
{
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

void ConnectionWidget::setSerialConnection(SerialConnectionWidget* con)
{
    m_serialWidget = con;
    rescanPressed();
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
}

void ConnectionWidget::setSilentMode(bool silentMode)
{
    m_silentMode = silentMode;
}

void ConnectionWidget::rescanPressed()
{
    if (!m_serialWidget) {
        return;
    }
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
    const int attempts = settings.value(kRetriesKey, kDefaultRetries).toInt();
    if (!m_silentMode) {
        showProgress(tr("Connecting to sensor..."), OperationProgress::SENSOR_TO_PC,
                     quint64(qMax(attempts, 1)), true, true);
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
            progress.setValue(quint64(failed));
        }
    }
    if (!m_silentMode) {
        progress.hide();
    }
    return opened;
}

void ConnectionWidget::disconnectLink(QZelConnection& link)
{
    setLoadingVisible(true);
    emit connexionLost(&link);
    link.close();
    updateForms(link, false);
    setLoadingVisible(false);
}

void ConnectionWidget::deviceConnected(QZelConnection* con)
{
    m_currentConnection = con;
    emit connexionReady(con);
    // Whoever took the link may have found it unusable and closed it already.
    if (!con->isOpen()) {
        disconnectSensor();
        return;
    }
    updateForms(*con, true);
}

void ConnectionWidget::deviceConnectFailed(QZelConnection* con)
{
    m_currentConnection = nullptr;
    emit connexionError(con->errorString());
    updateForms(*con, false);
    dialogs()->critical(this, QCoreApplication::applicationName(),
                        tr("The application could not connect to the sensor."));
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
    emit connexionLost(&m_ethernetConnection);
    if (!m_retryEnabled) {
        disconnectEthernet();
        return;
    }
    updateForms(m_ethernetConnection, false);
    m_ethernetConnection.close();
    if (m_ethernetWidget) {
        m_ethernetWidget->connectPressed();
    }
}

void ConnectionWidget::lostSerial()
{
    emit connexionLost(&m_serialConnection);
    if (!m_retryEnabled) {
        disconnectSerial();
        return;
    }
    updateForms(m_serialConnection, false);
    m_serialConnection.close();
    if (m_serialWidget) {
        m_serialWidget->connectPressed();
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
