#include "scanlogfiles.h"

#include <QFile>
#include <QMap>
#include <QPair>
#include <QRandomGenerator>
#include <QStorageInfo>
#include <QStringList>

#include "logs/kivloghandler.h"
#include "sensor/kivinformation.h"

namespace ScanLogFiles {

namespace {

// Left free beside a generated log, for the system and for everybody else on the machine.
constexpr qint64 kSpareBytes = 1024 * kMiB;

QString g_folder;
QStringList g_generated;

}  // namespace

ScanRecord roomScan(QRandomGenerator& random)
{
    ScanRecord scan;
    scan.distances.resize(kSteps);
    scan.levels.resize(kSteps);
    for (int i = 0; i < kSteps; ++i) {
        scan.distances[i] = 2000 + random.bounded(8000);
        scan.levels[i] = 500 + random.bounded(3000);
    }
    scan.areaNumbers = {1};
    scan.detections = {random.bounded(8)};
    scan.auxiliaries = {0};
    scan.sensorStatus = {0};
    return scan;
}

void setFolder(const QString& folder)
{
    g_folder = folder;
}

QString folder()
{
    return g_folder;
}

QString file(const QString& name)
{
    const QString path = g_folder + QLatin1Char('/') + name;
    if (!g_generated.contains(path)) {
        g_generated << path;
    }
    return path;
}

void removeAll()
{
    for (const QString& path : qAsConst(g_generated)) {
        QFile::remove(path);
    }
    g_generated.clear();
}

bool startLog(KivLogHandler& log, const QString& path)
{
    KivInformation information;
    information.load("product_name,5=QEB-20LX:serial_number,5=H1:first_step,2=0:last_step,2=" +
                     QByteArray::number(kSteps - 1, 16) +
                     ":front_step,2=21C:num_steps,2=5A0:max_range,2=EA60:motor_speed,1=2400");
    if (!log.create(path)) {
        return false;
    }
    log.writeSensorInfo(&information);
    log.writeCaptureMode(6);
    log.writeAreaRecord(QStringLiteral("Area=1"));
    log.writeSettingRecord(QStringLiteral("scan_filter=2"));
    log.writeAreaInputMapRecord(QStringLiteral("Map=00|01"));
    return true;
}

QString logOfSize(qint64 bytes, Outputs outputs, QString& why)
{
    static QMap<QPair<qint64, int>, QString> logs;
    const QPair<qint64, int> key(bytes, outputs);
    if (logs.contains(key)) {
        return logs.value(key);
    }
    const qint64 available = QStorageInfo(g_folder).bytesAvailable();
    if (available < bytes + kSpareBytes) {
        why = QStringLiteral("skipped: a %1 MiB log needs %2 MiB free in %3, %4 MiB are")
                  .arg(bytes / kMiB)
                  .arg((bytes + kSpareBytes) / kMiB)
                  .arg(g_folder)
                  .arg(available / kMiB);
        return QString();
    }
    const QString path =
        file(QStringLiteral("bench_scanlog_%1_%2.ubh").arg(bytes / kMiB).arg(int(outputs)));
    KivLogHandler log;
    if (!startLog(log, path)) {
        why = log.lastError();
        return QString();
    }
    QRandomGenerator random(11);
    QVector<ScanRecord> scans;
    for (int i = 0; i < 64; ++i) {
        scans << roomScan(random);
        if (outputs == ChangeAtEnd) {
            scans.last().detections = {1};
        }
    }
    qint64 written = 0;
    for (quint64 t = 0; written < bytes; t += 25) {
        ScanRecord& scan = scans[int(t / 25 % 64)];
        scan.timestamp = t;
        const int count = log.writeScan(scan);
        if (count < 0) {
            why = log.lastError();
            return QString();
        }
        written += count;
    }
    if (outputs == ChangeAtEnd) {
        ScanRecord last = scans.first();
        last.detections = {2};
        log.writeScan(last);
    }
    log.close();
    logs.insert(key, path);
    return path;
}

QList<qint64> sizesFromEnvironment(const char* name, const QList<qint64>& fallback)
{
    const QByteArray text = qgetenv(name);
    if (text.isEmpty()) {
        return fallback;
    }
    QList<qint64> sizes;
    for (const QByteArray& part : text.split(',')) {
        bool ok = false;
        const qint64 size = part.trimmed().toLongLong(&ok);
        if (ok && size > 0) {
            sizes << size;
        }
    }
    return sizes.isEmpty() ? fallback : sizes;
}

}  // namespace ScanLogFiles
