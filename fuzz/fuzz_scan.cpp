// Arbitrary scan replies, decoded twice: by MeasurementResponse, whose ranges and levels take a
// fast path, and by a plain reading of the layout through the value codec alone. Both must agree
// field for field. The first input byte picks the request types, resolution and auxiliary outputs.
// The same bytes are read as a variable-area reply too, whose fields must sit at the fixed
// places behind the time stamp, with the time stamp the scan reads, and place a finite point.
#include <QByteArray>
#include <QVector>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "sensor/kivinformation.h"
#include "sensor/measurementresponse.h"
#include "sensor/valuefieldcodec.h"
#include "sensor/variablearearesponse.h"

namespace {

struct Reference
{
    bool valid = false;
    quint64 timestamp = 0;
    int slaveCount = 0;
    QVector<int> inputs, detections, auxiliaries, errorCodes, ranges, levels;
};

int field(const QByteArray& data, int type, int& p, int width)
{
    return int(decodeValueField(data, type, p, width).toULongLong());
}

void split(int word, int k, Reference& r)
{
    const int detection = k == 0 ? word : (word & (0xFFFF >> qMin(k, 16)));
    r.detections.append(detection);
    r.auxiliaries.append(k == 0 ? 0 : word - detection);
}

Reference decodePlainly(const QByteArray& data, int types, int resolution, int k,
                        const Converter& c)
{
    Reference r;
    if (data.size() < 20) {
        return r;
    }
    r.valid = true;
    int p = 0;
    const int colon = data.indexOf(':');
    if (colon >= 0) {
        r.timestamp = decodeValueField(data, 2, p, colon).toULongLong();
        p += 1;
    }
    r.inputs.append(field(data, 1, p, 2));
    split(field(data, 2, p, 4), k, r);
    r.errorCodes.append(0);
    p += 1;
    if (types & 4) {
        r.slaveCount = field(data, 1, p, 2);
        for (int i = 0; i < r.slaveCount; ++i) {
            r.inputs.append(field(data, 1, p, 2));
            split(field(data, 2, p, 4), k, r);
            r.errorCodes.append(field(data, 2, p, 2));
        }
        p += 1;
    }
    while (p < data.size()) {
        const qint64 range = qint64(field(data, 2, p, 4)) * resolution;
        r.ranges.append(int(qBound<qint64>(std::numeric_limits<int>::min(), range,
                                           std::numeric_limits<int>::max())));
        if (types & 2) {
            r.levels.append(field(data, 2, p, 4));
        }
    }
    const int n = c.lastStep - c.firstStep + 1;
    while (r.ranges.size() < n) {
        r.ranges.append(0);
        if (types & 2) {
            r.levels.append(0);
        }
    }
    return r;
}

void check(bool condition)
{
    if (!condition) {
        __builtin_trap();
    }
}

// Each field of a variable-area reply at its own place: the presence flag right after the time
// stamp, then step, distance, intensity, line position and line offset, each one separator on.
void checkVariableArea(const QByteArray& data, const Converter& c, const MeasurementResponse& scan)
{
    const VariableAreaResponse point(data, c);
    if (data.size() < 25) {
        check(!point.valid && !point.present && point.timestamp == 0 && point.stepNumber == 0 &&
              point.distance == 0 && point.intensity == 0 && point.linePosition == 0 &&
              point.lineOffset == 0);
        return;
    }
    check(point.valid);
    const int colon = data.indexOf(':');
    int start = 0;
    quint64 timestamp = 0;
    if (colon >= 0) {
        timestamp = decodeValueField(data, 2, start, colon).toULongLong();
        start = colon + 1;
    }
    const auto at = [&data, start](int type, int offset, int width) {
        int p = start + offset;
        return decodeValueField(data, type, p, width).toULongLong();
    };
    check(point.timestamp == timestamp);
    check(point.present == (at(0, 0, 1) != 0));
    check(point.stepNumber == int(at(2, 2, 3)));
    check(point.distance == int(at(2, 6, 4)));
    check(point.intensity == int(at(2, 11, 4)));
    check(point.linePosition == int(at(2, 16, 4)));
    check(point.lineOffset == int(at(2, 21, 4)));
    // Both replies start with the same time stamp field.
    check(!scan.valid || scan.timestamp == point.timestamp);
    for (const int limit : {-1, 0, 100}) {
        const QPointF placed = point.position(0.5, QPointF(5, 5), limit);
        check(std::isfinite(placed.x()) && std::isfinite(placed.y()));
        if (limit >= 0) {
            check(std::hypot(placed.x() - 5, placed.y() - 5) <= limit + 1e-6);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) {
        return 0;
    }
    static const int kTypes[] = {1, 3, 5, 7};
    // Up to the largest resolution an information table may give.
    static const int kResolutions[] = {1, 2, 10, 0xFF};
    static const char* kAuxiliaries[] = {"", "A", "A;B", "A;B;C;D;E;F;G;H;I;J;K;L;M;N;O;P;Q;R"};
    const int types = kTypes[data[0] & 3];
    const int resolution = kResolutions[(data[0] >> 2) & 3];
    const int auxiliary = (data[0] >> 4) & 3;
    const int k = auxiliary == 0 ? 0 : QByteArray(kAuxiliaries[auxiliary]).count(';') + 1;

    static KivInformation info;
    info.load("range_resolution,2=" + QByteArray::number(resolution, 16) +
              ":auxiliary_outputs,5=" + kAuxiliaries[auxiliary]);
    // A table the device refuses gives the defaults: both readings must work from the same one.
    check(info.isValid() && info.rangeResolution() == resolution);
    const Converter converter(1, 8, 0, (data[0] >> 6) * 3, 0, 1000, 1000);
    const QByteArray text(reinterpret_cast<const char*>(data + 1), int(size - 1));

    const MeasurementResponse fast(text, types, &info, converter);
    const Reference plain = decodePlainly(text, types, resolution, k, converter);
    if (fast.valid != plain.valid || fast.timestamp != plain.timestamp ||
        fast.slaveCount != plain.slaveCount || fast.inputs() != plain.inputs ||
        fast.detections() != plain.detections || fast.auxiliaries() != plain.auxiliaries ||
        fast.errorCodes() != plain.errorCodes || fast.ranges() != plain.ranges ||
        fast.levels() != plain.levels) {
        __builtin_trap();
    }
    fast.rangePoints(0.5, QPointF(1, 2), 500, 10);
    fast.levelPoints(0, QPointF(0, 0), -1);
    checkVariableArea(text, converter, fast);
    return 0;
}
