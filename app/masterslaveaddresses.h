#ifndef MASTERSLAVEADDRESSES_H
#define MASTERSLAVEADDRESSES_H

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <optional>

class KivDevice;

/// The master/slave monitor's view of a sensor group: the role of the sensor and the addresses
/// of the master and its slaves, in the order the monitor shows them.
struct MasterSlaveAddresses
{
    int role = 0;
    QByteArrayList addresses;

    /// From the setting lines a scan log keeps ("key:value" or "key=value"), in line order; an
    /// address shorter than 12 characters is left out.
    static MasterSlaveAddresses fromLog(const QString& content);
    /// From the three parameter texts: the sensor's own address (its first 12 characters)
    /// first, then each ";"-separated slave.
    static MasterSlaveAddresses fromParameters(const QByteArray& role, const QByteArray& ipAddress,
                                               const QByteArray& slaves);
    /// Read from the sensor, the three reads in one pause of the measurement worker; none when
    /// the sensor has no master/slave support or no user-level "list_of_slaves".
    static std::optional<MasterSlaveAddresses> read(KivDevice& device);
};

#endif
