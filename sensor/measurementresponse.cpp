#include "sensor/measurementresponse.h"

#include <algorithm>
#include <array>

#include "sensor/kivparameter.h"
#include "sensor/valuefieldcodec.h"

namespace {

// Padding is not data from the reply: a geometry read from a broken information list must not
// make every scan allocate gigabytes. No sensor has anywhere near this many steps in a turn.
constexpr qint64 kMaxPaddedSteps = 1 << 16;

constexpr std::array<qint8, 256> makeHexDigits()
{
    std::array<qint8, 256> digits{};
    for (int c = 0; c < 256; ++c) {
        digits[c] = -1;
    }
    for (int c = '0'; c <= '9'; ++c) {
        digits[c] = qint8(c - '0');
    }
    for (int c = 'A'; c <= 'F'; ++c) {
        digits[c] = qint8(c - 'A' + 10);
        digits[c + 'a' - 'A'] = qint8(c - 'A' + 10);
    }
    return digits;
}
constexpr std::array<qint8, 256> kHexDigits = makeHexDigits();

/// The unit direction of each step, turned by a rotation, for the geometry last asked for on
/// this thread: every scan is laid out along the same steps, 40 times a second, and the sine
/// and cosine of each of them cost more than the rest of the layout. The directions are the
/// converter's own, so a point comes out exactly as `Converter::toPoint` makes it.
const QVector<QPointF>& stepDirections(const Converter& converter, double rotation, int count)
{
    struct Directions
    {
        Converter converter;
        double rotation = 0;
        QVector<QPointF> units;
    };
    thread_local Directions cache;
    const Converter& c = cache.converter;
    if (cache.units.size() != count || cache.rotation != rotation ||
        c.frontStep != converter.frontStep || c.totalSteps != converter.totalSteps ||
        c.firstStep != converter.firstStep || c.lastStep != converter.lastStep) {
        cache.converter = converter;
        cache.rotation = rotation;
        cache.units.resize(count);
        for (int i = 0; i < count; ++i) {
            cache.units[i] = converter.toPoint(i, 1, rotation, QPointF(0, 0), -1);
        }
    }
    return cache.units;
}

int readField(const QByteArray& data, int type, int& position, int width)
{
    return int(decodeValueField(data, type, position, width).toULongLong());
}

// The four hexadecimal digits of one range or level. Scans arrive dozens of times a second with
// thousands of steps, so plain digits are read here directly; anything else (a field cut short
// by the end of the data, blanks, signs, "0x") goes through the codec, which has the last word.
int readHex4(const QByteArray& data, int& position)
{
    if (position >= 0 && position <= data.size() - 4) {
        const auto* c = reinterpret_cast<const unsigned char*>(data.constData()) + position;
        const int a = kHexDigits[c[0]];
        const int b = kHexDigits[c[1]];
        const int d = kHexDigits[c[2]];
        const int e = kHexDigits[c[3]];
        if ((a | b | d | e) >= 0) {
            position += 4;
            return (a << 12) | (b << 8) | (d << 4) | e;
        }
    }
    return readField(data, KivParameter::UNSIGNED_HEXADECIMAL_TYPE, position, 4);
}

// The top `auxiliaryOutputCount` bits of a 16-bit output word are auxiliary outputs, the bits
// below them detection outputs.
void splitOutputWord(int word, int auxiliaryOutputCount, QVector<int>& detections,
                     QVector<int>& auxiliaries)
{
    if (auxiliaryOutputCount == 0) {
        detections.append(word);
        auxiliaries.append(0);
        return;
    }
    const int mask = 0xFFFF >> qMin(auxiliaryOutputCount, 16);
    const int detection = word & mask;
    detections.append(detection);
    auxiliaries.append(word - detection);
}

int clampToInt(qint64 value)
{
    return int(
        qBound<qint64>(std::numeric_limits<int>::min(), value, std::numeric_limits<int>::max()));
}

}  // namespace

MeasurementResponse::MeasurementResponse() = default;

MeasurementResponse::MeasurementResponse(const Converter& converter, KivInformation* information)
    : converter(converter)
    , information(information)
{}

MeasurementResponse::MeasurementResponse(const QByteArray& data, int types,
                                         KivInformation* information, const Converter& converter)
    : converter(converter)
    , information(information)
    , types(types)
{
    int rangeResolution = 1;
    int auxiliaryOutputCount = 0;
    if (information) {
        rangeResolution = information->rangeResolution();
        auxiliaryOutputCount = information->auxiliaryOutputCount();
    }
    decode(data, rangeResolution, auxiliaryOutputCount);
}

MeasurementResponse::~MeasurementResponse() = default;

void MeasurementResponse::decode(const QByteArray& data, int rangeResolution,
                                 int auxiliaryOutputCount)
{
    valid = true;
    errorText.clear();
    if (data.size() < 20) {
        valid = false;
        errorText = QStringLiteral("Unknown format");
        return;
    }

    int p = 0;
    const int colon = data.indexOf(':');
    if (colon >= 0) {
        timestamp =
            decodeValueField(data, KivParameter::UNSIGNED_HEXADECIMAL_TYPE, p, colon).toULongLong();
        ++p;
    } else {
        timestamp = 0;
    }

    m_inputs = {readField(data, KivParameter::UNSIGNED_DECIMAL_TYPE, p, 2)};
    m_detections.clear();
    m_auxiliaries.clear();
    splitOutputWord(readField(data, KivParameter::UNSIGNED_HEXADECIMAL_TYPE, p, 4),
                    auxiliaryOutputCount, m_detections, m_auxiliaries);
    m_errorCodes = {0};
    // One separator whose value means nothing to us.
    ++p;

    if (types & kMasterSlaveType) {
        slaveCount = readField(data, KivParameter::UNSIGNED_DECIMAL_TYPE, p, 2);
        for (int unit = 0; unit < slaveCount; ++unit) {
            m_inputs.append(readField(data, KivParameter::UNSIGNED_DECIMAL_TYPE, p, 2));
            splitOutputWord(readField(data, KivParameter::UNSIGNED_HEXADECIMAL_TYPE, p, 4),
                            auxiliaryOutputCount, m_detections, m_auxiliaries);
            m_errorCodes.append(readField(data, KivParameter::UNSIGNED_HEXADECIMAL_TYPE, p, 2));
        }
        ++p;
    }

    const bool withLevels = types & kLevelType;
    const int stride = withLevels ? 8 : 4;
    const int available = p < data.size() ? (data.size() - p + stride - 1) / stride : 0;
    const qint64 geometrySteps = qint64(converter.lastStep) - converter.firstStep + 1;
    const int padded = int(qBound<qint64>(0, geometrySteps, kMaxPaddedSteps));
    const int count = qMax(available, padded);

    // Sized once and written in place; the tail beyond the reply stays 0.
    m_ranges = QVector<int>(count, 0);
    m_levels = withLevels ? QVector<int>(count, 0) : QVector<int>();
    int* ranges = m_ranges.data();
    int* levels = withLevels ? m_levels.data() : nullptr;
    for (int i = 0; i < available; ++i) {
        ranges[i] = clampToInt(qint64(readHex4(data, p)) * rangeResolution);
        if (levels) {
            levels[i] = readHex4(data, p);
        }
    }
}

void MeasurementResponse::points(QVector<QPointF>* result, const QVector<int>& values,
                                 double rotation, const QPointF& origin, int limit,
                                 int offset) const
{
    result->resize(values.size());
    QPointF* out = result->data();
    if (!valid || converter.frontStep <= 0 || converter.totalSteps <= 0) {
        std::fill(out, out + values.size(), QPointF(0, 0));
        return;
    }
    // The first element is step 0 of the converter, whatever its first measured step.
    const QPointF* units = stepDirections(converter, rotation, values.size()).constData();
    for (int i = 0; i < values.size(); ++i) {
        const int distance = clampToInt(qint64(values.at(i)) - offset);
        const double d = limit >= 0 ? qMax(0, qMin(distance, limit)) : distance;
        out[i] = QPointF(origin.x() + d * units[i].x(), origin.y() + d * units[i].y());
    }
}

QVector<QPointF> MeasurementResponse::rangePoints(double rotation, const QPointF& origin, int limit,
                                                  int offset) const
{
    QVector<QPointF> result;
    rangePoints(&result, rotation, origin, limit, offset);
    return result;
}

QVector<QPointF> MeasurementResponse::levelPoints(double rotation, const QPointF& origin,
                                                  int limit) const
{
    QVector<QPointF> result;
    levelPoints(&result, rotation, origin, limit);
    return result;
}

void MeasurementResponse::rangePoints(QVector<QPointF>* points, double rotation,
                                      const QPointF& origin, int limit, int offset) const
{
    this->points(points, m_ranges, rotation, origin, limit, qMax(0, offset));
}

void MeasurementResponse::levelPoints(QVector<QPointF>* points, double rotation,
                                      const QPointF& origin, int limit) const
{
    this->points(points, m_levels, rotation, origin, limit, 0);
}

int registerMeasurementResponseMetaType()
{
    static const int id = qRegisterMetaType<MeasurementResponse>("MeasurementResponse");
    return id;
}
