#include "tools/scrambler/profilesource.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>

namespace {

const QByteArray kComment = "//";
const QByteArray kInclude = "include(";

/// One pass over the source that knows strings from the rest, which the reader's textual rules
/// do not: comments outside strings are dropped, strings are checked, and every directive is
/// either kept or replaced by a stand-in value.
struct SourceScan
{
    QByteArray output;
    QString problem;
};

int lineAt(const QByteArray& text, int position)
{
    return text.left(position).count('\n') + 1;
}

QString located(const QString& path, const QByteArray& text, int position, const QString& what)
{
    return QStringLiteral("%1:%2: %3").arg(path).arg(lineAt(text, position)).arg(what);
}

/// Walks `text`; with `standIn` set, each include is replaced by it and its file must exist
/// beside `path`, otherwise the directive is kept as written.
SourceScan scanSource(const QByteArray& text, const QString& path, const QByteArray& standIn)
{
    SourceScan scan;
    const QString directory = QFileInfo(path).absolutePath();
    int i = 0;
    while (i < text.size()) {
        const char c = text.at(i);
        if (c == '"') {
            const int start = i;
            ++i;
            while (i < text.size() && text.at(i) != '"') {
                i += text.at(i) == '\\' ? 2 : 1;
            }
            i = qMin(i + 1, int(text.size()));
            const QByteArray string = text.mid(start, i - start);
            if (string.contains(kComment)) {
                scan.problem = located(path, text, start,
                                       QStringLiteral("a string holds \"//\", which the reader "
                                                      "cuts as a comment"));
                return scan;
            }
            if (string.contains(kInclude)) {
                scan.problem = located(path, text, start,
                                       QStringLiteral("a string holds \"include(\", which the "
                                                      "reader takes for a directive"));
                return scan;
            }
            scan.output.append(string);
        } else if (text.mid(i, kComment.size()) == kComment) {
            const int end = text.indexOf('\n', i);
            i = end < 0 ? text.size() : end;
        } else if (text.mid(i, kInclude.size()) == kInclude) {
            const int close = text.indexOf(')', i);
            const int lineEnd = text.indexOf('\n', i);
            if (close < 0 || (lineEnd >= 0 && lineEnd < close)) {
                scan.problem =
                    located(path, text, i, QStringLiteral("an \"include(\" without its \")\""));
                return scan;
            }
            const QByteArray name = text.mid(i + kInclude.size(), close - i - kInclude.size());
            if (standIn.isNull()) {
                scan.output.append(text.mid(i, close + 1 - i));
            } else {
                const QString source =
                    QStringLiteral("%1/%2.json").arg(directory, QString::fromUtf8(name));
                if (name.isEmpty() || !QFileInfo(source).isFile()) {
                    scan.problem = located(
                        path, text, i,
                        QStringLiteral("the included source %1 does not exist; the reader would "
                                       "put an empty object in its place")
                            .arg(QDir::cleanPath(source)));
                    return scan;
                }
                scan.output.append(standIn);
            }
            i = close + 1;
        } else {
            scan.output.append(c);
            ++i;
        }
    }
    return scan;
}

}  // namespace

QString sourceProblem(const QByteArray& text, const QString& path)
{
    // An include stands for a whole value, so any value stands in for it in the parse check.
    const SourceScan scan = scanSource(text, path, QByteArrayLiteral("null"));
    if (!scan.problem.isEmpty()) {
        return scan.problem;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(scan.output, &error);
    if (error.error != QJsonParseError::NoError) {
        return located(path, scan.output, error.offset,
                       QStringLiteral("no JSON: %1").arg(error.errorString()));
    }
    if (!document.isObject() && !document.isArray()) {
        return located(path, scan.output, 0, QStringLiteral("no JSON object or array"));
    }
    return QString();
}

QByteArray shippedPayload(const QByteArray& text)
{
    return scanSource(text, QString(), QByteArray()).output;
}
