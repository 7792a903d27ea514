// The real program, as a user runs it: the skarnel executable on a virtual X display (Xvfb, a
// server of its own, Qt's GL integration off as the program draws no OpenGL), connected over TCP
// to the emulator streaming the sensor's 40 scans a second, the live plot shown with the
// sensor's areas in monitoring mode. The user's part, the Connect press in the welcome dialog,
// is played by a small library preloaded into the program (programautoconnect.cpp), which is
// done before anything is measured. The project of a first start holds no change of the user's,
// so the program asks nothing while it connects and loads the sensor's settings, areas and map
// by itself; a question that did come would be answered Yes, and the label names every question
// answered.
//
// Measured from outside, from /proc (each thread's run time as the scheduler counts it), in
// samples of 5 s over 30 s (SKARNEL_BENCH_PROGRAM_SECONDS) each: with the window mapped, then
// with the Data table dock shown as the View menu shows it (the preloaded user toggles it on
// the benchmark's signal), then with the dock hidden again and the window unmapped (as
// minimising it on a desktop does). For each, the median of the samples and their spread, of
// the interface thread, of the measurement worker thread and of the whole process, all as
// shares of one core, with the load over the window and the busiest threads; and over the same
// windows, a bare reader of a stream of its own (barereader.h: one thread waiting on the socket
// of a second emulator streaming the same scans and variable areas, in this process), the floor
// that waking a thread for the stream sets on this machine at that moment.
// Goals, each told on a "goal:" line as met or missed: the interface thread under 2.5 % mapped
// on a quiet machine (load under 2) and under 4 % under more load, under 3.5 % with the Data
// table shown on a quiet machine; the whole process under 3.5 % mapped on a quiet machine; the
// worker at most twice the bare reader beside it, at any load; at most one round trip to the
// X server in ten scans, mapped and with the Data table shown (the preloaded library counts
// every reply the program waits for, and the bare synchronisations among them).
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
// SKARNEL_BENCH_STEPS makes the emulated sensor scan that many steps (4321 for the goal of the
// Data table at its finest resolution) in place of the full model's 541.
//
// SKARNEL_BENCH_PICTURE names a PNG that receives a picture of the screen after connecting.
//
// The emulator's areas 1 and 2 are Output Demo areas, which the program shows without outlines:
// the plot shows the sensor's field, the live scan and the variable area.
//
// Measured on 16 Dec 2026 (Release, 30 s in samples of 5 s), this build (2475eaf) and main's
// b81c5f5 (SKARNEL_BENCH_PROGRAM) run at the same time, three times (the third started main
// first), at machine loads 9.2-10.1, 9.4-12.6 and 12.6-15.1 (other builds and tests beside
// them); the median of the three runs' medians, then the runs' own:
//   mapped: interface 4.63 % (5.14, 4.63, 4.12; main 4.33: 4.16, 4.33, 4.39), process 6.65 %
//     (7.10, 6.65, 6.13; main 6.15: 5.96, 6.22, 6.15), worker 1.25x the bare reader (1.26x,
//     1.21x, 1.64x; main 1.41x: 1.18x, 1.51x, 1.41x);
//   data table shown: interface 6.27 % (6.27, 6.58, 5.23; main 5.94: 5.62, 5.94, 5.97), worker
//     1.60x the reader (1.60x, 1.50x, 1.82x; main 1.50x: 1.50x, 1.47x, 1.43x);
//   unmapped: interface 1.70 % (1.70, 2.04, 1.60; main 1.82: 1.54, 1.83, 1.82).
// The run started first measured the higher interface thread each time: the two builds differ
// by less than that. Round trips: 1.00 a scan mapped and with the Data table shown, both builds.
// Where the interface thread goes, mapped (perf, 6 s, DWARF stacks, main's code): the plot's
// repaint about 38 % (the scan's polygon filled and stroked 16 %, the backing store's
// synchronisation with the X server 10 %, its flush 7 %), the scan's hand-over 18 % (the plot's
// points and their repainted region 11 %, decoding the scan 3 %).
// Measured earlier the same day at 69089d7: the interface thread woke 124 times a second mapped
// (3.1 a scan) and the worker 56 times (1.4 a scan), counted with perf stat over 15 s; round
// trips to the X server 1.00 a scan mapped and with the Data table shown, every one a
// synchronisation of Qt's (the shared-memory backing store waits for the server before it paints
// again over what the server may still be reading: one each frame that overlaps the last); none
// unmapped.
// Without the shared memory (QT_XCB_NO_MITSHM=1 in the benchmark's environment, measured the
// same day at load 30-34 beside two runs with it) no round trip is left, but every frame goes
// through the socket: interface 7.05 % mapped and 11.85 % with the Data table shown, process 8.69 %
// and 13.12 %, and the X server (its /proc, apart from this benchmark) about 10 % and 28 % of a
// core where it spends about 2.5 % and 3 % reading the shared memory. The program keeps the shared
// memory.
// Measured on 17 Dec 2026 (Release, 30 s in samples of 5 s, 09:36-09:49 UTC), this build
// (0e578d1: the scan's polygon laid out for its path in one go) and main's 23dcd02 side by side
// on cores 4-5, six pairs, the side started first alternating, at loads 4.2-6.7 (pairs 1-3) and
// 2.0-4.5 (pairs 4-6); medians of the six runs' medians:
//   mapped: interface 5.62 % (main 5.53 %), process 6.30 % (main 6.15 %), worker 2.04x the bare
//     reader (main 2.14x); data table shown: interface 8.70 % (main 8.71 %); unmapped: interface
//     1.19 % (main 1.25 %). Round trips 1.00 a scan mapped and with the Data table, both builds.
// The two cannot be told apart: the path is about 2 % of the interface thread, half of what it
// was. At 4321 steps (SKARNEL_BENCH_STEPS, three pairs 09:56-10:02, the side started first
// alternating, loads 4.6-8.2) the difference shows, in every pair: mapped interface 11.25 %
// (11.25, 11.44, 11.08; main 12.00: 12.00, 12.59, 11.62), Data table 14.55 % (main 14.71 %),
// unmapped 2.67 % (3.03, 2.67, 2.67; main 3.24: 3.38, 3.24, 3.16), where the path is built as
// well. Where the interface thread goes, mapped (perf, 10 s, DWARF stacks, main's code, 641
// samples at load 6.5): the plot's repaint 50 %: the scan's polygon 27 % (its fill 14 %, its
// outline 13 %), the grid's picture copied under the repainted region 11 % (a plain copy: the
// picture is RGB32, the window's backing store the same pixels with an alpha channel the raster
// engine copies into without blending); the backing store 11.5 % (its flush 6 %, the wait for
// the X server before painting 5 %); the scan's hand-over 10 % (the path 4 %, the repainted
// region 4.4 %). Under the band's many rectangles the fill and the outline take about three
// times what they take under one rectangle (bench_plot's header): the clip, not the band's area.
//
// Measured on 17 Dec 2026 (Release, 30 s in samples of 5 s, cores 6-7, two jobs), s17-worker
// (5069634: the data table's numbers change at most ten times a second and a scan repaints only
// its changed cells) against main's 23dcd02 (SKARNEL_BENCH_PROGRAM), three pairs taking turns
// to start first, at loads 1.9-3.5, 5.1-6.1 and 5.5-7.3; the median of the three runs' medians,
// then the runs' own:
//   data table shown: interface 7.05 % (7.12, 7.04, 7.05; main 8.68: 8.68, 9.00, 8.32), process
//     7.71 % (7.79, 7.71, 7.71; main 9.32: 9.32, 9.69, 8.99): the table's own share over mapped
//     1.14-1.42 points against main's 2.74-3.05;
//   mapped: interface 5.76 % (5.76, 5.90, 5.63; main 5.78: 5.78, 5.95, 5.58); unmapped 1.34 %
//     (main 1.34 %): unchanged, as expected;
//   worker over the bare reader mapped 2.08x (2.95x, 2.08x, 2.04x; main 2.26x: 2.26x, 1.79x,
//     2.43x), table shown 2.22x (main 2.36x), unmapped 2.13x (main 2.27x): the worker is not
//     changed, and a pair's two sides differ by more than the builds do.
// With SKARNEL_BENCH_STEPS=4321 (one pair each of an earlier and the final build of the same
// change, loads 3.4-5.8): data table shown 13.96 and 13.07 % against main's 17.03 and 15.18 %,
// mapped 12.72 and 11.91 % against 13.24 and 12.32 %. Round trips 1.00 a scan mapped and with
// the table, both builds. The worker, profiled in the program (perf, 10 s, cores 6-7): per scan
// it makes the bare reader's two system calls (one poll woken once a cycle, one receive of the
// whole cycle) and one write more, the hand-over's wake of the interface thread (about a tenth
// of its time, and the interface thread it wakes preempts it on its core about every other
// scan); the receive also sends the acknowledgement and runs its loopback delivery (about a
// tenth); the rest, about half, is the parse and hand-over spread thin (the checksum 4 %, no
// other function above 3 %).
//
// Measured on 17 Dec 2026 (Release, 30 s in samples of 5 s, cores 6-7, 12:32-12:56 UTC), this
// build (d24aad4, 7906fa5: a chunk read no longer takes the signal-slot lock to ask whether
// anybody listens to the received bytes; the recorder copies a scan and takes its lock only
// while it records) against main's 0391d07 (SKARNEL_BENCH_PROGRAM), seven pairs taking turns to
// start first, at loads 1.9-5.8 (under 2 only briefly, in one pair's Data table window, 1.9-2.3;
// builds on other cores beside most of them); the median of the seven runs' medians, main's in
// brackets:
//   mapped: interface 5.19 % (5.14), process 5.75 % (5.73), worker 0.476 % (0.486), bare reader
//     0.195 % (0.201), worker 2.49x the reader (2.41x): missed both;
//   data table shown: interface 6.93 % (6.75), process 7.57 % (7.42), worker 0.491 % (0.504),
//     2.52x the reader (2.38x): missed both;
//   unmapped: interface 1.23 % (1.19), process 1.70 % (1.67), worker 0.471 % (0.479), 2.45x the
//     reader (2.40x): missed both.
// Round trips 1.00 a scan mapped and with the Data table, none unmapped, both builds. The two
// changes are 2-3 % of the worker, less than the sides of one pair differ: the worker reads
// 1-3 % lower on the branch, but the bare reader beside it, the same code on both sides, read
// anywhere from 0.14 to 0.25 % over the same windows, and the ratio follows the reader. The
// worker, profiled in the program (perf, 20 s, this build): the system calls and the hand-over's
// wake about half; the rest spread thin: the checksum 4 %, the `performance` signals the sensor
// and the worker emit six times a cycle for nobody 3-4 % (with the clock reads for their
// figures), the scan line's allocation and split about 4 %, the copy of every chunk into the
// reception buffer and its search for line ends about 3.5 %. None is the 15 % the worker needs
// for 2x.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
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

#include "barereader.h"
#include "benchgoal.h"
#include "processcpu.h"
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
// The sensor's scan period: the emulator's full model streams 40 scans a second.
constexpr int kScanPeriodMicros = 25000;
// A machine whose load average stays under this is quiet: the interface thread's and the whole
// process's goals hold for it (and the interface thread's looser goal under more load).
constexpr double kQuietLoad = 2.0;
// The worker's processor time over a bare reader's of the same stream, measured beside it.
constexpr double kWorkerOverReader = 2.0;
// Round trips to the X server per scan: one in ten scans, four a second.
constexpr double kRoundTripsPerScan = 0.1;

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
    /// The bare reader of a stream of its own, sampled at the same moments.
    double reader = 0;
    std::vector<double> interfaceSamples;
    std::vector<double> workerSamples;
    std::vector<double> processSamples;
    std::vector<double> readerSamples;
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
        return QStringLiteral(
                   "interface %1, worker %2, process %3 %, bare reader beside them %4 %; "
                   "load %5-%6; %7")
            .arg(spread(interfaceSamples), spread(workerSamples), spread(processSamples),
                 spread(readerSamples))
            .arg(lowLoad, 0, 'f', 1)
            .arg(highLoad, 0, 'f', 1)
            .arg(busiest);
    }
};

constexpr int kSampleSeconds = 5;

/// The run time the scheduler counts for one thread of this process, in nanoseconds.
qint64 ownThreadNanoseconds(long tid)
{
    ThreadTime time;
    return readThread(QStringLiteral("/proc/self/task/%1").arg(tid), &time) ? time.nanoseconds : 0;
}

Shares measureShares(qint64 pid, int seconds, const BareReader& reader)
{
    Shares shares;
    const QMap<qint64, ThreadTime> first = threadTimes(pid);
    QMap<qint64, ThreadTime> before = first;
    qint64 readerBefore = ownThreadNanoseconds(reader.threadId());
    QElapsedTimer wall;
    wall.start();
    qint64 sampleStart = 0;
    shares.lowLoad = shares.highLoad = loadAverage();
    for (int left = seconds; left > 0; left -= kSampleSeconds) {
        waitMs(qMin(left, kSampleSeconds) * 1000);
        const QMap<qint64, ThreadTime> after = threadTimes(pid);
        const qint64 readerAfter = ownThreadNanoseconds(reader.threadId());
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
        shares.readerSamples.push_back(100.0 * double(readerAfter - readerBefore) / elapsed);
        readerBefore = readerAfter;
        const double load = loadAverage();
        shares.lowLoad = qMin(shares.lowLoad, load);
        shares.highLoad = qMax(shares.highLoad, load);
        before = after;
    }
    shares.interface = median(shares.interfaceSamples);
    shares.worker = median(shares.workerSamples);
    shares.process = median(shares.processSamples);
    shares.reader = median(shares.readerSamples);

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

/// The emulated model: "full", or with SKARNEL_BENCH_STEPS set, the same sensor scanning that
/// many steps over its 270 degrees, written into `folder`; empty, with `error` said, if it could
/// not be made.
QString emulatedModel(const QString& folder, QString* error)
{
    const int steps = qEnvironmentVariableIntValue("SKARNEL_BENCH_STEPS");
    if (steps <= 0) {
        return QStringLiteral("full");
    }
    QFile full(QStringLiteral(SKARNEL_EMULATOR_MODELS "/full.json"));
    QJsonObject model;
    if (full.open(QIODevice::ReadOnly)) {
        model = QJsonDocument::fromJson(full.readAll()).object();
    }
    const int last = steps - 1;
    const QMap<QString, int> values = {{QStringLiteral("first_step"), 0},
                                       {QStringLiteral("last_step"), last},
                                       {QStringLiteral("front_step"), last / 2},
                                       {QStringLiteral("num_steps"), last * 4 / 3}};
    QJsonArray information = model.value(QStringLiteral("information")).toArray();
    int changed = 0;
    for (QJsonValueRef entry : information) {
        QJsonObject item = entry.toObject();
        const QString key = item.value(QStringLiteral("key")).toString();
        if (values.contains(key)) {
            item.insert(QStringLiteral("value"), QString::number(values.value(key), 16).toUpper());
            entry = item;
            ++changed;
        }
    }
    if (steps < 2 || changed != values.size()) {
        *error = QStringLiteral("no model of %1 steps made from the full model").arg(steps);
        return QString();
    }
    model.insert(QStringLiteral("information"), information);
    const QString path = folder + QStringLiteral("/steps.json");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(model).toJson()) < 0) {
        *error = QStringLiteral("the model of %1 steps was not written").arg(steps);
        return QString();
    }
    return path;
}

/// Round trips to the X server, counted in the program: each wait for a reply, and the bare
/// synchronisations among them.
struct RoundTrips
{
    qint64 replies = 0;
    qint64 synchronisations = 0;
};

/// The round trips of a measured window, per scan of the sensor's.
struct RoundTripsPerScan
{
    double replies = -1;
    double synchronisations = -1;

    QString summary() const
    {
        return replies < 0 ? QStringLiteral("not counted")
                           : QStringLiteral("%1 per scan (%2 of them synchronisations)")
                                 .arg(replies, 0, 'f', 2)
                                 .arg(synchronisations, 0, 'f', 2);
    }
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
        if (!m_config.isValid()) {
            *error = QStringLiteral("no temporary folder");
            return false;
        }
        const QString model = emulatedModel(m_config.path(), error);
        if (model.isEmpty()) {
            return false;
        }
        QString address;
        for (int last = kFirstAddress; last <= kLastAddress && address.isEmpty(); ++last) {
            const QString candidate = QStringLiteral("127.0.0.%1").arg(last);
            if (m_emulator.start(EmulatorProcess::Tcp, model,
                                 {QStringLiteral("--address"), candidate, QStringLiteral("--port"),
                                  QString::number(kSensorPort)})) {
                address = candidate;
            }
        }
        if (address.isEmpty()) {
            *error = QStringLiteral("the emulator did not start: ") + m_emulator.errorString();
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
        // The window draws no OpenGL: Qt's GL integration would only load a software renderer
        // into the process, a start-up cost of Qt's that the figures here leave out.
        environment.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));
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

    /// The program's round trips to the X server so far, and the bare synchronisations among
    /// them, as the preloaded library counts them; false if it told none.
    bool roundTrips(RoundTrips* counted)
    {
        const QByteArray told = "autoconnect: round trips ";
        const int before = m_said.count(told);
        ::kill(pid_t(pid()), SIGUSR2);
        QElapsedTimer clock;
        clock.start();
        while (m_said.count(told) == before && !clock.hasExpired(10000)) {
            waitMs(20);
        }
        const int at = m_said.lastIndexOf(told);
        if (m_said.count(told) == before || at < 0) {
            return false;
        }
        const QByteArray line =
            m_said.mid(at + told.size(), m_said.indexOf('\n', at) - at - told.size());
        // "N, synchronisations M"
        const QList<QByteArray> words = line.split(' ');
        if (words.size() != 3) {
            return false;
        }
        counted->replies = words.at(0).chopped(1).toLongLong();
        counted->synchronisations = words.at(2).toLongLong();
        return true;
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

/// The shares of one state of the window, and its round trips to the X server per scan.
Shares measureWindow(RunningProgram& program, const BareReader& reader, RoundTripsPerScan* trips)
{
    RoundTrips before;
    const bool counted = program.roundTrips(&before);
    QElapsedTimer clock;
    clock.start();
    const Shares shares = measureShares(program.pid(), measuredSeconds(), reader);
    const double scans = double(clock.nsecsElapsed()) / 1000.0 / kScanPeriodMicros;
    RoundTrips after;
    if (counted && program.roundTrips(&after) && scans > 0) {
        trips->replies = double(after.replies - before.replies) / scans;
        trips->synchronisations = double(after.synchronisations - before.synchronisations) / scans;
    }
    return shares;
}

/// The goal of no round trip to the X server with every scan: a few a second (a tool tip, the
/// pointer) are let pass, one for each scan or frame is not.
void tellRoundTrips(const char* state, const RoundTripsPerScan& trips)
{
    const std::string goal = std::string("X round trips per scan, ") + state;
    if (trips.replies < 0) {
        tellGoal(goal, "not counted", false);
    } else {
        tellAtMost(goal, trips.replies, kRoundTripsPerScan, "");
    }
}

/// The goals of one state of the window, told with the load they were measured under.
void tellGoals(const char* state, const Shares& shares, double quietUnder, double loadedUnder,
               double processUnder)
{
    const bool quiet = shares.highLoad < kQuietLoad;
    const std::string where = std::string(state) + ", load " + figure(shares.lowLoad, "", 1) + "-" +
                              figure(shares.highLoad, "", 1);
    if (quietUnder <= 0) {
        // No goal of its own for the interface thread in this state.
    } else if (quiet || loadedUnder > 0) {
        tellUnder("interface thread " + where + (quiet ? " (quiet)" : " (loaded)"),
                  shares.interface, quiet ? quietUnder : loadedUnder, " %");
    } else {
        std::printf(
            "goal: interface thread %s: %.2f %%, not judged (its goal is for a quiet "
            "machine, load under %.0f)\n",
            where.c_str(), shares.interface, kQuietLoad);
    }
    if (processUnder > 0) {
        if (quiet) {
            tellUnder("whole process " + where + " (quiet)", shares.process, processUnder, " %");
        } else {
            std::printf(
                "goal: whole process %s: %.2f %%, not judged (its goal is for a quiet "
                "machine, load under %.0f)\n",
                where.c_str(), shares.process, kQuietLoad);
        }
    }
    if (shares.reader > 0) {
        tellAtMost("measurement worker over the bare reader beside it, " + where,
                   shares.worker / shares.reader, kWorkerOverReader, "x");
    } else {
        tellGoal("measurement worker over the bare reader beside it, " + where,
                 "no figure of the reader", false);
    }
}

void BM_ProgramAt40PerSecond(benchmark::State& state)
{
    Shares mapped;
    Shares table;
    Shares unmapped;
    RoundTripsPerScan mappedTrips;
    RoundTripsPerScan tableTrips;
    RoundTripsPerScan unmappedTrips;
    int unmappedWindows = 0;
    QString answers;
    for (auto _ : state) {
        RunningProgram program;
        QString error;
        if (!program.start(&error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        // The floor under the worker, measured over the same windows.
        BareReader reader;
        if (!reader.start(kScanPeriodMicros, &error)) {
            state.SkipWithError(qPrintable(QStringLiteral("the bare reader: ") + error));
            return;
        }
        waitMs(1000);
        answers = program.answers();
        mapped = measureWindow(program, reader, &mappedTrips);
        if (!program.toggleDataTable(true)) {
            state.SkipWithError("the data table did not show");
            return;
        }
        waitMs(1000);
        table = measureWindow(program, reader, &tableTrips);
        if (!program.toggleDataTable(false)) {
            state.SkipWithError("the data table did not hide");
            return;
        }
        unmappedWindows = program.display().unmapWindowsOf(program.pid());
        waitMs(1000);
        unmapped = measureWindow(program, reader, &unmappedTrips);
        if (!program.hasWorker()) {
            state.SkipWithError("the measurement worker stopped while measuring");
            return;
        }
    }
    state.counters["gui_pct_mapped"] = mapped.interface;
    state.counters["worker_pct_mapped"] = mapped.worker;
    state.counters["reader_pct_mapped"] = mapped.reader;
    state.counters["process_pct_mapped"] = mapped.process;
    state.counters["gui_pct_table"] = table.interface;
    state.counters["worker_pct_table"] = table.worker;
    state.counters["reader_pct_table"] = table.reader;
    state.counters["process_pct_table"] = table.process;
    state.counters["gui_pct_unmapped"] = unmapped.interface;
    state.counters["worker_pct_unmapped"] = unmapped.worker;
    state.counters["reader_pct_unmapped"] = unmapped.reader;
    state.counters["process_pct_unmapped"] = unmapped.process;
    state.counters["windows_unmapped"] = unmappedWindows;
    state.SetLabel(qPrintable(
        answers.isEmpty() ? QStringLiteral("no question asked while connecting") : answers));
    // The spread of the samples and the load beside each figure, on lines of their own.
    state.counters["x_round_trips_per_scan_mapped"] = mappedTrips.replies;
    state.counters["x_round_trips_per_scan_table"] = tableTrips.replies;
    state.counters["x_round_trips_per_scan_unmapped"] = unmappedTrips.replies;
    std::printf("mapped: %s\ndata table shown: %s\nunmapped: %s\n", qPrintable(mapped.summary()),
                qPrintable(table.summary()), qPrintable(unmapped.summary()));
    std::printf("X round trips: mapped %s; data table shown %s; unmapped %s\n",
                qPrintable(mappedTrips.summary()), qPrintable(tableTrips.summary()),
                qPrintable(unmappedTrips.summary()));
    tellGoals("mapped", mapped, 2.5, 4.0, 3.5);
    tellGoals("data table shown", table, 3.5, 0, 0);
    tellGoals("unmapped", unmapped, 0, 0, 0);
    tellRoundTrips("mapped", mappedTrips);
    tellRoundTrips("data table shown", tableTrips);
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
    tellAtMost("resident memory's spread after the first minute of " + std::to_string(minutes) +
                   ", load " + figure(*lowLoad, "", 1) + "-" + figure(*highLoad, "", 1),
               spread(&Resident::total), 2, " MB", 1);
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
