#include "logs/thread.h"

#include <QCoreApplication>
#include <QThread>

/// The QThread that calls the stored function; private to Thread.
class ThreadWrapper : public QThread
{
public:
    ThreadWrapper(Thread::Function function, void* argument)
        : m_function(std::move(function))
        , m_argument(argument)
    {}

    /// Orders everything the last run did before what the caller does next; for a caller that
    /// waited for the thread this adds nothing, but it lets ThreadSanitizer see that order, which
    /// Qt's own uninstrumented wait hides from it.
    void joinRun() const { m_runs.load(std::memory_order_acquire); }

protected:
    void run() override
    {
        m_result = m_function ? m_function(m_argument) : 0;
        m_runs.fetch_add(1, std::memory_order_release);
    }

private:
    Thread::Function m_function;
    void* m_argument;
    int m_result = -1;
    std::atomic<int> m_runs{0};
};

Thread::Thread(Function function, void* argument, QObject* parent)
    : QObject(parent)
    , m_worker(new ThreadWrapper(std::move(function), argument))
{
    // Forwarded on the worker thread itself, so that owners elsewhere receive them queued.
    connect(m_worker, &QThread::started, this, &Thread::started, Qt::DirectConnection);
    connect(m_worker, &QThread::finished, this, &Thread::finished, Qt::DirectConnection);
    if (QCoreApplication* app = QCoreApplication::instance()) {
        // The application object must outlive every loop that may still touch it.
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { stop(); });
    }
}

Thread::~Thread()
{
    stop();
    delete m_worker;
}

void Thread::start()
{
    // A loop that ended by itself was never waited for: its last run comes first all the same.
    m_worker->joinRun();
    m_stopRequested.store(false, std::memory_order_release);
    m_worker->start(QThread::InheritPriority);
}

bool Thread::stop()
{
    requestStop();
    // A loop that ends its own run cannot wait for itself; it returns at its next poll.
    if (QThread::currentThread() == m_worker) {
        return false;
    }
    const bool finished = m_worker->wait();
    m_worker->joinRun();
    return finished;
}

bool Thread::isRunning() const
{
    const bool running = m_worker->isRunning();
    if (!running) {
        // An owner that finds the loop over goes on to touch what the loop left; that order
        // holds through Qt's own locking, which ThreadSanitizer cannot see.
        m_worker->joinRun();
    }
    return running;
}
