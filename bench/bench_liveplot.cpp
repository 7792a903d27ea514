// The live scan on the plot, at the main window's default size (1117 x 809):
// - the plot alone, fed with decoded scans of an emulated model as fast as it draws them: scans
//   drawn per second (each through `updateMeasurement` and the repaint it causes), CPU per scan
//   on the interface thread and heap allocations per update, as polygon and as dots, ranges
//   only and ranges with levels;
// - the plot alone fed at the sensor's 40 scans a second by a timer, for as long: the share of
//   a core the interface thread takes at that rate, measured rather than worked out from the
//   saturated loop (which keeps the caches warm and paints back to back);
// - device, worker and plot together, the emulator streaming at the sensor's 40 scans a second
//   and at its fastest: scans received, drawn and repainted per second, interface CPU per scan
//   and the delay from a scan's arrival to the repaint that shows it.
// SKARNEL_BENCH_MODEL names the emulated model ("full", the default: 541 steps, the most of the
// models at hand; "plain"; or a model file), so a model with more steps runs the same code.
//
// Figures of two runs (release build, "full" model of 541 steps, offscreen, on 8 cores shared with
// a load of about 22), beside the sensor's 40 scans/s:
//   plot alone, polygon, ranges:             490-640 scans/s (12-16 x 40), 1.3-1.9 ms per scan;
//                                            the update itself 35-46 us
//   plot alone, polygon, ranges and levels:  370-550 scans/s (9-14 x 40)
//   plot alone, dots, ranges:                140-160 scans/s (3.5-4 x 40)
//   plot alone, dots, ranges and levels:     60-90 scans/s (1.5-2.3 x 40): the repaint of 2164
//                                            pooled items, not the update (0.2-0.4 ms)
//   one heap allocation per update, in every mode: Qt's own queued request to process the
//   scene's changes; the plot's code allocates nothing once its pools have grown
//   at 4321 steps (SKARNEL_BENCH_MODEL=tests/plot/fine_steps_model.json, 15 Dec 2026, release,
//   offscreen, machine load 37-40, medians of 3), every step moving a little from scan to scan:
//   the region repainted for a scan's changes was united one box after another, 27.2
//   allocations per update (ranges) and 56.1 (ranges and levels); made at once, 6 and 11.4
//   (the region, Qt's request to repaint the widget and to process the scene's changes)
//   plot alone at 40/s by a timer (a later run, the grid and field kept as a picture between
//   changes of the view; load about 27): polygon 5.8-6.5 % of a core (1.4-1.7 ms per scan, the
//   repaint included), dots 25 % (ranges) and 37 % (ranges and levels)
//   stream at 40/s (same run): 40 received, drawn and repainted per second, 4.0 % of a core
//   (1.0 ms per scan, decoding included); arrival to repaint 0.74 ms on average, 14 ms at most;
//   every scan paired with its arrival, nothing left queued
//   stream at 1 ms:   920-990 received and drawn per second (23-25 x 40), 280-360 repaints per
//                     second (the view paints once for several scans); 43-51 % of a core
//                     (0.46-0.51 ms per scan); arrival to repaint 2.3-4.5 ms on average, at most
//                     18-106 ms; nothing left queued
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMainWindow>
#include <QMutex>
#include <QStandardPaths>
#include <QTimer>
#include <atomic>
#include <deque>
#include <functional>

#include <benchmark/benchmark.h>

#include "plot/measurementplotwidget.h"
#include "plot/plotareaform.h"
#include "plot/plotframe.h"
#include "processcpu.h"
#include "sensor/kivdevice.h"
#include "sensor/measurementresponse.h"
#include "sensor/qzelethernetconnection.h"
#include "support/emulatorprocess.h"

// Every heap allocation of the process, Qt's containers included (they call malloc directly).
// Not under the sanitizers, which bring their own allocator.
std::atomic<long> g_allocations{0};

#ifdef SKARNEL_COUNT_ALLOCATIONS
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);

void* malloc(size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}

void* realloc(void* pointer, size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(pointer, size);
}
}
constexpr bool kCountingAllocations = true;
#else
constexpr bool kCountingAllocations = false;
#endif

namespace {

constexpr int kSensorRate = 40;
constexpr int kWindowWidth = 1117;
constexpr int kWindowHeight = 809;
constexpr int kCollectedScans = 40;

QString benchModel()
{
    const QString model = qEnvironmentVariable("SKARNEL_BENCH_MODEL");
    return model.isEmpty() ? QStringLiteral("full") : model;
}

void waitMs(int millis)
{
    QEventLoop loop;
    QTimer::singleShot(millis, &loop, &QEventLoop::quit);
    loop.exec();
}

/// The emulated sensor on a TCP link, streaming every `periodMs` once the worker runs.
struct Sensor
{
    bool start(int periodMs, QString* error)
    {
        if (!emulator.start(EmulatorProcess::Tcp, benchModel(),
                            {QStringLiteral("--scan-period"), QString::number(periodMs)})) {
            *error = emulator.errorString();
            return false;
        }
        device.setConnection(&link);
        if (!device.open("127.0.0.1", emulator.port()) ||
            !device.getInformation(false)->isValid()) {
            *error = QStringLiteral("the emulator did not answer");
            return false;
        }
        device.measurementWorker()->setContinuous(true);
        return true;
    }

    EmulatorProcess emulator;
    QZelEthernetConnection link;
    KivDevice device;
};

/// Decoded scans of the model, collected once per measurement type from a live stream.
struct Scans
{
    QVector<MeasurementResponse> scans;
    int maxRange = 0;
    int steps = 0;
};

const Scans* collectedScans(int types, benchmark::State& state)
{
    static QHash<int, Scans> collected;
    if (collected.contains(types)) {
        return &collected[types];
    }
    Sensor sensor;
    QString error;
    if (!sensor.start(25, &error)) {
        state.SkipWithError(qPrintable(error));
        return nullptr;
    }
    sensor.device.setMeasurementTypes(AreaSensor::MeasurementTypes(types));
    Scans result;
    result.maxRange = int(sensor.device.getInformation(false)->maxRange());
    QObject receiver;
    QEventLoop loop;
    QObject::connect(sensor.device.measurementWorker(), &MeasurementWorker::measurementAvailable,
                     &receiver, [&](const QZelProtocolTransaction& reply) {
                         const MeasurementResponse scan(reply.data, types,
                                                        sensor.device.getInformation(false),
                                                        sensor.device.getConverter());
                         if (scan.valid && result.scans.size() < kCollectedScans) {
                             result.scans.append(scan);
                             result.steps = scan.ranges().size();
                         }
                         if (result.scans.size() == kCollectedScans) {
                             loop.quit();
                         }
                     });
    sensor.device.measurementWorker()->startMeasurement();
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    sensor.device.measurementWorker()->stopMeasurement();
    if (result.scans.size() < kCollectedScans) {
        state.SkipWithError("the emulator sent too few scans");
        return nullptr;
    }
    collected.insert(types, result);
    return &collected[types];
}

/// Counts the plot view's repaints and notes when the last one began.
class PaintCounter : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            if (onPaint) {
                onPaint();
            }
        }
        return false;
    }

    qint64 paints = 0;
    std::function<void()> onPaint;
};

/// The plot panel filling a window of the main window's default size, with the live plot
/// registered as its measurement layer.
struct Window
{
    explicit Window(int maxRange)
    {
        window.setCentralWidget(panel);
        window.resize(kWindowWidth, kWindowHeight);
        panel->addItem(plot.itemGroup(), PlotAreaForm::MeasurementItemType);
        panel->setSensorMaxRange(maxRange);
        panel->setAreaMaxRange(maxRange);
        panel->setSensorOpening(270);
        plot.setMaxRange(maxRange);
        window.show();
        panel->zoomFit();
        viewport()->installEventFilter(&counter);
        QApplication::processEvents();
    }
    ~Window() { panel->removeItem(plot.itemGroup()); }

    QWidget* viewport() const { return panel->plotFrame()->view()->viewport(); }

    /// Runs events until the view has repainted once more; false when it does not.
    bool waitForRepaint()
    {
        const qint64 before = counter.paints;
        for (int round = 0; round < 20 && counter.paints == before; ++round) {
            QApplication::processEvents();
        }
        return counter.paints > before;
    }

    MeasurementPlotWidget plot;
    QMainWindow window;
    PlotAreaForm* panel = new PlotAreaForm;
    PaintCounter counter;
};

void reportRate(benchmark::State& state, double scansPerSecond, double cpuPerScan)
{
    state.counters["scans_per_s"] = scansPerSecond;
    state.counters["x_sensor_rate"] = scansPerSecond / kSensorRate;
    state.counters["gui_us_per_scan"] = 1e6 * cpuPerScan;
}

// Arguments: polygon (1) or dots (0); ranges with levels (1) or ranges only (0).
void BM_PlotAlone(benchmark::State& state)
{
    const bool polygon = state.range(0) != 0;
    const bool levels = state.range(1) != 0;
    const int types = levels ? AreaSensor::RangeLevelType : AreaSensor::RangeType;
    const Scans* scans = collectedScans(types, state);
    if (!scans) {
        return;
    }
    Window window(scans->maxRange);
    window.plot.setPlotPlygonOrPoint(polygon);
    window.plot.setLevelsVisible(levels);
    // The first scans make the pooled items; what follows is the steady state.
    for (const MeasurementResponse& scan : scans->scans) {
        window.plot.updateMeasurement(scan);
        window.waitForRepaint();
    }

    int next = 0;
    qint64 drawn = 0;
    qint64 missed = 0;
    long updateAllocations = 0;
    const double cpu0 = threadCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    double updateCpu = 0;
    for (auto _ : state) {
        const long before = g_allocations.load(std::memory_order_relaxed);
        const double updateStart = threadCpuSeconds();
        window.plot.updateMeasurement(scans->scans.at(next));
        updateCpu += threadCpuSeconds() - updateStart;
        updateAllocations += g_allocations.load(std::memory_order_relaxed) - before;
        next = (next + 1) % scans->scans.size();
        if (window.waitForRepaint()) {
            ++drawn;
        } else {
            ++missed;
        }
    }
    const double seconds = double(wall.nsecsElapsed()) * 1e-9;
    const double cpu = threadCpuSeconds() - cpu0;
    state.counters["steps"] = scans->steps;
    if (kCountingAllocations) {
        state.counters["allocs_per_update"] =
            benchmark::Counter(double(updateAllocations), benchmark::Counter::kAvgIterations);
    }
    state.counters["unpainted"] = double(missed);
    if (drawn > 0) {
        reportRate(state, double(drawn) / seconds, cpu / double(drawn));
        // The rest of the time per scan is the repaint.
        state.counters["update_us_per_scan"] = 1e6 * updateCpu / double(drawn);
    }
}
BENCHMARK(BM_PlotAlone)
    ->ArgNames({"polygon", "levels"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond);

// The same plot fed by a timer at the sensor's rate for `kPacedSeconds`: what a core pays at
// 40 scans a second, the repaints included, with the idle time between scans as it is.
constexpr int kPacedSeconds = 5;

void BM_PlotAlonePaced(benchmark::State& state)
{
    const bool polygon = state.range(0) != 0;
    const bool levels = state.range(1) != 0;
    const int types = levels ? AreaSensor::RangeLevelType : AreaSensor::RangeType;
    const Scans* scans = collectedScans(types, state);
    if (!scans) {
        return;
    }
    Window window(scans->maxRange);
    window.plot.setPlotPlygonOrPoint(polygon);
    window.plot.setLevelsVisible(levels);
    for (const MeasurementResponse& scan : scans->scans) {
        window.plot.updateMeasurement(scan);
        window.waitForRepaint();
    }
    int next = 0;
    qint64 fed = 0;
    QTimer feeder;
    feeder.setTimerType(Qt::PreciseTimer);
    QObject::connect(&feeder, &QTimer::timeout, [&] {
        window.plot.updateMeasurement(scans->scans.at(next));
        next = (next + 1) % scans->scans.size();
        ++fed;
    });
    double cpu = 0;
    double seconds = 0;
    qint64 paints = 0;
    for (auto _ : state) {
        fed = 0;
        const qint64 paints0 = window.counter.paints;
        const double cpu0 = threadCpuSeconds();
        QElapsedTimer wall;
        wall.start();
        feeder.start(1000 / kSensorRate);
        waitMs(kPacedSeconds * 1000);
        feeder.stop();
        seconds = double(wall.nsecsElapsed()) * 1e-9;
        cpu = threadCpuSeconds() - cpu0;
        paints = window.counter.paints - paints0;
    }
    state.counters["steps"] = scans->steps;
    state.counters["fed_per_s"] = double(fed) / seconds;
    state.counters["repaints_per_s"] = double(paints) / seconds;
    state.counters["gui_core_pct"] = 100.0 * cpu / seconds;
    if (fed > 0) {
        state.counters["gui_us_per_scan"] = 1e6 * cpu / double(fed);
    }
}
BENCHMARK(BM_PlotAlonePaced)
    ->ArgNames({"polygon", "levels"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

struct Stream
{
    qint64 received = 0;
    qint64 drawn = 0;
    qint64 paints = 0;
    double seconds = 0;
    double guiCpu = 0;
    double delaySum = 0;
    double delayMax = 0;
    qint64 delays = 0;
    qint64 backlog = 0;
    qint64 unmatched = 0;
};

// Streams for `millis` ms with the given scan period and draws every scan as the main window
// will: decoded on the interface thread and handed to the plot, repainted when the loop idles.
bool stream(int periodMs, int millis, Stream* figures, benchmark::State& state)
{
    Sensor sensor;
    QString error;
    if (!sensor.start(periodMs, &error)) {
        state.SkipWithError(qPrintable(error));
        return false;
    }
    KivDevice& device = sensor.device;
    MeasurementWorker* worker = device.measurementWorker();
    Window window(int(device.getInformation(false)->maxRange()));

    QElapsedTimer clock;
    clock.start();
    QMutex arrivalsMutex;
    std::deque<qint64> arrivals;
    std::atomic<qint64> received{0};
    qint64 unmatched = 0;
    bool counting = false;
    // Arrival: the moment the worker hands a scan on, noted on its own thread by a direct
    // connection made before the interface thread's: the worker's queued hand-over is posted
    // after it, so the interface thread never looks for an arrival not yet noted.
    QObject::connect(
        worker, &MeasurementWorker::measurementAvailable, worker,
        [&](const QZelProtocolTransaction&) {
            const QMutexLocker lock(&arrivalsMutex);
            arrivals.push_back(clock.nsecsElapsed());
            received.fetch_add(1);
        },
        Qt::DirectConnection);
    std::vector<qint64> drawnArrivals;
    qint64 drawn = 0;
    QObject receiver;
    QObject::connect(worker, &MeasurementWorker::measurementAvailable, &receiver,
                     [&](const QZelProtocolTransaction& reply) {
                         qint64 arrival = -1;
                         {
                             const QMutexLocker lock(&arrivalsMutex);
                             if (!arrivals.empty()) {
                                 arrival = arrivals.front();
                                 arrivals.pop_front();
                             }
                         }
                         const MeasurementResponse scan(reply.data, device.measurementTypes(),
                                                        device.getInformation(false),
                                                        device.getConverter());
                         window.plot.updateMeasurement(scan);
                         if (counting) {
                             ++drawn;
                             if (arrival >= 0) {
                                 drawnArrivals.push_back(arrival);
                             } else {
                                 ++unmatched;
                             }
                         }
                     });
    window.counter.onPaint = [&] {
        if (!counting) {
            return;
        }
        const qint64 now = clock.nsecsElapsed();
        for (qint64 arrival : drawnArrivals) {
            const double delay = double(now - arrival) * 1e-6;
            figures->delaySum += delay;
            figures->delayMax = std::max(figures->delayMax, delay);
            ++figures->delays;
        }
        drawnArrivals.clear();
    };

    worker->startMeasurement();
    // The pooled items are made and the stream has settled before the window opens.
    waitMs(300);
    counting = true;
    const qint64 received0 = received.load();
    const qint64 paints0 = window.counter.paints;
    const double cpu0 = threadCpuSeconds();
    const qint64 start = clock.nsecsElapsed();
    waitMs(millis);
    figures->seconds = double(clock.nsecsElapsed() - start) * 1e-9;
    figures->guiCpu = threadCpuSeconds() - cpu0;
    figures->received = received.load() - received0;
    figures->drawn = drawn;
    figures->paints = window.counter.paints - paints0;
    figures->unmatched = unmatched;
    {
        const QMutexLocker lock(&arrivalsMutex);
        figures->backlog = qint64(arrivals.size());
    }
    counting = false;
    worker->stopMeasurement();
    return true;
}

void reportStream(benchmark::State& state, const Stream& f)
{
    state.counters["received_per_s"] = double(f.received) / f.seconds;
    state.counters["drawn_per_s"] = double(f.drawn) / f.seconds;
    state.counters["repaints_per_s"] = double(f.paints) / f.seconds;
    state.counters["gui_core_pct"] = 100.0 * f.guiCpu / f.seconds;
    if (f.drawn > 0) {
        state.counters["gui_us_per_scan"] = 1e6 * f.guiCpu / double(f.drawn);
    }
    if (f.delays > 0) {
        state.counters["delay_ms_mean"] = f.delaySum / double(f.delays);
        state.counters["delay_ms_max"] = f.delayMax;
    }
    state.counters["queued_at_end"] = double(f.backlog);
    // Scans drawn without a noted arrival: none, or the delays above mean nothing.
    state.counters["unmatched"] = double(f.unmatched);
}

void BM_LiveStream40PerSecond(benchmark::State& state)
{
    Stream f;
    for (auto _ : state) {
        if (!stream(25, 5000, &f, state)) {
            return;
        }
    }
    reportStream(state, f);
}
BENCHMARK(BM_LiveStream40PerSecond)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// A 1 ms period is the emulator's fastest: 25 times the sensor's rate.
void BM_LiveStreamFastest(benchmark::State& state)
{
    Stream f;
    for (auto _ : state) {
        if (!stream(1, 3000, &f, state)) {
            return;
        }
    }
    reportStream(state, f);
}
BENCHMARK(BM_LiveStreamFastest)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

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
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
