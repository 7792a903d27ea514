// Streamed scans that the measurement worker receives and hands to the interface thread, which
// decodes them: scans per second and CPU time per scan on both threads. "process_core_pct" is
// the whole process's share of one core, absolute, from /proc over the measuring window (20 s
// for the idle link and the sensor's 40 scans a second; goal under 1 %); nothing is
// subtracted. The worker's ceiling is measured against an emulator that streams far faster
// than the host can take. A bare reader of the same stream, one thread waiting on the socket
// and nothing else, shows the floor this machine's wake-ups set; the 40 scans a second case
// measures it right after the worker, in the same run, and prints both ("floor_*", and the
// worker thread's share over the reader's as "x_floor"). Needs the emulator program.
//
// Figures of a later session of 2026-12-14, release builds, both run at the same time on cores
// 4-7 of 8 at load 5.5-6.2 (a sanitized build of ours beside them): the worker that looked up
// the sensor information for every variable area it asked for (014e12e) and the worker that
// takes that answer from a flag kept with each information table loaded (11a0167). Idle: the
// worker thread 0.35 % and 0.34 %; at 40 scans a second 0.80 % (200 us a scan) and 0.70 %
// (175 us), the bare reader beside each 0.44 % and 0.35 %; at 1000 scans a second 5.11 % and
// 4.73 % (51 and 47 us a scan).
//
// Figures, release build, 8 cores shared with other builds and a sanitized build of ours; the
// worker as it was before it checked reply checksums and split replies without building texts,
// then with that, run a quarter of an hour apart; later the worker that waits for whole cycles
// and the build before it, not side by side:
//   as it was (load 19-22): idle, the worker thread 0.71 % of a core and the process 0.75 %
//   (the worker's waits end every 40 ms to look whether it is to stop); at 40 scans a second
//   the worker thread 1.30 % (326 us per scan), the process 1.62 %, the bare reader right after
//   it 1.20 % (300 us per scan): x_floor 1.09
//   with that (load 22-25): idle 0.62 % and 0.60 %; at 40 scans a second the worker thread
//   1.04 % (260 us per scan), the process 1.32 %, the bare reader 1.19 % (296 us): x_floor 0.88
//   waiting over TCP for a cycle of the last one's size whole, scan and variable area, where it
//   woke for each piece (load 19-24, a sanitized build of ours compiling): idle 0.63 %; at 40
//   scans a second the worker thread 1.18 % (296 us per scan), the process 1.47 %, the bare
//   reader right after it 1.03 % (257 us): x_floor 1.15; the bare reader alone right after
//   that 1.25 % (313 us). The build before it, the same day (8bc5f34, load 11-15): the worker
//   thread 1.98 % (495 us per scan), the bare reader 0.80 % (199 us), x_floor 2.49; the bare
//   reader alone 0.99 %. The worker now wakes once a cycle and the bare reader once for each
//   piece the network delivers, so the worker can come close to the reader or go below it.
//   A wake-up of a thread is dear on this virtual machine and its price moves with the load: at
//   these loads the bare reader alone takes more than the 1 % the worker is meant to stay
//   under, so compare the worker with the floor of the same run.
//   Two release builds at the same time, load 14.0-15.9: b71de6a and the build whose worker
//   copies each reply once, splits it in place and searches received bytes with memchr.
//   Idle: the worker thread 0.60 % and 0.58 %. At 40 scans a second: the worker thread 1.20 %
//   (300 us per scan) and 1.15 % (287 us), the process 1.51 % both, the bare reader 0.92 % and
//   0.88 % (x_floor 1.31 both). At 1000 a second: 131 us and 113 us per scan on the worker
//   thread. At the ceiling: 23.6 us and 24.3 us per scan. Waking for each cycle is what the
//   worker costs at 40 scans a second; its parse only shows when the wakes are few.
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <thread>

#include <benchmark/benchmark.h>
#include <pthread.h>
#include <time.h>

#include "platform/descriptorwait.h"
#include "platform/tcpstream.h"
#include "processcpu.h"
#include "sensor/kivdevice.h"
#include "sensor/measurementresponse.h"
#include "sensor/qzelethernetconnection.h"
#include "sensor/qzellaprotocol.h"
#include "sensor/variablearearesponse.h"
#include "support/emulatorprocess.h"

namespace {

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

// Streams for `millis` ms from an emulator with a scan period of `periodMicros`; `silent`
// keeps the emulator from sending anything once the worker runs.
bool measure(int periodMicros, bool silent, int millis, Figures* figures, benchmark::State& state)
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
    QObject receiver;
    QObject::connect(worker, &MeasurementWorker::measurementAvailable, &receiver,
                     [&](const QZelProtocolTransaction& reply) {
                         const MeasurementResponse scan(reply.data, AreaSensor::RangeLevelType,
                                                        information, converter);
                         benchmark::DoNotOptimize(scan.ranges().constData());
                         if (lastStamp != 0 && scan.timestamp > lastStamp) {
                             const quint64 gap = scan.timestamp - lastStamp;
                             lost += qint64((gap + periodMicros / 2) / quint64(periodMicros)) - 1;
                         }
                         lastStamp = scan.timestamp;
                         ++scans;
                     });
    QObject::connect(worker, &MeasurementWorker::variableAreaAvailable, &receiver,
                     [&](const QZelProtocolTransaction& reply) {
                         const VariableAreaResponse area(reply.data, converter);
                         benchmark::DoNotOptimize(&area);
                     });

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
    QElapsedTimer wall;
    wall.start();
    QTimer::singleShot(millis, &loop, &QEventLoop::quit);
    loop.exec();
    figures->seconds = double(wall.nsecsElapsed()) * 1e-9;
    figures->workerCpu = cpuSeconds(clock) - worker0;
    figures->interfaceCpu = cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - interface0;
    figures->processCpu = processCpuSeconds() - process0;
    figures->scans = scans;
    figures->lost = lost;
    worker->stopMeasurement();
    return true;
}

/// What the bare reader found: the floor under the worker's figures.
struct Floor
{
    double seconds = 0;
    double threadCpu = 0;
    double processCpu = 0;
    qint64 scans = 0;
};

// The floor under the worker's figures: one thread that does nothing but wait on the socket
// and read what the stream brings, with the same calls the link makes, no protocol, no second
// thread. What this costs a scan is what waking a thread for it costs on this machine; the
// worker cannot go below it.
bool bareReader(int periodMicros, int millis, Floor* floor, benchmark::State& state)
{
    EmulatorProcess emulator;
    if (!emulator.start(
            EmulatorProcess::Tcp, QStringLiteral("full"),
            {QStringLiteral("--scan-period"), QString::number(periodMicros / 1000.0)})) {
        state.SkipWithError(qPrintable(emulator.errorString()));
        return false;
    }
    TcpStream stream;
    quint32 address = 0;
    TcpStream::parseAddress("127.0.0.1", &address);
    if (!stream.connectTo(address, emulator.port(), 3000)) {
        state.SkipWithError(qPrintable(stream.errorString()));
        return false;
    }
    for (const char* start : {"#GT1", "#VA1"}) {
        const QByteArray frame = start + QZelLAProtocol::checksum(start) + '\n';
        stream.send(frame.constData(), frame.size());
    }
    std::thread reader([&]() {
        QByteArray buffer(QZelConnection::kPendingBlock, Qt::Uninitialized);
        QElapsedTimer wall;
        wall.start();
        bool counting = false;
        double thread0 = 0;
        double process0 = 0;
        qint64 window0 = 0;
        qint64 lines = 0;
        while (wall.elapsed() < 300 + millis) {
            if (!counting && wall.elapsed() >= 300) {
                // The stream has settled: the window opens.
                counting = true;
                thread0 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
                process0 = processCpuSeconds();
                window0 = wall.nsecsElapsed();
            }
            if (waitReadable(stream.descriptor(), 1000) != DescriptorState::Readable) {
                continue;
            }
            const int n = stream.receive(buffer.data(), buffer.size(), 0);
            if (counting && n > 0) {
                lines += std::count(buffer.constData(), buffer.constData() + n, '\n');
            }
        }
        floor->seconds = double(wall.nsecsElapsed() - window0) * 1e-9;
        floor->threadCpu = cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - thread0;
        floor->processCpu = processCpuSeconds() - process0;
        // A scan is two lines: the scan and its variable area.
        floor->scans = lines / 2;
    });
    reader.join();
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
        if (!measure(25000, false, 20000, &f, state) || !bareReader(25000, 20000, &floor, state)) {
            return;
        }
    }
    report(state, f);
    reportFloor(state, floor);
    if (floor.threadCpu > 0) {
        state.counters["x_floor"] = (f.workerCpu / f.seconds) / (floor.threadCpu / floor.seconds);
    }
}
BENCHMARK(BM_WorkerStream40PerSecond)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// 25 times the sensor's rate: the goal, which must leave processor time to spare.
void BM_WorkerStream1000PerSecond(benchmark::State& state)
{
    runWorker(state, 1000, false, 5000);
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
