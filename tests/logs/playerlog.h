#ifndef PLAYERLOG_H
#define PLAYERLOG_H

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVector>
#include <condition_variable>
#include <mutex>

#include "logs/logrecord.h"
#include "logs/replaypacer.h"

class LogPlayerWidget;
class ScriptedUserDialogs;

/// Logs for the player, written with the log writer from records of eleven steps (0 to 10)
/// whose log time names their position: "log 0", "log 1", ...
namespace PlayerLog {

constexpr int kSteps = 11;

/// A record of distance `1000 + position` at every step.
LogRecord record(int position, quint64 timestamp, int detection = 0);
/// Writes `records` as a mode 1 log of a sensor named `product` (2400 rpm: 25 ms a scan), with
/// `areaRecord` as the areas it was recorded with.
bool write(const QString& path, const QVector<LogRecord>& records,
           const QByteArray& product = QByteArrayLiteral("QEB-20LX"),
           const QByteArray& auxiliaryOutputs = QByteArray(),
           const QString& areaRecord = QStringLiteral("Area=1"));
/// A log of one record per timestamp, each with `detections` (0 when missing).
bool writeTimestamps(const QString& path, const QList<quint64>& timestamps,
                     const QList<int>& detections = QList<int>());
/// Opens `path` in `player` through its open button, answering the dialog with `dialogs`.
void open(LogPlayerWidget& player, ScriptedUserDialogs& dialogs, const QString& path);

}  // namespace PlayerLog

/// Keeps every wait a replay loop asks for; with `sleep` it also waits that long, so that a
/// run lasts while a test acts on it.
class RecordingPacer : public ReplayPacer
{
public:
    explicit RecordingPacer(bool sleep = false)
        : m_sleep(sleep)
    {}

    void wait(int milliseconds) override;
    QList<int> waits() const;
    void clear();

private:
    const bool m_sleep;
    mutable std::mutex m_mutex;
    std::condition_variable m_never;
    QList<int> m_waits;
};

#endif
