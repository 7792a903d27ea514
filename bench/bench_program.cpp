// The real program, as a user runs it: the skarnel executable on a virtual X display (Xvfb, a
// server of its own), connected over TCP to the emulator streaming the sensor's 40 scans a
// second, the live plot shown with the sensor's areas in monitoring mode. The user's part, the
// Connect press in the welcome dialog, is played by a small library preloaded into the program
// (programautoconnect.cpp), which is done before anything is measured. The project of a first
// start holds no change of the user's, so the program asks nothing while it connects and loads
// the sensor's settings, areas and map by itself; a question that did come would be answered
// Yes, and the label names every question answered.
//
// Measured from outside, from /proc (each thread's run time as the scheduler counts it), in
// samples of 5 s over 30 s (SKARNEL_BENCH_PROGRAM_SECONDS) each: with the window mapped, then
// with the Data table dock shown as the View menu shows it (the preloaded user toggles it on
// the benchmark's signal), then with the dock hidden again and the window unmapped (as
// minimising it on a desktop does). For each, the median of the samples and their spread, of
// the interface thread, of the measurement worker thread and of the whole process, all as
// shares of one core, with the load over the window and the busiest threads. Goals: interface
// thread under 6 % mapped and under 8 % with the Data table shown, whole process under 8 %
// mapped, worker under 1 %.
//
// With SKARNEL_BENCH_SOAK_MINUTES set (30 for the goal) a second case keeps the same run going
// that long and samples the resident memory every 10 s: the spread after the first minute
// (goal: within 2 MB) and its growth from the first minute to the end, each also for the
// anonymous part alone (what the program allocates), the spread of the file-backed part (what
// the kernel drops and reads back as the machine's load asks) and the growth of the shared
// part (the script engine's heap), with the machine's load over the run.
//
// SKARNEL_BENCH_PROGRAM names another build of the program to measure in place of this build's,
// so that two builds can run side by side, at the same load.
//
// SKARNEL_BENCH_PICTURE names a PNG that receives a picture of the screen after connecting.
//
// The emulator's areas 1 and 2 are Output Demo areas, which the program shows without outlines:
// the plot shows the sensor's field, the live scan and the variable area.
//
// Figures of a later session of 2026-12-15 on that machine, release builds, this benchmark on
// cores 0-1, medians of six samples of 5 s: the program as it was when the goals above were set
// (5076f7d, measured with this benchmark's sources) and the program of 3825b39, run at the same
// time. Mapped / Data table shown / unmapped:
//   first pair, load 1.6-2.3 mapped and 1.8-6.4 with the table: interface thread 9.02 / 25.19 /
//   1.73 % against 4.81 / 6.48 / 1.68 %; worker thread 0.47 / 0.48 / 0.54 % against 0.54 /
//   0.43 / 0.46 %; whole process 9.66 / 25.83 / 2.25 % against 5.39 / 7.04 / 2.13 %
//   second pair, load 4.2-5.8: interface thread 7.38 / 22.79 / 1.62 % against 3.86 / 5.61 /
//   1.42 %; worker thread 0.38 / 0.43 / 0.49 % against 0.34 / 0.34 / 0.41 %; whole process
//   7.89 / 23.38 / 2.11 % against 4.28 / 6.07 / 1.84 %
//
// Figures of a session of 2026-12-15 on another machine of 8 cores (the minimal Qt window maps
// there in 10 ms), release builds, this benchmark on cores 0-1, medians of six samples of 5 s.
// Mapped / Data table shown / unmapped:
//   97c7fba alone, load 8.3-9.8 (a sanitized build of ours on the other cores): interface
//   thread 4.04 / 7.40 (6.76-8.23) / 1.34 %; worker thread 0.36 / 0.39 / 0.40 %; whole
//   process 4.50 / 7.88 / 1.75 %
//   97c7fba and the build whose hidden panels set themselves up when first shown (integ9 at
//   2789728), run at the same time on the same two cores, load 1.8-2.2: interface thread
//   4.64 / 8.03 (7.21-8.82) / 1.63 % against 4.75 / 8.35 (7.33-9.08) / 1.68 %; worker thread
//   0.45 / 0.42 / 0.44 % against 0.43 / 0.41 / 0.48 %; whole process 5.22 / 8.56 / 2.09 %
//   against 5.30 / 8.87 / 2.11 %. The second build alone at load 0.6-1.0: interface thread
//   4.78 / 9.49 (9.23-10.07) / 1.92 %. On this machine the Data table's goal is missed on a
//   lightly loaded machine: a profile of the interface thread with the table shown (perf, 10 s)
//   finds a third of its time in the table's paint, most of it the grid's lines
//   97c7fba and the build whose data table fills its grid's lines itself (49bfa7b), at the same
//   time on the same two cores, load 0.2-0.6: interface thread 3.43 / 7.16 (6.15-8.16) / 1.04 %
//   against 3.48 / 5.05 (4.19-5.51) / 1.19 %; worker thread 0.23 / 0.25 / 0.21 % against
//   0.29 / 0.30 / 0.28 %; whole process 3.73 / 7.51 / 1.27 % against 3.85 / 5.46 / 1.48 %
//
// Figures of a later session of 2026-12-14, release builds, two programs run at the same time
// through SKARNEL_BENCH_PROGRAM on cores 4-7 of 8, medians of six samples of 5 s: the program
// with its look in an application style sheet and a look-up of the sensor information for
// each variable area (014e12e) and the program without either (11a0167). Mapped / Data table
// shown / unmapped:
//   load 7.1-8.4, a sanitized build of ours beside them: interface thread 3.82 / 5.58 / 1.44 %
//   against 3.60 / 5.19 / 1.47 %; worker thread 0.94 / 0.85 / 1.15 % against 0.83 / 0.74 /
//   0.98 %; whole process 4.95 / 6.61 / 2.59 % against 4.56 / 6.10 / 2.45 %
//   load 2.2-4.5, a developer's tests beside them: interface thread 4.91 / 5.86 / 1.26 %
//   against 4.96 / 5.85 / 1.25 %; worker thread 0.88 (0.63-0.91) / 0.73 / 0.58 % against 1.18
//   (0.60-1.37) / 0.72 / 0.57 %; whole process 6.04 / 6.80 / 1.81 % against 6.28 / 6.59 /
//   1.79 %. The worker's samples spread wider than the two builds differ: a sample is 200 of
//   its scans, and a few wakes that find the processor busy move it by a few tenths
//
// Figures, release builds, 8 cores shared with other helpers' builds and a sanitized build of
// ours, medians of six samples of 5 s (SKARNEL_BENCH_PROGRAM_SECONDS=30). Two builds ran at the
// same time through SKARNEL_BENCH_PROGRAM, so that both saw the same load: the program as it is
// (main 395fcdf) and a trial build whose worker held each wait over TCP until a whole scan cycle
// had come (191ca18, taken out again: a window test of the reboot failed with it):
//   load 13.9-19.3, as it is: worker thread mapped 1.59 % (1.37-1.95), Data table shown
//   1.39 %, unmapped 1.48 %; interface thread mapped 5.76 %, Data table shown 7.95 %, unmapped
//   1.87 %; whole process mapped 7.64 %. The trial: worker 1.41 % (1.26-1.70) / 1.35 % /
//   1.35 %; interface thread 5.08 / 7.27 / 1.81 %; whole process mapped 6.76 %
//   load 18.8-24.7, worker mapped / Data table shown / unmapped, two more pairs: as it is
//   1.70 / 1.40 / 1.85 % and 1.57 / 1.64 / 1.60 %, the trial 1.60 / 1.47 / 1.38 % and
//   1.55 / 1.41 / 1.62 %
//   The worker thread wakes 57 times a second as it is (for 40 scans: one wake for the scan,
//   another for the variable area that follows it in half the cycles), 41 times in the trial
//   (the scheduler's counts over 20 s, load 11 and 16). A profile of the worker as it is (perf,
//   15 s, load about 20): about 60 % of its time in the kernel's wait, wake and receive (the
//   acknowledgement each receive sends included), 10 % posting the cycle to the interface
//   thread (the event and the write that wakes it), the rest reading, checking and splitting
//   the replies. Each wake costs a few hundred microseconds on this virtual machine, so the
//   worker's share stays above the 1 % goal here: bench_worker's bare socket reader of the
//   same stream took 0.86 % alone at load 16-17.
//   The worker again, four more pairs side by side: the program as it was (8bc5f34) against
//   this build, whose worker waits over TCP for a cycle of the last one's size whole (scan and
//   variable area) and keeps that wait from cycle to cycle without setting it again. Worker
//   thread mapped / Data table shown / unmapped, medians of six samples; three pairs at load
//   15.1-21.7 with a sanitized build of ours compiling, one at load 9.8-10.9: as it was
//   1.62 / 1.32 / 1.65, 1.68 / 1.67 / 1.46, 1.56 / 1.54 / 1.59 and 1.43 / 1.11 / 1.15 %
//   (1.55 % the median of the twelve); this build 1.24 / 1.27 / 1.52, 2.14 / 1.29 / 1.41,
//   1.65 / 1.38 / 1.75 and 1.17 / 0.96 / 1.03 % (1.34 %), lower in 9 of the 12 pairs of
//   figures. It wakes 38-41 times a second for the 40 cycles where the other woke 50-64 times
//   (the scheduler's counts, 8 s samples, load 15-23), with one poll, one receive and one write
//   a cycle (strace), but each wake costs more (250-340 us against 170-190 us of run time):
//   most of the cost is the cycle's, not the wake's.
//   Where it goes (perf, the worker of the program as it was, 12 s, load 10): 38 % in poll (the
//   wait, its wake and the switch back in), 14 % in the receive (half of it the
//   acknowledgement it sends, with its delivery to the emulator's socket), 12 % in the write
//   that wakes the interface thread, the rest in our and Qt's code over some fifty functions,
//   none above 2 % (the checksum 1.7 %, malloc 3.5 %, signals 3 %). That write wakes the
//   interface thread on the worker's processor, where it takes over: the worker is preempted
//   right after it in a third of the cycles (124 of 132 preemptions in 10 s, this build) and
//   is switched in again only to go back to sleep. bench_worker's bare reader, which wakes for
//   each piece, took 1.03 % and 1.25 % at load 20-24, beside its worker's 1.18 %: at these
//   loads the worker is at the floor this machine sets, and under 1 % only below it.
//   Eight more pairs, the whole-cycle wait merged with main (79eda0a): this release build twice
//   at a time, as built and with the system refusing the wait's threshold (a local trial
//   build, not kept, whose worker so wakes for each piece as main's does). Worker thread
//   mapped / Data table shown / unmapped, medians of six samples, a sanitized test run of ours
//   beside it: at load 19.6-26.2 (five pairs) the whole-cycle wait 1.93 / 1.63 / 2.02,
//   1.82 / 1.39 / 1.75, 1.56 / 2.12 / 1.70, 2.12 / 1.81 / 2.06, 2.12 / 1.44 / 1.91 % against
//   2.08 / 1.70 / 1.66, 2.51 / 2.07 / 1.68, 1.98 / 2.39 / 2.25, 2.42 / 1.96 / 2.20,
//   1.79 / 2.04 / 2.07 %; at load 14.8-19.8 1.68 / 1.67 / 1.61 and 1.64 / 1.54 / 1.55 against
//   2.19 / 1.66 / 2.08 and 1.78 / 1.41 / 1.54 %; at load 10.0-12.3 1.31 / 1.31 / 1.30 against
//   1.39 / 1.27 / 1.41 %. Medians of the 24: 1.67 % against 1.97 %, lower in 17 of them.
//   Seven more pairs, two release builds run at the same time (b71de6a, and this build, whose
//   worker copies each reply once from the ring straight into the scan's bytes, splits it in
//   place, builds no texts for the commands and the normal status, reuses the ring's warm
//   front once it is emptied and searches received bytes with memchr). Worker thread mapped /
//   Data table shown / unmapped, b71de6a against this build: at load 8.7-11.7 1.11 / 1.09 /
//   1.19 against 1.11 / 1.14 / 1.16 %; at 15.2-21.4 1.05 / 1.08 / 1.16 against 1.22 / 1.08 /
//   1.17 %; at 22.3-23.3 1.01 / 0.91 / 1.18 against 1.11 / 0.90 / 1.14 %; at 22.4-29.6 1.29 /
//   1.88 / 1.54 against 1.20 / 1.27 / 1.55 % (these four without the memchr search); at
//   20.2-29.3 1.42 / 1.42 / 1.42 against 1.55 / 1.39 / 1.68 %; at 17.7-18.8 1.74 / 1.32 / 1.47
//   against 1.52 / 1.38 / 1.30 %; at 17.1-17.9 1.44 / 1.31 / 1.59 against 1.48 / 1.36 /
//   1.26 %. No difference shows beyond the spread of one run: the parse was never the worker's
//   cost. Where its time goes (perf, 15 s each, mapped): of b71de6a's worker at load 24, 36 %
//   on the poll's own instruction (the wait and the switch back in), 28 % in the kernel
//   (13 % re-enabling interrupts after a task switch on this paravirtualised machine), 28 %
//   in our and Qt's code, none of it above 2 %; this build at load 9: 26 %, 32 %, 30 %. Over
//   those 15 s the worker was switched 71 times a second, 48 of them to sleep, 23 taken off
//   the processor while it ran; this build's worker, over 6 s (sched_switch events), was taken
//   off 71 times for the emulator, which shares the processors, and 49 times for the interface
//   thread it had just woken. With the emulators on a processor of their own (core 7, the
//   benchmark and the program on cores 2-6, one pair at load 7.5-10.7) the worker took more,
//   not less: 2.11 / 1.66 / 1.61 % (b71de6a) against 2.04 / 1.62 / 1.62 % (this build), each
//   wake then coming from another processor.
//   resident memory over 30 minutes (not run again since; an earlier run, load about 20):
//   148.1 MB after the first minute, 143.3 MB at the end; 5.8 MB between the highest and the
//   lowest sample after the first minute, no growth. Over 10 minutes at a load of about 5:
//   151.2 MB after the first minute, then 151.3, 151.4, ... 151.8 MB, a minute apart: 0.6 MB in
//   9 minutes.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "support/emulatorprocess.h"
#include "support/parentboundprocess.h"

namespace {

// The program's Ethernet form fixes the sensor's port; the address moves instead, clear of
// the range scripts/run.sh uses.
constexpr quint16 kSensorPort = 10940;
constexpr int kFirstAddress = 40;
constexpr int kLastAddress = 80;
// Qt names each QThread after its class; the kernel keeps 15 characters of it.
const QByteArray kWorkerThread = "MeasurementWork";

void waitMs(int millis)
{
    QEventLoop loop;
    QTimer::singleShot(millis, &loop, &QEventLoop::quit);
    loop.exec();
}

/// The program this build made, or the one SKARNEL_BENCH_PROGRAM names: another build of it,
/// run beside this one so that both see the same load.
QString programPath()
{
    const QString other = qEnvironmentVariable("SKARNEL_BENCH_PROGRAM");
    return other.isEmpty() ? QStringLiteral(SKARNEL_PROGRAM) : other;
}

int measuredSeconds()
{
    const int seconds = qEnvironmentVariableIntValue("SKARNEL_BENCH_PROGRAM_SECONDS");
    return seconds > 0 ? seconds : 30;
}

/// One thread's name and processor time so far, in nanoseconds: the run time the scheduler
/// counts (its schedstat file), exact where the clock ticks of the stat file would round a
/// 1 % share over a few seconds by a fifth.
struct ThreadTime
{
    QByteArray name;
    qint64 nanoseconds = 0;
};

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool readThread(const QString& folder, ThreadTime* time)
{
    QByteArray name = readAll(folder + QStringLiteral("/comm"));
    const QByteArray schedstat = readAll(folder + QStringLiteral("/schedstat"));
    if (name.isEmpty() || schedstat.isEmpty()) {
        return false;
    }
    name.chop(1);
    time->name = name;
    time->nanoseconds = schedstat.split(' ').first().toLongLong();
    return true;
}

/// Every thread of a process at one moment, by thread id.
QMap<qint64, ThreadTime> threadTimes(qint64 pid)
{
    QMap<qint64, ThreadTime> threads;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        ThreadTime time;
        if (readThread(tasks.filePath(tid), &time)) {
            threads.insert(tid.toLongLong(), time);
        }
    }
    return threads;
}

/// The resident memory of a process in MB: all of it, and its parts. Anonymous memory is what
/// the program allocated; file-backed pages (libraries, fonts) are shared with the page cache,
/// which the kernel drops and reads back as other processes need memory, so they move with the
/// machine's load rather than with the program; shared memory holds, among others, the script
/// engine's heap.
struct Resident
{
    double total = 0;
    double anonymous = 0;
    double file = 0;
    double shared = 0;
};

Resident residentMegabytes(qint64 pid)
{
    Resident resident;
    QFile file(QStringLiteral("/proc/%1/status").arg(pid));
    if (!file.open(QIODevice::ReadOnly)) {
        return resident;
    }
    const auto megabytes = [](const QByteArray& line) {
        return line.mid(line.indexOf(':') + 1).trimmed().split(' ').first().toDouble() / 1024.0;
    };
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            resident.total = megabytes(line);
        } else if (line.startsWith("RssAnon:")) {
            resident.anonymous = megabytes(line);
        } else if (line.startsWith("RssFile:")) {
            resident.file = megabytes(line);
        } else if (line.startsWith("RssShmem:")) {
            resident.shared = megabytes(line);
        }
    }
    return resident;
}

/// The machine's load average over the last minute.
double loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().split(' ').first().toDouble() : 0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

/// Shares of one core, in percent: the medians of consecutive samples of a few seconds each
/// (the figures), their lowest and highest, and the busiest threads over the whole window.
struct Shares
{
    double interface = 0;
    double worker = 0;
    double process = 0;
    std::vector<double> interfaceSamples;
    std::vector<double> workerSamples;
    std::vector<double> processSamples;
    double lowLoad = 0;
    double highLoad = 0;
    QString busiest;

    /// "median (lowest-highest)" of a share's samples.
    static QString spread(const std::vector<double>& samples)
    {
        if (samples.empty()) {
            return QStringLiteral("none");
        }
        const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
        return QStringLiteral("%1 (%2-%3)")
            .arg(median(samples), 0, 'f', 2)
            .arg(*low, 0, 'f', 2)
            .arg(*high, 0, 'f', 2);
    }

    QString summary() const
    {
        return QStringLiteral("interface %1, worker %2, process %3 %; load %4-%5; %6")
            .arg(spread(interfaceSamples), spread(workerSamples), spread(processSamples))
            .arg(lowLoad, 0, 'f', 1)
            .arg(highLoad, 0, 'f', 1)
            .arg(busiest);
    }
};

constexpr int kSampleSeconds = 5;

Shares measureShares(qint64 pid, int seconds)
{
    Shares shares;
    const QMap<qint64, ThreadTime> first = threadTimes(pid);
    QMap<qint64, ThreadTime> before = first;
    QElapsedTimer wall;
    wall.start();
    qint64 sampleStart = 0;
    shares.lowLoad = shares.highLoad = loadAverage();
    for (int left = seconds; left > 0; left -= kSampleSeconds) {
        waitMs(qMin(left, kSampleSeconds) * 1000);
        const QMap<qint64, ThreadTime> after = threadTimes(pid);
        const qint64 now = wall.nsecsElapsed();
        const double elapsed = double(now - sampleStart);
        sampleStart = now;
        double interface = 0;
        double worker = 0;
        double process = 0;
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            const double used =
                100.0 * double(it.value().nanoseconds - before.value(it.key()).nanoseconds) /
                elapsed;
            process += used;
            if (it.key() == pid) {
                interface = used;
            } else if (it.value().name == kWorkerThread) {
                worker += used;
            }
        }
        shares.interfaceSamples.push_back(interface);
        shares.workerSamples.push_back(worker);
        shares.processSamples.push_back(process);
        const double load = loadAverage();
        shares.lowLoad = qMin(shares.lowLoad, load);
        shares.highLoad = qMax(shares.highLoad, load);
        before = after;
    }
    shares.interface = median(shares.interfaceSamples);
    shares.worker = median(shares.workerSamples);
    shares.process = median(shares.processSamples);

    const double elapsed = double(wall.nsecsElapsed());
    std::vector<std::pair<qint64, QByteArray>> used;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        used.emplace_back(it.value().nanoseconds - first.value(it.key()).nanoseconds,
                          it.value().name);
    }
    std::sort(used.begin(), used.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    QStringList names;
    for (size_t i = 0; i < used.size() && i < 4 && used[i].first > 0; ++i) {
        names << QStringLiteral("%1 %2%")
                     .arg(QString::fromUtf8(used[i].second))
                     .arg(100.0 * double(used[i].first) / elapsed, 0, 'f', 1);
    }
    shares.busiest = names.join(QStringLiteral(", "));
    return shares;
}

/// A virtual X display of its own, on a display number the server itself finds free
/// ("-displayfd"), so that runs beside other X servers never collide.
class VirtualDisplay
{
public:
    bool start()
    {
        m_server.setProcessChannelMode(QProcess::SeparateChannels);
        m_server.start(
            QStringLiteral("Xvfb"),
            {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
             QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
             QStringLiteral("tcp")});
        if (!m_server.waitForStarted(5000)) {
            return false;
        }
        QElapsedTimer clock;
        clock.start();
        while (!m_server.canReadLine() && m_server.state() == QProcess::Running &&
               !clock.hasExpired(10000)) {
            m_server.waitForReadyRead(100);
        }
        if (!m_server.canReadLine()) {
            return false;
        }
        m_name = QLatin1Char(':') + QString::fromLatin1(m_server.readLine().trimmed());
        m_display = XOpenDisplay(qPrintable(m_name));
        return m_display != nullptr;
    }

    ~VirtualDisplay()
    {
        if (m_display) {
            XCloseDisplay(m_display);
        }
        m_server.terminate();
        if (!m_server.waitForFinished(5000)) {
            m_server.kill();
            m_server.waitForFinished();
        }
    }

    QString name() const { return m_name; }

    /// Unmaps every mapped top-level window of process `pid`, as a window manager does when the
    /// user minimises it; the number unmapped.
    int unmapWindowsOf(qint64 pid)
    {
        const Atom pidAtom = XInternAtom(m_display, "_NET_WM_PID", True);
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        int unmapped = 0;
        if (pidAtom == None || !XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent,
                                           &children, &count)) {
            return 0;
        }
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(m_display, children[i], &attributes) ||
                attributes.map_state != IsViewable) {
                continue;
            }
            Atom type = None;
            int format = 0;
            unsigned long items = 0;
            unsigned long left = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(m_display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type,
                                   &format, &items, &left, &data) == Success &&
                data) {
                if (items == 1 && format == 32 &&
                    qint64(*reinterpret_cast<unsigned long*>(data)) == pid) {
                    XUnmapWindow(m_display, children[i]);
                    ++unmapped;
                }
                XFree(data);
            }
        }
        if (children) {
            XFree(children);
        }
        XSync(m_display, False);
        return unmapped;
    }

private:
    QProcess m_server;
    QString m_name;
    Display* m_display = nullptr;
};

/// The emulator, the program connected to it on a virtual display, and what the program says.
class RunningProgram
{
public:
    bool start(QString* error)
    {
        if (!m_display.start()) {
            *error = QStringLiteral("no virtual X display (is Xvfb installed?)");
            return false;
        }
        QString address;
        for (int last = kFirstAddress; last <= kLastAddress && address.isEmpty(); ++last) {
            const QString candidate = QStringLiteral("127.0.0.%1").arg(last);
            if (m_emulator.start(EmulatorProcess::Tcp, QStringLiteral("full"),
                                 {QStringLiteral("--address"), candidate, QStringLiteral("--port"),
                                  QString::number(kSensorPort)})) {
                address = candidate;
            }
        }
        if (address.isEmpty()) {
            *error = QStringLiteral("the emulator did not start: ") + m_emulator.errorString();
            return false;
        }
        if (!m_config.isValid()) {
            *error = QStringLiteral("no temporary folder");
            return false;
        }
        // What scripts/run.sh leaves for the program: the Ethernet form at the emulator.
        {
            QSettings settings(m_config.filePath(QStringLiteral("Tavrin/Skarnel/Settings.ini")),
                               QSettings::IniFormat);
            settings.setValue(QStringLiteral("SerialConnectionDefault"), false);
            settings.setValue(QStringLiteral("ConnectionTypeOnWelcome"),
                              QStringLiteral("Ethernet"));
            settings.setValue(QStringLiteral("LastSelectedIPAdress"), address);
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), m_display.name());
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
        environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(SKARNEL_AUTOCONNECT));
        m_program.setProcessEnvironment(environment);
        m_program.setProcessChannelMode(QProcess::SeparateChannels);
        m_program.setStandardOutputFile(QProcess::nullDevice());
        QObject::connect(&m_program, &QProcess::readyReadStandardError,
                         [this] { m_said += m_program.readAllStandardError(); });
        m_program.start(programPath(), QStringList());
        if (!m_program.waitForStarted(10000)) {
            *error = QStringLiteral("the program did not start");
            return false;
        }
        // Connecting, reading the sensor and the answers take some seconds; the preloaded
        // user is done 20 s after pressing Connect.
        QElapsedTimer clock;
        clock.start();
        while (!m_said.contains("autoconnect: done") && !clock.hasExpired(120000) &&
               m_program.state() == QProcess::Running) {
            waitMs(200);
        }
        if (!m_said.contains("autoconnect: done")) {
            *error = QStringLiteral("the program did not connect: ") + QString::fromUtf8(m_said);
            return false;
        }
        if (!hasWorker()) {
            *error = QStringLiteral("no measurement worker runs: ") + QString::fromUtf8(m_said);
            return false;
        }
        // Settle: the first scans, the first paints.
        waitMs(3000);
        return true;
    }

    ~RunningProgram()
    {
        m_program.terminate();
        if (!m_program.waitForFinished(10000)) {
            m_program.kill();
            m_program.waitForFinished();
        }
    }

    bool hasWorker() const
    {
        const QMap<qint64, ThreadTime> threads = threadTimes(pid());
        return std::any_of(threads.cbegin(), threads.cend(),
                           [](const ThreadTime& t) { return t.name == kWorkerThread; });
    }

    /// Shows or hides the Data table dock, as the View menu does, through the preloaded user;
    /// true once the program says it did.
    bool toggleDataTable(bool shown)
    {
        const QByteArray told =
            shown ? "autoconnect: data table shown\n" : "autoconnect: data table hidden\n";
        const int before = m_said.count(told);
        ::kill(pid_t(pid()), SIGUSR1);
        QElapsedTimer clock;
        clock.start();
        while (m_said.count(told) == before && !clock.hasExpired(10000)) {
            waitMs(50);
        }
        return m_said.count(told) > before;
    }

    qint64 pid() const { return m_program.processId(); }
    VirtualDisplay& display() { return m_display; }
    /// What the preloaded user answered, for the label.
    QString answers() const
    {
        QStringList lines;
        for (const QByteArray& line : m_said.split('\n')) {
            if (line.startsWith("autoconnect: answered") ||
                line.startsWith("autoconnect: closed")) {
                lines << QString::fromUtf8(line.mid(13));
            }
        }
        return lines.join(QStringLiteral("; "));
    }

private:
    VirtualDisplay m_display;
    EmulatorProcess m_emulator;
    QTemporaryDir m_config;
    ParentBoundProcess m_program;
    QByteArray m_said;
};

void BM_ProgramAt40PerSecond(benchmark::State& state)
{
    Shares mapped;
    Shares table;
    Shares unmapped;
    int unmappedWindows = 0;
    QString answers;
    for (auto _ : state) {
        RunningProgram program;
        QString error;
        if (!program.start(&error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        answers = program.answers();
        mapped = measureShares(program.pid(), measuredSeconds());
        if (!program.toggleDataTable(true)) {
            state.SkipWithError("the data table did not show");
            return;
        }
        waitMs(1000);
        table = measureShares(program.pid(), measuredSeconds());
        if (!program.toggleDataTable(false)) {
            state.SkipWithError("the data table did not hide");
            return;
        }
        unmappedWindows = program.display().unmapWindowsOf(program.pid());
        waitMs(1000);
        unmapped = measureShares(program.pid(), measuredSeconds());
        if (!program.hasWorker()) {
            state.SkipWithError("the measurement worker stopped while measuring");
            return;
        }
    }
    state.counters["gui_pct_mapped"] = mapped.interface;
    state.counters["worker_pct_mapped"] = mapped.worker;
    state.counters["process_pct_mapped"] = mapped.process;
    state.counters["gui_pct_table"] = table.interface;
    state.counters["worker_pct_table"] = table.worker;
    state.counters["process_pct_table"] = table.process;
    state.counters["gui_pct_unmapped"] = unmapped.interface;
    state.counters["worker_pct_unmapped"] = unmapped.worker;
    state.counters["process_pct_unmapped"] = unmapped.process;
    state.counters["windows_unmapped"] = unmappedWindows;
    state.SetLabel(qPrintable(
        answers.isEmpty() ? QStringLiteral("no question asked while connecting") : answers));
    // The spread of the samples and the load beside each figure, on lines of their own.
    std::printf("mapped: %s\ndata table shown: %s\nunmapped: %s\n", qPrintable(mapped.summary()),
                qPrintable(table.summary()), qPrintable(unmapped.summary()));
}
BENCHMARK(BM_ProgramAt40PerSecond)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_ProgramResidentMemory(benchmark::State& state)
{
    const int minutes = qEnvironmentVariableIntValue("SKARNEL_BENCH_SOAK_MINUTES");
    std::vector<Resident> samples;
    std::vector<double> loads;
    Resident atOneMinute;
    for (auto _ : state) {
        RunningProgram program;
        QString error;
        if (!program.start(&error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        QElapsedTimer clock;
        clock.start();
        while (!clock.hasExpired(qint64(minutes) * 60000)) {
            waitMs(10000);
            const Resident resident = residentMegabytes(program.pid());
            if (clock.elapsed() < 60000) {
                atOneMinute = resident;
            } else {
                samples.push_back(resident);
                loads.push_back(loadAverage());
            }
        }
        if (!program.hasWorker()) {
            state.SkipWithError("the measurement worker stopped while measuring");
            return;
        }
    }
    if (samples.empty()) {
        return;
    }
    const auto spread = [&](double Resident::*part) {
        const auto [low, high] = std::minmax_element(
            samples.begin(), samples.end(),
            [part](const Resident& a, const Resident& b) { return a.*part < b.*part; });
        return (*high).*part - (*low).*part;
    };
    // The course, one sample a minute, for the label: total (anonymous) MB, and the load.
    QStringList course;
    for (size_t i = 0; i < samples.size(); i += 6) {
        course << QStringLiteral("%1 (%2)")
                      .arg(samples[i].total, 0, 'f', 1)
                      .arg(samples[i].anonymous, 0, 'f', 1);
    }
    const auto [lowLoad, highLoad] = std::minmax_element(loads.begin(), loads.end());
    state.SetLabel(qPrintable(QStringLiteral("MB (anonymous) each minute after the first: %1 | "
                                             "load %2-%3")
                                  .arg(course.join(QLatin1Char(' ')))
                                  .arg(*lowLoad, 0, 'f', 1)
                                  .arg(*highLoad, 0, 'f', 1)));
    const Resident& end = samples.back();
    state.counters["minutes"] = minutes;
    state.counters["rss_mb_first_minute"] = atOneMinute.total;
    state.counters["rss_mb_end"] = end.total;
    state.counters["rss_mb_spread_after_first_minute"] = spread(&Resident::total);
    state.counters["rss_mb_growth"] = end.total - atOneMinute.total;
    state.counters["anon_mb_spread"] = spread(&Resident::anonymous);
    state.counters["anon_mb_growth"] = end.anonymous - atOneMinute.anonymous;
    state.counters["file_mb_spread"] = spread(&Resident::file);
    state.counters["shmem_mb_growth"] = end.shared - atOneMinute.shared;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("SKARNEL_EMULATOR")) {
        qputenv("SKARNEL_EMULATOR", SKARNEL_EMULATOR_PATH);
    }
    QCoreApplication application(argc, argv);
    if (qEnvironmentVariableIntValue("SKARNEL_BENCH_SOAK_MINUTES") > 0) {
        benchmark::RegisterBenchmark("BM_ProgramResidentMemory", BM_ProgramResidentMemory)
            ->Iterations(1)
            ->Unit(benchmark::kSecond)
            ->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
