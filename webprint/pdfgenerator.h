#ifndef PDFGENERATOR_H
#define PDFGENERATOR_H

#include <QEventLoop>
#include <QHash>
#include <QImage>
#include <QMarginsF>
#include <QPrinter>
#include <QString>
#include <QTimer>
#include <QWebView>

#include "storage/reportprinter.h"

class ReportPage;
class UrlBasedRenderer;

/// A hidden web view that prints one HTML document to a PDF file; the pictures the page names
/// by "sensor:" and "area:" URLs come from memory.
class PDFGenerator : public QWebView, public ReportPrinter
{
    Q_OBJECT
    Q_PROPERTY(QString filename READ filename WRITE setFilename NOTIFY filenameChanged)

public:
    explicit PDFGenerator(QWidget* parent = nullptr);
    ~PDFGenerator() override;

    QString filename() const { return m_filename; }
    void setImages(const QHash<QString, QImage>& images) override;
    /// How long `generate` waits for the page and its pictures, in milliseconds.
    int loadTimeout() const { return m_loadTimeout; }
    void setLoadTimeout(int milliseconds) { m_loadTimeout = milliseconds; }
    /// Blank borders on every page, in millimetres, for documents that flow from page to page;
    /// without them the page is printed edge to edge, as the reports lay out their own pages.
    void setPageMargins(const QMarginsF& millimetres);

public slots:
    void setFilename(const QString& filename) override;
    /// Loads the page, waits for it and prints it; true when the page loaded and a whole PDF
    /// document replaced the file. On failure an earlier file stays as it was.
    /// Must not be called again before it has returned: the calls would share the wait.
    bool generate(const QString& html) override;
    /// Loads the page and waits for it and its pictures, without printing: for a caller that
    /// lays out and paints the pages itself. True when the page loaded.
    bool load(const QString& html);

signals:
    void filenameChanged(QString filename);

private:
    bool waitForLoad();
    bool printToFile();

    QPrinter m_printer;
    ReportPage* m_page = nullptr;
    UrlBasedRenderer* m_renderer = nullptr;
    QString m_filename;
    QEventLoop m_loop;
    // Empties the picture cache after a report, once control is back in the event loop.
    QTimer m_release;
    bool m_loaded = false;
    bool m_loadSucceeded = false;
    int m_loadTimeout = 60000;
};

#endif
