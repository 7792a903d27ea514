#include "scantimeline.h"

#include <QList>

#include "emulatedsensor.h"

ScanTimeline::~ScanTimeline()
{
    closeSentLog();
}

bool ScanTimeline::isTimelineLine(const QByteArray& line)
{
    static const QList<QByteArray> kWords = {"scanclock", "dropscans", "sentlog"};
    return kWords.contains(line.simplified().split(' ').value(0));
}

bool ScanTimeline::apply(const QByteArray& line, qint64 micros, QString* error)
{
    const QList<QByteArray> words = line.simplified().split(' ');
    const QByteArray verb = words.value(0);
    const QByteArray argument = words.value(1);
    bool ok = false;
    if (verb == "scanclock" && words.size() == 2) {
        const quint64 reading = argument.toULongLong(&ok);
        if (!ok || reading > kCounterMask) {
            *error = QStringLiteral("scanclock needs microseconds below 2^48");
            return false;
        }
        // Whatever the emulator's own time, the counter reads `reading` now.
        m_offset = (reading - quint64(micros)) & kCounterMask;
        return true;
    }
    if (verb == "dropscans" && words.size() == 2) {
        const int count = argument.toInt(&ok);
        if (!ok || count < 0) {
            *error = QStringLiteral("dropscans needs a count");
            return false;
        }
        m_pendingDrops = count;
        return true;
    }
    if (verb == "sentlog" && words.size() == 2) {
        closeSentLog();
        return argument == "off" || openSentLog(argument, error);
    }
    *error = QStringLiteral("unknown scan clock line: ") + QString::fromLatin1(line);
    return false;
}

quint64 ScanTimeline::stamp(qint64 micros) const
{
    return (quint64(micros) + m_offset) & kCounterMask;
}

bool ScanTimeline::takeDrop()
{
    if (m_pendingDrops <= 0) {
        return false;
    }
    --m_pendingDrops;
    return true;
}

void ScanTimeline::noteSent(const SensorReply& reply)
{
    if (!m_sentLog || !reply.status.startsWith("00") ||
        !(reply.command.endsWith("GR") || reply.command.endsWith("GT"))) {
        return;
    }
    const int colon = reply.data.indexOf(':');
    if (colon <= 0) {
        return;
    }
    bool ok = false;
    const quint64 timestamp = reply.data.left(colon).toULongLong(&ok, 16);
    if (ok) {
        std::fprintf(m_sentLog, "%llu\n", static_cast<unsigned long long>(timestamp));
    }
}

bool ScanTimeline::openSentLog(const QByteArray& path, QString* error)
{
    m_sentLog = std::fopen(path.constData(), "w");
    if (!m_sentLog) {
        *error = QStringLiteral("sentlog cannot write ") + QString::fromLocal8Bit(path);
        return false;
    }
    return true;
}

void ScanTimeline::closeSentLog()
{
    if (m_sentLog) {
        std::fclose(m_sentLog);
        m_sentLog = nullptr;
    }
}
