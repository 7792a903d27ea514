#ifndef SENSORCLOCK_H
#define SENSORCLOCK_H

#include <QByteArray>
#include <QtGlobal>

/// The sensor's own clock: local time, whole seconds, running with the host's clock at a fixed
/// offset that a write of the clock parameter or the control channel sets.
class SensorClock
{
public:
    /// Starts at `start` ("yyyy.MM.dd HH.mm.ss"), or at the host's time when that is no time.
    explicit SensorClock(const QByteArray& start = QByteArray());

    /// The current reading as "yyyy.MM.dd HH.mm.ss".
    QByteArray text() const;
    /// Sets the clock to `text`; false, and the clock unchanged, when it is no valid time.
    bool set(const QByteArray& text);
    /// Seconds ahead of the host's clock (negative: behind).
    void setOffset(qint64 seconds) { m_offset = seconds; }
    qint64 offset() const { return m_offset; }

private:
    // Whole seconds, so that the clock ticks with the host's: a test that reads both within one
    // second of the host knows the exact lag.
    qint64 m_offset = 0;
};

#endif
