#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>
#include <cmath>
#include <limits>
#include <memory>

#include "plot/graphicsview.h"
#include "plot/scene.h"
#include "plot/zoomstep.h"

Q_DECLARE_METATYPE(Qt::MouseButton)

namespace {

/// A view of a 12 m square scene, sized and shown as in a small plot window.
struct Plot
{
    explicit Plot(QSize size = QSize(400, 300), double sensorMaxRange = 6000)
    {
        view.setScene(&scene);
        scene.setItemIndexMethod(QGraphicsScene::NoIndex);
        scene.setBackgroundBrush(QBrush(QColor(215, 215, 215)));
        scene.setSceneRect(-sensorMaxRange, -sensorMaxRange, 2 * sensorMaxRange,
                           2 * sensorMaxRange);
        scene.setRanges(sensorMaxRange, sensorMaxRange * 5 / 6, 0, 270, 0);
        view.resize(size);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }

    QPointF offset(QPointF scenePoint) const
    {
        const QTransform t = view.viewportTransform();
        return t.map(scenePoint) - t.map(QPointF(0, 0));
    }

    Scene scene;
    GraphicsView view;
};

void sendMouse(GraphicsView& view, QEvent::Type type, QPoint pos, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QWidget* viewport = view.viewport();
    QMouseEvent event(type, pos, viewport->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

void sendWheel(GraphicsView& view, int delta)
{
    const QPoint pos = view.viewport()->rect().center();
    QWheelEvent event(pos, view.viewport()->mapToGlobal(pos), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &event);
}

bool near(QPointF a, QPointF b)
{
    return std::abs(a.x() - b.x()) < 1e-6 && std::abs(a.y() - b.y()) < 1e-6;
}

}  // namespace

class TestGraphicsView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void transformTurnsForwardUp_data();
    void transformTurnsForwardUp();
    void setZoomLevel_data();
    void setZoomLevel();
    void setZoomIsAbsolute();
    void setZoomIgnoresUnusableMagnification_data();
    void setZoomIgnoresUnusableMagnification();
    void zoomFitShowsTheWholeScene();
    void wheelInStopsAtEight();
    void wheelOutStopsWhenTheSceneFits();
    void zoomSteps_data();
    void zoomSteps();
    void pressMoveRelease_data();
    void pressMoveRelease();
    void rightDragDrawsARubberBand();
    void fpsReportWithoutRepaints();
    void fpsReportCountsRepaints();
};

void TestGraphicsView::initTestCase()
{
    qRegisterMetaType<Qt::MouseButton>();
}

void TestGraphicsView::transformTurnsForwardUp_data()
{
    QTest::addColumn<double>("m");
    QTest::addColumn<QPointF>("scenePoint");
    QTest::addColumn<QPointF>("drawnAt");

    QTest::newRow("forward is up") << 0.05 << QPointF(1000, 0) << QPointF(0, -50);
    QTest::newRow("left is left") << 0.05 << QPointF(0, 1000) << QPointF(-50, 0);
    QTest::newRow("forward and right") << 0.05 << QPointF(2000, -600) << QPointF(30, -100);
    QTest::newRow("closer") << 0.5 << QPointF(-100, 40) << QPointF(-20, 50);
}

void TestGraphicsView::transformTurnsForwardUp()
{
    QFETCH(double, m);
    QFETCH(QPointF, scenePoint);
    QFETCH(QPointF, drawnAt);

    Plot plot;
    plot.view.setZoom(m);
    QCOMPARE(plot.view.scaleFactor(), m);
    QVERIFY2(near(plot.offset(scenePoint), drawnAt),
             qPrintable(QStringLiteral("drawn at %1, %2")
                            .arg(plot.offset(scenePoint).x())
                            .arg(plot.offset(scenePoint).y())));
}

void TestGraphicsView::setZoomLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("fits");

    // 300 px show 6000 mm at 0.05 px/mm: half of the scene's 12000.
    QTest::newRow("50: less than the whole scene") << 50 << false;
    QTest::newRow("1: falls back to the fitted zoom") << 1 << true;
}

void TestGraphicsView::setZoomLevel()
{
    QFETCH(int, level);
    QFETCH(bool, fits);

    Plot plot;
    plot.view.zoomFit();
    const int fitted = plot.view.zoomLevel();
    plot.view.setZoomLevel(1000);

    QSignalSpy zoom(&plot.view, &GraphicsView::zoomChanged);
    plot.view.setZoomLevel(level);

    const int expected = fits ? fitted : level;
    QCOMPARE(plot.view.zoomLevel(), expected);
    QCOMPARE(zoom.count(), 1);
    QCOMPARE(zoom.at(0).at(0).toInt(), expected);
    QVERIFY(plot.offset(QPointF(0, 1000)).x() < 0);
    QVERIFY(plot.offset(QPointF(1000, 0)).y() < 0);
}

void TestGraphicsView::setZoomIsAbsolute()
{
    Plot plot;
    plot.view.setZoomLevel(50);
    const QTransform first = plot.view.transform();
    plot.view.setZoomLevel(50);
    QCOMPARE(plot.view.transform(), first);
    QVERIFY(near(plot.offset(QPointF(0, 1000)), QPointF(-50, 0)));
}

void TestGraphicsView::setZoomIgnoresUnusableMagnification_data()
{
    QTest::addColumn<double>("m");
    QTest::newRow("zero") << 0.0;
    QTest::newRow("negative") << -0.005;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity();
}

void TestGraphicsView::setZoomIgnoresUnusableMagnification()
{
    QFETCH(double, m);
    Plot plot;
    plot.view.setZoom(0.2);
    QSignalSpy zoom(&plot.view, &GraphicsView::zoomChanged);

    plot.view.setZoom(m);

    QCOMPARE(plot.view.zoomLevel(), 200);
    QCOMPARE(zoom.count(), 1);
    QCOMPARE(zoom.at(0).at(0).toInt(), 200);
}

void TestGraphicsView::zoomFitShowsTheWholeScene()
{
    Plot plot;
    plot.view.setZoom(2.0);
    QSignalSpy zoom(&plot.view, &GraphicsView::zoomChanged);

    plot.view.zoomFit();

    QCOMPARE(zoom.count(), 1);
    QCOMPARE(zoom.at(0).at(0).toInt(), plot.view.zoomLevel());
    const QRectF shown = plot.view.mapToScene(plot.view.viewport()->rect()).boundingRect();
    QVERIFY(shown.contains(plot.scene.sceneRect()));
    QVERIFY(plot.view.fitRatio() <= 1.0);
    QVERIFY(plot.offset(QPointF(1000, 0)).y() < 0);
}

void TestGraphicsView::wheelInStopsAtEight()
{
    Plot plot;
    plot.view.setZoom(7.9);
    QSignalSpy zoom(&plot.view, &GraphicsView::zoomChanged);

    sendWheel(plot.view, 120);
    QCOMPARE(plot.view.zoomLevel(), 9085);
    QCOMPARE(zoom.count(), 1);
    QCOMPARE(zoom.at(0).at(0).toInt(), 9085);

    // The step that does not zoom still brings stale rulers up to date.
    plot.view.horizontalRuler()->setRulerZoom(1.0);
    sendWheel(plot.view, 120);
    QCOMPARE(plot.view.zoomLevel(), 9085);
    QCOMPARE(zoom.count(), 1);
    QCOMPARE(plot.view.horizontalRuler()->rulerZoom(), plot.view.scaleFactor());
}

void TestGraphicsView::wheelOutStopsWhenTheSceneFits()
{
    Plot plot;
    plot.view.setZoom(0.1);
    QSignalSpy zoom(&plot.view, &GraphicsView::zoomChanged);
    sendWheel(plot.view, -120);
    QCOMPARE(zoom.count(), 1);
    QCOMPARE(plot.view.zoomLevel(), qRound(100 / kZoomStepFactor));

    plot.view.zoomFit();
    const int fitted = plot.view.zoomLevel();
    zoom.clear();
    sendWheel(plot.view, -120);
    QCOMPARE(zoom.count(), 0);
    QCOMPARE(plot.view.zoomLevel(), fitted);
}

void TestGraphicsView::zoomSteps_data()
{
    QTest::addColumn<double>("limit");
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("zoomIn");
    QTest::addColumn<bool>("zooms");

    QTest::newRow("wheel at 7.9") << kWheelZoomLimit << 7.9 << true << true;
    QTest::newRow("wheel at 9") << kWheelZoomLimit << 9.0 << true << false;
    QTest::newRow("buttons at 9") << kButtonZoomLimit << 9.0 << true << true;
    QTest::newRow("buttons at 12.9") << kButtonZoomLimit << 12.9 << true << true;
    QTest::newRow("buttons at 13") << kButtonZoomLimit << 13.0 << true << false;
    QTest::newRow("out while zoomed in") << kButtonZoomLimit << 1.0 << false << true;
}

void TestGraphicsView::zoomSteps()
{
    QFETCH(double, limit);
    QFETCH(double, scale);
    QFETCH(bool, zoomIn);
    QFETCH(bool, zooms);

    Plot plot;
    plot.view.setZoom(scale);
    QSignalSpy zoom(&plot.view, &GraphicsView::zoomChanged);

    QCOMPARE(plot.view.zoomStep(zoomIn, limit), zooms);

    const double factor = zoomIn ? kZoomStepFactor : 1.0 / kZoomStepFactor;
    QCOMPARE(plot.view.scaleFactor(), zooms ? scale * factor : scale);
    QCOMPARE(zoom.count(), 0);
    QVERIFY(near(plot.offset(QPointF(1000, 0)), QPointF(0, -1000 * plot.view.scaleFactor())));
}

void TestGraphicsView::pressMoveRelease_data()
{
    QTest::addColumn<int>("distance");
    QTest::addColumn<int>("plotMoves");
    QTest::addColumn<int>("clicks");

    // Moves in steps of 10 pixels; only those beyond 50 pixels from the press are a drag.
    QTest::newRow("30 pixels: a click") << 30 << 0 << 1;
    QTest::newRow("60 pixels: a drag") << 60 << 1 << 0;
    QTest::newRow("80 pixels: a drag") << 80 << 3 << 0;
}

void TestGraphicsView::pressMoveRelease()
{
    QFETCH(int, distance);
    QFETCH(int, plotMoves);
    QFETCH(int, clicks);

    Plot plot;
    plot.view.setZoom(0.1);
    // Without hand scrolling the pointer stays over the same scene point between signals.
    plot.view.setDragMode(QGraphicsView::NoDrag);
    QSignalSpy moved(&plot.view, &GraphicsView::mouseMoved);
    QSignalSpy dragged(&plot.view, &GraphicsView::plotMoved);
    QSignalSpy released(&plot.view, &GraphicsView::mouseReleased);
    QSignalSpy released2(&plot.view, &GraphicsView::mouseReleased2);

    const QPoint press(100, 100);
    sendMouse(plot.view, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    for (int d = 10; d <= distance; d += 10) {
        sendMouse(plot.view, QEvent::MouseMove, press + QPoint(d, 0), Qt::NoButton, Qt::LeftButton);
    }
    const QPoint end = press + QPoint(distance, 0);
    const QPointF endInScene = plot.view.mapToScene(end);
    sendMouse(plot.view, QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);

    QCOMPARE(moved.count(), distance / 10);
    QVERIFY(near(moved.last().at(0).toPointF(), endInScene));
    QCOMPARE(dragged.count(), plotMoves);
    QCOMPARE(released.count(), clicks);
    if (clicks) {
        QVERIFY(near(released.at(0).at(0).toPointF(), endInScene));
    }
    QCOMPARE(released2.count(), 0);
}

void TestGraphicsView::rightDragDrawsARubberBand()
{
    Plot plot;
    plot.view.setZoom(0.1);
    QSignalSpy released2(&plot.view, &GraphicsView::mouseReleased2);

    const QPoint press(60, 50);
    const QPoint end(220, 180);
    const QPointF pressInScene = plot.view.mapToScene(press);
    sendMouse(plot.view, QEvent::MouseButtonPress, press, Qt::RightButton, Qt::RightButton);
    QCOMPARE(plot.view.dragMode(), QGraphicsView::RubberBandDrag);
    sendMouse(plot.view, QEvent::MouseMove, end, Qt::NoButton, Qt::RightButton);
    QCOMPARE(plot.view.rubberBandRect(), QRect(press, end).normalized());
    const QPointF endInScene = plot.view.mapToScene(end);
    sendMouse(plot.view, QEvent::MouseButtonRelease, end, Qt::RightButton, Qt::NoButton);

    QCOMPARE(plot.view.dragMode(), QGraphicsView::ScrollHandDrag);
    QVERIFY(plot.view.rubberBandRect().isNull());
    QCOMPARE(released2.count(), 1);
    QVERIFY(near(released2.at(0).at(0).toPointF(), endInScene));
    QVERIFY(near(released2.at(0).at(1).toPointF(), pressInScene));
    QCOMPARE(released2.at(0).at(2).value<Qt::MouseButton>(), Qt::RightButton);
}

void TestGraphicsView::fpsReportWithoutRepaints()
{
    GraphicsView view;
    QSignalSpy fps(&view, qOverload<const QString&, qlonglong>(&GraphicsView::performance));
    QVERIFY(fps.wait(3000));
    QCOMPARE(fps.at(0).at(0).toString(), QStringLiteral("Graphics FPS"));
    QCOMPARE(fps.at(0).at(1).toLongLong(), 0);
}

void TestGraphicsView::fpsReportCountsRepaints()
{
    Plot plot;
    QSignalSpy fps(&plot.view, qOverload<const QString&, qlonglong>(&GraphicsView::performance));
    plot.view.viewport()->repaint();
    QVERIFY(fps.wait(3000));
    QVERIFY(fps.last().at(1).toLongLong() >= 1);
}

QTEST_MAIN(TestGraphicsView)
#include "tst_graphicsview.moc"
