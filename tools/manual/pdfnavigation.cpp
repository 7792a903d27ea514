#include "pdfnavigation.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>

namespace {

/// What the update needs of the file as written.
struct Written
{
    QHash<int, int> offsets;
    int size = 0;
    int root = 0;
    int info = 0;
    int xref = 0;
};

bool fail(QString* error, const QString& reason)
{
    if (error) {
        *error = reason;
    }
    return false;
}

QByteArray reference(int object)
{
    return QByteArray::number(object) + " 0 R";
}

/// A text as a PDF text string: UTF-16 with its byte-order mark, in hexadecimal.
QByteArray textString(const QString& text)
{
    QByteArray bytes("FEFF");
    for (const QChar c : text) {
        bytes += QByteArray::number(c.unicode(), 16).toUpper().rightJustified(4, '0');
    }
    return '<' + bytes + '>';
}

QByteArray number(qreal value)
{
    return QByteArray::number(value, 'f', 2);
}

/// Reads the cross-reference table at the end of the file and the trailer after it.
bool readWritten(const QByteArray& pdf, Written* written, QString* error)
{
    const int start = pdf.lastIndexOf("startxref");
    if (start < 0) {
        return fail(error, QStringLiteral("no startxref"));
    }
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    const QRegularExpressionMatch offset =
        digits.match(QString::fromLatin1(pdf.mid(start + 9, 32)));
    written->xref = offset.hasMatch() ? offset.captured().toInt() : -1;
    if (written->xref <= 0 || pdf.mid(written->xref, 4) != "xref") {
        return fail(error, QStringLiteral("no cross-reference table where startxref says"));
    }
    int at = pdf.indexOf('\n', written->xref) + 1;
    static const QRegularExpression section(QStringLiteral("^(\\d+) (\\d+)\\s*$"));
    for (;;) {
        const int end = pdf.indexOf('\n', at);
        if (end < 0) {
            return fail(error, QStringLiteral("the cross-reference table has no end"));
        }
        const QString line = QString::fromLatin1(pdf.mid(at, end - at));
        if (line.startsWith(QLatin1String("trailer"))) {
            break;
        }
        const QRegularExpressionMatch header = section.match(line);
        if (!header.hasMatch()) {
            return fail(error, QStringLiteral("a cross-reference section cannot be read"));
        }
        const int first = header.captured(1).toInt();
        const int count = header.captured(2).toInt();
        at = end + 1;
        // Each entry is exactly twenty bytes: ten digits of offset, generation, type, line end.
        for (int i = 0; i < count; ++i, at += 20) {
            const QByteArray entry = pdf.mid(at, 20);
            if (entry.size() < 18) {
                return fail(error, QStringLiteral("the cross-reference table is cut short"));
            }
            if (entry.at(17) == 'n') {
                written->offsets.insert(first + i, entry.left(10).toInt());
            }
        }
    }
    const int trailer = pdf.indexOf("trailer", at);
    const QString dictionary = QString::fromLatin1(pdf.mid(trailer, start - trailer));
    static const QRegularExpression size(QStringLiteral("/Size (\\d+)"));
    static const QRegularExpression root(QStringLiteral("/Root (\\d+) 0 R"));
    static const QRegularExpression info(QStringLiteral("/Info (\\d+) 0 R"));
    written->size = size.match(dictionary).captured(1).toInt();
    written->root = root.match(dictionary).captured(1).toInt();
    written->info = info.match(dictionary).captured(1).toInt();
    if (written->size <= 0 || written->root <= 0) {
        return fail(error, QStringLiteral("the trailer names no catalogue"));
    }
    return true;
}

/// The body of an object as written: what lies between "N 0 obj" and "endobj".
QByteArray objectBody(const QByteArray& pdf, const Written& written, int object)
{
    const int at = written.offsets.value(object, -1);
    const QByteArray header = QByteArray::number(object) + " 0 obj";
    if (at < 0 || pdf.mid(at, header.size()) != header) {
        return QByteArray();
    }
    const int end = pdf.indexOf("endobj", at);
    return end < 0 ? QByteArray() : pdf.mid(at + header.size(), end - at - header.size()).trimmed();
}

/// A dictionary's body with one more entry before its closing brackets.
QByteArray withEntry(const QByteArray& dictionary, const QByteArray& entry)
{
    const int close = dictionary.lastIndexOf(">>");
    return dictionary.left(close) + entry + "\n" + dictionary.mid(close);
}

/// The objects of an update: bodies by object number, changed ones and new ones alike.
class Update
{
public:
    explicit Update(int firstFree)
        : m_next(firstFree)
    {}
    int reserve() { return m_next++; }
    void set(int object, const QByteArray& body) { m_bodies.insert(object, body); }
    int size() const { return m_next; }

    /// The update's objects, its cross-reference table and trailer, as appended to `pdf`.
    QByteArray write(const QByteArray& pdf, const Written& written) const
    {
        QByteArray out = pdf.endsWith('\n') ? QByteArray() : QByteArray("\n");
        QMap<int, int> offsets;
        for (auto it = m_bodies.constBegin(); it != m_bodies.constEnd(); ++it) {
            offsets.insert(it.key(), pdf.size() + out.size());
            out += QByteArray::number(it.key()) + " 0 obj\n" + it.value() + "\nendobj\n";
        }
        const int xref = pdf.size() + out.size();
        out += "xref\n";
        for (auto it = offsets.constBegin(); it != offsets.constEnd(); ++it) {
            out += QByteArray::number(it.key()) + " 1\n" +
                   QByteArray::number(it.value()).rightJustified(10, '0') + " 00000 n \n";
        }
        out += "trailer\n<<\n/Size " + QByteArray::number(m_next) + "\n/Root " +
               reference(written.root) + "\n";
        if (written.info > 0) {
            out += "/Info " + reference(written.info) + "\n";
        }
        out += "/Prev " + QByteArray::number(written.xref) + "\n>>\nstartxref\n" +
               QByteArray::number(xref) + "\n%%EOF\n";
        return out;
    }

private:
    QMap<int, QByteArray> m_bodies;
    int m_next;
};

/// A destination: the page, scrolled to that row, at the reader's zoom.
QByteArray destination(int page, qreal top, qreal pageHeight)
{
    return "[" + reference(page) + " /XYZ null " + number(pageHeight - top) + " null]";
}

}  // namespace

bool addNavigation(QByteArray* pdf, const QVector<PdfOutlineItem>& outline,
                   const QVector<PdfLink>& links, QString* error)
{
    Written written;
    if (!readWritten(*pdf, &written, error)) {
        return false;
    }
    const QByteArray catalogue = objectBody(*pdf, written, written.root);
    static const QRegularExpression pagesEntry(QStringLiteral("/Pages (\\d+) 0 R"));
    const int pagesObject = pagesEntry.match(QString::fromLatin1(catalogue)).captured(1).toInt();
    const QByteArray pageTree = objectBody(*pdf, written, pagesObject);
    const int kids = pageTree.indexOf("/Kids");
    if (catalogue.isEmpty() || catalogue.contains("/Outlines") || kids < 0) {
        return fail(error, QStringLiteral("the catalogue or its page list cannot be read"));
    }
    QVector<int> pages;
    QVector<qreal> heights;
    static const QRegularExpression kid(QStringLiteral("(\\d+) 0 R"));
    static const QRegularExpression mediaBox(
        QStringLiteral("/MediaBox \\[\\s*[-\\d.]+ [-\\d.]+ [-\\d.]+ ([-\\d.]+)\\s*\\]"));
    const QString list =
        QString::fromLatin1(pageTree.mid(kids, pageTree.indexOf(']', kids) - kids));
    QRegularExpressionMatchIterator it = kid.globalMatch(list);
    while (it.hasNext()) {
        const int page = it.next().captured(1).toInt();
        const QByteArray body = objectBody(*pdf, written, page);
        const QRegularExpressionMatch box = mediaBox.match(QString::fromLatin1(body));
        if (!body.contains("/Type /Page\n") && !body.contains("/Type /Page ")) {
            return fail(error, QStringLiteral("the page list is not flat"));
        }
        if (!box.hasMatch()) {
            return fail(error, QStringLiteral("a page has no size"));
        }
        pages.append(page);
        heights.append(box.captured(1).toDouble());
    }
    auto valid = [&pages](int page) { return page >= 0 && page < pages.size(); };

    Update update(written.size);
    // The links of each page go into its list of annotations.
    QMap<int, QByteArrayList> annotations;
    for (const PdfLink& link : links) {
        if (!valid(link.page) || !valid(link.targetPage)) {
            return fail(error, QStringLiteral("a link names a page the file does not have"));
        }
        const qreal height = heights.at(link.page);
        const int object = update.reserve();
        update.set(object, "<<\n/Type /Annot\n/Subtype /Link\n/Rect [" + number(link.rect.left()) +
                               ' ' + number(height - link.rect.bottom()) + ' ' +
                               number(link.rect.right()) + ' ' + number(height - link.rect.top()) +
                               "]\n/Border [0 0 0]\n/Dest " +
                               destination(pages.at(link.targetPage), link.targetTop,
                                           heights.at(link.targetPage)) +
                               "\n>>");
        annotations[link.page].append(reference(object));
    }
    static const QRegularExpression annots(QStringLiteral("/Annots\\s*(\\d+) 0 R"));
    for (auto each = annotations.constBegin(); each != annotations.constEnd(); ++each) {
        const int page = pages.at(each.key());
        const QByteArray body = objectBody(*pdf, written, page);
        const QByteArray added = each.value().join(' ');
        const QRegularExpressionMatch indirect = annots.match(QString::fromLatin1(body));
        if (indirect.hasMatch()) {
            // Qt keeps a page's annotations in an array object of their own.
            const int array = indirect.captured(1).toInt();
            const QByteArray old = objectBody(*pdf, written, array);
            const int close = old.lastIndexOf(']');
            if (!old.startsWith('[') || close < 0) {
                return fail(error, QStringLiteral("a page's annotations cannot be read"));
            }
            update.set(array, old.left(close) + ' ' + added + old.mid(close));
        } else if (!body.contains("/Annots")) {
            update.set(page, withEntry(body, "/Annots [" + added + "]"));
        } else {
            return fail(error, QStringLiteral("a page's annotations cannot be read"));
        }
    }

    // The outline: chapters with their sections beneath them, each item linked to its
    // neighbours, its parent and its first and last child.
    if (!outline.isEmpty()) {
        const int root = update.reserve();
        QVector<int> objects;
        QVector<int> parents;
        int chapter = -1;
        for (const PdfOutlineItem& item : outline) {
            if (!valid(item.page)) {
                return fail(error, QStringLiteral("a bookmark names a page the file lacks"));
            }
            objects.append(update.reserve());
            const bool section = item.level > 1 && chapter >= 0;
            parents.append(section ? chapter : -1);
            if (!section) {
                chapter = objects.size() - 1;
            }
        }
        auto children = [&parents](int parent) {
            QVector<int> found;
            for (int i = 0; i < parents.size(); ++i) {
                if (parents.at(i) == parent) {
                    found.append(i);
                }
            }
            return found;
        };
        const QVector<int> chapters = children(-1);
        for (int i = 0; i < outline.size(); ++i) {
            const PdfOutlineItem& item = outline.at(i);
            const QVector<int> siblings = children(parents.at(i));
            const int position = siblings.indexOf(i);
            QByteArray body =
                "<<\n/Title " + textString(item.title) + "\n/Parent " +
                reference(parents.at(i) < 0 ? root : objects.at(parents.at(i))) + "\n/Dest " +
                destination(pages.at(item.page), item.top, heights.at(item.page)) + "\n";
            if (position > 0) {
                body += "/Prev " + reference(objects.at(siblings.at(position - 1))) + "\n";
            }
            if (position + 1 < siblings.size()) {
                body += "/Next " + reference(objects.at(siblings.at(position + 1))) + "\n";
            }
            const QVector<int> own = children(i);
            if (!own.isEmpty()) {
                // Closed: the reader lists the chapters, each opening on its sections.
                body += "/First " + reference(objects.at(own.first())) + "\n/Last " +
                        reference(objects.at(own.last())) + "\n/Count -" +
                        QByteArray::number(own.size()) + "\n";
            }
            update.set(objects.at(i), body + ">>");
        }
        update.set(root, "<<\n/Type /Outlines\n/First " + reference(objects.at(chapters.first())) +
                             "\n/Last " + reference(objects.at(chapters.last())) + "\n/Count " +
                             QByteArray::number(chapters.size()) + "\n>>");
        update.set(written.root, withEntry(catalogue, "/Outlines " + reference(root) +
                                                          "\n/PageMode /UseOutlines"));
    }
    pdf->append(update.write(*pdf, written));
    return true;
}
