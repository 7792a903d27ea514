#include "logs/extractedrecord.h"

#include <QList>

namespace {

constexpr int kMinimumFields = 5;
constexpr int kAreaDigits = 2;
constexpr int kOutputDigits = 4;
constexpr int kValueDigits = 4;

// `width` characters from `at`, with the ones the field lacks read as "0": a line cut short
// by the sensor still gives every number it promised.
quint64 number(const QByteArray& field, int at, int width, int base)
{
    QByteArray digits = field.mid(at, width);
    if (digits.isEmpty()) {
        return 0;
    }
    digits = digits.leftJustified(width, '0');
    bool ok = false;
    const quint64 value = digits.toULongLong(&ok, base);
    return ok ? value : 0;
}

// Distance and intensity pairs, one echo per step; a step cut short still counts.
void readPairs(const QByteArray& field, QVector<QVector<int>>* distances,
               QVector<QVector<int>>* levels)
{
    const int pair = 2 * kValueDigits;
    const int steps = (field.size() + pair - 1) / pair;
    distances->reserve(steps);
    levels->reserve(steps);
    for (int step = 0; step < steps; ++step) {
        const int at = step * pair;
        distances->append(QVector<int>{int(number(field, at, kValueDigits, 16))});
        levels->append(QVector<int>{int(number(field, at + kValueDigits, kValueDigits, 16))});
    }
}

}  // namespace

bool parseExtractedRecord(const QByteArray& line, ExtractedRecord* record, quint64* micros)
{
    const QList<QByteArray> fields = line.split(':');
    if (fields.size() < kMinimumFields) {
        return false;
    }
    ExtractedRecord parsed;
    parsed.logTime = QString::fromLatin1(fields.at(0));
    parsed.errorCode = QString::fromLatin1(fields.at(1));
    // The sensor counts microseconds; logs keep milliseconds.
    const QByteArray& time = fields.at(2);
    bool ok = false;
    quint64 scanMicros = time.toULongLong(&ok, 16);
    if (!ok) {
        scanMicros = 0;
    }
    parsed.timestamp = scanMicros / 1000;
    const QByteArray& outputs = fields.at(3);
    parsed.areaNumbers = {int(number(outputs, 0, kAreaDigits, 10))};
    parsed.detections = {int(number(outputs, kAreaDigits, kOutputDigits, 16))};
    parsed.sensorStatus = {0};
    readPairs(fields.at(4), &parsed.distances, &parsed.levels);
    if (fields.size() > 7) {
        readPairs(fields.at(7), &parsed.originDistances, &parsed.originLevels);
    }
    if (micros) {
        *micros = scanMicros;
    }
    *record = std::move(parsed);
    return true;
}

LogRecord toLogRecord(const ExtractedRecord& record)
{
    LogRecord out;
    out.distances = record.distances;
    out.levels = record.levels;
    out.timestamp = record.timestamp;
    out.areaNumbers = record.areaNumbers;
    out.detections = record.detections;
    out.auxiliaries = record.auxiliaries;
    out.sensorStatus = record.sensorStatus;
    out.sensorCount = record.sensorCount;
    out.logTime = record.logTime;
    out.originDistances = record.originDistances;
    out.originLevels = record.originLevels;
    out.errorCode = record.errorCode;
    return out;
}
