#ifndef ADAPTIVETHROTTLE_H
#define ADAPTIVETHROTTLE_H

#include <QElapsedTimer>
#include <functional>

/// Runs an expensive function only when enough time has passed since its last run, measured
/// against how long that run took; requests in between are dropped, not queued.
class AdaptiveThrottle
{
public:
    /// Milliseconds on a monotonic clock.
    using Clock = std::function<qint64()>;

    /// A `clock` left empty reads the system's monotonic clock.
    explicit AdaptiveThrottle(double factor, Clock clock = Clock());

    /// Runs `function` when more than the last run's duration times the factor (or, with a
    /// factor of 0 or less, that duration plus 5 ms) has passed since the last run started.
    /// An empty function is ignored.
    void run(const std::function<void()>& function);

    int lastDuration() const { return m_lastDuration; }

private:
    qint64 now() const;

    QElapsedTimer m_monotonic;
    Clock m_clock;
    qint64 m_lastStart = 0;
    int m_lastDuration = 0;
    double m_factor = 0.0;
};

#endif
