#include "framework/ipaddressfromsetting.h"

#include <QStringList>

int ipAddressGroupValue(const QString& group)
{
    if (group.isEmpty()) {
        return 0;
    }
    int value = 0;
    for (const QChar c : group) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return 0;
        }
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

QString ipAddressFromSetting(const QString& setting)
{
    if (setting.size() != 12) {
        return QString();
    }
    QStringList bytes;
    for (int i = 0; i < 4; ++i) {
        bytes.append(QString::number(ipAddressGroupValue(setting.mid(i * 3, 3))));
    }
    return bytes.join(QLatin1Char('.'));
}
