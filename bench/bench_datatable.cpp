// The data table page fed with live scans of the emulated model with the most steps (the
// "round" model: 1440 steps, distances and levels), at the main window's default size with the
// plot in the middle and the table docked at the right:
// - the live plot alone, the table's dock hidden (the main window then does not pass it the
//   scan): the baseline;
// - the live plot with the table's dock visible: every scan also updates the table (the same
//   step count each time, so the model announces its cells changed and never resets) and the
//   visible rows are repainted;
// - the table alone, visible, to see its own share.
// Reported per scan: interface-thread CPU and the share of a core at the sensor's 40 scans a
// second; `resets` counts model resets in the measured scans and must stay 0.
// SKARNEL_BENCH_MODEL names another emulated model or a model file.
//
// Figures of one run in the sanitized debug build (ASan and UBSan, offscreen, 8 cores shared
// with a load of about 17), "round" model, 1440 steps with levels; a release build is several
// times faster:
//   plot alone, table's dock hidden:   7.3 ms per scan, 29 % of a core at 40/s
//   plot and table:                   20.9 ms per scan, 84 % of a core at 40/s
//   table alone:                       6.9 ms per scan, 28 % of a core at 40/s; its update
//                                      50 us, the rest the step column's fit to its contents
//                                      and the repaint of the visible rows
//   no model reset in any measured scan
#include <QApplication>
#include <QDockWidget>
#include <QEventLoop>
#include <QMainWindow>
#include <QStandardPaths>
#include <QTimer>

#include <benchmark/benchmark.h>

#include "benchgoal.h"
#include "collectedscans.h"
#include "plot/measurementplotwidget.h"
#include "plot/plotareaform.h"
#include "plot/plotframe.h"
#include "plot/tablearea.h"
#include "plot/tableareaform.h"
#include "processcpu.h"
#include "sensor/kivdevice.h"
#include "sensor/measurementresponse.h"
#include "sensor/qzelethernetconnection.h"
#include "support/emulatorprocess.h"

namespace {

constexpr int kSensorRate = 40;
constexpr int kWindowWidth = 1117;
constexpr int kWindowHeight = 809;
// The data table dock's width in the main window's default layout.
constexpr int kDockWidth = 385;

/// The main window's default size: the plot in the middle, the data table docked at the right.
struct Window
{
    Window(int maxRange, bool plotVisible, bool tableVisible)
    {
        panel->addItem(plot.itemGroup(), PlotAreaForm::MeasurementItemType);
        panel->setSensorMaxRange(maxRange);
        panel->setAreaMaxRange(maxRange);
        panel->setSensorOpening(270);
        plot.setMaxRange(maxRange);
        panel->setVisible(plotVisible);
        window.setCentralWidget(panel);
        dock->setObjectName(QStringLiteral("dataTableDock"));
        dock->setWidget(table);
        window.addDockWidget(Qt::RightDockWidgetArea, dock);
        window.resizeDocks({dock}, {kDockWidth}, Qt::Horizontal);
        dock->setVisible(tableVisible);
        window.resize(kWindowWidth, kWindowHeight);
        window.show();
        panel->zoomFit();
        panel->plotFrame()->view()->viewport()->installEventFilter(&plotPaints);
        table->table()->viewport()->installEventFilter(&tablePaints);
        QApplication::processEvents();
    }
    ~Window() { panel->removeItem(plot.itemGroup()); }

    /// Runs events until the visible views have repainted; false when one did not.
    bool waitForRepaint(bool plotShown, bool tableShown)
    {
        const qint64 plotBefore = plotPaints.paints;
        const qint64 tableBefore = tablePaints.paints;
        const auto done = [&] {
            return (!plotShown || plotPaints.paints > plotBefore) &&
                   (!tableShown || tablePaints.paints > tableBefore);
        };
        for (int round = 0; round < 20 && !done(); ++round) {
            QApplication::processEvents();
        }
        return done();
    }

    MeasurementPlotWidget plot;
    QMainWindow window;
    PlotAreaForm* panel = new PlotAreaForm;
    QDockWidget* dock = new QDockWidget(QStringLiteral("Data table"));
    TableAreaForm* table = new TableAreaForm;
    PaintCounter plotPaints;
    PaintCounter tablePaints;
};

// Arguments: the live plot shown (1) or not (0); the table's dock shown (1) or hidden (0).
void BM_DataTable(benchmark::State& state)
{
    const bool plotShown = state.range(0) != 0;
    const bool tableShown = state.range(1) != 0;
    const CollectedScans* scans = collectedScans(state);
    if (!scans) {
        return;
    }
    Window window(scans->maxRange, plotShown, tableShown);
    const auto show = [&](const MeasurementResponse& scan) {
        if (plotShown) {
            window.plot.updateMeasurement(scan);
        }
        // As the main window's dispatch does: a hidden dock is not passed the scan.
        if (tableShown) {
            window.table->updateMeasurement(scan);
        }
    };
    // The first scans size the table; what follows is the steady state.
    for (const MeasurementResponse& scan : scans->scans) {
        show(scan);
        window.waitForRepaint(plotShown, tableShown);
    }

    int resets = 0;
    QObject::connect(window.table->table()->model(), &QAbstractItemModel::modelReset,
                     [&resets] { ++resets; });
    int next = 0;
    qint64 shown = 0;
    qint64 unpainted = 0;
    double updateCpu = 0;
    const double cpu0 = threadCpuSeconds();
    for (auto _ : state) {
        const double start = threadCpuSeconds();
        show(scans->scans.at(next));
        updateCpu += threadCpuSeconds() - start;
        next = (next + 1) % scans->scans.size();
        if (!window.waitForRepaint(plotShown, tableShown)) {
            ++unpainted;
        }
        ++shown;
    }
    const double cpu = threadCpuSeconds() - cpu0;
    state.counters["steps"] = scans->steps;
    state.counters["resets"] = double(resets);
    state.counters["unpainted"] = double(unpainted);
    if (shown > 0) {
        const double perScan = cpu / double(shown);
        state.counters["gui_us_per_scan"] = 1e6 * perScan;
        state.counters["core_pct_at_40_per_s"] = 100.0 * perScan * kSensorRate;
        // The rest of the time per scan is the repaint.
        state.counters["update_us_per_scan"] = 1e6 * updateCpu / double(shown);
    }
}
BENCHMARK(BM_DataTable)
    ->ArgNames({"plot", "table"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (qEnvironmentVariableIsEmpty("SKARNEL_EMULATOR")) {
        qputenv("SKARNEL_EMULATOR", SKARNEL_EMULATOR_PATH);
    }
    QApplication app(argc, argv);
    // The live plot keeps its colours in the user's settings file; a benchmark must not.
    QStandardPaths::setTestModeEnabled(true);
    benchmark::Initialize(&argc, argv);
    GoalReporter reporter(
        {{"BM_DataTable", "model resets in the measured scans", "resets", 0, ""}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    tellKeptGoals();
    benchmark::Shutdown();
    return 0;
}
