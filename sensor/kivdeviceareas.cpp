// Area, region and area input map commands.
#include <QElapsedTimer>
#include <cstdio>

#include "sensor/kivdevice.h"
#include "sensor/sensorlogging.h"
#include "sensor/valuefieldcodec.h"

namespace {

// The sensor stores a region before it answers; that takes far longer than any other command.
constexpr int kRegionWriteTimeout = 10000;
constexpr int kMapFieldWidth = 2;
// A map entry is two decimal digits with no separator: a third digit or a minus sign would
// shift every later entry on the sensor.
constexpr int kMaxMapValue = 99;

// The hysteresis and variable-area layouts carry more per region and have their own commands;
// a combination of flags is not one of them.
bool usesExtendedPacket(AreaSensor::RegionReceptionMode mode)
{
    const int value = int(mode);
    return value == AreaSensor::HysteresisExtMode || value == AreaSensor::VariableAreaMode;
}

QByteArray regionCommand(AreaSensor::RegionReceptionMode mode, bool extendedRegion)
{
    QByteArray command = usesExtendedPacket(mode) ? "s" : "";
    if (extendedRegion) {
        command += 'x';
    }
    return command + "AR";
}

struct RegionEcho
{
    int area = -1;
    int region = -1;
};

RegionEcho echoOf(const QByteArray& data)
{
    RegionEcho echo;
    echo.area = data.left(2).toInt(nullptr, 10);
    echo.region = data.mid(2, 1).toInt(nullptr, 16);
    return echo;
}

bool carriesRegion(const QZelProtocolTransaction& reply)
{
    return reply.status == "00" && reply.data.size() >= 4;
}

}  // namespace

QByteArray KivDevice::getRegion(int areaId, int regionId, AreaSensor::RegionReceptionMode mode)
{
    QElapsedTimer timer;
    timer.start();
    // Numbers too wide for their field are cut like every field; the echo check below then
    // refuses whatever region the sensor answered with.
    const QByteArray data = encodeValueField(areaId, KivParameter::UNSIGNED_DECIMAL_TYPE, 2) +
                            encodeValueField(regionId, KivParameter::UNSIGNED_HEXADECIMAL_TYPE, 1);
    // A late reply for the region read before is no answer for this one: the next attempt
    // finds this region's reply right behind it.
    RegionEcho lastEcho;
    bool echoed = false;
    const auto sameRegion = [&](const QZelProtocolTransaction& reply) {
        if (!carriesRegion(reply)) {
            return true;
        }
        lastEcho = echoOf(reply.data);
        echoed = true;
        return lastEcho.area == areaId && lastEcho.region == regionId;
    };
    const QZelProtocolTransaction reply =
        transact(request(regionCommand(mode, m_extendedRegion), data), m_timeout, sameRegion);
    const QString subject = QString::number(areaId) + '/' + QString::number(regionId);
    if (!reply.success && echoed) {
        fail(QStringLiteral("AR command output is abnormal: ") + QString::number(lastEcho.area) +
             '/' + QString::number(lastEcho.region) + QStringLiteral("/ for: ") + subject);
        return QByteArray();
    }
    if (!reply.success) {
        std::fprintf(stderr, "AR time: %lldms\n", static_cast<long long>(timer.elapsed()));
        return QByteArray();
    }
    if (!carriesRegion(reply)) {
        setLastStatus(reply.status);
        const QString text = QStringLiteral("AR command status is abnormal: ") +
                             QString::fromLatin1(reply.status) + QStringLiteral(" for: ") + subject;
        fail(text);
        qCCritical(lcSensor).noquote() << text;
        return QByteArray();
    }
    return reply.data;
}

QByteArray KivDevice::getRegion(int areaId, int regionId)
{
    return getRegion(areaId, regionId, DefaultMode);
}

bool KivDevice::setArea(QByteArray content, AreaSensor::RegionReceptionMode mode)
{
    const QByteArray command = usesExtendedPacket(mode) ? "sAW" : "AW";
    const QZelProtocolTransaction reply = transact(request(command, content), kRegionWriteTimeout);
    if (reply.status == "00") {
        return true;
    }
    // Both write commands report as "AW", as the reads all report as "AR".
    failWithStatusText("AW", reply.status);
    return false;
}

bool KivDevice::setArea(QByteArray content)
{
    return setArea(content, DefaultMode);
}

bool KivDevice::areaCommit()
{
    // Sent once, never repeated: a sensor that refused a commit has reverted its areas, and a
    // second commit of what is left then succeeds.
    const bool reachable = m_protocol && isConnected();
    const QZelProtocolTransaction reply = exchangeOnce(request("AC"), m_timeout);
    if (reply.status == "00") {
        return true;
    }
    if (reply.success || !reachable || reply.errorCode == 4) {
        failWithStatusText("AC", reply.status, true);
        return false;
    }
    return commitVerdictFromFailures();
}

bool KivDevice::commitVerdictFromFailures()
{
    // The commit went out and its reply was lost or garbled: the sensor's list of the regions
    // it did not take says whether it kept the areas.
    const QZelProtocolTransaction reply = transact(request("AF"), m_timeout);
    const KivInformation* information = getInformation(false);
    const qint64 regions =
        qint64(information->maxAreas() - 1) * qint64(qMax(0, information->maxRegions()));
    const QByteArray& flags = reply.data;
    const bool readable = reply.success && reply.status == "00" && regions > 0 &&
                          flags.size() == regions && flags.count('0') + flags.count('1') == regions;
    QString text;
    if (!readable) {
        text = QStringLiteral("AC: the commit could not be confirmed");
    } else if (flags.contains('1')) {
        text = QStringLiteral("AC: the sensor refused the commit");
    } else {
        qCWarning(lcSensor) << "The commit's reply was lost; the sensor lists no failed region";
        return true;
    }
    failLogged(text);
    return false;
}

QByteArray KivDevice::getWriteFailureArea()
{
    const QZelProtocolTransaction reply = transact(request("AF"), m_timeout);
    if (reply.status == "00") {
        return reply.data;
    }
    failWithStatusText("AF", reply.status, true);
    return QByteArray();
}

bool KivDevice::checkMapReply(const QByteArray& command, const QZelProtocolTransaction& reply)
{
    if (!reply.success) {
        fail(QStringLiteral("Got answer for a different command then ") +
             QString::fromLatin1(command));
        return false;
    }
    if (reply.status != "00") {
        setLastStatus(reply.status);
        const QString text = QString::fromLatin1(command) +
                             QStringLiteral(" command status is abnormal: ") +
                             QString::fromLatin1(reply.status);
        qCCritical(lcSensor).noquote() << text;
        fail(text);
        return false;
    }
    return true;
}

QVector<int> KivDevice::getMapValue()
{
    const QZelProtocolTransaction reply = transact(request("MR"), m_timeout);
    if (!checkMapReply("MR", reply)) {
        return QVector<int>();
    }
    if (reply.data.size() % kMapFieldWidth != 0) {
        const QString text =
            QStringLiteral("Parameter badly formatted: ") + QString::fromLatin1(reply.data);
        qCCritical(lcSensor).noquote() << text;
        fail(text);
        return QVector<int>();
    }
    QVector<int> map;
    map.reserve(reply.data.size() / kMapFieldWidth);
    for (int i = 0; i < reply.data.size(); i += kMapFieldWidth) {
        // A pair that is not a number reads as area 0.
        map.append(reply.data.mid(i, kMapFieldWidth).toInt(nullptr, 10));
    }
    return map;
}

bool KivDevice::setMapValue(QVector<int> value)
{
    bool fits = !value.isEmpty();
    QByteArray data;
    data.reserve(value.size() * kMapFieldWidth);
    for (int area : value) {
        fits = fits && area >= 0 && area <= kMaxMapValue;
        data += QByteArray::number(area).rightJustified(kMapFieldWidth, '0');
    }
    if (!fits) {
        const QString text = QStringLiteral("Parameter badly formatted");
        qCCritical(lcSensor).noquote() << text << value;
        fail(text);
        return false;
    }
    return checkMapReply("MW", transact(request("MW", data), m_timeout));
}

bool KivDevice::initMapValue()
{
    return checkMapReply("MC", transact(request("MC"), m_timeout));
}
