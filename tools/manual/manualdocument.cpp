#include "manualdocument.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QWebFrame>
#include <QWebPage>

namespace {

// The paper is A4 at the screen's 96 pixels an inch, the resolution the style sheet's sizes
// are meant for; the pages are painted at the same, so a pixel of the layout is one on paper.
constexpr qreal kPixelsPerMillimetre = 96 / 25.4;
constexpr qreal kPointsPerPixel = 72.0 / 96;
const QSizeF kPaper(210 * kPixelsPerMillimetre, 297 * kPixelsPerMillimetre);
const qreal kSideMargin = 18 * kPixelsPerMillimetre;
const qreal kTopMargin = 16 * kPixelsPerMillimetre;
// The bottom margin holds the page number.
const qreal kBottomMargin = 20 * kPixelsPerMillimetre;
const qreal kNumberBaseline = 287 * kPixelsPerMillimetre;
const int kTextWidth = int(kPaper.width() - 2 * kSideMargin);
const qreal kTextHeight = kPaper.height() - kTopMargin - kBottomMargin;

// What a page break must not cut. A list item holds its own nested list; a cell spanning rows
// holds the rows it spans.
const QString kBlocks = QStringLiteral(
    "p, li, tr, td[rowspan], figure, pre, .note, .tip, .cover, h1, h2, h3, .toc1, .toc2");

bool within(const QWebElement& element, const QString& className)
{
    for (QWebElement parent = element.parent(); !parent.isNull(); parent = parent.parent()) {
        if (parent.hasClass(className)) {
            return true;
        }
    }
    return false;
}

QString computed(const QWebElement& element, const QString& property)
{
    return element.styleProperty(property, QWebElement::ComputedStyle);
}

bool isTag(const QWebElement& element, const char* tag)
{
    return element.tagName().compare(QLatin1String(tag), Qt::CaseInsensitive) == 0;
}

QWebElement enclosingTable(const QWebElement& element)
{
    QWebElement table = element.parent();
    while (!table.isNull() && !isTag(table, "TABLE")) {
        table = table.parent();
    }
    return table;
}

// The row of titles a table starts with, if it has one.
QWebElement headingRow(const QWebElement& table)
{
    const QWebElement first = table.findFirst(QStringLiteral("tr"));
    return !first.isNull() && isTag(first.firstChild(), "TH") ? first : QWebElement();
}

// A CSS colour as the engine computes it: "rgb(187, 187, 187)".
QColor cssColor(const QString& text)
{
    static const QRegularExpression rgb(QStringLiteral("(\\d+),\\s*(\\d+),\\s*(\\d+)"));
    const QRegularExpressionMatch match = rgb.match(text);
    return match.hasMatch() ? QColor(match.captured(1).toInt(), match.captured(2).toInt(),
                                     match.captured(3).toInt())
                            : QColor(Qt::gray);
}

}  // namespace

ManualDocument::ManualDocument(QWebFrame* frame)
    : m_frame(frame)
{}

bool ManualDocument::layOut()
{
    // No scroll bar may take from the text's width.
    m_frame->setScrollBarPolicy(Qt::Vertical, Qt::ScrollBarAlwaysOff);
    m_frame->setScrollBarPolicy(Qt::Horizontal, Qt::ScrollBarAlwaysOff);
    m_frame->page()->setViewportSize(QSize(kTextWidth, int(kTextHeight)));
    if (m_headings.isEmpty()) {
        buildContents();
    }
    if (m_contents.isNull() || m_headings.isEmpty()) {
        return false;
    }
    // A page number in the contents is as tall as any other, so the pages settle at once; a
    // few more rounds cover a number whose width wraps its line.
    for (int round = 0; round < 4; ++round) {
        // Laid out again by painting a pixel: the engine lays out before it paints, and the
        // element geometry it answers is that of its last layout.
        QImage pixel(1, 1, QImage::Format_ARGB32);
        QPainter painter(&pixel);
        m_frame->render(&painter, QWebFrame::ContentsLayer, QRegion(0, 0, 1, 1));
        painter.end();
        const int height = m_frame->contentsSize().height();
        // The whole document in view: the engine paints only what its view shows.
        m_frame->page()->setViewportSize(QSize(kTextWidth, height));
        m_pages = paginate(blocks(), height, kTextHeight);
        bool moved = false;
        for (Heading& heading : m_headings) {
            const QString page =
                QString::number(pageAt(m_pages, heading.element.geometry().top()) + 1);
            if (heading.number.toPlainText() != page) {
                heading.number.setPlainText(page);
                moved = true;
            }
        }
        if (!moved) {
            break;
        }
    }
    return true;
}

void ManualDocument::buildContents()
{
    m_contents = m_frame->findFirstElement(QStringLiteral(".contents"));
    if (m_contents.isNull()) {
        return;
    }
    const QWebElementCollection all = m_frame->findAllElements(QStringLiteral("h1, h2"));
    for (const QWebElement& element : all) {
        if (within(element, QStringLiteral("cover")) ||
            within(element, QStringLiteral("contents"))) {
            continue;
        }
        const int level =
            element.tagName().compare(QLatin1String("H1"), Qt::CaseInsensitive) ? 2 : 1;
        // The number first: it floats to the line's right end.
        m_contents.appendInside(QStringLiteral("<div class=\"toc%1\"><span class=\"page\">0</span>"
                                               "<span class=\"title\">%2</span></div>")
                                    .arg(level)
                                    .arg(element.toPlainText().simplified().toHtmlEscaped()));
        const QWebElement entry = m_contents.lastChild();
        m_headings.append({element, level, entry, entry.firstChild()});
    }
}

QVector<ManualBlock> ManualDocument::blocks() const
{
    QVector<ManualBlock> blocks;
    QVector<qreal> breaksAfter;
    for (const QWebElement& element : m_frame->findAllElements(kBlocks)) {
        const QRect rect = element.geometry();
        if (rect.isEmpty()) {
            continue;
        }
        ManualBlock block;
        block.top = rect.top();
        block.bottom = rect.bottom() + 1;
        block.breakBefore =
            computed(element, QStringLiteral("page-break-before")) == QLatin1String("always");
        const QString text = element.toPlainText().trimmed();
        const bool tableHead =
            element.tagName().compare(QLatin1String("TR"), Qt::CaseInsensitive) == 0 &&
            element.firstChild().tagName().compare(QLatin1String("TH"), Qt::CaseInsensitive) == 0;
        // A paragraph that ends in a colon leads into the list or table after it.
        const bool leadsOn =
            element.tagName().compare(QLatin1String("P"), Qt::CaseInsensitive) == 0 &&
            (text.endsWith(QLatin1Char(':')) || text.endsWith(QChar(0xFF1A)));
        block.keepWithNext =
            tableHead || leadsOn ||
            computed(element, QStringLiteral("page-break-after")) == QLatin1String("avoid");
        // A row of a table that runs onto the next page takes the table's titles with it.
        if (isTag(element, "TR") && !tableHead) {
            const QWebElement heading = headingRow(enclosingTable(element));
            const QRect titles = heading.isNull() ? QRect() : heading.geometry();
            if (!titles.isEmpty() && titles.bottom() < rect.top()) {
                block.headerTop = titles.top();
                block.headerBottom = titles.bottom() + 1;
            }
        }
        if (computed(element, QStringLiteral("page-break-after")) == QLatin1String("always")) {
            breaksAfter.append(block.bottom);
        }
        blocks.append(block);
    }
    // A block that asks for a break after it: the first block below it starts the page.
    for (qreal bottom : qAsConst(breaksAfter)) {
        ManualBlock* first = nullptr;
        for (ManualBlock& block : blocks) {
            if (block.top >= bottom && (!first || block.top < first->top)) {
                first = &block;
            }
        }
        if (first) {
            first->breakBefore = true;
        }
    }
    return blocks;
}

QPair<int, qreal> ManualDocument::placeOf(const QWebElement& element) const
{
    const qreal y = element.geometry().top();
    const int page = pageAt(m_pages, y);
    const ManualPage& shown = m_pages.at(page);
    return {page, (kTopMargin + shown.headerHeight() + y - shown.top) * kPointsPerPixel};
}

QVector<PdfOutlineItem> ManualDocument::outline() const
{
    QVector<PdfOutlineItem> items;
    const QWebElement title = m_contents.findFirst(QStringLiteral("h1, h2"));
    if (!title.isNull()) {
        const QPair<int, qreal> place = placeOf(title);
        items.append({title.toPlainText().simplified(), 1, place.first, place.second});
    }
    for (const Heading& heading : m_headings) {
        const QPair<int, qreal> place = placeOf(heading.element);
        items.append(
            {heading.element.toPlainText().simplified(), heading.level, place.first, place.second});
    }
    return items;
}

QVector<PdfLink> ManualDocument::links() const
{
    QVector<PdfLink> links;
    for (const Heading& heading : m_headings) {
        const QRect rect = heading.entry.geometry();
        const int page = pageAt(m_pages, rect.top());
        const QRectF onPage(
            kSideMargin + rect.left(),
            kTopMargin + m_pages[page].headerHeight() + rect.top() - m_pages[page].top,
            rect.width(), rect.height());
        const QPair<int, qreal> target = placeOf(heading.element);
        links.append({page,
                      QRectF(onPage.topLeft() * kPointsPerPixel, onPage.size() * kPointsPerPixel),
                      target.first, target.second});
    }
    return links;
}

QByteArray ManualDocument::print(const QString& title) const
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(96);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Skarnel"));
    QPainter painter;
    if (!painter.begin(&writer)) {
        return QByteArray();
    }
    m_boxes.clear();
    for (const QWebElement& element : m_frame->findAllElements(QStringLiteral("body *"))) {
        const QRect box = element.geometry();
        if (!box.isEmpty()) {
            m_boxes.append({element, box});
        }
    }
    for (int i = 0; i < m_pages.size(); ++i) {
        if (i > 0 && !writer.newPage()) {
            return QByteArray();
        }
        paintPage(painter, i);
    }
    painter.end();
    return buffer.data();
}

void ManualDocument::hideOutside(qreal top, qreal bottom, bool hide) const
{
    for (auto& [element, box] : m_boxes) {
        if (box.top() >= bottom || box.bottom() + 1 <= top) {
            element.setStyleProperty(QStringLiteral("visibility"),
                                     hide ? QStringLiteral("hidden") : QString());
        }
    }
}

void ManualDocument::paintPage(QPainter& painter, int index) const
{
    const ManualPage& page = m_pages.at(index);
    const qreal header = page.headerHeight();
    if (header > 0) {
        // The titles of the table that runs on from the page before, drawn where they stand in
        // the document and moved to the page's top.
        painter.save();
        painter.translate(kSideMargin, kTopMargin - page.headerTop);
        hideOutside(page.headerTop, page.headerBottom, true);
        m_frame->render(&painter, QWebFrame::ContentsLayer,
                        QRegion(0, int(page.headerTop), kTextWidth, int(header)));
        hideOutside(page.headerTop, page.headerBottom, false);
        painter.restore();
    }
    painter.save();
    painter.translate(kSideMargin, kTopMargin + header - page.top);
    const int top = int(page.top);
    // The engine paints every line whose glyphs reach into the page, and the page's clip only
    // hides them: in a PDF the clipped text stays in the text layer, so that the Japanese
    // pages, whose glyphs stand out of their lines, held the first line of the next page
    // there, and a search found a heading on the page before its own.
    hideOutside(page.top, page.bottom, true);
    m_frame->render(&painter, QWebFrame::ContentsLayer,
                    QRegion(0, top, kTextWidth, int(page.bottom) - top));
    hideOutside(page.top, page.bottom, false);
    // Rows share their rules, and the rule beneath a row belongs to the row after it: where a
    // table goes on, on the next page or beneath its repeated titles, the rule is drawn here.
    for (const QWebElement& table : m_frame->findAllElements(QStringLiteral("table"))) {
        const QRect box = table.geometry();
        const QWebElement cell = table.findFirst(QStringLiteral("td"));
        if (box.isEmpty() || cell.isNull()) {
            continue;
        }
        painter.setPen(QPen(cssColor(computed(cell, QStringLiteral("border-bottom-color"))), 1));
        if (box.top() < page.bottom && box.bottom() + 1 > page.bottom) {
            painter.drawLine(QPointF(box.left(), page.bottom - 0.5),
                             QPointF(box.right() + 1, page.bottom - 0.5));
        }
        if (header > 0 && box.top() <= page.headerTop && box.bottom() >= page.top) {
            painter.drawLine(QPointF(box.left(), page.top - 0.5),
                             QPointF(box.right() + 1, page.top - 0.5));
        }
    }
    painter.restore();
    // The cover has no number; the pages after it count it all the same.
    if (index == 0) {
        return;
    }
    painter.save();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(QColor(0x55, 0x55, 0x55));
    const QString number = QString::number(index + 1);
    const qreal width = painter.fontMetrics().horizontalAdvance(number);
    painter.drawText(QPointF((kPaper.width() - width) / 2, kNumberBaseline), number);
    painter.restore();
}
