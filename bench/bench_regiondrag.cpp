// Dragging a vertex of an area's first region while a chain of dependent regions follows it:
// the time one mouse move costs and how often the regions react to it. Dragging a vertex of a
// large polygon while the region view's four coordinate tables follow it: their models alone,
// and the tables as the user sees them, laid out and painted.
#include <QApplication>
#include <QJsonArray>
#include <QPainterPath>
#include <QtMath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "areas/areaobject.h"
#include "areas/regionfactory.h"
#include "areas/regiongeometry.h"
#include "areas/regionobject.h"
#include "editor/controlstable.h"
#include "editor/sectionstablemodel.h"

namespace {

// Areas, regions and tables are QObjects; one application object serves them all, drawing
// offscreen unless told otherwise.
QApplication& application()
{
    static int argc = 1;
    static char name[] = "bench_regiondrag";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static QApplication app(argc, argv);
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

// A taught outline around the sensor: `count` points over 270 degrees, 2.5 to 3.5 m away.
QVector<QPoint> taughtOutline(int count)
{
    QVector<QPoint> points;
    points.reserve(count);
    for (int i = 0; i < count; ++i) {
        const double angle = -45.0 + 270.0 * i / count;
        const double distance = 3000.0 + 500.0 * qSin(qDegreesToRadians(7.0 * angle));
        points.append(roundPoint(polarToPoint(distance, angle)));
    }
    return points;
}

// The region view's four tables: points and sections, each in Cartesian and polar form, with
// the plot turned so that every shown value is computed.
struct TablesFixture
{
    explicit TablesFixture(int count)
    {
        application();
        region.setMaxRange(10000);
        region.setRangeResolution(1);
        region.setPoints(taughtOutline(count));
        region.sanitizeAllPoints();
        region.setContinuousOperation(true);
        ControlsTableModel* models[] = {&xy, &polar, &sectionsXy, &sectionsPolar};
        for (ControlsTableModel* model : models) {
            model->setRegion(&region);
            model->setRotation(30.0);
        }
        polar.setCoordinateType(ControlsTableModel::PolarCoordinate);
        sectionsPolar.setCoordinateType(ControlsTableModel::PolarCoordinate);
        dragged = count / 2;
        start = region.pointAt(dragged);
    }

    // To and fro by a millimetre, so that every move changes the region.
    void move(int step) { region.moveVertex(dragged, start + QPoint(step % 2, 0)); }

    RegionObject region;
    ControlsTableModel xy;
    ControlsTableModel polar;
    SectionsTableModel sectionsXy;
    SectionsTableModel sectionsPolar;
    int dragged = 0;
    QPoint start;
};

// The models reset at every move; a view then reads what it shows. Reading every cell of all
// four is the most any view can ask.
void BM_DragWithTableModels(benchmark::State& state)
{
    TablesFixture fixture(int(state.range(0)));
    const ControlsTableModel* models[] = {&fixture.xy, &fixture.polar, &fixture.sectionsXy,
                                          &fixture.sectionsPolar};
    int move = 0;
    for (auto _ : state) {
        fixture.move(move++);
        for (const ControlsTableModel* model : models) {
            const int rows = model->rowCount();
            for (int row = 0; row < rows; ++row) {
                for (int column = 0; column < ControlsTableModel::ColumnCount; ++column) {
                    benchmark::DoNotOptimize(model->data(model->index(row, column)));
                }
            }
        }
    }
    state.counters["points"] = double(fixture.region.vertexCount());
}
BENCHMARK(BM_DragWithTableModels)->Arg(30)->Arg(300)->Arg(1081)->Unit(benchmark::kMicrosecond);

// The same drag with the four tables on screen in the region view's dock: the models reset,
// the tables keep their current row, size their label column and paint what is visible.
void BM_DragWithTables(benchmark::State& state)
{
    TablesFixture fixture(int(state.range(0)));
    ControlsTableModel* models[] = {&fixture.xy, &fixture.polar, &fixture.sectionsXy,
                                    &fixture.sectionsPolar};
    std::vector<std::unique_ptr<ControlsTable>> tables;
    for (ControlsTableModel* model : models) {
        tables.emplace_back(new ControlsTable);
        tables.back()->setModel(model);
        tables.back()->setRegion(&fixture.region);
        tables.back()->resize(385, 260);
        tables.back()->show();
        tables.back()->setCurrentIndex(model->index(model->rowCount() / 2, 0));
    }
    QApplication::processEvents();
    int move = 0;
    for (auto _ : state) {
        fixture.move(move++);
        // The tables' deferred layout and their paint, as the next frame would run them.
        QApplication::processEvents();
    }
    state.counters["points"] = double(fixture.region.vertexCount());
}
BENCHMARK(BM_DragWithTables)->Arg(30)->Arg(300)->Arg(1081)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
