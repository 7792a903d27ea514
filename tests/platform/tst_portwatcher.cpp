#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/deviceportwatcher.h"

namespace {

// Long enough that a test that relies on the folder events never sees a poll.
constexpr int kNoPollMs = 600000;

bool touch(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

}  // namespace

class TestPortWatcher : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void nodeAppearsAndVanishes();
    void otherNodesAreNoChange();
    void pollCatchesMissedEvent();
    void pollTellsOnlyChanges();

private:
    /// The tty nodes of the temporary folder, counting the looks.
    QStringList listFolder();

    std::unique_ptr<QTemporaryDir> m_folder;
    int m_looks = 0;
};

void TestPortWatcher::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_looks = 0;
}

QStringList TestPortWatcher::listFolder()
{
    ++m_looks;
    return QDir(m_folder->path()).entryList({"tty*"}, QDir::Files);
}

void TestPortWatcher::nodeAppearsAndVanishes()
{
    DevicePortWatcher watcher([this] { return listFolder(); }, {m_folder->path(), 20, kNoPollMs});
    // Built, it has not looked yet: the program's first look waits until its window is shown.
    QCOMPARE(m_looks, 0);
    watcher.startWatching();
    QSignalSpy changed(&watcher, &PortWatcher::portsChanged);

    QVERIFY(touch(m_folder->filePath("ttyUSB0")));
    QVERIFY(changed.wait());
    QCOMPARE(changed.count(), 1);

    QVERIFY(QFile::remove(m_folder->filePath("ttyUSB0")));
    QVERIFY(changed.wait());
    QCOMPARE(changed.count(), 2);
}

void TestPortWatcher::otherNodesAreNoChange()
{
    DevicePortWatcher watcher([this] { return listFolder(); }, {m_folder->path(), 20, kNoPollMs});
    watcher.startWatching();
    QSignalSpy changed(&watcher, &PortWatcher::portsChanged);
    const int looksBefore = m_looks;

    // The folder changed, the port list did not.
    QVERIFY(touch(m_folder->filePath("video0")));
    QTRY_VERIFY(m_looks > looksBefore);
    QCOMPARE(changed.count(), 0);
}

void TestPortWatcher::pollCatchesMissedEvent()
{
    QStringList ports{"ttyACM0"};
    // The folder never changes: only the poll can see the new port.
    DevicePortWatcher watcher([&ports] { return ports; }, {m_folder->path(), 20, 20});
    watcher.startWatching();
    QSignalSpy changed(&watcher, &PortWatcher::portsChanged);

    ports.append("ttyUSB0");
    QVERIFY(changed.wait());
    ports.removeFirst();
    QVERIFY(changed.wait());
    QCOMPARE(changed.count(), 2);
}

void TestPortWatcher::pollTellsOnlyChanges()
{
    int looks = 0;
    QStringList ports{"ttyACM0", "ttyUSB0"};
    DevicePortWatcher watcher(
        [&] {
            ++looks;
            return ports;
        },
        {m_folder->path(), 20, 20});
    watcher.startWatching();
    QSignalSpy changed(&watcher, &PortWatcher::portsChanged);

    // The same ports in another order are the same set.
    ports = QStringList{"ttyUSB0", "ttyACM0"};
    QTRY_VERIFY(looks > 3);
    QCOMPARE(changed.count(), 0);
}

QTEST_GUILESS_MAIN(TestPortWatcher)
#include "tst_portwatcher.moc"
