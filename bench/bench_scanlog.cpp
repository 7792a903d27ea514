// Scan logs: writing 1081-step mode 6 scans beside the 40 a second a sensor sends, and reaching
// the records of logs of 10 MB, 100 MB and 1 GB: indexing beside a plain line-by-line read of
// the same file, and seek plus read at random positions. The logs are generated next to this
// program when the disk has room for them (with room to spare) and deleted at the end.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QStorageInfo>
#include <cstdio>

#include <benchmark/benchmark.h>

#include "logs/kivloghandler.h"
#include "sensor/kivinformation.h"

namespace {

constexpr int kSteps = 1081;
constexpr double kSensorScansPerSecond = 40;
constexpr qint64 kMiB = 1024 * 1024;
// Left free beside a generated log, for the system and for everybody else on the machine.
constexpr qint64 kSpareBytes = 1024 * kMiB;

QString g_folder;
QStringList g_generated;

QString folderFile(const QString& name)
{
    const QString path = g_folder + QLatin1Char('/') + name;
    if (!g_generated.contains(path)) {
        g_generated << path;
    }
    return path;
}

/// A scan of a room a few metres across, as a sensor sends it.
ScanRecord roomScan(quint64 milliseconds, QRandomGenerator& random)
{
    ScanRecord scan;
    scan.distances.resize(kSteps);
    scan.levels.resize(kSteps);
    for (int i = 0; i < kSteps; ++i) {
        scan.distances[i] = 2000 + random.bounded(8000);
        scan.levels[i] = 500 + random.bounded(3000);
    }
    scan.timestamp = milliseconds;
    scan.areaNumbers = {1};
    scan.detections = {random.bounded(8)};
    scan.auxiliaries = {0};
    scan.sensorStatus = {0};
    return scan;
}

bool startLog(KivLogHandler& log, const QString& path)
{
    KivInformation information;
    information.load("product_name,5=QEB-20LX:serial_number,5=H1:first_step,2=0:last_step,2=" +
                     QByteArray::number(kSteps - 1, 16) +
                     ":front_step,2=21C:num_steps,2=5A0:max_range,2=EA60:motor_speed,1=2400");
    if (!log.create(path)) {
        return false;
    }
    log.writeSensorInfo(&information);
    log.writeCaptureMode(6);
    log.writeAreaRecord(QStringLiteral("Area=1"));
    log.writeSettingRecord(QStringLiteral("scan_filter=2"));
    log.writeAreaInputMapRecord(QStringLiteral("Map=00|01"));
    return true;
}

/// A log of at least `bytes`, generated on first use; empty with `why` set when it does not fit.
QString logOfSize(qint64 bytes, QString& why)
{
    static QMap<qint64, QString> logs;
    if (logs.contains(bytes)) {
        return logs.value(bytes);
    }
    const qint64 available = QStorageInfo(g_folder).bytesAvailable();
    if (available < bytes + kSpareBytes) {
        why = QStringLiteral("skipped: a %1 MiB log needs %2 MiB free in %3, %4 MiB are")
                  .arg(bytes / kMiB)
                  .arg((bytes + kSpareBytes) / kMiB)
                  .arg(g_folder)
                  .arg(available / kMiB);
        return QString();
    }
    const QString path = folderFile(QStringLiteral("bench_scanlog_%1.ubh").arg(bytes / kMiB));
    KivLogHandler log;
    if (!startLog(log, path)) {
        why = log.lastError();
        return QString();
    }
    QRandomGenerator random(11);
    QVector<ScanRecord> scans;
    for (int i = 0; i < 64; ++i) {
        scans << roomScan(0, random);
    }
    qint64 written = 0;
    for (quint64 t = 0; written < bytes; t += 25) {
        ScanRecord& scan = scans[int(t / 25 % 64)];
        scan.timestamp = t;
        const int count = log.writeScan(scan);
        if (count < 0) {
            why = log.lastError();
            return QString();
        }
        written += count;
    }
    log.close();
    logs.insert(bytes, path);
    return path;
}

void BM_WriteScan(benchmark::State& state)
{
    const QString path = folderFile(QStringLiteral("bench_scanlog_write.ubh"));
    KivLogHandler log;
    if (!startLog(log, path)) {
        state.SkipWithError(qPrintable(log.lastError()));
        return;
    }
    log.setAutoFlush(true);
    QRandomGenerator random(5);
    QVector<ScanRecord> scans;
    for (int i = 0; i < 64; ++i) {
        scans << roomScan(quint64(i) * 25, random);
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
    g_folder = QCoreApplication::applicationDirPath();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    for (const QString& path : qAsConst(g_generated)) {
        QFile::remove(path);
    }
    benchmark::Shutdown();
    return 0;
}
