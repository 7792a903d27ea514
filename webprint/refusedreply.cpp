#include "webprint/refusedreply.h"

#include <QMetaObject>

RefusedReply::RefusedReply(QObject* parent, const QNetworkRequest& request,
                           QNetworkAccessManager::Operation operation)
    : QNetworkReply(parent)
{
    setRequest(request);
    setOperation(operation);
    setUrl(request.url());
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    // The web engine connects to the reply only after it is returned, so the failure is told
    // from the event loop, as a real network failure would be.
    QMetaObject::invokeMethod(this, &RefusedReply::refuse, Qt::QueuedConnection);
}

qint64 RefusedReply::readData(char* data, qint64 maxSize)
{
    Q_UNUSED(data)
    Q_UNUSED(maxSize)
    return -1;
}

void RefusedReply::refuse()
{
    setError(QNetworkReply::ContentAccessDenied,
             tr("The report may not load %1").arg(url().toString()));
    setFinished(true);
    emit errorOccurred(QNetworkReply::ContentAccessDenied);
    emit finished();
}
