// Recording the emulator's stream with no scan lost: the recorder records for a fixed time, the
// emulator keeps the time stamp of every scan it sent meanwhile ("sentlog"), and the two lists
// are compared. "missing" counts sent scans the log lacks (before the last record's
// millisecond, the unit of a record's time stamp: scans sent after the stop may share it) and
// "mismatched" the positions where the two lists differ; both must be 0. Also: the writer's CPU
// time per scan (at 40 a second mostly its polling while the queue is empty), the largest number
// of replies that waited for it, how long a stop takes to write what is queued, and the skip
// count (0 at the sensor's 40 scans a second; at the ceiling it counts the scans the emulator
// made but could not send). The logs go to a temporary folder and are deleted. Needs the
// emulator program.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include "benchgoal.h"
#include "benchmarkstart.h"
#include "logs/kivloghandler.h"
#include "logs/logrecorderwidget.h"
#include "sensor/kivdevice.h"
#include "sensor/qzelethernetconnection.h"
#include "support/emulatorprocess.h"
#include "support/scripteduserdialogs.h"

namespace {

void runEvents(int millis)
{
    QEventLoop loop;
    QTimer::singleShot(millis, &loop, &QEventLoop::quit);
    loop.exec();
}

QVector<quint64> sentMilliseconds(const QString& path)
{
    QVector<quint64> times;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (!line.isEmpty()) {
                times << line.toULongLong() / 1000;
            }
        }
    }
    return times;
}

QVector<quint64> recordedMilliseconds(const QString& path)
{
    QVector<quint64> times;
    KivLogHandler reader;
    if (!reader.open(path) || !reader.getDataInit(false)) {
        return times;
    }
    for (qint64 i = 0; i < reader.recordCount(); ++i) {
        ScanRecord record;
        if (reader.readRecord(record) < 0) {
            break;
        }
        times << record.timestamp;
    }
    return times;
}

// Records for `millis` ms from an emulator that streams a scan every `periodMs` ms.
void record(benchmark::State& state, double periodMs, int millis)
{
    QTemporaryDir dir;
    EmulatorProcess emulator;
    if (!dir.isValid() ||
        !emulator.start(EmulatorProcess::Tcp, QStringLiteral("plain"),
                        {QStringLiteral("--scan-period"), QString::number(periodMs)})) {
        state.SkipWithError(qPrintable(emulator.errorString()));
        return;
    }
    QZelEthernetConnection link;
    KivDevice device(nullptr, &link);
    device.setConnection(&link);
    if (!device.open("127.0.0.1", emulator.port()) || !device.getInformation(false)->isValid()) {
        state.SkipWithError("the emulator did not answer");
        return;
    }
    device.measurementWorker()->setContinuous(true);
    ScriptedUserDialogs dialogs;
    LogRecorderWidget recorder;
    recorder.setDialogs(&dialogs);
    recorder.setSensor(&device);
    recorder.setScanRate(int(periodMs * 1000));
    const QString logPath = dir.filePath(QStringLiteral("recording.ubh"));
    const QString sentPath = dir.filePath(QStringLiteral("sent.txt"));

    qint64 skipped = 0;
    double drainMs = 0;
    for (auto _ : state) {
        if (!emulator.control("sentlog " + QFile::encodeName(sentPath))) {
            state.SkipWithError("the emulator keeps no record of what it sends");
            return;
        }
        dialogs.answerFileName(logPath);
        recorder.findChild<QPushButton*>(QStringLiteral("recordStartButton"))->click();
        if (!recorder.isRecording()) {
            state.SkipWithError("the recording did not start");
            return;
        }
        runEvents(millis);
        skipped = recorder.skippedScans();
        QElapsedTimer stop;
        stop.start();
        recorder.stopRecording();
        drainMs = double(stop.nsecsElapsed()) / 1e6;
        emulator.control("sentlog off");
    }

    const QVector<quint64> recorded = recordedMilliseconds(logPath);
    const QVector<quint64> sent = sentMilliseconds(sentPath);
    qint64 mismatched = 0;
    for (int i = 0; i < recorded.size(); ++i) {
        if (i >= sent.size() || sent.at(i) != recorded.at(i)) {
            ++mismatched;
        }
    }
    // Up to the last record's millisecond: scans sent within that one after the stop share it.
    qint64 sentInWindow = 0;
    qint64 recordedInWindow = 0;
    if (!recorded.isEmpty()) {
        for (quint64 time : sent) {
            sentInWindow += time < recorded.last() ? 1 : 0;
        }
        for (quint64 time : recorded) {
            recordedInWindow += time < recorded.last() ? 1 : 0;
        }
    }
    const LogRecorderStatistics statistics = recorder.statistics();
    state.counters["records"] = double(recorded.size());
    state.counters["scans_per_s"] = double(recorded.size()) * 1000.0 / millis;
    state.counters["missing"] = double(sentInWindow - recordedInWindow);
    state.counters["mismatched"] = double(mismatched);
    state.counters["skip_count"] = double(skipped);
    state.counters["writer_us_per_scan"] =
        recorded.isEmpty() ? 0.0
                           : double(statistics.writerCpuMicroseconds) / double(recorded.size());
    state.counters["largest_queue"] = double(statistics.largestQueueDepth);
    state.counters["stop_drain_ms"] = drainMs;
    QFile::remove(logPath);
}

// The sensor's own rate.
void BM_Record40PerSecond(benchmark::State& state)
{
    record(state, 25, 20000);
}
BENCHMARK(BM_Record40PerSecond)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The emulator streams every 10 us, faster than it can send over TCP: what arrives is its
// ceiling, and every scan of it must reach the log.
void BM_RecordEmulatorCeiling(benchmark::State& state)
{
    record(state, 0.01, 3000);
}
BENCHMARK(BM_RecordEmulatorCeiling)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    preferOffscreenPlatform();
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("SKARNEL_EMULATOR")) {
        qputenv("SKARNEL_EMULATOR", SKARNEL_EMULATOR_PATH);
    }
    if (!takeBenchmarkArguments(&argc, argv)) {
        return 1;
    }
    GoalReporter reporter({{"BM_Record", "scans sent and not recorded", "missing", 0, ""},
                           {"BM_Record", "scans recorded other than sent", "mismatched", 0, ""}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    tellKeptGoals();
    benchmark::Shutdown();
    return 0;
}
