#ifndef PROCESSCPU_H
#define PROCESSCPU_H

#include <cstdio>

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

/// Processor time (user and system, every thread) the kernel has charged to this process so
/// far, in seconds, as /proc/self/stat tells it: the absolute figure that `top` shows, not a
/// difference against an idle baseline. Its resolution is one clock tick (usually 10 ms), so
/// shares are measured over seconds.
inline double processCpuSeconds()
{
    std::FILE* stat = std::fopen("/proc/self/stat", "r");
    if (!stat) {
        return 0;
    }
    unsigned long user = 0;
    unsigned long system = 0;
    // Fields 14 and 15; the command name in field 2 holds no blank for our programs.
    const int read = std::fscanf(
        stat, "%*d %*s %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &user, &system);
    std::fclose(stat);
    if (read != 2) {
        return 0;
    }
    return double(user + system) / double(sysconf(_SC_CLK_TCK));
}

/// Processor time of the calling thread so far, in seconds, to the nanosecond: the share of one
/// thread (the GUI's) in work that other threads share.
inline double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

/// What the scheduler tells of the thread that makes it, read through one descriptor kept open
/// (/proc/thread-self/schedstat): the time it has waited, ready to run, for a processor. Over a
/// stretch of wall time, that wait is the machine's load; the thread's own processor time is its
/// work; the rest it was blocked (a lock, a read, a fault).
class ThreadSchedule
{
public:
    ThreadSchedule()
        : m_fd(::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC))
    {}
    ~ThreadSchedule()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    ThreadSchedule(const ThreadSchedule&) = delete;
    ThreadSchedule& operator=(const ThreadSchedule&) = delete;

    /// Nanoseconds waited so far. One system call: read right after the wall clock, a wait at
    /// its return falls in the next stretch, as it does on the clock.
    long long readyNs() const
    {
        char text[128] = {};
        if (m_fd < 0 || ::pread(m_fd, text, sizeof text - 1, 0) <= 0) {
            return 0;
        }
        long long run = 0;
        long long ready = 0;
        return std::sscanf(text, "%lld %lld", &run, &ready) == 2 ? ready : 0;
    }

private:
    int m_fd;
};

/// Processor time of the calling thread so far, in nanoseconds, up to the moment of the call.
inline long long threadCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

/// The machine's load average over the last minute; 0 when it cannot be read.
inline double loadAverage()
{
    double load = 0;
    if (std::FILE* file = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(file, "%lf", &load) != 1) {
            load = 0;
        }
        std::fclose(file);
    }
    return load;
}

#endif
