#include <QtTest>

#include "platform/loadablelibrary.h"

class TestLoadableLibrary : public QObject
{
    Q_OBJECT

private slots:
    void programFolders_data();
    void programFolders();
};

void TestLoadableLibrary::programFolders_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("searchesBuild");

    QTest::newRow("run from the build") << QStringLiteral("/home/dev/skarnel/build/app") << true;
    QTest::newRow("in the build's own folder") << QStringLiteral("/home/dev/skarnel/build") << true;
    // An installed program looked into the build machine's folders for its libraries, and
    // loaded whatever a later build or another user had put there.
    QTest::newRow("installed") << QStringLiteral("/usr/bin") << false;
    QTest::newRow("beside the build") << QStringLiteral("/home/dev/skarnel/build-old/app") << false;
    QTest::newRow("above the build") << QStringLiteral("/home/dev/skarnel") << false;
}

void TestLoadableLibrary::programFolders()
{
    QFETCH(QString, program);
    QFETCH(bool, searchesBuild);
    const QString built = QStringLiteral("/home/dev/skarnel/build/loadable");

    const QStringList folders =
        LoadableLibrary::programFolders(program, QStringLiteral("/home/dev/skarnel/build"), built);

    QCOMPARE(folders.contains(built), searchesBuild);
    // Beside itself first, then where an installation puts them.
    QCOMPARE(folders.constFirst(), program);
    QCOMPARE(folders.size(), searchesBuild ? 3 : 2);
}

QTEST_GUILESS_MAIN(TestLoadableLibrary)
#include "tst_loadablelibrary.moc"
