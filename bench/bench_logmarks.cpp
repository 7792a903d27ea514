// Log marks at the size the mark file allows: opening a file of 300 000 marks over a log of as
// many records, and the mark key pressed on the record shown while they are held, which marks
// it and then takes its mark away again, in turn. Both run on the interface thread; a key press
// must not depend on how many marks there are.
//
// The log (300 001 records of eleven steps, about 50 MB) is written next to this program and
// deleted at the end.
//
// Measured optimised on the shared 8-core machine under a load of 16 to 21: a key press takes
// 2 to 7 us (33 to 39 ms when each press copied the marks and built their set anew), an open 14
// to 126 ms (0.6 s with the marks kept in a list beside a hash, 146 ms beside a set).
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include "benchmarkstart.h"
#include "logs/kivloghandler.h"
#include "logs/logplayerwidget.h"
#include "logs/logrecordsmodel.h"
#include "nopacer.h"
#include "sensor/kivinformation.h"
#include "support/scripteduserdialogs.h"

namespace {

constexpr int kSteps = 11;

NoPacer g_noPacer;
ScriptedUserDialogs g_dialogs;

QString benchFile(const QString& name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

/// A log of `count` records of eleven steps, written once.
QString logOfRecords(int count)
{
    const QString path = benchFile(QStringLiteral("bench_logmarks_%1.ubh").arg(count));
    if (QFile::exists(path)) {
        return path;
    }
    KivInformation information;
    information.load(
        "product_name,5=QEB-20LX:serial_number,5=H1:first_step,2=0:last_step,2=A"
        ":front_step,2=5:num_steps,2=14:min_range,2=17:max_range,2=EA60"
        ":motor_speed,1=2400");
    KivLogHandler log;
    if (!log.create(path)) {
        return QString();
    }
    log.writeSensorInfo(&information);
    log.writeCaptureMode(1);
    log.setCaptureMode(1);
    log.writeAreaRecord(QStringLiteral("Area=1"));
    log.writeSettingRecord(QStringLiteral("scan_filter=2"));
    log.writeAreaInputMapRecord(QStringLiteral("Map=00|01"));
    LogRecord record;
    record.areaNumbers = {1};
    record.detections = {0};
    record.auxiliaries = {0};
    record.sensorStatus = {0};
    for (int i = 0; i < count; ++i) {
        record.distances = QVector<QVector<int>>(kSteps, QVector<int>{1000 + i % 1000});
        record.timestamp = 25 * quint64(i + 1);
        record.logTime = QStringLiteral("log %1").arg(i);
        if (log.writeRecord(record) < 0) {
            return QString();
        }
    }
    return log.close() ? path : QString();
}

/// A mark file of `count` marks, every record from `first` on.
QString markFile(int count, int first)
{
    const QString path =
        benchFile(QStringLiteral("bench_logmarks_%1_%2.txt").arg(count).arg(first));
    QByteArray content;
    for (int i = 0; i < count; ++i) {
        content += QByteArray::number(first + i) + ' ';
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
        return QString();
    }
    return path;
}

/// A player with a log of `records` records open and its run over.
std::unique_ptr<LogPlayerWidget> openPlayer(int records)
{
    const QString path = logOfRecords(records);
    if (path.isEmpty()) {
        return nullptr;
    }
    auto player = std::make_unique<LogPlayerWidget>();
    player->setPacer(&g_noPacer);
    player->setDialogs(&g_dialogs);
    bool stopped = false;
    QObject::connect(player.get(), &LogPlayerWidget::readingStopped, player.get(),
                     [&stopped] { stopped = true; });
    g_dialogs.answerFileName(path);
    player->findChild<QToolButton*>(QStringLiteral("openButton"))->click();
    while (!stopped) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    QCoreApplication::processEvents();
    return player->recordsModel()->rowCount() == records ? std::move(player) : nullptr;
}

void BM_OpenMarkFile(benchmark::State& state)
{
    const int marks = int(state.range(0));
    auto player = openPlayer(marks + 1);
    // Two files in turn, so that every open replaces the marks held.
    const QString files[] = {markFile(marks, 0), markFile(marks, 1)};
    if (!player || files[0].isEmpty() || files[1].isEmpty()) {
        state.SkipWithError("the log or the mark files could not be written");
        return;
    }
    auto* open = player->findChild<QToolButton*>(QStringLiteral("openMarkButton"));
    int turn = 0;
    for (auto _ : state) {
        g_dialogs.answerFileName(files[turn++ % 2]);
        open->click();
    }
    state.counters["marks"] = player->recordsModel()->markCount();
}

void BM_MarkKeyPress(benchmark::State& state)
{
    const int marks = int(state.range(0));
    auto player = openPlayer(marks + 1);
    const QString file = markFile(marks, 1);
    if (!player || file.isEmpty()) {
        state.SkipWithError("the log or the mark file could not be written");
        return;
    }
    g_dialogs.answerFileName(file);
    player->findChild<QToolButton*>(QStringLiteral("openMarkButton"))->click();
    // The record shown is the first, which the file leaves unmarked: each press marks it or
    // takes its mark away.
    auto* mark = player->findChild<QAction*>(QStringLiteral("markAction"));
    for (auto _ : state) {
        mark->trigger();
    }
    state.counters["marks"] = player->recordsModel()->markCount();
}

}  // namespace

int main(int argc, char** argv)
{
    preferOffscreenPlatform();
    QApplication app(argc, argv);
    if (!takeBenchmarkArguments(&argc, argv)) {
        return 1;
    }
    benchmark::RegisterBenchmark("BM_OpenMarkFile", BM_OpenMarkFile)
        ->Arg(300000)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_MarkKeyPress", BM_MarkKeyPress)
        ->Arg(300000)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    for (const QString& name : QDir(QCoreApplication::applicationDirPath())
                                   .entryList({QStringLiteral("bench_logmarks_*")}, QDir::Files)) {
        QFile::remove(benchFile(name));
    }
    return 0;
}
