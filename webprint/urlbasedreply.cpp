#include "webprint/urlbasedreply.h"

#include <QBuffer>
#include <QtConcurrent>
#include <cstring>

namespace {

const QByteArray kPngContentType = QByteArrayLiteral("image/png");

QByteArray encodePng(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // A null picture cannot be saved; the reply then serves empty data.
    image.save(&buffer, "PNG", -1);
    return bytes;
}

}  // namespace

UrlBasedReply::UrlBasedReply(QObject* parent, const QNetworkRequest& request, const QImage& image)
    : QNetworkReply(parent)
{
    setRequest(request);
    setOperation(QNetworkAccessManager::GetOperation);
    setHeader(QNetworkRequest::ContentTypeHeader, kPngContentType);
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    setUrl(request.url());
    connect(&m_watcher, &QFutureWatcher<QByteArray>::finished, this, &UrlBasedReply::generateDone);
    m_watcher.setFuture(QtConcurrent::run(encodePng, image));
}

UrlBasedReply::~UrlBasedReply() = default;

qint64 UrlBasedReply::pos() const
{
    return m_offset;
}

qint64 UrlBasedReply::size() const
{
    return m_data.size();
}

bool UrlBasedReply::seek(qint64 position)
{
    if (position < 0 || position >= m_data.size()) {
        return false;
    }
    m_offset = static_cast<qint32>(position);
    return true;
}

qint64 UrlBasedReply::bytesAvailable() const
{
    return m_data.size() - m_offset;
}

void UrlBasedReply::generateDone()
{
    setHeader(QNetworkRequest::ContentTypeHeader, kPngContentType);
    m_offset = 0;
    m_data = m_watcher.result();
    setFinished(true);
    emit readyRead();
    emit finished();
}

void UrlBasedReply::abort() {}

qint64 UrlBasedReply::readData(char* data, qint64 maxSize)
{
    const qint64 count = qMin<qint64>(maxSize, m_data.size() - m_offset);
    if (count <= 0) {
        return 0;
    }
    std::memcpy(data, m_data.constData() + m_offset, static_cast<size_t>(count));
    m_offset += static_cast<qint32>(count);
    return count;
}
