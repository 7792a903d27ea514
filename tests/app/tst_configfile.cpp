#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include "app/applicationdirectory.h"
#include "app/boundeduncompress.h"
#include "app/configfile.h"
#include "app/smartcrypt.h"
#include "loggedmessages.h"
#include "tools/scrambler/scrambledcontainer.h"

namespace {

const QByteArray kPayload = QByteArrayLiteral("{\"product\": \"ZX-EMU-10\", \"order\": 3}");

QJsonObject parse(const QByteArray& text)
{
    return QJsonDocument::fromJson(text).object();
}

}  // namespace

class TestConfigFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void workedVectors();
    void container_data();
    void container();
    void longContainerLetsTheEventLoopRun();
    void readFile_data();
    void readFile();
    void unpackRefusesMoreThanTheLimit_data();
    void unpackRefusesMoreThanTheLimit();
    void readConfigFileSuffix_data();
    void readConfigFileSuffix();
    void configFilePathIsBesideTheExecutable();

    void stripLineComments_data();
    void stripLineComments();
    void includes_data();
    void includes();
    void nestedIncludesResolveFromTheirOwnFolder();
    void includesAreReadDescrambledUnderAPlainFile();
    void includeWithoutClosingParenthesis_data();
    void includeWithoutClosingParenthesis();
    void includesThatLeaveTheFolderStandForEmptyObjects_data();
    void includesThatLeaveTheFolderStandForEmptyObjects();
    void directCycleStopsAtTheDepthLimit();
    void missingFilesCountTowardsTheDirectiveCap();
    void selfIncludingSeveralTimesStopsAtTheDirectiveCap();
    void expandedTextStopsAtTheSizeCap();
    void includesOfWhatNoTextCouldFitAreNotRead_data();
    void includesOfWhatNoTextCouldFitAreNotRead();
    void eachIncludeIsHeldToTheRoomLeft();
    void unpackingForIncludesIsBoundedAsAWhole();

    void parseErrorLine_data();
    void parseErrorLine();
    void missingOrForeignFileGivesEmptyObject_data();
    void missingOrForeignFileGivesEmptyObject();
    void topLevelFilesAreHeldToTheIncludesBounds_data();
    void topLevelFilesAreHeldToTheIncludesBounds();

private:
    QString fixture(const QString& name) const { return m_dir->filePath(name); }

    QScopedPointer<QTemporaryDir> m_dir;
};

void TestConfigFile::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

void TestConfigFile::cleanup()
{
    setApplicationDirectory(QString());
}

void TestConfigFile::workedVectors()
{
    // Worked by hand from the container rule (key bytes F6 AC 05 00 ...), independently of the
    // fixture scrambler, then checked against both sides.
    QCOMPARE(qChecksum("{}", 2), quint16(0xB349));
    const QByteArray plain = QByteArray::fromHex("0300F62159");
    const QByteArray checked = QByteArray::fromHex("0302F6E9A5DEA3");
    QCOMPARE(scrambleContainer("{}", 0), plain);
    QCOMPARE(scrambleContainer("{}", 2), checked);
    const SmartCrypt crypt(kSmartCryptKey);
    QCOMPARE(crypt.descramble(plain), QByteArray("{}"));
    QCOMPARE(crypt.descramble(checked), QByteArray("{}"));
}

void TestConfigFile::container_data()
{
    QTest::addColumn<QByteArray>("container");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("warning");

    QTest::newRow("flags 0, no check") << scrambleContainer(kPayload, 0) << kPayload << QString();
    QTest::newRow("flags 0, other filler")
        << scrambleContainer(kPayload, 0, '\x5A') << kPayload << QString();
    QTest::newRow("flag 1, packed") << scrambleContainer(kPayload, 1) << kPayload << QString();
    QTest::newRow("flag 2, checksum") << scrambleContainer(kPayload, 2) << kPayload << QString();
    QTest::newRow("flag 4, digest") << scrambleContainer(kPayload, 4) << kPayload << QString();
    QTest::newRow("flags 2+4, checksum only")
        << scrambleContainer(kPayload, 6) << kPayload << QString();
    QTest::newRow("flags 1+2+4") << scrambleContainer(kPayload, 7) << kPayload << QString();
    QTest::newRow("empty payload with checksum")
        << scrambleContainer(QByteArray(), 2) << QByteArray() << QString();

    QByteArray otherVersion = scrambleContainer(kPayload, 2);
    otherVersion[0] = 2;
    QTest::newRow("wrong version")
        << otherVersion << QByteArray() << QStringLiteral("Invalid version or not a cyphertext.");
    QTest::newRow("plain JSON") << kPayload << QByteArray()
                                << QStringLiteral("Invalid version or not a cyphertext.");
    QTest::newRow("nothing") << QByteArray() << QByteArray() << QString();
    QTest::newRow("two bytes") << QByteArray::fromHex("0300") << QByteArray() << QString();
    QTest::newRow("exactly three bytes")
        << QByteArray::fromHex("0300F6") << QByteArray() << QString();

    QByteArray badChecksum = scrambleContainer(kPayload, 2);
    badChecksum[badChecksum.size() - 1] = char(badChecksum.at(badChecksum.size() - 1) ^ 0x01);
    QTest::newRow("checksum mismatch") << badChecksum << QByteArray() << QString();
    QTest::newRow("checksum cut short")
        << scrambleBody(3, 2, QByteArray::fromHex("00B3")) << QByteArray() << QString();

    QByteArray badDigest = scrambleContainer(kPayload, 4);
    badDigest[5] = char(badDigest.at(5) ^ 0x10);
    QTest::newRow("digest mismatch") << badDigest << QByteArray() << QString();
    QTest::newRow("digest cut short")
        << scrambleBody(3, 4, QByteArray(15, '\0')) << QByteArray() << QString();

    const QByteArray packed = qCompress(kPayload);
    QTest::newRow("truncated zlib")
        << scrambleBody(3, 1, QByteArray(1, '\0') + packed.left(packed.size() - 6)) << QByteArray()
        << QStringLiteral("damaged or truncated");
    QTest::newRow("zlib that is none")
        << scrambleBody(3, 1, QByteArray(1, '\0') + QByteArray::fromHex("00000010") + kPayload)
        << QByteArray() << QStringLiteral("damaged or truncated");
}

void TestConfigFile::container()
{
    QFETCH(QByteArray, container);
    QFETCH(QByteArray, payload);
    QFETCH(QString, warning);

    LoggedMessages log;
    QCOMPARE(SmartCrypt(kSmartCryptKey).descramble(container), payload);
    const QStringList warnings = log.messages(QtWarningMsg);
    if (warning.isEmpty()) {
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    } else {
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().contains(warning), qPrintable(warnings.first()));
    }
}

// Reading is done while the window is up: a file that takes long to descramble must still let
// timers and input through meanwhile, now that it hands them over only every few milliseconds.
void TestConfigFile::longContainerLetsTheEventLoopRun()
{
    const QByteArray payload(32 * 1024 * 1024, 'x');
    const QByteArray container = scrambleContainer(payload, 0);
    bool fired = false;
    QTimer::singleShot(0, this, [&fired] { fired = true; });
    QCOMPARE(SmartCrypt(kSmartCryptKey).descramble(container), payload);
    QVERIFY(fired);
}

void TestConfigFile::readFile_data()
{
    QTest::addColumn<QByteArray>("fileBytes");
    QTest::addColumn<QByteArray>("payload");

    QTest::newRow("packed container") << scrambledFile(kPayload, 2) << kPayload;
    QTest::newRow("packed twice") << scrambledFile(kPayload, 3) << kPayload;
    QTest::newRow("container not packed") << scrambleContainer(kPayload, 2) << QByteArray();
    QTest::newRow("plain text") << kPayload << QByteArray();
    QTest::newRow("empty file") << QByteArray() << QByteArray();
}

void TestConfigFile::readFile()
{
    QFETCH(QByteArray, fileBytes);
    QFETCH(QByteArray, payload);

    const QString path = fixture(QStringLiteral("profile.set"));
    QVERIFY(writeFixtureFile(path, fileBytes));
    LoggedMessages quiet;
    QCOMPARE(SmartCrypt(kSmartCryptKey).readFile(path), payload);
    QCOMPARE(SmartCrypt(kSmartCryptKey).readFile(fixture(QStringLiteral("absent.set"))),
             QByteArray());
}

void TestConfigFile::unpackRefusesMoreThanTheLimit_data()
{
    QTest::addColumn<QByteArray>("packed");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QByteArray>("unpacked");
    QTest::addColumn<bool>("warns");

    const QByteArray large(5000, 'x');
    QTest::newRow("within the limit") << qCompress(large) << 5000 << large << false;
    QTest::newRow("empty") << qCompress(QByteArray()) << 5000 << QByteArray() << false;
    QTest::newRow("length field only") << QByteArray(4, '\0') << 5000 << QByteArray() << false;
    QTest::newRow("shorter than the length field")
        << QByteArray(3, '\0') << 5000 << QByteArray() << true;

    // A damaged length field: qUncompress would set aside this much before reading the stream.
    QByteArray claimsTooMuch = qCompress(large);
    claimsTooMuch[0] = 0x7F;
    QTest::newRow("length field beyond the limit")
        << claimsTooMuch << kMaxUnpackedSize << QByteArray() << true;

    // A length field that undersells the stream: followed, but not past the limit.
    QByteArray undersold = qCompress(large);
    undersold[2] = 0;
    undersold[3] = 10;
    QTest::newRow("undersold, within the limit") << undersold << 5000 << large << false;
    QTest::newRow("undersold, beyond the limit") << undersold << 4096 << QByteArray() << true;
}

void TestConfigFile::unpackRefusesMoreThanTheLimit()
{
    QFETCH(QByteArray, packed);
    QFETCH(int, limit);
    QFETCH(QByteArray, unpacked);
    QFETCH(bool, warns);

    LoggedMessages log;
    QCOMPARE(uncompressBounded(packed, limit), unpacked);
    QCOMPARE(log.messages(QtWarningMsg).size(), warns ? 1 : 0);
}

void TestConfigFile::readConfigFileSuffix_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("plain");

    QTest::newRow("set") << QStringLiteral("config.set") << false;
    QTest::newRow("txt") << QStringLiteral("config.txt") << true;
    QTest::newRow("txt without a dot") << QStringLiteral("configtxt") << true;
    QTest::newRow("TXT in capitals") << QStringLiteral("config.TXT") << false;
    QTest::newRow("txt not at the end") << QStringLiteral("config.txt.set") << false;
}

void TestConfigFile::readConfigFileSuffix()
{
    QFETCH(QString, name);
    QFETCH(bool, plain);

    const QString plainPath = fixture(QStringLiteral("plain/") + name);
    const QString scrambledPath = fixture(QStringLiteral("scrambled/") + name);
    QVERIFY(writeFixtureFile(plainPath, kPayload));
    QVERIFY(writeScrambledFile(scrambledPath, kPayload));
    LoggedMessages quiet;
    QCOMPARE(readConfigFile(plainPath), plain ? kPayload : QByteArray());
    QCOMPARE(readConfigFile(scrambledPath), plain ? scrambledFile(kPayload) : kPayload);
}

void TestConfigFile::configFilePathIsBesideTheExecutable()
{
    QCOMPARE(configFilePath(), QCoreApplication::applicationDirPath() + "/config.set");
    setApplicationDirectory(m_dir->path());
    QCOMPARE(configFilePath(), m_dir->path() + "/config.set");
    QVERIFY(writeScrambledFile(configFilePath(), "{\"version\": \"9.0\"}"));
    QCOMPARE(loadStartupConfig().value("version").toString(), QStringLiteral("9.0"));
}

void TestConfigFile::stripLineComments_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("stripped");

    QTest::newRow("no comment") << QByteArray("{\"a\": 1}") << QByteArray("{\"a\": 1}");
    QTest::newRow("to the end of the line")
        << QByteArray("{\"a\": 1, // one\n\"b\": 2}") << QByteArray("{\"a\": 1, \n\"b\": 2}");
    QTest::newRow("last line without line feed")
        << QByteArray("{\"a\": 1}\n// done") << QByteArray("{\"a\": 1}\n");
    QTest::newRow("several, back to back")
        << QByteArray("// one\n// two\n//\n{}") << QByteArray("\n\n\n{}");
    QTest::newRow("three slashes") << QByteArray("{} /// note\n") << QByteArray("{} \n");
    QTest::newRow("inside a string value")
        << QByteArray("{\"url\": \"http://tavrin.example\",\n\"b\": 2}")
        << QByteArray("{\"url\": \"http:\n\"b\": 2}");
    QTest::newRow("single slash stays")
        << QByteArray("{\"a\": \"1/2\"}") << QByteArray("{\"a\": \"1/2\"}");
    QTest::newRow("slashes on both sides of a line end")
        << QByteArray("[1/\n/2] // x\n/") << QByteArray("[1/\n/2] \n/");
    QTest::newRow("only a comment") << QByteArray("// all") << QByteArray();
}

void TestConfigFile::stripLineComments()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, stripped);
    QCOMPARE(::stripLineComments(text), stripped);
}

void TestConfigFile::includes_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("one value") << QByteArray("{\"a\": include(part)}")
                               << QByteArray("{\"a\": {\"x\": 1}}");
    QTest::newRow("twice") << QByteArray("[include(part), include(part)]")
                           << QByteArray("[{\"x\": 1}, {\"x\": 1}]");
    QTest::newRow("missing file") << QByteArray("{\"a\": include(absent), \"b\": 2}")
                                  << QByteArray("{\"a\": {}, \"b\": 2}");
    QTest::newRow("name taken as written")
        << QByteArray("{\"a\": include( part)}") << QByteArray("{\"a\": {}}");
    QTest::newRow("inside a comment")
        << QByteArray("{\"a\": 1 // include(part)\n}") << QByteArray("{\"a\": 1 \n}");
    QTest::newRow("comments of the included file go too")
        << QByteArray("include(commented)") << QByteArray("[1, \n2]");
    QTest::newRow("completed by the text in front of it")
        << QByteArray("[incinclude(tail)part)]") << QByteArray("[{\"x\": 1}]");
    QTest::newRow("begun by the end of an expansion")
        << QByteArray("[include(head)lude(part)]") << QByteArray("[{\"x\": 1}]");
    QTest::newRow("closed inside an expansion")
        << QByteArray("[include(head)include(closing)]") << QByteArray("[{\"x\": 1}2]");
    QTest::newRow("comment marks split by a directive")
        << QByteArray("[1/include(slash)/ 2\n]") << QByteArray("[1/// 2\n]");
}

void TestConfigFile::includes()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);

    QVERIFY(writeScrambledFile(fixture("part.set"), "{\"x\": 1}"));
    QVERIFY(writeScrambledFile(fixture("commented.set"), "[1, // two comes next\n2]"));
    QVERIFY(writeScrambledFile(fixture("tail.set"), "lude("));
    QVERIFY(writeScrambledFile(fixture("head.set"), "inc"));
    // Completed by the "inc" in front of it: "include(part)" and a "2" behind.
    QVERIFY(writeScrambledFile(fixture("closing.set"), "lude(part)2"));
    // Comments are gone before any include is read: the "//" this makes stays.
    QVERIFY(writeScrambledFile(fixture("slash.set"), "/"));
    LoggedMessages log;
    QCOMPARE(expandIncludes(text, m_dir->path()), expected);
    QVERIFY(log.messages(QtWarningMsg).isEmpty());
}

void TestConfigFile::nestedIncludesResolveFromTheirOwnFolder()
{
    QVERIFY(writeScrambledFile(fixture("pages/page.set"), "{\"rows\": include(shared/rows)}"));
    QVERIFY(writeScrambledFile(fixture("pages/shared/rows.set"), "[include(row), include(row)]"));
    QVERIFY(writeScrambledFile(fixture("pages/shared/row.set"), "\"nested\""));
    // The same names beside the top file must not be the ones taken.
    QVERIFY(writeScrambledFile(fixture("shared/rows.set"), "\"wrong folder\""));
    QVERIFY(writeScrambledFile(fixture("row.set"), "\"wrong folder\""));
    QVERIFY(writeScrambledFile(fixture("profile.set"), "{\"page\": include(pages/page)}"));

    const QJsonObject profile = loadJsonFile(fixture("profile.set"));
    QCOMPARE(profile.value("page").toObject().value("rows").toArray(),
             QJsonArray({"nested", "nested"}));
}

void TestConfigFile::includesAreReadDescrambledUnderAPlainFile()
{
    QVERIFY(
        writeFixtureFile(fixture("config.txt"), "{\"a\": include(part), \"b\": include(plain)}"));
    QVERIFY(writeScrambledFile(fixture("part.set"), "{\"x\": 1}"));
    QVERIFY(writeFixtureFile(fixture("plain.set"), "{\"x\": 2}"));
    LoggedMessages log;
    // The plain include reads as nothing, which breaks the document.
    QCOMPARE(loadJsonFile(fixture("config.txt")), QJsonObject());
    QCOMPARE(expandIncludes("include(part)", m_dir->path()), QByteArray("{\"x\": 1}"));
}

void TestConfigFile::includeWithoutClosingParenthesis_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("only directive")
        << QByteArray("{\"a\": include(part") << QByteArray("{\"a\": include(part");
    QTest::newRow("after an expanded one") << QByteArray("[include(part), include(part, 3] // end")
                                           << QByteArray("[{\"x\": 1}, include(part, 3] ");
    // The included file's own directive is open; the text after the including one closes it.
    QTest::newRow("closed after an expansion")
        << QByteArray("[include(open)rt)]") << QByteArray("[{\"x\": 1}]");
}

void TestConfigFile::includeWithoutClosingParenthesis()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);

    QVERIFY(writeScrambledFile(fixture("part.set"), "{\"x\": 1}"));
    QVERIFY(writeScrambledFile(fixture("open.set"), "include(pa"));
    LoggedMessages log;
    QCOMPARE(expandIncludes(text, m_dir->path()), expected);
    QCOMPARE(log.count(QtWarningMsg, "without \")\""), 1);
}

void TestConfigFile::includesThatLeaveTheFolderStandForEmptyObjects_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<int>("warnings");

    QTest::newRow("parent folder")
        << QByteArray("[include(../outside)]") << QByteArray("[{}]") << 1;
    QTest::newRow("through a subfolder")
        << QByteArray("[include(pages/../../outside)]") << QByteArray("[{}]") << 1;
    QTest::newRow("from a nested file")
        << QByteArray("[include(pages/leaving)]") << QByteArray("[{}]") << 1;
    QTest::newRow("from a nested file back into the folder")
        << QByteArray("[include(pages/returning)]") << QByteArray("[\"inside\"]") << 0;
    QTest::newRow("out and back in")
        << QByteArray("[include(../config/inside)]") << QByteArray("[\"inside\"]") << 0;
    // Links inside the folder were followed to whatever they named.
    QTest::newRow("a link to a file outside")
        << QByteArray("[include(link)]") << QByteArray("[{}]") << 1;
    QTest::newRow("a file in a linked folder outside")
        << QByteArray("[include(linkdir/outside)]") << QByteArray("[{}]") << 1;
    QTest::newRow("a link to a file inside")
        << QByteArray("[include(inner)]") << QByteArray("[\"inside\"]") << 0;
    QTest::newRow("a dangling link")
        << QByteArray("[include(dangling)]") << QByteArray("[{}]") << 0;
}

void TestConfigFile::includesThatLeaveTheFolderStandForEmptyObjects()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    QFETCH(int, warnings);

    // A profile names its includes; "../" must not read what lies beside the profiles.
    QVERIFY(writeScrambledFile(fixture("outside.set"), "\"outside\""));
    QVERIFY(writeScrambledFile(fixture("config/inside.set"), "\"inside\""));
    QVERIFY(writeScrambledFile(fixture("config/pages/leaving.set"), "include(../../outside)"));
    QVERIFY(writeScrambledFile(fixture("config/pages/returning.set"), "include(../inside)"));
    for (const auto& link :
         {std::make_pair("outside.set", "config/link.set"), std::make_pair(".", "config/linkdir"),
          std::make_pair("config/inside.set", "config/inner.set"),
          std::make_pair("missing.set", "config/dangling.set")}) {
        QFile::remove(fixture(link.second));
        QVERIFY(QFile::link(fixture(link.first), fixture(link.second)));
    }
    LoggedMessages log;
    QCOMPARE(expandIncludes(text, fixture("config")), expected);
    QCOMPARE(log.count(QtWarningMsg, "outside the folder"), warnings);
    QCOMPARE(log.messages(QtWarningMsg).size(), warnings);
}

void TestConfigFile::directCycleStopsAtTheDepthLimit()
{
    QVERIFY(writeScrambledFile(fixture("loop.set"), "{\"inner\": include(loop)}"));
    LoggedMessages log;
    const QJsonObject top = parse(expandIncludes("{\"inner\": include(loop)}", m_dir->path()));

    // The top text, then every nesting level the limit allows, then the stand-in.
    int levels = 0;
    QJsonObject level = top;
    while (level.contains("inner")) {
        level = level.value("inner").toObject();
        ++levels;
    }
    QCOMPARE(levels, 1 + kMaxIncludeDepth);
    QVERIFY(level.isEmpty());
    QCOMPARE(log.count(QtWarningMsg, "nested deeper than 16 levels"), 1);
    QCOMPARE(log.messages(QtWarningMsg).size(), 1);
}

void TestConfigFile::missingFilesCountTowardsTheDirectiveCap()
{
    // Missing files were not counted: every one of a hundred thousand directives looked at the
    // disk.
    QVERIFY(writeScrambledFile(fixture("part.set"), "{\"x\": 1}"));
    QByteArray text = "[";
    for (int i = 0; i < kMaxIncludeDirectives; ++i) {
        text += "include(absent),";
    }
    text += "include(part)]";
    LoggedMessages log;
    const QJsonArray values =
        parse("{\"a\": " + expandIncludes(text, m_dir->path()) + "}").value("a").toArray();
    QCOMPARE(values.size(), kMaxIncludeDirectives + 1);
    QCOMPARE(values.last(), QJsonValue(QJsonObject()));
    QCOMPARE(log.count(QtWarningMsg, "beyond 1000"), 1);
}

void TestConfigFile::selfIncludingSeveralTimesStopsAtTheDirectiveCap()
{
    // Three includes of itself per level: the depth limit alone would leave 3^16 files to read.
    QVERIFY(writeScrambledFile(fixture("fan.set"), "[include(fan), include(fan), include(fan)]"));
    LoggedMessages log;
    const QByteArray expanded = expandIncludes("include(fan)", m_dir->path());

    QVERIFY(QJsonDocument::fromJson(expanded).isArray());
    QCOMPARE(expanded.count('['), kMaxIncludeDirectives);
    QCOMPARE(log.count(QtWarningMsg, "beyond 1000"), 1);
    QCOMPARE(log.count(QtWarningMsg, "nested deeper"), 1);
    QCOMPARE(log.messages(QtWarningMsg).size(), 2);
}

void TestConfigFile::expandedTextStopsAtTheSizeCap()
{
    // Packed, so that building and descrambling the fixture stays quick.
    const QByteArray big = '"' + QByteArray(3 * 1024 * 1024, 'x') + '"';
    QVERIFY(writeScrambledFile(fixture("big.set"), big, 3));
    QByteArray text = "[include(big)";
    for (int i = 1; i < 8; ++i) {
        text += ", include(big)";
    }
    text += ']';

    LoggedMessages log;
    const QByteArray expanded = expandIncludes(text, m_dir->path());
    QVERIFY(expanded.size() <= kMaxExpandedSize);
    const QJsonArray values = QJsonDocument::fromJson(expanded).array();
    QCOMPARE(values.size(), 8);
    int whole = 0;
    for (const QJsonValue& value : values) {
        whole += value.isString() ? 1 : 0;
    }
    QCOMPARE(whole, 5);
    QVERIFY(values.last().toObject().isEmpty());
    QCOMPARE(log.count(QtWarningMsg, "larger than 16777216 bytes"), 1);
}

void TestConfigFile::includesOfWhatNoTextCouldFitAreNotRead_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("said");

    const QString noFile =
        QStringLiteral("Includes of a folder, a named pipe, a device or a loop of links");
    // A file of gigabytes in the folder was read whole, then descrambled a byte at a time,
    // before the size cap was looked at: a minute and gigabytes of memory for an include.
    QTest::newRow("a file larger than any expansion")
        << QByteArray("huge") << QStringLiteral("larger than 16777216 bytes");
    // Opening a named pipe waited for a writer for ever. It, a folder and a loop of links
    // stood for {} without a word.
    QTest::newRow("a named pipe") << QByteArray("pipe") << noFile;
    QTest::newRow("a folder") << QByteArray("folder") << noFile;
    QTest::newRow("a loop of links") << QByteArray("loop") << noFile;
}

void TestConfigFile::includesOfWhatNoTextCouldFitAreNotRead()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, said);

    QFile huge(fixture("huge.set"));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    // Sparse: no disk is taken.
    QVERIFY(huge.resize(2 * qint64(kMaxExpandedSize) + 1));
    huge.close();
    QVERIFY(::mkfifo(QFile::encodeName(fixture("pipe.set")).constData(), 0600) == 0);
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder.set")));
    QVERIFY(QFile::link(fixture("round.set"), fixture("loop.set")));
    QVERIFY(QFile::link(fixture("loop.set"), fixture("round.set")));

    // Told once however often it is included, as a bound is.
    LoggedMessages log;
    QCOMPARE(expandIncludes("[include(" + name + "), include(" + name + ")]", m_dir->path()),
             QByteArray("[{}, {}]"));
    const QStringList warnings = log.messages(QtWarningMsg);
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.first().contains(said), qPrintable(warnings.first()));
}

void TestConfigFile::eachIncludeIsHeldToTheRoomLeft()
{
    // Unpacked to nearly the whole bound: the text has room for it once.
    const QByteArray big = '"' + QByteArray(kMaxExpandedSize - 1024, 'x') + '"';
    QVERIFY(writeScrambledFile(fixture("big.set"), big, 3));
    QVERIFY(writeScrambledFile(fixture("small.set"), "[1]"));
    QByteArray text = "[";
    for (int i = 0; i < 40; ++i) {
        text += "include(big), ";
    }
    text += "include(small)]";

    LoggedMessages log;
    const QByteArray expanded = expandIncludes(text, m_dir->path());
    // A file that fits the room left is still taken after those that did not.
    QCOMPARE(expanded, '[' + big + QByteArray(", {}").repeated(39) + ", [1]]");
    QCOMPARE(log.count(QtWarningMsg, "larger than 16777216 bytes"), 1);
    QCOMPARE(log.messages(QtWarningMsg).size(), 1);
}

void TestConfigFile::unpackingForIncludesIsBoundedAsAWhole()
{
    // Files whose length fields claim little and whose streams unpack to far more: each is
    // unpacked up to the room left before it is refused, and a thousand of them must not cost
    // a thousand times that.
    const QByteArray container = scrambleContainer('"' + QByteArray(6 * 1024 * 1024, 'y') + '"', 0);
    QByteArray lying = qCompress(container, 9);
    lying[0] = lying[1] = lying[2] = 0;
    lying[3] = 16;
    QVERIFY(writeFixtureFile(fixture("lying.set"), lying));
    const QByteArray fill = '"' + QByteArray(12 * 1024 * 1024, 'z') + '"';
    QVERIFY(writeScrambledFile(fixture("fill.set"), fill, 3));
    QByteArray text = "[include(fill)";
    for (int i = 0; i < 30; ++i) {
        text += ", include(lying)";
    }
    text += ']';

    LoggedMessages log;
    QCOMPARE(expandIncludes(text, m_dir->path()),
             '[' + fill + QByteArray(", {}").repeated(30) + ']');
    QCOMPARE(log.count(QtWarningMsg, "larger than 16777216 bytes"), 1);
    QCOMPARE(log.count(QtWarningMsg, "bytes read and unpacked in one file"), 1);
    QCOMPARE(log.messages(QtWarningMsg).size(), 2);
}

void TestConfigFile::parseErrorLine_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("near");

    QTest::newRow("in the first five bytes")
        << QByteArray("{,\"abc\": 1234567}") << 2 << QByteArray("{,\"abc\": 1");
    QTest::newRow("in the middle")
        << QByteArray("{\"abcdef\": 12x45678901}") << 14 << QByteArray(": 12x45678");
    QTest::newRow("at the very end") << QByteArray("{\"abc\": [1, 2") << 13 << QByteArray("[1, 2");
    QTest::newRow("empty text") << QByteArray() << 0 << QByteArray();
}

void TestConfigFile::parseErrorLine()
{
    QFETCH(QByteArray, text);
    QFETCH(int, offset);
    QFETCH(QByteArray, near);

    const QString path = fixture("broken.txt");
    QVERIFY(writeFixtureFile(path, text));
    LoggedMessages log;
    QCOMPARE(loadJsonFile(path), QJsonObject());

    const QStringList lines = log.messages(QtCriticalMsg);
    QCOMPARE(lines.size(), 1);
    QJsonParseError error;
    QJsonDocument::fromJson(text, &error);
    QCOMPARE(error.offset, offset);
    const QString expected = QStringLiteral("File \"%1\" JS Error: \"%2\" Offset %3 Near: \"%4\"")
                                 .arg(path, error.errorString())
                                 .arg(offset)
                                 .arg(QString::fromLatin1(near).replace("\"", "\\\""));
    QCOMPARE(lines.first(), expected);
}

void TestConfigFile::missingOrForeignFileGivesEmptyObject_data()
{
    QTest::addColumn<QByteArray>("fileBytes");
    QTest::addColumn<int>("criticalLines");

    QTest::newRow("array, not an object") << scrambledFile("[1, 2]") << 0;
    QTest::newRow("damaged file") << QByteArray("\x00\x00\x00\x05garbage", 11) << 1;
    QTest::newRow("wrong key or version") << qCompress(QByteArray::fromHex("0500") + "abc") << 1;
}

void TestConfigFile::missingOrForeignFileGivesEmptyObject()
{
    QFETCH(QByteArray, fileBytes);
    QFETCH(int, criticalLines);

    QVERIFY(writeFixtureFile(fixture("profile.set"), fileBytes));
    LoggedMessages log;
    QCOMPARE(loadJsonFile(fixture("profile.set")), QJsonObject());
    QCOMPARE(log.messages(QtCriticalMsg).size(), criticalLines);

    LoggedMessages absent;
    QCOMPARE(loadJsonFile(fixture("absent.set")), QJsonObject());
    QCOMPARE(absent.count(QtCriticalMsg, "absent.set"), 1);
}

void TestConfigFile::topLevelFilesAreHeldToTheIncludesBounds_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("said");

    QTest::newRow("a file larger than an include may be")
        << "huge.set"
        << "is larger than 33554432 bytes and is not read";
    QTest::newRow("a text longer than an expansion may be")
        << "long.txt"
        << "holds more than 16777216 bytes of text and is not read";
    // Opening a named pipe waited for a writer for ever.
    QTest::newRow("a named pipe") << "pipe.set"
                                  << "JS Error";
}

void TestConfigFile::topLevelFilesAreHeldToTheIncludesBounds()
{
    // The file a read begins with was read whole whatever its size.
    QFETCH(QString, name);
    QFETCH(QString, said);
    QFile huge(fixture("huge.set"));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    // Sparse: no disk is taken.
    QVERIFY(huge.resize(kMaxConfigFileBytes + 1));
    huge.close();
    QVERIFY(writeFixtureFile(fixture("long.txt"),
                             "{\"a\": \"" + QByteArray(kMaxExpandedSize, 'x') + "\"}"));
    QVERIFY(::mkfifo(QFile::encodeName(fixture("pipe.set")).constData(), 0600) == 0);

    LoggedMessages log;
    QCOMPARE(loadJsonFile(fixture(name)), QJsonObject());
    const QStringList lines = log.messages(QtCriticalMsg);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().contains(said), qPrintable(lines.first()));
}

QTEST_GUILESS_MAIN(TestConfigFile)
#include "tst_configfile.moc"
