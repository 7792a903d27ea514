#include <QApplication>
#include <QMouseEvent>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <limits>

#include "plot/graphicsruler.h"
#include "plot/graphicsview.h"
#include "plot/scene.h"

namespace {

struct Plot
{
    explicit Plot(double sensorMaxRange = 6000, QSize size = QSize(400, 300))
    {
        view.setScene(&scene);
        scene.setSceneRect(-sensorMaxRange, -sensorMaxRange, 2 * sensorMaxRange,
                           2 * sensorMaxRange);
        scene.setRanges(sensorMaxRange, sensorMaxRange, 0, 270, 0);
        view.resize(size);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }

    Scene scene;
    GraphicsView view;
};

/// The darkest grey in a column of a ruler's picture between two rows.
int darkest(const QImage& image, int x, int fromY, int toY)
{
    int value = 255;
    for (int y = fromY; y <= toY; ++y) {
        value = std::min(value, qGray(image.pixel(x, y)));
    }
    return value;
}

/// Whether a tick crosses the rows: an antialiased line on a pixel edge greys both columns.
bool tickAt(const QImage& image, int x, int fromY, int toY)
{
    return std::min(darkest(image, x - 1, fromY, toY), darkest(image, x, fromY, toY)) < 200;
}

}  // namespace

class TestGraphicsRuler : public QObject
{
    Q_OBJECT

private slots:
    void rulersSitBesideTheViewport();
    void viewFeedsTheRulers_data();
    void viewFeedsTheRulers();
    void emptyViewportLeavesTheRulers_data();
    void emptyViewportLeavesTheRulers();
    void ticksFromTheOrigin();
    void unusableScaleDrawsNoTicks_data();
    void unusableScaleDrawsNoTicks();
    void pointerMarkFollowsTheViewsPointer();
    void pointerOverTheRulerItself();
    void pointerMarkCanBeTurnedOff();
};

void TestGraphicsRuler::rulersSitBesideTheViewport()
{
    Plot plot;
    const QRect viewport = plot.view.viewport()->geometry();
    const QRect horizontal = plot.view.horizontalRuler()->geometry();
    const QRect vertical = plot.view.verticalRuler()->geometry();

    QCOMPARE(horizontal.height(), int(GraphicsRuler::HorizontalHeight));
    QCOMPARE(horizontal.left(), viewport.left());
    QCOMPARE(horizontal.width(), viewport.width());
    QCOMPARE(horizontal.bottom() + 1, viewport.top());
    QCOMPARE(vertical.width(), int(GraphicsRuler::VerticalWidth));
    QCOMPARE(vertical.top(), viewport.top());
    QCOMPARE(vertical.height(), viewport.height());
    QCOMPARE(vertical.right() + 1, viewport.left());
    QVERIFY(plot.view.horizontalRuler()->mouseTrack());
    QVERIFY(plot.view.verticalRuler()->mouseTrack());
}

void TestGraphicsRuler::viewFeedsTheRulers_data()
{
    QTest::addColumn<double>("extent");
    QTest::addColumn<double>("sensorMaxRange");
    QTest::addColumn<double>("unit");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QString>("legend");

    QTest::newRow("6000 mm") << 6000.0 << 6000.0 << 10.0 << 1 << "m";
    QTest::newRow("500 mm") << 500.0 << 6000.0 << 1.0 << 10 << "cm";
    QTest::newRow("300 mm") << 300.0 << 6000.0 << 0.1 << 1 << "cm";
    QTest::newRow("2 000 000 mm") << 2e6 << 3e6 << 1000.0 << 100 << "m";
    QTest::newRow("5 000 000 mm") << 5e6 << 3e6 << 10000.0 << 1 << "";
}

void TestGraphicsRuler::viewFeedsTheRulers()
{
    QFETCH(double, extent);
    QFETCH(double, sensorMaxRange);
    QFETCH(double, unit);
    QFETCH(int, scale);
    QFETCH(QString, legend);

    Plot plot(sensorMaxRange);
    const QSize viewport = plot.view.viewport()->size();
    const double m = std::max(viewport.width(), viewport.height()) / extent;
    plot.view.setZoom(m);
    QCOMPARE(plot.view.scaleFactor(), m);

    const QPointF origin = plot.view.viewportTransform().map(QPointF(0, 0));
    for (GraphicsRuler* ruler : {plot.view.horizontalRuler(), plot.view.verticalRuler()}) {
        QCOMPARE(ruler->rulerUnit(), unit);
        QCOMPARE(ruler->legendScale(), scale);
        QCOMPARE(ruler->legendUnit(), legend);
        QCOMPARE(ruler->rulerZoom(), m);
    }
    QCOMPARE(plot.view.horizontalRuler()->origin(), origin.x());
    QCOMPARE(plot.view.verticalRuler()->origin(), origin.y());

    // Scrolling moves the sensor along the rulers.
    plot.view.centerOn(QPointF(extent / 10, -extent / 5));
    const QPointF moved = plot.view.viewportTransform().map(QPointF(0, 0));
    QCOMPARE(plot.view.horizontalRuler()->origin(), moved.x());
    QCOMPARE(plot.view.verticalRuler()->origin(), moved.y());
}

void TestGraphicsRuler::emptyViewportLeavesTheRulers_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("shown");
    QTest::newRow("never shown, no size") << QSize(0, 0) << false;
    QTest::newRow("shown, then no size") << QSize(0, 0) << true;
    QTest::newRow("shown, then no width") << QSize(0, 300) << true;
    QTest::newRow("shown, then no height") << QSize(300, 0) << true;
}

void TestGraphicsRuler::emptyViewportLeavesTheRulers()
{
    // Nothing visible has no scale: taking the logarithm of an empty extent used to hand the
    // rulers a step that never ended their tick loop.
    QFETCH(QSize, size);
    QFETCH(bool, shown);

    // Inside a window, as in the plot frame: a window itself keeps a minimum size.
    QWidget window;
    window.resize(400, 300);
    Scene scene;
    scene.setSceneRect(-6000, -6000, 12000, 12000);
    GraphicsView view;
    view.setParent(&window);
    view.setScene(&scene);
    view.setGeometry(0, 0, 400, 300);
    if (shown) {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        view.setZoom(0.05);
    }
    GraphicsRuler* ruler = view.horizontalRuler();
    const double unit = ruler->rulerUnit();
    const double zoom = ruler->rulerZoom();

    view.resize(size);
    QApplication::processEvents();
    QVERIFY(view.viewport()->rect().isEmpty() || !shown);
    view.updateRulers();
    view.zoomFit();
    view.setZoom(0.5);

    if (shown) {
        QCOMPARE(ruler->rulerUnit(), unit);
        QCOMPARE(ruler->rulerZoom(), zoom);
    } else {
        // Whatever the unlaid-out viewport shows, the scale stays a usable one.
        QVERIFY(std::isfinite(ruler->rulerUnit()) && ruler->rulerUnit() > 0);
        QVERIFY(std::isfinite(ruler->rulerZoom()) && ruler->rulerZoom() > 0);
    }
    // What the rulers were handed still draws, and ends.
    GraphicsRuler probe(GraphicsRuler::Horizontal);
    probe.resize(300, 20);
    probe.setOrigin(ruler->origin());
    probe.setRulerUnit(ruler->rulerUnit());
    probe.setRulerZoom(ruler->rulerZoom());
    QVERIFY(!probe.grab().isNull());
}

void TestGraphicsRuler::ticksFromTheOrigin()
{
    GraphicsRuler ruler(GraphicsRuler::Horizontal);
    ruler.resize(400, 20);
    ruler.setOrigin(100);
    // Major ticks 100 pixels apart, minor ones 50.
    const QImage image = ruler.grab().toImage();

    QVERIFY(tickAt(image, 200, 2, 6));
    QVERIFY(tickAt(image, 300, 2, 6));
    QVERIFY(tickAt(image, 150, 16, 18));
    QVERIFY(!tickAt(image, 150, 2, 6));
    QVERIFY(!tickAt(image, 180, 2, 18));
}

void TestGraphicsRuler::unusableScaleDrawsNoTicks_data()
{
    QTest::addColumn<double>("unit");
    QTest::addColumn<double>("zoom");
    QTest::newRow("zero zoom") << 1.0 << 0.0;
    QTest::newRow("infinite zoom") << 1.0 << std::numeric_limits<double>::infinity();
    QTest::newRow("unit not a number") << std::numeric_limits<double>::quiet_NaN() << 1.0;
    QTest::newRow("negative unit") << -1.0 << 1.0;
}

void TestGraphicsRuler::unusableScaleDrawsNoTicks()
{
    QFETCH(double, unit);
    QFETCH(double, zoom);
    GraphicsRuler ruler(GraphicsRuler::Vertical);
    ruler.resize(20, 300);
    ruler.setOrigin(150);
    ruler.setRulerUnit(unit);
    ruler.setRulerZoom(zoom);

    const QImage image = ruler.grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
        QCOMPARE(qGray(image.pixel(5, y)), 255);
    }
}

void TestGraphicsRuler::pointerMarkFollowsTheViewsPointer()
{
    Plot plot;
    QWidget* viewport = plot.view.viewport();
    const QPoint pos(75, 40);
    QMouseEvent move(QEvent::MouseMove, pos, viewport->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);

    QCOMPARE(plot.view.horizontalRuler()->cursorPos().x(), pos.x());
    QCOMPARE(plot.view.verticalRuler()->cursorPos().y(), pos.y());
}

void TestGraphicsRuler::pointerOverTheRulerItself()
{
    GraphicsRuler ruler(GraphicsRuler::Horizontal);
    ruler.resize(300, 20);
    const QPoint pos(33, 7);
    QMouseEvent move(QEvent::MouseMove, pos, ruler.mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&ruler, &move);
    QCOMPARE(ruler.cursorPos(), pos);
}

void TestGraphicsRuler::pointerMarkCanBeTurnedOff()
{
    GraphicsRuler ruler(GraphicsRuler::Horizontal);
    ruler.resize(300, 20);
    // Ticks 500 and 1000 pixels apart: the only one on the ruler is at its start.
    ruler.setOrigin(-5000);
    ruler.setRulerZoom(10);
    ruler.setMouseTrack(true);
    ruler.setCursorPos(ruler.mapToGlobal(QPoint(130, 0)) - QPoint(20, 20));
    QCOMPARE(ruler.cursorPos().x(), 130);
    QVERIFY(!tickAt(ruler.grab().toImage(), 120, 2, 10));
    const QImage tracked = ruler.grab().toImage();
    QVERIFY(std::min(darkest(tracked, 129, 2, 10), darkest(tracked, 130, 2, 10)) < 240);

    ruler.setMouseTrack(false);
    const QImage untracked = ruler.grab().toImage();
    QCOMPARE(std::min(darkest(untracked, 129, 2, 10), darkest(untracked, 130, 2, 10)), 255);
}

QTEST_MAIN(TestGraphicsRuler)
#include "tst_graphicsruler.moc"
