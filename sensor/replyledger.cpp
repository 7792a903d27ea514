#include "sensor/replyledger.h"

#include <QMutexLocker>
#include <algorithm>

#include "sensor/qzellaprotocol.h"

ReplyLedger::ReplyLedger()
{
    m_clock.start();
}

QByteArray ReplyLedger::commandOf(const QByteArray& line)
{
    if (!line.startsWith('#')) {
        return QByteArray();
    }
    // "WRU" is matched on its first two letters, like every reply to it.
    return line.mid(1, QZelLAProtocol::modifierCount(line, 1) + 2);
}

void ReplyLedger::beginExchange()
{
    QMutexLocker locker(&m_mutex);
    ++m_exchange;
    // A request sent without anyone waiting for its reply: give it the lifetime of a reply
    // time-out of its own.
    const qint64 expiry = m_clock.elapsed() + qint64(kLifetimeTimeouts) * kDefaultTimeout;
    for (auto& owed : m_owed) {
        for (Owed& entry : owed) {
            if (entry.expiresAt == kNever) {
                entry.expiresAt = expiry;
            }
        }
    }
}

void ReplyLedger::expect(const QByteArray& command)
{
    if (command.isEmpty()) {
        return;
    }
    QMutexLocker locker(&m_mutex);
    m_owed[command].push_back(Owed{m_exchange, kNever});
}

ReplyLedger::Arrival ReplyLedger::arrive(const QByteArray& command)
{
    QMutexLocker locker(&m_mutex);
    const auto it = m_owed.find(command);
    if (it == m_owed.end()) {
        return Arrival::Answer;
    }
    std::deque<Owed>& owed = *it;
    pruneLocked(owed, m_clock.elapsed());
    if (owed.empty()) {
        m_owed.erase(it);
        return Arrival::Answer;
    }
    const bool late = owed.front().exchange != m_exchange;
    owed.pop_front();
    if (owed.empty()) {
        m_owed.erase(it);
    }
    return late ? Arrival::Late : Arrival::Answer;
}

void ReplyLedger::settle(const QByteArray& command, int timeout)
{
    QMutexLocker locker(&m_mutex);
    const auto it = m_owed.find(command);
    if (it == m_owed.end()) {
        return;
    }
    const qint64 expiry = m_clock.elapsed() + qint64(kLifetimeTimeouts) * qMax(0, timeout);
    for (Owed& entry : *it) {
        if (entry.exchange == m_exchange && entry.expiresAt == kNever) {
            entry.expiresAt = expiry;
        }
    }
}

bool ReplyLedger::owesEarlier(const QByteArray& command)
{
    QMutexLocker locker(&m_mutex);
    const auto it = m_owed.find(command);
    if (it == m_owed.end()) {
        return false;
    }
    pruneLocked(*it, m_clock.elapsed());
    return std::any_of(it->begin(), it->end(),
                       [this](const Owed& entry) { return entry.exchange != m_exchange; });
}

int ReplyLedger::owed(const QByteArray& command)
{
    QMutexLocker locker(&m_mutex);
    const auto it = m_owed.find(command);
    if (it == m_owed.end()) {
        return 0;
    }
    pruneLocked(*it, m_clock.elapsed());
    return int(it->size());
}

void ReplyLedger::clear()
{
    QMutexLocker locker(&m_mutex);
    m_owed.clear();
}

void ReplyLedger::pruneLocked(std::deque<Owed>& owed, qint64 now)
{
    owed.erase(std::remove_if(owed.begin(), owed.end(),
                              [now](const Owed& entry) {
                                  return entry.expiresAt != kNever && entry.expiresAt <= now;
                              }),
               owed.end());
}
