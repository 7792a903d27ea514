// Start-up time to the mapped and to the first painted main window, beside a minimal Qt widgets
// program (skarnel-minimal-window: an application object and one shown QMainWindow, linked
// with Qt Widgets alone). Each run is a new process, timed from just before it is spawned to
// its window's first expose (mapped) and to the end of its first paint. The program's process
// is this executable again in a child mode, linked as the program is, which starts exactly as
// the program does: its shipped configuration and profiles beside it, the application object
// with its style and style sheet, the main window, show. The runs are grouped, the minimal program,
// the minimal program showing one line of text, then the program, so that all see the same load;
// the median of each and the median of the ratios are printed, offscreen and, when Xvfb is
// installed, under Xvfb (a server of its own, on the display it reports free through
// -displayfd). Goal: the program's window mapped within twice the minimal program's time. The
// window with text is not the goal's measure; it tells how much of the difference is the fonts'
// first use, which the bare window never pays and any window that shows a word does.
//
// After its first paint the program's child times, each on its own, what start-up reads: the
// configuration, the sensor profiles and one translation catalogue, read once more with warm
// caches ("*_again_ms"); the window's construction ("window_ms") and its first paint
// ("paint_ms") are from the timed run itself.
//
// Figures of a later session of 2026-12-15 on that machine, release builds of this benchmark on
// cores 0-1, 9 groups per figure, at load 7.8-9.0: the program as it was when the goal was set
// (5076f7d, with this benchmark's sources) and the program of 3825b39, run in turn, twice.
// Offscreen, mapped after 188 and 163 ms (ratio 13.93 and 12.94) against 33 and 32 ms (2.78
// and 2.78; to the window with one line of text 2.48 and 2.47); under Xvfb, mapped after 220
// and 216 ms (ratio 3.94 and 4.23) against 86 and 81 ms (1.62 and 1.54). The bare window maps
// in 11-14 ms offscreen and 51-56 ms under Xvfb
//
// Figures of a session of 2026-12-15 on another machine of 8 cores, where the bare window maps
// offscreen in 10-15 ms, release builds of this benchmark on cores 0-1, 9 groups per figure,
// the two builds run in turn: "before" 97c7fba, "after" the program whose hidden panels
// (area input map, view layers, area lists, LED pictures, the status bar's error picture)
// set up their tables, style sheets and pictures when first shown (b21f948; counted by
// callgrind at 49bfa7b, whose start-up is the same).
//   At load 0.9-1.2: offscreen, mapped ratio before 3.15, 3.19, 2.91, 3.24 (program 32-39 ms),
//   after 2.78, 2.81, 2.85, 2.87 (30-32 ms); the window with one line of text maps in
//   12-13 ms, and the program's ratio to it is 2.44-2.50 after. Under Xvfb, mapped ratio before
//   1.58, 1.62, 1.68, 1.65, after 1.63, 1.66, 1.64, 1.58: the server's own work hides the
//   difference. At load 3.6-4.2 the same: offscreen before 3.16, 3.25, 3.24, after 2.87, 2.86,
//   2.79
//   Instructions of the child offscreen until its window is mapped (callgrind): 150.6 M before,
//   129.8 M after; the bare window 39.5 M, the window with one line of text 60.9 M. Of the
//   program's 130 M: fontconfig's start 30 M and the first text's font 20 M, both paid by the
//   window with text too; the main window's form 26 M (the docks' frames and contents 17 M, the
//   plot's panel 4 M), the sensor profiles read for the New menu 5 M, the application settings
//   dialog 2.4 M, whose settings live in its widgets, and loading the program's larger set of
//   shared libraries about 7 M more than the bare window's. The goal of twice the bare window
//   (79 M, about 22 ms here) leaves 11 M for all the program's window builds beyond the window
//   with one line of text and the larger set of libraries (68 M together)
//
// Figures of a session of 2026-12-14/15, release builds of this benchmark on cores 0-1 of 8,
// 9 pairs per figure, the two builds run in turn: "before" the program that built every hidden
// panel's pictures and tables with the window (588f385), "after" the program whose log player
// sets up its records table when first shown, whose hidden windows and LED panels decode their
// pictures when first shown or drawn, and whose icons made in code skip Qt's plugin look-up
// (25d85b7).
//   At load 9.8-10.3 (a sanitized build of ours on the other cores): offscreen, mapped ratio
//   before 1.80, 2.15, 2.18, 2.23, 2.00, 2.19 (program 268-371 ms), after 2.06, 2.13, 1.78,
//   1.74, 1.78, 2.06 (264-356 ms), medians 2.17 and 1.92; processor time ratio before 2.00,
//   2.16, 2.07, 2.21, 2.03, 2.20, after 2.09, 2.17, 1.75, 1.79, 1.68, 2.09. Under Xvfb at load
//   10.7-11.5, mapped ratio before 1.40, 1.33, 1.32, after 1.28, 1.37, 1.31
//   At load 0.5-1.0 (the machine otherwise idle): offscreen, mapped ratio before 2.60, 2.09,
//   2.94, 2.41, 2.70, 2.29, 2.37, 2.14, 2.53, 2.41 (median 2.41; program median of the runs
//   97 ms, minimal program 36-60 ms), after 3.36, 2.28, 2.19, 2.47, 2.56, 2.40, 1.87, 2.29,
//   2.29, 2.44 (median 2.35; 92 ms). On an idle machine the minimal program maps in about
//   40 ms, and the goal is missed by both builds.
//   Instructions of the child offscreen until its window is mapped (callgrind, the welcome
//   dialog left out: under callgrind its half-second timer fires before the mapping): 161 M
//   before, 150 M after; the minimal Qt program 39 M. Of what is left: the fonts' first use
//   (the first line edit's text layout, 18 M; the area list's label font, 6 M; the headers'
//   bold font, 4 M), the sensor profiles read for the New menu (5 M), and Qt's plugin
//   look-ups, which read the meta-data of the program's static icon engine plugin again for
//   every icon the forms make, every picture read and every class the accessibility layer is
//   asked about (10 M).
//
// Figures of a later session of 2026-12-14, release builds of this benchmark, on cores 4-7 of 8
// while a sanitized build of ours and a developer's tests ran on the others, 9 pairs per
// figure, the two builds run in turn: "before" the program with its look in an application
// style sheet and its serial ports looked for while the window was built (014e12e), "after"
// the program whose style gives that look, with no application style sheet, and whose ports
// are looked for once the window has been painted (11a0167).
//   At load 8.0-9.2: offscreen, mapped ratio before 3.00, 3.05, 2.74 (program 259, 348,
//   174 ms), after 2.13, 2.13, 1.87 (201, 210, 165 ms); processor time ratio before 3.03,
//   2.95, 2.80, after 2.23, 2.19, 1.90; under Xvfb, mapped ratio before 1.61, 1.79, 1.54,
//   after 1.29, 1.42, 1.29
//   Instructions of the child offscreen until its first paint (callgrind): 348 M before, 252 M
//   with the look moved out of the style sheet alone, 250 M after. The first look at the
//   serial ports costs little in instructions but about 3300 system calls (libudev resolving
//   every terminal device the kernel has), 25-30 ms of processor time on this machine.
//   Left in building the window: the first line edit's text layout (the fonts' first use,
//   18 M), the sensor profiles read for the New menu (10 M), the log player (9 M), the area
//   list's label size (6 M), and the hidden windows and docks, each 3-5 M.
//
// Figures of 2026-12-14, release builds (scripts/build.sh release), this benchmark on cores 2-7
// of 8 shared with other helpers' builds and tests, 9 pairs per figure, the two builds run in
// turn: "before" the program as it was (79eda0a), "after" the program that decodes the forms'
// icons when first drawn, makes a script engine on its first script, and builds the welcome
// dialog's form when the dialog first shows.
//   At load 8.4-8.9: offscreen, mapped ratio before 3.01, 3.54, 3.28 (program 642, 502, 481 ms);
//   after 2.44, 2.77, 2.93 (489, 394, 352 ms); processor time until mapped before 562, 490,
//   461 ms (ratio 3.02, 3.70, 3.30), after 466, 386, 335 ms (ratio 2.61, 2.94, 2.96); under
//   Xvfb at load 7.6-8.2, mapped ratio before 1.47, after 1.22 (processor time 1.59, 1.42)
//   At load 19-25, an earlier state of "after" (the same but for a few bytes of each icon's file
//   read when a widget asked whether the icon was empty): offscreen mapped ratio before 3.91,
//   2.84, 3.39, after 2.51, 3.68, 2.60; processor time ratio before 3.73, 3.28, 3.79, after
//   2.69, 3.11, 2.52. Without the welcome dialog's change: mapped ratio before 3.31, 3.79, 3.01,
//   after 2.59, 2.41, 3.09; under Xvfb before 1.96, 1.77, after 1.38, 1.32
//   Instructions of the child offscreen (callgrind): decoding the icons' pictures fell from 40 M
//   to 11 M, those drawn in the first paint; of what is left, the application's style sheet
//   costs most: each form's pages, built apart and then put into their tab, dock or scroll area,
//   have their style worked out again there (the scroll areas of the nine docks 8 %).
//
// Earlier figures, release builds, 8 cores shared with other helpers' builds and tests (this
// benchmark on cores 2-7), 9 pairs each, two builds run in turn, four times each (two at load
// 11-13, two at load 15-19 with a sanitized build of ours beside them): the program that loaded the
// web engine for reports on the first print but linked Qt Multimedia for the output beeper's tone
// (8bc5f34, "before"), and the program that loads the tone's library on the first beep as well:
//   offscreen, mapped ratio: before 5.10, 3.93, 3.45, 3.30; after 3.24, 2.85, 3.80, 3.08
//   offscreen, processor time until mapped: before 562, 564, 832, 666 ms (ratio 4.15, 4.00,
//   3.57, 3.60); after 505, 649, 685, 674 ms (ratio 3.36, 3.07, 3.61, 3.28)
//   under Xvfb, mapped ratio: before 1.61, 1.52, 1.99, 1.86; after 1.30, 1.54, 1.48, 1.52 (goal
//   met by both); processor time ratio before 1.86, 1.69, 2.03, 1.99, after 1.72, 1.71, 1.65,
//   1.72
//   objects the dynamic loader initialised in this benchmark's child: 81 before, 57 after; in
//   the program itself, offscreen with its window mapped: 78 shared objects before, 54 after,
//   none of Qt Multimedia, the sound server's client or the web engine
//   In a session before (load 14-19), loading the web engine on the first print instead of at
//   start took the program from 102 libraries to 66, and the offscreen ratio from 3.6-4.3 to
//   3.5-4.4 (unchanged within the noise), under Xvfb from 1.6-1.7 to 1.8-1.9.
//   An earlier profile of the child offscreen: loading and relocating the libraries the
//   program links about 30 % of its processor time, the icons of the forms decoded as each
//   form is built 8 %, the welcome dialog 5 %, the serial ports listed for the port boxes 4 %,
//   the script engine of the settings page 3 %.
#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/applicationdirectory.h"
#include "app/configfile.h"
#include "app/mainwindow.h"
#include "app/sensorprofilemodel.h"
#include "app/startup.h"
#include "startupwatch.h"

namespace {

const char* const kChildArgument = "--startup-child";
// The program's window maps within this many times the minimal program's time.
constexpr double kGoalRatio = 2.0;
constexpr int kPairs = 9;

// Child mode: one start-up as the program's own, then the re-reads; printed as
// "mapped=<us> painted=<us> name=<us> ..." on one line.
int runChild(int argc, char** argv)
{
    // The program takes its files from beside its executable; here they lie in the build's
    // folder of shipped files.
    setApplicationDirectory(QStringLiteral(SKARNEL_SHIPPED_DIR));
    QStringList phases;
    QElapsedTimer phase;
    const auto lap = [&phases, &phase](const char* name) {
        phases << QStringLiteral("%1=%2").arg(QLatin1String(name)).arg(phase.nsecsElapsed() / 1000);
        phase.restart();
    };
    phase.start();
    prepareApplication(argc, argv);
    QApplication application(argc, argv);
    setUpApplication(application);
    lap("application");
    qint64 mappedAt = 0;
    qint64 paintedAt = 0;
    qint64 cpu = 0;
    {
        MainWindow window(systemPlatformServices());
        lap("window");
        StartupWatch watch(&window);
        window.show();
        QApplication::exec();
        lap("paint");
        mappedAt = watch.mappedAt;
        paintedAt = watch.paintedAt;
        cpu = watch.cpuWhenMapped;

        loadStartupConfig();
        lap("configuration_again");
        {
            SensorProfileModel profiles(QStringLiteral("3335"));
        }
        lap("profiles_again");
        {
            QTranslator translator;
            translator.load(QStringLiteral("ja"), QStringLiteral(":/translations"));
        }
        lap("translation_again");
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::printf("mapped=%lld painted=%lld cpu=%lld %s\n", static_cast<long long>(mappedAt),
                static_cast<long long>(paintedAt), static_cast<long long>(cpu),
                qPrintable(phases.join(QLatin1Char(' '))));
    return 0;
}

/// An Xvfb server for the runs that ask for one; empty display when Xvfb is not installed.
class VirtualDisplay
{
public:
    ~VirtualDisplay()
    {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            m_server.waitForFinished(5000);
        }
    }
    QString display()
    {
        if (m_display.isEmpty() && !m_tried) {
            m_tried = true;
            const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
            if (xvfb.isEmpty()) {
                return QString();
            }
            // "-displayfd" tells the number of a free display once the server listens.
            m_server.start(
                xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                       QStringLiteral("0"), QStringLiteral("1280x800x24"),
                       QStringLiteral("-nolisten"), QStringLiteral("tcp")});
            if (m_server.waitForReadyRead(10000)) {
                m_display = QLatin1Char(':') + QString::fromLatin1(m_server.readLine().trimmed());
            }
        }
        return m_display;
    }

private:
    QProcess m_server;
    QString m_display;
    bool m_tried = false;
};

VirtualDisplay& virtualDisplay()
{
    static VirtualDisplay display;
    return display;
}

/// One start-up: seconds from the spawn to the mapped and to the painted window, the process's
/// processor time in seconds when it was mapped, and the child's phases in milliseconds.
struct StartUp
{
    double mapped = 0;
    double painted = 0;
    double cpu = 0;
    QMap<QString, double> phases;
};

enum class Starter
{
    Minimal,
    MinimalWithText,
    Program
};

bool startOnce(const QProcessEnvironment& environment, Starter starter, StartUp* result,
               QString* error)
{
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    const qint64 started = nowMicroseconds();
    switch (starter) {
        case Starter::Program:
            child.start(QCoreApplication::applicationFilePath(),
                        {QString::fromLatin1(kChildArgument)});
            break;
        case Starter::Minimal:
            child.start(QStringLiteral(SKARNEL_MINIMAL_WINDOW), QStringList());
            break;
        case Starter::MinimalWithText:
            child.start(QStringLiteral(SKARNEL_MINIMAL_WINDOW), {QStringLiteral("--text")});
            break;
    }
    if (!child.waitForFinished(120000) || child.exitCode() != 0) {
        *error = QString::fromLocal8Bit(child.readAllStandardError());
        return false;
    }
    const QStringList fields =
        QString::fromLatin1(child.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
    const auto value = [](const QString& field) {
        return field.section(QLatin1Char('='), 1).toLongLong();
    };
    result->mapped = double(value(fields.value(0)) - started) / 1e6;
    result->painted = double(value(fields.value(1)) - started) / 1e6;
    result->cpu = double(value(fields.value(2))) / 1e6;
    for (const QString& field : fields.mid(3)) {
        result->phases[field.section(QLatin1Char('='), 0, 0)] = double(value(field)) / 1000;
    }
    return result->mapped > 0 && result->painted > 0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

double loadAverage()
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

/// The lines printed at the end, one per platform.
QStringList& summary()
{
    static QStringList lines;
    return lines;
}

void BM_StartUp(benchmark::State& state)
{
    const bool xvfb = state.range(0) != 0;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (xvfb) {
        const QString display = virtualDisplay().display();
        if (display.isEmpty()) {
            state.SkipWithError("Xvfb is not installed");
            return;
        }
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("DISPLAY"), display);
    } else {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    // The program writes its settings when it ends; not into the user's own.
    QTemporaryDir home;
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());

    std::vector<double> minimalMapped, minimalPainted, programMapped, programPainted;
    std::vector<double> minimalCpu, programCpu;
    std::vector<double> mappedRatios, paintedRatios, cpuRatios, loads;
    std::vector<double> textMapped, textRatios;
    QMap<QString, std::vector<double>> phases;
    for (auto _ : state) {
        StartUp minimal;
        StartUp withText;
        StartUp program;
        QString error;
        if (!startOnce(environment, Starter::Minimal, &minimal, &error) ||
            !startOnce(environment, Starter::MinimalWithText, &withText, &error) ||
            !startOnce(environment, Starter::Program, &program, &error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        state.SetIterationTime(program.painted);
        loads.push_back(loadAverage());
        minimalMapped.push_back(minimal.mapped);
        minimalPainted.push_back(minimal.painted);
        programMapped.push_back(program.mapped);
        programPainted.push_back(program.painted);
        minimalCpu.push_back(minimal.cpu);
        programCpu.push_back(program.cpu);
        cpuRatios.push_back(program.cpu / minimal.cpu);
        mappedRatios.push_back(program.mapped / minimal.mapped);
        textMapped.push_back(withText.mapped);
        textRatios.push_back(program.mapped / withText.mapped);
        paintedRatios.push_back(program.painted / minimal.painted);
        for (auto it = program.phases.cbegin(); it != program.phases.cend(); ++it) {
            phases[it.key()].push_back(it.value());
        }
    }
    state.counters["program_mapped_ms"] = median(programMapped) * 1000;
    state.counters["program_painted_ms"] = median(programPainted) * 1000;
    state.counters["minimal_mapped_ms"] = median(minimalMapped) * 1000;
    state.counters["minimal_painted_ms"] = median(minimalPainted) * 1000;
    state.counters["ratio_mapped"] = median(mappedRatios);
    state.counters["ratio_painted"] = median(paintedRatios);
    state.counters["program_cpu_ms"] = median(programCpu) * 1000;
    state.counters["minimal_cpu_ms"] = median(minimalCpu) * 1000;
    state.counters["ratio_cpu"] = median(cpuRatios);
    state.counters["text_mapped_ms"] = median(textMapped) * 1000;
    state.counters["ratio_mapped_to_text"] = median(textRatios);
    for (auto it = phases.cbegin(); it != phases.cend(); ++it) {
        state.counters[it.key().toStdString() + "_ms"] = median(it.value());
    }
    const auto [lowLoad, highLoad] = std::minmax_element(loads.begin(), loads.end());
    const double ratio = median(mappedRatios);
    summary() << QStringLiteral(
                     "%1: window mapped after %2 ms, the minimal Qt program's after "
                     "%3 ms; median ratio of %4 pairs %5 (goal: at most %6, %7); "
                     "painted %8 ms against %9 ms (ratio %10); processor time until "
                     "mapped %11 ms against %12 ms (ratio %13); load %14-%15; a minimal "
                     "window with one line of text mapped after %16 ms (the program's "
                     "ratio to it %17)")
                     .arg(xvfb ? QStringLiteral("Xvfb") : QStringLiteral("offscreen"))
                     .arg(median(programMapped) * 1000, 0, 'f', 0)
                     .arg(median(minimalMapped) * 1000, 0, 'f', 0)
                     .arg(mappedRatios.size())
                     .arg(ratio, 0, 'f', 2)
                     .arg(kGoalRatio, 0, 'f', 0)
                     .arg(ratio <= kGoalRatio ? QStringLiteral("met") : QStringLiteral("missed"))
                     .arg(median(programPainted) * 1000, 0, 'f', 0)
                     .arg(median(minimalPainted) * 1000, 0, 'f', 0)
                     .arg(median(paintedRatios), 0, 'f', 2)
                     .arg(median(programCpu) * 1000, 0, 'f', 0)
                     .arg(median(minimalCpu) * 1000, 0, 'f', 0)
                     .arg(median(cpuRatios), 0, 'f', 2)
                     .arg(*lowLoad, 0, 'f', 1)
                     .arg(*highLoad, 0, 'f', 1)
                     .arg(median(textMapped) * 1000, 0, 'f', 0)
                     .arg(median(textRatios), 0, 'f', 2);
}
// Argument: Xvfb (1) or offscreen (0).
BENCHMARK(BM_StartUp)
    ->ArgNames({"xvfb"})
    ->Arg(0)
    ->Arg(1)
    ->Iterations(kPairs)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], kChildArgument) == 0) {
        return runChild(argc, argv);
    }
    // The parent needs an application object only for its process and path helpers.
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    for (const QString& line : qAsConst(summary())) {
        std::printf("%s\n", qPrintable(line));
    }
    return 0;
}
