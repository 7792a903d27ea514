#include "storage/pdffilecheck.h"

namespace {

// The cross-reference offset and the end mark follow each other at the very end.
constexpr int kTailLength = 1024;

}  // namespace

bool PdfFileCheck::isComplete(const QByteArray& bytes)
{
    if (!bytes.startsWith("%PDF-")) {
        return false;
    }
    const QByteArray end = bytes.trimmed();
    if (!end.endsWith("%%EOF")) {
        return false;
    }
    return end.right(kTailLength).contains("startxref") && pageCount(bytes) > 0;
}

int PdfFileCheck::pageCount(const QByteArray& bytes)
{
    // "/Type /Pages" is the page tree, not a page.
    static const QByteArray kPage = QByteArrayLiteral("/Type /Page");
    int count = 0;
    for (int at = bytes.indexOf(kPage); at >= 0; at = bytes.indexOf(kPage, at + kPage.size())) {
        if (bytes.mid(at + kPage.size(), 1) != "s") {
            ++count;
        }
    }
    return count;
}
