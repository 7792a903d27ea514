// Writes the Excel export of a scan log from the CSV files the export benchmark gives the other
// writers, and exits: the benchmark times this whole process beside whole LibreOffice and
// python3-xlwt processes, so that start-up and reading the same input count on every side.
//   skarnel-xls-export OUTPUT.xls INFO.csv DISTANCE.csv INTENSITY.csv
// INFO.csv holds "[tag],value" lines; DISTANCE.csv and INTENSITY.csv a header line, one line per
// step ("step,value of record 0,value of record 1,...") and then the lines "Area", "Detection",
// "Status" and "Timestamp" with one value per record.
#include <QCoreApplication>
#include <QFile>
#include <QVector>
#include <cstdio>

#include "logs/kivloghandler.h"

namespace {

QList<QByteArray> readLines(const QString& path, bool* ok)
{
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly);
    QList<QByteArray> lines = file.readAll().split('\n');
    while (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

/// The values after the label of a line, as numbers.
QVector<qint64> numbers(const QByteArray& line)
{
    QVector<qint64> values;
    const QList<QByteArray> fields = line.split(',');
    values.reserve(fields.size());
    for (int i = 1; i < fields.size(); ++i) {
        values.append(fields.at(i).toLongLong());
    }
    return values;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 5) {
        std::fprintf(stderr,
                     "usage: skarnel-xls-export OUTPUT.xls INFO.csv DISTANCE.csv "
                     "INTENSITY.csv\n");
        return 2;
    }
    bool infoOk = false;
    bool distancesOk = false;
    bool levelsOk = false;
    const QList<QByteArray> info = readLines(arguments.at(2), &infoOk);
    const QList<QByteArray> distances = readLines(arguments.at(3), &distancesOk);
    const QList<QByteArray> levels = readLines(arguments.at(4), &levelsOk);
    // A header, at least one step and the four closing lines.
    if (!infoOk || !distancesOk || !levelsOk || distances.size() < 6 ||
        levels.size() != distances.size()) {
        std::fprintf(stderr, "cannot read the CSV files\n");
        return 1;
    }
    const int steps = distances.size() - 5;
    const QVector<qint64> timestamps = numbers(distances.last());
    const int count = timestamps.size();
    QVector<LogRecord> records(count);
    for (int s = 0; s < steps; ++s) {
        const QVector<qint64> distance = numbers(distances.at(1 + s));
        const QVector<qint64> level = numbers(levels.at(1 + s));
        for (int n = 0; n < count; ++n) {
            records[n].distances.append(QVector<int>{int(distance.value(n))});
            records[n].levels.append(QVector<int>{int(level.value(n))});
        }
    }
    const QVector<qint64> areas = numbers(distances.at(1 + steps));
    const QVector<qint64> detections = numbers(distances.at(2 + steps));
    const QVector<qint64> statuses = numbers(distances.at(3 + steps));
    for (int n = 0; n < count; ++n) {
        records[n].timestamp = quint64(timestamps.at(n));
        records[n].areaNumbers = {int(areas.value(n))};
        records[n].detections = {int(detections.value(n))};
        records[n].sensorStatus = {int(statuses.value(n))};
    }

    KivLogHandler log;
    if (!log.create(arguments.at(1))) {
        std::fprintf(stderr, "%s\n", qPrintable(log.lastError()));
        return 1;
    }
    for (const QByteArray& line : info) {
        const int comma = line.indexOf(',');
        const QString tag = QString::fromUtf8(line.left(comma));
        const QString value = QString::fromUtf8(line.mid(comma + 1));
        if (tag == QLatin1String("[captureMode]")) {
            log.writeCaptureMode(6);
        } else {
            bool number = false;
            const int asNumber = value.toInt(&number);
            number ? log.writeEntry(tag, asNumber) : log.writeEntry(tag, value);
        }
    }
    for (const LogRecord& record : records) {
        log.writeRecord(record);
    }
    if (!log.close()) {
        std::fprintf(stderr, "%s\n", qPrintable(log.lastError()));
        return 1;
    }
    return 0;
}
