// Mouse gestures on the plot: clicks, drags and moves, only while active.
#include <QSignalSpy>
#include <QtTest>

#include "editor/plotcontroler.h"
#include "plot/plotareaform.h"

namespace {

enum Event
{
    Press,
    Release,
    Move,
    Activate,
    Deactivate
};

struct Step
{
    Event event;
    QPointF pos;
};

using Steps = QVector<Step>;

}  // namespace

Q_DECLARE_METATYPE(Steps)
Q_DECLARE_METATYPE(Qt::MouseButton)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

class TestPlotControler : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void gestures_data();
    void gestures();
    void changeSignalsOnlyOnChange();
    void newPlotterDropsTheOldOne();
};

void TestPlotControler::initTestCase()
{
    qRegisterMetaType<Qt::MouseButton>();
    qRegisterMetaType<Qt::KeyboardModifiers>();
}

void TestPlotControler::gestures_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<unsigned int>("tolerance");
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("drags");
    QTest::addColumn<int>("moves");

    const QPointF origin(0, 0);
    const QPointF far(3, 4);
    QTest::newRow("inactive reports nothing")
        << false << 0u << Steps{{Press, origin}, {Move, far}, {Release, far}} << 0 << 0 << 0;
    QTest::newRow("press and release at one point")
        << true << 0u << Steps{{Press, far}, {Release, far}} << 1 << 0 << 0;
    QTest::newRow("distance 5 within tolerance 5")
        << true << 5u << Steps{{Press, origin}, {Release, far}} << 1 << 0 << 0;
    QTest::newRow("distance 5 beyond tolerance 4")
        << true << 4u << Steps{{Press, origin}, {Release, far}} << 0 << 1 << 0;
    QTest::newRow("release without press") << true << 0u << Steps{{Release, far}} << 0 << 0 << 0;
    QTest::newRow("second release after one press")
        << true << 0u << Steps{{Press, far}, {Release, far}, {Release, far}} << 1 << 0 << 0;
    QTest::newRow("moves while active")
        << true << 0u << Steps{{Move, origin}, {Move, far}} << 0 << 0 << 2;
    QTest::newRow("press kept across a deactivation")
        << true << 0u
        << Steps{{Press, origin}, {Deactivate, {}}, {Release, far}, {Activate, {}}, {Release, far}}
        << 0 << 1 << 0;
    QTest::newRow("press while inactive is not kept")
        << false << 0u << Steps{{Press, origin}, {Activate, {}}, {Release, far}} << 0 << 0 << 0;
}

void TestPlotControler::gestures()
{
    QFETCH(bool, active);
    QFETCH(unsigned int, tolerance);
    QFETCH(Steps, steps);
    QFETCH(int, clicks);
    QFETCH(int, drags);
    QFETCH(int, moves);

    PlotAreaForm plot;
    PlotControler controller;
    controller.setPlotter(&plot);
    controller.setActive(active);
    controller.setDragTolerance(tolerance);
    QSignalSpy clickSpy(&controller, &PlotControler::clicked);
    QSignalSpy dragSpy(&controller, &PlotControler::dragged);
    QSignalSpy moveSpy(&controller, &PlotControler::moved);

    for (const Step& step : steps) {
        switch (step.event) {
            case Press:
                emit plot.sceneMousePressed(step.pos, Qt::LeftButton, Qt::ShiftModifier);
                break;
            case Release:
                emit plot.sceneMouseReleased(step.pos, Qt::RightButton, Qt::ControlModifier);
                break;
            case Move:
                emit plot.sceneMouseMoved(step.pos, Qt::AltModifier);
                break;
            case Activate:
                controller.setActive(true);
                break;
            case Deactivate:
                controller.setActive(false);
                break;
        }
    }

    QCOMPARE(clickSpy.count(), clicks);
    QCOMPARE(dragSpy.count(), drags);
    QCOMPARE(moveSpy.count(), moves);
    // The release's button and modifiers are reported, never the press's.
    if (clicks > 0) {
        QCOMPARE(clickSpy.first().at(0).toPointF(), QPointF(3, 4));
        QCOMPARE(clickSpy.first().at(1).value<Qt::MouseButton>(), Qt::RightButton);
        QCOMPARE(clickSpy.first().at(2).value<Qt::KeyboardModifiers>(),
                 Qt::KeyboardModifiers(Qt::ControlModifier));
    }
    if (drags > 0) {
        QCOMPARE(dragSpy.first().at(0).toPointF(), QPointF(0, 0));
        QCOMPARE(dragSpy.first().at(1).toPointF(), QPointF(3, 4));
        QCOMPARE(dragSpy.first().at(2).value<Qt::MouseButton>(), Qt::RightButton);
    }
    if (moves > 0) {
        QCOMPARE(moveSpy.last().at(0).toPointF(), QPointF(3, 4));
        QCOMPARE(moveSpy.last().at(1).value<Qt::KeyboardModifiers>(),
                 Qt::KeyboardModifiers(Qt::AltModifier));
    }
}

void TestPlotControler::changeSignalsOnlyOnChange()
{
    PlotControler controller;
    QSignalSpy activeSpy(&controller, &PlotControler::activeChanged);
    QSignalSpy toleranceSpy(&controller, &PlotControler::dragToleranceChanged);
    QSignalSpy plotterSpy(&controller, &PlotControler::plotterChanged);

    controller.setActive(false);
    controller.setDragTolerance(0);
    controller.setPlotter(nullptr);
    QCOMPARE(activeSpy.count(), 0);
    QCOMPARE(toleranceSpy.count(), 0);
    QCOMPARE(plotterSpy.count(), 0);

    controller.setActive(true);
    controller.setActive(true);
    controller.setDragTolerance(7);
    controller.setDragTolerance(7);
    QCOMPARE(activeSpy.count(), 1);
    QCOMPARE(toleranceSpy.count(), 1);
    QCOMPARE(toleranceSpy.first().at(0).toUInt(), 7u);
}

void TestPlotControler::newPlotterDropsTheOldOne()
{
    PlotAreaForm first;
    PlotAreaForm second;
    PlotControler controller;
    controller.setActive(true);
    QSignalSpy plotterSpy(&controller, &PlotControler::plotterChanged);
    QSignalSpy clickSpy(&controller, &PlotControler::clicked);

    controller.setPlotter(&first);
    controller.setPlotter(&first);
    controller.setPlotter(&second);
    QCOMPARE(plotterSpy.count(), 2);

    emit first.sceneMousePressed(QPointF(1, 1), Qt::LeftButton, Qt::NoModifier);
    emit first.sceneMouseReleased(QPointF(1, 1), Qt::LeftButton, Qt::NoModifier);
    QCOMPARE(clickSpy.count(), 0);

    emit second.sceneMousePressed(QPointF(1, 1), Qt::LeftButton, Qt::NoModifier);
    emit second.sceneMouseReleased(QPointF(1, 1), Qt::LeftButton, Qt::NoModifier);
    QCOMPARE(clickSpy.count(), 1);

    controller.setPlotter(nullptr);
    QCOMPARE(plotterSpy.count(), 3);
    QCOMPARE(plotterSpy.last().at(0).value<PlotAreaForm*>(), nullptr);
    emit second.sceneMousePressed(QPointF(1, 1), Qt::LeftButton, Qt::NoModifier);
    emit second.sceneMouseReleased(QPointF(1, 1), Qt::LeftButton, Qt::NoModifier);
    QCOMPARE(clickSpy.count(), 1);
}

QTEST_MAIN(TestPlotControler)
#include "tst_plotcontroler.moc"
