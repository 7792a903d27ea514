#ifndef THREAD_H
#define THREAD_H

#include <QObject>
#include <atomic>
#include <functional>

class ThreadWrapper;

/// Runs one stored function on a worker thread of its own. The function is a loop that polls
/// `stopRequested` between its steps; nothing interrupts it from outside, so every step must be
/// short: `stop` and the application's quitting wait for the loop without limit.
class Thread : public QObject
{
    Q_OBJECT

public:
    /// Takes the argument given with it (the owner) and returns a result nobody reads.
    using Function = std::function<int(void*)>;

    Thread(Function function, void* argument, QObject* parent = nullptr);
    /// Stops a running loop first: a thread object must not go while its thread runs.
    ~Thread() override;

    /// Clears the stop request and runs the function from its beginning, at the caller's
    /// priority (a running loop only loses a pending stop request).
    void start();
    /// Asks the loop to stop and waits until it has returned; true once it has (or never ran).
    /// Called by the loop itself it only asks, and returns false.
    bool stop();
    /// False once the loop has returned; what it did then comes before what the caller does next.
    bool isRunning() const;
    bool stopRequested() const { return m_stopRequested.load(std::memory_order_acquire); }

signals:
    /// Emitted on the worker thread; receivers on other threads get it queued.
    void finished();
    void started();

private:
    void requestStop() { m_stopRequested.store(true, std::memory_order_release); }

    // Written by the owner's thread, read by the loop on the worker thread.
    std::atomic<bool> m_stopRequested{false};
    ThreadWrapper* m_worker = nullptr;
};

#endif
