#ifndef URLBASEDRENDERER_H
#define URLBASEDRENDERER_H

#include <QHash>
#include <QImage>
#include <QNetworkAccessManager>
#include <QString>

/// The report view's only way out: registered pictures from memory, built-in resources, and
/// a refusal for everything else, so that texts from a project or a sensor cannot make the
/// report fetch files or reach the network.
class UrlBasedRenderer : public QNetworkAccessManager
{
    Q_OBJECT

public:
    explicit UrlBasedRenderer(QObject* parent = nullptr);
    ~UrlBasedRenderer() override;

    /// Replaces the pictures, keyed by the exact text of their URL.
    void setImages(const QHash<QString, QImage>& images);
    QHash<QString, QImage> images() const { return m_images; }

protected:
    QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request,
                                 QIODevice* outgoingData) override;

private:
    QHash<QString, QImage> m_images;
};

#endif
