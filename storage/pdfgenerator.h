#ifndef PDFGENERATOR_H
#define PDFGENERATOR_H

#include <QEventLoop>
#include <QHash>
#include <QImage>
#include <QPrinter>
#include <QString>
#include <QWebView>

class UrlBasedRenderer;

/// A hidden web view that prints one HTML document to a PDF file; the pictures the page names
/// by "sensor:" and "area:" URLs come from memory.
class PDFGenerator : public QWebView
{
    Q_OBJECT
    Q_PROPERTY(QString filename READ filename WRITE setFilename NOTIFY filenameChanged)

public:
    explicit PDFGenerator(QWidget* parent = nullptr);
    ~PDFGenerator() override;

    QString filename() const { return m_filename; }
    void setImages(const QHash<QString, QImage>& images);
    /// How long `generate` waits for the page and its pictures, in milliseconds.
    int loadTimeout() const { return m_loadTimeout; }
    void setLoadTimeout(int milliseconds) { m_loadTimeout = milliseconds; }

public slots:
    void setFilename(const QString& filename);
    /// Loads the page, waits for it and prints it; true when a non-empty PDF file was written.
    /// Must not be called again before it has returned: the calls would share the wait.
    bool generate(const QString& html);

signals:
    void filenameChanged(QString filename);

private:
    bool waitForLoad();

    QPrinter m_printer;
    UrlBasedRenderer* m_renderer = nullptr;
    QString m_filename;
    QEventLoop m_loop;
    bool m_loaded = false;
    int m_loadTimeout = 60000;
};

#endif
