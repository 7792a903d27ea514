// Arbitrary bytes read as record lines of the sensor's own log, one per line, as the download
// thread reads them: a line gives a record or none, never more steps than its bytes can hold,
// and the counter step and the time between two lines are always defined.
#include <QByteArray>
#include <QList>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "logs/extractedrecord.h"
#include "logs/logextractordownloader.h"

namespace {

void check(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

// A step is 8 hexadecimal digits; a cut one still counts.
int stepsAtMost(const QByteArray& line)
{
    return line.size() / 8 + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), int(size));
    QByteArray previousCounter;
    quint64 previousMicros = 0;
    for (const QByteArray& line : input.split('\n')) {
        ExtractedRecord record;
        quint64 micros = 0;
        if (!parseExtractedRecord(line, &record, &micros)) {
            check(line.count(':') < 4);
            continue;
        }
        check(record.distances.size() == record.levels.size());
        check(record.originDistances.size() == record.originLevels.size());
        check(record.distances.size() <= stepsAtMost(line));
        check(record.originDistances.size() <= stepsAtMost(line));
        for (const QVector<int>& step : record.distances) {
            check(step.size() == 1 && step.first() >= 0 && step.first() <= 0xFFFF);
        }
        check(record.areaNumbers.size() == 1 && record.areaNumbers.first() >= 0 &&
              record.areaNumbers.first() <= 99);
        check(record.detections.size() == 1 && record.detections.first() >= 0 &&
              record.detections.first() <= 0xFFFF);
        check(record.timestamp == micros / 1000);
        const LogRecord logged = toLogRecord(record);
        check(logged.variableAreaStep == -1 && logged.distances == record.distances);
        const QByteArray counter = line.left(line.indexOf(':'));
        LogExtractorDownloader::counterDifference(counter, previousCounter);
        const quint64 distance = LogExtractorDownloader::timeDistance(micros, previousMicros);
        check(distance == LogExtractorDownloader::timeDistance(previousMicros, micros));
        previousCounter = counter;
        previousMicros = micros;
    }
    return 0;
}
