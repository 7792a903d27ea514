// Scan logs: writing 1081-step mode 6 scans beside the 40 a second a sensor sends and beside a
// raw write of the very same bytes (one write call per record, as the log's flushing writer
// makes), and reaching the records of logs of 10 MB, 100 MB and 1 GB: indexing beside a plain
// buffered read of the same file (large blocks, nothing looked at), and seek plus read at random
// positions. The references run in the same benchmark, interleaved with what they measure and
// as often, so that the ratios compare like with like (page cache, disk and load). The logs are
// generated next to this program when the disk has room for them (with room to spare) and
// deleted at the end.
//
// The time column of the write is the writer's alone; the raw write has its own counter.
//
// Figures, release build, 8 cores shared with other builds:
//   writing, load about 17: 453 us per scan against 54 us for the raw write of its bytes
//   (x_raw_write 8.4), 55 times the sensor's rate
//   indexing, an earlier run at a load of about 27: 1.86 times the plain read at 10 MB and
//   1.49 times at 100 MB (1.4 GB/s)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cstdio>
#include <vector>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include "benchmarkstart.h"
#include "logs/kivloghandler.h"
#include "scanlogfiles.h"

namespace {

using namespace ScanLogFiles;

constexpr double kSensorScansPerSecond = 40;

QString logOfSize(qint64 bytes, QString& why)
{
    return ScanLogFiles::logOfSize(bytes, RandomOutputs, why);
}

/// The bytes each of `scans` takes in a log, as the writer wrote them.
QVector<QByteArray> recordBytes(const QVector<ScanRecord>& scans, const QString& path)
{
    KivLogHandler log;
    if (!startLog(log, path)) {
        return {};
    }
    QVector<int> sizes;
    for (const ScanRecord& scan : scans) {
        sizes << log.writeScan(scan);
    }
    log.close();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray all = file.readAll();
    int at = all.size();
    for (int size : sizes) {
        at -= size;
    }
    QVector<QByteArray> records;
    for (int size : sizes) {
        if (size <= 0 || at < 0) {
            return {};
        }
        records << all.mid(at, size);
        at += size;
    }
    return records;
}

void BM_WriteScan(benchmark::State& state)
{
    const QString path = file(QStringLiteral("bench_scanlog_write.ubh"));
    const QString rawPath = file(QStringLiteral("bench_scanlog_raw.ubh"));
    QRandomGenerator random(5);
    QVector<ScanRecord> scans;
    for (int i = 0; i < 64; ++i) {
        scans << roomScan(random);
        scans.last().timestamp = quint64(i) * 25;
    }
    const QVector<QByteArray> records = recordBytes(scans, path);
    KivLogHandler log;
    if (records.size() != scans.size() || !startLog(log, path)) {
        state.SkipWithError("the log could not be written");
        return;
    }
    log.setAutoFlush(true);
    const int raw = ::open(qPrintable(rawPath), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (raw < 0) {
        state.SkipWithError("the raw file could not be made");
        return;
    }
    qint64 bytes = 0;
    qint64 sinceRestart = 0;
    int i = 0;
    QElapsedTimer clock;
    qint64 logNs = 0;
    qint64 rawNs = 0;
    for (auto _ : state) {
        const int next = i++ % scans.size();
        clock.start();
        const int count = log.writeScan(scans.at(next));
        const qint64 ours = clock.nsecsElapsed();
        logNs += ours;
        // The time column is our write alone; the reference below keeps a counter of its own.
        state.SetIterationTime(double(ours) * 1e-9);
        if (count < 0) {
            state.SkipWithError(qPrintable(log.lastError()));
            break;
        }
        // The reference: the same bytes in one write call, as the flushing writer ends with.
        const QByteArray& same = records.at(next);
        clock.start();
        const ssize_t written = ::write(raw, same.constData(), size_t(same.size()));
        rawNs += clock.nsecsElapsed();
        benchmark::DoNotOptimize(written);
        bytes += count;
        sinceRestart += count;
        if (sinceRestart > 256 * kMiB) {
            state.PauseTiming();
            startLog(log, path);
            if (ftruncate(raw, 0) != 0 || lseek(raw, 0, SEEK_SET) != 0) {
                state.SkipWithError("the raw file could not be emptied");
            }
            sinceRestart = 0;
            state.ResumeTiming();
        }
    }
    log.close();
    ::close(raw);
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(bytes);
    const double iterations = double(state.iterations());
    state.counters["us_per_scan"] = double(logNs) / 1e3 / iterations;
    state.counters["raw_write_us_per_scan"] = double(rawNs) / 1e3 / iterations;
    if (rawNs > 0) {
        state.counters["x_raw_write"] = double(logNs) / double(rawNs);
    }
    // How many sensors this writer could keep up with.
    state.counters["x_sensor_rate"] = 1e9 / (double(logNs) / iterations) / kSensorScansPerSecond;
}
BENCHMARK(BM_WriteScan)->Unit(benchmark::kMicrosecond)->UseManualTime();

/// Reads the whole file in large blocks into one buffer and looks at nothing: what the disk
/// and the page cache allow.
void plainRead(const QString& path)
{
    constexpr size_t kBlock = 1 << 20;
    static std::vector<char> buffer(kBlock);
    const int descriptor = ::open(qPrintable(path), O_RDONLY);
    if (descriptor < 0) {
        return;
    }
    qint64 total = 0;
    for (ssize_t n; (n = ::read(descriptor, buffer.data(), kBlock)) > 0;) {
        total += n;
    }
    ::close(descriptor);
    benchmark::DoNotOptimize(total);
}

// range(0): the log's size in MiB.
void BM_PlainRead(benchmark::State& state)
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
    qint64 records = 0;
    qint64 plainNs = 0;
    qint64 indexNs = 0;
    QElapsedTimer clock;
    for (auto _ : state) {
        // The reference, every time before the indexer: both find the file as warm.
        state.PauseTiming();
        clock.start();
        plainRead(path);
        plainNs += clock.nsecsElapsed();
        state.ResumeTiming();
        clock.start();
        KivLogHandler log;
        log.open(path);
        log.getDataInit(false);
        records = log.recordCount();
        indexNs += clock.nsecsElapsed();
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
    state.counters["records"] = double(records);
    state.counters["plain_read_ms"] = double(plainNs) / 1e6 / double(state.iterations());
    // Indexing time over the plain read's time of the same file (target: at most 2).
    state.counters["x_plain_read"] = double(indexNs) / double(plainNs);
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
BENCHMARK(BM_PlainRead)->Arg(10)->Arg(100)->Arg(1024)->Unit(benchmark::kMillisecond)->UseRealTime();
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
    if (!takeBenchmarkArguments(&argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    removeAll();
    benchmark::Shutdown();
    return 0;
}
