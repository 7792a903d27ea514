#ifndef PROCESSCPU_H
#define PROCESSCPU_H

#include <cstdio>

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

#endif
