#ifndef STREAMEDSCANS_H
#define STREAMEDSCANS_H

#include <QObject>
#include <QTest>
#include <QVector>

#include "sensor/measurementresponse.h"
#include "sensor/measurementworker.h"
#include "support/emulatordevice.h"

/// Decoded scans that the emulator streamed, as the region view hands them to the teaching
/// form; fewer than `count` when the stream does not deliver them in time.
inline QVector<MeasurementResponse> streamScans(EmulatorDevice& sensor, int count)
{
    KivDevice& device = sensor.device();
    MeasurementWorker* worker = device.measurementWorker();
    worker->setContinuous(true);
    QVector<MeasurementResponse> scans;
    QObject receiver;
    QObject::connect(worker, &MeasurementWorker::measurementAvailable, &receiver,
                     [&](const QZelProtocolTransaction& reply) {
                         const MeasurementResponse scan(reply.data, device.measurementTypes(),
                                                        device.getInformation(false),
                                                        device.getConverter());
                         if (scan.valid && scans.size() < count) {
                             scans.append(scan);
                         }
                     });
    worker->startMeasurement();
    const bool complete = QTest::qWaitFor([&] { return scans.size() >= count; }, 20000);
    worker->stopMeasurement();
    if (!complete) {
        qWarning() << "the emulator streamed" << scans.size() << "of" << count << "scans";
    }
    return scans;
}

#endif
