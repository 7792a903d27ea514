#include "app/masterslaveaddresses.h"

#include <QRegularExpression>
#include <QStringList>

#include "sensor/kivdevice.h"
#include "sensor/measurementlocker.h"

namespace {

// An address field holds 12 characters ("192.168.0.10" or a zero-padded form's head).
constexpr int kAddressLength = 12;

QByteArrayList slaveAddresses(const QByteArray& list)
{
    return list.split(';');
}

}  // namespace

MasterSlaveAddresses MasterSlaveAddresses::fromLog(const QString& content)
{
    MasterSlaveAddresses result;
    static const QRegularExpression separator(QStringLiteral(":|="));
    const QStringList lines = content.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const QStringList parts = line.split(separator, Qt::SkipEmptyParts);
        if (parts.isEmpty()) {
            continue;
        }
        const QString key = parts.at(0).trimmed();
        const QString value = parts.size() > 1 ? parts.at(1).trimmed() : QString();
        if (key == QLatin1String("sensor_role")) {
            result.role = value.toInt();
        } else if (key == QLatin1String("ip_address") && value.size() >= kAddressLength) {
            result.addresses.append(value.left(kAddressLength).toUtf8());
        } else if (key == QLatin1String("list_of_slaves") && !value.isEmpty()) {
            result.addresses.append(slaveAddresses(value.toUtf8()));
        }
    }
    return result;
}

MasterSlaveAddresses MasterSlaveAddresses::fromParameters(const QByteArray& role,
                                                          const QByteArray& ipAddress,
                                                          const QByteArray& slaves)
{
    MasterSlaveAddresses result;
    result.role = role.toInt();
    result.addresses.append(ipAddress.left(kAddressLength));
    const QByteArray list = slaves.trimmed();
    if (!list.isEmpty()) {
        result.addresses.append(slaveAddresses(list));
    }
    return result;
}

std::optional<MasterSlaveAddresses> MasterSlaveAddresses::read(KivDevice& device)
{
    // The worker streams in both operating modes; these reads, and the table reads that may
    // come first, must not share the link with it.
    MeasurementLocker locker(device.measurementWorker());
    if (!device.getInformation(false)->supportsMasterSlave() ||
        !device.getParameters(false)->has("list_of_slaves", KivParameter::USER_ACCESS_LEVEL)) {
        return std::nullopt;
    }
    const auto read = [&device](const QByteArray& key) {
        return device.getParameterValue(key, QByteArray(), KivParameter::UNKNOWN_ACCESS_LEVEL);
    };
    const QByteArray role = read("sensor_role");
    const QByteArray ipAddress = read("ip_address");
    const QByteArray slaves = read("list_of_slaves");
    return fromParameters(role, ipAddress, slaves);
}
