#include "webprint/urlbasedrenderer.h"

#include <QUrl>

#include "storage/storagelogging.h"
#include "webprint/refusedreply.h"
#include "webprint/urlbasedreply.h"

UrlBasedRenderer::UrlBasedRenderer(QObject* parent)
    : QNetworkAccessManager(parent)
{}

UrlBasedRenderer::~UrlBasedRenderer() = default;

void UrlBasedRenderer::setImages(const QHash<QString, QImage>& images)
{
    m_images = images;
}

QNetworkReply* UrlBasedRenderer::createRequest(Operation operation, const QNetworkRequest& request,
                                               QIODevice* outgoingData)
{
    if (operation == GetOperation) {
        const auto image = m_images.constFind(request.url().toString());
        if (image != m_images.constEnd()) {
            return new UrlBasedReply(this, request, image.value());
        }
        if (request.url().scheme() == QLatin1String("qrc")) {
            return QNetworkAccessManager::createRequest(operation, request, outgoingData);
        }
    }
    // An unregistered "sensor:" or "area:" picture ends here too: it stays empty on the page.
    qCInfo(lcStorage) << "Report request refused:" << request.url().toString();
    return new RefusedReply(this, request, operation);
}
