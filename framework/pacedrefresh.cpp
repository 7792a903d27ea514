#include "framework/pacedrefresh.h"

#include <utility>

namespace {

// A change held back waits this share of an interval longer than the interval itself: a stream
// of scans brings the next change before then, and that change shows it without a wake of the
// timer in between. The timer only shows the last change of a stream that stopped.
constexpr int kGraceDivisor = 2;

}  // namespace

PacedRefresh::PacedRefresh(std::function<void()> show, QObject* parent, Clock clock)
    : QObject(parent)
    , m_show(std::move(show))
    , m_clock(std::move(clock))
{
    m_monotonic.start();
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &PacedRefresh::flush);
}

void PacedRefresh::setInterval(int milliseconds)
{
    m_interval = qMax(0, milliseconds);
    if (m_interval == 0) {
        flush();
    }
}

void PacedRefresh::setWaitsForNextChange(bool waits)
{
    m_waitsForNext = waits;
    // Shown right at the interval's end, a coarse timer could show it before the end.
    m_timer.setTimerType(waits ? Qt::CoarseTimer : Qt::PreciseTimer);
}

qint64 PacedRefresh::now() const
{
    return m_clock ? m_clock() : m_monotonic.elapsed();
}

void PacedRefresh::changed()
{
    if (m_interval > 0 && m_lastShown >= 0) {
        const qint64 since = now() - m_lastShown;
        if (since < m_interval) {
            if (!m_pending) {
                m_pending = true;
                const int grace = m_waitsForNext ? m_interval / kGraceDivisor : 0;
                m_timer.start(int(m_interval - since) + grace);
            }
            return;
        }
    }
    show();
}

void PacedRefresh::flush()
{
    if (m_pending) {
        show();
    }
}

void PacedRefresh::cancel()
{
    m_pending = false;
    m_timer.stop();
}

void PacedRefresh::show()
{
    cancel();
    // A showing without an interval spends none: the first change once one is set is shown at
    // once.
    m_lastShown = m_interval > 0 ? now() : -1;
    if (m_show) {
        m_show();
    }
}
