#include "support/requestorder.h"

bool isScanRequest(const QByteArray& request)
{
    return request.startsWith("GR") || request.startsWith("GT") || request.startsWith("mG") ||
           request.startsWith("VA");
}

QString readsAfterStopFault(const QList<QByteArray>& requests, const QList<QByteArray>& reads)
{
    const QString all = QString::fromLatin1(QByteArrayList(requests).join(' '));
    const int stop = requests.indexOf("ST");
    if (stop < 0) {
        return QStringLiteral("no stop in ") + all;
    }
    int next = stop;
    for (const QByteArray& read : reads) {
        const int at = requests.indexOf(read, next + 1);
        if (at <= next) {
            return QString::fromLatin1(read) + QStringLiteral(" in ") + all;
        }
        for (int i = next + 1; i < at; ++i) {
            if (isScanRequest(requests.at(i))) {
                return QStringLiteral("a scan before ") + QString::fromLatin1(read) +
                       QStringLiteral(" in ") + all;
            }
        }
        next = at;
    }
    return QString();
}
