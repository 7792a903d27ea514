// Start-up time to the mapped and to the first painted main window, beside a minimal Qt widgets
// program (skarnel-minimal-window: an application object and one shown QMainWindow, linked
// with Qt Widgets alone). Each run is a new process, timed from just before it is spawned to
// its window's first expose (mapped) and to the end of its first paint. The program's process
// is this executable again in a child mode, linked as the program is, which starts exactly as
// the program does: its shipped configuration and profiles beside it, the application object
// with its style and style sheet, the main window, show. The runs are grouped, the minimal program,
// the minimal program showing one line of text, then the program, so that all see the same load;
// the median of each, the median of the ratios and the median of the program's own time (its
// time over the minimal program's in the same group, in ms) are printed, offscreen and, when
// Xvfb is installed, under Xvfb (a server of its own, on the display it reports free through
// -displayfd). Every side runs with Qt's GL integration off (QT_XCB_GL_INTEGRATION=none):
// otherwise each process, the minimal one too, loads a software renderer before its window
// maps, a few hundred milliseconds of Qt's that would hide the program's own. Goal, told as met
// or missed: the program's window mapped within 1.5 times the minimal program's time, or with
// under 100 ms of its own. The window with text is not the goal's measure; it tells how much of
// the difference is the fonts' first use, which the bare window never pays and any window that
// shows a word does.
//
// After its first paint the program's child times, each on its own, what start-up reads: the
// configuration, the sensor profiles and one translation catalogue, read once more with warm
// caches ("*_again_ms"); the window's construction ("window_ms") and its first paint
// ("paint_ms") are from the timed run itself.
//
// SKARNEL_STARTUP_BESIDE names program builds, separated by commas, to time in the same groups
// (this build's own program and main's, say): each is started as the user starts it, with a
// watcher preloaded (skarnel-bench-mapwatch) that reads the same clocks when its main window is
// first exposed and then ends it; their medians are printed beneath each platform's line.
//
// Measured on 15 Dec 2026 (Release, medians of 9 pairs), this build and main's e442482 run at
// the same time, both with the GL integration off, machine load 17.8-20.7: offscreen mapped
// after 1021 ms against 658 ms, ratio 1.62, 410 ms of the program's own (main: 1225 against
// 621 ms, ratio 2.11); Xvfb 2248 against 1316 ms, ratio 1.79, 989 ms of its own (main: 2241
// against 1331 ms, ratio 1.60).
//
// Measured on 16 Dec 2026 (Release, medians of 9 pairs, offscreen), this build and main's bde7ccf
// one after the other, twice, at load 22.8-28.9 (the machine shared with other builds and tests):
// mapped after 619 and 1324 ms against the minimal program's 447 and 557 ms, ratio 1.94 and 2.29,
// 211 and 767 ms of its own (main: 1120 and 1266 ms against 578 and 564 ms, ratio 2.44 and 2.61,
// 661 and 820 ms); at such a load the wall times swing by a factor of two from run to run, the
// processor time until mapped less: 293 and 315 ms against 190 and 178 ms, ratio 1.85 twice (main:
// 353 and 348 ms against 186 and 177 ms, ratio 1.85 and 1.96). Under Xvfb, the same way at load
// 28.6-31.7: mapped after 2002 against 1278 ms, ratio 1.49, 752 ms of its own, processor time 621
// against 290 ms, ratio 1.83 (main: 1981 against 1061 ms, ratio 1.87, 920 ms of its own, processor
// time 601 against 268 ms, ratio 2.24); the ratio met there is the load's noise as much as the
// change. On a quieter machine, in two runs a minute apart, the program's own time was under the
// 100 ms of the goal: 75 ms at load 3.8 with the PNG pictures read without the image plugins (ratio
// 2.04, mapped after 147 against 75 ms), 79 ms at load 6.0 for main (ratio 1.87, 163 against 84
// ms). The ratio is still missed. Timed in the window's constructor at load 4-6 (medians of 9
// runs), the window took 67 ms: its form 20 ms (the hidden docks' panels about half of it), the
// members made before the constructor's body about 34 ms (the connection forms, most of which is
// the first text layout any window with text pays, the application settings dialog, the live plot's
// colour settings, the sensor profiles), the status bar's first picture 5.5 ms, which went to
// loading every image format plugin (JPEG, SVG, ICO, GIF) to ask each whether it reads PNG. The
// pictures are now read by Qt's built-in PNG reader, and no image plugin loads before the window is
// painted; the Sensor Information window is made when first opened. What is left of the program's
// own: Qt Qml with the Qt Network it needs (see below), the hidden docks' panels of the form, the
// application settings dialog, which holds the settings the window reads and so cannot wait for its
// first showing without keeping them elsewhere, and the fonts' first use.
//
// Measured on 16 Dec 2026 (Release of main f1d57b1, medians of 9 pairs, offscreen): at load
// 12.6-12.9 mapped after 288 ms against 156 ms, ratio 1.71, 139 ms of its own (window_ms 105,
// paint_ms 87, application_ms 22); at load 21.1-21.4 452 against 238 ms, ratio 1.95, 197 ms of
// its own. Where the program's own time goes, from perf samples of five child runs (10 kHz,
// DWARF stacks), and from the minimal program started with libraries preloaded (LD_PRELOAD),
// 40 runs each alternating, load 23.8-25.3: the libraries the program links beyond Qt Widgets
// are a large part. Qt Qml with the Qt Network it needs added 37 ms to the minimal program's
// 174 ms (all four of Qml, Network, SerialPort and Concurrent 30 ms, within the noise of it);
// the dynamic loader's own count (LD_DEBUG=statistics, 23 against 25 million cycles) misses
// this, which is the mapping of the libraries and the faults on their pages. Qml serves only
// the scripts of the profiles (settings pages, I/O monitor, output texts, log error texts),
// whose engine is made on first use, none before the window maps; but the script values are
// members of several panels, so the library cannot be left unloaded until they move behind a
// module loaded on first use, as the report printer is. The window's construction is about a
// quarter of the samples: its form a third of that (the plot form, the log recorder and player, the
// area input map, the tables of the hidden docks, each a few per cent), the connection forms a
// sixth, most of that the first text layout (fonts), which any window that shows text pays; the
// first font, the first PNG (whose reader loads every image format plugin, libjpeg and Qt Svg among
// them, to ask each whether it reads PNG), the sensor profiles and the settings dialog a few per
// cent each. The first paint is about a seventh; most of it fills backgrounds, the window's
// first touch of its backing store, which the minimal program pays as much; the program's own
// there is the plot's cached background picture (made and filled at its first paint) and the
// tool buttons.
//
// Measured on 16 Dec 2026 (Release, offscreen), with the profiles' script engine loaded on the
// first script from a library of its own instead of linked (Qt Qml, and the Qt Network it brings,
// no longer load before the window maps), beside main's 7bb52bd: each bench run alone swings too
// much at this machine's load to tell the two apart (four runs each, one after the other at load
// 5.8-6.9: this build's median ratio 1.99, 1.76, 1.83 and 1.96, 93, 63, 38 and 94 ms of its own;
// main's 2.24, 2.00, 2.19 and 1.66, 74, 91, 71 and 60 ms). Started in turn in each of 21 rounds
// (the minimal program, main, this build; load 7.6-7.8), medians: mapped after 186 ms against
// main's 207 ms and the minimal program's 105 ms, ratio 1.66 against 1.97, 78 ms of its own
// against 100 ms; processor time until mapped 184 against 202 ms. The goal's ratio is still
// missed; its own time is under 100 ms at such a load, not at a higher one (at load 10.1-10.5
// a run gave 272 against 140 ms, ratio 1.95, 132 ms of its own). What is left is the window's
// construction (window_ms 70-110: its form with the hidden docks' panels, the connection forms
// with the first text layout, the application settings dialog) and the application object's
// style (application_ms about 20).
//
// Measured on 16 Dec 2026 (Release, offscreen), after the docks' title-bar icons were made once
// for all docks (the style had drawn them 47 times in one start): a run of this
// benchmark at load 13.5-13.8 gave mapped after 222 ms against the minimal program's 123 ms,
// ratio 1.78, 108 ms of its own, processor time 212 against 110 ms; under Xvfb at load 13.5-14.4
// 663 against 422 ms, ratio 1.89, 258 ms of its own. The goal was missed in that run. The
// own-excess half of it is met at some loads and not at others: 78 ms at load 7.6 (above), 70
// and 92 ms in two series of 21 alternating rounds at load 17.0-18.8, 108 ms here; the ratio
// is missed at every load measured. In those two series, beside main's 0d77ccb, the two builds
// could not be told apart (mapped after 201 and 166 ms against main's 206 and 180 ms, the
// minimal program's 124 and 110 ms; window_ms 74 and 73 against 77 and 68): the icons were
// about 2 ms of processor time under perf at that load, less than one run's swing. Where the
// window's construction goes (perf, five child runs at load 18, 10 kHz, DWARF stacks; about
// 72 ms a run under perf): its form 36 % (the plot form 8 %, the panels of the hidden docks
// 13 %: the log player 4.4 %, the data table 2.5 %, the area input map 1.7 %, the simulation
// 1.4 %, the log recorder 1.2 %, the settings page 1.1 %, the view layers 0.9 %; the docks'
// title bars and their scroll areas about 5 % more), the connection forms 16 % (nearly all the
// first text layout), the application settings dialog 6 %, the sensor profiles 5 %, the live
// plot's colour settings 2 %, the status bar's pictures 5 % (the first PNG the process reads).
// The welcome dialog costs nothing measurable: its form is built when it is first shown. Made
// on first use, every hidden dock's panel together would take some 10 ms off the window's
// construction at that load, about a tenth of the program's own time there.
//
// Measured on 16 Dec 2026 (Release, Xvfb, GL integration off), where the program's own time
// under X goes beyond its own time offscreen: perf samples of four child runs (4 kHz, DWARF
// stacks) put the window's creation at show (QWidget::create) at about a quarter of the time from
// show to mapped, most of it the window icon: Qt hands every picture of a window's icon to the
// X server as the window is made, and again as the widget sets its icon, and the program's icon
// was one 256-pixel picture, decoded, converted and sent twice (256 KB each) before the window
// could map; offscreen nothing is sent. The icon is now given at 16 to 128 pixels, drawn
// beforehand. The rest of the window's construction is the same under X as offscreen (its form
// with the hidden docks' panels, the connection forms with the first text layout, the settings
// dialog, the profiles: each a few milliseconds, none above 5 ms at load 5), and the round trips
// to the X server before mapping are Qt's own (about 100, the minimal program's 90).
// Two runs with this build's program and main's b81c5f5 (both as the user starts them, through
// SKARNEL_STARTUP_BESIDE) in the same groups, load 1.0-1.2, medians of 9 groups: under Xvfb
// this build mapped after 159 and 171 ms against main's 181 and 181 ms, its own time 32 and
// 48 ms against 55 and 50 ms (ratio 1.25 and 1.36 against 1.45 and 1.37), processor time until
// mapped 118 and 125 ms against 148 and 143 ms; offscreen, where no icon is sent, the two could
// not be told apart (mapped after 98 and 74 ms against 103 and 74 ms, own 47 and 38 ms against
// 52 and 37 ms). The benchmark's child in the same runs: Xvfb ratio 1.13 and 1.25, 20 and 33 ms
// of its own; offscreen ratio 2.05 and 2.10, 45 and 40 ms of its own. At that load the goal is
// met under X by the ratio and by the own time alike, offscreen by the own time alone.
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
#include "processcpu.h"
#include "startupwatch.h"

namespace {

const char* const kChildArgument = "--startup-child";
// The program's window maps within this many times the minimal program's time, or its own
// excess over the minimal program is under this many milliseconds.
constexpr double kGoalRatio = 1.5;
constexpr double kGoalExcessMs = 100;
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
    Program,
    Beside
};

/// Program builds to time beside this one (this build's own program and main's, say), each
/// the program as the user starts it, timed through a preloaded watcher.
QStringList besidePrograms()
{
    return qEnvironmentVariable("SKARNEL_STARTUP_BESIDE")
        .split(QLatin1Char(','), Qt::SkipEmptyParts);
}

bool startOnce(const QProcessEnvironment& environment, Starter starter, StartUp* result,
               QString* error, const QString& beside = QString())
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
        case Starter::Beside: {
            QProcessEnvironment preloaded = environment;
            preloaded.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(SKARNEL_MAPWATCH));
            child.setProcessEnvironment(preloaded);
            child.start(beside, QStringList());
            break;
        }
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
    // Qt's GL integration loads a software renderer into any window's process, the minimal
    // one's too, before the window maps: a few hundred milliseconds on a machine without a GPU,
    // the same for both and nothing of the program's. Neither side loads it.
    environment.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));
    // The program writes its settings when it ends; not into the user's own.
    QTemporaryDir home;
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());

    std::vector<double> minimalMapped, minimalPainted, programMapped, programPainted;
    std::vector<double> minimalCpu, programCpu;
    std::vector<double> mappedRatios, paintedRatios, cpuRatios, loads, excess;
    std::vector<double> textMapped, textRatios;
    const QStringList besides = besidePrograms();
    std::vector<std::vector<double>> besideMapped(besides.size()), besideCpu(besides.size()),
        besideRatios(besides.size()), besideExcess(besides.size());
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
        // Each group starts the builds beside in another order: none always follows another.
        for (int i = 0; i < besides.size(); ++i) {
            const int which = int((i + loads.size()) % size_t(besides.size()));
            StartUp beside;
            if (!startOnce(environment, Starter::Beside, &beside, &error, besides.at(which))) {
                state.SkipWithError(qPrintable(besides.at(which) + QLatin1String(": ") + error));
                return;
            }
            besideMapped[which].push_back(beside.mapped);
            besideCpu[which].push_back(beside.cpu);
            besideRatios[which].push_back(beside.mapped / minimal.mapped);
            besideExcess[which].push_back((beside.mapped - minimal.mapped) * 1000);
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
        excess.push_back((program.mapped - minimal.mapped) * 1000);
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
    state.counters["excess_mapped_ms"] = median(excess);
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
    const double ownMs = median(excess);
    const bool met = ratio <= kGoalRatio || ownMs < kGoalExcessMs;
    summary() << QStringLiteral(
                     "%1, GL integration off for both: window mapped after %2 ms, the minimal "
                     "Qt program's after %3 ms; median of %4 pairs: ratio %5, the program's own "
                     "%6 ms (goal: a ratio of at most %7 or under %8 ms of its own, %9); "
                     "painted %10 ms against %11 ms (ratio %12); processor time until "
                     "mapped %13 ms against %14 ms (ratio %15); load %16-%17; a minimal "
                     "window with one line of text mapped after %18 ms (the program's "
                     "ratio to it %19)")
                     .arg(xvfb ? QStringLiteral("Xvfb") : QStringLiteral("offscreen"))
                     .arg(median(programMapped) * 1000, 0, 'f', 0)
                     .arg(median(minimalMapped) * 1000, 0, 'f', 0)
                     .arg(mappedRatios.size())
                     .arg(ratio, 0, 'f', 2)
                     .arg(ownMs, 0, 'f', 0)
                     .arg(kGoalRatio, 0, 'f', 1)
                     .arg(kGoalExcessMs, 0, 'f', 0)
                     .arg(met ? QStringLiteral("met") : QStringLiteral("missed"))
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
    for (int i = 0; i < besides.size(); ++i) {
        summary() << QStringLiteral(
                         "  beside it, in the same groups, %1: mapped after %2 ms, ratio "
                         "%3, its own %4 ms, processor time until mapped %5 ms")
                         .arg(besides.at(i))
                         .arg(median(besideMapped[i]) * 1000, 0, 'f', 0)
                         .arg(median(besideRatios[i]), 0, 'f', 2)
                         .arg(median(besideExcess[i]), 0, 'f', 0)
                         .arg(median(besideCpu[i]) * 1000, 0, 'f', 0);
    }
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
