// What handing every 512-byte block to the operating system on its own costs a workbook save,
// against one buffered write of the same bytes. Wall time counts: the cost is in the system.
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "logs/cfbcontainer.h"

namespace {

void setCounters(benchmark::State& state, int size)
{
    const int64_t blocks = (size + 511) / 512;
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["time_per_block"] =
        benchmark::Counter(static_cast<double>(state.iterations() * blocks),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ContainerWriteStream(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    const QByteArray data(size, 'x');
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("bench.xls"));
    for (auto _ : state) {
        CfbContainer container;
        container.create(fileName);
        container.makeStream(QStringLiteral("Workbook"));
        if (container.writeStream(QStringLiteral("Workbook"), data.constData(), size) != 1) {
            state.SkipWithError("the stream was not written");
            break;
        }
        container.close();
    }
    setCounters(state, size);
}

void BM_BufferedFileWrite(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    const QByteArray data(size, 'x');
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("bench.bin"));
    for (auto _ : state) {
        QFile file(fileName);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        if (file.write(data) != size) {
            state.SkipWithError("the file was not written");
            break;
        }
        file.close();
    }
    setCounters(state, size);
}

}  // namespace

BENCHMARK(BM_ContainerWriteStream)
    ->Arg(4 << 10)
    ->Arg(1 << 20)
    ->Arg(10 << 20)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BufferedFileWrite)
    ->Arg(4 << 10)
    ->Arg(1 << 20)
    ->Arg(10 << 20)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
