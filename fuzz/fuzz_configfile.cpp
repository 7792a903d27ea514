// Arbitrary bytes as an unpacked container for the descrambler, and as a configuration text whose
// comments are stripped, whose includes are expanded against a folder of fixtures (nested ones,
// one that includes itself, one that includes itself several times, one left open, one that
// climbs out of the folder, one that unpacks to more than a third of the bound, a folder, a
// named pipe and a loop of links) and which is then parsed. Every read must end, within the bounds
// the reader sets itself, without a fault, give what the rule read literally gives (replace the
// first directive, search again from the start), and never show a file outside the folder.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

#include <sys/stat.h>

#include "app/configfile.h"
#include "app/smartcrypt.h"
#include "tools/scrambler/scrambledcontainer.h"

namespace {

QTemporaryDir* fixtures = nullptr;
QString root;
const QByteArray kOutsideMarker = QByteArrayLiteral("outside-the-folder");

void writeFixtures(const QDir& dir)
{
    writeScrambledFile(dir.filePath("part.set"), "{\"x\": [1, 2, 3]}");
    writeScrambledFile(dir.filePath("packed.set"), "{\"packed\": true}", 7);
    writeScrambledFile(dir.filePath("nested/child.set"), "{\"child\": include(grandchild)}");
    writeScrambledFile(dir.filePath("nested/grandchild.set"), "[\"deep\" // note\n]", 4);
    writeScrambledFile(dir.filePath("nested/up.set"), "[include(../part), include(../../out)]");
    writeScrambledFile(dir.filePath("self.set"), "{\"self\": include(self)}");
    writeScrambledFile(dir.filePath("fan.set"), "[include(fan), include(fan), include(fan)]");
    writeScrambledFile(dir.filePath("open.set"), "{\"open\": include(part");
    writeScrambledFile(dir.filePath("tail.set"), "lude(");
    writeScrambledFile(dir.filePath("head.set"), "inc");
    writeScrambledFile(dir.filePath("closing.set"), "lude(part)");
    writeFixtureFile(dir.filePath("damaged.set"), "not a container");
    // Unpacks to more than a third of the bound from a file of a few kilobytes: two fit.
    writeScrambledFile(dir.filePath("wide.set"), '"' + QByteArray(6 * 1024 * 1024, 'w') + '"', 3);
    QDir(dir).mkdir(QStringLiteral("folder.set"));
    ::mkfifo(QFile::encodeName(dir.filePath("pipe.set")).constData(), 0600);
    QFile::link(dir.filePath("round.set"), dir.filePath("loop.set"));
    QFile::link(dir.filePath("loop.set"), dir.filePath("round.set"));
}

/// The rule as written: cut the first comment, or replace the first directive, and start over.
class LiteralReading
{
public:
    QByteArray strip(QByteArray text) const
    {
        for (int start; (start = text.indexOf("//")) >= 0;) {
            const int end = text.indexOf('\n', start);
            text.remove(start, (end < 0 ? text.size() : end) - start);
        }
        return text;
    }

    QByteArray expand(const QByteArray& source, const QString& directory, int depth, qint64 room)
    {
        QByteArray text = strip(source);
        for (int start; (start = text.indexOf("include(")) >= 0;) {
            const int close = text.indexOf(')', start + 8);
            if (close < 0) {
                break;
            }
            const QByteArray name = text.mid(start + 8, close - start - 8);
            text.remove(start, close + 1 - start);
            text.insert(start, replacement(name, directory, depth, room - text.size()));
        }
        return text;
    }

private:
    /// An include stands for its file's expansion only where that fits the room the rest of
    /// the text leaves.
    QByteArray replacement(const QByteArray& name, const QString& directory, int depth, qint64 room)
    {
        const QString path =
            QStringLiteral("%1/%2.%3").arg(directory, QString::fromUtf8(name), kConfigFileSuffix);
        if (depth >= kMaxIncludeDepth || m_directives >= kMaxIncludeDirectives) {
            return "{}";
        }
        ++m_directives;
        if (!QDir::cleanPath(path).startsWith(root + '/') || !QFileInfo(path).isFile() ||
            room < 0 || QFileInfo(path).size() > packedBound(room)) {
            return "{}";
        }
        // The fixtures never change: each is read once for all inputs.
        static QHash<QString, QByteArray> texts;
        if (!texts.contains(path)) {
            texts.insert(path, readConfigFile(path));
        }
        const QByteArray text = texts.value(path);
        if (text.size() > room) {
            return "{}";
        }
        const QByteArray expanded = expand(text, QFileInfo(path).absolutePath(), depth + 1, room);
        return expanded.size() > room ? QByteArray("{}") : expanded;
    }

    int m_directives = 0;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    // Removed again when the fuzzer exits.
    static QTemporaryDir folder;
    fixtures = &folder;
    const QDir top(fixtures->path());
    writeScrambledFile(top.filePath("out.set"), '"' + kOutsideMarker + '"');
    root = QDir::cleanPath(top.filePath("config"));
    writeFixtures(QDir(root));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), int(size));
    SmartCrypt(kSmartCryptKey).descramble(input);
    const QByteArray expanded = expandIncludes(input, root);
    if (expanded.size() > qMax(input.size(), kMaxExpandedSize)) {
        __builtin_trap();
    }
    if (expanded.contains(kOutsideMarker) && !input.contains(kOutsideMarker)) {
        __builtin_trap();
    }
    // The literal reading copies the text once per step: only for inputs it reads quickly.
    if (size <= 4096) {
        LiteralReading literal;
        if (stripLineComments(input) != literal.strip(input) ||
            expanded != literal.expand(input, root, 0, kMaxExpandedSize)) {
            __builtin_trap();
        }
    }
    parseJsonText(expanded, QStringLiteral("fuzz.txt"));
    return 0;
}
