#ifndef URLBASEDREPLY_H
#define URLBASEDREPLY_H

#include <QByteArray>
#include <QFutureWatcher>
#include <QImage>
#include <QNetworkReply>
#include <QNetworkRequest>

/// Serves one in-memory picture to the report view as a PNG file, encoded off the GUI thread.
class UrlBasedReply : public QNetworkReply
{
    Q_OBJECT

public:
    UrlBasedReply(QObject* parent, const QNetworkRequest& request, const QImage& image);
    ~UrlBasedReply() override;

    qint64 pos() const override;
    qint64 size() const override;
    /// True only inside the data: a seek to the very end fails and keeps the position.
    bool seek(qint64 position) override;
    qint64 bytesAvailable() const override;
    bool isSequential() const override { return true; }

public slots:
    /// Takes the encoded picture and tells the reader that all of it is there.
    void generateDone();
    /// The picture is encoded whatever the reader does; there is nothing to cancel.
    void abort() override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;

private:
    QFutureWatcher<QByteArray> m_watcher;
    QByteArray m_data;
    qint32 m_offset = 0;
};

#endif
