// expandIncludes of configfile.h: the directive expansion with the bounds of one top-level read.
#include <QDir>
#include <QFileInfo>
#include <vector>

#include "app/applogging.h"
#include "app/boundeduncompress.h"
#include "app/configfile.h"
#include "app/smartcrypt.h"
#include "platform/boundedfileread.h"

namespace {

const QByteArray kDirective = QByteArrayLiteral("include(");
const QByteArray kMissing = QByteArrayLiteral("{}");

/// One top-level read: a file that includes itself, even several times, must neither recurse
/// for ever nor multiply its text without end, so depth, directives and size are all bounded,
/// and no include reaches out of the folder the read began in, through ".." or a symbolic link.
/// The size bound holds each include to the room the text has left before it is unpacked: a
/// file that unpacks to nearly the whole bound, included a thousand times, is unpacked once,
/// and every other include of it is refused by its packed size or the size its header claims.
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

    /// `source` expanded; no directive in it is given more than `room` bytes of text.
    QByteArray expand(const QByteArray& source, const QString& directory, int depth, qint64 room);

private:
    enum Bound
    {
        DepthBound,
        DirectiveBound,
        SizeBound,
        WorkBound,
        FolderBound,
        NotAFileBound,
        UnreadableBound,
        BoundCount
    };

    /// A text still to be read, and how far it has been.
    struct Segment
    {
        QByteArray bytes;
        int at = 0;
    };

    QByteArray replacement(const QByteArray& name, const QString& directory, int depth,
                           qint64 room);
    /// The text of an included file's bytes, unpacked no further than `room` and the work left
    /// allow; false, with the bound that refused it, when it does not fit.
    bool unpackText(const QByteArray& bytes, qint64 room, QByteArray* text, Bound* refusedBy);
    /// One packed layer, within `limit` and the work left.
    bool unpackLayer(const QByteArray& packed, qint64 limit, QByteArray* unpacked,
                     Bound* refusedBy);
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
    qint64 m_workLeft = kMaxIncludeWork;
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

QByteArray IncludeExpander::expand(const QByteArray& source, const QString& directory, int depth,
                                   qint64 room)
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
            QByteArray inserted = replacement(name, directory, depth, room - sizeWithout);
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
                                        qint64 room)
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
    if (room < 0) {
        warnOnce(SizeBound, pathOf);
        return kMissing;
    }
    // The file itself is judged as opened: where its links lead, whether it is a file at all (a
    // folder, a named pipe or a device holds no settings), and its size, which no text that
    // fits the room can exceed. A link changed after a look at it cannot lead the read
    // elsewhere.
    const qint64 fileBound = qMin(kMaxConfigFileBytes, packedBound(room));
    const qint64 readBound = qMin(fileBound, m_workLeft);
    QByteArray bytes;
    switch (readBoundedFile(path, readBound, m_canonicalRoot, &bytes)) {
        case BoundedFileRead::Read:
            break;
        case BoundedFileRead::TooLarge:
            warnOnce(readBound < fileBound ? WorkBound : SizeBound, pathOf);
            return kMissing;
        case BoundedFileRead::Outside:
            warnOnce(FolderBound, pathOf);
            return kMissing;
        case BoundedFileRead::NotAFile:
            warnOnce(NotAFileBound, pathOf);
            return kMissing;
        case BoundedFileRead::Failed:
            warnOnce(UnreadableBound, pathOf);
            return kMissing;
        case BoundedFileRead::Missing:
            return kMissing;
    }
    m_workLeft -= bytes.size();
    QByteArray text;
    Bound refusedBy = SizeBound;
    if (!unpackText(bytes, room, &text, &refusedBy)) {
        warnOnce(refusedBy, pathOf);
        return kMissing;
    }
    // Included files are read descrambled whatever the including file was.
    QByteArray expanded = expand(text, QFileInfo(path).absolutePath(), depth + 1, room);
    if (expanded.size() > room) {
        warnOnce(SizeBound, pathOf);
        return kMissing;
    }
    return expanded;
}

bool IncludeExpander::unpackText(const QByteArray& bytes, qint64 room, QByteArray* text,
                                 Bound* refusedBy)
{
    QByteArray container;
    if (!unpackLayer(bytes, packedBound(room), &container, refusedBy)) {
        return false;
    }
    bool packed = false;
    *text = SmartCrypt(kSmartCryptKey).unwrap(std::move(container), &packed);
    if (packed) {
        const QByteArray payload = std::move(*text);
        if (!unpackLayer(payload, room, text, refusedBy)) {
            return false;
        }
    }
    *refusedBy = SizeBound;
    return text->size() <= room;
}

bool IncludeExpander::unpackLayer(const QByteArray& packed, qint64 limit, QByteArray* unpacked,
                                  Bound* refusedBy)
{
    // No layer unpacks to more than the one bound every file is held to.
    const qint64 bound = qMin(limit, m_workLeft);
    const int intBound = int(qBound<qint64>(0, bound, kMaxUnpackedSize));
    Unpacking unpacking;
    *unpacked = unpackBounded(packed, intBound, &unpacking);
    m_workLeft -= unpacking.produced;
    switch (unpacking.outcome) {
        case Unpacking::Unpacked:
            return true;
        case Unpacking::ClaimsTooMuch:
        case Unpacking::UnpacksTooMuch:
            // More than any file may hold whatever the room: damaged, or no packed file at all.
            if (bound < kMaxUnpackedSize) {
                *refusedBy = bound < limit ? WorkBound : SizeBound;
                return false;
            }
            break;
        case Unpacking::TooShort:
        case Unpacking::Damaged:
            break;
    }
    // A damaged layer reads as no text, as it does for the file a read begins with.
    warnOfUnpacking(unpacking, packed, intBound);
    unpacked->clear();
    return true;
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
        case WorkBound:
            qCWarning(lcApp) << "Includes past" << kMaxIncludeWork
                             << "bytes read and unpacked in one file stand for {}, first at"
                             << path;
            break;
        case NotAFileBound:
            qCWarning(lcApp) << "Includes of a folder, a named pipe, a device or a loop of links "
                                "stand for {}, first at"
                             << path;
            break;
        case UnreadableBound:
            qCWarning(lcApp) << "Includes that cannot be read stand for {}, first at" << path;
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
    return IncludeExpander(directory).expand(text, directory, 0, kMaxExpandedSize);
}
