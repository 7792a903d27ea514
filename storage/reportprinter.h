#ifndef REPORTPRINTER_H
#define REPORTPRINTER_H

#include <QHash>
#include <QImage>
#include <QString>

/// Prints a report's HTML page to a PDF file. The program's printer lives in a library of its
/// own that is loaded on the first print (`loadReportPrinter`): the web engine behind it, and
/// what that loads in turn, would otherwise be a large part of every start-up.
class ReportPrinter
{
public:
    virtual ~ReportPrinter() = default;

    virtual void setFilename(const QString& filename) = 0;
    /// The pictures the page names by URL, keyed by the exact text of their URL.
    virtual void setImages(const QHash<QString, QImage>& images) = 0;
    /// Loads the page and prints it; true when a whole PDF document replaced the file. On
    /// failure an earlier file stays as it was.
    virtual bool generate(const QString& html) = 0;
};

#endif
