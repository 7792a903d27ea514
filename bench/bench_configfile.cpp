// Reading configuration text: 300 000 comment lines, and 300 000 include directives of files
// that do not exist, of the folder's parent, and of one file that exists. Each was spliced in
// place, so that the time grew with the square of the count (27 s for 300 000 directives
// optimised); read in one pass, all stay well under a second (target: 300 ms of CPU).
//
// Measured optimised on the shared 8-core machine under a load of about 20 (real time, CPU
// time): comment lines 13 ms, 6 ms; missing files 284 ms, 130 ms; the parent folder 257 ms,
// 130 ms; an existing file (read a thousand times, then "{}") 652 ms, 163 ms.
#include <QByteArray>
#include <QDir>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "app/configfile.h"
#include "benchgoal.h"
#include "benchmarkstart.h"
#include "tools/scrambler/scrambledcontainer.h"

namespace {

constexpr int kCount = 300000;

QByteArray repeated(const QByteArray& unit, int count)
{
    QByteArray text;
    text.reserve(unit.size() * count + 2);
    text += '[';
    for (int i = 0; i < count; ++i) {
        text += unit;
    }
    text += "0]";
    return text;
}

void BM_StripComments(benchmark::State& state)
{
    const QByteArray text = repeated("// a comment line\n", kCount);
    for (auto _ : state) {
        benchmark::DoNotOptimize(stripLineComments(text));
    }
    state.SetBytesProcessed(qint64(state.iterations()) * text.size());
}
BENCHMARK(BM_StripComments)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExpandIncludes(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString folder = QDir(dir.path()).filePath(QStringLiteral("config"));
    writeScrambledFile(QDir(folder).filePath(QStringLiteral("part.set")), "1");
    const char* const units[] = {"include(absent), ", "include(../outside), ", "include(part), "};
    const QByteArray text = repeated(units[state.range(0)], kCount);
    for (auto _ : state) {
        benchmark::DoNotOptimize(expandIncludes(text, folder));
    }
    state.SetBytesProcessed(qint64(state.iterations()) * text.size());
}
BENCHMARK(BM_ExpandIncludes)
    ->ArgName("missing_parent_existing")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    // The bounds warn once per read; the benchmark reads many times.
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    if (!takeBenchmarkArguments(&argc, argv)) {
        return 1;
    }
    GoalReporter reporter({{"BM_", "processor time of a read", "", 300, " ms", true}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    tellKeptGoals();
    benchmark::Shutdown();
    return 0;
}
