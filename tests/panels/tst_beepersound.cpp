#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <functional>

#include "app/loggedmessages.h"
#include "panels/ondemandloopingsound.h"
#include "panels/outputbeeper.h"

namespace {

// Whether the process has mapped a library whose file name contains `name`.
bool loaded(const char* name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

}  // namespace

// The program's own tone through the machine's real sound output. Build machines have neither
// an audio device nor a sound server: starting and stopping must still return at once and the
// beeper must still follow the scans. The beeper lives on a thread of its own here so that a
// sound output that blocks fails the test instead of hanging it.
class TestBeeperSound : public QObject
{
    Q_OBJECT

private slots:
    void startAndStopReturn();
    void missingSoundLibrary_data();
    void missingSoundLibrary();

private:
    // Runs `step` on the beeper's thread; true once it has returned.
    bool runThere(QObject* context, const std::function<void()>& step);
};

bool TestBeeperSound::runThere(QObject* context, const std::function<void()>& step)
{
    std::atomic<bool> done{false};
    QMetaObject::invokeMethod(
        context,
        [&] {
            step();
            done = true;
        },
        Qt::QueuedConnection);
    // Generous: a loaded build machine; the bound is only there to turn a hang into a failure.
    return QTest::qWaitFor([&] { return done.load(); }, 30000);
}

void TestBeeperSound::startAndStopReturn()
{
    QThread thread;
    thread.start();
    QObject context;
    context.moveToThread(&thread);

    // The sound system is a third of the libraries a start-up loaded, for a tone most sessions
    // never play: it comes with the first beep, from the build's sound library, and sounds then.
    OutputBeeper* beeper = nullptr;
    std::atomic<bool> beeping{false};
    QVERIFY2(runThere(&context, [&] { beeper = new OutputBeeper; }), "making the beeper");
    QVERIFY(!loaded("libQt5Multimedia"));
    QVERIFY(!loaded("libskarnel_beepsound"));
    QVERIFY2(runThere(&context,
                      [&] {
                          beeper->setActive(true);
                          beeper->setDetectionBit(1);
                          beeper->beepOutput(1);
                          beeping = beeper->isBeeping();
                      }),
             "starting the tone did not return");
    QVERIFY(loaded("libskarnel_beepsound"));
    QVERIFY(loaded("libQt5Multimedia"));
    QVERIFY(beeping);
    QVERIFY2(runThere(&context,
                      [&] {
                          beeper->beepOutput(0);
                          beeping = beeper->isBeeping();
                      }),
             "stopping the tone did not return");
    QVERIFY(!beeping);
    QVERIFY2(runThere(&context,
                      [&] {
                          beeper->beepOutput(1);
                          delete beeper;
                      }),
             "deleting a sounding beeper did not return");

    QThread* here = QThread::currentThread();
    QVERIFY(runThere(&context, [&] { context.moveToThread(here); }));
    thread.quit();
    QVERIFY(thread.wait(30000));
}

void TestBeeperSound::missingSoundLibrary_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("reason");

    QTest::newRow("absent") << QByteArray() << QStringLiteral("was not found in");
    QTest::newRow("not a library")
        << QByteArray("#!/bin/sh\n") << QStringLiteral("could not be loaded");
}

// A sound library that cannot be loaded is said once, with the file and the folders, and the
// beeper still follows the outputs, silent.
void TestBeeperSound::missingSoundLibrary()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, reason);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    if (!file.isEmpty()) {
        QFile library(folder.filePath(QStringLiteral("libskarnel_beepsound.so")));
        QVERIFY(library.open(QIODevice::WriteOnly));
        library.write(file);
    }
    auto sound = std::make_unique<OnDemandLoopingSound>(QStringLiteral(":/none.wav"),
                                                        QStringList{folder.path()});
    OnDemandLoopingSound* silent = sound.get();
    OutputBeeper beeper(std::move(sound));
    beeper.setActive(true);
    beeper.setDetectionBit(1);

    LoggedMessages log;
    for (int scan = 0; scan < 3; ++scan) {
        beeper.beepOutput(1);
        QVERIFY(beeper.isBeeping());
        beeper.beepOutput(0);
        QVERIFY(!beeper.isBeeping());
    }
    const QStringList warnings = log.messages(QtWarningMsg);
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.first().contains(QStringLiteral("libskarnel_beepsound.so")) &&
                 warnings.first().contains(reason),
             qPrintable(warnings.first()));
    QVERIFY(warnings.first().contains(folder.path()));
    QCOMPARE(silent->errorString(), warnings.first());
}

QTEST_GUILESS_MAIN(TestBeeperSound)
#include "tst_beepersound.moc"
