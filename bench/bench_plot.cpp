// Cost of one plot repaint: the view repaints its whole viewport on every change, and the
// scene paints field, grids and axes behind the items each time.
// And the live scan's polygon alone, painted at a fitted zoom as the live plot paints it (the
// scan's fill item, into the band a scan changed), at 541 steps and at 4321, the finest
// resolution, where several steps fall on one pixel. Measured on 15 Dec 2026 (Release, medians
// of 5, machine load 16-19): 117 us at 541 steps, 445 us at 4321 steps. Drawing the outline in
// the painter's pixels with the steps on one pixel left out measured the same when it kept
// the pixels the same, and 20-40 % less only when it moved pixels of the outline.
// Measured again on 17 Dec 2026 (Release, one core of a machine at load 4-6, medians of 5):
// 439 us at 541 steps, 1129 us at 4321. The same polygon painted by a program of its own, with
// a 25 % translucent fill as the plot's default: under the band's clip (217 rectangles, 83 000
// pixels) the fill took about 3 times what a rectangle as large as the band took under the same
// clip, and the outline about 3 times what it took under one rectangle, the band's bounds; a
// fill without any clip took as long as under the band. What the clip costs follows the
// polygon's rows, not the band: boxes of more steps and looser merging (48 rectangles, 177 000
// pixels) painted in the same time, the picture of the grid copied under it too. Drawing the
// polygon once per rectangle of the band, each with a clip of its own (0.3 us a rectangle),
// cost 10 to 30 times as much, and the outline drawn in pieces moved pixels at 4321 steps.
#include <QApplication>
#include <QGraphicsPathItem>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QStyleOptionGraphicsItem>
#include <QtMath>
#include <cmath>

#include <benchmark/benchmark.h>

#include "plot/drawingobjectruler.h"
#include "plot/graphicsruler.h"
#include "plot/graphicsview.h"
#include "plot/qgraphicsscanfillitem.h"
#include "plot/scene.h"

namespace {

struct Plot
{
    Plot()
    {
        view.setScene(&scene);
        scene.setItemIndexMethod(QGraphicsScene::NoIndex);
        scene.setBackgroundBrush(QBrush(QColor(215, 215, 215), Qt::SolidPattern));
        scene.setSceneRect(-6000, -6000, 12000, 12000);
        scene.setRanges(6000, 5000, 300, 270, 0);
        scene.addDrawingObject(&ruler);
        ruler.setEnabled(true);
        ruler.mousePressed(QPointF(0, 0), Qt::LeftButton);
        ruler.mouseMoved(QPointF(3000, 4000));
        ruler.mouseReleased(QPointF(3000, 4000), Qt::LeftButton);
        view.resize(1280, 960);
        view.show();
        QApplication::processEvents();
    }

    Scene scene;
    GraphicsView view;
    DrawingObjectRuler ruler;
};

// Zoom levels: the fitted view, a room-sized view, a close-up of the sensor and the deepest
// zoom of the buttons.
void BM_ViewportRepaint(benchmark::State& state)
{
    Plot plot;
    if (state.range(0) == 0) {
        plot.view.zoomFit();
    } else {
        plot.view.setZoomLevel(int(state.range(0)));
    }
    QImage image(plot.view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        plot.view.render(&painter, QRectF(), plot.view.viewport()->rect());
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_ViewportRepaint)
    ->Arg(0)
    ->Arg(200)
    ->Arg(2000)
    ->Arg(13000)
    ->Unit(benchmark::kMillisecond);

void BM_RulerRepaint(benchmark::State& state)
{
    GraphicsRuler ruler(GraphicsRuler::Horizontal);
    ruler.resize(1260, 20);
    ruler.setOrigin(630);
    ruler.setRulerUnit(10);
    ruler.setRulerZoom(0.1);
    ruler.setLegendUnit(QStringLiteral("m"));
    ruler.setMouseTrack(true);
    QImage image(ruler.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        ruler.render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_RulerRepaint)->Unit(benchmark::kMicrosecond);

// Argument: steps over 270 degrees.
void BM_ScanOutline(benchmark::State& state)
{
    const int steps = int(state.range(0));
    QVector<QPointF> points;
    QVector<QPointF> previous;
    QPainterPath path;
    path.moveTo(0, 0);
    for (int i = 0; i < steps; ++i) {
        const double angle = qDegreesToRadians((i - (steps - 1) / 2.0) * 270.0 / (steps - 1));
        // A room with some noise on every step, as a live scan has.
        const double distance = 3000.0 + 800.0 * std::sin(angle * 6);
        const QPointF ray(std::cos(angle), std::sin(angle));
        points << ray * (distance + (i * 7919) % 11 - 5);
        previous << ray * (distance + (i * 7919 + 104729) % 11 - 5);
        path.lineTo(points.last());
    }
    path.lineTo(0, 0);
    QGraphicsPathItem source;
    QPen pen(QColor(0, 127, 0));
    pen.setCosmetic(true);
    source.setPen(pen);
    source.setBrush(QColor(0, 255, 0));
    source.setPath(path);
    QGraphicsScanFillItem fill(&source);
    fill.pointsChanged(points);
    // The plot's fitted view of a 4 m room in a window of the main window's default size.
    const QTransform fitted = QTransform::fromScale(1, -1) * QTransform::fromScale(0.1, 0.1) *
                              QTransform().rotate(-90) * QTransform::fromTranslate(450, 400);
    QImage image(900, 800, QImage::Format_RGB32);
    // What the view repaints of it: the band where the scan before it differed.
    const QRegion band = QGraphicsScanFillItem::changedRegion(previous, points, fitted, 3);
    const QStyleOptionGraphicsItem option;
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setClipRegion(band);
        painter.setTransform(fitted);
        fill.paint(&painter, &option);
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_ScanOutline)->ArgName("steps")->Arg(541)->Arg(4321)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
