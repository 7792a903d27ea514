// Downloading the sensor's own log into a scan log file: records per second in handshake and
// continuous mode, over TCP and over a pseudo-terminal paced at 115200 baud. Beside each,
// "link_limit_per_s" is what the link could carry at most for records of that size: on the
// paced line the bytes of one record frame at ten bit times a byte; over TCP the emulator's
// own stream pace of one record a millisecond. "record_bytes" is the size of one record frame.
// Needs the emulator program.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "logs/logextractordownloader.h"
#include "support/emulatordevice.h"

namespace {

constexpr int kPacedBaud = 115200;
// The emulator streams one record a millisecond.
constexpr double kStreamPerSecond = 1000;

void download(benchmark::State& state, EmulatorProcess::Link link, bool continuous)
{
    const bool paced = link == EmulatorProcess::Pty;
    // A record of the full model is about 4.4 kB: the paced line carries two or three a second.
    // A stream over TCP stays within the emulator's 1 MiB of waiting replies, beyond which it
    // drops records as a sensor's full transmit buffer does.
    const int records = paced ? 8 : continuous ? 200 : 400;
    EmulatorDevice sensor;
    const QStringList arguments =
        paced ? QStringList{"--baud", QString::number(kPacedBaud)} : QStringList();
    if (!sensor.start(link, QStringLiteral("full"), arguments) ||
        !sensor.control("log records " + QByteArray::number(records))) {
        state.SkipWithError(qPrintable(sensor.errorString()));
        return;
    }
    QTemporaryDir folder;
    KivDevice& device = sensor.device();
    // One frame as the link carries it: "#LP00:", the line, four checksum digits, a line feed.
    device.setLogReadPosition(1);
    const double frameBytes = double(device.readLogRecord(false, false).size() + 11);
    qint64 downloaded = 0;
    double seconds = 0;
    for (auto _ : state) {
        LogExtractorDownloader downloader;
        downloader.setDevice(&device);
        downloader.setContinuous(continuous);
        downloader.setFileName(folder.filePath(QStringLiteral("bench.ubh")));
        bool finished = false;
        QObject::connect(&downloader, &LogExtractorDownloader::downloadFinished,
                         [&finished] { finished = true; });
        QElapsedTimer timer;
        timer.start();
        if (!downloader.start()) {
            state.SkipWithError("the download did not start");
            return;
        }
        while (!finished) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        seconds += timer.nsecsElapsed() / 1e9;
        downloaded += qint64(downloader.downloadedRecords());
        if (downloader.downloadedRecords() != quint64(records)) {
            state.SkipWithError("the download ended early");
            return;
        }
    }
    state.counters["records_per_s"] = seconds > 0 ? double(downloaded) / seconds : 0;
    state.counters["record_bytes"] = frameBytes;
    state.counters["link_limit_per_s"] = paced ? kPacedBaud / 10.0 / frameBytes : kStreamPerSecond;
}

void BM_Handshake_Tcp(benchmark::State& state)
{
    download(state, EmulatorProcess::Tcp, false);
}
BENCHMARK(BM_Handshake_Tcp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_Continuous_Tcp(benchmark::State& state)
{
    download(state, EmulatorProcess::Tcp, true);
}
BENCHMARK(BM_Continuous_Tcp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_Handshake_Pty115200(benchmark::State& state)
{
    download(state, EmulatorProcess::Pty, false);
}
BENCHMARK(BM_Handshake_Pty115200)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_Continuous_Pty115200(benchmark::State& state)
{
    download(state, EmulatorProcess::Pty, true);
}
BENCHMARK(BM_Continuous_Pty115200)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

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
