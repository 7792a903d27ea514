#include "collectedscans.h"

#include <QEventLoop>
#include <QTimer>

#include "sensor/kivdevice.h"
#include "sensor/measurementworker.h"
#include "sensor/qzelethernetconnection.h"
#include "support/emulatorprocess.h"

namespace {

constexpr int kCollectedScans = 40;

QString benchModel()
{
    const QString model = qEnvironmentVariable("SKARNEL_BENCH_MODEL");
    return model.isEmpty() ? QStringLiteral("round") : model;
}

}  // namespace

const CollectedScans* collectedScans(benchmark::State& state)
{
    static CollectedScans collected;
    if (!collected.scans.isEmpty()) {
        return &collected;
    }
    EmulatorProcess emulator;
    QZelEthernetConnection link;
    KivDevice device;
    if (!emulator.start(EmulatorProcess::Tcp, benchModel())) {
        state.SkipWithError(qPrintable(emulator.errorString()));
        return nullptr;
    }
    device.setConnection(&link);
    if (!device.open("127.0.0.1", emulator.port()) || !device.getInformation(false)->isValid()) {
        state.SkipWithError("the emulator did not answer");
        return nullptr;
    }
    device.setMeasurementTypes(AreaSensor::RangeLevelType);
    MeasurementWorker* worker = device.measurementWorker();
    worker->setContinuous(true);
    CollectedScans result;
    result.maxRange = int(device.getInformation(false)->maxRange());
    QObject receiver;
    QEventLoop loop;
    QObject::connect(worker, &MeasurementWorker::measurementAvailable, &receiver,
                     [&](const QZelProtocolTransaction& reply) {
                         const MeasurementResponse scan(reply.data, device.measurementTypes(),
                                                        device.getInformation(false),
                                                        device.getConverter());
                         if (scan.valid && result.scans.size() < kCollectedScans) {
                             result.scans.append(scan);
                             result.steps = scan.ranges().size();
                         }
                         if (result.scans.size() == kCollectedScans) {
                             loop.quit();
                         }
                     });
    worker->startMeasurement();
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    worker->stopMeasurement();
    if (result.scans.size() < kCollectedScans) {
        state.SkipWithError("the emulator sent too few scans");
        return nullptr;
    }
    collected = result;
    return &collected;
}
