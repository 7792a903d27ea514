// Dragging a vertex of an area's first region while a chain of dependent regions follows it:
// the time one mouse move costs and how often the regions react to it.
#include <QCoreApplication>
#include <QJsonArray>
#include <QPainterPath>

#include <benchmark/benchmark.h>

#include "areas/areaobject.h"
#include "areas/regionfactory.h"
#include "areas/regionobject.h"

namespace {

// Areas and regions are QObjects; one application object serves them all.
QCoreApplication& application()
{
    static int argc = 1;
    static char name[] = "bench_regiondrag";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// A polygon ahead of the sensor followed by fans, each depending on the region before it; the
// largest areas a sensor takes have 15 regions behind the first.
struct DragFixture
{
    explicit DragFixture(int dependents)
        : area(nullptr, &factory)
    {
        application();
        QPainterPath field;
        field.addRect(-10000, -10000, 20000, 20000);
        area.setMaxRange(10000);
        area.setFieldOfView(field);
        area.setRegionCount(dependents + 1);
        QString text = QStringLiteral("Area=1\nType=3:Points=-1500,2000|0,3500|1500,2000|0,0");
        for (int i = 0; i < dependents; ++i) {
            text += QStringLiteral("\nType=17:Points=0,%1").arg(3000 - 100 * i);
        }
        area.setContent(text);
        for (int i = 0; i < area.size(); ++i) {
            QObject::connect(area.at(i).data(), &AbstractRegionObject::regionChanged,
                             [this] { ++reactions; });
        }
        QObject::connect(area.last().data(), &AbstractRegionObject::regionChanged,
                         [this] { ++lastReactions; });
        first = qobject_cast<RegionObject*>(area.at(0).data());
        // The plot marks a drag like this, so that the area records no undo step per move.
        first->setContinuousOperation(true);
    }

    RegionFactory factory;
    AreaObject area;
    RegionObject* first = nullptr;
    qint64 reactions = 0;
    qint64 lastReactions = 0;
};

void BM_DragFirstVertex(benchmark::State& state)
{
    const int dependents = int(state.range(0));
    DragFixture fixture(dependents);
    int move = 0;
    for (auto _ : state) {
        // To and fro by a millimetre, so that every move changes the region.
        fixture.first->moveVertex(1, QPoint(3500 + (move++ % 2), 0));
    }
    const double moves = double(state.iterations());
    state.counters["dependents"] = dependents;
    state.counters["reactions per move"] = double(fixture.reactions) / moves;
    state.counters["last region's reactions per move"] = double(fixture.lastReactions) / moves;
}
BENCHMARK(BM_DragFirstVertex)->Arg(3)->Arg(15)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
