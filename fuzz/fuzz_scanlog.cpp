// Arbitrary bytes opened as a scan log: the header read, the records indexed, then every record
// read through the index and once more in file order, in a view picked by the input's length.
// Whatever the bytes, a record that reads keeps to the log's steps, its distances and levels
// step by step together, and has the number the index gives it; a log without a record is
// told why.
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "logs/kivloghandler.h"

namespace {

QString logPath()
{
    // Each input overwrites the same file; in memory where there is a memory file system, since
    // a disk file system may flush a file that is truncated and written again.
    static const QString path =
        QDir(QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm")
                                                                : QDir::tempPath())
            .filePath(
                QStringLiteral("fuzz_scanlog_%1.ubh").arg(QCoreApplication::applicationPid()));
    return path;
}

void removeLog()
{
    QFile::remove(logPath());
}

bool singleEcho(int view)
{
    return view == 1 || view == 2 || view == 5 || view == 6;
}

// The echo counts of the steps of a record's flat vector: in a view of several echoes -1 closes
// a step (a record cut to one step has none), in the others every value is a step.
QVector<int> echoCounts(const QVector<int>& values, int view)
{
    if (singleEcho(view)) {
        return QVector<int>(values.size(), 1);
    }
    QVector<int> counts{0};
    for (const int value : values) {
        if (value == -1) {
            counts << 0;
        } else {
            ++counts.last();
        }
    }
    return counts;
}

void check(const KivLogHandler& log, const ScanRecord& record)
{
    const qint64 steps = qMax<qint64>(0, qint64(log.endStep()) - log.startStep() + 1);
    const int view = log.viewCaptureMode();
    if (singleEcho(view) && (record.distances.size() > steps || record.distances.contains(-1))) {
        abort();
    }
    if (!record.distances.isEmpty() && echoCounts(record.distances, view).size() > steps) {
        abort();
    }
    const bool intensities = view == 2 || view == 4 || view == 6 || view == 8;
    if (intensities ? record.levels.size() != record.distances.size() : !record.levels.isEmpty()) {
        abort();
    }
    // Every step keeps its distances and levels together.
    if (intensities && echoCounts(record.levels, view) != echoCounts(record.distances, view)) {
        abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The path first, so that it outlives the handler that removes the file at exit.
    logPath();
    atexit(removeLog);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        QFile file(logPath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            return 0;
        }
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    KivLogHandler log;
    if (!log.open(logPath())) {
        return 0;
    }
    log.readHeader();
    if (!log.getDataInit(false)) {
        // Only a file without a log header is refused, and then nothing is indexed.
        if (log.hasLogHeader() || log.recordCount() != 0) {
            abort();
        }
        log.close();
        return 0;
    }
    log.setCaptureMode(int(size % 9));

    ScanRecord record;
    const qint64 count = log.recordCount();
    if (count == 0) {
        // A log without records is told why; one with carriage returns alone among its first
        // bytes is told so.
        const QByteArray head = QByteArray(reinterpret_cast<const char*>(data), int(size))
                                    .left(64 * 1024)
                                    .replace("\r\n", "\n");
        const bool loneReturns = head.indexOf('\r') >= 0 && head.indexOf('\r') + 1 < head.size();
        const KivLogHandler::Recordless why = log.whyNoRecord();
        if (loneReturns != (why == KivLogHandler::Recordless::LoneCarriageReturns)) {
            abort();
        }
    }
    for (int i = 0; i < count; ++i) {
        if (log.seek(i) != i) {
            abort();
        }
        const int read = log.readRecord(record);
        if (read >= 0) {
            if (read != i) {
                abort();
            }
            check(log, record);
        }
    }
    if (log.seek(int(count)) != -1) {
        abort();
    }

    if (count > 0 && log.seek(0) == 0) {
        for (qint64 failures = 0; failures <= count;) {
            if (log.readRecord(record) < 0) {
                ++failures;
                if (log.lastError() == QLatin1String("No record found!")) {
                    break;
                }
            } else {
                check(log, record);
            }
        }
    }
    log.close();
    return 0;
}
