#ifndef EMULATEDLOG_H
#define EMULATEDLOG_H

#include <QByteArray>
#include <QList>
#include <QMap>
#include <cctype>

/// What shapes the records of the sensor's SD-card log beyond the scene: where its counter
/// starts, gaps in its time, counters that step back, records the sensor fails to read or
/// never answers for, and how long an erase keeps the card busy.
class EmulatedLog
{
public:
    /// The counter of record `index` (0 the oldest): it counts up from the start and wraps
    /// after 999999999 to 0.
    qint64 counter(int index) const;
    /// The scan time of record `index` in microseconds, `period` apart unless a gap says
    /// otherwise.
    qint64 micros(int index, qint64 period) const;
    /// The status the sensor answers in place of record `index`; empty when it delivers it.
    QByteArray statusAt(int index) const { return m_status.value(index); }
    /// Whether the sensor stays silent when record `index` is due.
    bool isSilentAt(int index) const { return m_silentFrom >= 0 && index >= m_silentFrom; }

    /// An erase started at `micros` (the emulator's clock).
    void erase(qint64 micros) { m_erasingUntil = micros + m_eraseMicros; }
    bool isErasing(qint64 micros) const { return micros < m_erasingUntil; }

    /// Applies a control line's words after "log" (see the README); an error text, or empty
    /// when it took effect. "records" is the caller's.
    QByteArray control(const QList<QByteArray>& words);

private:
    qint64 m_counterStart = 0;
    // Record index → microseconds after the record before it.
    QMap<int, qint64> m_gaps;
    // Record index → how far its counter lies below the one before it.
    QMap<int, qint64> m_backSteps;
    QMap<int, QByteArray> m_status;
    int m_silentFrom = -1;
    qint64 m_eraseMicros = 0;
    qint64 m_erasingUntil = 0;
};

#endif
