#ifndef REFUSEDREPLY_H
#define REFUSEDREPLY_H

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

/// The answer to a request the report view may not make: it fails at once and carries nothing.
class RefusedReply : public QNetworkReply
{
    Q_OBJECT

public:
    RefusedReply(QObject* parent, const QNetworkRequest& request,
                 QNetworkAccessManager::Operation operation);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return 0; }

public slots:
    void abort() override {}

protected:
    qint64 readData(char* data, qint64 maxSize) override;

private slots:
    void refuse();
};

#endif
