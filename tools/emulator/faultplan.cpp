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
    static const QList<QByteArray> kWords = {"crc",    "silent",  "late",  "status",
                                             "drop",   "split",   "clear", "stale",
                                             "answer", "corrupt", "cut",   "mute"};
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
    } else if (verb == "late" && words.size() == 3) {
        int late = 0;
        ok = readCount(a, &late);
        if (ok) {
            m_lateFor.insert(b, late);
        }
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
    } else if (verb == "cut" && (words.size() == 3 || words.size() == 4) && a == "after") {
        ok = readCount(b, &m_cutAfterRequests);
        m_cutCommand = words.value(3);
    } else if (verb == "cut" && words.size() == 3 && a == "write") {
        ok = readCount(b, &m_cutAfterWrites);
    } else if (verb == "mute" && (words.size() == 3 || words.size() == 4) && a == "after") {
        ok = readCount(b, &m_muteAfterRequests);
        m_muteCommand = words.value(3);
    } else if (verb == "clear" && words.size() == 1) {
        *this = FaultPlan();
        ok = true;
    }
    if (!ok) {
        *error = QStringLiteral("not a fault: %1").arg(QString::fromLatin1(line));
    }
    return ok;
}

FaultPlan::Arrival FaultPlan::arrive(const QByteArray& line)
{
    // The command letters: lower-case modifiers and two letters after the "#".
    int letters = 1;
    while (letters < line.size() && line.at(letters) >= 'a' && line.at(letters) <= 'z') {
        ++letters;
    }
    const QByteArray command = line.mid(1, letters + 1);
    const auto counts = [&command](const QByteArray& wanted) {
        return wanted.isEmpty() || wanted == command;
    };
    if (m_cutAfterRequests > 0 && counts(m_cutCommand) && --m_cutAfterRequests == 0) {
        return Arrival::Cut;
    }
    // The N-th request is still answered; the sensor goes quiet after it.
    if (m_muteAfterRequests > 0 && counts(m_muteCommand) && --m_muteAfterRequests == 0) {
        m_silent = true;
    }
    return Arrival::Answer;
}

QByteArray FaultPlan::refusal(const QByteArray& command, const QByteArray& line) const
{
    const auto whole = m_statusFor.constFind(command);
    if (whole != m_statusFor.constEnd()) {
        return *whole;
    }
    // One parameter among the many a command writes: the sensor refuses that one alone.
    const QByteArray request = line.mid(1);
    for (auto each = m_statusFor.constBegin(); each != m_statusFor.constEnd(); ++each) {
        if (each.key().size() > command.size() && request.startsWith(each.key())) {
            return each.value();
        }
    }
    return QByteArray();
}

QByteArray FaultPlan::shape(SensorReply reply, bool* close, bool* cut)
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
    // A region write the sensor took: the command letters without modifiers are "AW".
    const bool regionWritten = reply.command.endsWith("AW") && reply.status == "00";
    *cut = regionWritten && m_cutAfterWrites > 0 && --m_cutAfterWrites == 0;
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
