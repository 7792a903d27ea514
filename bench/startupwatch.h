#ifndef STARTUPWATCH_H
#define STARTUPWATCH_H

#include <QCoreApplication>
#include <QEvent>
#include <QExposeEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <chrono>

#include <time.h>

/// Wall clock in microseconds since the epoch: the same clock in the benchmark and its
/// children, so that a child's moments compare with the moment it was spawned.
inline qint64 nowMicroseconds()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

/// Processor time of the whole process so far, every thread, in microseconds: what a start-up
/// costs whatever else the machine runs, where the wall clock waits for the processor too.
inline qint64 processCpuMicroseconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

/// Notes when a top-level widget's window is first mapped (the platform tells it is exposed)
/// and when the widget has been painted for the first time, and then ends the event loop.
/// Install before `show`.
class StartupWatch : public QObject
{
public:
    explicit StartupWatch(QWidget* window)
        : m_window(window)
    {
        window->installEventFilter(this);
    }

    qint64 mappedAt = 0;
    qint64 paintedAt = 0;
    /// The process's processor time when the window was mapped.
    qint64 cpuWhenMapped = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The platform window exists once the widget is shown, and is made visible right after
        // the show event: its first expose is the mapping.
        if (event->type() == QEvent::Show && watched == m_window && m_window->windowHandle()) {
            m_window->windowHandle()->installEventFilter(this);
        }
        if (event->type() == QEvent::Expose && mappedAt == 0 && watched->isWindowType() &&
            static_cast<QWindow*>(watched)->isExposed()) {
            mappedAt = nowMicroseconds();
            cpuWhenMapped = processCpuMicroseconds();
        }
        if (event->type() == QEvent::Paint && paintedAt == 0) {
            // After this paint, not during it: the flush of the backing store to the screen
            // belongs to the first paint too.
            QTimer::singleShot(0, qApp, [this] {
                paintedAt = nowMicroseconds();
                QCoreApplication::quit();
            });
            paintedAt = -1;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* m_window;
};

#endif
