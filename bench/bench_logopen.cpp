// The log player on hostile logs: the open of a log whose header holds millions of short lines
// (empty lines, or lines of a single "["), against their count, and the showing of a record
// whose scan line is enormous, against its length. For each: how long it takes and the longest
// time the interface's events wait meanwhile (target: 100 ms whatever the input), measured with
// a timer that fires at every turn of the event loop.
//
// Of the longest wait, the interface thread's own processor time ("run") and its time ready to
// run but kept from a processor ("ready") are told as well; the rest of it the thread was
// blocked. The measuring timer keeps the thread busy, so that on a loaded machine the scheduler
// favours other work over it: the waits are longer here than a sleeping window would see.
//
// Header lines in millions come from SKARNEL_BENCH_HEADER_MLINES ("1,4,16,32" by default), scan
// lines in MiB from SKARNEL_BENCH_SCANLINE_MB ("16,256,1024"). The logs are generated next to
// this program when the disk has room for them, and deleted at the end. Write the results as
// JSON (--benchmark_out_format=json): the CSV writer refuses the two cases' different counters.
//
// Figures (2026-12-14, release build, run under taskset -c 2-7 on 6 of 8 shared cores, load
// 16.9-17.6 from /proc/loadavg):
//   header filler           open      longest wait (run / ready)
//   1 Mi empty lines        0.11 s     2.8 ms (2.3 / 0.4)
//   1 Mi "[" lines          0.09 s     5.5 ms (0.8 / 4.7)
//   4 Mi empty lines        0.31 s     6.6 ms (0.5 / 6.2)
//   4 Mi "[" lines          0.16 s     4.4 ms (0.2 / 4.2)
//   16 Mi empty lines       0.39 s     7.4 ms (0.5 / 6.9)
//   16 Mi "[" lines         0.66 s    10.3 ms (0.2 / 10.2)
//   32 Mi empty lines       1.56 s    14.4 ms (0.1 / 14.3)
//   32 Mi "[" lines         0.80 s    19.2 ms (0.1 / 19.0)
//   scan line of 16 / 256 / 1024 MiB: open 0.02 / 0.08 / 0.28 s, longest wait 1.1 / 5.9 / 6.6 ms;
//   showing its record, longest wait 0.8 / 0.7 / 0.7 ms.
// 14 opens of 16 Mi "[" lines (load 16.6-16.9): longest waits 4.3-16.8 ms, the thread's own
// share of each at most 7.1 ms, the rest ready time but for one open blocked 12.8 ms.
// At load 12-16 one open of 14 waited 136 ms; of 100 opens recorded under perf (which slows the
// program), of 16 and 32 Mi lines, three waited 52, 84 and 89 ms and the others at most 41 ms.
// In each of the three the interface thread was kept from a processor (ready time, and perf's
// switch records: preempted), not blocked, and its own share was a few milliseconds at most.
// The waits over 100 ms come from the machine's load, not from work on the interface thread.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSlider>
#include <QStorageInfo>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <atomic>
#include <memory>

#include <benchmark/benchmark.h>

#include "benchgoal.h"
#include "benchmarkstart.h"
#include "logs/kivloghandler.h"
#include "logs/logplayerwidget.h"
#include "logs/logrecordsmodel.h"
#include "nopacer.h"
#include "processcpu.h"
#include "scanlogfiles.h"
#include "support/scripteduserdialogs.h"

namespace {

using namespace ScanLogFiles;

NoPacer g_noPacer;
ScriptedUserDialogs g_dialogs;

/// The longest wait of the interface's events while `work` runs, and the turns of the loop.
struct Stretches
{
    Stretches()
    {
        m_turn.setInterval(0);
        QObject::connect(&m_turn, &QTimer::timeout, [this] { turned(); });
    }

    template <typename Work>
    void measure(Work work)
    {
        m_clock.start();
        m_last = 0;
        m_lastReady = m_schedule.readyNs();
        m_lastRun = threadCpuNs();
        m_longest = 0;
        m_turns = 0;
        m_turn.start();
        work();
        turned();
        m_turn.stop();
        seconds = double(m_clock.nsecsElapsed()) / 1e9;
        longestMs = double(m_longest) / 1e6;
        turns = m_turns;
    }

    double seconds = 0;
    double longestMs = 0;
    /// Of the longest wait: the interface thread's time on a processor (its own work) and
    /// ready but waiting for one (the machine's load); the rest it was blocked.
    double longestRunMs = 0;
    double longestReadyMs = 0;
    int turns = 0;

private:
    void turned()
    {
        // In this order: a wait at the return of either reading falls in the next stretch on
        // all three counts.
        const qint64 now = m_clock.nsecsElapsed();
        const long long ready = m_schedule.readyNs();
        const long long run = threadCpuNs();
        if (now - m_last > m_longest) {
            m_longest = now - m_last;
            longestRunMs = double(run - m_lastRun) / 1e6;
            longestReadyMs = double(ready - m_lastReady) / 1e6;
        }
        m_last = now;
        m_lastReady = ready;
        m_lastRun = run;
        ++m_turns;
    }

    QTimer m_turn;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    ThreadSchedule m_schedule;
    long long m_lastReady = 0;
    long long m_lastRun = 0;
    qint64 m_longest = 0;
    int m_turns = 0;
};

template <typename Done>
void runEventsUntil(Done done)
{
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

bool roomFor(qint64 bytes, QString& why)
{
    const QStorageInfo disk(folder());
    if (disk.bytesAvailable() < 2 * bytes + 512 * kMiB) {
        why = QStringLiteral("no room for %1 MiB").arg(bytes / kMiB);
        return false;
    }
    return true;
}

/// A short good log of ten records, as text.
QByteArray goodLog(QString& why)
{
    const QString path = file(QStringLiteral("bench_good.ubh"));
    KivLogHandler log;
    if (!startLog(log, path)) {
        why = log.lastError();
        return QByteArray();
    }
    QRandomGenerator random(5);
    for (quint64 t = 0; t < 250; t += 25) {
        ScanRecord scan = roomScan(random);
        scan.timestamp = t;
        log.writeScan(scan);
    }
    log.close();
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

/// The good log with `filler` repeated `count` times between its header and its records.
QString logWithLongHeader(const QByteArray& filler, qint64 count, QString& why)
{
    const QByteArray log = goodLog(why);
    const int records = log.indexOf("[timestamp]");
    if (records < 0 || !roomFor(filler.size() * count, why)) {
        why = why.isEmpty() ? QStringLiteral("no log") : why;
        return QString();
    }
    const QString path = file(QStringLiteral("bench_long_header.ubh"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        why = out.errorString();
        return QString();
    }
    out.write(log.left(records));
    const QByteArray block = filler.repeated(int(qMin<qint64>(count, (1 << 20) / filler.size())));
    for (qint64 written = 0; written < count; written += block.size() / filler.size()) {
        const qint64 left = count - written;
        out.write(left * filler.size() >= block.size() ? block : filler.repeated(int(left)));
    }
    out.write(log.mid(records));
    return path;
}

/// The good log with a record whose scan line is `bytes` long in the middle of its records.
QString logWithLongScanLine(qint64 bytes, QString& why)
{
    const QByteArray log = goodLog(why);
    const int records = log.indexOf("[timestamp]");
    if (records < 0 || !roomFor(bytes, why)) {
        why = why.isEmpty() ? QStringLiteral("no log") : why;
        return QString();
    }
    const QString path = file(QStringLiteral("bench_long_scan.ubh"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        why = out.errorString();
        return QString();
    }
    out.write(log.left(records));
    out.write("[timestamp]\n1\n[logtime]\nlong\n[scan]\n");
    const QByteArray parts = QByteArray("1000|200;").repeated(1 << 16);
    for (qint64 written = 0; written < bytes; written += parts.size()) {
        out.write(parts);
    }
    out.write("\n[areaNumber]\n1\n[detection]\n1\n[sensorStatus]\n0\n[sensorCount]\n0\n");
    out.write(log.mid(records));
    return path;
}

/// Opens `path` in `player` with the open button; the first run is let go to the end.
void open(LogPlayerWidget& player, const QString& path)
{
    std::atomic<int> stopped{0};
    const QMetaObject::Connection done = QObject::connect(
        &player, &LogPlayerWidget::readingStopped, &player, [&] { ++stopped; },
        Qt::DirectConnection);
    g_dialogs.answerFileName(path);
    player.findChild<QToolButton*>(QStringLiteral("openButton"))->click();
    runEventsUntil([&] { return stopped > 0 || !player.isLogOpen(); });
    QCoreApplication::processEvents();
    QObject::disconnect(done);
}

void report(benchmark::State& state, const std::string& prefix, const Stretches& stretches)
{
    state.counters[prefix + "s"] = stretches.seconds;
    state.counters[prefix + "longest_wait_ms"] = stretches.longestMs;
    state.counters[prefix + "longest_wait_run_ms"] = stretches.longestRunMs;
    state.counters[prefix + "longest_wait_ready_ms"] = stretches.longestReadyMs;
    state.counters[prefix + "event_turns"] = stretches.turns;
}

void BM_OpenLongHeader(benchmark::State& state)
{
    const qint64 lines = state.range(0) * 1000000;
    const QByteArray filler = state.range(1) == 0 ? QByteArray("\n") : QByteArray("[\n");
    QString why;
    const QString path = logWithLongHeader(filler, lines, why);
    if (path.isEmpty()) {
        state.SkipWithError(qPrintable(why));
        return;
    }
    for (auto _ : state) {
        LogPlayerWidget player;
        player.setPacer(&g_noPacer);
        player.setDialogs(&g_dialogs);
        Stretches stretches;
        stretches.measure([&] { open(player, path); });
        report(state, "open_", stretches);
        state.counters["records"] = player.recordsModel()->rowCount();
        state.counters["lines_per_us"] = double(lines) / (stretches.seconds * 1e6);
        player.stop();
    }
    QFile::remove(path);
}

void BM_ShowLongScanLine(benchmark::State& state)
{
    const qint64 bytes = state.range(0) * kMiB;
    QString why;
    const QString path = logWithLongScanLine(bytes, why);
    if (path.isEmpty()) {
        state.SkipWithError(qPrintable(why));
        return;
    }
    LogPlayerWidget player;
    player.setPacer(&g_noPacer);
    player.setDialogs(&g_dialogs);
    Stretches opening;
    opening.measure([&] { open(player, path); });
    report(state, "open_", opening);
    auto* slider = player.findChild<QSlider*>(QStringLiteral("progressSlider"));
    int shown = 0;
    QObject::connect(
        &player, &LogPlayerWidget::measurementAvailable, &player, [&] { ++shown; },
        Qt::DirectConnection);
    double longest = 0;
    double longestRun = 0;
    double longestReady = 0;
    for (auto _ : state) {
        // The long record is the first; the slider goes to it from the last and back.
        slider->setValue(slider->maximum());
        QCoreApplication::processEvents();
        const int before = shown;
        Stretches showing;
        showing.measure([&] {
            slider->setValue(0);
            QCoreApplication::processEvents();
        });
        if (shown == before) {
            state.SkipWithError("the long record was not shown");
            break;
        }
        if (showing.longestMs > longest) {
            longest = showing.longestMs;
            longestRun = showing.longestRunMs;
            longestReady = showing.longestReadyMs;
        }
    }
    state.counters["show_longest_wait_ms"] = longest;
    state.counters["show_longest_wait_run_ms"] = longestRun;
    state.counters["show_longest_wait_ready_ms"] = longestReady;
    state.counters["records"] = player.recordsModel()->rowCount();
    player.stop();
    QFile::remove(path);
}

}  // namespace

int main(int argc, char** argv)
{
    preferOffscreenPlatform();
    QApplication app(argc, argv);
    setFolder(QCoreApplication::applicationDirPath());
    if (!takeBenchmarkArguments(&argc, argv)) {
        return 1;
    }
    auto* header = benchmark::RegisterBenchmark("BM_OpenLongHeader", BM_OpenLongHeader);
    for (qint64 millions :
         sizesFromEnvironment("SKARNEL_BENCH_HEADER_MLINES", QList<qint64>{1, 4, 16, 32})) {
        header->Args({millions, 0});
        header->Args({millions, 1});
    }
    header->ArgNames({"mlines", "bracket"})
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    auto* scan = benchmark::RegisterBenchmark("BM_ShowLongScanLine", BM_ShowLongScanLine);
    for (qint64 mib :
         sizesFromEnvironment("SKARNEL_BENCH_SCANLINE_MB", QList<qint64>{16, 256, 1024})) {
        scan->Arg(mib);
    }
    scan->ArgNames({"mib"})->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
    GoalReporter reporter({{"BM_OpenLongHeader", "longest wait of the interface's events",
                            "open_longest_wait_ms", 100, " ms"},
                           {"BM_ShowLongScanLine", "longest wait of the interface's events",
                            "show_longest_wait_ms", 100, " ms"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    tellKeptGoals();
    removeAll();
    benchmark::Shutdown();
    return 0;
}
