#include "faultplan.h"

#include <QList>

namespace {

bool readCount(const QByteArray& text, int* value)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < 0) {
        return false;
    }
    *value = n;
    return true;
}

}  // namespace

bool FaultPlan::isFaultLine(const QByteArray& line)
{
    static const QList<QByteArray> kWords = {"crc",   "silent", "late",  "status", "drop",
                                             "split", "clear",  "stale", "answer", "corrupt"};
    return kWords.contains(line.simplified().split(' ').value(0));
}

bool FaultPlan::apply(const QByteArray& line, QString* error)
{
    const QList<QByteArray> words = line.simplified().split(' ');
    const QByteArray verb = words.value(0);
    const QByteArray a = words.value(1);
    const QByteArray b = words.value(2);
    bool ok = false;
    if (verb == "crc" && words.size() == 2) {
        ok = readCount(a, &m_badCrc);
    } else if (verb == "silent" && words.size() == 2 && (a == "on" || a == "off")) {
        m_silent = a == "on";
        ok = true;
    } else if (verb == "late" && words.size() == 2) {
        ok = readCount(a, &m_lateMs);
    } else if (verb == "split" && words.size() == 2) {
        ok = readCount(a, &m_splitBytes);
    } else if (verb == "status" && words.size() == 3) {
        if (b == "off") {
            m_statusFor.remove(a);
            ok = true;
        } else if (b.size() == 2) {
            m_statusFor.insert(a, b);
            ok = true;
        }
    } else if (verb == "answer" && words.size() == 3) {
        if (b == "off") {
            m_answerFor.remove(a);
        } else {
            m_answerFor.insert(a, b);
        }
        ok = true;
    } else if (verb == "drop" && words.size() == 2) {
        m_dropAfter.insert(a);
        ok = true;
    } else if (verb == "stale" && words.size() == 2) {
        m_staleBefore.insert(a);
        ok = true;
    } else if (verb == "corrupt" && words.size() == 2) {
        m_corruptNext.insert(a);
        ok = true;
    } else if (verb == "clear" && words.size() == 1) {
        *this = FaultPlan();
        ok = true;
    }
    if (!ok) {
        *error = QStringLiteral("not a fault: %1").arg(QString::fromLatin1(line));
    }
    return ok;
}

QByteArray FaultPlan::shape(SensorReply reply, bool* close)
{
    const auto status = m_statusFor.constFind(reply.command);
    if (status != m_statusFor.constEnd()) {
        reply.status = *status;
        reply.data.clear();
        reply.closeAfter = false;
    } else if (const auto answer = m_answerFor.constFind(reply.command);
               answer != m_answerFor.constEnd()) {
        reply.status = "00";
        reply.data = *answer;
    }
    *close = reply.closeAfter || m_dropAfter.remove(reply.command);
    QByteArray frame = EmulatedSensor::frame(reply);
    const bool corrupt = m_corruptNext.remove(reply.command);
    if (m_badCrc > 0 || corrupt) {
        m_badCrc = corrupt ? m_badCrc : m_badCrc - 1;
        // Flip one bit of the last checksum digit: still a hex-looking line, never valid.
        const int at = frame.size() - 2;
        frame[at] = frame.at(at) == '0' ? '1' : '0';
    }
    const QByteArray previous = m_lastFrame.value(reply.command);
    m_lastFrame.insert(reply.command, frame);
    // A reply to an earlier request that arrives late, just ahead of the current one.
    if (!previous.isEmpty() && m_staleBefore.remove(reply.command)) {
        return previous + frame;
    }
    return frame;
}
