// expandIncludes of configfile.h: the directive expansion with the bounds of one top-level read.
#include <QFileInfo>

#include "app/applogging.h"
#include "app/configfile.h"

namespace {

const QByteArray kDirective = QByteArrayLiteral("include(");
const QByteArray kMissing = QByteArrayLiteral("{}");

/// One top-level read: a file that includes itself, even several times, must neither recurse
/// for ever nor multiply its text without end, so depth, files read and size are all bounded.
class IncludeExpander
{
public:
    QByteArray expand(const QByteArray& source, const QString& directory, int depth);

private:
    enum Bound
    {
        DepthBound,
        DirectiveBound,
        SizeBound,
        BoundCount
    };

    QByteArray replacement(const QByteArray& name, const QString& directory, int depth,
                           int sizeWithout);
    void warnOnce(Bound bound, const QString& path);

    int m_directives = 0;
    bool m_warned[BoundCount] = {};
};

QByteArray IncludeExpander::expand(const QByteArray& source, const QString& directory, int depth)
{
    QByteArray text = stripLineComments(source);
    int from = 0;
    for (;;) {
        const int start = text.indexOf(kDirective, from);
        if (start < 0) {
            break;
        }
        const int nameStart = start + kDirective.size();
        const int close = text.indexOf(')', nameStart);
        if (close < 0) {
            // Searching again would find the same directive for ever.
            qCWarning(lcApp) << "An include without \")\" in a file of" << directory
                             << "- the rest of the text is left unexpanded";
            break;
        }
        const int length = close + 1 - start;
        const QByteArray name = text.mid(nameStart, close - nameStart);
        text.replace(start, length, replacement(name, directory, depth, text.size() - length));
        // No directive starts before `start`, it was the first; resuming just before the
        // inserted text therefore finds what searching again from the start would, including
        // a directive completed by the bytes in front of it.
        from = qMax(0, start - (kDirective.size() - 1));
    }
    return text;
}

QByteArray IncludeExpander::replacement(const QByteArray& name, const QString& directory, int depth,
                                        int sizeWithout)
{
    const QString path =
        QStringLiteral("%1/%2.%3").arg(directory, QString::fromUtf8(name), kConfigFileSuffix);
    const QFileInfo file(path);
    if (!file.exists()) {
        return kMissing;
    }
    if (depth >= kMaxIncludeDepth) {
        warnOnce(DepthBound, path);
        return kMissing;
    }
    if (m_directives >= kMaxIncludeDirectives) {
        warnOnce(DirectiveBound, path);
        return kMissing;
    }
    ++m_directives;
    // Included files are read descrambled whatever the including file was.
    const QByteArray expanded = expand(readConfigFile(path), file.absolutePath(), depth + 1);
    if (qint64(sizeWithout) + expanded.size() > kMaxExpandedSize) {
        warnOnce(SizeBound, path);
        return kMissing;
    }
    return expanded;
}

void IncludeExpander::warnOnce(Bound bound, const QString& path)
{
    if (m_warned[bound]) {
        return;
    }
    m_warned[bound] = true;
    switch (bound) {
        case DepthBound:
            qCWarning(lcApp) << "Includes nested deeper than" << kMaxIncludeDepth
                             << "levels stand for {}, first at" << path;
            break;
        case DirectiveBound:
            qCWarning(lcApp) << "Includes beyond" << kMaxIncludeDirectives
                             << "in one file stand for {}, first at" << path;
            break;
        case SizeBound:
            qCWarning(lcApp) << "Includes that would make the text larger than" << kMaxExpandedSize
                             << "bytes stand for {}, first at" << path;
            break;
        case BoundCount:
            break;
    }
}

}  // namespace

QByteArray expandIncludes(const QByteArray& text, const QString& directory)
{
    return IncludeExpander().expand(text, directory, 0);
}
