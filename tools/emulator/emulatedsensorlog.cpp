// The sensor's SD-card log as tests shape it: its length and the faults of single records.
#include "emulatedsensor.h"

QByteArray EmulatedSensor::logControl(const QList<QByteArray>& words)
{
    if (words.value(0) == "records") {
        bool ok = false;
        const int records = words.size() == 2 ? words.at(1).toInt(&ok) : -1;
        if (!ok || records < 0) {
            return "log records needs a count";
        }
        m_logRecords = records;
        m_logNext = 0;
        return QByteArray();
    }
    return m_log.control(words);
}

SensorReply EmulatedSensor::nextLogReply(const QByteArray& command)
{
    if (m_log.isSilentAt(m_logNext)) {
        return {command, QByteArray(), QByteArray(), false};
    }
    const QByteArray status = m_log.statusAt(m_logNext);
    if (!status.isEmpty()) {
        return {command, status, QByteArray(), false};
    }
    return ok(command, logLine(m_logNext++));
}
