#ifndef FAULTPLAN_H
#define FAULTPLAN_H

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

#include "emulatedsensor.h"

/// Faults asked for on the command line or the control channel, applied to every reply.
class FaultPlan
{
public:
    /// Applies one fault line (see the README); false with `error` set when it is not one.
    bool apply(const QByteArray& line, QString* error);
    /// True when `line` names a fault, right or wrong.
    static bool isFaultLine(const QByteArray& line);

    /// What becomes of a request that has just been read.
    enum class Arrival
    {
        Answer,
        /// The link is cut before the request is answered.
        Cut
    };
    /// Counts a request line read from the client; with `mute after N` the N-th one is the
    /// last answered, with `cut after N` the N-th one cuts the link (counting only the requests
    /// of the command they name, when they name one).
    Arrival arrive(const QByteArray& line);

    /// The reply as it goes out: a given status or answer in place of the real one, a corrupted
    /// checksum while such replies are asked for. `close` tells whether the link drops after it,
    /// `cut` whether it is cut (see `cut write N`).
    QByteArray shape(SensorReply reply, bool* close, bool* cut);

    /// The status the request `line` of `command` is refused with (`status CMD XX`, or a key
    /// longer than a command such as `CWrestart_mode` for the requests that begin with it),
    /// empty when it is not refused. A refused request leaves the sensor as it was, as a real
    /// sensor's refusal does.
    QByteArray refusal(const QByteArray& command, const QByteArray& line) const;

    bool silent() const { return m_silent; }
    /// How late a reply to `command` leaves: its own delay when one was given, else the one of
    /// every reply.
    int lateMs(const QByteArray& command = QByteArray()) const
    {
        return m_lateFor.value(command, m_lateMs);
    }
    int splitBytes() const { return m_splitBytes; }

private:
    bool m_silent = false;
    int m_badCrc = 0;
    int m_lateMs = 0;
    QHash<QByteArray, int> m_lateFor;
    int m_splitBytes = 0;
    // Counted down per request read, or per region write answered "00"; 0: off.
    int m_cutAfterRequests = 0;
    QByteArray m_cutCommand;
    int m_cutAfterWrites = 0;
    int m_muteAfterRequests = 0;
    QByteArray m_muteCommand;
    QHash<QByteArray, QByteArray> m_statusFor;
    QHash<QByteArray, QByteArray> m_answerFor;
    QSet<QByteArray> m_dropAfter;
    QSet<QByteArray> m_staleBefore;
    QSet<QByteArray> m_corruptNext;
    QHash<QByteArray, QByteArray> m_lastFrame;
};

#endif
