#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

#include "framework/waitfor.h"

class TestWaitFor : public QObject
{
    Q_OBJECT

private slots:
    void eventsRunMeanwhile();
    void returnsAfterTheTime();
};

void TestWaitFor::eventsRunMeanwhile()
{
    // The interface stays alive: what is due during the wait runs during the wait.
    int runs = 0;
    QTimer::singleShot(0, this, [&runs] { ++runs; });
    QTimer::singleShot(5, this, [&runs] { ++runs; });
    waitFor(200);
    QCOMPARE(runs, 2);
}

void TestWaitFor::returnsAfterTheTime()
{
    QElapsedTimer clock;
    clock.start();
    waitFor(50);
    QVERIFY(clock.elapsed() >= 49);
    waitFor(0);
}

QTEST_GUILESS_MAIN(TestWaitFor)
#include "tst_waitfor.moc"
