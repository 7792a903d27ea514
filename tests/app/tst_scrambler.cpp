#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "app/configfile.h"
#include "tools/scrambler/scrambledcontainer.h"

// The build-time scrambler, run as the build runs it: a source the reader would take other than
// it is written must stop the build with a message naming the file.

class TestScrambler : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void refusesWhatTheReaderWouldMisread_data();
    void refusesWhatTheReaderWouldMisread();
    void writesWhatTheReaderReadsBack();

private:
    int run(const QString& source, const QString& target);
    void writeSource(const QString& name, const QByteArray& text);

    QScopedPointer<QTemporaryDir> m_dir;
    QString m_errors;
};

void TestScrambler::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    m_errors.clear();
}

int TestScrambler::run(const QString& source, const QString& target)
{
    QProcess process;
    process.start(QStringLiteral(SKARNEL_SCRAMBLER),
                  {m_dir->filePath(source), m_dir->filePath(target)});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        return -1;
    }
    m_errors = QString::fromLocal8Bit(process.readAllStandardError());
    return process.exitCode();
}

void TestScrambler::writeSource(const QString& name, const QByteArray& text)
{
    QVERIFY(writeFixtureFile(m_dir->filePath(name), text));
}

void TestScrambler::refusesWhatTheReaderWouldMisread_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("message");

    QTest::newRow("web address") << QByteArray("{\n  \"manual\": \"https://example.com\"\n}") << 2
                                 << "a string holds \"//\"";
    QTest::newRow("directive in a string")
        << QByteArray("{\n\n  \"note\": \"use include(x) here\"\n}") << 3
        << "a string holds \"include(\"";
    QTest::newRow("no JSON") << QByteArray("{\n  \"a\": 1,\n  \"b\"\n}") << 4 << "no JSON";
    QTest::newRow("plain text") << QByteArray("hello") << 1 << "no JSON";
    QTest::newRow("missing include")
        << QByteArray("// pages\n{\n  \"settings\": include(pages/absent)\n}") << 3
        << "pages/absent.json does not exist";
    QTest::newRow("unclosed include")
        << QByteArray("{\n  \"settings\": include(pages/absent\n}") << 2 << "without its \")\"";
}

void TestScrambler::refusesWhatTheReaderWouldMisread()
{
    QFETCH(QByteArray, text);
    QFETCH(int, line);
    QFETCH(QString, message);

    writeSource("profile.json", text);
    QCOMPARE(run("profile.json", "profile.set"), 1);
    QVERIFY2(m_errors.contains(QStringLiteral("profile.json:%1: ").arg(line)),
             qPrintable(m_errors));
    QVERIFY2(m_errors.contains(message), qPrintable(m_errors));
    QVERIFY(!QFile::exists(m_dir->filePath("profile.set")));
}

void TestScrambler::writesWhatTheReaderReadsBack()
{
    // Comments go, directives stay for the reader, and both scrambled files expand into one.
    writeSource("pages/page.json", "// A fragment.\n[{ \"name\": \"a\" }]\n");
    writeSource("profile.json",
                "// The profile.\n{\n  \"product\": \"ZX\", // a note\n"
                "  \"settings\": include(pages/page)\n}\n");
    QCOMPARE(run("pages/page.json", "plugins/pages/page.set"), 0);
    QCOMPARE(run("profile.json", "plugins/profile.set"), 0);

    QCOMPARE(readConfigFile(m_dir->filePath("plugins/profile.set")),
             QByteArray("\n{\n  \"product\": \"ZX\", \n  \"settings\": include(pages/page)\n}\n"));
    const QJsonObject profile = loadJsonFile(m_dir->filePath("plugins/profile.set"));
    QCOMPARE(profile.value("product").toString(), QStringLiteral("ZX"));
    QCOMPARE(profile.value("settings").toArray().first().toObject().value("name").toString(),
             QStringLiteral("a"));
}

QTEST_GUILESS_MAIN(TestScrambler)
#include "tst_scrambler.moc"
