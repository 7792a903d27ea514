#ifndef REPORTPAGE_H
#define REPORTPAGE_H

#include <QWebPage>

/// The web page a report is printed from. It shows the document it is given and goes nowhere
/// else: a value that slipped markup into the report must not navigate it away.
class ReportPage : public QWebPage
{
    Q_OBJECT

public:
    explicit ReportPage(QObject* parent = nullptr);

    /// Lets the page take loads while the report document itself is being given to it.
    void setLoadingDocument(bool loading) { m_loadingDocument = loading; }

protected:
    bool acceptNavigationRequest(QWebFrame* frame, const QNetworkRequest& request,
                                 NavigationType type) override;

private:
    bool m_loadingDocument = false;
};

#endif
