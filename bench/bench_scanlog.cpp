// Scan logs: writing 1081-step mode 6 scans beside the 40 a second a sensor sends, and reaching
// the records of logs of 10 MB, 100 MB and 1 GB: indexing beside a plain line-by-line read of
// the same file, and seek plus read at random positions. The logs are generated next to this
// program when the disk has room for them (with room to spare) and deleted at the end.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cstdio>

#include <benchmark/benchmark.h>

#include "logs/kivloghandler.h"
#include "scanlogfiles.h"

namespace {

using namespace ScanLogFiles;

constexpr double kSensorScansPerSecond = 40;

QString logOfSize(qint64 bytes, QString& why)
{
    return ScanLogFiles::logOfSize(bytes, RandomOutputs, why);
}

void BM_WriteScan(benchmark::State& state)
{
    const QString path = file(QStringLiteral("bench_scanlog_write.ubh"));
    KivLogHandler log;
    if (!startLog(log, path)) {
        state.SkipWithError(qPrintable(log.lastError()));
        return;
    }
    log.setAutoFlush(true);
    QRandomGenerator random(5);
    QVector<ScanRecord> scans;
    for (int i = 0; i < 64; ++i) {
        scans << roomScan(random);
        scans.last().timestamp = quint64(i) * 25;
    }
    qint64 bytes = 0;
    qint64 sinceRestart = 0;
    int i = 0;
    for (auto _ : state) {
        const int count = log.writeScan(scans.at(i++ % scans.size()));
        if (count < 0) {
            state.SkipWithError(qPrintable(log.lastError()));
            break;
        }
        bytes += count;
        sinceRestart += count;
        if (sinceRestart > 256 * kMiB) {
            state.PauseTiming();
            startLog(log, path);
            sinceRestart = 0;
            state.ResumeTiming();
        }
    }
    log.close();
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(bytes);
    // How many sensors this writer could keep up with.
    state.counters["x_sensor_rate"] = benchmark::Counter(
        double(state.iterations()) / kSensorScansPerSecond, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WriteScan)->Unit(benchmark::kMicrosecond)->UseRealTime();

void plainRead(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return;
    }
    qint64 lines = 0;
    while (!file.atEnd()) {
        lines += file.readLine().isEmpty() ? 0 : 1;
    }
    benchmark::DoNotOptimize(lines);
}

// range(0): the log's size in MiB.
void BM_PlainLineRead(benchmark::State& state)
{
    QString why;
    const QString path = logOfSize(state.range(0) * kMiB, why);
    if (path.isEmpty()) {
        state.SkipWithError(qPrintable(why));
        return;
    }
    for (auto _ : state) {
        plainRead(path);
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}

void BM_GetDataInit(benchmark::State& state)
{
    QString why;
    const QString path = logOfSize(state.range(0) * kMiB, why);
    if (path.isEmpty()) {
        state.SkipWithError(qPrintable(why));
        return;
    }
    QElapsedTimer plain;
    plain.start();
    plainRead(path);
    const double plainSeconds = double(plain.nsecsElapsed()) / 1e9;
    qint64 records = 0;
    QElapsedTimer indexing;
    indexing.start();
    for (auto _ : state) {
        KivLogHandler log;
        log.open(path);
        log.getDataInit(false);
        records = log.recordCount();
    }
    const double indexSeconds = double(indexing.nsecsElapsed()) / 1e9 / double(state.iterations());
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
    state.counters["records"] = double(records);
    // Indexing time over the plain read's time of the same file (target: at most 2).
    state.counters["x_plain_read"] = indexSeconds / plainSeconds;
}

void BM_SeekAndRead(benchmark::State& state)
{
    QString why;
    const QString path = logOfSize(state.range(0) * kMiB, why);
    if (path.isEmpty()) {
        state.SkipWithError(qPrintable(why));
        return;
    }
    KivLogHandler log;
    log.open(path);
    log.getDataInit(false);
    const int count = int(log.recordCount());
    QRandomGenerator random(3);
    ScanRecord scan;
    for (auto _ : state) {
        const int at = random.bounded(count);
        if (log.seek(at) != at || log.readRecord(scan) != at) {
            state.SkipWithError(qPrintable(log.lastError()));
            break;
        }
    }
    state.counters["records"] = double(count);
}

// Each size is generated before its first benchmark and kept for the others.
BENCHMARK(BM_PlainLineRead)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1024)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_GetDataInit)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1024)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_SeekAndRead)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1024)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    setFolder(QCoreApplication::applicationDirPath());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    removeAll();
    benchmark::Shutdown();
    return 0;
}
