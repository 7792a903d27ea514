#include <QThread>
#include <QtTest>
#include <atomic>
#include <functional>

#include "panels/outputbeeper.h"

// The program's own tone through the machine's real sound output. Build machines have neither
// an audio device nor a sound server: starting and stopping must still return at once and the
// beeper must still follow the scans. The beeper lives on a thread of its own here so that a
// sound output that blocks fails the test instead of hanging it.
class TestBeeperSound : public QObject
{
    Q_OBJECT

private slots:
    void startAndStopReturn();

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

    OutputBeeper* beeper = nullptr;
    std::atomic<bool> beeping{false};
    QVERIFY2(runThere(&context,
                      [&] {
                          beeper = new OutputBeeper;
                          beeper->setActive(true);
                          beeper->setDetectionBit(1);
                          beeper->beepOutput(1);
                          beeping = beeper->isBeeping();
                      }),
             "starting the tone did not return");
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

QTEST_GUILESS_MAIN(TestBeeperSound)
#include "tst_beepersound.moc"
