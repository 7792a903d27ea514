#include <QtTest>

#include "framework/pacedrefresh.h"

// A number that changes with every scan is shown at a pace a reader can follow, and the last
// change is never lost.

namespace {

enum Action
{
    Change,
    Flush,
    Cancel
};

/// At `at` ms, `action`; then `shown` showings in all so far, and whether one is held back.
struct Step
{
    qint64 at;
    Action action;
    int shown;
    bool pending;
};
using Steps = QVector<Step>;

}  // namespace

Q_DECLARE_METATYPE(Steps)

class TestPacedRefresh : public QObject
{
    Q_OBJECT

private slots:
    void pace_data();
    void pace();
    void heldChangeShowsByItself();
    void heldChangeWaitsForTheNextOrNot_data();
    void heldChangeWaitsForTheNextOrNot();
    void noIntervalShowsWhatWasHeld();
};

void TestPacedRefresh::pace_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<Steps>("steps");

    QTest::newRow("no interval: every change at once")
        << 0 << Steps{{0, Change, 1, false}, {1, Change, 2, false}, {2, Change, 3, false}};
    QTest::newRow("the first change at once, the next ones held") << 100
                                                                  << Steps{{0, Change, 1, false},
                                                                           {25, Change, 1, true},
                                                                           {50, Change, 1, true},
                                                                           {75, Change, 1, true}};
    // The change that comes once the interval has passed shows at once, and with it the latest
    // value: what was held is not shown on its own as well.
    QTest::newRow("a change after the interval shows the held one's place")
        << 100
        << Steps{{0, Change, 1, false},
                 {25, Change, 1, true},
                 {100, Change, 2, false},
                 {125, Change, 2, true},
                 {200, Change, 3, false}};
    QTest::newRow("a change after a quiet spell at once")
        << 100 << Steps{{0, Change, 1, false}, {5000, Change, 2, false}};
    QTest::newRow("flush shows what was held") << 100
                                               << Steps{{0, Change, 1, false},
                                                        {10, Change, 1, true},
                                                        {20, Flush, 2, false},
                                                        {30, Flush, 2, false},
                                                        {40, Change, 2, true}};
    QTest::newRow("cancel drops what was held") << 100
                                                << Steps{{0, Change, 1, false},
                                                         {10, Change, 1, true},
                                                         {20, Cancel, 1, false},
                                                         {30, Flush, 1, false},
                                                         {150, Change, 2, false}};
}

void TestPacedRefresh::pace()
{
    QFETCH(int, interval);
    QFETCH(Steps, steps);

    qint64 now = 0;
    int shown = 0;
    PacedRefresh refresh([&shown] { ++shown; }, nullptr, [&now] { return now; });
    refresh.setInterval(interval);
    for (int i = 0; i < steps.size(); ++i) {
        const Step& step = steps.at(i);
        now = step.at;
        switch (step.action) {
            case Change:
                refresh.changed();
                break;
            case Flush:
                refresh.flush();
                break;
            case Cancel:
                refresh.cancel();
                break;
        }
        const QByteArray where = "step " + QByteArray::number(i);
        QVERIFY2(shown == step.shown, where.constData());
        QVERIFY2(refresh.isPending() == step.pending, where.constData());
    }
}

// A stream that stops leaves its last change held: it is shown all the same.
void TestPacedRefresh::heldChangeShowsByItself()
{
    int shown = 0;
    PacedRefresh refresh([&shown] { ++shown; });
    refresh.setInterval(50);
    refresh.changed();
    refresh.changed();
    QCOMPARE(shown, 1);
    QVERIFY(refresh.isPending());
    QTRY_COMPARE(shown, 2);
    QVERIFY(!refresh.isPending());
}

// Pictures held for the display's next frame come from scans that are spaced a little more
// than a frame apart: the next scan never comes within a wait past the frame's end, and a
// frame shown that late would hold back the scans after it. Numbers changing faster than they
// are shown keep the wait, in which the next change shows the held one.
void TestPacedRefresh::heldChangeWaitsForTheNextOrNot_data()
{
    QTest::addColumn<bool>("waits");
    QTest::newRow("waits past the interval for the next change") << true;
    QTest::newRow("shows at the interval's end") << false;
}

void TestPacedRefresh::heldChangeWaitsForTheNextOrNot()
{
    QFETCH(bool, waits);

    qint64 now = 0;
    int shown = 0;
    PacedRefresh refresh([&shown] { ++shown; }, nullptr, [&now] { return now; });
    refresh.setInterval(200);
    refresh.setWaitsForNextChange(waits);
    QCOMPARE(refresh.remainingHold(), -1);
    refresh.changed();
    now = 10;
    refresh.changed();
    QCOMPARE(shown, 1);
    // Held for what is left of the interval, 190 ms, and some more if it waits.
    const int hold = refresh.remainingHold();
    QVERIFY2(waits ? hold > 190 : hold >= 0 && hold <= 190, qPrintable(QString::number(hold)));
}

void TestPacedRefresh::noIntervalShowsWhatWasHeld()
{
    int shown = 0;
    PacedRefresh refresh([&shown] { ++shown; });
    refresh.setInterval(1000);
    refresh.changed();
    refresh.changed();
    QCOMPARE(shown, 1);
    refresh.setInterval(0);
    QCOMPARE(shown, 2);
    QVERIFY(!refresh.isPending());
}

QTEST_GUILESS_MAIN(TestPacedRefresh)
#include "tst_pacedrefresh.moc"
