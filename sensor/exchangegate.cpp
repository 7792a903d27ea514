#include "sensor/exchangegate.h"

namespace {

// Per thread: a settling scope says something of the calls its own thread makes, whichever
// gate they pass.
thread_local int t_settling = 0;

}  // namespace

ExchangeGate::Pass::Pass(ExchangeGate& gate)
    : m_gate(gate)
    , m_refusal(gate.enter())
{}

ExchangeGate::Pass::~Pass()
{
    if (m_refusal == NotRefused) {
        m_gate.leave();
    }
}

ExchangeGate::Settling::Settling()
{
    ++t_settling;
}

ExchangeGate::Settling::~Settling()
{
    --t_settling;
}

ExchangeGate::ExchangeGate(QObject* parent)
    : QObject(parent)
{}

ExchangeGate::Refusal ExchangeGate::enter()
{
    const Qt::HANDLE self = QThread::currentThreadId();
    if (t_settling == 0 && isCancelled()) {
        return SequenceCancelled;
    }
    Qt::HANDLE free = nullptr;
    if (!m_holder.compare_exchange_strong(free, self)) {
        return LinkBusy;
    }
    m_heldUncancelled = !isCancelled();
    if (QThread::currentThread() == thread()) {
        m_heldSince.start();
        emit interfaceExchangeBegun();
    }
    return NotRefused;
}

void ExchangeGate::leave()
{
    m_holder.store(nullptr);
}

qint64 ExchangeGate::interfaceWaitMs() const
{
    if (QThread::currentThread() != thread() || m_holder.load() != QThread::currentThreadId()) {
        return -1;
    }
    return m_heldSince.elapsed();
}

void ExchangeGate::beginSequence(const QString& name, bool writes, bool cancellable)
{
    if (m_names.isEmpty()) {
        m_outermostCancellable = cancellable;
        m_sequenceThread.store(QThread::currentThreadId());
        m_sequenceClock.start();
        m_cancelledFrom = 0;
        m_laterParts.clear();
        m_stopTold = false;
    }
    m_names.append(name);
    m_writes.append(writes);
    emit sequenceChanged();
}

void ExchangeGate::endSequence()
{
    if (m_names.isEmpty()) {
        return;
    }
    m_names.removeLast();
    m_writes.removeLast();
    // A cancelled inner sequence is over: its outer ones go on.
    if (m_cancelledFrom > m_names.size()) {
        m_cancelledFrom = 0;
    }
    if (m_names.isEmpty()) {
        m_sequenceThread.store(nullptr);
        m_laterParts.clear();
        m_stopTold = false;
    }
    emit sequenceChanged();
}

qint64 ExchangeGate::sequenceAgeMs() const
{
    return m_names.isEmpty() ? -1 : m_sequenceClock.elapsed();
}

void ExchangeGate::cancel()
{
    if (!m_names.isEmpty()) {
        m_cancelledFrom = 1;
    }
}

void ExchangeGate::cancelInnermost()
{
    if (!m_names.isEmpty() && (m_cancelledFrom == 0 || m_cancelledFrom > m_names.size())) {
        m_cancelledFrom = m_names.size();
    }
}

bool ExchangeGate::isCancelled() const
{
    return m_sequenceThread.load() == QThread::currentThreadId() && m_cancelledFrom > 0;
}

bool ExchangeGate::isCancelledInFlight() const
{
    return m_holder.load() == QThread::currentThreadId() && m_heldUncancelled && isCancelled();
}
