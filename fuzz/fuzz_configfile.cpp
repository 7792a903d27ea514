// Arbitrary bytes as an unpacked container for the descrambler, and as a configuration text whose
// comments are stripped, whose includes are expanded against a folder of fixtures (nested ones,
// one that includes itself, one that includes itself several times, one left open) and which is
// then parsed. Every read must end, within the bounds the reader sets itself, without a fault.
#include <QByteArray>
#include <QDir>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

#include "app/configfile.h"
#include "app/smartcrypt.h"
#include "tools/scrambler/scrambledcontainer.h"

namespace {

QTemporaryDir* fixtures = nullptr;

void writeFixtures(const QDir& dir)
{
    writeScrambledFile(dir.filePath("part.set"), "{\"x\": [1, 2, 3]}");
    writeScrambledFile(dir.filePath("packed.set"), "{\"packed\": true}", 7);
    writeScrambledFile(dir.filePath("nested/child.set"), "{\"child\": include(grandchild)}");
    writeScrambledFile(dir.filePath("nested/grandchild.set"), "[\"deep\" // note\n]", 4);
    writeScrambledFile(dir.filePath("self.set"), "{\"self\": include(self)}");
    writeScrambledFile(dir.filePath("fan.set"), "[include(fan), include(fan), include(fan)]");
    writeScrambledFile(dir.filePath("open.set"), "{\"open\": include(part");
    writeScrambledFile(dir.filePath("tail.set"), "lude(");
    writeFixtureFile(dir.filePath("damaged.set"), "not a container");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    // Removed again when the fuzzer exits.
    static QTemporaryDir folder;
    fixtures = &folder;
    writeFixtures(QDir(fixtures->path()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), int(size));
    SmartCrypt(kSmartCryptKey).descramble(input);
    const QByteArray expanded = expandIncludes(input, fixtures->path());
    if (expanded.size() > qMax(input.size(), kMaxExpandedSize)) {
        __builtin_trap();
    }
    parseJsonText(expanded, QStringLiteral("fuzz.txt"));
    return 0;
}
