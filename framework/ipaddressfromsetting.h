#ifndef IPADDRESSFROMSETTING_H
#define IPADDRESSFROMSETTING_H

#include <QString>

/// The dotted form of an address kept by the sensor as 12 digits, three per byte
/// ("192168000010" gives "192.168.0.10"); empty for a text of any other length. A group that
/// is not three digits reads as 0.
QString ipAddressFromSetting(const QString& setting);

/// One three-character group of the sensor's address form as a number; 0 when it is not
/// made of decimal digits only.
int ipAddressGroupValue(const QString& group);

#endif
