// Reading a file whole within bounds, judged as opened: the kinds of things a name may lead to,
// sizes at the bound, links inside and outside a folder, and a link changed while it is read.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <thread>

#include <errno.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/boundedfileread.h"

Q_DECLARE_METATYPE(BoundedFileRead)

namespace {

constexpr qint64 kBound = 1000;

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

class TestBoundedFileRead : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void whatANameLeadsTo_data();
    void whatANameLeadsTo();
    void aLinkChangedWhileReadingNeverLeadsOutside();
    void failuresAreToldInTheSystemsWords_data();
    void failuresAreToldInTheSystemsWords();

private:
    QTemporaryDir m_dir;
    QString m_folder;
};

void TestBoundedFileRead::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QDir top(m_dir.path());
    QVERIFY(top.mkpath(QStringLiteral("folder/sub")));
    m_folder = QDir(top.filePath(QStringLiteral("folder"))).canonicalPath();
    const QDir folder(m_folder);
    QVERIFY(writeFile(folder.filePath(QStringLiteral("at-bound")), QByteArray(kBound, 'a')));
    QVERIFY(writeFile(folder.filePath(QStringLiteral("past-bound")), QByteArray(kBound + 1, 'b')));
    QVERIFY(writeFile(folder.filePath(QStringLiteral("empty")), QByteArray()));
    QVERIFY(writeFile(folder.filePath(QStringLiteral("forbidden")), "forbidden"));
    QVERIFY(QFile::setPermissions(folder.filePath(QStringLiteral("forbidden")),
                                  QFileDevice::WriteOwner));
    QVERIFY(writeFile(folder.filePath(QStringLiteral("sub/inner")), "inner"));
    QVERIFY(writeFile(top.filePath(QStringLiteral("outside")), "outside"));
    QVERIFY(QFile::link(folder.filePath(QStringLiteral("sub/inner")),
                        folder.filePath(QStringLiteral("link-in"))));
    QVERIFY(QFile::link(top.filePath(QStringLiteral("outside")),
                        folder.filePath(QStringLiteral("link-out"))));
    QVERIFY(QFile::link(m_dir.path(), folder.filePath(QStringLiteral("link-up"))));
    QVERIFY(::mkfifo(QFile::encodeName(folder.filePath(QStringLiteral("pipe"))).constData(),
                     0600) == 0);
    QVERIFY(QFile::link(folder.filePath(QStringLiteral("loop-b")),
                        folder.filePath(QStringLiteral("loop-a"))));
    QVERIFY(QFile::link(folder.filePath(QStringLiteral("loop-a")),
                        folder.filePath(QStringLiteral("loop-b"))));
}

void TestBoundedFileRead::whatANameLeadsTo_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("inFolder");
    QTest::addColumn<BoundedFileRead>("result");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("a file at the bound")
        << "at-bound" << true << BoundedFileRead::Read << QByteArray(kBound, 'a');
    QTest::newRow("an empty file") << "empty" << true << BoundedFileRead::Read << QByteArray();
    QTest::newRow("a file past the bound")
        << "past-bound" << false << BoundedFileRead::TooLarge << QByteArray();
    QTest::newRow("nothing") << "absent" << true << BoundedFileRead::Missing << QByteArray();
    // Opening a named pipe waited for a writer for ever.
    QTest::newRow("a named pipe") << "pipe" << true << BoundedFileRead::NotAFile << QByteArray();
    QTest::newRow("a folder") << "sub" << true << BoundedFileRead::NotAFile << QByteArray();
    // A loop of links was taken for a name that leads nowhere.
    QTest::newRow("a loop of links")
        << "loop-a" << true << BoundedFileRead::NotAFile << QByteArray();
    QTest::newRow("a link inside")
        << "link-in" << true << BoundedFileRead::Read << QByteArray("inner");
    QTest::newRow("a link outside")
        << "link-out" << true << BoundedFileRead::Outside << QByteArray();
    QTest::newRow("a link outside, no folder given")
        << "link-out" << false << BoundedFileRead::Read << QByteArray("outside");
    QTest::newRow("through a linked folder outside")
        << "link-up/outside" << true << BoundedFileRead::Outside << QByteArray();
}

void TestBoundedFileRead::whatANameLeadsTo()
{
    QFETCH(QString, name);
    QFETCH(bool, inFolder);
    QFETCH(BoundedFileRead, result);
    QFETCH(QByteArray, bytes);
    QByteArray read("stale");
    QCOMPARE(readBoundedFile(QDir(m_folder).filePath(name), kBound, inFolder ? m_folder : QString(),
                             &read),
             result);
    QCOMPARE(read, bytes);
}

void TestBoundedFileRead::aLinkChangedWhileReadingNeverLeadsOutside()
{
    // A link checked inside the folder and changed before the read led the read outside it.
    const QDir folder(m_folder);
    const QString link = folder.filePath(QStringLiteral("swapped"));
    const QString swap = folder.filePath(QStringLiteral("swapped.new"));
    const QByteArray targets[] = {QFile::encodeName(folder.filePath(QStringLiteral("sub/inner"))),
                                  QFile::encodeName(QDir(m_dir.path()).filePath("outside"))};
    QVERIFY(::symlink(targets[0].constData(), QFile::encodeName(link).constData()) == 0);
    std::atomic<bool> stop{false};
    std::thread swapper([&] {
        for (int i = 0; !stop; ++i) {
            // Replaced in one step, so that the name always leads somewhere.
            ::unlink(QFile::encodeName(swap).constData());
            if (::symlink(targets[i & 1].constData(), QFile::encodeName(swap).constData()) == 0) {
                ::rename(QFile::encodeName(swap).constData(), QFile::encodeName(link).constData());
            }
        }
    });
    int inside = 0;
    int refused = 0;
    int reads = 0;
    bool sound = true;
    // Until both targets were met a good number of times.
    for (; reads < 20000 && (reads < 2000 || inside == 0 || refused == 0); ++reads) {
        QByteArray read;
        const BoundedFileRead result = readBoundedFile(link, kBound, m_folder, &read);
        if (result == BoundedFileRead::Read) {
            ++inside;
            sound = sound && read == "inner";
        } else {
            ++refused;
            sound = sound && result == BoundedFileRead::Outside && read.isEmpty();
        }
    }
    stop = true;
    swapper.join();
    QVERIFY(sound);
    QVERIFY(inside > 0);
    QVERIFY(refused > 0);
}

void TestBoundedFileRead::failuresAreToldInTheSystemsWords_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<BoundedFileRead>("result");
    QTest::addColumn<QString>("error");

    QTest::newRow("nothing there")
        << "absent" << BoundedFileRead::Missing << QString::fromLocal8Bit(strerror(ENOENT));
    QTest::newRow("a name through a file") << "at-bound/inner" << BoundedFileRead::Missing
                                           << QString::fromLocal8Bit(strerror(ENOTDIR));
    // There, but not the user's to read: no name that went away.
    QTest::newRow("a file that may not be read")
        << "forbidden" << BoundedFileRead::Failed << QString::fromLocal8Bit(strerror(EACCES));
    // A file that opens and then fails every read, as one on a failing stick does.
    QTest::newRow("a read that fails")
        << "/proc/self/mem" << BoundedFileRead::Failed << QString::fromLocal8Bit(strerror(EIO));
    QTest::newRow("a file read") << "at-bound" << BoundedFileRead::Read << QString();
}

void TestBoundedFileRead::failuresAreToldInTheSystemsWords()
{
    QFETCH(QString, path);
    QFETCH(BoundedFileRead, result);
    QFETCH(QString, error);
    if (path == QLatin1String("forbidden") && ::geteuid() == 0) {
        QSKIP("Permissions do not keep the superuser from reading a file.");
    }
    QByteArray read;
    QString told = QStringLiteral("stale");
    QCOMPARE(readBoundedFile(QDir(m_folder).filePath(path), kBound, QString(), &read, &told),
             result);
    QCOMPARE(told, error);
}

QTEST_GUILESS_MAIN(TestBoundedFileRead)
#include "tst_boundedfileread.moc"
