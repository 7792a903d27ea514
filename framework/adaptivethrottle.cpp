#include "framework/adaptivethrottle.h"

#include <utility>

AdaptiveThrottle::AdaptiveThrottle(double factor, Clock clock)
    : m_clock(std::move(clock))
    , m_factor(factor)
{
    m_monotonic.start();
    m_lastStart = now();
}

qint64 AdaptiveThrottle::now() const
{
    return m_clock ? m_clock() : m_monotonic.elapsed();
}

void AdaptiveThrottle::run(const std::function<void()>& function)
{
    if (!function) {
        return;
    }
    const double threshold = m_factor > 0 ? m_lastDuration * m_factor : m_lastDuration + 5.0;
    const qint64 start = now();
    if (start - m_lastStart <= static_cast<qint64>(threshold)) {
        return;
    }
    m_lastStart = start;
    function();
    m_lastDuration = static_cast<int>(now() - start);
}
