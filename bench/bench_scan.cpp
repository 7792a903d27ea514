// Decoding one scan reply: the default geometry (541 steps) and a 1081-step sensor, with and
// without levels, beside the same ranges read field by field through the value codec alone.
#include <QByteArray>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include "sensor/converter.h"
#include "sensor/kivinformation.h"
#include "sensor/measurementresponse.h"
#include "sensor/valuefieldcodec.h"

namespace {

QByteArray scanData(int steps, bool levels)
{
    QRandomGenerator random(3);
    QByteArray data = "0012D687:010003X";
    data.reserve(data.size() + steps * 8);
    for (int i = 0; i < steps; ++i) {
        data += QByteArray::number(random.bounded(0x10000), 16).rightJustified(4, '0').toUpper();
        if (levels) {
            data += QByteArray::number(random.bounded(0x10000), 16).rightJustified(4, '0');
        }
    }
    return data;
}

void reportRates(benchmark::State& state, const QByteArray& data, int steps)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * data.size());
    // Seconds per step, printed with an SI prefix ("5.6n" is 5.6 ns).
    state.counters["time_per_step"] = benchmark::Counter(
        steps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// range(0): steps, range(1): 1 with levels.
void BM_ScanDecode(benchmark::State& state)
{
    const int steps = int(state.range(0));
    const bool levels = state.range(1) != 0;
    const QByteArray data = scanData(steps, levels);
    KivInformation info;
    info.load("range_resolution,2=1:auxiliary_outputs,5=A;B");
    const Converter converter(steps / 2, steps * 4 / 3, 0, steps - 1, 0, 30000, 30000);
    for (auto _ : state) {
        const MeasurementResponse r(data, levels ? 3 : 1, &info, converter);
        benchmark::DoNotOptimize(r.ranges().constData());
    }
    reportRates(state, data, steps);
}
BENCHMARK(BM_ScanDecode)->Args({541, 1})->Args({1081, 1})->Args({1081, 0});

void BM_ScanRangesThroughCodec(benchmark::State& state)
{
    const int steps = int(state.range(0));
    const QByteArray data = scanData(steps, true);
    QVector<int> ranges(steps);
    QVector<int> levels(steps);
    for (auto _ : state) {
        int p = 16;
        for (int i = 0; i < steps; ++i) {
            ranges[i] = int(decodeValueField(data, 2, p, 4).toULongLong());
            levels[i] = int(decodeValueField(data, 2, p, 4).toULongLong());
        }
        benchmark::DoNotOptimize(ranges.constData());
        benchmark::DoNotOptimize(levels.constData());
    }
    reportRates(state, data, steps);
}
BENCHMARK(BM_ScanRangesThroughCodec)->Arg(1081);

}  // namespace

BENCHMARK_MAIN();
