// Paste into a coordinate table against the number of lines: a polygon table filled through the
// table's own Paste from the clipboard (every line a point), and texts the table refuses (more
// rows than it takes, a text longer than it reads), with the time per line so that the growth
// shows. Before, a polygon took 0.12 / 0.44 / 1.48 / 4.97 s for 1000 / 2000 / 4000 / 8000 lines
// (sanitized) and a million lines did not finish.
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QStringList>
#include <cmath>

#include <benchmark/benchmark.h>

#include "areas/areaobject.h"
#include "areas/regionfactory.h"
#include "areas/regionobject.h"
#include "benchmarkstart.h"
#include "editor/controlstable.h"
#include "editor/controlstablemodel.h"
#include "support/scripteduserdialogs.h"

namespace {

/// A polygon of an area as a sensor with a 30 m range gives it, in a table with scripted boxes.
struct PasteRig
{
    PasteRig()
    {
        QPainterPath field;
        field.addEllipse(QPointF(), 30000, 30000);
        area->setFieldOfView(field);
        area->setMaxRange(30000);
        area->setRegionCount(1);
        area->setContent(QStringLiteral("Area=1\nType=3:Points=-800,3000|1200,2500|400,900"));
        table.setDialogs(&dialogs);
        table.setModel(&model);
        table.setRegion(area->at(0).data());
        table.setCoordinateType(ControlsTableModel::CartesianCoordinate);
    }

    RegionFactory factory;
    QSharedPointer<AreaObject> area = QSharedPointer<AreaObject>::create(nullptr, &factory);
    ControlsTableModel model;
    ScriptedUserDialogs dialogs;
    ControlsTable table;
};

/// `lines` points on an arc ahead of the sensor, one a line.
QString arcText(int lines)
{
    QStringList rows;
    rows.reserve(lines);
    for (int i = 0; i < lines; ++i) {
        const double angle = 3.14159265 * (0.1 + 0.8 * i / qMax(1, lines - 1));
        rows << QStringLiteral("%1,%2")
                    .arg(qRound(-5000 * std::cos(angle)))
                    .arg(qRound(5000 * std::sin(angle)));
    }
    return rows.join(QLatin1Char('\n'));
}

void paste(benchmark::State& state, const QString& text, int expectedBoxes)
{
    PasteRig rig;
    QGuiApplication::clipboard()->setText(text);
    double seconds = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        rig.table.paste();
        seconds += double(timer.nsecsElapsed()) / 1e9;
    }
    const int boxes = rig.dialogs.requests().size();
    if (boxes != expectedBoxes * int(state.iterations())) {
        state.SkipWithError("the paste did not end as it should");
    }
    const double lines = double(text.count(QLatin1Char('\n')) + 1);
    state.counters["lines"] = lines;
    state.counters["points"] = rig.area->at(0)->vertexCount();
    state.counters["us_per_line"] = seconds * 1e6 / double(state.iterations()) / lines;
}

void BM_PastePolygon(benchmark::State& state)
{
    paste(state, arcText(int(state.range(0))), 0);
}

void BM_PasteRefusedRows(benchmark::State& state)
{
    // More rows than any table takes: counted, not read.
    paste(state, QStringLiteral("100,100\n").repeated(int(state.range(0))), 1);
}

void BM_PasteRefusedLength(benchmark::State& state)
{
    // A million lines, and one line of 64 MB: longer than any table, refused unread.
    const QString text = state.range(0) == 0 ? QStringLiteral("100,100\n").repeated(1000000)
                                             : QString(64 << 20, QLatin1Char('1'));
    paste(state, text, 1);
}

}  // namespace

int main(int argc, char** argv)
{
    preferOffscreenPlatform();
    QApplication app(argc, argv);
    if (!takeBenchmarkArguments(&argc, argv)) {
        return 1;
    }
    benchmark::RegisterBenchmark("BM_PastePolygon", BM_PastePolygon)
        ->Arg(1000)
        ->Arg(2000)
        ->Arg(4000)
        ->Arg(8000)
        ->Arg(16000)
        ->Arg(65536)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_PasteRefusedRows", BM_PasteRefusedRows)
        ->Arg(70000)
        ->Arg(120000)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_PasteRefusedLength", BM_PasteRefusedLength)
        ->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
