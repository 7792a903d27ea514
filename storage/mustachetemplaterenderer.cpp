#include "storage/mustachetemplaterenderer.h"

#include <QStringRef>

#include "storage/mustachecontext.h"
#include "storage/mustachemarkup.h"
#include "storage/mustacheqtvariantcontext.h"
#include "storage/storagelogging.h"

namespace Mustache {

namespace {

const char kEqualsInDelimiter[] = "Custom delimiters may not contain '='.";
const char kEmptyDelimiter[] = "Custom delimiters may not be empty.";
const char kNoSectionEnd[] = "No matching end tag found for section";
const char kNoInvertedSectionEnd[] = "No matching end tag found for inverted section";
const char kUnexpectedEnd[] = "Unexpected end tag";
const char kKeyMismatch[] = "Tag start/end key mismatch";
const char kTooDeep[] = "Sections and partials nested too deeply";
const char kNamelessPartial[] = "Partial tag without a name";

// Each level of sections, partials and section functions is one recursion of the renderer;
// the report pages nest four deep, and a partial that includes itself must end somewhere.
constexpr int kMaxDepth = 100;

}  // namespace

TemplateRenderer::TemplateRenderer()
    : m_defaultStartDelimiter(QStringLiteral("{{"))
    , m_defaultEndDelimiter(QStringLiteral("}}"))
{}

QString TemplateRenderer::renderText(const QString& templateText, Context* context)
{
    m_errorMessage.clear();
    m_errorPartial.clear();
    m_errorPosition = -1;
    setDelimiters({m_defaultStartDelimiter, m_defaultEndDelimiter});

    QtVariantContext empty{QVariant()};
    const QString output =
        render(templateText, 0, int(templateText.size()), context ? context : &empty);
    if (m_errorPosition != -1) {
        const QString where =
            m_errorPartial.isEmpty() ? QString() : QStringLiteral(" in partial ") + m_errorPartial;
        qCWarning(lcStorage).noquote() << QStringLiteral("Template error at %1%2: %3")
                                              .arg(m_errorPosition)
                                              .arg(where, m_errorMessage);
    }
    return output;
}

QString TemplateRenderer::render(const QString& text, int from, int to, Context* context)
{
    QString output;
    int lastEnd = from;
    while (m_errorPosition == -1) {
        const Tag tag = findTag(text, lastEnd, to);
        if (tag.kind == TagKind::None) {
            if (lastEnd < to) {
                output += QStringRef(&text, lastEnd, to - lastEnd);
            }
            break;
        }
        if (tag.start > lastEnd) {
            output += QStringRef(&text, lastEnd, tag.start - lastEnd);
        }
        switch (tag.kind) {
            case TagKind::Variable: {
                const QString value = context->valueText(tag.key);
                switch (tag.escapeMode) {
                    case EscapeMode::Escape:
                        output += escapeMarkup(value);
                        break;
                    case EscapeMode::Unescape:
                        output += unescapeMarkup(value);
                        break;
                    case EscapeMode::Raw:
                        output += value;
                        break;
                }
                lastEnd = tag.end;
                break;
            }
            case TagKind::Section:
            case TagKind::InvertedSection:
                renderSection(text, tag, to, context, &output, &lastEnd);
                break;
            case TagKind::SectionEnd:
                setError(QLatin1String(kUnexpectedEnd), tag.start);
                lastEnd = tag.end;
                break;
            case TagKind::Partial:
                renderPartial(tag, context, &output);
                lastEnd = tag.end;
                break;
            case TagKind::Comment:
            case TagKind::SetDelimiter:
            case TagKind::None:
                lastEnd = tag.end;
                break;
        }
    }
    return output;
}

void TemplateRenderer::renderSection(const QString& text, const Tag& tag, int to, Context* context,
                                     QString* output, int* lastEnd)
{
    // The end-tag search applies any delimiter change in the body. Every pass over the body
    // starts again from the delimiters in force at the section tag, so a list renders each
    // element alike; after the section the delimiters are those in force at its end tag,
    // whether the body was rendered or not.
    const Delimiters atStart = delimiters();
    const Tag endTag = findEndTag(text, tag, to);
    if (endTag.kind == TagKind::None) {
        if (m_errorPosition == -1) {
            setError(
                QLatin1String(tag.kind == TagKind::Section ? kNoSectionEnd : kNoInvertedSectionEnd),
                tag.start);
        }
        return;
    }
    const Delimiters atEnd = delimiters();
    const int bodyFrom = tag.end;
    const int bodyTo = qMax(endTag.start, bodyFrom);

    if (tag.kind == TagKind::InvertedSection) {
        if (context->isFalsy(tag.key) && enterLevel(tag.start)) {
            setDelimiters(atStart);
            *output += render(text, bodyFrom, bodyTo, context);
            leaveLevel();
        }
    } else if (const int length = context->listLength(tag.key); length > 0) {
        if (enterLevel(tag.start)) {
            for (int i = 0; i < length && m_errorPosition == -1; ++i) {
                setDelimiters(atStart);
                context->pushScope(tag.key, i);
                *output += render(text, bodyFrom, bodyTo, context);
                context->popScope();
            }
            leaveLevel();
        }
    } else if (context->isCallable(tag.key)) {
        if (enterLevel(tag.start)) {
            *output += context->callFunction(tag.key, text.mid(bodyFrom, bodyTo - bodyFrom), this);
            leaveLevel();
        }
    } else if (!context->isFalsy(tag.key) && enterLevel(tag.start)) {
        setDelimiters(atStart);
        context->pushScope(tag.key, -1);
        *output += render(text, bodyFrom, bodyTo, context);
        context->popScope();
        leaveLevel();
    }
    setDelimiters(atEnd);
    *lastEnd = endTag.end;
}

void TemplateRenderer::renderPartial(const Tag& tag, Context* context, QString* output)
{
    // An error inside a partial is told by the partial's name; one without a name would be
    // told as if it lay in the includer's text, at a position that is not there.
    if (tag.key.isEmpty()) {
        setError(QLatin1String(kNamelessPartial), tag.start);
        return;
    }
    if (!enterLevel(tag.start)) {
        return;
    }
    // A partial is written for the default delimiters whatever its includer changed them to.
    const Delimiters kept = delimiters();
    setDelimiters({m_defaultStartDelimiter, m_defaultEndDelimiter});
    m_partialStack.append(tag.key);
    const QString partial = context->partialText(tag.key);
    *output += render(partial, 0, int(partial.size()), context);
    m_partialStack.removeLast();
    setDelimiters(kept);
    leaveLevel();
}

TemplateRenderer::Tag TemplateRenderer::findTag(const QString& text, int from, int to)
{
    Tag tag;
    // A start delimiter beginning before the range end counts even when it runs past it; the
    // search window stops there so that a long tail after a section body is not rescanned.
    const int windowEnd = qMin(int(text.size()), to + int(m_startDelimiter.size()) - 1);
    if (from >= windowEnd) {
        return tag;
    }
    const int found = QStringRef(&text, from, windowEnd - from).indexOf(m_startDelimiter);
    if (found < 0) {
        return tag;
    }
    const int start = from + found;
    const int contentFrom = start + int(m_startDelimiter.size());
    const int contentTo = text.indexOf(m_endDelimiter, contentFrom);
    if (contentTo < 0) {
        return tag;
    }
    tag.start = start;
    tag.end = contentTo + int(m_endDelimiter.size());
    tag.kind = TagKind::Variable;
    if (contentFrom == contentTo) {
        return tag;
    }

    const QChar first = text.at(contentFrom);
    switch (first.unicode()) {
        case '#':
            tag.kind = TagKind::Section;
            break;
        case '^':
            tag.kind = TagKind::InvertedSection;
            break;
        case '/':
            tag.kind = TagKind::SectionEnd;
            break;
        case '>':
            tag.kind = TagKind::Partial;
            break;
        case '!':
            tag.kind = TagKind::Comment;
            break;
        case '=':
            tag.kind = TagKind::SetDelimiter;
            changeDelimiters(text, contentFrom + 1, contentTo, start);
            break;
        case '&':
            tag.escapeMode = EscapeMode::Unescape;
            tag.key = readKey(text, contentFrom + 1, contentTo);
            return tag;
        case '{': {
            tag.escapeMode = EscapeMode::Raw;
            const int brace = text.indexOf(QLatin1Char('}'), contentFrom + 1);
            if (brace == contentTo) {
                // "{{{key}}}": the end delimiter found is the first two closing braces; the
                // third belongs to the tag too.
                tag.end = qMin(tag.end + 1, int(text.size()));
                tag.key = readKey(text, contentFrom + 1, contentTo);
            } else {
                const int keyEnd = brace > contentFrom && brace < contentTo ? brace : contentTo;
                tag.key = readKey(text, contentFrom + 1, keyEnd);
            }
            return tag;
        }
        default:
            tag.key = readKey(text, contentFrom, contentTo);
            return tag;
    }
    if (tag.kind != TagKind::Comment && tag.kind != TagKind::SetDelimiter) {
        tag.key = readKey(text, contentFrom + 1, contentTo);
    }
    applyStandalone(text, &tag);
    return tag;
}

TemplateRenderer::Tag TemplateRenderer::findEndTag(const QString& text, const Tag& section, int to)
{
    int depth = 1;
    int position = section.end;
    for (;;) {
        const Tag tag = findTag(text, position, to);
        switch (tag.kind) {
            case TagKind::None:
                return tag;
            case TagKind::Section:
            case TagKind::InvertedSection:
                ++depth;
                break;
            case TagKind::SectionEnd:
                if (--depth == 0) {
                    if (tag.key == section.key) {
                        return tag;
                    }
                    setError(QLatin1String(kKeyMismatch), tag.start);
                    return Tag();
                }
                break;
            default:
                break;
        }
        position = tag.end;
    }
}

void TemplateRenderer::changeDelimiters(const QString& text, int from, int limit, int tagStart)
{
    int i = from;
    while (i < limit && text.at(i).isSpace()) {
        ++i;
    }
    const int startFrom = i;
    for (; i < limit && !text.at(i).isSpace(); ++i) {
        if (text.at(i) == QLatin1Char('=')) {
            setError(QLatin1String(kEqualsInDelimiter), i);
            return;
        }
    }
    const QString start = text.mid(startFrom, i - startFrom);
    while (i < limit && text.at(i).isSpace()) {
        ++i;
    }
    // The content's last character is the closing "=", never part of the end delimiter.
    const int endFrom = i;
    for (; i < limit - 1 && !text.at(i).isSpace(); ++i) {
        if (text.at(i) == QLatin1Char('=')) {
            setError(QLatin1String(kEqualsInDelimiter), i);
            return;
        }
    }
    const QString end = text.mid(endFrom, qMax(0, i - endFrom));
    // An empty delimiter matches everywhere: a tag of no length, and the scan never advances.
    if (start.isEmpty() || end.isEmpty()) {
        setError(QLatin1String(kEmptyDelimiter), tagStart);
        return;
    }
    setDelimiters({start, end});
}

void TemplateRenderer::applyStandalone(const QString& text, Tag* tag)
{
    const QChar newline = QLatin1Char('\n');
    int start = tag->start;
    while (start > 0 && text.at(start - 1) != newline) {
        --start;
        if (!text.at(start).isSpace()) {
            return;
        }
    }
    const int size = int(text.size());
    int end = tag->end;
    while (end < size && text.at(end - 1) != newline) {
        if (!text.at(end).isSpace()) {
            return;
        }
        ++end;
    }
    tag->start = start;
    tag->end = end;
}

QString TemplateRenderer::readKey(const QString& text, int from, int to)
{
    int i = from;
    while (i < to && text.at(i).isSpace()) {
        ++i;
    }
    const int keyFrom = i;
    while (i < to && !text.at(i).isSpace()) {
        ++i;
    }
    return text.mid(keyFrom, i - keyFrom);
}

bool TemplateRenderer::enterLevel(int position)
{
    if (m_depth >= kMaxDepth) {
        setError(QLatin1String(kTooDeep), position);
        return false;
    }
    ++m_depth;
    return true;
}

void TemplateRenderer::setError(const QString& message, int position)
{
    m_errorMessage = message;
    m_errorPosition = position;
    if (!m_partialStack.isEmpty()) {
        m_errorPartial = m_partialStack.last();
    }
}

void TemplateRenderer::setDelimiters(const Delimiters& delimiters)
{
    m_startDelimiter = delimiters.start;
    m_endDelimiter = delimiters.end;
}

}  // namespace Mustache
