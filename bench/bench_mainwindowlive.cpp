// The live scan through the whole main window: the window connected to the emulator over TCP in
// monitoring mode, every scan decoded and dispatched on the interface thread to the I/O monitor,
// the output beeper, the area list and the plot, as a user sees it. Beside bench_liveplot, which
// drives the plot alone: run both and compare.
// - the sensor's 40 scans a second and the emulator at its fastest (a 1 ms period), with the
//   worker streaming (prioritised recording, as the application settings offer it);
// - the emulator at its fastest with the worker's default polling, which paces itself.
// Figures: scans received from the worker and drawn per second, repaints of the plot per second,
// interface-thread processor time per scan and in percent of a core, and the scans still queued
// for the interface thread at the end (and the most seen at once): a queue that grows means the
// window cannot keep up and the live view falls behind.
//
// Figures of one run (release build, "full" model of 541 steps, offscreen, 8 cores shared with
// a load of about 9), beside bench_liveplot's plot alone in the same conditions:
//   40 scans/s, window:  40 received, 40 drawn, 40 repaints per second; 2.4 ms of the interface
//                        thread per scan (9.6 % of a core); at most 1 scan queued, none at the end
//   40 scans/s, plot:    40 drawn, 40 repaints per second; 2.3 ms per scan (9.3 % of a core)
//   1 ms period, window: 980-1000 received and 990-1010 drawn per second, 230-250 repaints per
//                        second; 480-490 us per scan (48 % of a core); 27-105 scans queued at
//                        most, 12-15 at the end: a short queue that does not grow
//   1 ms period, plot:   1000 drawn, 320 repaints per second; 456 us per scan (46 % of a core)
//   polling, 1 ms period: as streaming; the worker's cycle does not hold the emulator back here.
// The dispatch, the I/O monitor and the area list add about 0.1 ms (40/s) and 30 us (fastest)
// per scan to the plot's own cost; the repaint stays the larger part.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QStandardPaths>
#include <QTimer>
#include <atomic>
#include <memory>

#include <benchmark/benchmark.h>

#include "app/applicationdirectory.h"
#include "app/mainwindow.h"
#include "plot/plotframe.h"
#include "processcpu.h"
#include "sensor/kivinformation.h"
#include "sensor/measurementworker.h"
#include "support/emulatorprocess.h"
#include "support/fakeplatform.h"
#include "support/scripteduserdialogs.h"
#include "ui_mainwindow.h"

namespace {

constexpr int kSensorRate = 40;
constexpr int kWindowWidth = 1117;
constexpr int kWindowHeight = 809;

void waitMs(int millis)
{
    QEventLoop loop;
    QTimer::singleShot(millis, &loop, &QEventLoop::quit);
    loop.exec();
}

/// Counts the plot view's repaints.
class PaintCounter : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return false;
    }

    qint64 paints = 0;
};

struct Figures
{
    qint64 received = 0;
    qint64 handled = 0;
    qint64 drawn = 0;
    qint64 paints = 0;
    double seconds = 0;
    double guiCpu = 0;
    qint64 queuedAtEnd = 0;
    qint64 queuedMost = 0;
    int steps = 0;
};

}  // namespace

/// The main window on the emulator, measured from outside through the members it shares with
/// its tests.
class LiveMainWindowBench
{
public:
    bool stream(const QString& period, bool continuous, int millis, Figures* figures,
                QString* error);

private:
    /// What the sensor's capabilities give the plot once it is connected.
    static void applyCapabilities(MainWindow& window);
};

void LiveMainWindowBench::applyCapabilities(MainWindow& window)
{
    KivInformation* information = window.device.getInformation(false);
    window.measurementPlotWidget.setMaxRange(double(information->maxRange()));
    window.plotter->setSensorMaxRange(int(information->maxRange()));
    window.plotter->setAreaMaxRange(int(information->maxRange()));
    window.plotter->setSensorOpening(information->fieldOfView());
    window.plotter->zoomFit();
}

bool LiveMainWindowBench::stream(const QString& period, bool continuous, int millis,
                                 Figures* figures, QString* error)
{
    EmulatorProcess emulator;
    if (!emulator.start(EmulatorProcess::Tcp, QStringLiteral("full"),
                        {QStringLiteral("--scan-period"), period})) {
        *error = emulator.errorString();
        return false;
    }
    FakePlatform platform;
    ScriptedUserDialogs dialogs;
    MainWindow window(platform.services());
    window.setDialogs(&dialogs);
    window.resize(kWindowWidth, kWindowHeight);
    window.show();
    window.setPrioritizeRecording(continuous);
    window.connectToEthernetSensor("127.0.0.1", emulator.port());
    MeasurementWorker* worker = window.device.measurementWorker();
    if (!window.device.isConnected() || !window.ui->actionMonitoring->isChecked()) {
        *error = QStringLiteral("the window did not connect in monitoring mode");
        return false;
    }
    applyCapabilities(window);
    PaintCounter counter;
    window.plotter->plotFrame()->view()->viewport()->installEventFilter(&counter);

    std::atomic<qint64> received{0};
    qint64 handled = 0;
    qint64 drawn = 0;
    qint64 queuedMost = 0;
    // Handed on by the worker, on its own thread, right after each scan.
    QObject::connect(
        worker, QOverload<QString, qlonglong>::of(&MeasurementWorker::performance), worker,
        [&](const QString& id, qlonglong) {
            if (id == QLatin1String("Meaurement size")) {
                received.fetch_add(1);
            }
        },
        Qt::DirectConnection);
    // Queued behind the window's own connection: runs right after the window took the scan.
    QObject receiver;
    QObject::connect(worker, &MeasurementWorker::measurementAvailable, &receiver,
                     [&](const QZelProtocolTransaction&) {
                         ++handled;
                         queuedMost = std::max(queuedMost, received.load() - handled);
                     });
    QObject::connect(&window.measurementPlotWidget,
                     QOverload<const QString&, qlonglong>::of(&MeasurementPlotWidget::performance),
                     &receiver, [&](const QString& id, qlonglong) {
                         if (id == QLatin1String("Meas Plot update")) {
                             ++drawn;
                         }
                     });

    // The stream has settled and the pooled plot items are made before counting starts.
    waitMs(500);
    const qint64 received0 = received.load();
    const qint64 handled0 = handled;
    const qint64 drawn0 = drawn;
    const qint64 paints0 = counter.paints;
    queuedMost = 0;
    const double cpu0 = threadCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    waitMs(millis);
    figures->seconds = double(wall.nsecsElapsed()) * 1e-9;
    figures->guiCpu = threadCpuSeconds() - cpu0;
    figures->received = received.load() - received0;
    figures->handled = handled - handled0;
    figures->drawn = drawn - drawn0;
    figures->paints = counter.paints - paints0;
    figures->queuedAtEnd = received.load() - handled;
    figures->queuedMost = queuedMost;
    const Converter converter = window.device.getConverter();
    figures->steps = converter.lastStep - converter.firstStep + 1;
    worker->stopMeasurement();
    return true;
}

namespace {

void report(benchmark::State& state, const Figures& f)
{
    state.counters["steps"] = f.steps;
    state.counters["received_per_s"] = double(f.received) / f.seconds;
    state.counters["drawn_per_s"] = double(f.drawn) / f.seconds;
    state.counters["x_sensor_rate"] = double(f.drawn) / f.seconds / kSensorRate;
    state.counters["repaints_per_s"] = double(f.paints) / f.seconds;
    state.counters["gui_core_pct"] = 100.0 * f.guiCpu / f.seconds;
    if (f.handled > 0) {
        state.counters["gui_us_per_scan"] = 1e6 * f.guiCpu / double(f.handled);
    }
    state.counters["queued_at_end"] = double(f.queuedAtEnd);
    state.counters["queued_most"] = double(f.queuedMost);
}

void run(benchmark::State& state, const QString& period, bool continuous, int millis)
{
    Figures figures;
    for (auto _ : state) {
        QString error;
        LiveMainWindowBench bench;
        if (!bench.stream(period, continuous, millis, &figures, &error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
    }
    report(state, figures);
}

void BM_WindowStream40PerSecond(benchmark::State& state)
{
    run(state, QStringLiteral("25"), true, 5000);
}
BENCHMARK(BM_WindowStream40PerSecond)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_WindowStreamFastest(benchmark::State& state)
{
    run(state, QStringLiteral("1"), true, 3000);
}
BENCHMARK(BM_WindowStreamFastest)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The worker's default: one scan asked for at a time, at most as often as its cycle allows.
void BM_WindowPollingFastest(benchmark::State& state)
{
    run(state, QStringLiteral("1"), false, 3000);
}
BENCHMARK(BM_WindowPollingFastest)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (qEnvironmentVariableIsEmpty("SKARNEL_EMULATOR")) {
        qputenv("SKARNEL_EMULATOR", SKARNEL_EMULATOR_PATH);
    }
    // The window reads the profiles and the configuration beside the program; the build puts
    // them there.
    setApplicationDirectory(QStringLiteral(SKARNEL_SHIPPED_DIR));
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Skarnel"));
    // The window keeps its state in the user's settings file; a benchmark must not.
    QStandardPaths::setTestModeEnabled(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
