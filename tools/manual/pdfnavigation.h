#ifndef PDFNAVIGATION_H
#define PDFNAVIGATION_H

#include <QByteArray>
#include <QRectF>
#include <QString>
#include <QVector>

/// A bookmark of the PDF's outline: a chapter (level 1) or a section in it (level 2).
struct PdfOutlineItem
{
    QString title;
    int level = 1;
    /// The page it leads to, counted from 0, and the row there, in points from the page's top.
    int page = 0;
    qreal top = 0;
};

/// A clickable area of a page that leads to a place in the document.
struct PdfLink
{
    int page = 0;
    /// In points from the page's top left corner.
    QRectF rect;
    int targetPage = 0;
    qreal targetTop = 0;
};

/// Qt's PDF writer makes neither an outline nor links within the document. This adds both to
/// a file it wrote, as an update appended to the file: the objects Qt wrote stay where they
/// are, byte for byte, and a reader takes the catalogue and pages as the update gives them.
/// False, with the reason in `error`, when the file is not laid out as Qt writes it (one
/// cross-reference table, a flat list of pages); the file is then left as it was.
bool addNavigation(QByteArray* pdf, const QVector<PdfOutlineItem>& outline,
                   const QVector<PdfLink>& links, QString* error);

#endif
