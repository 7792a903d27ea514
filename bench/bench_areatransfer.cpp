// Writing every area of the largest emulated sensor (31 areas of 3 regions, one range entry per
// area step) and reading them all back, through the sensor area manager over TCP and over a
// pseudo-terminal paced at 115200 baud in both directions (the emulator takes requests in no
// faster than the line carries them). Besides the wall time, "cpu_pct" is the process's
// processor time over the wall time, absolute, from /proc: what our own computation costs
// beside waiting on the link (goal on the paced line: under 10 %). "sent_kib" and
// "received_kib" count the bytes of one transfer, and "line_seconds" what the paced line needs
// at least to carry them, which the paced wall time cannot undercut. Needs the emulator program.
#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <memory>

#include <benchmark/benchmark.h>

#include "areas/areaobject.h"
#include "areas/areatablemodel.h"
#include "areas/regionfactory.h"
#include "benchgoal.h"
#include "framework/parametersmodel.h"
#include "processcpu.h"
#include "sensor/qzelconnection.h"
#include "storage/sensorareamanager.h"
#include "support/emulatordevice.h"
#include "support/scripteduserdialogs.h"

namespace {

const QByteArray kRegionParameters = R"([
    {"name": "OnDelay", "default_value": 0, "values": [{"min": 0}, {"max": 4095}]},
    {"name": "OffDelay", "default_value": 0, "values": [{"min": 0}, {"max": 4095}]},
    {"name": "Hysteresis", "default_value": 0, "values": [{"min": 0}, {"max": 255}]},
    {"name": "RetroReflectorMode", "default_value": 0, "values": [{"min": 0}, {"max": 3}]}
])";

constexpr int kPacedBaud = 115200;

/// The emulator, its device, and a table and manager set up as the main window sets them up.
struct Setup
{
    EmulatorDevice sensor;
    RegionFactory factory;
    AreaTableModel table;
    SensorAreaManager manager;
    ScriptedUserDialogs dialogs;
    QObject counter;
    bool paced = false;
    qint64 sent = 0;
    qint64 received = 0;

    bool start(EmulatorProcess::Link link, benchmark::State& state)
    {
        paced = link == EmulatorProcess::Pty;
        const QStringList arguments =
            paced ? QStringList{"--baud", QString::number(kPacedBaud)} : QStringList();
        if (!sensor.start(link, QStringLiteral("full"), arguments)) {
            state.SkipWithError(qPrintable(sensor.errorString()));
            return false;
        }
        KivDevice& device = sensor.device();
        QObject::connect(device.connection(), &QZelConnection::dataSent, &counter,
                         [this](const QByteArray& bytes) { sent += bytes.size(); });
        QObject::connect(device.connection(), &QZelConnection::dataReceived, &counter,
                         [this](const QByteArray& bytes) { received += bytes.size(); });
        const KivInformation* information = device.getInformation(false);
        table.setRegionFactory(&factory);
        table.setRegionParametersModel(QJsonDocument::fromJson(kRegionParameters).array());
        table.setFieldOfView(device.sensorShape());
        table.setMaxRange(double(information->areaMaxRange()));
        table.setRangeResolution(information->rangeResolution());
        table.setSupportsDetached(information->supportsDetached());
        table.setRegionCount(information->maxRegions());
        table.setItemCount(information->maxAreas());
        manager.setDialogs(&dialogs);
        manager.setSensor(&device);
        manager.setAreaModel(&table);
        return true;
    }

    // A polygon of six points per region, a little different on every row, so that every row
    // is changed and every range profile has to be computed.
    void editAll(int round)
    {
        for (int row = 1; row < table.rowCount(); ++row) {
            const QSharedPointer<AreaObject> area = table.localArea(row);
            for (int i = 0; i < area->size(); ++i) {
                const int far = 1000 + 40 * row + 200 * i + 2 * round;
                area->at(i)->setContent(
                    QStringLiteral("Type=3:OnDelay=%1:Points=-%2,%2|-%3,%2|0,%4|%3,%2|%2,%2|0,0")
                        .arg(row)
                        .arg(far / 2)
                        .arg(far / 3)
                        .arg(far),
                    QStringList());
            }
        }
    }
};

void report(benchmark::State& state, const Setup& setup, double wall, double processor)
{
    state.counters["seconds"] = benchmark::Counter(wall, benchmark::Counter::kAvgIterations);
    state.counters["cpu_pct"] = wall > 0 ? 100 * processor / wall : 0;
    const double transfers = double(qMax<qint64>(1, state.iterations()));
    state.counters["sent_kib"] = double(setup.sent) / transfers / 1024;
    state.counters["received_kib"] = double(setup.received) / transfers / 1024;
    if (setup.paced) {
        // Ten bit times a byte, one direction after the other: each request waits for its reply.
        state.counters["line_seconds"] =
            double(setup.sent + setup.received) * 10 / kPacedBaud / transfers;
        tellUnder("area transfer over a paced line: processor time over the wall time",
                  wall > 0 ? 100 * processor / wall : 0, 10, " %");
    }
}

void writeAll(benchmark::State& state, EmulatorProcess::Link link)
{
    Setup setup;
    if (!setup.start(link, state)) {
        return;
    }
    int round = 0;
    double wall = 0;
    double processor = 0;
    // Only the transfers count, not the connect and set-up before them.
    setup.sent = 0;
    setup.received = 0;
    for (auto _ : state) {
        state.PauseTiming();
        setup.editAll(++round);
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        const double before = processCpuSeconds();
        setup.manager.writeAllToSensor();
        processor += processCpuSeconds() - before;
        wall += timer.elapsed() / 1000.0;
        if (setup.table.hasChangedAreas() || !setup.dialogs.requests().isEmpty()) {
            state.SkipWithError("the areas were not all written");
            break;
        }
    }
    report(state, setup, wall, processor);
}

void readAll(benchmark::State& state, EmulatorProcess::Link link)
{
    Setup setup;
    if (!setup.start(link, state)) {
        return;
    }
    setup.editAll(1);
    setup.manager.writeAllToSensor();
    double wall = 0;
    double processor = 0;
    // Only the transfers count, not the connect and set-up before them.
    setup.sent = 0;
    setup.received = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const double before = processCpuSeconds();
        const bool read = setup.manager.loadRemoteAreas();
        processor += processCpuSeconds() - before;
        wall += timer.elapsed() / 1000.0;
        if (!read || !setup.dialogs.requests().isEmpty()) {
            state.SkipWithError("the areas were not all read");
            break;
        }
    }
    report(state, setup, wall, processor);
}

void BM_WriteAllAreas_Tcp(benchmark::State& state)
{
    writeAll(state, EmulatorProcess::Tcp);
}
BENCHMARK(BM_WriteAllAreas_Tcp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_ReadAllAreas_Tcp(benchmark::State& state)
{
    readAll(state, EmulatorProcess::Tcp);
}
BENCHMARK(BM_ReadAllAreas_Tcp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_WriteAllAreas_Pty115200(benchmark::State& state)
{
    writeAll(state, EmulatorProcess::Pty);
}
BENCHMARK(BM_WriteAllAreas_Pty115200)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_ReadAllAreas_Pty115200(benchmark::State& state)
{
    readAll(state, EmulatorProcess::Pty);
}
BENCHMARK(BM_ReadAllAreas_Pty115200)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    // The manager is a panel with an overlay window; nothing is shown on a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("SKARNEL_EMULATOR")) {
        qputenv("SKARNEL_EMULATOR", SKARNEL_EMULATOR_PATH);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
