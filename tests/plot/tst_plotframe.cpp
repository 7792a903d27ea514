#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>
#include <cmath>

#include "plot/drawingobjectline.h"
#include "plot/plotframe.h"

Q_DECLARE_METATYPE(Qt::MouseButton)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

namespace {

/// A plot frame shown at a small plot window's size.
struct Frame
{
    Frame()
    {
        frame.resize(400, 300);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
    }

    GraphicsView& view() { return *frame.view(); }
    Scene& scene() { return *frame.scene(); }
    QPointF shownCentre() { return view().mapToScene(view().viewport()->rect().center()); }

    void mouse(QEvent::Type type, QPointF scenePoint, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QPoint pos = view().mapFromScene(scenePoint);
        QWidget* viewport = view().viewport();
        QMouseEvent event(type, pos, viewport->mapToGlobal(pos), button, buttons, modifiers);
        QApplication::sendEvent(viewport, &event);
    }

    PlotFrame frame;
};

bool near(QPointF a, QPointF b, double tolerance)
{
    return std::abs(a.x() - b.x()) <= tolerance && std::abs(a.y() - b.y()) <= tolerance;
}

QByteArray describe(QPointF p)
{
    return QByteArray::number(p.x()) + ", " + QByteArray::number(p.y());
}

// Values the frame never gives the scene, so that a call of setRanges shows.
void markRanges(Scene& scene)
{
    scene.setRanges(1, 2, 3, 4, 5);
}

bool rangesMarked(const Scene& scene)
{
    return scene.sensorMaxRange() == 1 && scene.areaMaxRange() == 2 && scene.areaMinRange() == 3 &&
           scene.sensorOpening() == 4 && scene.sensorRotation() == 5;
}

}  // namespace

class TestPlotFrame : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void constructionGivesTheSceneItsGeometry();
    void sceneMousePositionsInTheSensorFrame_data();
    void sceneMousePositionsInTheSensorFrame();
    void rightDragIsRelayed();
    void setZoomLevelIgnoresLevelsBelowOne_data();
    void setZoomLevelIgnoresLevelsBelowOne();
    void zoomByLevel_data();
    void zoomByLevel();
    void zoomStepsReportOnlyWhenTheyZoom_data();
    void zoomStepsReportOnlyWhenTheyZoom();
    void zoomFitReportsTheFittedLevel();
    void geometrySetters_data();
    void geometrySetters();
    void newSensorRangeResizesAndRecentres();
    void sameSensorRangeNeitherRecentresNorRedraws();
    void flipAloneDoesNotRedraw();
    void sensorRangeOfZeroDrawsNothing_data();
    void sensorRangeOfZeroDrawsNothing();
    void dragAndSelectionModes();
    void cornerWidgetSitsBetweenTheRulers();
    void grabTakesTheWholeView();
    void drawingObjectsReachTheScene();
    void performanceIsRelayed();
};

void TestPlotFrame::initTestCase()
{
    qRegisterMetaType<Qt::MouseButton>();
    qRegisterMetaType<Qt::KeyboardModifiers>();
}

void TestPlotFrame::constructionGivesTheSceneItsGeometry()
{
    PlotFrame frame;
    QVERIFY(frame.view());
    QVERIFY(frame.scene());
    QCOMPARE(frame.view()->scene(), frame.scene());
    QCOMPARE(frame.scene()->parent(), frame.view());
    QCOMPARE(frame.scene()->itemIndexMethod(), QGraphicsScene::NoIndex);
    QCOMPARE(frame.scene()->sceneRect(), QRectF(-6000, -6000, 12000, 12000));
    QCOMPARE(frame.scene()->backgroundBrush(), QBrush(QColor(215, 215, 215), Qt::SolidPattern));
    QCOMPARE(frame.scene()->sensorMaxRange(), 6000.0);
    QCOMPARE(frame.scene()->areaMaxRange(), 5000.0);
    QCOMPARE(frame.scene()->areaMinRange(), 0.0);
    QCOMPARE(frame.scene()->sensorOpening(), 270.0);
    QCOMPARE(frame.scene()->sensorRotation(), 0.0);
    QCOMPARE(frame.sensorRotation(), 0.0);
    QVERIFY(!frame.isSensorFlipped());
}

void TestPlotFrame::sceneMousePositionsInTheSensorFrame_data()
{
    QTest::addColumn<double>("rotation");
    QTest::addColumn<bool>("flipped");
    QTest::addColumn<QPointF>("scenePoint");
    QTest::addColumn<QPointF>("sensorPoint");

    QTest::newRow("as drawn") << 0.0 << false << QPointF(100, 50) << QPointF(100, 50);
    QTest::newRow("turned 90: straight ahead")
        << 90.0 << false << QPointF(0, 1000) << QPointF(1000, 0);
    QTest::newRow("mirrored") << 0.0 << true << QPointF(100, 50) << QPointF(100, -50);
    QTest::newRow("turned 30 and mirrored")
        << 30.0 << true << QPointF(250, -433) << QPointF(0, 500);
}

void TestPlotFrame::sceneMousePositionsInTheSensorFrame()
{
    QFETCH(double, rotation);
    QFETCH(bool, flipped);
    QFETCH(QPointF, scenePoint);
    QFETCH(QPointF, sensorPoint);

    Frame f;
    f.frame.setSensorRotation(rotation);
    f.frame.setSensorFlipped(flipped);
    // One pixel per millimetre around the point: positions come to the scene in whole pixels.
    f.frame.setZoomLevel(1000);
    f.frame.centerView(scenePoint);
    f.frame.setDragMode(false);
    QSignalSpy pressed(&f.frame, &PlotFrame::sceneMousePressed);
    QSignalSpy moved(&f.frame, &PlotFrame::sceneMouseMoved);
    QSignalSpy released(&f.frame, &PlotFrame::sceneMouseReleased);

    f.mouse(QEvent::MouseButtonPress, scenePoint, Qt::LeftButton, Qt::LeftButton,
            Qt::ShiftModifier);
    f.mouse(QEvent::MouseMove, scenePoint, Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
    f.mouse(QEvent::MouseButtonRelease, scenePoint, Qt::LeftButton, Qt::NoButton);

    QCOMPARE(pressed.count(), 1);
    QVERIFY2(near(pressed.at(0).at(0).toPointF(), sensorPoint, 1.5),
             describe(pressed.at(0).at(0).toPointF()));
    QCOMPARE(pressed.at(0).at(1).value<Qt::MouseButton>(), Qt::LeftButton);
    QCOMPARE(pressed.at(0).at(2).value<Qt::KeyboardModifiers>(),
             Qt::KeyboardModifiers(Qt::ShiftModifier));
    QVERIFY(!moved.isEmpty());
    QVERIFY(near(moved.last().at(0).toPointF(), sensorPoint, 1.5));
    QCOMPARE(moved.last().at(1).value<Qt::KeyboardModifiers>(),
             Qt::KeyboardModifiers(Qt::ControlModifier));
    QCOMPARE(released.count(), 1);
    QVERIFY(near(released.at(0).at(0).toPointF(), sensorPoint, 1.5));
}

void TestPlotFrame::rightDragIsRelayed()
{
    Frame f;
    f.frame.zoomFit();
    QSignalSpy released(&f.frame, &PlotFrame::graphicsMouseReleased);

    f.mouse(QEvent::MouseButtonPress, QPointF(-2000, 1000), Qt::RightButton, Qt::RightButton);
    f.mouse(QEvent::MouseMove, QPointF(0, 0), Qt::NoButton, Qt::RightButton);
    f.mouse(QEvent::MouseButtonRelease, QPointF(2000, -1000), Qt::RightButton, Qt::NoButton);

    QCOMPARE(released.count(), 1);
    // Scene frame, release point first; whole pixels of about 40 mm at the fitted zoom.
    QVERIFY(near(released.at(0).at(0).toPointF(), QPointF(2000, -1000), 50));
    QVERIFY(near(released.at(0).at(1).toPointF(), QPointF(-2000, 1000), 50));
    QCOMPARE(released.at(0).at(2).value<Qt::MouseButton>(), Qt::RightButton);
}

void TestPlotFrame::setZoomLevelIgnoresLevelsBelowOne_data()
{
    QTest::addColumn<int>("level");
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -5;
}

void TestPlotFrame::setZoomLevelIgnoresLevelsBelowOne()
{
    QFETCH(int, level);
    Frame f;
    f.frame.setZoomLevel(200);
    QSignalSpy zoom(&f.frame, &PlotFrame::zoomChanged);

    f.frame.setZoomLevel(level);

    QCOMPARE(f.view().zoomLevel(), 200);
    QCOMPARE(zoom.count(), 0);

    // Without argument the smallest level, which the view widens to the fitted zoom.
    f.frame.setZoomLevel();
    f.view().zoomFit();
    const int fitted = f.view().zoomLevel();
    QCOMPARE(zoom.last().at(0).toInt(), fitted);
}

void TestPlotFrame::zoomByLevel_data()
{
    QTest::addColumn<bool>("in");
    QTest::addColumn<int>("by");
    QTest::addColumn<int>("expected");  // -1: the fitted zoom
    QTest::addColumn<int>("reports");

    // The view shows less than the whole 12 m scene at level 50 (0.05 px/mm).
    QTest::newRow("in by 200") << true << 200 << 250 << 1;
    QTest::newRow("out by 30: below the fitted zoom") << false << 30 << -1 << 1;
    QTest::newRow("out by 50: no level") << false << 50 << 50 << 0;
    QTest::newRow("out by 60: no level") << false << 60 << 50 << 0;
}

void TestPlotFrame::zoomByLevel()
{
    QFETCH(bool, in);
    QFETCH(int, by);
    QFETCH(int, expected);
    QFETCH(int, reports);

    Frame f;
    f.view().zoomFit();
    const int fitted = f.view().zoomLevel();
    f.frame.setZoomLevel(50);
    QCOMPARE(f.view().zoomLevel(), 50);
    QSignalSpy zoom(&f.frame, &PlotFrame::zoomChanged);

    in ? f.frame.zoomIn(by) : f.frame.zoomOut(by);

    const int level = expected < 0 ? fitted : expected;
    QCOMPARE(f.view().zoomLevel(), level);
    QCOMPARE(zoom.count(), reports);
    if (reports > 0) {
        QCOMPARE(zoom.at(0).at(0).toInt(), level);
    }
}

void TestPlotFrame::zoomStepsReportOnlyWhenTheyZoom_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("in");
    QTest::addColumn<int>("expected");  // 0: no step

    QTest::newRow("in, beyond the wheel's limit") << 10000 << true << 11500;
    QTest::newRow("in, just below 13") << 12900 << true << 14835;
    QTest::newRow("in, at 13") << 13000 << true << 0;
    QTest::newRow("out") << 1000 << false << 870;
    QTest::newRow("out, fitted") << 0 << false << 0;
}

void TestPlotFrame::zoomStepsReportOnlyWhenTheyZoom()
{
    QFETCH(int, from);
    QFETCH(bool, in);
    QFETCH(int, expected);

    Frame f;
    if (from > 0) {
        f.frame.setZoomLevel(from);
    } else {
        f.frame.zoomFit();
    }
    const int before = f.view().zoomLevel();
    QSignalSpy zoom(&f.frame, &PlotFrame::zoomChanged);

    in ? f.frame.zoomIn() : f.frame.zoomOut();

    if (expected == 0) {
        QCOMPARE(zoom.count(), 0);
        QCOMPARE(f.view().zoomLevel(), before);
        return;
    }
    QCOMPARE(f.view().zoomLevel(), expected);
    QCOMPARE(zoom.count(), 1);
    QCOMPARE(zoom.at(0).at(0).toInt(), expected);
}

void TestPlotFrame::zoomFitReportsTheFittedLevel()
{
    Frame f;
    f.frame.setZoomLevel(2000);
    QSignalSpy zoom(&f.frame, &PlotFrame::zoomChanged);

    f.frame.zoomFit();

    // The view's own report, relayed, then the frame's.
    QCOMPARE(zoom.count(), 2);
    QCOMPARE(zoom.at(0).at(0).toInt(), f.view().zoomLevel());
    QCOMPARE(zoom.at(1).at(0).toInt(), f.view().zoomLevel());
    QVERIFY(f.view().fitRatio() <= 1.0);
}

void TestPlotFrame::geometrySetters_data()
{
    QTest::addColumn<QString>("setter");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("redraws");

    QTest::newRow("area max range, same") << "areaMax" << 5000 << false;
    QTest::newRow("area max range, new") << "areaMax" << 4000 << true;
    QTest::newRow("area min range, same") << "areaMin" << 0 << false;
    QTest::newRow("area min range, new") << "areaMin" << 300 << true;
    QTest::newRow("opening, same") << "opening" << 270 << false;
    QTest::newRow("opening, new") << "opening" << 190 << true;
    QTest::newRow("rotation, same") << "rotation" << 0 << false;
    QTest::newRow("rotation, new") << "rotation" << 45 << true;
}

void TestPlotFrame::geometrySetters()
{
    QFETCH(QString, setter);
    QFETCH(int, value);
    QFETCH(bool, redraws);

    Frame f;
    f.frame.setZoomLevel(200);
    f.frame.centerView(QPointF(1000, 1000));
    const QPointF centre = f.shownCentre();
    markRanges(f.scene());

    if (setter == QLatin1String("areaMax")) {
        f.frame.setAreaMaxRange(value);
    } else if (setter == QLatin1String("areaMin")) {
        f.frame.setAreaMinRange(value);
    } else if (setter == QLatin1String("opening")) {
        f.frame.setSensorOpeneing(value);
    } else {
        f.frame.setSensorRotation(value);
    }

    QCOMPARE(!rangesMarked(f.scene()), redraws);
    // None of them moves the view or changes the scene's square.
    QCOMPARE(f.shownCentre(), centre);
    QCOMPARE(f.scene().sceneRect(), QRectF(-6000, -6000, 12000, 12000));
    if (redraws) {
        const double expected[] = {6000, setter == QLatin1String("areaMax") ? value : 5000.0,
                                   setter == QLatin1String("areaMin") ? value : 0.0,
                                   setter == QLatin1String("opening") ? value : 270.0,
                                   setter == QLatin1String("rotation") ? value : 0.0};
        QCOMPARE(f.scene().sensorMaxRange(), expected[0]);
        QCOMPARE(f.scene().areaMaxRange(), expected[1]);
        QCOMPARE(f.scene().areaMinRange(), expected[2]);
        QCOMPARE(f.scene().sensorOpening(), expected[3]);
        QCOMPARE(f.scene().sensorRotation(), expected[4]);
    }
}

void TestPlotFrame::newSensorRangeResizesAndRecentres()
{
    Frame f;
    f.frame.setZoomLevel(200);
    f.frame.centerView(QPointF(1000, 1000));

    f.frame.setSensorMaxRange(10000);

    QCOMPARE(f.scene().sceneRect(), QRectF(-10000, -10000, 20000, 20000));
    QCOMPARE(f.scene().sensorMaxRange(), 10000.0);
    QCOMPARE(f.scene().areaMaxRange(), 5000.0);
    QVERIFY2(near(f.shownCentre(), QPointF(0, 0), 10), describe(f.shownCentre()));
}

void TestPlotFrame::sameSensorRangeNeitherRecentresNorRedraws()
{
    Frame f;
    f.frame.setZoomLevel(200);
    f.frame.centerView(QPointF(1000, 1000));
    const QPointF centre = f.shownCentre();
    markRanges(f.scene());

    f.frame.setSensorMaxRange(6000);

    QCOMPARE(f.shownCentre(), centre);
    QVERIFY(rangesMarked(f.scene()));
}

void TestPlotFrame::flipAloneDoesNotRedraw()
{
    Frame f;
    markRanges(f.scene());
    f.frame.setSensorFlipped(true);
    QVERIFY(f.frame.isSensorFlipped());
    QVERIFY(rangesMarked(f.scene()));
}

void TestPlotFrame::sensorRangeOfZeroDrawsNothing_data()
{
    QTest::addColumn<int>("range");
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -100;
}

void TestPlotFrame::sensorRangeOfZeroDrawsNothing()
{
    QFETCH(int, range);
    Frame f;
    // Applied as given: the scene is empty, and painting and zooming it must still work.
    f.frame.setSensorMaxRange(range);
    QCOMPARE(f.scene().sensorMaxRange(), double(range));
    f.frame.zoomFit();
    f.frame.zoomIn();
    f.frame.zoomOut();
    QVERIFY(!f.frame.grab().isNull());
}

void TestPlotFrame::dragAndSelectionModes()
{
    PlotFrame frame;
    QCOMPARE(frame.view()->dragMode(), QGraphicsView::ScrollHandDrag);
    frame.setDragMode(false);
    QCOMPARE(frame.view()->dragMode(), QGraphicsView::NoDrag);
    frame.setSelectionMode(true);
    QCOMPARE(frame.view()->dragMode(), QGraphicsView::RubberBandDrag);
    frame.setSelectionMode(false);
    QCOMPARE(frame.view()->dragMode(), QGraphicsView::NoDrag);
    frame.setDragMode(true);
    QCOMPARE(frame.view()->dragMode(), QGraphicsView::ScrollHandDrag);
}

void TestPlotFrame::cornerWidgetSitsBetweenTheRulers()
{
    Frame f;
    auto* button = new QToolButton;
    button->setFixedSize(20, 20);
    f.frame.setCornerWidget(button);
    QApplication::processEvents();

    QCOMPARE(button->parentWidget(), f.view().rulerCorner());
    QVERIFY(button->isVisible());
    const QRect inView(button->mapTo(&f.view(), QPoint(0, 0)), button->size());
    QCOMPARE(inView, QRect(0, 0, 20, 20));
}

void TestPlotFrame::grabTakesTheWholeView()
{
    Frame f;
    const QPixmap picture = f.frame.grab();
    QCOMPARE(picture.size(), f.view().size() * picture.devicePixelRatio());
}

void TestPlotFrame::drawingObjectsReachTheScene()
{
    PlotFrame frame;
    DrawingObjectLine line;
    frame.addDrawingObject(&line);
    QCOMPARE(line.graphicsItem()->scene(), frame.scene());
    QCOMPARE(frame.scene()->drawingObjects(), QVector<DrawingObject*>{&line});
    frame.removeDrawingObject(&line);
    QVERIFY(!line.graphicsItem()->scene());
    QVERIFY(frame.scene()->drawingObjects().isEmpty());
}

void TestPlotFrame::performanceIsRelayed()
{
    Frame f;
    QSignalSpy fps(&f.frame, qOverload<const QString&, qlonglong>(&PlotFrame::performance));
    QVERIFY(fps.wait(3000));
    QCOMPARE(fps.at(0).at(0).toString(), QStringLiteral("Graphics FPS"));
}

QTEST_MAIN(TestPlotFrame)
#include "tst_plotframe.moc"
