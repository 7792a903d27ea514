#include "storage/pdffilecheck.h"

#include <QIODevice>
#include <cctype>

namespace {

// The cross-reference offset and the end mark follow each other at the very end.
constexpr int kTailLength = 1024;
// What a device is read in; small enough to stay in the processor's cache.
constexpr int kBlock = 64 * 1024;

const QByteArray& pageMark()
{
    static const QByteArray mark = QByteArrayLiteral("/Type /Page");
    return mark;
}

// The position after the last byte that is not white space, counting back from `end`.
int trimmedEnd(const char* bytes, int end)
{
    while (end > 0 && std::isspace(static_cast<unsigned char>(bytes[end - 1]))) {
        --end;
    }
    return end;
}

// The end mark and, shortly before it, the cross-reference offset; `tail` is the document's
// last bytes, white space after the mark included.
bool hasEnd(const QByteArray& tail)
{
    const int end = trimmedEnd(tail.constData(), tail.size());
    static const QByteArray eof = QByteArrayLiteral("%%EOF");
    if (end < eof.size() || tail.mid(end - eof.size(), eof.size()) != eof) {
        return false;
    }
    const int from = qMax(0, end - kTailLength);
    return tail.mid(from, end - from).contains("startxref");
}

// Whether a page (not the page tree, "/Type /Pages") starts at `at` of `bytes`; false when
// the byte that tells them apart is not in `bytes` yet.
bool isPageAt(const QByteArray& bytes, int at, bool* known)
{
    const int next = at + pageMark().size();
    *known = next < bytes.size();
    return *known && bytes.at(next) != 's';
}

}  // namespace

bool PdfFileCheck::isComplete(const QByteArray& bytes)
{
    if (!bytes.startsWith("%PDF-")) {
        return false;
    }
    const int from = qMax(0, bytes.size() - 2 * kTailLength);
    return hasEnd(bytes.mid(from)) && pageCount(bytes) > 0;
}

bool PdfFileCheck::isComplete(QIODevice* device)
{
    if (!device || !device->isOpen() || device->isSequential() || !device->seek(0)) {
        return false;
    }
    if (device->read(5) != "%PDF-") {
        return false;
    }
    const qint64 size = device->size();
    if (!device->seek(qMax<qint64>(0, size - 2 * kTailLength)) || !hasEnd(device->readAll())) {
        return false;
    }
    // One page is enough; the search stops there. A mark split between two blocks is found
    // in the bytes kept from the first.
    if (!device->seek(0)) {
        return false;
    }
    const int keep = pageMark().size();
    QByteArray window;
    for (;;) {
        const QByteArray block = device->read(kBlock);
        if (block.isEmpty()) {
            return false;
        }
        window += block;
        for (int at = window.indexOf(pageMark()); at >= 0;
             at = window.indexOf(pageMark(), at + 1)) {
            bool known = false;
            if (isPageAt(window, at, &known)) {
                return true;
            }
            if (!known) {
                break;
            }
        }
        window = window.right(keep);
    }
}

int PdfFileCheck::pageCount(const QByteArray& bytes)
{
    int count = 0;
    for (int at = bytes.indexOf(pageMark()); at >= 0;
         at = bytes.indexOf(pageMark(), at + pageMark().size())) {
        bool known = false;
        // "/Type /Pages" is the page tree, not a page; a mark at the very end is a page too.
        if (isPageAt(bytes, at, &known) || !known) {
            ++count;
        }
    }
    return count;
}
