// Streamed scans that the measurement worker receives and hands to the interface thread, which
// decodes them: scans per second and CPU time per scan on both threads. "process_core_pct" is
// the whole process's share of one core, absolute, from /proc over the measuring window (20 s
// for the idle link and the sensor's 40 scans a second); nothing is subtracted. The worker's
// ceiling is measured against an emulator that streams far faster than the host can take. A
// bare reader of the same stream (barereader.h: one thread waiting on the socket of an emulator
// of its own and nothing else) shows the floor this machine's wake-ups set; the 40 scans a
// second case runs it beside the worker over the same window and prints both ("floor_*", and
// the worker thread's share over the reader's as "x_floor"). Goals, each told on a "goal:" line
// as met or missed: the worker at most twice the bare reader beside it at 40 scans a second,
// and at 1000 scans a second every scan taken (at least 990 a second) with the worker under half
// a core. Needs the emulator program.
//
// Measured on 17 Dec 2026 (Release, main's 23dcd02, cores 6-7, load 5.8-7.0): with both the
// scan and the variable area reaching the receiver through queued signals, as this benchmark
// had it, the worker took 131 us of processor time a scan, 2.28x and 2.57x the bare reader
// beside it (51-58 us): two posted events and two wakes of the receiving thread a scan, a
// quarter of the worker's time (perf). The window takes each cycle once through `cycleReady`
// and `takeCycle`, one wake a scan; the 40 scans a second case now does the same (the others
// keep the signals, whose every scan is counted however late the receiver): 103 and 106 us a
// scan, 2.16x and 2.00x the reader (load 6.9-7.0).
// Measured on 17 Dec 2026 (Release, cores 6-7, 12:47-12:57 UTC), this build (d24aad4, 7906fa5:
// a chunk read asks no lock whether anybody listens to the received bytes; the recorder's
// signals pass the scan by reference) and main's 0391d07 side by side, five pairs of the 40
// scans a second case taking turns to start first, load 3.0-3.9: 98.0, 90.9, 92.3, 101.3 and
// 106.6 us a scan, 2.25x, 2.04x, 2.01x, 1.99x (met) and 1.97x (met) the reader beside it
// (44-54 us), against main's 97.5, 95.3, 98.1, 103.2 and 104.3 us, 2.07x, 2.06x, 2.08x, 2.07x
// and 2.17x (all missed): medians 98.0 us and 2.01x against 98.1 us and 2.07x. The ceiling case,
// one run each taking turns: 23.9 and 25.3 us a scan against main's 21.9 and 28.0.
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <thread>

#include <benchmark/benchmark.h>
#include <pthread.h>
#include <time.h>

#include "barereader.h"
#include "benchgoal.h"
#include "processcpu.h"
#include "sensor/kivdevice.h"
#include "sensor/measurementresponse.h"
#include "sensor/qzelethernetconnection.h"
#include "sensor/qzellaprotocol.h"
#include "sensor/variablearearesponse.h"
#include "support/emulatorprocess.h"

namespace {

// The worker's processor time over a bare reader's of the same stream, measured beside it.
constexpr double kWorkerOverReader = 2.0;

double cpuSeconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct Figures
{
    double seconds = 0;
    qint64 scans = 0;
    qint64 lost = 0;
    double workerCpu = 0;
    double interfaceCpu = 0;
    double processCpu = 0;
};

struct Floor;

/// How the scans reach the receiving thread: each scan and each variable area through a queued
/// signal of its own, or the window's way, a cycle told once by `cycleReady` and taken with
/// `takeCycle` (a cycle that comes before the last was taken replaces it).
enum class Handover
{
    Signals,
    Cycles
};

bool measure(int periodMicros, bool silent, int millis, Figures* figures, benchmark::State& state,
             const BareReader* beside = nullptr, Floor* floor = nullptr,
             Handover handover = Handover::Signals);

/// What the bare reader found: the floor under the worker's figures.
struct Floor
{
    double seconds = 0;
    double threadCpu = 0;
    double processCpu = 0;
    qint64 scans = 0;
};

// Streams for `millis` ms from an emulator with a scan period of `periodMicros`; `silent`
// keeps the emulator from sending anything once the worker runs. With a bare reader `beside`,
// it is measured over the same window into `floor`.
bool measure(int periodMicros, bool silent, int millis, Figures* figures, benchmark::State& state,
             const BareReader* beside, Floor* floor, Handover handover)
{
    EmulatorProcess emulator;
    if (!emulator.start(
            EmulatorProcess::Tcp, QStringLiteral("full"),
            {QStringLiteral("--scan-period"), QString::number(periodMicros / 1000.0)})) {
        state.SkipWithError(qPrintable(emulator.errorString()));
        return false;
    }
    QZelEthernetConnection link;
    KivDevice device(nullptr, &link);
    device.setConnection(&link);
    if (!device.open("127.0.0.1", emulator.port()) || !device.getInformation(false)->isValid()) {
        state.SkipWithError("the emulator did not answer");
        return false;
    }
    MeasurementWorker* worker = device.measurementWorker();
    worker->setContinuous(true);

    std::atomic<clockid_t> workerClock{0};
    std::atomic<bool> haveClock{false};
    QObject::connect(
        worker, &MeasurementWorker::measurementStarted, worker,
        [&]() {
            clockid_t clock;
            pthread_getcpuclockid(pthread_self(), &clock);
            workerClock.store(clock);
            haveClock.store(true);
        },
        Qt::DirectConnection);

    qint64 scans = 0;
    qint64 lost = 0;
    quint64 lastStamp = 0;
    const Converter converter = device.getConverter();
    KivInformation* information = device.getInformation(false);
    const auto takeScan = [&](const QZelProtocolTransaction& reply) {
        const MeasurementResponse scan(reply.data, AreaSensor::RangeLevelType, information,
                                       converter);
        benchmark::DoNotOptimize(scan.ranges().constData());
        if (lastStamp != 0 && scan.timestamp > lastStamp) {
            const quint64 gap = scan.timestamp - lastStamp;
            lost += qint64((gap + periodMicros / 2) / quint64(periodMicros)) - 1;
        }
        lastStamp = scan.timestamp;
        ++scans;
    };
    const auto takeArea = [&](const QZelProtocolTransaction& reply) {
        const VariableAreaResponse area(reply.data, converter);
        benchmark::DoNotOptimize(&area);
    };
    QObject receiver;
    if (handover == Handover::Signals) {
        QObject::connect(worker, &MeasurementWorker::measurementAvailable, &receiver, takeScan);
        QObject::connect(worker, &MeasurementWorker::variableAreaAvailable, &receiver, takeArea);
    } else {
        QObject::connect(
            worker, &MeasurementWorker::cycleReady, &receiver,
            [&] {
                QZelProtocolTransaction scan;
                QZelProtocolTransaction area;
                if (worker->takeCycle(&scan, &area)) {
                    takeScan(scan);
                    // An empty transaction when no variable area came with the scan.
                    if (area.success) {
                        takeArea(area);
                    }
                }
            },
            Qt::QueuedConnection);
    }

    worker->startMeasurement();
    if (silent) {
        emulator.control("silent on");
    }
    QEventLoop loop;
    // Let the stream settle before the window opens.
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec();
    if (!haveClock.load()) {
        state.SkipWithError("the worker did not start");
        return false;
    }
    const clockid_t clock = workerClock.load();
    scans = 0;
    lost = 0;
    const double worker0 = cpuSeconds(clock);
    const double interface0 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    const double process0 = processCpuSeconds();
    const double reader0 = beside ? beside->threadCpuSeconds() : 0;
    const qint64 lines0 = beside ? beside->lines() : 0;
    QElapsedTimer wall;
    wall.start();
    QTimer::singleShot(millis, &loop, &QEventLoop::quit);
    loop.exec();
    figures->seconds = double(wall.nsecsElapsed()) * 1e-9;
    figures->workerCpu = cpuSeconds(clock) - worker0;
    figures->interfaceCpu = cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - interface0;
    figures->processCpu = processCpuSeconds() - process0;
    if (beside && floor) {
        floor->seconds = figures->seconds;
        floor->threadCpu = beside->threadCpuSeconds() - reader0;
        // The process is shared: only the reader's own thread counts for it.
        floor->processCpu = floor->threadCpu;
        // A scan is two lines: the scan and its variable area.
        floor->scans = (beside->lines() - lines0) / 2;
    }
    figures->scans = scans;
    figures->lost = lost;
    worker->stopMeasurement();
    return true;
}

// The floor alone: the bare reader of a stream of its own, nothing else in the process.
bool bareReader(int periodMicros, int millis, Floor* floor, benchmark::State& state)
{
    BareReader reader;
    QString error;
    if (!reader.start(periodMicros, &error)) {
        state.SkipWithError(qPrintable(error));
        return false;
    }
    QEventLoop loop;
    // The stream settles before the window opens.
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec();
    const double thread0 = reader.threadCpuSeconds();
    const double process0 = processCpuSeconds();
    const qint64 lines0 = reader.lines();
    QElapsedTimer wall;
    wall.start();
    QTimer::singleShot(millis, &loop, &QEventLoop::quit);
    loop.exec();
    floor->seconds = double(wall.nsecsElapsed()) * 1e-9;
    floor->threadCpu = reader.threadCpuSeconds() - thread0;
    floor->processCpu = processCpuSeconds() - process0;
    floor->scans = (reader.lines() - lines0) / 2;
    return true;
}

void reportFloor(benchmark::State& state, const Floor& floor)
{
    state.counters["floor_scans_per_s"] = double(floor.scans) / floor.seconds;
    state.counters["floor_reader_core_pct"] = 100 * floor.threadCpu / floor.seconds;
    state.counters["floor_process_core_pct"] = 100 * floor.processCpu / floor.seconds;
    if (floor.scans > 0) {
        state.counters["floor_reader_us_per_scan"] = 1e6 * floor.threadCpu / double(floor.scans);
    }
}

void report(benchmark::State& state, const Figures& f)
{
    state.counters["scans_per_s"] = double(f.scans) / f.seconds;
    state.counters["lost"] = double(f.lost);
    state.counters["worker_core_pct"] = 100 * f.workerCpu / f.seconds;
    state.counters["gui_core_pct"] = 100 * f.interfaceCpu / f.seconds;
    state.counters["process_core_pct"] = 100 * f.processCpu / f.seconds;
    if (f.scans > 0) {
        state.counters["worker_us_per_scan"] = 1e6 * f.workerCpu / double(f.scans);
        state.counters["gui_us_per_scan"] = 1e6 * f.interfaceCpu / double(f.scans);
    }
}

void runWorker(benchmark::State& state, int periodMicros, bool silent, int millis)
{
    Figures f;
    for (auto _ : state) {
        if (!measure(periodMicros, silent, millis, &f, state)) {
            return;
        }
    }
    report(state, f);
}

// The link stays open and the stream started, but nothing arrives: what waiting costs.
void BM_WorkerIdle(benchmark::State& state)
{
    runWorker(state, 25000, true, 20000);
}
BENCHMARK(BM_WorkerIdle)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// Beside the floor of the same run, measured right after it over as long a window: the
// worker's share over the bare reader's ("x_floor").
void BM_WorkerStream40PerSecond(benchmark::State& state)
{
    Figures f;
    Floor floor;
    for (auto _ : state) {
        BareReader reader;
        QString error;
        if (!reader.start(25000, &error)) {
            state.SkipWithError(qPrintable(QStringLiteral("the bare reader: ") + error));
            return;
        }
        if (!measure(25000, false, 20000, &f, state, &reader, &floor, Handover::Cycles)) {
            return;
        }
    }
    report(state, f);
    reportFloor(state, floor);
    const double load = loadAverage();
    state.counters["load"] = load;
    if (floor.threadCpu > 0) {
        const double ratio = (f.workerCpu / f.seconds) / (floor.threadCpu / floor.seconds);
        state.counters["x_floor"] = ratio;
        tellAtMost("worker thread over the bare reader beside it, 40 scans a second, load " +
                       figure(load, "", 1),
                   ratio, kWorkerOverReader, "x");
    } else {
        tellGoal("worker thread over the bare reader beside it", "no figure of the reader", false);
    }
}
BENCHMARK(BM_WorkerStream40PerSecond)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// 25 times the sensor's rate: the goal, every scan taken with processor time to spare.
void BM_WorkerStream1000PerSecond(benchmark::State& state)
{
    Figures f;
    for (auto _ : state) {
        if (!measure(1000, false, 5000, &f, state)) {
            return;
        }
    }
    report(state, f);
    const double perSecond = double(f.scans) / f.seconds;
    tellGoal(
        "streamed scans taken at 1000 a second, at least 990 a second with the worker "
        "under half a core",
        figure(perSecond, " a second", 0) + ", worker " +
            figure(100 * f.workerCpu / f.seconds, " %"),
        perSecond >= 990 && f.workerCpu / f.seconds < 0.5);
}
BENCHMARK(BM_WorkerStream1000PerSecond)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The emulator offers 50000 scans a second, more than the host takes: what arrives is the
// worker's ceiling ("lost" counts what the emulator made and dropped meanwhile).
void BM_WorkerStreamCeiling(benchmark::State& state)
{
    runWorker(state, 20, false, 5000);
}
BENCHMARK(BM_WorkerStreamCeiling)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The floor alone, as above.
void BM_BareSocketStream40PerSecond(benchmark::State& state)
{
    Floor floor;
    for (auto _ : state) {
        if (!bareReader(25000, 20000, &floor, state)) {
            return;
        }
    }
    reportFloor(state, floor);
}
BENCHMARK(BM_BareSocketStream40PerSecond)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("SKARNEL_EMULATOR")) {
        qputenv("SKARNEL_EMULATOR", SKARNEL_EMULATOR_PATH);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
