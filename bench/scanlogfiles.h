#ifndef SCANLOGFILES_H
#define SCANLOGFILES_H

#include <QList>
#include <QString>
#include <QtGlobal>

#include "logs/scanrecord.h"

class KivLogHandler;
class QRandomGenerator;

/// Scan logs of a given size for the benchmarks, generated in one folder when the disk has room
/// for them (with room to spare) and deleted together at the end.
namespace ScanLogFiles {

constexpr int kSteps = 1081;
constexpr qint64 kMiB = 1024 * 1024;

enum Outputs
{
    /// Each record's detections drawn at random from 0 to 7.
    RandomOutputs,
    /// Every record detects 1, but the last, which detects 2: a jump reads the whole log.
    ChangeAtEnd
};

/// Where the logs go; every log generated there is deleted by `removeAll`.
void setFolder(const QString& folder);
QString folder();
/// A path in the folder that `removeAll` deletes.
QString file(const QString& name);
void removeAll();

/// A scan of a room a few metres across, as a sensor sends it, without its time stamp.
ScanRecord roomScan(QRandomGenerator& random);
/// Starts a log of a 1081-step sensor in mode 6 with a small project; false when it cannot.
bool startLog(KivLogHandler& log, const QString& path);
/// A log of at least `bytes` of records 25 ms apart, generated on first use and kept for the
/// next; empty with `why` set when it does not fit or cannot be written.
QString logOfSize(qint64 bytes, Outputs outputs, QString& why);

/// Sizes in MiB from the variable `name` ("10,100,1024"), else `fallback`.
QList<qint64> sizesFromEnvironment(const char* name, const QList<qint64>& fallback);

}  // namespace ScanLogFiles

#endif
