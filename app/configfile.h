#ifndef CONFIGFILE_H
#define CONFIGFILE_H

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// The one reader of the start-up configuration and the sensor profiles: JSON with "//" comments
// and "include(" directives, shipped in the scrambled container of SmartCrypt. Qt Core only, and
// usable before the application object exists.

/// The suffix of the configuration file, of every profile and of every included file.
extern const QString kConfigFileSuffix;

/// The key every shipped file is scrambled with.
constexpr quint64 kSmartCryptKey = 371958;

/// How far one top-level read follows includes: nesting depth, directives (a missing file's
/// too), and the size of the expanded text. Past any of them a directive stands for "{}".
constexpr int kMaxIncludeDepth = 16;
constexpr int kMaxIncludeDirectives = 1000;
constexpr int kMaxExpandedSize = 16 * 1024 * 1024;
/// Scrambled, compressed or neither, a file is never much larger than its text: a file larger
/// than this is refused before it is read, the top-level file as well as an included one.
constexpr qint64 kMaxConfigFileBytes = 2 * qint64(kMaxExpandedSize);
/// What one top-level read may read and unpack for its includes, the refused ones too: each
/// include is held to the room its text has left, but a thousand that each fail only once
/// they have filled that room must not cost a thousand times that.
constexpr qint64 kMaxIncludeWork = 4 * qint64(kMaxExpandedSize);

/// The most bytes a scrambled file, and the container packed in it, can take for `textBytes`
/// bytes of text: two layers of zlib at worst store their input with a few bytes per block.
constexpr qint64 packedBound(qint64 textBytes)
{
    return textBytes + textBytes / 4096 + 64;
}

/// The absolute path of the start-up configuration file "config.set" beside the executable.
QString configFilePath();

/// The bytes of the file at `path`: read plain when the path ends with "txt" (exactly so, in
/// lower case), otherwise descrambled. Empty when it is no regular file or larger than
/// `kMaxConfigFileBytes`.
QByteArray readConfigFile(const QString& path);

/// The text of `bytes` read from the file at `path`, as `readConfigFile` makes it.
QByteArray decodeConfigFile(const QString& path, const QByteArray& bytes);

/// `text` without its "//" comments, each up to (not including) the end of its line. The test
/// is textual: "//" inside a string value cuts the rest of that line too.
QByteArray stripLineComments(QByteArray text);

/// `text` without comments and with every "include(name)" replaced by the expanded file
/// "name.set" of `directory` ("{}" when there is none). Nested includes resolve relative to the
/// file that holds them; one that would leave `directory` (a name with "..", or a symbolic link
/// to a file or folder outside it) stands for "{}", as does one of a folder, a named pipe, a
/// device or a loop of links. An include whose text would not fit in the room the bound of
/// the expanded text leaves stands for "{}" as well, and is read and unpacked no further than
/// that room.
QByteArray expandIncludes(const QByteArray& text, const QString& directory);

/// The object that the expanded `text` of the file at `path` holds; on a parse error one
/// critical line names the file, the error, its offset and the text around it.
QJsonObject parseJsonText(const QByteArray& text, const QString& path);

/// Reads, expands and parses the file at `path`; an empty object when the file is missing,
/// unreadable, larger than the bounds of an include, or not a JSON object.
QJsonObject loadJsonFile(const QString& path);

/// The start-up configuration object (empty when the file is missing or broken).
QJsonObject loadStartupConfig();

#endif
