#ifndef STREAMEDSCANS_H
#define STREAMEDSCANS_H

#include <QObject>
#include <QTest>
#include <QVector>
#include <functional>

#include "sensor/measurementresponse.h"
#include "sensor/measurementworker.h"
#include "support/emulatordevice.h"

/// Streams scans from the emulator and hands each decoded, valid one to `take`, as the main
/// window passes them on, until `take` answers false; false when the stream did not get that
/// far within `timeout` milliseconds.
inline bool streamScansWhile(EmulatorDevice& sensor,
                             const std::function<bool(const MeasurementResponse&)>& take,
                             int timeout = 20000)
{
    KivDevice& device = sensor.device();
    MeasurementWorker* worker = device.measurementWorker();
    worker->setContinuous(true);
    bool done = false;
    QObject receiver;
    QObject::connect(worker, &MeasurementWorker::measurementAvailable, &receiver,
                     [&](const QZelProtocolTransaction& reply) {
                         const MeasurementResponse scan(reply.data, device.measurementTypes(),
                                                        device.getInformation(false),
                                                        device.getConverter());
                         if (scan.valid && !done) {
                             done = !take(scan);
                         }
                     });
    worker->startMeasurement();
    const bool complete = QTest::qWaitFor([&] { return done; }, timeout);
    worker->stopMeasurement();
    return complete;
}

/// Decoded scans that the emulator streamed; fewer than `count` when the stream does not
/// deliver them in time.
inline QVector<MeasurementResponse> streamScans(EmulatorDevice& sensor, int count)
{
    QVector<MeasurementResponse> scans;
    const bool complete = streamScansWhile(sensor, [&](const MeasurementResponse& scan) {
        scans.append(scan);
        return scans.size() < count;
    });
    if (!complete) {
        qWarning() << "the emulator streamed" << scans.size() << "of" << count << "scans";
    }
    return scans;
}

#endif
