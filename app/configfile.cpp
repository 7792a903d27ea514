#include "app/configfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>

#include "app/applicationdirectory.h"
#include "app/applogging.h"
#include "app/boundeduncompress.h"
#include "app/smartcrypt.h"
#include "platform/boundedfileread.h"

const QString kConfigFileSuffix = QStringLiteral("set");

namespace {

// How much of the text around a parse error the log line shows.
constexpr int kNearBefore = 5;
constexpr int kNearLength = 10;

}  // namespace

QString configFilePath()
{
    return QDir(applicationDirectory())
        .absoluteFilePath(QStringLiteral("config.") + kConfigFileSuffix);
}

QByteArray readConfigFile(const QString& path)
{
    QByteArray bytes;
    if (readBoundedFile(path, kMaxConfigFileBytes, QString(), &bytes) != BoundedFileRead::Read) {
        return QByteArray();
    }
    return decodeConfigFile(path, bytes);
}

QByteArray decodeConfigFile(const QString& path, const QByteArray& bytes)
{
    if (path.endsWith(QLatin1String("txt"))) {
        return bytes;
    }
    return SmartCrypt(kSmartCryptKey).descramble(uncompressBounded(bytes));
}

QByteArray stripLineComments(QByteArray text)
{
    // One pass: cutting each comment out in place moved the rest of the text once per comment.
    // A cut ends at a line feed, and a line feed never helps to form "//", so the text after a
    // cut holds the same comments as the text that cutting in place would leave.
    QByteArray out;
    int from = 0;
    for (;;) {
        const int start = text.indexOf("//", from);
        if (start < 0) {
            if (from == 0) {
                return text;
            }
            out.append(text.constData() + from, text.size() - from);
            return out;
        }
        if (out.isEmpty()) {
            out.reserve(text.size());
        }
        out.append(text.constData() + from, start - from);
        const int end = text.indexOf('\n', start);
        if (end < 0) {
            return out;
        }
        from = end;
    }
}

QJsonObject parseJsonText(const QByteArray& text, const QString& path)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError) {
        const int start = qBound(0, error.offset - kNearBefore, text.size());
        qCCritical(lcApp) << "File" << path << "JS Error:" << error.errorString() << "Offset"
                          << error.offset << "Near:" << text.mid(start, kNearLength);
    }
    return document.object();
}

QJsonObject loadJsonFile(const QString& path)
{
    // The file a read begins with is held to the bounds of the files it includes.
    QByteArray bytes;
    if (readBoundedFile(path, kMaxConfigFileBytes, QString(), &bytes) ==
        BoundedFileRead::TooLarge) {
        qCCritical(lcApp) << "File" << path << "is larger than" << kMaxConfigFileBytes
                          << "bytes and is not read";
        return QJsonObject();
    }
    const QByteArray text = decodeConfigFile(path, bytes);
    if (text.size() > kMaxExpandedSize) {
        qCCritical(lcApp) << "File" << path << "holds more than" << kMaxExpandedSize
                          << "bytes of text and is not read";
        return QJsonObject();
    }
    const QByteArray expanded = expandIncludes(text, QFileInfo(path).absolutePath());
    return parseJsonText(expanded, path);
}

QJsonObject loadStartupConfig()
{
    return loadJsonFile(configFilePath());
}
