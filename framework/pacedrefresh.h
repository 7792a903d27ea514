#ifndef PACEDREFRESH_H
#define PACEDREFRESH_H

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

/// Spaces out the showing of something that changes with every scan, to what its viewer can
/// take: a number read by eye, or a picture at the display's rate. The first change after a
/// quiet spell is shown at once; later ones at most once an interval, the latest of them by the
/// end of it, so that what is shown is never older than about one interval. With an interval of
/// 0 (the default) every change is shown at once.
class PacedRefresh : public QObject
{
    Q_OBJECT

public:
    /// Milliseconds on a monotonic clock.
    using Clock = std::function<qint64()>;

    /// A `clock` left empty reads the system's monotonic clock.
    explicit PacedRefresh(std::function<void()> show, QObject* parent = nullptr,
                          Clock clock = Clock());

    /// The shortest time between two showings, in milliseconds; 0 shows every change at once.
    /// A change held back is shown at once when the interval shortens to 0.
    void setInterval(int milliseconds);
    int interval() const { return m_interval; }
    /// Something to be shown changed: it is shown now, or once the interval since the last
    /// showing has passed.
    void changed();
    /// A change held back is shown now.
    void flush();
    /// A change held back is dropped: what it would show has been replaced another way (cleared
    /// or paused), and must not come back.
    void cancel();
    bool isPending() const { return m_pending; }
    /// Whether a held change waits a little past the interval's end for the next change to show
    /// it (the default), or shows right at the end: changes that come more often than the
    /// interval show the held one themselves, while changes that come a little less often than
    /// it never do, and one shown late holds back the ones after it.
    void setWaitsForNextChange(bool waits);
    /// Milliseconds until a held change shows by itself; -1 while none is held.
    int remainingHold() const { return m_pending ? m_timer.remainingTime() : -1; }

private:
    void show();
    qint64 now() const;

    std::function<void()> m_show;
    Clock m_clock;
    QElapsedTimer m_monotonic;
    QTimer m_timer;
    // When the last change was shown; negative before the first.
    qint64 m_lastShown = -1;
    int m_interval = 0;
    bool m_pending = false;
    bool m_waitsForNext = true;
};

#endif
