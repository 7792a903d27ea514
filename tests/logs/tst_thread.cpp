// The worker thread runner: start and stop, a stop request that does not outlive a start, a loop
// that ends on its own or stops itself, and the application quitting while a loop runs.
#include <QCoreApplication>
#include <QTimer>
#include <QtTest>
#include <atomic>

#include "logs/thread.h"
#include "support/threadsignalspy.h"

namespace {

/// A loop of the kind the recorder and player run: short steps, the stop request polled between.
struct Loop
{
    Thread* thread = nullptr;
    std::atomic<int> runs{0};
    std::atomic<int> finishedRuns{0};
    std::atomic<bool> stopRequestedAtStart{false};
    std::atomic<bool> stopItself{false};
    std::atomic<bool> stopResult{true};

    static int run(void* argument)
    {
        auto* loop = static_cast<Loop*>(argument);
        loop->runs.fetch_add(1);
        loop->stopRequestedAtStart = loop->thread->stopRequested();
        if (loop->stopItself) {
            loop->stopResult = loop->thread->stop();
        }
        while (!loop->thread->stopRequested()) {
            QThread::msleep(1);
        }
        loop->finishedRuns.fetch_add(1);
        return 0;
    }
};

}  // namespace

class TestThread : public QObject
{
    Q_OBJECT

private slots:
    void stopWithoutStartReturnsAtOnce();
    void startAfterStopRunsAgain();
    void functionMayReturnOnItsOwn();
    void loopMayStopItself();
    void quittingWaitsForTheLoop();
    void destroyingStopsARunningLoop();
};

void TestThread::stopWithoutStartReturnsAtOnce()
{
    Loop loop;
    Thread thread(&Loop::run, &loop);
    loop.thread = &thread;
    QVERIFY(thread.stop());
    QVERIFY(!thread.isRunning());
    QVERIFY(thread.stopRequested());
    QCOMPARE(loop.runs.load(), 0);
}

void TestThread::startAfterStopRunsAgain()
{
    Loop loop;
    Thread thread(&Loop::run, &loop);
    loop.thread = &thread;
    ThreadSignalSpy started(&thread, &Thread::started);
    ThreadSignalSpy finished(&thread, &Thread::finished);
    for (int round = 1; round <= 2; ++round) {
        thread.start();
        QTRY_COMPARE(loop.runs.load(), round);
        QVERIFY(thread.isRunning());
        // The request of the stop before is forgotten.
        QVERIFY(!loop.stopRequestedAtStart);
        QVERIFY(thread.stop());
        QVERIFY(!thread.isRunning());
        QCOMPARE(loop.finishedRuns.load(), round);
        QTRY_COMPARE(finished.count(), round);
        QCOMPARE(started.count(), round);
    }
}

void TestThread::functionMayReturnOnItsOwn()
{
    std::atomic<bool> offThread{false};
    const Qt::HANDLE mainThread = QThread::currentThreadId();
    Thread thread([&](void*) { return offThread = QThread::currentThreadId() != mainThread; },
                  nullptr);
    std::atomic<bool> emittedOffThread{false};
    connect(
        &thread, &Thread::finished, &thread,
        [&] { emittedOffThread = QThread::currentThreadId() != mainThread; }, Qt::DirectConnection);
    ThreadSignalSpy finished(&thread, &Thread::finished);
    thread.start();
    QTRY_COMPARE(finished.count(), 1);
    QVERIFY(thread.stop());
    QVERIFY(offThread);
    QVERIFY(emittedOffThread);
}

void TestThread::loopMayStopItself()
{
    Loop loop;
    loop.stopItself = true;
    Thread thread(&Loop::run, &loop);
    loop.thread = &thread;
    ThreadSignalSpy finished(&thread, &Thread::finished);
    thread.start();
    QTRY_COMPARE(finished.count(), 1);
    QVERIFY(!loop.stopResult);
    QCOMPARE(loop.finishedRuns.load(), 1);
}

void TestThread::quittingWaitsForTheLoop()
{
    Loop loop;
    Thread thread(&Loop::run, &loop);
    loop.thread = &thread;
    thread.start();
    QTRY_COMPARE(loop.runs.load(), 1);
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
    // The loop ended before the event loop returned, so nothing of it outlives the application.
    QCOMPARE(loop.finishedRuns.load(), 1);
    QVERIFY(!thread.isRunning());
}

void TestThread::destroyingStopsARunningLoop()
{
    Loop loop;
    {
        Thread thread(&Loop::run, &loop);
        loop.thread = &thread;
        thread.start();
        QTRY_COMPARE(loop.runs.load(), 1);
        // Destroying a thread object while its thread ran aborted the program.
    }
    QCOMPARE(loop.finishedRuns.load(), 1);
}

QTEST_GUILESS_MAIN(TestThread)
#include "tst_thread.moc"
