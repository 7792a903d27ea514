#include "playerlog.h"

#include <QToolButton>
#include <chrono>

#include "logs/kivloghandler.h"
#include "logs/logplayerwidget.h"
#include "sensor/kivinformation.h"
#include "support/scripteduserdialogs.h"

namespace PlayerLog {

LogRecord record(int position, quint64 timestamp, int detection)
{
    LogRecord record;
    record.distances = QVector<QVector<int>>(kSteps, QVector<int>{1000 + position});
    record.timestamp = timestamp;
    record.areaNumbers = {1};
    record.detections = {detection};
    record.auxiliaries = {0};
    record.sensorStatus = {0};
    record.logTime = QStringLiteral("log %1").arg(position);
    return record;
}

bool write(const QString& path, const QVector<LogRecord>& records, const QByteArray& product,
           const QByteArray& auxiliaryOutputs, const QString& areaRecord)
{
    KivInformation information;
    QByteArray text = "product_name,5=" + product +
                      ":serial_number,5=H1:first_step,2=0:last_step,2=A:front_step,2=5"
                      ":num_steps,2=14:min_range,2=17:max_range,2=EA60:motor_speed,1=2400";
    if (!auxiliaryOutputs.isEmpty()) {
        text += ":auxiliary_outputs,5=" + auxiliaryOutputs;
    }
    information.load(text);
    KivLogHandler log;
    if (!log.create(path)) {
        return false;
    }
    log.writeSensorInfo(&information);
    log.writeCaptureMode(1);
    log.setCaptureMode(1);
    log.writeAreaRecord(areaRecord);
    log.writeSettingRecord(QStringLiteral("scan_filter=2"));
    log.writeAreaInputMapRecord(QStringLiteral("Map=00|01"));
    for (const LogRecord& one : records) {
        if (log.writeRecord(one) < 0) {
            return false;
        }
    }
    return log.close();
}

bool writeTimestamps(const QString& path, const QList<quint64>& timestamps,
                     const QList<int>& detections)
{
    QVector<LogRecord> records;
    for (int i = 0; i < timestamps.size(); ++i) {
        records << record(i, timestamps.at(i), detections.value(i));
    }
    return write(path, records);
}

void open(LogPlayerWidget& player, ScriptedUserDialogs& dialogs, const QString& path)
{
    player.setDialogs(&dialogs);
    dialogs.answerFileName(path);
    player.findChild<QToolButton*>(QStringLiteral("openButton"))->click();
}

}  // namespace PlayerLog

void RecordingPacer::wait(int milliseconds)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_waits << milliseconds;
    if (m_sleep && milliseconds > 0) {
        // Nothing notifies it: the wait ends when its time is over, as a sleep would.
        m_never.wait_for(lock, std::chrono::milliseconds(milliseconds));
    }
}

QList<int> RecordingPacer::waits() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_waits;
}

void RecordingPacer::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_waits.clear();
}
