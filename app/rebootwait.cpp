#include "app/rebootwait.h"

#include <QtGlobal>

namespace {

// What a sensor is given beyond the time it says its restart takes.
constexpr int kRestartMarginMs = 15000;

}  // namespace

int rebootWaitMilliseconds(const QVariant& rebootTimeout, const QJsonObject& profile)
{
    int wait = rebootTimeout.isValid() ? rebootTimeout.toInt() : 500;
    if (!profile.isEmpty()) {
        wait += profile.value(QStringLiteral("startup_delay")).toInt(0);
    }
    return wait;
}

int restartTryingMilliseconds(int wait)
{
    return qMax(0, wait) + kRestartMarginMs;
}
