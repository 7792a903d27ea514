// What teaching costs the interface thread per scan: clipping, the teaching method, clipping
// again, the minimum merge and the simplification, on a full scan of a room.
//
// Target: a scan's pipeline stays under the sensor's 25 ms scan period at R = 1000 mm, so that
// even unthrottled the interface keeps up. First measured in the sanitized Debug build on the
// shared machine: 4.4 to 5.2 ms of thread time per scan for every method and radius (about a
// fifth of the interface thread at 40 scans a second); clipping, not erosion, dominates there.
#include <cmath>

#include <benchmark/benchmark.h>
#include <time.h>

#include "benchgoal.h"
#include "editor/teachingpipeline.h"

namespace {

constexpr int kSteps = 1081;
constexpr double kStep = 0.25 * M_PI / 180.0;
constexpr double kScansPerSecond = 40.0;
// The form starts a run only 1.5 times its last duration after that run began.
constexpr double kThrottleShare = 1.0 / 1.5;

// The thread's own processor time: the machine the benchmarks run on is shared, and what a
// scan costs the interface thread is its processor time, not the wall time others stretch.
double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// A room 6 m ahead, 3 m to either side and 1 m behind, seen over 270 degrees, with a few
// millimetres of noise.
QVector<QPointF> roomScan()
{
    QVector<QPointF> points;
    unsigned noise = 12345;
    for (int i = 0; i < kSteps; ++i) {
        const double angle = (i - 540) * kStep;
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        double distance = 1e12;
        distance = std::min(distance, c > 1e-9 ? 6000 / c : c < -1e-9 ? 1000 / -c : 1e12);
        distance = std::min(distance, std::abs(s) > 1e-9 ? 3000 / std::abs(s) : 1e12);
        noise = noise * 1103515245u + 12345u;
        distance += int((noise >> 16) % 11) - 5;
        points.append(QPointF(distance * c, distance * s));
    }
    return points;
}

// Most of the room: nearly every point is inside and an erosion centre.
const QPolygonF kRegion({QPointF(-900, -2900), QPointF(5900, -2900), QPointF(5900, 2900),
                         QPointF(-900, 2900)});

void run(benchmark::State& state, const TeachingFunction& method)
{
    const QVector<QPointF> scan = roomScan();
    QVector<QPointF> accumulated;
    double seconds = 0;
    for (auto _ : state) {
        const double start = threadSeconds();
        const QVector<QPointF> taught = teachScan(scan, kRegion, QPointF(), method, kStep);
        accumulated = mergeMinimum(accumulated, taught, 20, 30000);
        benchmark::DoNotOptimize(simplifyPath(accumulated, 20));
        seconds += threadSeconds() - start;
    }
    const double perScan = seconds / double(state.iterations());
    state.counters["us_per_scan"] = perScan * 1e6;
    // What 40 scans a second would take, held to the throttle's two thirds.
    state.counters["gui_share_at_40Hz"] = std::min(kScansPerSecond * perScan, kThrottleShare);
}

void BM_FixedOffset(benchmark::State& state)
{
    run(state, [](const TeachingSamples& samples, double) { return offsetSamples(samples, 50); });
}

void BM_PercentOffset(benchmark::State& state)
{
    run(state, [](const TeachingSamples& samples, double) { return percentSamples(samples, 5); });
}

void BM_Erosion(benchmark::State& state)
{
    const int radius = int(state.range(0));
    run(state, [radius](const TeachingSamples& samples, double step) {
        return erodeSamples(samples, radius, step);
    });
}

}  // namespace

BENCHMARK(BM_FixedOffset)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PercentOffset)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Erosion)->Arg(0)->Arg(99)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // The erosion's at a radius of 1000 mm; larger radii are told for scale.
    return runWithGoals(
        argc, argv,
        {{"BM_FixedOffset", "processor time of a scan's pipeline", "", 25, " ms", true},
         {"BM_PercentOffset", "processor time of a scan's pipeline", "", 25, " ms", true},
         {"BM_Erosion/1000", "processor time of a scan's pipeline", "", 25, " ms", true}});
}
