#ifndef PDFFILECHECK_H
#define PDFFILECHECK_H

#include <QByteArray>

class QIODevice;

/// Tells a whole PDF document from one cut short: a print that ran out of disk or hit a size
/// limit leaves a file that starts well but lacks its last page, cross-reference or end mark.
class PdfFileCheck
{
public:
    /// True for a PDF header, at least one page, and the "startxref" and "%%EOF" of its end.
    static bool isComplete(const QByteArray& bytes);
    /// The same for a document in a seekable device, read in blocks from its start and its
    /// end: a report of many pictures runs to megabytes, which need not be held in memory.
    static bool isComplete(QIODevice* device);
    /// The number of page objects.
    static int pageCount(const QByteArray& bytes);
};

#endif
