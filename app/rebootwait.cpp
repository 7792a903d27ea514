#include "app/rebootwait.h"

int rebootWaitMilliseconds(const QVariant& rebootTimeout, const QJsonObject& profile)
{
    int wait = rebootTimeout.isValid() ? rebootTimeout.toInt() : 500;
    if (!profile.isEmpty()) {
        wait += profile.value(QStringLiteral("startup_delay")).toInt(0);
    }
    return wait;
}
