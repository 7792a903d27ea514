// CRC throughput against Boost.CRC on the same frames, and the cost of checking and splitting
// one full scan reply. Frames are plain ASCII (scan replies) or any byte at all (project files
// with names in other scripts), since bytes from 0x80 up take the sensor's signed-byte rule;
// the ratios, ours over Boost's time, are printed at the end (goal: 1.00 at most for both).
#include <QByteArray>
#include <QRandomGenerator>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include <benchmark/benchmark.h>

#ifdef SKARNEL_HAVE_BOOST_CRC
#include <boost/crc.hpp>
#endif

#include "benchgoal.h"
#include "sensor/qzellaprotocol.h"

namespace {

// Scan replies are ASCII: the sensor's six-bit character encoding of ranges and levels.
QByteArray asciiFrame(int size)
{
    QRandomGenerator random(42);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& c : bytes) {
        c = char(0x30 + random.bounded(0x40));
    }
    return bytes;
}

QByteArray scanReply()
{
    const QByteArray body = "#mGR00:" + asciiFrame(4400);
    return body + QZelLAProtocol::checksum(body);
}

// Every byte value alike.
QByteArray anyByteFrame(int size)
{
    QRandomGenerator random(43);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& c : bytes) {
        c = char(random.bounded(256));
    }
    return bytes;
}

// Argument 1: 0 plain ASCII, 1 any byte.
QByteArray frameFor(const benchmark::State& state)
{
    return state.range(1) == 0 ? asciiFrame(int(state.range(0)))
                               : anyByteFrame(int(state.range(0)));
}

void frameSizes(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"bytes", "any_byte"});
    for (int anyByte : {0, 1}) {
        for (int size : {64, 4400, 65536}) {
            b->Args({size, anyByte});
        }
    }
}

void BM_Crc_Skarnel(benchmark::State& state)
{
    const QByteArray frame = frameFor(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(QZelLAProtocol::crc16(frame.constData(), frame.size()));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Crc_Skarnel)->Apply(frameSizes);

#ifdef SKARNEL_HAVE_BOOST_CRC
using BoostCrc = boost::crc_optimal<16, 0x1021, 0xFFFF, 0, false, false>;

quint16 boostCrc(const QByteArray& bytes)
{
    BoostCrc crc;
    crc.process_bytes(bytes.constData(), size_t(bytes.size()));
    return quint16(crc.checksum());
}

void BM_Crc_Boost(benchmark::State& state)
{
    // From 0x80 up Boost's standard CRC gives other values than the sensor's; the work per
    // byte is the same, and that is what is compared.
    const QByteArray frame = frameFor(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(boostCrc(frame));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Crc_Boost)->Apply(frameSizes);

// For ASCII the two must agree; a benchmark of a wrong CRC measures nothing.
const bool kCrcsAgree = [] {
    for (int size : {0, 1, 9, 64, 4400}) {
        const QByteArray frame = asciiFrame(size);
        if (QZelLAProtocol::crc16(frame.constData(), frame.size()) != boostCrc(frame)) {
            std::fprintf(stderr, "CRC mismatch with Boost at size %d\n", size);
            std::abort();
        }
    }
    return true;
}();
#endif

void BM_ScanReplyCheckAndSplit(benchmark::State& state)
{
    const QByteArray line = scanReply();
    for (auto _ : state) {
        const bool valid = QZelLAProtocol::isChecksumValid(line);
        const QZelProtocolTransaction t = QZelLAProtocol::splitReply(line, "mGR");
        benchmark::DoNotOptimize(valid);
        benchmark::DoNotOptimize(t.data.constData());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * line.size());
}
BENCHMARK(BM_ScanReplyCheckAndSplit);

// Our CRC's time over Boost's, for every kind and size of frame.
constexpr double kGoalRatio = 1.0;

/// Prints as usual and then ours over Boost's time for every frame.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                m_times[run.benchmark_name()] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios() const
    {
        for (const char* anyByte : {"0", "1"}) {
            for (const char* size : {"64", "4400", "65536"}) {
                const std::string args = std::string("/bytes:") + size + "/any_byte:" + anyByte;
                const auto ours = m_times.find("BM_Crc_Skarnel" + args);
                const auto boost = m_times.find("BM_Crc_Boost" + args);
                if (ours != m_times.end() && boost != m_times.end() && boost->second > 0) {
                    tellAtMost(std::string("CRC of ") + size +
                                   (*anyByte == '0' ? " ASCII bytes" : " bytes of any value") +
                                   ", ours over Boost's time",
                               ours->second / boost->second, kGoalRatio, "x");
                }
            }
        }
    }

private:
    std::map<std::string, double> m_times;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
