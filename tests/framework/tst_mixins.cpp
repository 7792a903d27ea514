#include <QtTest>

#include "framework/adaptivethrottle.h"
#include "framework/batchupdatesupport.h"
#include "framework/undoredosupport.h"

namespace {

// Requests to a throttle: the clock's time when each comes and how long its function takes.
using Requests = QVector<QPair<int, int>>;

// A model whose state is one text. Applying a snapshot is itself a change, so it records
// again, as the area models do; the restoring guard must swallow that.
class TextModel : public UndoRedoSupport
{
public:
    void change(const QString& text)
    {
        state = text;
        saveUndoState();
    }

    QString state;
    bool enabled = true;
    int changes = 0;

protected:
    QString takeContent() override { return state; }
    void applyContent(const QString& snapshot) override { change(snapshot); }
    bool isUndoRedoEnabled() const override { return enabled; }
    void undoStateChanged() override { ++changes; }
};

class Batch : public BatchUpdateSupport
{
public:
    int started = 0;
    int finished = 0;

protected:
    void updateStarted() override { ++started; }
    void updateFinished() override { ++finished; }
};

// Runs the script: "u" undo, "r" redo, "reset" restarts the history, "off"/"on" switch undo
// and redo off and on, anything else is a change to that text.
void play(TextModel& model, const QStringList& script)
{
    for (const QString& step : script) {
        if (step == QLatin1String("u")) {
            model.undo();
        } else if (step == QLatin1String("r")) {
            model.redo();
        } else if (step == QLatin1String("reset")) {
            model.resetUndoOperation();
        } else if (step == QLatin1String("off")) {
            model.enabled = false;
        } else if (step == QLatin1String("on")) {
            model.enabled = true;
        } else {
            model.change(step);
        }
    }
}

}  // namespace

class TestMixins : public QObject
{
    Q_OBJECT

private slots:
    void undoRedo_data();
    void undoRedo();
    void undoRedoAssignmentCopiesHistory();
    void batch_data();
    void batch();
    void batchAssignmentKeepsDepth();
    void throttle_data();
    void throttle();
    void throttleIgnoresEmptyFunction();
};

void TestMixins::undoRedo_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("undoTrail");
    QTest::addColumn<int>("redoSteps");
    QTest::addColumn<int>("changes");

    using L = QStringList;
    QTest::newRow("same text twice is one snapshot") << 50 << L{"A", "A"} << "A" << L{} << 0 << 1;
    QTest::newRow("limit drops the oldest")
        << 3 << L{"A", "B", "C", "D"} << "D" << L{"C", "B"} << 0 << 4;
    QTest::newRow("change in the middle drops the redo tail")
        << 3 << L{"A", "B", "C", "D", "u", "u", "E"} << "E" << L{"B"} << 0 << 7;
    QTest::newRow("undo then redo")
        << 50 << L{"A", "B", "C", "u", "u", "r"} << "B" << L{"A"} << 1 << 6;
    QTest::newRow("undo at the oldest does nothing")
        << 50 << L{"A", "B", "u", "u", "u"} << "A" << L{} << 1 << 3;
    QTest::newRow("redo at the newest does nothing")
        << 50 << L{"A", "B", "r"} << "B" << L{"A"} << 0 << 2;
    QTest::newRow("reset keeps only the current state")
        << 50 << L{"A", "B", "C", "u", "reset"} << "B" << L{} << 0 << 5;
    QTest::newRow("limit 0 keeps no history") << 0 << L{"A", "B", "u"} << "B" << L{} << 0 << 2;
    // A negative limit used to remove snapshots from an already empty list.
    QTest::newRow("negative limit acts as 0") << -1 << L{"A", "B"} << "B" << L{} << 0 << 2;
    // A notice that left the text as it was used to drop the redo tail all the same.
    QTest::newRow("unchanged text keeps the redo tail")
        << 50 << L{"A", "B", "C", "u", "B"} << "B" << L{"A"} << 1 << 4;
    QTest::newRow("disabled undo does nothing")
        << 50 << L{"A", "B", "off", "u", "r"} << "B" << L{"A"} << 0 << 2;
}

void TestMixins::undoRedo()
{
    QFETCH(int, limit);
    QFETCH(QStringList, script);
    QFETCH(QString, state);
    QFETCH(QStringList, undoTrail);
    QFETCH(int, redoSteps);
    QFETCH(int, changes);

    TextModel model;
    model.setUndoLimit(limit);
    play(model, script);
    QCOMPARE(model.state, state);
    QCOMPARE(model.changes, changes);
    QVERIFY(!model.isRestoring());
    model.enabled = true;

    int redo = 0;
    TextModel probe;
    probe = model;
    while (probe.canRedo()) {
        probe.redo();
        ++redo;
    }
    QCOMPARE(redo, redoSteps);

    QStringList trail;
    while (model.canUndo()) {
        model.undo();
        trail.append(model.state);
    }
    QCOMPARE(trail, undoTrail);
}

void TestMixins::undoRedoAssignmentCopiesHistory()
{
    TextModel source;
    play(source, {"A", "B", "C", "u"});
    TextModel copy;
    copy.setUndoLimit(7);
    copy = source;
    QCOMPARE(copy.undoLimit(), 50);
    QVERIFY(copy.canUndo());
    QVERIFY(copy.canRedo());
    copy.undo();
    QCOMPARE(copy.state, QStringLiteral("A"));
    // Assigned to itself, through a reference as a caller's code would.
    const TextModel& itself = copy;
    copy = itself;
    QVERIFY(copy.canRedo());
}

void TestMixins::batch_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("started");
    QTest::addColumn<int>("finished");
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("leaks");

    QTest::newRow("single bracket") << "be" << 1 << 1 << 0 << 0;
    QTest::newRow("nested brackets announce once") << "bbee" << 1 << 1 << 0 << 0;
    QTest::newRow("two batches in a row") << "bebbee" << 2 << 2 << 0 << 0;
    QTest::newRow("open batch") << "bbe" << 1 << 0 << 1 << 0;
    QTest::newRow("end without begin") << "e" << 0 << 0 << 0 << 1;
    QTest::newRow("extra end is repaired") << "beeb" << 2 << 1 << 1 << 1;
}

void TestMixins::batch()
{
    QFETCH(QString, script);
    QFETCH(int, started);
    QFETCH(int, finished);
    QFETCH(int, depth);
    QFETCH(int, leaks);

    for (int i = 0; i < leaks; ++i) {
        QTest::ignoreMessage(QtCriticalMsg, "Signal leakage");
    }
    Batch batch;
    for (const QChar c : script) {
        if (c == QLatin1Char('b')) {
            batch.beginUpdate();
        } else {
            batch.endUpdate();
        }
    }
    QCOMPARE(batch.started, started);
    QCOMPARE(batch.finished, finished);
    QCOMPARE(batch.updateDepth(), depth);
}

void TestMixins::batchAssignmentKeepsDepth()
{
    Batch target;
    target.beginUpdate();
    Batch source;
    target = source;
    QCOMPARE(target.updateDepth(), 1);
    target.endUpdate();
    QCOMPARE(target.finished, 1);
}

void TestMixins::throttle_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<Requests>("requests");
    QTest::addColumn<QVector<bool>>("runs");

    using R = Requests;
    using B = QVector<bool>;
    QTest::newRow("factor scales the last duration")
        << 1.5 << R{{0, 40}, {1, 40}, {61, 10}, {62, 10}, {77, 0}, {78, 0}}
        << B{false, true, false, true, false, true};
    QTest::newRow("factor 0 adds 5 ms")
        << 0.0 << R{{1, 0}, {6, 0}, {11, 0}, {12, 3}, {20, 0}, {21, 0}}
        << B{false, true, false, true, false, true};
    QTest::newRow("negative factor adds 5 ms")
        << -2.0 << R{{6, 10}, {21, 0}, {22, 0}} << B{true, false, true};
    QTest::newRow("threshold truncated to whole ms")
        << 1.2 << R{{1, 3}, {4, 0}, {5, 0}} << B{true, false, true};
}

void TestMixins::throttle()
{
    QFETCH(double, factor);
    QFETCH(Requests, requests);
    QFETCH(QVector<bool>, runs);

    qint64 now = 0;
    AdaptiveThrottle throttle(factor, [&now] { return now; });
    for (int i = 0; i < requests.size(); ++i) {
        now = requests.at(i).first;
        const int duration = requests.at(i).second;
        bool ran = false;
        throttle.run([&] {
            ran = true;
            now += duration;
        });
        QVERIFY2(ran == runs.at(i), qPrintable(QStringLiteral("request %1").arg(i)));
    }
}

void TestMixins::throttleIgnoresEmptyFunction()
{
    qint64 now = 0;
    AdaptiveThrottle throttle(1.5, [&now] { return now; });
    now = 100;
    // An empty function used to be called, which throws out of the event loop.
    throttle.run(std::function<void()>());
    bool ran = false;
    throttle.run([&ran] { ran = true; });
    QVERIFY(ran);
}

QTEST_GUILESS_MAIN(TestMixins)
#include "tst_mixins.moc"
