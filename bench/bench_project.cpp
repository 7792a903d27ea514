// Open and save of the largest project the emulated models allow: the full model's 32 areas
// of 3 polygon regions at 30 points each, its settings pages and an area input map, with and
// without the "[Command]" section (which computes every region's range profile).
//
// Measured (Release, 8 cores with a load average of 14): a save takes 13 ms without the
// script (5 ms of CPU, the rest waits for the file to reach the disk) and 51 ms with it (19 ms
// of CPU); one open takes 4 ms without the script and 5 ms with it, the script being read as
// text only. Targets: a save under 25 ms without the script and under 150 ms with it, an open
// under 20 ms.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimer>
#include <QtMath>
#include <algorithm>
#include <cstdlib>

#include <benchmark/benchmark.h>

#include "areas/areatablemodel.h"
#include "areas/regionfactory.h"
#include "benchgoal.h"
#include "framework/settingsdialog.h"
#include "framework/userdialogs.h"
#include "panels/areainputmaptablemodel.h"
#include "panels/areainputmapwidget.h"
#include "sensor/kivdevice.h"
#include "sensor/qzellaprotocol.h"
#include "storage/areainputmapcontent.h"
#include "storage/fileareamanager.h"
#include "storage/fileareamanagerdelegate.h"

namespace {

class QuietDialogs : public UserDialogs
{
public:
    QMessageBox::StandardButton message(MessageKind, QWidget*, const QString&, const QString&,
                                        const QString&, QMessageBox::StandardButtons,
                                        QMessageBox::StandardButton) override
    {
        return QMessageBox::Ok;
    }
    QString fileName(FileMode, QWidget*, const QString&, const QString&, const QString&, QString*,
                     SaveNameRule) override
    {
        return QString();
    }
};

class TextMap : public QObject, public AreaInputMapContent
{
public:
    QString content() const override { return m_text; }
    void setContent(const QString& content, const QStringList&) override
    {
        m_text = content.trimmed();
    }
    void cleanSettings() override {}
    QObject* contentObject() override { return this; }

private:
    QString m_text = QStringLiteral("Input0=1\nInput1=2\nInput2=3\nInput3=4\nInput4=5");
};

class AcceptingDelegate : public FileAreaManagerDelegate
{
public:
    bool isSensorSupported(QString) override { return true; }
    bool isSensorActive(QString) override { return true; }
    bool isSensorAllowed(QString) override { return true; }
    void initInterfaceForProduct(QString) override {}
    void initInterfaceForArea(bool) override {}
    void fileLoaded(QString) override {}
    void initInterfaceDetached(bool) override {}
};

QJsonDocument readJson(const char* path)
{
    QFile file(QString::fromLatin1(path));
    file.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(file.readAll());
}

// The full model's information as the sensor gives it: "key,type=value" joined by ":".
QByteArray fullModelInformation()
{
    QByteArrayList entries;
    const QJsonArray items = readJson(SKARNEL_SOURCE_DIR "/tools/emulator/models/full.json")
                                 .object()
                                 .value(QStringLiteral("information"))
                                 .toArray();
    for (const QJsonValue& item : items) {
        const QJsonObject entry = item.toObject();
        entries << entry.value(QStringLiteral("key")).toString().toLatin1() + ',' +
                       QByteArray::number(entry.value(QStringLiteral("type")).toInt()) + '=' +
                       entry.value(QStringLiteral("value")).toString().toLatin1();
    }
    return entries.join(':');
}

const char kRegionParameters[] = R"([
    {"name": "OnDelay", "default_value": 0, "values": [{"min": 0}, {"max": 5000}]},
    {"name": "OffDelay", "default_value": 0, "values": [{"min": 0}, {"max": 5000}]},
    {"name": "Hysteresis", "default_value": 0, "values": [{"min": 0}, {"max": 300}]},
    {"name": "RetroReflectorMode", "default_value": 0, "values": [{"min": 0}, {"max": 3}]}])";
const char kAreaParameters[] = R"([
    {"name": "NoBlackDetectionMode", "default_value": 0, "values": [{"min": 0}, {"max": 3}]}])";

// A star of 29 vertices and its centre: the most points a polygon sends as a vertex list.
QString polygon(int area, int region)
{
    const double cx = 1500 + 300 * region;
    const double cy = -1200 + 1200 * region;
    QStringList points;
    for (int i = 0; i < 29; ++i) {
        const double angle = 2 * M_PI * i / 29;
        const double radius = (i % 2 ? 300 : 500) + area;
        points << QStringLiteral("%1,%2")
                      .arg(qRound(-(cy + radius * qSin(angle))))
                      .arg(qRound(cx + radius * qCos(angle)));
    }
    points << QStringLiteral("%1,%2").arg(qRound(-cy)).arg(qRound(cx));
    return QStringLiteral("Type=3:OnDelay=%1:OffDelay=%2:Hysteresis=5:Points=%3")
        .arg(area * 10)
        .arg(region * 20)
        .arg(points.join(QLatin1Char('|')));
}

struct LargestProject
{
    LargestProject()
    {
        device.loadInformation(fullModelInformation());
        KivInformation* information = device.getInformation(false);
        areas.setParametersModel(QJsonDocument::fromJson(kAreaParameters).array());
        areas.setRegionParametersModel(QJsonDocument::fromJson(kRegionParameters).array());
        areas.setRegionFactory(&factory);
        areas.setFieldOfView(device.sensorShape());
        areas.setMaxRange(double(information->areaMaxRange()));
        areas.setRangeResolution(information->rangeResolution());
        areas.setSupportsDetached(information->supportsDetached());
        areas.setRegionCount(information->maxRegions());
        areas.setItemCount(information->maxAreas());
        fill(0);
        settings.setDialogs(&dialogs);
        settings.page()->setDialogs(&dialogs);
        settings.setModel(
            readJson(SKARNEL_SOURCE_DIR "/profiles/fragments/zx-emu-40.settings.json").array());
        manager.setDialogs(&dialogs);
        manager.setSensor(&device);
        manager.setAreaModel(&areas);
        manager.setSettingModel(&settings);
        manager.setAreaInputMapModel(&map);
        manager.setDelegate(&delegate);
        manager.setApplicationRevision(QStringLiteral("3335"));
    }

    /// Every area filled; variants differ in every region, so that an open changes them all.
    void fill(int variant)
    {
        const int regions = device.getInformation(false)->maxRegions();
        for (int row = 0; row < areas.rowCount(); ++row) {
            QStringList lines{QStringLiteral("Area=%1|NoBlackDetectionMode=1").arg(row)};
            for (int region = 0; region < regions; ++region) {
                lines << polygon(row + variant, region);
            }
            areas.setLocalContent(row, lines.join(QLatin1Char('\n')));
        }
    }

    QuietDialogs dialogs;
    KivDevice device;
    RegionFactory factory;
    AreaTableModel areas;
    SettingsDialog settings;
    TextMap map;
    AcceptingDelegate delegate;
    FileAreaManager manager;
    QTemporaryDir dir;
};

LargestProject* project = nullptr;

void BM_SaveProject(benchmark::State& state)
{
    project->manager.setCommandContentSupport(state.range(0) != 0);
    const QString path = project->dir.filePath(QStringLiteral("save.arax"));
    for (auto _ : state) {
        if (!project->manager.saveProject(path)) {
            state.SkipWithError("save failed");
            break;
        }
    }
    state.counters["bytes"] = double(QFileInfo(path).size());
}
BENCHMARK(BM_SaveProject)->ArgName("command")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Each iteration opens one project; the iterations take turns between two that differ in every
// region, since an open of what the models already hold would measure less than a real one.
void BM_OpenProject(benchmark::State& state)
{
    project->manager.setCommandContentSupport(state.range(0) != 0);
    const QStringList paths{project->dir.filePath(QStringLiteral("open0.arax")),
                            project->dir.filePath(QStringLiteral("open1.arax"))};
    for (int variant = 0; variant < paths.size(); ++variant) {
        project->fill(variant);
        if (!project->manager.saveProject(paths.at(variant))) {
            state.SkipWithError("save failed");
            return;
        }
    }
    int next = 0;
    for (auto _ : state) {
        if (!project->manager.openProject(paths.at(next))) {
            state.SkipWithError("open failed");
            return;
        }
        next = 1 - next;
    }
    project->fill(0);
}
BENCHMARK(BM_OpenProject)->ArgName("command")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A project near the size no project may exceed: the largest project above with some 62 MiB more,
// as the sensor's command script (which an open reads and never applies) or as lines of the
// settings section (which it applies). Measured: how long the open takes, and the longest time
// the interface's events wait meanwhile.
//
// Measured optimised on the shared 8-core machine under a load of 17 to 26 (figures vary by half
// from run to run): with the script, the open takes 5 to 7 s and the events wait at most 0.1 s
// (6.5 s, the whole open, while it was read on the interface thread). With the settings, the
// events waited 2.8 to 14 s while each line was compared with every setting of the page; with
// the lines grouped by name beside the reading, they wait 36 to 74 ms, the open taking 4.7 to 11
// s (5.8 s before) under a load of 19 to 22.
//
// Half a MiB of lines of one setting the page has, taking two values in turn (in_settings:2),
// under a load of 16 to 17: the events waited 453 and 850 ms while the setting took every line
// in turn; taking only its last lines (no rule watches it), they wait 17 ms.
void BM_OpenNearBoundProject(benchmark::State& state)
{
    // 2: half a MiB of lines of one setting the page has, taking two values in turn.
    const bool inSettings = state.range(0) != 0;
    const bool repeats = state.range(0) == 2;
    project->manager.setCommandContentSupport(false);
    project->fill(0);
    const QString kept = project->dir.filePath(QStringLiteral("kept.arax"));
    const QString path = project->dir.filePath(QStringLiteral("near-bound.arax"));
    QFile source(kept);
    if (!project->manager.saveProject(kept) || !source.open(QIODevice::ReadOnly)) {
        state.SkipWithError("save failed");
        return;
    }
    QByteArray body = source.readAll().trimmed().chopped(4);
    const QByteArray bulk =
        repeats ? QByteArray("port_number=2000\nport_number=2001\n").repeated(512 * 1024 / 34)
                : QByteArray("unknown_setting_0000000000000000000000000000000000000=1\n")
                      .repeated(62 * 1024 * 1024 / 56);
    const QByteArray section = inSettings ? QByteArray("[Settings]\n") : QByteArray("[Checksum]\n");
    const int at = body.indexOf(section) + (inSettings ? section.size() : 0);
    body.insert(at, inSettings ? bulk : "[Command]\n" + bulk + '\n');
    QFile target(path);
    if (!target.open(QIODevice::WriteOnly) ||
        target.write(body + QZelLAProtocol::checksum(body)) != body.size() + 4) {
        state.SkipWithError("write failed");
        return;
    }
    target.close();
    for (auto _ : state) {
        QElapsedTimer clock;
        QTimer turn;
        turn.setInterval(0);
        qint64 last = 0;
        qint64 longest = 0;
        QObject::connect(&turn, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            longest = std::max(longest, now - last);
            last = now;
        });
        clock.start();
        turn.start();
        const bool opened = project->manager.openProject(path);
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        state.counters["opened"] = opened ? 1 : 0;
        state.counters["open_s"] = double(now) / 1e9;
        state.counters["longest_wait_ms"] = double(longest) / 1e6;
    }
    state.counters["MiB"] = double(QFileInfo(path).size()) / (1024 * 1024);
    project->fill(0);
}
BENCHMARK(BM_OpenNearBoundProject)
    ->ArgName("in_settings")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The area input map of a project whose section holds one map after another, some 62 MiB of
// them, applied to the map panel as an open applies it: the time the interface thread spends.
//
// Measured under a load of 16 to 17: 7.6 s while every map was applied in turn (650,000
// changes of the whole table); 0.6 ms once only the last map that fits is read, from the end.
// Where no map fits (fitting:0) every one is still read: 5.2 s (2.4 s of CPU).
void BM_ApplyAreaInputMapFlood(benchmark::State& state)
{
    AreaInputMapTableModel model;
    model.setAreaModel(&project->areas);
    AreaInputMapWidget panel;
    panel.setMapTableModel(&model);
    // 0: every map one area short, so that none fits the panel.
    const int length = state.range(0) != 0 ? model.count() : model.count() - 1;
    QStringList numbers;
    for (int input = 0; input < length; ++input) {
        numbers << QStringLiteral("%1").arg((input + 1) % model.count(), 2, 10, QLatin1Char('0'));
    }
    const QString entry = QStringLiteral("Map=%1:").arg(numbers.join(QLatin1Char('|')));
    const QString content = entry.repeated(62 * 1024 * 1024 / entry.size());
    for (auto _ : state) {
        panel.setContent(content, QStringList());
    }
    state.counters["entries"] = double(content.size() / entry.size());
    state.counters["applied"] = panel.content() == entry.chopped(1) ? 1 : 0;
}
BENCHMARK(BM_ApplyAreaInputMapFlood)
    ->ArgName("fitting")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    LargestProject largest;
    project = &largest;
    GoalReporter reporter({{"BM_SaveProject/command:0", "wall time of a save", "", 25, " ms"},
                           {"BM_SaveProject/command:1", "wall time of a save", "", 150, " ms"},
                           {"BM_OpenProject", "wall time of an open", "", 20, " ms"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    tellKeptGoals();
    project = nullptr;
    return 0;
}
