// Scan and variable-area requests, the sensor's continuous output and the waveform requests.
#include <QElapsedTimer>
#include <QThread>

#include "sensor/kivdevice.h"
#include "sensor/sensorlogging.h"
#include "sensor/valuefieldcodec.h"

namespace {

// How long a stream start waits for a reply still on its way from an earlier request.
constexpr int kStaleReplyWait = 50;

}  // namespace

QByteArray KivDevice::measurementCommand() const
{
    // Static bytes: the worker asks for the command every scan.
    switch (m_measurementTypes.load()) {
        case RangeOnlyType:
            return QByteArrayLiteral("GR");
        case RangeLevelType:
            return QByteArrayLiteral("GT");
        case MS_RangeOnlyType:
            return QByteArrayLiteral("mGR");
        case MS_RangeLevelType:
            return QByteArrayLiteral("mGT");
        default:
            // No scan command asks for levels without ranges; such a request is not sent.
            return QByteArray();
    }
}

void KivDevice::setMeasurementTypes(AreaSensor::MeasurementTypes types)
{
    if (int(types) == m_measurementTypes.load()) {
        return;
    }
    const bool wasRunning = m_measurementWorker.isRunning();
    if (wasRunning) {
        m_measurementWorker.stopMeasurement();
    }
    m_measurementTypes.store(int(types));
    if (wasRunning) {
        m_measurementWorker.startMeasurement();
    }
}

AreaSensor::MeasurementTypes KivDevice::measurementTypes()
{
    return MeasurementTypes(m_measurementTypes.load());
}

QZelProtocolTransaction KivDevice::requestMeasurement(bool continuous)
{
    QZelProtocolTransaction result;
    emit performance(QStringLiteral("Get Meas Freq"));
    QZelLAProtocol* protocol = m_protocol;
    if (!protocol) {
        return result;
    }
    const QByteArray command = measurementCommand();
    if (command.isEmpty()) {
        result.errorCode = 4;
        return result;
    }
    const ExchangeGate::Pass pass(exchangeGate());
    if (!admitted(pass, command)) {
        return QZelProtocolTransaction(kRefused);
    }
    QElapsedTimer timer;
    timer.start();
    result = continuous ? protocol->receiveTransaction(command, m_timeout)
                        : protocol->exchange(request(command, "0"), m_timeout);
    emit performance(QStringLiteral("Measurement reception"), qlonglong(timer.elapsed()));
    if (!result.success) {
        emit performance(QStringLiteral("Get Meas fail Freq"));
    }
    return result;
}

QZelProtocolTransaction KivDevice::requestVariableArea(bool continuous)
{
    QZelProtocolTransaction result;
    emit performance(QStringLiteral("Get Variable Area Freq"));
    QZelLAProtocol* protocol = m_protocol;
    if (!protocol || !m_information.supportsVariableArea()) {
        return result;
    }
    // Static bytes, not a text built for every scan.
    const QByteArray command = QByteArrayLiteral("VA");
    const ExchangeGate::Pass pass(exchangeGate());
    if (!admitted(pass, command)) {
        return QZelProtocolTransaction(kRefused);
    }
    QElapsedTimer timer;
    timer.start();
    result = continuous ? protocol->receiveTransaction(command, m_timeout)
                        : protocol->exchange(request(command, "0"), m_timeout);
    emit performance(QStringLiteral("Variable Area reception"), qlonglong(timer.elapsed()));
    if (!result.success) {
        emit performance(QStringLiteral("Get Variable Area fail Freq"));
    }
    return result;
}

void KivDevice::startContinuousMeasurement()
{
    QZelLAProtocol* protocol = m_protocol;
    QZelConnection* link = m_connection;
    const QByteArray command = measurementCommand();
    if (!protocol || !link || command.isEmpty()) {
        return;
    }
    // The stream belongs to the worker, not to the sequence that held it: restarted after a
    // cancel as well.
    const ExchangeGate::Settling settling;
    const ExchangeGate::Pass pass(exchangeGate());
    if (!admitted(pass, command)) {
        return;
    }
    // Take a reply still due from an earlier request out of the way. Nothing arriving is the
    // normal case here and is not reported as a time-out.
    QElapsedTimer timer;
    timer.start();
    for (qint64 left = kStaleReplyWait; left > 0 && link->isOpen();
         left = kStaleReplyWait - timer.elapsed()) {
        link->readWithin(int(left));
    }
    protocol->discardStaleInput();
    protocol->send(request(command, "1"));
    if (m_information.supportsVariableArea()) {
        // The sensor wants a moment between the two starts. Sent from this thread, never from
        // a timer elsewhere: the worker may already be reading the link.
        QThread::msleep(1);
        protocol->send(request("VA", "1"));
    }
}

void KivDevice::stopContinuousMeasurement()
{
    const ExchangeGate::Settling settling;
    exchangeOnce(request("ST"), kStopTimeout);
}

bool KivDevice::probeMeasurement()
{
    if (!m_protocol) {
        return false;
    }
    return exchangeOnce(request("GR", "0"), m_timeout).success;
}

QByteArray KivDevice::waveRequest(const QByteArray& command, const QString& mark, int first,
                                  int second, int width)
{
    if (!m_protocol) {
        return QByteArray();
    }
    emit performance(mark);
    const int type = KivParameter::UNSIGNED_HEXADECIMAL_TYPE;
    // A value cut to the field would ask the sensor for another range than the caller's.
    if (!valueFitsField(first, type, width) || !valueFitsField(second, type, width)) {
        fail(QString::fromLatin1(command) +
             QStringLiteral(" arguments do not fit %1 hexadecimal digits: %2, %3")
                 .arg(width)
                 .arg(first)
                 .arg(second));
        return QByteArray();
    }
    const QByteArray data =
        encodeValueField(first, type, width) + encodeValueField(second, type, width);
    const QZelProtocolTransaction reply = exchangeOnce(request(command, data), m_timeout);
    if (reply.status == "00") {
        return reply.data;
    }
    setLastStatus(reply.status);
    fail(QString::fromLatin1(command) + QStringLiteral(" command status is abnormal: ") +
         QString::fromLatin1(reply.status) + QStringLiteral(" for: ") + QString::fromLatin1(data));
    return QByteArray();
}

QByteArray KivDevice::acquireWave(int first, int second, int width)
{
    return waveRequest("WD", QStringLiteral("Wave aquire freq"), first, second, width);
}

QByteArray KivDevice::acquireTdcWave(int first, int second, int width)
{
    return waveRequest("WE", QStringLiteral("TDC Wave aquire freq"), first, second, width);
}
