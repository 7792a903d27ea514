// Round trips of a polled scan over TCP and over a pseudo-terminal through the links, beside a
// raw socket round trip of the same bytes: the difference is what the 1 ms polling costs.
// Streamed scans per second received and split. Needs the emulator program.
#include <QCoreApplication>
#include <cstdio>
#include <memory>

#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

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

// The same request and reply over a plain blocking socket: no polling, no reception buffer.
void BM_RawSocketRoundTrip(benchmark::State& state)
{
    EmulatorProcess emulator;
    if (!startEmulator(&emulator, EmulatorProcess::Tcp, {}, state)) {
        return;
    }
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(emulator.port());
    peer.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&peer), sizeof peer) != 0) {
        state.SkipWithError("connect failed");
        ::close(fd);
        return;
    }
    const QByteArray frame = QZelLAProtocol::buildFrame("GT0");
    char buffer[8192];
    for (auto _ : state) {
        if (::send(fd, frame.constData(), size_t(frame.size()), MSG_NOSIGNAL) != frame.size()) {
            state.SkipWithError("send failed");
            break;
        }
        bool complete = false;
        while (!complete) {
            const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) {
                state.SkipWithError("receive failed");
                break;
            }
            complete = buffer[n - 1] == '\n';
        }
        if (!complete) {
            break;
        }
    }
    ::close(fd);
}
BENCHMARK(BM_RawSocketRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime();

// The emulator streams as fast as its 1 ms period allows; each scan is received and split.
void BM_StreamedScans_Tcp(benchmark::State& state)
{
    EmulatorProcess emulator;
    if (!startEmulator(&emulator, EmulatorProcess::Tcp, {"--scan-period", "1"}, state)) {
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
    for (auto _ : state) {
        if (!protocol.receiveTransaction("GT", 3000).success) {
            state.SkipWithError("stream reception failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
    protocol.exchange(QZelProtocolTransaction("ST", QByteArray(), QByteArray(), QByteArray()), 500);
}
BENCHMARK(BM_StreamedScans_Tcp)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("SKARNEL_EMULATOR")) {
        qputenv("SKARNEL_EMULATOR", SKARNEL_EMULATOR_PATH);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
