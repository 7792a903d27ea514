#ifndef MANUALDOCUMENT_H
#define MANUALDOCUMENT_H

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QRect>
#include <QString>
#include <QVector>
#include <QWebElement>

#include "manualpages.h"
#include "pdfnavigation.h"

class QPainter;
class QWebFrame;

/// The manual laid out by the web engine as one long page of the paper's text width, cut into
/// pages by our own rules (chapters start a page, headings stay with their text, no block or
/// table row is cut), with a contents of chapters and sections that gives their pages, and
/// printed page by page with page numbers, bookmarks and contents links.
///
/// The web engine's own printing cannot do this: it numbers no pages, tells no one where its
/// pages begin, and Qt's PDF writer makes neither bookmarks nor links within the document.
class ManualDocument
{
public:
    /// `frame` holds the loaded manual; its contents are filled into the element of class
    /// "contents".
    explicit ManualDocument(QWebFrame* frame);

    /// Lays the manual out and cuts it into pages, filling in the contents' page numbers
    /// until they no longer move anything. False when the page has no contents to fill.
    bool layOut();
    /// The pages printed as a PDF document titled `title`; empty when printing failed.
    QByteArray print(const QString& title) const;

    /// The bookmarks (chapters and their sections) and the contents' links, in the printed
    /// file's points.
    QVector<PdfOutlineItem> outline() const;
    QVector<PdfLink> links() const;
    int pageCount() const { return m_pages.size(); }

private:
    struct Heading
    {
        QWebElement element;
        int level;
        /// The contents line that leads to it, and the page number in that line.
        QWebElement entry;
        QWebElement number;
    };

    void buildContents();
    QVector<ManualBlock> blocks() const;
    /// The page that shows `element`'s top, and that top in points from the page's top.
    QPair<int, qreal> placeOf(const QWebElement& element) const;
    void paintPage(QPainter& painter, int index) const;
    /// Hides, or shows again, every element that lies wholly outside the document's rows from
    /// `top` up to `bottom`.
    void hideOutside(qreal top, qreal bottom, bool hide) const;

    QWebFrame* m_frame;
    QWebElement m_contents;
    QList<Heading> m_headings;
    QVector<ManualPage> m_pages;
    /// Every element of the laid-out manual with its box; hiding changes no box.
    mutable QVector<QPair<QWebElement, QRect>> m_boxes;
};

#endif
