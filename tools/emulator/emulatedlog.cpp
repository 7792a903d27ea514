#include "emulatedlog.h"

namespace {

// The sensor's record counter runs through 0 .. 999999999 and starts again.
constexpr qint64 kCounterRange = 1000000000;

bool readNumber(const QByteArray& text, qint64 low, qint64 high, qint64* value)
{
    bool ok = false;
    *value = text.toLongLong(&ok);
    return ok && *value >= low && *value <= high;
}

bool isStatus(const QByteArray& text)
{
    return text.size() == 2 && std::isxdigit(static_cast<unsigned char>(text.at(0))) &&
           std::isxdigit(static_cast<unsigned char>(text.at(1)));
}

}  // namespace

qint64 EmulatedLog::counter(int index) const
{
    qint64 value = m_counterStart + index;
    for (auto it = m_backSteps.cbegin(); it != m_backSteps.cend() && it.key() <= index; ++it) {
        // The record after the one that stepped back counts on from it.
        value -= it.value() + 1;
    }
    return ((value % kCounterRange) + kCounterRange) % kCounterRange;
}

qint64 EmulatedLog::micros(int index, qint64 period) const
{
    qint64 value = 1000000 + qint64(index) * period;
    for (auto it = m_gaps.cbegin(); it != m_gaps.cend() && it.key() <= index; ++it) {
        if (it.key() > 0) {
            value += it.value() - period;
        }
    }
    return value;
}

QByteArray EmulatedLog::control(const QList<QByteArray>& words)
{
    const QByteArray verb = words.value(0);
    qint64 index = 0;
    qint64 value = 0;
    const qint64 maxIndex = 0x7fffffff;
    if (verb == "counter" && words.size() == 2 &&
        readNumber(words.at(1), 0, kCounterRange - 1, &value)) {
        m_counterStart = value;
    } else if (verb == "gap" && words.size() == 3 && readNumber(words.at(1), 1, maxIndex, &index) &&
               readNumber(words.at(2), 0, 0xffffffffffLL, &value)) {
        m_gaps.insert(int(index), value);
    } else if (verb == "back" && words.size() == 3 &&
               readNumber(words.at(1), 1, maxIndex, &index) &&
               readNumber(words.at(2), 1, kCounterRange - 1, &value)) {
        m_backSteps.insert(int(index), value);
    } else if (verb == "status" && words.size() == 3 &&
               readNumber(words.at(1), 0, maxIndex, &index) && isStatus(words.at(2))) {
        m_status.insert(int(index), words.at(2));
    } else if (verb == "silent" && words.size() == 2 &&
               readNumber(words.at(1), 0, maxIndex, &index)) {
        m_silentFrom = int(index);
    } else if (verb == "erase" && words.size() == 2 &&
               readNumber(words.at(1), 0, 3600000, &value)) {
        m_eraseMicros = value * 1000;
    } else if (verb == "clear" && words.size() == 1) {
        *this = EmulatedLog();
    } else {
        return "log needs: counter C, gap K US, back K N, status K XX, silent K, erase MS, "
               "records N or clear";
    }
    return QByteArray();
}
