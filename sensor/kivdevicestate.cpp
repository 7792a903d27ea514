// The sensor's state: the state queries, protection mode, simulation and maintenance commands.
#include <optional>

#include "sensor/kivdevice.h"
#include "sensor/kivinformation.h"
#include "sensor/sensorlogging.h"
#include "sensor/valuefieldcodec.h"

namespace {

// Simulated inputs are an area-selection pattern in decimal, outputs a word in hexadecimal.
constexpr int kInputWidth = 2;
constexpr int kOutputWidth = 4;

/// `information`'s text with `state` as the sensor's current state, the rest as it was read;
/// empty when the table holds no state.
QByteArray withState(const KivInformation& information, const QByteArray& state)
{
    const QByteArray key = QByteArrayLiteral("current_state");
    if (!information.isValid() || !information.has(key)) {
        return QByteArray();
    }
    // A key given twice takes its later value: the state goes behind the table as read.
    return information.rawText() + ':' + key + ',' +
           QByteArray::number(int(information.type(key))) + '=' + state;
}

}  // namespace

bool KivDevice::isState(const QByteArray& state, bool force)
{
    if (getInformation(force)->sensorState() == state) {
        return true;
    }
    const QString status = QString::fromLatin1(getInformation(false)->sensorStatus());
    QMutexLocker locker(&m_errorMutex);
    m_errorString = status;
    return false;
}

bool KivDevice::isProtectionState(bool force)
{
    return isState("protection mode", force);
}

bool KivDevice::isNoProtectionState(bool force)
{
    return isState("no-protection mode", force);
}

bool KivDevice::isErrorState(bool force)
{
    return isState("error", force);
}

bool KivDevice::isProtectionState()
{
    return isProtectionState(false);
}

bool KivDevice::isNoProtectionState()
{
    return isNoProtectionState(false);
}

bool KivDevice::isErrorState()
{
    return isErrorState(false);
}

void KivDevice::takeChangedInformation()
{
    // The sensor changed its state: the table must say so before anyone asks, also when the
    // user cancelled the operation while the change was under way. A table still saying
    // "protected" would keep an unprotected sensor from ever being given its protection back.
    if (!m_protocol) {
        return;
    }
    QZelProtocolTransaction reply;
    {
        const ExchangeGate::Settling settling;
        reply = exchangeOnce(request("IN"), m_timeout);
    }
    // Those told of the new table are not settling the sensor: after a cancel, what they would
    // still read of it is refused like every other request of the cancelled operation.
    if (reply.success) {
        loadInformationReply(reply.data);
    }
}

bool KivDevice::setProtectionMode(AreaSensor::ProtectionMode mode)
{
    if (!m_protocol) {
        return false;
    }
    // Back to protection is never refused for a cancel: the sensor must not stay unguarded
    // because the user stopped what had opened it.
    std::optional<ExchangeGate::Settling> settling;
    if (mode == PROTECTION_MODE) {
        settling.emplace();
    }
    const QByteArray command = mode == PROTECTION_MODE ? "PE" : "PD";
    const QZelProtocolTransaction reply = exchangeOnce(request(command), m_timeout);
    settling.reset();
    if (reply.status == "00") {
        bool read = false;
        // After a cancel the sensor is asked for nothing more than its rest: the state the
        // answer confirmed stands in for the table's read, as after a link that drops.
        if (!exchangeGate().isCancelled()) {
            const QMetaObject::Connection reading =
                connect(&m_information, &KivInformation::updated, this, [&read] { read = true; });
            takeChangedInformation();
            disconnect(reading);
        }
        // The sensor has switched even when its table cannot be read after it (a link that
        // drops right after the answer): the table says what the answer confirmed, so that
        // whoever takes the link's loss knows whether the sensor was left unguarded.
        const QByteArray confirmed =
            read ? QByteArray()
                 : withState(m_information,
                             mode == PROTECTION_MODE ? "protection mode" : "no-protection mode");
        if (!confirmed.isEmpty()) {
            loadInformationReply(confirmed);
        }
        return true;
    }
    failWithStatusText(command, reply.status, true);
    return false;
}

bool KivDevice::setSimulationMode(bool inputSimulation, int inputValue, bool outputSimulation,
                                  int outputValue, bool faultSimulation)
{
    if (!m_protocol) {
        return false;
    }
    // Cut to its field, a value would simulate another input pattern or output word than the
    // one asked for.
    if (!valueFitsField(inputValue, KivParameter::UNSIGNED_DECIMAL_TYPE, kInputWidth) ||
        !valueFitsField(outputValue, KivParameter::UNSIGNED_HEXADECIMAL_TYPE, kOutputWidth)) {
        const QString text = QStringLiteral("Parameter badly formatted");
        qCCritical(lcSensor).noquote() << text << inputValue << outputValue;
        fail(text);
        return false;
    }
    const QByteArray data =
        bit(inputSimulation) +
        encodeValueField(inputValue, KivParameter::UNSIGNED_DECIMAL_TYPE, kInputWidth) +
        bit(outputSimulation) +
        encodeValueField(outputValue, KivParameter::UNSIGNED_HEXADECIMAL_TYPE, kOutputWidth) +
        bit(faultSimulation);
    // Any character other than "0" asks the sensor to simulate something.
    const bool requested = data.count('0') != data.size();
    const QZelProtocolTransaction reply = exchangeOnce(request("SM", data), m_timeout);
    if (reply.status == "00") {
        m_simulationActive = requested;
        return true;
    }
    // A refused or unanswered request may still have switched the sensor (a reply lost to a
    // time-out); as long as either state simulates, the settings dialog must keep warning. One
    // refused before it went out switched nothing.
    if (!lastExchangeRefused()) {
        m_simulationActive = m_simulationActive || requested;
    }
    failWithStatusText("SM", reply.status);
    return false;
}

bool KivDevice::reboot()
{
    const bool wasRunning = m_measurementWorker.isRunning();
    if (wasRunning) {
        m_measurementWorker.stopMeasurement();
    }
    // The sensor is not restarted in protection mode.
    const bool wasProtected = isProtectionState(false);
    if (wasProtected) {
        setProtectionMode(NON_PROTECTION_MODE);
    }
    // Asked once: a sensor that restarts at once may never answer, and asked again it would
    // restart twice.
    const bool sendable = isConnected();
    const QZelProtocolTransaction reply = exchangeOnce(request("RB"), m_timeout);
    // Sent, and no answer came that the sensor could have meant: it may be restarting.
    m_rebootUnconfirmed =
        sendable && !reply.success && reply.errorCode != kRefused && reply.errorCode != kNotSent;
    if (reply.status == "00") {
        // The sensor restarts and drops the link; whoever connected opens it again.
        if (QZelConnection* link = m_connection) {
            link->close();
        }
        return true;
    }
    failWithStatusText("RB", reply.status, true);
    if (wasProtected) {
        setProtectionMode(PROTECTION_MODE);
    }
    if (wasRunning) {
        m_measurementWorker.startMeasurement();
    }
    return false;
}

bool KivDevice::errorErase()
{
    const QZelProtocolTransaction reply = transact(request("EE"), m_timeout);
    if (reply.status == "00") {
        takeChangedInformation();
        return true;
    }
    failWithStatusText("EE", reply.status);
    return false;
}

QByteArray KivDevice::getImageIdentity()
{
    const QZelProtocolTransaction reply = transact(request("WRU"), m_timeout);
    if (!reply.success) {
        return QByteArray();
    }
    if (reply.status == "00") {
        return reply.data;
    }
    setLastStatus(reply.status);
    fail(QStringLiteral("WRU command status is abnormal: ") + QString::fromLatin1(reply.status));
    return QByteArray();
}

AreaSensor::SensorSoftwareMode KivDevice::getSensorMode()
{
    const QByteArray identity = getImageIdentity();
    if (identity.startsWith("bootloader")) {
        return BOOTLOADER_MODE;
    }
    if (identity.startsWith("firmware")) {
        return FIRMWARE_MODE;
    }
    return UNKNOWN_SENSOR_MODE;
}
