// The data table in the real main window, fed with live scans of the emulated model with the
// most steps (the "round" model: 1440 steps, distances and levels) the way the measurement
// dispatch feeds it: the live plot draws every scan, and the window passes it to the table
// only while the table's dock is shown. Both variants run the same scans (the same step count
// each time, so the table's model announces its cells changed and never resets):
// - the table's dock hidden: the baseline, the live plot alone;
// - the table's dock shown: the table's update and the repaint of its visible rows on top.
// Reported per scan: interface-thread CPU and the share of a core at the sensor's 40 scans a
// second; `resets` counts model resets in the measured scans and must stay 0.
// SKARNEL_BENCH_MODEL names another emulated model or a model file.
//
// Figures of one run in the sanitized debug build (ASan and UBSan, offscreen, 8 cores shared
// with other builds, load about 4), "round" model, 1440 steps with levels; a release build is
// several times faster:
//   dock hidden:   5.5 ms per scan, 22 % of a core at 40/s (the live plot alone)
//   dock shown:   11.5 ms per scan, 46 % of a core at 40/s; the table's share about 6 ms
//   no model reset in any measured scan, every scan repainted
#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QEventLoop>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include "app/applicationdirectory.h"
#include "app/mainwindow.h"
#include "benchgoal.h"
#include "collectedscans.h"
#include "plot/graphicsview.h"
#include "plot/plotframe.h"
#include "plot/tablearea.h"
#include "processcpu.h"
#include "sensor/kivdevice.h"
#include "sensor/measurementresponse.h"
#include "sensor/qzelethernetconnection.h"
#include "support/emulatorprocess.h"
#include "ui_mainwindow.h"

namespace {

constexpr int kSensorRate = 40;

}  // namespace

/// Reaches the window's dispatch side of the data table as the measurement dispatch does.
class MainWindowDataTableBench
{
public:
    MainWindowDataTableBench(int maxRange, bool tableShown)
    {
        window.resize(1117, 809);
        window.show();
        window.welcomeDialog.hide();
        window.measurementPlotWidget.setMaxRange(maxRange);
        window.plotter->setSensorMaxRange(maxRange);
        window.ui->actionData_table->setChecked(tableShown);
        window.plotter->zoomFit();
        window.plotter->plotFrame()->view()->viewport()->installEventFilter(&plotPaints);
        window.tableViewWidget->table()->viewport()->installEventFilter(&tablePaints);
        QApplication::processEvents();
    }

    void show(const MeasurementResponse& scan)
    {
        window.measurementPlotWidget.updateMeasurement(scan);
        window.showScanInDataViews(scan);
    }

    /// Runs events until the visible views have repainted; false when one did not.
    bool waitForRepaint(bool tableShown)
    {
        const qint64 plotBefore = plotPaints.paints;
        const qint64 tableBefore = tablePaints.paints;
        const auto done = [&] {
            return plotPaints.paints > plotBefore &&
                   (!tableShown || tablePaints.paints > tableBefore);
        };
        for (int round = 0; round < 20 && !done(); ++round) {
            QApplication::processEvents();
        }
        return done();
    }

    const QAbstractItemModel* tableModel() const
    {
        return window.tableViewWidget->table()->model();
    }

private:
    MainWindow window;
    PaintCounter plotPaints;
    PaintCounter tablePaints;
};

namespace {

// Argument: the table's dock shown (1) or hidden (0).
void BM_MainWindowDataTable(benchmark::State& state)
{
    const bool tableShown = state.range(0) != 0;
    const CollectedScans* scans = collectedScans(state);
    if (!scans) {
        return;
    }
    MainWindowDataTableBench bench(scans->maxRange, tableShown);
    // The first scans size the table; what follows is the steady state.
    for (const MeasurementResponse& scan : scans->scans) {
        bench.show(scan);
        bench.waitForRepaint(tableShown);
    }

    int resets = 0;
    QObject::connect(bench.tableModel(), &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    int next = 0;
    qint64 shown = 0;
    qint64 unpainted = 0;
    const double cpu0 = threadCpuSeconds();
    for (auto _ : state) {
        bench.show(scans->scans.at(next));
        next = (next + 1) % scans->scans.size();
        if (!bench.waitForRepaint(tableShown)) {
            ++unpainted;
        }
        ++shown;
    }
    const double cpu = threadCpuSeconds() - cpu0;
    state.counters["steps"] = scans->steps;
    state.counters["resets"] = double(resets);
    state.counters["unpainted"] = double(unpainted);
    state.counters["table_rows"] = double(bench.tableModel()->rowCount());
    if (shown > 0) {
        const double perScan = cpu / double(shown);
        state.counters["gui_us_per_scan"] = 1e6 * perScan;
        state.counters["core_pct_at_40_per_s"] = 100.0 * perScan * kSensorRate;
    }
}
BENCHMARK(BM_MainWindowDataTable)
    ->ArgNames({"table"})
    ->Arg(0)
    ->Arg(1)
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
    // The window keeps its state in the user's settings file and reads its profiles beside the
    // program; a benchmark touches neither.
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tavrin"));
    QCoreApplication::setApplicationName(QStringLiteral("Skarnel"));
    setApplicationDirectory(home.path());
    benchmark::Initialize(&argc, argv);
    GoalReporter reporter(
        {{"BM_MainWindowDataTable", "model resets in the measured scans", "resets", 0, ""}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    tellKeptGoals();
    benchmark::Shutdown();
    return 0;
}
