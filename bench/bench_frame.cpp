// CRC throughput against Boost.CRC on the same frames, and the cost of checking and splitting
// one full scan reply.
#include <QByteArray>
#include <QRandomGenerator>
#include <cstdio>
#include <cstdlib>

#include <benchmark/benchmark.h>

#ifdef SKARNEL_HAVE_BOOST_CRC
#include <boost/crc.hpp>
#endif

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

void BM_Crc_Skarnel(benchmark::State& state)
{
    const QByteArray frame = asciiFrame(int(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(QZelLAProtocol::crc16(frame.constData(), frame.size()));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Crc_Skarnel)->Arg(64)->Arg(4400)->Arg(65536);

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
    const QByteArray frame = asciiFrame(int(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(boostCrc(frame));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Crc_Boost)->Arg(64)->Arg(4400)->Arg(65536);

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

}  // namespace

BENCHMARK_MAIN();
