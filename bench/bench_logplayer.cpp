// The log player on large logs: a jump to an output change beside a plain sequential read of
// the same records, the time from a slider position to the replayed scan at several log
// lengths, painting a screenful of the records table, and the lateness of replayed scans
// against their timestamps at 40 a second with the real pacer. Also the open of a file of NUL
// bytes without a line end, alone and behind a good log, as large as the largest log: how long
// it takes and the longest time the interface's events wait meanwhile (target: 50 ms), read
// once from the disk and once from the page cache. The file has holes; read for the first time
// the kernel fills a page for each, and a single read of the file can then take longer than
// the target on a busy machine.
//
// Measured optimised on the shared 8-core machine under a load of about 20, 3 GiB: NUL bytes
// alone are refused after 8 ms from the cache (0.1-0.3 s from the disk), with no wait longer than
// that; behind a log of ten records the open takes 0.5 s from the cache with no wait longer than
// 14 ms (8-14 s and up to 330 ms from the disk, nearly all of it the kernel filling pages).
//
// Log sizes in MiB come from SKARNEL_BENCH_LOG_MB ("10,100,1024" by default); the jump and the
// table use the largest. Logs are generated next to this program when the disk has room for
// them, and deleted at the end.
#include <QApplication>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QRandomGenerator>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <atomic>
#include <memory>

#include <benchmark/benchmark.h>

#include "benchgoal.h"
#include "benchmarkstart.h"
#include "logs/kivloghandler.h"
#include "logs/logplayerwidget.h"
#include "logs/logrecordsdelegate.h"
#include "logs/logrecordsmodel.h"
#include "logs/logrecordstable.h"
#include "nopacer.h"
#include "scanlogfiles.h"
#include "support/scripteduserdialogs.h"

namespace {

using namespace ScanLogFiles;

NoPacer g_noPacer;
ScriptedUserDialogs g_dialogs;

/// Runs events until `done` holds (checked after each batch of events).
template <typename Done>
void runEventsUntil(Done done)
{
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

/// A player with `path` open and its first run paused.
std::unique_ptr<LogPlayerWidget> openPlayer(const QString& path, ReplayPacer* pacer)
{
    auto player = std::make_unique<LogPlayerWidget>();
    player->setPacer(pacer);
    player->setDialogs(&g_dialogs);
    std::atomic<int> started{0};
    std::atomic<int> stopped{0};
    const auto count = [](std::atomic<int>& counter) { return [&counter] { ++counter; }; };
    const QMetaObject::Connection onStart =
        QObject::connect(player.get(), &LogPlayerWidget::readingStarted, player.get(),
                         count(started), Qt::DirectConnection);
    const QMetaObject::Connection onStop =
        QObject::connect(player.get(), &LogPlayerWidget::readingStopped, player.get(),
                         count(stopped), Qt::DirectConnection);
    g_dialogs.answerFileName(path);
    player->findChild<QToolButton*>(QStringLiteral("openButton"))->click();
    auto* stop = player->findChild<QToolButton*>(QStringLiteral("stopButton"));
    // The open starts a run; it is paused as soon as the panel shows it running.
    runEventsUntil([&] { return started > 0 && (stop->isEnabled() || stopped > 0); });
    if (stopped == 0) {
        stop->click();
    }
    runEventsUntil([&] { return stopped > 0; });
    // What the run's end posted to the panel.
    QCoreApplication::processEvents();
    QObject::disconnect(onStart);
    QObject::disconnect(onStop);
    return player;
}

QString logOrSkip(benchmark::State& state, qint64 mib)
{
    QString why;
    const QString path = logOfSize(mib * kMiB, ChangeAtEnd, why);
    if (path.isEmpty()) {
        state.SkipWithError(qPrintable(why));
    }
    return path;
}

void BM_JumpToChange(benchmark::State& state)
{
    const QString path = logOrSkip(state, state.range(0));
    if (path.isEmpty()) {
        return;
    }
    auto player = openPlayer(path, &g_noPacer);
    auto* start = player->findChild<QToolButton*>(QStringLiteral("startButton"));
    auto* next = player->findChild<QToolButton*>(QStringLiteral("nextButton"));
    auto* play = player->findChild<QToolButton*>(QStringLiteral("playButton"));
    const auto count = double(player->recordsModel()->rowCount());
    double jumpSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        start->click();
        std::atomic<bool> stopped{false};
        const QMetaObject::Connection done = QObject::connect(
            player.get(), &LogPlayerWidget::readingStopped, player.get(), [&] { stopped = true; },
            Qt::DirectConnection);
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        next->click();
        runEventsUntil([&] { return stopped.load(); });
        jumpSeconds += double(timer.nsecsElapsed()) / 1e9;
        state.PauseTiming();
        QObject::disconnect(done);
        runEventsUntil([&] { return play->isEnabled(); });
        state.ResumeTiming();
    }
    jumpSeconds /= double(state.iterations());

    // The same records read one after the other with a reader of its own.
    KivLogHandler reader;
    reader.open(path);
    reader.getDataInit(false);
    QElapsedTimer timer;
    timer.start();
    ScanRecord record;
    int read = 0;
    while (reader.readRecord(record) >= 0) {
        ++read;
    }
    const double plainSeconds = double(timer.nsecsElapsed()) / 1e9;
    state.counters["records"] = count;
    state.counters["jump_records_per_s"] = count / jumpSeconds;
    state.counters["read_records_per_s"] = double(read) / plainSeconds;
    // Target: at most 1.5.
    state.counters["x_sequential_read"] = jumpSeconds / plainSeconds;
}

void BM_SeekToReply(benchmark::State& state)
{
    const QString path = logOrSkip(state, state.range(0));
    if (path.isEmpty()) {
        return;
    }
    auto player = openPlayer(path, &g_noPacer);
    auto* slider = player->findChild<QSlider*>(QStringLiteral("progressSlider"));
    int replies = 0;
    QObject::connect(
        player.get(), &LogPlayerWidget::measurementAvailable, player.get(), [&] { ++replies; },
        Qt::DirectConnection);
    const int count = player->recordsModel()->rowCount();
    QRandomGenerator random(7);
    for (auto _ : state) {
        state.PauseTiming();
        int position = random.bounded(count);
        if (position == slider->value()) {
            position = (position + 1) % count;
        }
        const int before = replies;
        state.ResumeTiming();
        // The reply leaves the player before the slider's signal returns.
        slider->setValue(position);
        if (replies != before + 1) {
            state.SkipWithError("no reply to a slider position");
            break;
        }
    }
    state.counters["records"] = count;
}

void BM_PaintTableScreenful(benchmark::State& state)
{
    const QString path = logOrSkip(state, state.range(0));
    if (path.isEmpty()) {
        return;
    }
    KivLogHandler reader;
    LogRecordsModel model;
    LogRecordsDelegate delegate;
    delegate.setOutputCount(4);
    delegate.setAuxiliaryCount(2);
    model.setLogHandler(&reader);
    reader.open(path);
    reader.getDataInit(false);
    LogRecordsTable table;
    table.setItemDelegate(&delegate);
    table.setModel(&model);
    table.verticalHeader()->setDefaultSectionSize(24);
    table.resize(560, table.horizontalHeader()->height() + 30 * 24 + 4);
    table.show();
    QCoreApplication::processEvents();
    QImage image(table.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    const int count = model.rowCount();
    QRandomGenerator random(5);
    for (auto _ : state) {
        state.PauseTiming();
        table.scrollTo(model.index(random.bounded(count), 0), QAbstractItemView::PositionAtTop);
        state.ResumeTiming();
        table.viewport()->render(&image);
    }
    state.counters["rows"] =
        double(table.rowAt(table.viewport()->height() - 1) - table.rowAt(0) + 1);
    state.counters["columns"] = LogRecordsModel::ColumnCount;
}

void BM_PacingJitter(benchmark::State& state)
{
    constexpr int kReplies = 200;
    const QString path = logOrSkip(state, 10);
    if (path.isEmpty()) {
        return;
    }
    for (auto _ : state) {
        LogPlayerWidget player;
        QVector<qint64> arrived(kReplies);
        QVector<quint64> stamps(kReplies);
        std::atomic<int> received{0};
        QElapsedTimer clock;
        clock.start();
        // Taken on the replay thread as the reply leaves, not when the interface gets to it.
        QObject::connect(
            &player, &LogPlayerWidget::measurementAvailable, &player,
            [&](const MeasurementResponse& scan) {
                const int i = received.load();
                if (i < kReplies) {
                    arrived[i] = clock.nsecsElapsed();
                    stamps[i] = scan.timestamp;
                    received = i + 1;
                }
            },
            Qt::DirectConnection);
        player.setDialogs(&g_dialogs);
        g_dialogs.answerFileName(path);
        player.findChild<QToolButton*>(QStringLiteral("openButton"))->click();
        runEventsUntil([&] { return received.load() >= kReplies; });
        player.stop();
        double sum = 0;
        double largest = 0;
        for (int i = 1; i < kReplies; ++i) {
            const double due = double(stamps[i] - stamps[0]) / 1000.0;
            const double late = double(arrived[i] - arrived[0]) / 1e6 - due;
            sum += late;
            largest = std::max(largest, late);
        }
        state.counters["mean_late_ms"] = sum / (kReplies - 1);
        state.counters["max_late_ms"] = largest;
    }
}

/// A file of `bytes` NUL bytes, behind a short good log when `behindLog`; holey, so that it
/// takes no room on the disk.
QString nulFile(qint64 bytes, bool behindLog, QString& why)
{
    const QString path =
        file(behindLog ? QStringLiteral("bench_nul_tail.ubh") : QStringLiteral("bench_nul.ubh"));
    if (behindLog) {
        KivLogHandler log;
        QRandomGenerator random(5);
        if (!startLog(log, path)) {
            why = log.lastError();
            return QString();
        }
        for (quint64 t = 0; t < 250; t += 25) {
            ScanRecord scan = roomScan(random);
            scan.timestamp = t;
            log.writeScan(scan);
        }
        log.close();
    }
    QFile out(path);
    if (!out.open(behindLog ? QIODevice::ReadWrite : QIODevice::WriteOnly | QIODevice::Truncate) ||
        !out.resize(out.size() + bytes)) {
        why = out.errorString();
        return QString();
    }
    return path;
}

void BM_OpenNulBytes(benchmark::State& state)
{
    const qint64 bytes = state.range(0) * kMiB;
    const bool behindLog = state.range(1) != 0;
    QString why;
    const QString path = nulFile(bytes, behindLog, why);
    if (path.isEmpty()) {
        state.SkipWithError(qPrintable(why));
        return;
    }
    // The first open reads the new file from the disk, the second from the page cache.
    int run = 0;
    for (auto _ : state) {
        LogPlayerWidget player;
        player.setPacer(&g_noPacer);
        player.setDialogs(&g_dialogs);
        std::atomic<int> stopped{0};
        QObject::connect(
            &player, &LogPlayerWidget::readingStopped, &player, [&] { ++stopped; },
            Qt::DirectConnection);
        QElapsedTimer clock;
        QTimer turn;
        turn.setInterval(0);
        qint64 last = 0;
        qint64 longest = 0;
        int turns = 0;
        QObject::connect(&turn, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            longest = std::max(longest, now - last);
            last = now;
            ++turns;
        });
        g_dialogs.answerFileName(path);
        clock.start();
        turn.start();
        player.findChild<QToolButton*>(QStringLiteral("openButton"))->click();
        // A log behind which the bytes lie is replayed once opened, to the end of its records.
        runEventsUntil([&] { return !behindLog || stopped > 0; });
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        turn.stop();
        const std::string prefix = run++ == 0 ? "disk_" : "cached_";
        state.counters[prefix + "open_s"] = double(now) / 1e9;
        state.counters[prefix + "longest_wait_ms"] = double(longest) / 1e6;
        state.counters[prefix + "event_turns"] = turns;
        state.counters["opened"] = player.isLogOpen() ? 1 : 0;
        player.stop();
    }
}

}  // namespace

int main(int argc, char** argv)
{
    preferOffscreenPlatform();
    QApplication app(argc, argv);
    setFolder(QCoreApplication::applicationDirPath());
    if (!takeBenchmarkArguments(&argc, argv)) {
        return 1;
    }
    const QList<qint64> sizes =
        sizesFromEnvironment("SKARNEL_BENCH_LOG_MB", QList<qint64>{10, 100, 1024});
    const qint64 largest = *std::max_element(sizes.cbegin(), sizes.cend());
    benchmark::RegisterBenchmark("BM_JumpToChange", BM_JumpToChange)
        ->Arg(largest)
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    auto* seek = benchmark::RegisterBenchmark("BM_SeekToReply", BM_SeekToReply);
    for (qint64 size : sizes) {
        seek->Arg(size);
    }
    seek->Unit(benchmark::kMicrosecond)->UseRealTime();
    benchmark::RegisterBenchmark("BM_PaintTableScreenful", BM_PaintTableScreenful)
        ->Arg(largest)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_PacingJitter", BM_PacingJitter)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_OpenNulBytes", BM_OpenNulBytes)
        ->Args({largest, 0})
        ->Args({largest, 1})
        ->Iterations(2)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    // Read from the disk for the first time, the kernel's filling of pages weighs on the wait
    // too: the goal is the one of a file in the page cache.
    GoalReporter reporter({{"BM_OpenNulBytes", "longest wait of the interface's events",
                            "cached_longest_wait_ms", 50, " ms"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    tellKeptGoals();
    removeAll();
    benchmark::Shutdown();
    return 0;
}
