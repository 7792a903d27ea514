// One step of dragging a point handle on the plot: the snap, the region's edit and every item
// over the region following the change (handles, outline, centre handle).
//
// Measured (release build, shared 8-core machine at a load of about 20): 29 us per move at 30
// points, 0.26 ms at 300, 2.1 to 2.8 ms at 1081; the cost grows with the points, as every handle
// is visited after each change.
// Target: under 5 ms per move at 1081 points, well inside one frame (16 ms).
#include <QApplication>
#include <QGraphicsScene>
#include <cmath>

#include <benchmark/benchmark.h>

#include "areas/areaobject.h"
#include "areas/regionfactory.h"
#include "areas/regionobject.h"
#include "benchgoal.h"
#include "editor/regioncentercontrol.h"
#include "editor/regionpathview.h"
#include "editor/regionpointcontrol.h"
#include "editor/regionsectionsview.h"

namespace {

// Graphics items and cursors need the GUI application; no screen is needed.
QApplication& application()
{
    static int argc = 1;
    static char name[] = "bench_handledrag";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static QApplication app(argc, argv);
    return app;
}

// A polygon of `count` points on an arc ahead of the sensor, edited on a scene as the area
// editor shows it.
struct HandleDragFixture
{
    explicit HandleDragFixture(int count)
        : area(nullptr, &factory)
    {
        QPainterPath field;
        field.addEllipse(QPointF(), 10000, 10000);
        area.setFieldOfView(field);
        area.setMaxRange(10000);
        area.setSupportsDetached(true);
        area.setRegionCount(1);
        QStringList points;
        for (int i = 0; i < count - 1; ++i) {
            const double angle = M_PI * (0.1 + 0.8 * i / (count - 2));
            // The polygon kind closes the outline with its centre point: count points in all.
            points.append(QStringLiteral("%1,%2")
                              .arg(qRound(-5000 * std::cos(angle)))
                              .arg(qRound(5000 * std::sin(angle))));
        }
        area.setContent(QStringLiteral("Area=1\nType=3:Points=") + points.join(QLatin1Char('|')));
        region = qobject_cast<RegionObject*>(area.at(0).data());
        for (QGraphicsItem* item : QVector<QGraphicsItem*>{&path, &lines, &handles, &centre}) {
            scene.addItem(item);
        }
        path.setRegion(region);
        path.setActive(true);
        lines.setRegion(region);
        handles.setRegion(region);
        centre.setRegion(region);
    }

    ~HandleDragFixture()
    {
        for (QGraphicsItem* item : QVector<QGraphicsItem*>{&path, &lines, &handles, &centre}) {
            scene.removeItem(item);
        }
    }

    // First: the scene and the items below need the application.
    QApplication& app = application();
    RegionFactory factory;
    AreaObject area;
    RegionObject* region = nullptr;
    QGraphicsScene scene;
    RegionPathView path;
    RegionSectionsView lines;
    RegionPointControl handles;
    RegionCenterControl centre;
};

void BM_HandleDrag(benchmark::State& state)
{
    HandleDragFixture fixture(int(state.range(0)));
    const int index = fixture.region->vertexCount() / 2;
    const QPointF start(fixture.region->pointAt(index));
    const QPointF outward = start / std::hypot(start.x(), start.y());
    RegionDelegate* delegate = fixture.handles.delegate();
    int move = 0;
    for (auto _ : state) {
        // To and fro, so that every move changes the region.
        const double step = 2.0 + (move++ % 2) * 3.0;
        delegate->itemMoved(index, start + outward * step, true, false, false, false);
    }
    fixture.region->setContinuousOperation(false);
    state.counters["points"] = fixture.region->vertexCount();
}
BENCHMARK(BM_HandleDrag)->Arg(30)->Arg(300)->Arg(1081)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    return runWithGoals(
        argc, argv,
        {{"BM_HandleDrag/1081", "processor time of a move at 1081 points", "", 5, " ms", true}});
}
