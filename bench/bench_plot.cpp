// Cost of one plot repaint: the view repaints its whole viewport on every change, and the
// scene paints field, grids and axes behind the items each time.
#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include "plot/drawingobjectruler.h"
#include "plot/graphicsruler.h"
#include "plot/graphicsview.h"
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
