// The information and parameter commands.
#include <QScopedValueRollback>

#include "sensor/kivdevice.h"
#include "sensor/sensorlogging.h"

bool KivDevice::updateInformation()
{
    if (!m_protocol) {
        return false;
    }
    const QZelProtocolTransaction reply = exchangeOnce(request("IN"), m_timeout);
    return reply.success && loadInformationReply(reply.data);
}

bool KivDevice::loadInformationReply(const QByteArray& data)
{
    // The status is not looked at: a sensor in error still describes itself.
    m_information.load(data);
    if (m_information.isValid()) {
        emit informationChanged();
        return true;
    }
    failInvalidTable(m_information.errorString(), "information", true);
    return false;
}

QByteArray KivDevice::readInformationText()
{
    if (!m_protocol) {
        return QByteArray();
    }
    const QZelProtocolTransaction reply = exchangeOnce(request("IN"), m_timeout);
    return reply.success ? reply.data : QByteArray();
}

void KivDevice::takeInformationText(const QByteArray& text)
{
    // Checked on a copy first: a damaged text must not replace a table that is whole.
    KivInformation parsed;
    if (!parsed.load(text).isValid()) {
        return;
    }
    m_information.load(text);
    const QScopedValueRollback<bool> handed(m_informationHanded, true);
    emit informationChanged();
}

KivInformation* KivDevice::getInformation(bool force)
{
    if (isConnected() && (force || !m_information.isValid())) {
        updateInformation();
    }
    return &m_information;
}

KivInformation* KivDevice::getInformation()
{
    return getInformation(false);
}

bool KivDevice::updateParameters()
{
    const QZelProtocolTransaction reply = transact(request("CL"), m_timeout);
    if (!reply.success) {
        return false;
    }
    m_parameters.load(reply.data);
    if (m_parameters.isValid()) {
        emit parametersChanged();
        return true;
    }
    failInvalidTable(m_parameters.errorString(), "parameter list", false);
    return false;
}

KivParameter* KivDevice::getParameters(bool force)
{
    if (m_parameters.isValid() && !force) {
        return &m_parameters;
    }
    updateParameters();
    if (!m_parameters.isValid()) {
        // A failed read must not leave the keys of an earlier sensor behind.
        KivParameter empty;
        m_parameters.swap(empty);
    }
    return &m_parameters;
}

KivParameter* KivDevice::getParameters()
{
    return getParameters(false);
}

QByteArray KivDevice::getParameterValue(QByteArray key, QByteArray value,
                                        KivParameter::AccessLevel level)
{
    if (level != KivParameter::UNKNOWN_ACCESS_LEVEL && !getParameters(false)->has(key, level)) {
        return value;
    }
    // A late reply for another key must not pass for this key's value.
    const auto sameKey = [&key](const QZelProtocolTransaction& reply) {
        return reply.status != "00" || reply.data.split('=').value(0) == key;
    };
    const QZelProtocolTransaction reply = transact(request("CR", key), m_timeout, sameKey);
    if (!reply.success) {
        fail(QStringLiteral("Got answer for a different command then CR"));
        return value;
    }
    if (reply.status != "00") {
        setLastStatus(reply.status);
        fail(QStringLiteral("CR command status is abnormal: ") + QString::fromLatin1(reply.status) +
             QStringLiteral(" for: ") + QString::fromLatin1(key));
        return value;
    }
    const QList<QByteArray> pieces = reply.data.split('=');
    if (pieces.size() == 2) {
        return pieces.at(1);
    }
    if (pieces.size() == 1) {
        return QByteArray();
    }
    fail(QStringLiteral("Parameter badly formatted "));
    return value;
}

QByteArray KivDevice::getParameterValue(QByteArray key, QByteArray value)
{
    return getParameterValue(key, value, KivParameter::UNKNOWN_ACCESS_LEVEL);
}

QByteArray KivDevice::getParameterValue(QByteArray key)
{
    return getParameterValue(key, QByteArray(), KivParameter::UNKNOWN_ACCESS_LEVEL);
}

bool KivDevice::setParameterValue(QByteArray key, QByteArray value, KivParameter::AccessLevel level)
{
    if (level != KivParameter::UNKNOWN_ACCESS_LEVEL && !getParameters(false)->has(key, level)) {
        return false;
    }
    // Sent exactly as given: scripts pass values whose width the sensor checks itself.
    const QByteArray data = key + '=' + value;
    const QZelProtocolTransaction reply = transact(request("CW", data), m_timeout);
    if (reply.status == "00") {
        emit parameterChanged(key, value);
        return true;
    }
    setLastStatus(reply.status);
    const QString text = QStringLiteral("CW: ") + statusText(reply.status.toInt(nullptr, 16)) +
                         QStringLiteral("\n command: CW") + QString::fromLatin1(data);
    failLogged(text);
    return false;
}

bool KivDevice::setParameterValue(QByteArray key, QByteArray value)
{
    return setParameterValue(key, value, KivParameter::UNKNOWN_ACCESS_LEVEL);
}
