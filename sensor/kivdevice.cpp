// The device's core: links, protocol, the command transaction, status texts, raw exchanges,
// geometry and offline loading.
#include "sensor/kivdevice.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMutexLocker>
#include <QPointer>
#include <QThread>
#include <algorithm>
#include <iterator>

#include "sensor/pathflattening.h"
#include "sensor/sensorlogging.h"
#include "sensor/valuefieldcodec.h"

namespace {

const QString kAreaSensorHeader = QStringLiteral("Area Sensor");
const QString kProtocolHeader = QStringLiteral("Protocol");

QString describeStatus(int code)
{
    static const QHash<int, QString> kDescriptions = {
        {0x11, QStringLiteral("The provided command code is unknown")},
        {0x12, QStringLiteral("Problem in the provided parameter(s)")},
        {0x13, QStringLiteral("The format of the request message is incorrect")},
        {0x21, QStringLiteral("The command is not valid in the current state")},
        {0x22, QStringLiteral("The block number of the request message is out of sequence")},
        {0x23, QStringLiteral("The acknowledgment response was not received")},
        {0x24, QStringLiteral("The CRC code on the received message is invalid")},
        {0x31, QStringLiteral("The authentication process failed")},
        {0x32, QStringLiteral(
                   "The authentication process was not completed within the defined time limit")},
        {0x41, QStringLiteral("The transmitted firmware image size is invalid")},
        {0x42, QStringLiteral("The transmitted firmware image checksum is invalid")},
        {0x43, QStringLiteral("Failed reading the requested firmware data from sensor memory")},
        {0x44, QStringLiteral("Failed writing the requested firmware data to sensor memory")},
        {0x51, QStringLiteral("Failed reading the requested parameter from sensor memory")},
        {0x52, QStringLiteral("Failed writing the requested parameter to sensor memory")},
        {0x53, QStringLiteral("Failed reading the requested area/region from sensor memory")},
        {0x54, QStringLiteral("Failed writing the requested area/region to sensor memory")},
        {0x55, QStringLiteral("The given step number is not inside a laser-on zone (basis or "
                              "measurement zone)")},
        {0x56,
         QStringLiteral("Failed reading the requested correction table record from sensor memory")},
        {0x57,
         QStringLiteral("Failed writing the requested correction table record to sensor memory")},
        {0x81, QStringLiteral("Motor malfunction problem")},
        {0x82, QStringLiteral("Laser malfunction problem")},
        {0x83, QStringLiteral("FPGA malfunction problem")},
        {0x84, QStringLiteral("SD-card malfunction problem")},
        {0x85, QStringLiteral("The CPU firmware image is invalid")},
        {0x86, QStringLiteral("The FPGA firmware image is invalid")},
        {0xFF, QStringLiteral("General hardware malfunction problem")},
    };
    return kDescriptions.value(code);
}

// Every outline is flattened once, so that hit tests and drawing later work on a polygon.
QPainterPath buildSensorShape(const KivInformation& information)
{
    const double r = double(information.areaMaxRange());
    const double m = double(information.minRange());
    const double f = double(information.fieldOfView());
    QPainterPath outer;
    outer.setFillRule(Qt::WindingFill);
    // The path starts at the origin, so the arc closes into a pie with its tip at the sensor;
    // a hundredth of a degree on each side keeps the edge steps inside it.
    outer.arcTo(QRectF(-r, -r, 2 * r, 2 * r), f / 2 + 0.01, -(f + 0.02));
    outer.closeSubpath();
    outer = flattenPath(outer, 0.001);
    if (m <= 0) {
        return outer;
    }
    QPainterPath inner;
    inner.arcTo(QRectF(-m, -m, 2 * m, 2 * m), 0, 360);
    inner.closeSubpath();
    return outer.subtracted(flattenPath(inner, 0.001));
}

}  // namespace

QZelProtocolTransaction KivDevice::request(const QByteArray& command, const QByteArray& data)
{
    return QZelProtocolTransaction(command, data, QByteArray(), QByteArray());
}

QByteArray KivDevice::bit(bool value)
{
    return encodeValueField(value ? 1 : 0, KivParameter::BINARY_TYPE, 1);
}

KivDevice::KivDevice(QObject* parent, QZelConnection* connection)
    : AreaSensor(parent)
    , m_connection(connection)
    , m_measurementWorker(this)
{
    m_measurementWorker.setSensor(this);
    connect(this, &KivDevice::informationChanged, this, &KivDevice::updateGeometry,
            Qt::DirectConnection);
    setProtocol(new QZelLAProtocol(this));
}

KivDevice::~KivDevice()
{
    // The worker calls into this object; it must be gone before any member is.
    m_measurementWorker.shutdown();
}

QString KivDevice::statusText(int code)
{
    return QStringLiteral("Err: ") + QString::number(code, 16).toUpper() + QStringLiteral(" -> ") +
           describeStatus(code);
}

QString KivDevice::errorString()
{
    QMutexLocker locker(&m_errorMutex);
    return m_errorString;
}

void KivDevice::clearError()
{
    QMutexLocker locker(&m_errorMutex);
    m_errorString.clear();
    m_lastStatus.clear();
}

QByteArray KivDevice::lastStatus() const
{
    // The log download thread writes it while the interface thread may ask.
    QMutexLocker locker(&m_errorMutex);
    return m_lastStatus;
}

bool KivDevice::admitted(const ExchangeGate::Pass& pass, const QByteArray& command)
{
    const Qt::HANDLE self = QThread::currentThreadId();
    if (pass) {
        Qt::HANDLE refused = self;
        m_refusedOn.compare_exchange_strong(refused, nullptr);
        refused = self;
        m_refusalUntold.compare_exchange_strong(refused, nullptr);
        return true;
    }
    const QString why = pass.refusal() == ExchangeGate::SequenceCancelled
                            ? QStringLiteral("its operation was cancelled")
                            : QStringLiteral("another exchange with the sensor is under way");
    const QString text = QString::fromLatin1(command) + QStringLiteral(" refused: ") + why;
    qCInfo(lcSensor).noquote() << text;
    {
        QMutexLocker locker(&m_errorMutex);
        m_refusalText = text;
    }
    m_refusedOn.store(self);
    m_refusalUntold.store(self);
    return false;
}

bool KivDevice::lastExchangeRefused() const
{
    return m_refusedOn.load() == QThread::currentThreadId();
}

bool KivDevice::fail(const QString& text)
{
    QString told = text;
    bool refusal = false;
    {
        QMutexLocker locker(&m_errorMutex);
        // A command that failed because its exchange was refused says so, not what it makes of
        // the reply it never got.
        Qt::HANDLE self = QThread::currentThreadId();
        refusal = m_refusalUntold.compare_exchange_strong(self, nullptr);
        if (refusal) {
            told = m_refusalText;
        }
        m_errorString = told;
    }
    emit error(kAreaSensorHeader, told);
    return refusal;
}

void KivDevice::failLogged(const QString& text)
{
    if (!fail(text)) {
        qCCritical(lcSensor).noquote() << errorString();
    }
}

void KivDevice::setLastStatus(const QByteArray& status)
{
    QMutexLocker locker(&m_errorMutex);
    m_lastStatus = status;
}

void KivDevice::failWithStatusText(const QByteArray& command, const QByteArray& status, bool logged)
{
    setLastStatus(status);
    const QString text =
        QString::fromLatin1(command) + QStringLiteral(": ") + statusText(status.toInt(nullptr, 16));
    if (logged) {
        failLogged(text);
    } else {
        fail(text);
    }
}

bool KivDevice::open(const char* device, long baudrate)
{
    clearError();
    if (!m_connection) {
        return false;
    }
    if (m_connection->open(QByteArray(device), baudrate)) {
        return true;
    }
    QMutexLocker locker(&m_errorMutex);
    m_errorString = m_connection->errorString();
    return false;
}

bool KivDevice::open(const char* device)
{
    return open(device, 115200);
}

void KivDevice::setConnection(QZelConnection* connection)
{
    if (!connection) {
        removeConnection();
        return;
    }
    if (m_connection) {
        m_connection->disconnect(this);
        m_connection->setSilenceExcuse({});
    }
    m_connection = connection;
    if (m_protocol) {
        m_protocol->setConnection(connection);
    }
    // A reply the user stopped waiting for (a Cancel while the sensor worked on it) is not the
    // sign of a silent sensor: the link stays, and what gives the sensor back its rest finds out
    // whether it still answers.
    connection->setSilenceExcuse([gate = QPointer<ExchangeGate>(&exchangeGate())] {
        return gate && gate->isCancelledInFlight();
    });
    connect(connection, &QZelConnection::connected, this, &AreaSensor::connected,
            Qt::UniqueConnection);
    connect(connection, &QZelConnection::disconnected, this, &AreaSensor::disconnected,
            Qt::UniqueConnection);
    connect(connection, &QZelConnection::disconnecting, this, &AreaSensor::disconnecting,
            Qt::UniqueConnection);
    if (connection->isOpen()) {
        emit connected();
    }
    emit connectionChanged(connection);
}

void KivDevice::removeConnection()
{
    if (m_connection) {
        m_connection->disconnect(this);
        m_connection->setSilenceExcuse({});
        m_connection.clear();
        if (m_protocol) {
            m_protocol->setConnection(nullptr);
        }
    }
    emit disconnected();
    emit connectionChanged(nullptr);
}

void KivDevice::setProtocol(QZelLAProtocol* protocol)
{
    if (protocol == m_protocol) {
        return;
    }
    if (m_protocol) {
        m_protocol->disconnect(this);
    }
    m_protocol = protocol;
    if (!protocol) {
        return;
    }
    protocol->setConnection(m_connection);
    connect(protocol, &QZelProtocol::crcErrorDetected, this,
            [this]() { emit error(kProtocolHeader, QStringLiteral("CRC Error detected")); });
    connect(protocol, &QZelProtocol::receptionTimedOut, this, [this]() {
        emit error(kProtocolHeader, QStringLiteral("Reception Timeout detected"));
    });
    connect(protocol, &QZelProtocol::error, this, &AreaSensor::error);
    connect(protocol, &QZelProtocol::warning, this, &AreaSensor::warning);
    connect(protocol, &QZelProtocol::information, this, &AreaSensor::information);
    connect(protocol, QOverload<QString, bool>::of(&QZelProtocol::performance), this,
            QOverload<QString, bool>::of(&AreaSensor::performance));
    connect(protocol, QOverload<QString, qlonglong>::of(&QZelProtocol::performance), this,
            QOverload<QString, qlonglong>::of(&AreaSensor::performance));
    connect(protocol, QOverload<QString>::of(&QZelProtocol::performance), this,
            QOverload<QString>::of(&AreaSensor::performance));
}

void KivDevice::setCheckCRC(bool value)
{
    if (m_protocol) {
        m_protocol->setCheckCRC(value);
    }
}

void KivDevice::setExtendedRegion(bool mode)
{
    m_extendedRegion = mode;
}

QZelConnection* KivDevice::connection()
{
    return m_connection;
}

bool KivDevice::isConnected()
{
    QZelConnection* link = m_connection;
    return link && link->isOpen();
}

void KivDevice::close()
{
    if (m_measurementWorker.isRunning()) {
        m_measurementWorker.stopMeasurement();
    }
    clearReception();
}

void KivDevice::clearReception()
{
    // Nothing is taken from under an exchange that waits: the bytes are its reply.
    const ExchangeGate::Settling settling;
    const ExchangeGate::Pass pass(exchangeGate());
    if (!pass) {
        qCInfo(lcSensor) << "Reception not cleared: an exchange is under way";
        return;
    }
    // The replies among the dropped bytes pay what they were owed; dropped unseen, their debts
    // would take the answers to the next requests for them.
    discardStaleReplies();
    if (m_connection) {
        m_connection->clear();
    }
}

MeasurementWorker* KivDevice::measurementWorker()
{
    return &m_measurementWorker;
}

bool KivDevice::isMeasuring()
{
    return m_measurementWorker.isRunning();
}

void KivDevice::discardStaleReplies()
{
    // A reply that came after its exchange gave up would otherwise answer the next request
    // with the same letters, and that request would not even be written. One still on its way
    // is owed to its own exchange: the protocol takes it out of the way when it comes.
    if (m_protocol) {
        m_protocol->discardStaleInput();
    }
}

QZelProtocolTransaction KivDevice::transact(const QZelProtocolTransaction& request, int timeout,
                                            const ReplyCheck& accept)
{
    QZelProtocolTransaction result;
    if (!m_protocol) {
        return result;
    }
    const ExchangeGate::Pass pass(exchangeGate());
    if (!admitted(pass, request.command)) {
        return QZelProtocolTransaction(kRefused);
    }
    discardStaleReplies();
    for (int attempt = 0; attempt < m_retryCount; ++attempt) {
        // Later attempts keep what has arrived: a late reply to this very request is welcome,
        // and the reply to the repeated request is then owed to nobody who could mistake it.
        result = attempt == 0 ? m_protocol->exchange(request, timeout)
                              : m_protocol->retry(request, timeout);
        if (!result.success) {
            continue;
        }
        if (!accept || accept(result)) {
            return result;
        }
        qCWarning(lcSensor) << "Dropped a reply to another request:" << result.command
                            << result.data.left(40);
        result = QZelProtocolTransaction(1);
    }
    return result;
}

QZelProtocolTransaction KivDevice::exchangeOnce(const QZelProtocolTransaction& request, int timeout)
{
    if (!m_protocol) {
        return QZelProtocolTransaction();
    }
    const ExchangeGate::Pass pass(exchangeGate());
    if (!admitted(pass, request.command)) {
        return QZelProtocolTransaction(kRefused);
    }
    discardStaleReplies();
    return m_protocol->exchange(request, timeout);
}

bool KivDevice::sendAndReceive(QByteArray command, QByteArray& response, int timeout)
{
    if (!m_protocol) {
        return false;
    }
    response.clear();
    if (!isConnected()) {
        return false;
    }
    const ExchangeGate::Pass pass(exchangeGate());
    if (!admitted(pass, command.left(3))) {
        fail(QString());
        return false;
    }
    const QString head = QString::fromLatin1(command.left(3));
    if (!m_protocol->send(command)) {
        const QString text = head + QStringLiteral(" could not be sent");
        fail(text);
        qCCritical(lcSensor).noquote() << text;
        return false;
    }
    QElapsedTimer timer;
    timer.start();
    response = m_protocol->receive(command.left(3), timeout);
    if (!response.isEmpty()) {
        return true;
    }
    const QString text = QStringLiteral("No answer for ") + head +
                         QStringLiteral(", Operation time: ") + QString::number(timer.elapsed()) +
                         QStringLiteral("ms");
    fail(text);
    qCCritical(lcSensor).noquote() << text << response;
    return false;
}

bool KivDevice::sendAndReceive(QByteArray command, QByteArray& response)
{
    return sendAndReceive(command, response, 1000);
}

QByteArray KivDevice::sendAndReceive(QByteArray command, int timeout)
{
    if (!m_protocol) {
        return QByteArray();
    }
    const ExchangeGate::Pass pass(exchangeGate());
    return admitted(pass, command.left(3)) ? m_protocol->exchange(command, timeout) : QByteArray();
}

QByteArray KivDevice::sendAndReceive(QByteArray command)
{
    return sendAndReceive(command, 1000);
}

bool KivDevice::receiveCommand(QByteArray header, QByteArray& response, int timeout)
{
    if (!m_protocol) {
        return false;
    }
    const ExchangeGate::Pass pass(exchangeGate());
    if (!admitted(pass, header)) {
        response.clear();
        return false;
    }
    response = m_protocol->receive(header, timeout);
    return !response.isEmpty();
}

bool KivDevice::receiveCommand(QByteArray header, QByteArray& response)
{
    return receiveCommand(header, response, 1000);
}

int KivDevice::changeState(QByteArray command, int timeout)
{
    QByteArray response;
    if (!sendAndReceive(command, response, timeout)) {
        return -1;
    }
    const QByteArray head = command.left(3);
    if (response.size() >= 5 && response.startsWith(head)) {
        return response.mid(3, 2).toInt(nullptr, 16);
    }
    fail(QStringLiteral("Got answer for a different command then ") + QString::fromLatin1(head));
    return -2;
}

int KivDevice::changeState(QByteArray command)
{
    return changeState(command, 1000);
}

Converter KivDevice::getConverter()
{
    QMutexLocker locker(&m_geometryMutex);
    return m_converter;
}

Converter KivDevice::getAreaConverter()
{
    QMutexLocker locker(&m_geometryMutex);
    return m_areaConverter;
}

QPainterPath KivDevice::sensorShape()
{
    QMutexLocker locker(&m_geometryMutex);
    return m_sensorShape;
}

QRectF KivDevice::areaBoundingRect()
{
    const double r = double(getInformation(false)->areaMaxRange());
    return QRectF(-r, -r, 2 * r, 2 * r);
}

void KivDevice::updateGeometry()
{
    const KivInformation& info = m_information;
    const Converter converter(info.frontStep(), info.totalSteps(), info.firstStep(),
                              info.lastStep(), int(info.minRange()), int(info.maxRange()),
                              int(info.areaMaxRange()));
    const Converter areaConverter =
        info.supportsVariableResolution()
            ? Converter(info.areaFrontStep(), info.areaTotalSteps(), info.areaFirstStep(),
                        info.areaLastStep(), int(info.minRange()), int(info.maxRange()),
                        int(info.areaMaxRange()))
            : converter;
    const double inputs[3] = {double(info.areaMaxRange()), double(info.minRange()),
                              double(info.fieldOfView())};
    QPainterPath shape;
    bool same = false;
    {
        QMutexLocker locker(&m_geometryMutex);
        same = std::equal(std::begin(inputs), std::end(inputs), std::begin(m_shapeInputs));
        shape = m_sensorShape;
    }
    // Built outside the lock: readers keep the old shape until the new one is complete.
    if (!same) {
        shape = buildSensorShape(info);
    }
    QMutexLocker locker(&m_geometryMutex);
    m_converter = converter;
    m_areaConverter = areaConverter;
    m_sensorShape = shape;
    std::copy(std::begin(inputs), std::end(inputs), std::begin(m_shapeInputs));
}

void KivDevice::loadInformation(const QByteArray& text)
{
    m_information.load(text);
    if (!m_information.isValid()) {
        failInvalidTable(m_information.errorString(), "information", false);
        return;
    }
    emit informationChanged();
}

void KivDevice::loadParameters(const QByteArray& text)
{
    // A profile keeps the parameter list as a whole reply, head included; the table takes the
    // data only.
    m_parameters.load(text.mid(6));
    if (m_parameters.isValid()) {
        emit parametersChanged();
        return;
    }
    failInvalidTable(m_parameters.errorString(), "parameter list", true);
}

void KivDevice::failInvalidTable(const QString& reason, const char* what, bool critical)
{
    // The tables leave their text empty when nothing in the text was an entry; a failure
    // without a word would tell the user nothing.
    const QString text =
        reason.isEmpty()
            ? QStringLiteral("The sensor's %1 holds no valid entry").arg(QLatin1String(what))
            : reason;
    fail(text);
    if (critical) {
        qCCritical(lcSensor).noquote() << text;
    }
}
