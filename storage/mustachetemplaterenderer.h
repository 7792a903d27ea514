#ifndef MUSTACHETEMPLATERENDERER_H
#define MUSTACHETEMPLATERENDERER_H

#include <QString>
#include <QStringList>

namespace Mustache {

class Context;

/// Fills a Mustache template from a context, scanning the text anew on every pass.
class TemplateRenderer
{
public:
    TemplateRenderer();

    /// Renders the whole template; after a failure the output stops before the failing tag
    /// and the error fields tell why and where.
    QString renderText(const QString& templateText, Context* context);

    /// Empty when the last rendering succeeded.
    QString errorMessage() const { return m_errorMessage; }
    /// Index of the failing tag (or character) in the text being rendered, -1 without error.
    int errorPosition() const { return m_errorPosition; }
    /// The innermost partial being rendered when the error was set, else empty.
    QString errorPartial() const { return m_errorPartial; }

private:
    enum class TagKind
    {
        None,
        Variable,
        Section,
        InvertedSection,
        SectionEnd,
        Partial,
        Comment,
        SetDelimiter
    };
    enum class EscapeMode
    {
        Escape,
        Unescape,
        Raw
    };
    struct Tag
    {
        TagKind kind = TagKind::None;
        QString key;
        int start = 0;
        int end = 0;
        EscapeMode escapeMode = EscapeMode::Escape;
    };
    struct Delimiters
    {
        QString start;
        QString end;
    };

    QString render(const QString& text, int from, int to, Context* context);
    void renderSection(const QString& text, const Tag& tag, int to, Context* context,
                       QString* output, int* lastEnd);
    void renderPartial(const Tag& tag, Context* context, QString* output);
    Tag findTag(const QString& text, int from, int to);
    Tag findEndTag(const QString& text, const Tag& section, int to);
    void changeDelimiters(const QString& text, int from, int limit, int tagStart);
    static void applyStandalone(const QString& text, Tag* tag);
    static QString readKey(const QString& text, int from, int to);
    /// Counts one more level of nesting; false (with the error set) when too deep.
    bool enterLevel(int position);
    void leaveLevel() { --m_depth; }
    void setError(const QString& message, int position);
    Delimiters delimiters() const { return {m_startDelimiter, m_endDelimiter}; }
    void setDelimiters(const Delimiters& delimiters);

    QStringList m_partialStack;
    QString m_errorMessage;
    int m_errorPosition = -1;
    QString m_errorPartial;
    QString m_startDelimiter;
    QString m_endDelimiter;
    const QString m_defaultStartDelimiter;
    const QString m_defaultEndDelimiter;
    int m_depth = 0;
};

}  // namespace Mustache

#endif
