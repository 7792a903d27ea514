#include "sensorclock.h"

#include <QDateTime>

namespace {

const QString kFormat = QStringLiteral("yyyy.MM.dd HH.mm.ss");

}  // namespace

SensorClock::SensorClock(const QByteArray& start)
{
    set(start);
}

QByteArray SensorClock::text() const
{
    return QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() + m_offset)
        .toString(kFormat)
        .toLatin1();
}

bool SensorClock::set(const QByteArray& text)
{
    // The sensor takes exactly its own form; a shorter or looser text is refused.
    if (text.size() != kFormat.size()) {
        return false;
    }
    const QDateTime time = QDateTime::fromString(QString::fromLatin1(text), kFormat);
    if (!time.isValid()) {
        return false;
    }
    m_offset = time.toSecsSinceEpoch() - QDateTime::currentSecsSinceEpoch();
    return true;
}
