#ifndef PDFPROBE_H
#define PDFPROBE_H

#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

/// Reads printed reports back through poppler's command-line tools.
namespace PdfProbe {

/// The text of every page, laid out as printed; pages are separated by form feeds.
QString text(const QString& pdfPath);
/// One word of a page as poppler places it, in points from the page's top left corner.
struct Word
{
    QString text;
    QRectF box;
};

/// The words of every page, page by page.
QList<QList<Word>> words(const QString& pdfPath);
/// Two words of a page printed one over the other, as text; empty when there are none. Lines of
/// text touch where a glyph reaches into the line above; a word drawn over another covers more
/// than half of its height.
QString overprinted(const QList<Word>& words);
/// The number of pages, -1 when the file is not a PDF poppler can read.
int pageCount(const QString& pdfPath);
/// Every page rendered at `dpi`; the pictures are also kept in `keepDirectory` when given.
QList<QImage> pages(const QString& pdfPath, int dpi, const QString& keepDirectory = QString());
/// Pixels of the page close to the colour (each channel within `tolerance`).
int countColour(const QImage& page, const QColor& colour, int tolerance = 24);

}  // namespace PdfProbe

#endif
