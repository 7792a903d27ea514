#include "sensor/exchangesequence.h"

#include "sensor/exchangegate.h"

ExchangeSequence::ExchangeSequence(AreaSensor* sensor, const QString& name, bool writes,
                                   bool cancellable)
    : m_sensor(sensor)
{
    if (m_sensor) {
        m_sensor->exchangeGate().beginSequence(name, writes, cancellable);
    }
}

ExchangeSequence::~ExchangeSequence()
{
    if (m_sensor) {
        m_sensor->exchangeGate().endSequence();
    }
}

bool ExchangeSequence::isCancelled() const
{
    return m_sensor && m_sensor->exchangeGate().isCancelled();
}

void ExchangeSequence::setLaterParts(const QString& text)
{
    if (m_sensor) {
        m_sensor->exchangeGate().setLaterParts(text);
    }
}

bool ExchangeSequence::isStopTold() const
{
    return m_sensor && m_sensor->exchangeGate().isStopTold();
}
