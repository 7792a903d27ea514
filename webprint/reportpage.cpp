#include "webprint/reportpage.h"

#include <QNetworkRequest>
#include <QWebFrame>

#include "storage/storagelogging.h"

ReportPage::ReportPage(QObject* parent)
    : QWebPage(parent)
{}

bool ReportPage::acceptNavigationRequest(QWebFrame* frame, const QNetworkRequest& request,
                                         NavigationType type)
{
    Q_UNUSED(type)
    if (m_loadingDocument && frame == mainFrame()) {
        return true;
    }
    qCInfo(lcStorage) << "Report navigation refused:" << request.url().toString();
    return false;
}
