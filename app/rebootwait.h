#ifndef REBOOTWAIT_H
#define REBOOTWAIT_H

#include <QJsonObject>
#include <QVariant>

/// Milliseconds to wait after a reboot before connecting again: the sensor's own
/// "reboot_timeout" (500 when the sensor has no such parameter, `rebootTimeout` invalid; its
/// decoded value read as an integer otherwise, so an unreadable one counts 0) plus the profile's
/// "startup_delay" (0 when absent).
int rebootWaitMilliseconds(const QVariant& rebootTimeout, const QJsonObject& profile);
/// How long connecting is tried again after the wait of `rebootWaitMilliseconds`: a sensor may
/// take longer than it says, and the user can cancel the wait at any time.
int restartTryingMilliseconds(int wait);

#endif
