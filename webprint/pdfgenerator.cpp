#include "webprint/pdfgenerator.h"

#include <QFile>
#include <QPageSize>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QTimer>
#include <QWebFrame>
#include <QWebSettings>
#include <limits>

#include "storage/ideographmaps.h"
#include "storage/pdffilecheck.h"
#include "storage/storagelogging.h"
#include "webprint/reportpage.h"
#include "webprint/urlbasedrenderer.h"

namespace {

// Room for every picture of the largest report (32 areas, sensor pictures, logo), decoded.
constexpr int kCacheTotalBytes = 128 * 1024 * 1024;
constexpr int kCacheDeadBytes = 32 * 1024 * 1024;
// What the printed report is copied in.
constexpr int kCopyBlock = 64 * 1024;

}  // namespace

PDFGenerator::PDFGenerator(QWidget* parent)
    : QWebView(parent)
    , m_printer(QPrinter::ScreenResolution)
{
    // Application-wide. Within one print the cache keeps each picture decoded once, however
    // many pages show it, and written into the PDF once. The same picture URLs name other
    // pictures in the next report, so `generate` empties the cache before and after each one.
    QWebSettings::setObjectCacheCapacities(0, kCacheDeadBytes, kCacheTotalBytes);

    m_printer.setFontEmbeddingEnabled(true);
    m_printer.setPageOrientation(QPageLayout::Portrait);
    m_printer.setPageSize(QPageSize(QPageSize::A4));
    m_printer.setOutputFormat(QPrinter::PdfFormat);
    m_printer.setFullPage(true);
    // No printer name: on this platform a name would select a real print queue of that name
    // instead of the PDF output.
    m_printer.setPrintRange(QPrinter::AllPages);
    m_printer.setCopyCount(1);

    // The pages carry texts from project files and sensors; nothing in them may run or reach
    // out, so scripts, plug-ins and DNS look-ups are off, the renderer refuses other URLs and
    // the page goes nowhere but to the report it is given.
    m_page = new ReportPage(this);
    setPage(m_page);
    QWebSettings* settings = page()->settings();
    settings->setAttribute(QWebSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebSettings::JavaEnabled, false);
    settings->setAttribute(QWebSettings::PluginsEnabled, false);
    settings->setAttribute(QWebSettings::DnsPrefetchEnabled, false);
    settings->setAttribute(QWebSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebSettings::LocalContentCanAccessFileUrls, false);

    m_renderer = new UrlBasedRenderer(this);
    page()->setNetworkAccessManager(m_renderer);

    connect(this, &QWebView::loadFinished, this, [this](bool succeeded) {
        m_loaded = true;
        m_loadSucceeded = succeeded;
        m_loop.quit();
    });
    connect(this, &QWebView::loadStarted, this, [this]() { m_loaded = false; });

    m_release.setSingleShot(true);
    m_release.setInterval(0);
    connect(&m_release, &QTimer::timeout, this, []() { QWebSettings::clearMemoryCaches(); });
}

PDFGenerator::~PDFGenerator() = default;

void PDFGenerator::setImages(const QHash<QString, QImage>& images)
{
    m_renderer->setImages(images);
}

void PDFGenerator::setPageMargins(const QMarginsF& millimetres)
{
    m_printer.setFullPage(false);
    m_printer.setPageMargins(millimetres, QPageLayout::Millimeter);
}

void PDFGenerator::setFilename(const QString& filename)
{
    if (filename == m_filename) {
        return;
    }
    m_filename = filename;
    m_printer.setOutputFileName(filename);
    emit filenameChanged(filename);
}

bool PDFGenerator::generate(const QString& html)
{
    if (m_filename.isEmpty()) {
        qCWarning(lcStorage) << "Report has no file name";
        return false;
    }
    if (!load(html)) {
        return false;
    }
    const bool printed = printToFile();
    // What this report decoded is of no use to the next one; it need not stay in memory. It
    // goes once the caller has its file, not on its time: the next report clears it anyway.
    m_release.start();
    return printed;
}

bool PDFGenerator::load(const QString& html)
{
    m_release.stop();
    QWebSettings::clearMemoryCaches();
    // Cleared here and not only by loadStarted: a finished earlier load must not count, and
    // simple pages finish loading inside setHtml, before any wait could begin.
    m_loaded = false;
    m_loadSucceeded = false;
    m_page->setLoadingDocument(true);
    setHtml(html, QUrl());
    m_page->setLoadingDocument(false);
    if (!waitForLoad()) {
        stop();
        qCWarning(lcStorage) << "Report page did not load within" << m_loadTimeout << "ms";
        return false;
    }
    if (!m_loadSucceeded) {
        qCWarning(lcStorage) << "Report page failed to load";
        QWebSettings::clearMemoryCaches();
        return false;
    }
    return true;
}

bool PDFGenerator::printToFile()
{
    // Printed beside the report first and checked: a print cut short by a full disk or a size
    // limit must neither pass for a report nor destroy the one already there.
    QTemporaryFile printed(m_filename + QStringLiteral(".XXXXXX"));
    if (!printed.open()) {
        qCWarning(lcStorage) << "Report could not be printed beside" << m_filename
                             << printed.errorString();
        return false;
    }
    printed.close();
    m_printer.setOutputFileName(printed.fileName());
    print(&m_printer);
    m_printer.setOutputFileName(m_filename);

    // Checked and copied a block at a time: a report of many pictures runs to megabytes, and
    // a buffer of its whole size costs more to fill than the copy itself.
    if (m_printer.printerState() == QPrinter::Error || !printed.open() ||
        !PdfFileCheck::isComplete(&printed) || !printed.seek(0)) {
        qCWarning(lcStorage) << "Report could not be printed to" << m_filename;
        return false;
    }
    // Japanese text must read, search and copy as written: the fonts' character maps are mended
    // where the printed file lies, before it is copied.
    if (printed.size() <= std::numeric_limits<int>::max()) {
        if (uchar* bytes = printed.map(0, printed.size())) {
            restoreJapaneseText(reinterpret_cast<char*>(bytes), int(printed.size()));
            printed.unmap(bytes);
        }
    }
    QSaveFile file(m_filename);
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(lcStorage) << "Cannot write report" << m_filename << file.errorString();
        return false;
    }
    QByteArray block(kCopyBlock, Qt::Uninitialized);
    for (;;) {
        const qint64 n = printed.read(block.data(), block.size());
        if (n == 0) {
            break;
        }
        if (n < 0 || file.write(block.constData(), n) != n) {
            file.cancelWriting();
            break;
        }
    }
    if (!file.flush()) {
        file.cancelWriting();
    }
    if (!file.commit()) {
        qCWarning(lcStorage) << "Report not written" << m_filename << file.errorString();
        return false;
    }
    return true;
}

bool PDFGenerator::waitForLoad()
{
    bool timedOut = false;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &m_loop, [this, &timedOut]() {
        timedOut = true;
        m_loop.quit();
    });
    timer.start(m_loadTimeout);
    while (!m_loaded && !timedOut) {
        m_loop.exec();
    }
    return m_loaded;
}
