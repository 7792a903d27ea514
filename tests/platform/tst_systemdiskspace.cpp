// The free space of the real file system that holds a path, as the recorder's guard asks it.
#include <QDir>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/systemdiskspace.h"

class TestSystemDiskSpace : public QObject
{
    Q_OBJECT

private slots:
    void answersForPaths_data();
    void answersForPaths();
    void noPathNoAnswer();
};

void TestSystemDiskSpace::answersForPaths_data()
{
    QTest::addColumn<QString>("relative");
    QTest::newRow("the folder itself") << QString();
    QTest::newRow("a log still to be written") << QStringLiteral("log.ubh");
    QTest::newRow("in folders still to be made") << QStringLiteral("a/b/log.ubh");
}

void TestSystemDiskSpace::answersForPaths()
{
    QFETCH(QString, relative);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = relative.isEmpty() ? dir.path() : dir.filePath(relative);
    const QString before = QDir::currentPath();
    DiskSpace space{-1, -1};
    QVERIFY(SystemDiskSpace::instance().query(path, &space));
    // Other threads resolve relative paths while a recording checks its disk.
    QCOMPARE(QDir::currentPath(), before);

    const QStorageInfo storage(dir.path());
    QVERIFY(storage.isValid());
    QCOMPARE(space.totalKiB, double(storage.bytesTotal()) / 1024.0);
    QVERIFY(space.availableKiB >= 0);
    QVERIFY(space.availableKiB <= space.totalKiB);
    // What an ordinary user may write, not what the administrator may: files come and go on a
    // shared machine meanwhile, so within 64 MiB.
    QVERIFY(qAbs(space.availableKiB - double(storage.bytesAvailable()) / 1024.0) < 65536.0);
}

void TestSystemDiskSpace::noPathNoAnswer()
{
    DiskSpace space{1, 2};
    QVERIFY(!SystemDiskSpace::instance().query(QString(), &space));
    QCOMPARE(space.availableKiB, 1.0);
    QCOMPARE(space.totalKiB, 2.0);
}

QTEST_GUILESS_MAIN(TestSystemDiskSpace)
#include "tst_systemdiskspace.moc"
