#ifndef SCANTIMELINE_H
#define SCANTIMELINE_H

#include <QByteArray>
#include <QString>
#include <cstdio>

struct SensorReply;

/// The time stamps of the streamed scans: the sensor's 48-bit microsecond counter (which may be
/// set to run just below its wrap), scans left out on demand as a sensor that lost them would,
/// and a record of the time stamp of every scan that went to the client.
class ScanTimeline
{
public:
    ScanTimeline() = default;
    ~ScanTimeline();
    ScanTimeline(const ScanTimeline&) = delete;
    ScanTimeline& operator=(const ScanTimeline&) = delete;

    /// The counter wraps to 0 after this value, as the sensor's does.
    static constexpr quint64 kCounterMask = (quint64(1) << 48) - 1;

    /// True when `line` is one of this timeline's control lines, right or wrong.
    static bool isTimelineLine(const QByteArray& line);
    /// Applies one control line at emulator time `micros`; false with `error` set when it is
    /// not one of them or cannot be followed.
    bool apply(const QByteArray& line, qint64 micros, QString* error);

    /// The sensor's counter at emulator time `micros`.
    quint64 stamp(qint64 micros) const;
    /// True when the scan due now is to be left out (and counts it off).
    bool takeDrop();
    /// Notes the time stamp of a scan reply handed to the client; other replies are ignored.
    void noteSent(const SensorReply& reply);

private:
    bool openSentLog(const QByteArray& path, QString* error);
    void closeSentLog();

    // Added to the emulator's microseconds since start, modulo the counter's range.
    quint64 m_offset = 0;
    int m_pendingDrops = 0;
    FILE* m_sentLog = nullptr;
};

#endif
