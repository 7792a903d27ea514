// Arbitrary request lines and control lines for the sensor emulator: every command family with
// its modifiers and checksums, streams that come due as time passes, and the fault plan shaping
// each reply. No crash, no undefined behaviour, and every reply leaves as a frame.
//
// The first byte picks the model (bit 0: full or plain). The rest is lines: one that starts
// with "@" goes to the control channel; one that starts with "#" is a request as it stands,
// checksum and all; any other line is a request without "#" and checksum, which are added, so
// that most inputs get past the checksum test to the command handlers.
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "emulatedsensor.h"
#include "emulatormodel.h"
#include "emulatorserver.h"
#include "faultplan.h"
#include "sensor/qzellaprotocol.h"

namespace {

void check(bool condition)
{
    if (!condition) {
        abort();
    }
}

const EmulatorModel& model(bool full)
{
    static const auto load = [](const char* path) {
        EmulatorModel m;
        QString error;
        check(loadEmulatorModel(QString::fromLatin1(path), &m, &error));
        return m;
    };
    static const EmulatorModel kFull = load(":/models/full.json");
    static const EmulatorModel kPlain = load(":/models/plain.json");
    return full ? kFull : kPlain;
}

void shapeAll(const QVector<SensorReply>& replies, FaultPlan* faults)
{
    for (const SensorReply& reply : replies) {
        bool close = false;
        bool cut = false;
        const QByteArray frame = faults->shape(reply, &close, &cut);
        check(frame.startsWith('#') && frame.endsWith('\n'));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) {
        return 0;
    }
    EmulatedSensor sensor(model(data[0] & 1));
    FaultPlan faults;
    EmulatorServer server(&sensor, &faults);
    const QByteArray input(reinterpret_cast<const char*>(data) + 1, int(size - 1));
    qint64 micros = 0;
    for (const QByteArray& raw : input.split('\n')) {
        // A scan period and a half per line: streams come due now and then.
        micros += 37500;
        if (raw.startsWith('@')) {
            const QByteArray answer = server.control(raw.mid(1));
            check(answer.startsWith("ok ") || answer.startsWith("error "));
            continue;
        }
        QByteArray line = raw;
        if (!line.startsWith('#')) {
            line.prepend('#');
            line += QZelLAProtocol::checksum(line);
        }
        // A request that cuts the link is not answered.
        if (faults.arrive(line) == FaultPlan::Arrival::Cut) {
            continue;
        }
        shapeAll(sensor.handle(line, micros), &faults);
        shapeAll(sensor.streamDue(micros), &faults);
        check(sensor.nextStreamDue() < 0 || sensor.nextStreamDue() > micros);
    }
    return 0;
}
