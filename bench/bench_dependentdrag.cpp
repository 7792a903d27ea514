// Dragging a point handle of an area's first region with the mouse while 15 dependent regions
// follow it, in the region editor as the user has it: the area view with one page per region
// beside the plot, every region's outline drawn on the plot, the first region's handles under
// the mouse. Each move is a real mouse event on the plot's view (the view finds the handle, the
// handle asks its delegate, the region changes, the chain of dependents follows, every outline
// and table catches up) followed by the frame it causes, painted. The first region is a polygon
// of 30 points (the most the sensor keeps as drawn) or of 1081 (a taught outline); the
// dependents are fans, each inside the one before it.
// Figures: milliseconds per mouse move (wall clock and interface-thread processor time), and how
// often the last region of the chain followed per move.
// Target: one frame (16 ms) per move at 30 and at 1081 points.
//
// Measured (release build, offscreen, 8 cores shared with a load of about 18): 4.7-5.2 ms per
// move at 30 points; 11-13 ms at 1081 points, where each region cutting its outline from its
// master's, made afresh by every follower down the chain, took 29 ms. The last region followed
// once per move.
#include <QApplication>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QStringList>
#include <cmath>

#include <benchmark/benchmark.h>

#include "areas/areaobject.h"
#include "areas/regionfactory.h"
#include "areas/regionobject.h"
#include "benchgoal.h"
#include "editor/areaview.h"
#include "editor/regionpointcontrol.h"
#include "editor/regionview.h"
#include "plot/plotareaform.h"
#include "plot/plotframe.h"
#include "plot/qgraphicsmovableitem.h"
#include "processcpu.h"

namespace {

constexpr int kDependents = 15;

QApplication& application()
{
    static int argc = 1;
    static char name[] = "bench_dependentdrag";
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

QSharedPointer<AreaObject> makeArea(RegionFactory& factory, int points)
{
    QSharedPointer<AreaObject> area(new AreaObject(nullptr, &factory));
    QPainterPath field;
    field.addEllipse(QPointF(), 10000, 10000);
    area->setFieldOfView(field);
    area->setMaxRange(10000);
    area->setSupportsDetached(true);
    area->setRegionCount(kDependents + 1);
    QString text = QStringLiteral("Area=1\n") + arcPolygon(points, 6000);
    for (int i = 0; i < kDependents; ++i) {
        text += QStringLiteral("\nType=17:Points=%1,0").arg(5000 - 200 * i);
    }
    area->setContent(text);
    area->setEnabled(true);
    return area;
}

void sendMouse(QWidget* viewport, QEvent::Type type, const QPoint& position,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, position, viewport->mapToGlobal(position),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

void BM_DragWithDependents(benchmark::State& state)
{
    application();
    const int points = int(state.range(0));
    RegionFactory factory;
    PlotAreaForm plot;
    plot.resize(980, 593);
    AreaView view;
    view.setPlotter(&plot);
    view.resize(385, 720);
    plot.show();
    view.show();
    const QSharedPointer<AreaObject> area = makeArea(factory, points);
    if (area->size() != kDependents + 1 || area->at(0)->vertexCount() != points ||
        area->last().objectCast<RegionObject>()->typeValue() != RegionType::FanType) {
        state.SkipWithError("the area was not built as meant");
        return;
    }
    view.setArea(area);
    view.tabWidget()->setCurrentIndex(0);
    QCoreApplication::processEvents();
    plot.zoomFit();
    QCoreApplication::processEvents();

    RegionView* page = view.regionView(0);
    const QVector<QGraphicsMovableItem*> handles = page->pointControl()->controls();
    const int index = points / 2;
    if (handles.size() != points) {
        state.SkipWithError("the first region's handles are not shown");
        return;
    }
    int outlinesShown = 0;
    for (int i = 0; i < area->size(); ++i) {
        outlinesShown += view.regionView(i)->regionPathView()->isVisible() ? 1 : 0;
    }
    qint64 lastFollowed = 0;
    QObject::connect(area->last().data(), &AbstractRegionObject::regionChanged,
                     [&lastFollowed] { ++lastFollowed; });

    QGraphicsView* graphics = plot.plotFrame()->view();
    QWidget* viewport = graphics->viewport();
    const QPoint press = graphics->mapFromScene(handles.at(index)->scenePos());
    sendMouse(viewport, QEvent::MouseButtonPress, press, Qt::LeftButton);
    QCoreApplication::processEvents();
    // Outward and back by a few pixels, so that every move changes the region.
    const QPointF outward =
        QPointF(handles.at(index)->scenePos()) /
        std::hypot(handles.at(index)->scenePos().x(), handles.at(index)->scenePos().y());
    const QPoint away = graphics->mapFromScene(handles.at(index)->scenePos() + outward * 300);
    int move = 0;
    const double cpu0 = threadCpuSeconds();
    for (auto _ : state) {
        const QPoint to = (move++ % 2 == 0) ? away : press;
        sendMouse(viewport, QEvent::MouseMove, to, Qt::LeftButton);
        // The frame the move causes: deferred layouts and the repaint of the plot and tables.
        QCoreApplication::processEvents();
    }
    const double cpu = threadCpuSeconds() - cpu0;
    sendMouse(viewport, QEvent::MouseButtonRelease, press, Qt::NoButton);
    QCoreApplication::processEvents();
    const double moves = double(state.iterations());
    state.counters["points"] = points;
    state.counters["dependents"] = kDependents;
    state.counters["outlines_shown"] = outlinesShown;
    state.counters["cpu_ms_per_move"] = 1e3 * cpu / moves;
    state.counters["last_follows_per_move"] = double(lastFollowed) / moves;
    view.setArea(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

BENCHMARK(BM_DragWithDependents)->Arg(30)->Arg(1081)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    return runWithGoals(argc, argv,
                        {{"BM_DragWithDependents", "wall time of a move", "", 16, " ms"}});
}
