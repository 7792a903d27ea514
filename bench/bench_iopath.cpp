// The per-scan cost of the I/O path as the main window drives it: every scan's input, area,
// detection and auxiliary words go to the I/O monitor (with the output value) and the detection
// word to the output beeper, the monitor shown offscreen with 5 inputs, 3 outputs labelled by an
// "output_text" script, 2 auxiliary outputs and a scripted output value, and the beeper
// switched on for output 1 and playing the program's own tone through the machine's sound
// output. Each scan is followed by the events it causes, repaints included.
// - unchanged scans, fed as fast as they go: microseconds per scan and paint events per scan
//   (none may happen);
// - every output and auxiliary toggling on every scan (each LED's text script runs, each LED
//   and the value display repaint, the tone starts and stops);
// - the emulator streaming over TCP at the sensor's 40 scans a second and at its fastest
//   (1 ms), its object walking in and out of both regions of area 1: CPU of the I/O path per
//   scan on the interface thread (decoding not included), output changes and repaints per
//   second. The "full" model's room is widened for it (walls beyond both regions' reach, so that
//   only the object is ever detected): the object crosses the first region's 2 m and the second
//   region's 3 m twice in each of its 8 s walks.
//
// Figures of a first run, in the sanitized debug build (AddressSanitizer and UBSan) on 8 cores
// shared with a load of about 32, no sound server; a release build is several times faster:
//   unchanged:  19 us CPU per scan (47 us wall), 0 paint events per scan: well under the
//               0.1 ms target even here.
//   toggling:   4.1 ms CPU per scan (7.7 ms wall), 16 paint events per scan (the six LEDs that
//               change, the three number displays and their frames); target for a release
//               build: 1 ms per scan, a twenty-fifth of the sensor's 25 ms scan period. The cost
//               is the three text scripts, the LED pictures and the repaint of the strip.
//   stream at 40/s (release build, load about 27): 40 scans/s, 60 us of the I/O path per scan,
//               0.9 output changes per second, 4.5 repaints per second.
//   stream at 1 ms:  970 scans/s, 10 us per scan, 2.3 output changes and 7.4 repaints per second.
// - the same two cases on a master/slave model: the scan's vectors also go to the master/slave
//   monitor, whose three rows (a master and two slaves, each with its own 5 inputs and 3
//   outputs) take their members' inputs, detections and status codes; toggling, every value of
//   every member changes and each row's status swaps between a text (yellow) and none.
//   First figures, same build under a load of about 26 (the I/O path alone measured 18 us and
//   2.4 ms per scan in the same run):
//   unchanged:  23 us CPU per scan, 0 paint events: the rows add about 5 us.
//   toggling:   8.9 ms CPU per scan, 69 paint events per scan: each row's background change
//               repaints the whole row with its LEDs and number display.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include "benchgoal.h"
#include "panels/inputoutputwidget.h"
#include "panels/masterslaveiowidget.h"
#include "panels/outputbeeper.h"
#include "processcpu.h"
#include "sensor/kivdevice.h"
#include "sensor/measurementresponse.h"
#include "sensor/qzelethernetconnection.h"
#include "support/emulatorprocess.h"

namespace {

void waitMs(int millis)
{
    QEventLoop loop;
    QTimer::singleShot(millis, &loop, &QEventLoop::quit);
    loop.exec();
}

/// Counts the paint events of the monitor and every widget inside it.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget* root)
        : m_root(root)
    {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && (widget == m_root || m_root->isAncestorOf(widget))) {
                ++paints;
            }
        }
        return false;
    }

    qint64 paints = 0;

private:
    QWidget* m_root;
};

/// The monitor and the beeper set up as the main window sets them up for a sensor whose
/// profile scripts its outputs.
struct IoPath
{
    IoPath()
        : counter(&monitor)
    {
        monitor.setInputCount(5);
        monitor.setOutputCount(3);
        monitor.setAuxiliaryOutput("WARN;FAULT");
        monitor.setAreaNumberVisible(true);
        monitor.setOutputSettingsModel(QJsonObject{
            {"output_colors",
             QJsonArray{QJsonObject{{"r", 255}, {"g", 200}}, QJsonObject{{"r", 255}, {"g", 120}},
                        QJsonObject{{"r", 230}}}},
            {"output_value_visible", true},
            {"output_text",
             "(function(number) { return ['', 'WARN', 'STOP', 'HALT'][number] || String(number); "
             "})"},
            {"output_value",
             "(function(detection, independent) { return independent ? '-' : String(detection); "
             "})"},
        });
        beeper.setActive(true);
        beeper.setDetectionBit(1);
        beeper.setPeriod(50);
        monitor.resize(monitor.sizeHint());
        monitor.show();
        qApp->installEventFilter(&counter);
        QApplication::processEvents();
    }
    ~IoPath() { qApp->removeEventFilter(&counter); }

    /// One scan as the main window passes it on.
    void feed(int input, int detection, int auxiliary)
    {
        monitor.setInputNumber(input);
        monitor.setAreaNumber(input);
        monitor.setDetectionNumber(detection);
        monitor.setAuxiliaryNumber(auxiliary);
        monitor.setOutputValue(detection);
        beeper.beepOutput(detection);
    }

    InputOutputWidget monitor;
    OutputBeeper beeper;
    PaintCounter counter;
};

void BM_IoPathUnchanged(benchmark::State& state)
{
    IoPath path;
    path.feed(1, 1, 0x8000);
    QApplication::processEvents();
    const qint64 paints0 = path.counter.paints;
    for (auto _ : state) {
        path.feed(1, 1, 0x8000);
        QApplication::processEvents();
    }
    state.counters["paints_per_scan"] =
        benchmark::Counter(double(path.counter.paints - paints0) / double(state.iterations()));
}
BENCHMARK(BM_IoPathUnchanged)->Unit(benchmark::kMicrosecond);

void BM_IoPathToggling(benchmark::State& state)
{
    IoPath path;
    bool on = false;
    const qint64 paints0 = path.counter.paints;
    for (auto _ : state) {
        on = !on;
        path.feed(on ? 1 : 0, on ? 7 : 0, on ? 0xC000 : 0);
        QApplication::processEvents();
    }
    state.counters["paints_per_scan"] =
        benchmark::Counter(double(path.counter.paints - paints0) / double(state.iterations()));
}
BENCHMARK(BM_IoPathToggling)->Unit(benchmark::kMicrosecond);

/// The I/O path of a master/slave model: the main monitor and the beeper as above, and the
/// master/slave monitor with a master and two slaves, as the main window feeds them per scan.
struct MasterSlavePath
{
    MasterSlavePath()
        : counter(&panel)
    {
        panel.setInputCount(5);
        panel.setOutputCount(3);
        panel.setParameters(QJsonObject{
            {"en",
             QJsonObject{{"0", ""}, {"1", "Slave not answering"}, {"10-12", "Slave fault"}}}});
        panel.setIPAddresses(2, {"192168000010", "192168000011", "192168000012"});
        panel.resize(panel.sizeHint().expandedTo(QSize(460, 330)));
        panel.show();
        qApp->installEventFilter(&counter);
        QApplication::processEvents();
    }
    ~MasterSlavePath() { qApp->removeEventFilter(&counter); }

    void feed(const QVector<int>& inputs, const QVector<int>& detections, const QVector<int>& codes)
    {
        io.feed(inputs.at(0), detections.at(0), 0);
        panel.setInputNumber(inputs);
        panel.setDetectionResult(detections);
        panel.setSensorStatus(codes);
    }

    qint64 paints() const { return io.counter.paints + counter.paints; }

    IoPath io;
    MasterSlaveIOWidget panel;
    PaintCounter counter;
};

void BM_MasterSlaveUnchanged(benchmark::State& state)
{
    MasterSlavePath path;
    const QVector<int> inputs{1, 1, 2, 3};
    const QVector<int> detections{1, 1, 2, 3};
    const QVector<int> codes{0, 0, 16, 0};
    path.feed(inputs, detections, codes);
    QApplication::processEvents();
    const qint64 paints0 = path.paints();
    for (auto _ : state) {
        path.feed(inputs, detections, codes);
        QApplication::processEvents();
    }
    state.counters["paints_per_scan"] =
        benchmark::Counter(double(path.paints() - paints0) / double(state.iterations()));
}
BENCHMARK(BM_MasterSlaveUnchanged)->Unit(benchmark::kMicrosecond);

void BM_MasterSlaveToggling(benchmark::State& state)
{
    MasterSlavePath path;
    const QVector<int> inputsOn{1, 31, 31, 31};
    const QVector<int> detectionsOn{7, 7, 7, 7};
    const QVector<int> codesOn{0, 1, 16, 17};
    const QVector<int> zeros{0, 0, 0, 0};
    bool on = false;
    const qint64 paints0 = path.paints();
    for (auto _ : state) {
        on = !on;
        path.feed(on ? inputsOn : zeros, on ? detectionsOn : zeros, on ? codesOn : zeros);
        QApplication::processEvents();
    }
    state.counters["paints_per_scan"] =
        benchmark::Counter(double(path.paints() - paints0) / double(state.iterations()));
}
BENCHMARK(BM_MasterSlaveToggling)->Unit(benchmark::kMicrosecond);

/// The "full" model in a room whose walls lie beyond the reach of area 1's regions (2 m and
/// 3 m): only the walking object, 1.5 m ahead, is detected, and only while it is near the middle
/// of its walk. Written into `folder`; empty when it cannot be.
QString walkingModel(const QTemporaryDir& folder)
{
    QFile source(QStringLiteral(SKARNEL_EMULATOR_MODELS) + QStringLiteral("/full.json"));
    if (!folder.isValid() || !source.open(QIODevice::ReadOnly)) {
        return QString();
    }
    QJsonObject model = QJsonDocument::fromJson(source.readAll()).object();
    QJsonObject scene = model.value(QStringLiteral("scene")).toObject();
    scene.insert(QStringLiteral("back"), 6000);
    scene.insert(QStringLiteral("half_width"), 3500);
    model.insert(QStringLiteral("scene"), scene);
    const QString path = folder.filePath(QStringLiteral("walking.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(model).toJson()) < 0) {
        return QString();
    }
    return path;
}

/// The emulator streaming every `periodMs` into the I/O path for `millis`.
void stream(int periodMs, int millis, benchmark::State& state)
{
    const QTemporaryDir folder;
    const QString model = walkingModel(folder);
    if (model.isEmpty()) {
        state.SkipWithError("the emulator's model could not be written");
        return;
    }
    EmulatorProcess emulator;
    if (!emulator.start(EmulatorProcess::Tcp, model,
                        {QStringLiteral("--scan-period"), QString::number(periodMs)}) ||
        !emulator.control("inputs 1")) {
        state.SkipWithError(qPrintable(emulator.errorString()));
        return;
    }
    QZelEthernetConnection link;
    KivDevice device;
    device.setConnection(&link);
    if (!device.open("127.0.0.1", emulator.port()) || !device.getInformation(false)->isValid()) {
        state.SkipWithError("the emulator did not answer");
        return;
    }
    MeasurementWorker* worker = device.measurementWorker();
    worker->setContinuous(true);

    IoPath path;
    bool counting = false;
    qint64 scans = 0;
    qint64 changes = 0;
    int lastDetection = 0;
    double pathCpu = 0;
    QObject receiver;
    QObject::connect(
        worker, &MeasurementWorker::measurementAvailable, &receiver,
        [&](const QZelProtocolTransaction& reply) {
            const MeasurementResponse scan(reply.data, device.measurementTypes(),
                                           device.getInformation(false), device.getConverter());
            const int detection = scan.detections().value(0, -1);
            const double before = threadCpuSeconds();
            path.feed(scan.inputs().value(0, -1), detection, scan.auxiliaries().value(0, -1));
            if (counting) {
                pathCpu += threadCpuSeconds() - before;
                ++scans;
                changes += detection != lastDetection ? 1 : 0;
            }
            lastDetection = detection;
        });
    worker->startMeasurement();
    waitMs(300);
    counting = true;
    const qint64 paints0 = path.counter.paints;
    QElapsedTimer clock;
    clock.start();
    for (auto _ : state) {
        waitMs(millis);
    }
    const double seconds = double(clock.nsecsElapsed()) * 1e-9;
    counting = false;
    worker->stopMeasurement();
    state.counters["scans_per_s"] = double(scans) / seconds;
    state.counters["output_changes"] = double(changes);
    state.counters["output_changes_per_s"] = double(changes) / seconds;
    state.counters["repaints_per_s"] = double(path.counter.paints - paints0) / seconds;
    if (scans > 0) {
        state.counters["io_us_per_scan"] = 1e6 * pathCpu / double(scans);
    }
}

void BM_IoStream40PerSecond(benchmark::State& state)
{
    stream(25, 10000, state);
}
BENCHMARK(BM_IoStream40PerSecond)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// A 1 ms period is the emulator's fastest: 25 times the sensor's rate.
void BM_IoStreamFastest(benchmark::State& state)
{
    stream(1, 5000, state);
}
BENCHMARK(BM_IoStreamFastest)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (qEnvironmentVariableIsEmpty("SKARNEL_EMULATOR")) {
        qputenv("SKARNEL_EMULATOR", SKARNEL_EMULATOR_PATH);
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    GoalReporter reporter(
        {{"BM_IoPathUnchanged", "processor time of an unchanged scan", "", 0.1, " ms", true},
         {"BM_IoPathUnchanged", "repaints of an unchanged scan", "paints_per_scan", 0, ""},
         {"BM_IoPathToggling", "processor time of a scan that changes every value", "", 1, " ms",
          true}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    tellKeptGoals();
    benchmark::Shutdown();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
