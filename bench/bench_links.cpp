// Round trips of a polled scan over TCP and over a pseudo-terminal through the links, beside a
// raw socket round trip of the same bytes: the difference is what the links' waiting costs.
// BM_PolledOverRaw_Tcp takes turns between the two within one run and reports their ratio
// (goal: 1.5 at most). Streamed scans per second received and split, at the sensor-rate goal
// of 1000 a second and against an emulator that streams faster than the link takes, with the
// process's absolute share of a core from /proc. Needs the emulator program.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <memory>

#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include "benchgoal.h"
#include "processcpu.h"
#include "sensor/qzelethernetconnection.h"
#include "sensor/qzellaprotocol.h"
#include "sensor/qzelserialconnection.h"
#include "support/emulatorprocess.h"

namespace {

const QZelProtocolTransaction kScanRequest("GT", "0", QByteArray(), QByteArray());

bool startEmulator(EmulatorProcess* emulator, EmulatorProcess::Link link, const QStringList& args,
                   benchmark::State& state)
{
    if (!emulator->start(link, QStringLiteral("full"), args)) {
        state.SkipWithError(qPrintable(emulator->errorString()));
        return false;
    }
    return true;
}

void polledScan(benchmark::State& state, QZelConnection* link)
{
    QZelLAProtocol protocol;
    protocol.setConnection(link);
    qint64 bytes = 0;
    for (auto _ : state) {
        const QZelProtocolTransaction reply = protocol.exchange(kScanRequest, 3000);
        if (!reply.success) {
            state.SkipWithError("scan exchange failed");
            break;
        }
        bytes += reply.data.size();
    }
    state.SetBytesProcessed(bytes);
}

void BM_PolledScan_Tcp(benchmark::State& state)
{
    EmulatorProcess emulator;
    if (!startEmulator(&emulator, EmulatorProcess::Tcp, {}, state)) {
        return;
    }
    QZelEthernetConnection link;
    if (!link.open("127.0.0.1", emulator.port())) {
        state.SkipWithError("connect failed");
        return;
    }
    polledScan(state, &link);
}
BENCHMARK(BM_PolledScan_Tcp)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PolledScan_Pty(benchmark::State& state)
{
    EmulatorProcess emulator;
    if (!startEmulator(&emulator, EmulatorProcess::Pty, {}, state)) {
        return;
    }
    QZelSerialConnection link;
    if (!link.open(emulator.ptyPath(), 115200)) {
        state.SkipWithError("open failed");
        return;
    }
    polledScan(state, &link);
}
BENCHMARK(BM_PolledScan_Pty)->Unit(benchmark::kMillisecond)->UseRealTime();

/// A plain blocking socket to the emulator: no waiting of ours, no reception buffer.
class RawSocket
{
public:
    explicit RawSocket(quint16 port)
        : m_fd(socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in peer{};
        peer.sin_family = AF_INET;
        peer.sin_port = htons(port);
        peer.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int on = 1;
        setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        if (::connect(m_fd, reinterpret_cast<sockaddr*>(&peer), sizeof peer) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~RawSocket()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    RawSocket(const RawSocket&) = delete;
    RawSocket& operator=(const RawSocket&) = delete;

    bool isOpen() const { return m_fd >= 0; }

    /// Sends the scan request and reads until the reply's line feed.
    bool roundTrip()
    {
        static const QByteArray frame = QZelLAProtocol::buildFrame("GT0");
        if (::send(m_fd, frame.constData(), size_t(frame.size()), MSG_NOSIGNAL) != frame.size()) {
            return false;
        }
        for (;;) {
            const ssize_t n = recv(m_fd, m_buffer, sizeof m_buffer, 0);
            if (n <= 0) {
                return false;
            }
            if (m_buffer[n - 1] == '\n') {
                return true;
            }
        }
    }

private:
    int m_fd = -1;
    char m_buffer[8192];
};

// The same request and reply over a plain blocking socket.
void BM_RawSocketRoundTrip(benchmark::State& state)
{
    EmulatorProcess emulator;
    if (!startEmulator(&emulator, EmulatorProcess::Tcp, {}, state)) {
        return;
    }
    RawSocket raw(emulator.port());
    if (!raw.isOpen()) {
        state.SkipWithError("connect failed");
        return;
    }
    for (auto _ : state) {
        if (!raw.roundTrip()) {
            state.SkipWithError("raw round trip failed");
            break;
        }
    }
}
BENCHMARK(BM_RawSocketRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime();

// Both in turn, one of each per iteration, so that the machine's load at the moment weighs on
// both alike: the ratio is the cost of our waiting and buffering, load or no load.
void BM_PolledOverRaw_Tcp(benchmark::State& state)
{
    EmulatorProcess ours;
    EmulatorProcess theirs;
    if (!startEmulator(&ours, EmulatorProcess::Tcp, {}, state) ||
        !startEmulator(&theirs, EmulatorProcess::Tcp, {}, state)) {
        return;
    }
    QZelEthernetConnection link;
    QZelLAProtocol protocol;
    protocol.setConnection(&link);
    RawSocket raw(theirs.port());
    if (!link.open("127.0.0.1", ours.port()) || !raw.isOpen()) {
        state.SkipWithError("connect failed");
        return;
    }
    qint64 polledNs = 0;
    qint64 rawNs = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        const bool polled = protocol.exchange(kScanRequest, 3000).success;
        polledNs += timer.nsecsElapsed();
        timer.start();
        const bool plain = raw.roundTrip();
        rawNs += timer.nsecsElapsed();
        if (!polled || !plain) {
            state.SkipWithError("a round trip failed");
            break;
        }
    }
    const double n = double(qMax<qint64>(1, state.iterations()));
    state.counters["polled_ms"] = double(polledNs) / n / 1e6;
    state.counters["raw_ms"] = double(rawNs) / n / 1e6;
    state.counters["polled_over_raw"] = rawNs > 0 ? double(polledNs) / double(rawNs) : 0;
    if (rawNs > 0) {
        keepAtMost("polled scan round trip over TCP over a raw socket's",
                   double(polledNs) / double(rawNs), 1.5, "x");
    }
}
BENCHMARK(BM_PolledOverRaw_Tcp)->Unit(benchmark::kMillisecond)->UseRealTime();

// The emulator streams with a period of the argument in microseconds: 1000 is the goal of 25
// times the sensor's rate, 20 far more than the link takes (the figure is then our ceiling).
// Each scan is received and split.
void BM_StreamedScans_Tcp(benchmark::State& state)
{
    EmulatorProcess emulator;
    const QString period = QString::number(double(state.range(0)) / 1000.0);
    if (!startEmulator(&emulator, EmulatorProcess::Tcp, {"--scan-period", period}, state)) {
        return;
    }
    QZelEthernetConnection link;
    QZelLAProtocol protocol;
    protocol.setConnection(&link);
    if (!link.open("127.0.0.1", emulator.port()) ||
        !protocol.send(QZelProtocolTransaction("GT", "1", QByteArray(), QByteArray()))) {
        state.SkipWithError("stream start failed");
        return;
    }
    QElapsedTimer wall;
    wall.start();
    const double cpu0 = processCpuSeconds();
    for (auto _ : state) {
        if (!protocol.receiveTransaction("GT", 3000).success) {
            state.SkipWithError("stream reception failed");
            break;
        }
    }
    const double seconds = double(wall.nsecsElapsed()) * 1e-9;
    state.counters["process_core_pct"] = 100 * (processCpuSeconds() - cpu0) / seconds;
    state.SetItemsProcessed(state.iterations());
    // Only the sensor's rate times 25 has a goal; the fastest stream tells the ceiling.
    if (state.range(0) == 1000 && seconds > 0) {
        keepGoal("streamed scans received and split at 1000 a second, at least 990 a second",
                 figure(double(state.iterations()) / seconds, " a second", 0),
                 double(state.iterations()) / seconds >= 990);
    }
    protocol.exchange(QZelProtocolTransaction("ST", QByteArray(), QByteArray(), QByteArray()), 500);
}
BENCHMARK(BM_StreamedScans_Tcp)
    ->Arg(1000)
    ->Arg(20)
    ->MinTime(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("SKARNEL_EMULATOR")) {
        qputenv("SKARNEL_EMULATOR", SKARNEL_EMULATOR_PATH);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    tellKeptGoals();
    benchmark::Shutdown();
    return 0;
}
