// The sensor's state: the state queries, protection mode, simulation and maintenance commands.
#include "sensor/kivdevice.h"
#include "sensor/sensorlogging.h"

namespace {

QZelProtocolTransaction request(const QByteArray& command)
{
    return QZelProtocolTransaction(command, QByteArray(), QByteArray(), QByteArray());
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

bool KivDevice::setProtectionMode(AreaSensor::ProtectionMode mode)
{
    if (!m_protocol) {
        return false;
    }
    const QByteArray command = mode == PROTECTION_MODE ? "PE" : "PD";
    const QZelProtocolTransaction reply = exchangeOnce(request(command), m_timeout);
    if (reply.status == "00") {
        // The state changed; the table must say so before anyone asks.
        updateInformation();
        return true;
    }
    failWithStatusText(command, reply.status);
    qCCritical(lcSensor).noquote() << errorString();
    return false;
}

bool KivDevice::setSimulationMode(bool inputSimulation, int inputValue, bool outputSimulation,
                                  int outputValue, bool faultSimulation)
{
    Q_UNUSED(inputSimulation);
    Q_UNUSED(inputValue);
    Q_UNUSED(outputSimulation);
    Q_UNUSED(outputValue);
    Q_UNUSED(faultSimulation);
    notAvailable("setSimulationMode");
    return false;
}

bool KivDevice::reboot()
{
    notAvailable("reboot");
    return false;
}

bool KivDevice::errorErase()
{
    notAvailable("errorErase");
    return false;
}

QByteArray KivDevice::getImageIdentity()
{
    notAvailable("getImageIdentity");
    return QByteArray();
}

AreaSensor::SensorSoftwareMode KivDevice::getSensorMode()
{
    notAvailable("getSensorMode");
    return UNKNOWN_SENSOR_MODE;
}
