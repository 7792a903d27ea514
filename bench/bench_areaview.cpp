// Switching the edited area in the region editor: from the call until its tabs, handles and
// tables are up to date, for the largest area the emulated sensors allow (three regions, all
// filled, the first a polygon of 1081 points) and, for scale, for one of 30 points. The two
// areas of a pair are shown by turns, as a user stepping through the area list would.
//
// Measured (sanitized debug build, shared 8-core machine under load): 67 ms wall, 22 ms CPU per
// switch at 30 points; 82 ms wall, 27 ms CPU at 1081. Most of it is laying out and filling the
// three pages, not the 1081 points.
// Target: under 100 ms wall per switch for the largest area, so that stepping through the area
// list with the arrow keys keeps up.
#include <QApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <cmath>

#include <benchmark/benchmark.h>

#include "areas/areaobject.h"
#include "areas/regionfactory.h"
#include "benchgoal.h"
#include "editor/areaview.h"
#include "plot/plotareaform.h"

namespace {

QApplication& application()
{
    static int argc = 1;
    static char name[] = "bench_areaview";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static QApplication app(argc, argv);
    return app;
}

/// A polygon of `count` points on an arc of `radius` ahead of the sensor, as region text.
QString arcPolygon(int count, int radius)
{
    QStringList points;
    for (int i = 0; i < count - 1; ++i) {
        // The polygon kind closes the outline with its centre point: count points in all.
        const double angle = M_PI * (0.1 + 0.8 * i / (count - 2));
        points.append(QStringLiteral("%1,%2")
                          .arg(qRound(-radius * std::cos(angle)))
                          .arg(qRound(radius * std::sin(angle))));
    }
    return QStringLiteral("Type=3:Points=") + points.join(QLatin1Char('|'));
}

QSharedPointer<AreaObject> makeArea(RegionFactory& factory, int id, int points)
{
    QSharedPointer<AreaObject> area(new AreaObject(nullptr, &factory));
    QPainterPath field;
    field.addEllipse(QPointF(), 10000, 10000);
    area->setFieldOfView(field);
    area->setMaxRange(10000);
    area->setSupportsDetached(true);
    area->setRegionCount(3);
    area->setContent(
        QStringLiteral("Area=%1\n%2\n%3\n%4")
            .arg(id)
            .arg(arcPolygon(points, 6000), arcPolygon(30, 4000), arcPolygon(30, 2000)));
    area->setEnabled(true);
    return area;
}

void switchAreas(benchmark::State& state)
{
    RegionFactory factory;
    PlotAreaForm plot;
    plot.resize(980, 593);
    AreaView view;
    view.setPlotter(&plot);
    view.resize(385, 720);
    plot.show();
    view.show();
    const int points = int(state.range(0));
    const QSharedPointer<AreaObject> areas[] = {makeArea(factory, 1, points),
                                                makeArea(factory, 2, points)};
    if (areas[0]->size() != 3 || areas[0]->at(0)->vertexCount() != points) {
        state.SkipWithError("the area was not built as meant");
        return;
    }
    view.setArea(areas[1]);
    QCoreApplication::processEvents();
    int turn = 0;
    QElapsedTimer wall;
    wall.start();
    for (auto _ : state) {
        view.setArea(areas[turn]);
        // Layouts and the tables' geometry are brought up to date by posted events.
        QCoreApplication::processEvents();
        // Outside a running event loop nothing carries out deleteLater: the pages' script
        // engines, replaced at every switch, would pile up and be reported as leaks at exit.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        turn = 1 - turn;
    }
    const double perSwitchMs =
        double(wall.nsecsElapsed()) / 1e6 / double(qMax<qint64>(1, state.iterations()));
    if (points > 1000) {
        keepAtMost("wall time of an area switch at " + std::to_string(points) + " points",
                   perSwitchMs, 100, " ms", 1);
    }
    view.setArea(nullptr);
}

void BM_SwitchArea(benchmark::State& state)
{
    application();
    switchAreas(state);
    // The views are gone now; what they handed to deleteLater goes with them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

BENCHMARK(BM_SwitchArea)->Arg(30)->Arg(1081)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    tellKeptGoals();
    benchmark::Shutdown();
    return 0;
}
