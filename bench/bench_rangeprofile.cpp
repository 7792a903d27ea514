// The range profile of a region (where every scan step's ray enters and leaves it) beside the
// same ray/polygon crossings computed with Boost.Geometry, and the cost of a region's display
// outline with its wedges and shadows.
//
// The headline compares one thread with one thread: our crossing on every ray in turn against
// Boost.Geometry's. The region's own computation spreads the rays over the worker pool; it is
// reported apart, with its wall time and its processor time summed over every thread (the
// CPU column of BM_RangeProfile_OursPool), so that the pool's cost is not hidden.
#include <QCoreApplication>
#include <QMap>
#include <cmath>
#include <cstdio>

#include <benchmark/benchmark.h>

#include "areas/rangeprofile.h"
#include "areas/regiongeometry.h"
#include "areas/regionobject.h"

#ifdef SKARNEL_HAVE_BOOST_GEOMETRY
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/multi_point.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#endif

namespace {

// The sensor's full scan: 1081 steps over 270 degrees, a quarter degree apart.
const Converter kScan(540, 1440, 0, 1080, 20, 30000, 30000);
// Crossings closer than this count as the same point.
constexpr double kAgreement = 1e-3;

// A taught area looks like this: one distance per direction, wavy, around the centre.
QVector<QPoint> profilePolygon(int vertices, const QPoint& centre)
{
    QVector<QPoint> points;
    for (int i = 0; i < vertices; ++i) {
        const double angle = (-135.0 + 270.0 * i / (vertices - 1)) * M_PI / 180.0;
        const double distance = 6000 + 2500 * std::sin(7 * angle) + 800 * std::cos(23 * angle);
        points.append(centre +
                      QPoint(int(distance * std::cos(angle)), int(distance * std::sin(angle))));
    }
    return points;
}

// Regions are QObjects with child-free lifetimes; one application object serves them all.
QCoreApplication& application()
{
    static int argc = 1;
    static char name[] = "bench_rangeprofile";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

struct Fixture
{
    explicit Fixture(int vertices, const QPoint& centre = QPoint())
    {
        application();
        region.setMaxRange(30000);
        QPainterPath field;
        field.addRect(-30000, -30000, 60000, 60000);
        region.setFieldOfView(field);
        region.setSupportsDetached(!centre.isNull());
        region.setCenter(centre, true);
        region.setPoints(profilePolygon(vertices, centre));
        region.sanitizeAllPoints();
        polygon = region.path().toFillPolygon();
        rays = rangeProfileRays(kScan, QPointF());
    }
    RegionObject region;
    QPolygonF polygon;
    QVector<QLineF> rays;
};

void BM_RangeProfile_OursPool(benchmark::State& state)
{
    Fixture fixture(int(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(fixture.region.computeRangePoints(kScan, QPointF()));
    }
    state.counters["polygon vertices"] = fixture.polygon.size();
}
BENCHMARK(BM_RangeProfile_OursPool)
    ->Arg(30)
    ->Arg(300)
    ->Arg(1081)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

void BM_RangeProfile_OursOneThread(benchmark::State& state)
{
    Fixture fixture(int(state.range(0)));
    for (auto _ : state) {
        RangePoints profile;
        profile.reserve(fixture.rays.size());
        for (const QLineF& ray : qAsConst(fixture.rays)) {
            profile.append(rayCrossingRange(fixture.polygon, ray));
        }
        benchmark::DoNotOptimize(profile);
    }
}
BENCHMARK(BM_RangeProfile_OursOneThread)
    ->Arg(30)
    ->Arg(300)
    ->Arg(1081)
    ->Unit(benchmark::kMicrosecond);

#ifdef SKARNEL_HAVE_BOOST_GEOMETRY
namespace bg = boost::geometry;
using BoostPoint = bg::model::d2::point_xy<double>;
using BoostLine = bg::model::linestring<BoostPoint>;
using BoostPoints = bg::model::multi_point<BoostPoint>;

BoostLine boostLine(const QPolygonF& polygon)
{
    BoostLine line;
    for (const QPointF& point : polygon) {
        line.push_back(BoostPoint(point.x(), point.y()));
    }
    if (!polygon.isEmpty() && polygon.first() != polygon.last()) {
        line.push_back(BoostPoint(polygon.first().x(), polygon.first().y()));
    }
    return line;
}

RangePoint boostCrossingRange(const BoostLine& boundary, const QLineF& ray)
{
    const BoostLine segment{BoostPoint(ray.x1(), ray.y1()), BoostPoint(ray.x2(), ray.y2())};
    BoostPoints crossings;
    bg::intersection(segment, boundary, crossings);
    if (crossings.empty()) {
        return RangePoint(QPointF(0, 0), QPointF(0, 0));
    }
    const BoostPoint start(ray.x1(), ray.y1());
    BoostPoint nearest = crossings.front();
    BoostPoint farthest = nearest;
    double nearestDistance = bg::distance(start, nearest);
    double farthestDistance = nearestDistance;
    for (const BoostPoint& crossing : crossings) {
        const double distance = bg::distance(start, crossing);
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = crossing;
        }
        if (distance > farthestDistance) {
            farthestDistance = distance;
            farthest = crossing;
        }
    }
    return RangePoint(QPointF(nearest.x(), nearest.y()), QPointF(farthest.x(), farthest.y()));
}

bool agree(const RangePoint& a, const RangePoint& b)
{
    return pointDistance(a.first, b.first) < kAgreement &&
           pointDistance(a.second, b.second) < kAgreement;
}

void BM_RangeProfile_Boost(benchmark::State& state)
{
    Fixture fixture(int(state.range(0)));
    const BoostLine boundary = boostLine(fixture.polygon);
    RangePoints profile;
    for (auto _ : state) {
        profile.clear();
        profile.reserve(fixture.rays.size());
        for (const QLineF& ray : qAsConst(fixture.rays)) {
            profile.append(boostCrossingRange(boundary, ray));
        }
        benchmark::DoNotOptimize(profile);
    }
    // Rays through a vertex or along an edge may legitimately differ; everything else must not.
    const RangePoints ours = fixture.region.computeRangePoints(kScan, QPointF());
    int disagreeing = 0;
    for (int i = 0; i < ours.size(); ++i) {
        disagreeing += agree(ours.at(i), profile.at(i)) ? 0 : 1;
    }
    state.counters["disagreeing rays"] = disagreeing;
    if (disagreeing > ours.size() / 100) {
        state.SkipWithError("Boost.Geometry and the region disagree on too many rays");
    }
}
BENCHMARK(BM_RangeProfile_Boost)->Arg(30)->Arg(300)->Arg(1081)->Unit(benchmark::kMicrosecond);
#endif

void BM_DisplayOutline_Shadows(benchmark::State& state)
{
    Fixture fixture(int(state.range(0)), QPoint(1500, 200));
    for (auto _ : state) {
        fixture.region.setDirty();
        benchmark::DoNotOptimize(fixture.region.path());
    }
}
BENCHMARK(BM_DisplayOutline_Shadows)->Arg(1081)->Unit(benchmark::kMillisecond);

void BM_DisplayOutline_Wedges(benchmark::State& state)
{
    Fixture fixture(int(state.range(0)), QPoint(1500, 200));
    const QPainterPath outline = fixture.region.outline();
    for (auto _ : state) {
        benchmark::DoNotOptimize(unionWithWedges(outline, QPoint()));
    }
}
BENCHMARK(BM_DisplayOutline_Wedges)->Arg(1081)->Unit(benchmark::kMillisecond);

// Keeps every run's time so that the side-by-side ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            const QString name = QString::fromStdString(run.benchmark_name());
            m_times.insert(name, run.GetAdjustedRealTime());
            m_cpuTimes.insert(name, run.GetAdjustedCPUTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios() const
    {
        for (const char* size : {"30", "300", "1081"}) {
            const QString pool =
                QStringLiteral("BM_RangeProfile_OursPool/%1/process_time/real_time").arg(size);
            const double single =
                m_times.value(QStringLiteral("BM_RangeProfile_OursOneThread/%1").arg(size));
            const double boost =
                m_times.value(QStringLiteral("BM_RangeProfile_Boost/%1").arg(size));
            if (single > 0 && boost > 0) {
                std::printf("range profile, %4s vertices, one thread each: Boost / ours %.2f\n",
                            size, boost / single);
            }
            const double poolWall = m_times.value(pool);
            const double poolCpu = m_cpuTimes.value(pool);
            if (single > 0 && poolWall > 0) {
                std::printf(
                    "  worker pool: wall %.2f and processor time over all threads "
                    "%.2f of one thread's\n",
                    poolWall / single, poolCpu / single);
            }
        }
    }

private:
    QMap<QString, double> m_times;
    QMap<QString, double> m_cpuTimes;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    return 0;
}
