#include "sensor/owedexchange.h"

#include "sensor/exchangegate.h"

namespace {

// How often an owed exchange looks again whether the operation it waits for is over.
constexpr int kOwedLookMs = 50;

}  // namespace

OwedExchange::OwedExchange(Send send, QObject* parent)
    : QObject(parent)
    , m_send(std::move(send))
{
    m_look.setSingleShot(true);
    connect(&m_look, &QTimer::timeout, this, &OwedExchange::sendWhenIdle);
}

void OwedExchange::owe()
{
    m_owed = true;
    // Never from the caller's own stack: that may be the handler it is owed from.
    m_look.start(0);
}

void OwedExchange::forgive()
{
    m_owed = false;
    m_look.stop();
}

bool OwedExchange::sendNow()
{
    if (insideExchange()) {
        m_owed = true;
        m_look.start(kOwedLookMs);
        return false;
    }
    forgive();
    m_send();
    return true;
}

bool OwedExchange::insideExchange() const
{
    return m_sensor && m_sensor->exchangeGate().interfaceWaitMs() >= 0;
}

bool OwedExchange::operationRunning() const
{
    if (!m_sensor) {
        return false;
    }
    // A held measurement lock alone is no running operation: a window may hold it for as long as
    // it is open.
    return insideExchange() || m_sensor->exchangeGate().isSequenceRunning() ||
           (m_operationRunning && m_operationRunning());
}

void OwedExchange::sendWhenIdle()
{
    if (!m_owed) {
        return;
    }
    if (operationRunning()) {
        m_look.start(kOwedLookMs);
        return;
    }
    forgive();
    m_send();
}
