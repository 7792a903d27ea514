// expandIncludes of configfile.h: the directive expansion with the bounds of one top-level read.
#include <QDir>
#include <QFileInfo>
#include <vector>

#include "app/applogging.h"
#include "app/configfile.h"
#include "platform/boundedfileread.h"

namespace {

const QByteArray kDirective = QByteArrayLiteral("include(");
const QByteArray kMissing = QByteArrayLiteral("{}");

/// One top-level read: a file that includes itself, even several times, must neither recurse
/// for ever nor multiply its text without end, so depth, directives and size are all bounded,
/// and no include reaches out of the folder the read began in, through ".." or a symbolic link.
///
/// The rule is "replace the first directive, then search again from the start", which done
/// literally copies the whole text once per directive. The text is streamed instead: what is
/// done goes to the output once, and an expansion is read next, before the rest of the text.
/// The output never holds a whole "include(" outside a directive being read, so searching
/// again from the start finds only what the end of the output begins and the bytes after it
/// complete.
class IncludeExpander
{
public:
    explicit IncludeExpander(const QString& root)
        : m_root(QDir::cleanPath(QDir(root).absolutePath()))
        , m_canonicalRoot(canonicalFolder(root))
    {}

    QByteArray expand(const QByteArray& source, const QString& directory, int depth);

private:
    enum Bound
    {
        DepthBound,
        DirectiveBound,
        SizeBound,
        FolderBound,
        BoundCount
    };

    /// A text still to be read, and how far it has been.
    struct Segment
    {
        QByteArray bytes;
        int at = 0;
    };

    QByteArray replacement(const QByteArray& name, const QString& directory, int depth,
                           qint64 sizeWithout);
    /// The folder with its links followed; as written (made absolute) when it does not exist.
    static QString canonicalFolder(const QString& folder);
    /// Whether `path` as written, without following links, lies inside the root.
    bool namedInsideRoot(const QString& path) const;
    /// Names the path that `pathOf` gives, the first time only: most directives past a bound
    /// are never named.
    template <typename PathOf>
    void warnOnce(Bound bound, const PathOf& pathOf);

    /// The folder as named, and with its links followed.
    QString m_root;
    QString m_canonicalRoot;
    int m_directives = 0;
    bool m_warned[BoundCount] = {};
};

/// How many bytes of kDirective the end of `out` begins.
int partialDirective(const QByteArray& out)
{
    for (int k = qMin(out.size(), kDirective.size() - 1); k > 0; --k) {
        if (out.endsWith(kDirective.left(k))) {
            return k;
        }
    }
    return 0;
}

QByteArray IncludeExpander::expand(const QByteArray& source, const QString& directory, int depth)
{
    std::vector<Segment> pending;
    pending.push_back({stripLineComments(source), 0});
    QByteArray out;
    out.reserve(pending.back().bytes.size());
    // Bytes of kDirective that the end of `out` holds; at its full length a directive is being
    // read and `name` collects what follows it up to its ")".
    int matched = 0;
    int start = -1;
    QByteArray name;
    while (!pending.empty()) {
        Segment& segment = pending.back();
        const QByteArray& bytes = segment.bytes;
        if (segment.at >= bytes.size()) {
            pending.pop_back();
            continue;
        }
        if (start >= 0) {
            const int close = bytes.indexOf(')', segment.at);
            if (close < 0) {
                name.append(bytes.constData() + segment.at, bytes.size() - segment.at);
                segment.at = bytes.size();
                continue;
            }
            name.append(bytes.constData() + segment.at, close - segment.at);
            segment.at = close + 1;
            out.truncate(start);
            qint64 sizeWithout = out.size();
            for (const Segment& rest : pending) {
                sizeWithout += rest.bytes.size() - rest.at;
            }
            QByteArray inserted = replacement(name, directory, depth, sizeWithout);
            name.clear();
            start = -1;
            matched = partialDirective(out);
            pending.push_back({std::move(inserted), 0});
            continue;
        }
        if (matched > 0) {
            // A directive begun by the end of the output goes on here, or the search resumes at
            // this byte: "include(" has no part that begins it again.
            while (matched < kDirective.size() && segment.at < bytes.size() &&
                   bytes.at(segment.at) == kDirective.at(matched)) {
                out += bytes.at(segment.at++);
                ++matched;
            }
            if (matched == kDirective.size()) {
                start = out.size() - kDirective.size();
                matched = 0;
            } else if (segment.at < bytes.size()) {
                matched = 0;
            }
            continue;
        }
        const int found = bytes.indexOf(kDirective, segment.at);
        if (found >= 0) {
            const int end = found + kDirective.size();
            out.append(bytes.constData() + segment.at, end - segment.at);
            segment.at = end;
            start = out.size() - kDirective.size();
            continue;
        }
        out.append(bytes.constData() + segment.at, bytes.size() - segment.at);
        segment.at = bytes.size();
        matched = partialDirective(out);
    }
    if (start >= 0) {
        // No ")" follows, so no later directive could be completed either.
        qCWarning(lcApp) << "An include without \")\" in a file of" << directory
                         << "- the rest of the text is left unexpanded";
        out += name;
    }
    return out;
}

QByteArray IncludeExpander::replacement(const QByteArray& name, const QString& directory, int depth,
                                        qint64 sizeWithout)
{
    const auto pathOf = [&] {
        return QStringLiteral("%1/%2.%3")
            .arg(directory, QString::fromUtf8(name), kConfigFileSuffix);
    };
    // Too deep a directive stands for "{}" without a look at the disk. Every other one counts,
    // a missing file's too: each costs a look at the disk.
    if (depth >= kMaxIncludeDepth) {
        warnOnce(DepthBound, pathOf);
        return kMissing;
    }
    if (m_directives >= kMaxIncludeDirectives) {
        warnOnce(DirectiveBound, pathOf);
        return kMissing;
    }
    ++m_directives;
    const QString path = pathOf();
    if (!namedInsideRoot(path)) {
        warnOnce(FolderBound, pathOf);
        return kMissing;
    }
    // The file itself is judged as opened: where its links lead, whether it is a file at all (a
    // folder, a named pipe or a device holds no settings), and its size. A link changed after a
    // look at it cannot lead the read elsewhere.
    QByteArray bytes;
    switch (readBoundedFile(path, kMaxConfigFileBytes, m_canonicalRoot, &bytes)) {
        case BoundedFileRead::Read:
            break;
        case BoundedFileRead::TooLarge:
            warnOnce(SizeBound, pathOf);
            return kMissing;
        case BoundedFileRead::Outside:
            warnOnce(FolderBound, pathOf);
            return kMissing;
        default:
            return kMissing;
    }
    // Included files are read descrambled whatever the including file was.
    QByteArray expanded =
        expand(decodeConfigFile(path, bytes), QFileInfo(path).absolutePath(), depth + 1);
    if (sizeWithout + expanded.size() > kMaxExpandedSize) {
        warnOnce(SizeBound, pathOf);
        return kMissing;
    }
    return expanded;
}

QString IncludeExpander::canonicalFolder(const QString& folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QDir(folder).absolutePath()) : canonical;
}

bool IncludeExpander::namedInsideRoot(const QString& path) const
{
    const QString clean = QDir::cleanPath(QDir(m_root).absoluteFilePath(path));
    return clean.startsWith(m_root + QLatin1Char('/')) ||
           (m_root == QLatin1String("/") && clean.startsWith(m_root));
}

template <typename PathOf>
void IncludeExpander::warnOnce(Bound bound, const PathOf& pathOf)
{
    if (m_warned[bound]) {
        return;
    }
    m_warned[bound] = true;
    const QString path = pathOf();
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
        case FolderBound:
            qCWarning(lcApp) << "Includes outside the folder" << m_root << "stand for {}, first at"
                             << path;
            break;
        case BoundCount:
            break;
    }
}

}  // namespace

QByteArray expandIncludes(const QByteArray& text, const QString& directory)
{
    return IncludeExpander(directory).expand(text, directory, 0);
}
