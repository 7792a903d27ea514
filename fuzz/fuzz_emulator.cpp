// Arbitrary request lines and control lines for the sensor emulator: every command family with
// its modifiers and checksums, streams that come due as time passes, and the fault plan shaping
// each reply. No crash, no undefined behaviour, and every reply leaves as a frame.
//
// The first byte picks the model (bit 0: full or plain). The rest is lines: one that starts
// with "@" goes to the control channel; one that starts with "#" is a request as it stands,
// checksum and all; one that starts with "+" is a region write in the model's own layout, made
// from the bytes after it (a packet of a kilobyte and more, which mutating bytes would hardly
// ever come upon); any other line is a request without "#" and checksum, which are added, so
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

/// The region write that a "+" line stands for. Its first byte picks sAW over AW (bit 0), a
/// near and far profile over a far one (bit 1) and a sign before each shift field (bits 2, 3);
/// the next two the area and the region (one past the model's counts at most, to be refused);
/// the next the kind letter; the rest, read over and over, the parameter digits, the shift
/// and one profile entry per area step.
QByteArray regionWrite(const EmulatorModel& model, const QByteArray& bytes)
{
    static const char kHexDigits[] = "0123456789ABCDEF";
    static const QByteArray kKinds = "ABCDEFGHLMNOPQRSTUX";
    const auto byte = [&bytes](int i) {
        return bytes.isEmpty() ? 0 : int(quint8(bytes.at(i % bytes.size())));
    };
    int next = 4;
    const auto digits = [&](int count) {
        QByteArray out;
        for (int i = 0; i < count; ++i) {
            out += kHexDigits[byte(next++) & 0xF];
        }
        return out;
    };
    const int flags = byte(0);
    QByteArray line = (flags & 1) ? "sAW" : "AW";
    line += QByteArray::number(byte(1) % (model.maxAreas + 1)).rightJustified(2, '0').right(2);
    line += kHexDigits[byte(2) % qMin(16, model.maxRegions + 1)];
    line += digits(model.regionBlockWidth + model.areaBlockWidth);
    for (int field = 0; field < 2; ++field) {
        if (flags & (4 << field)) {
            line += '-';
        }
        line += digits(4);
    }
    line += kKinds.at(byte(3) % kKinds.size());
    line += digits(4 * (byte(5) % 8));
    const bool nearAndFar = (flags & 2) != 0;
    line += nearAndFar ? ":Y" : ":X";
    line += digits((nearAndFar ? 8 : 4) * model.areaSteps());
    return line;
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
    const EmulatorModel& emulated = model(data[0] & 1);
    EmulatedSensor sensor(emulated);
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
        QByteArray line = raw.startsWith('+') ? regionWrite(emulated, raw.mid(1)) : raw;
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
