#ifndef REQUESTORDER_H
#define REQUESTORDER_H

#include <QByteArray>
#include <QList>
#include <QString>

/// Whether a request (command and data, as the emulator lists them) asks for scans or the
/// variable area.
bool isScanRequest(const QByteArray& request);
/// Empty when each of `reads` reached the sensor in this order after the first "ST", with no
/// scan request between the stop and it; otherwise what went wrong, with the requests.
QString readsAfterStopFault(const QList<QByteArray>& requests, const QList<QByteArray>& reads);

#endif
