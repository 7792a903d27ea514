// Start-up time to the mapped and to the first painted main window, beside a minimal Qt widgets
// program (skarnel-minimal-window: an application object and one shown QMainWindow, linked
// with Qt Widgets alone) started the same way: each run is a new process (the program's is this
// executable again, in a child mode, linked as the program is), timed from just before it is
// spawned to its window's first expose (mapped) and to the end of its first paint. Median of
// repeated runs, offscreen and, when Xvfb is installed, under Xvfb.
//
// Release build, 8 cores shared with a load of about 27, median of 7: offscreen the program is
// mapped after 1.80 s and painted after 1.93 s, the minimal program after 0.15 s and 0.16 s
// (ratio 12); under Xvfb 2.75 s and 2.92 s against 1.01 s and 1.06 s (ratio 2.7). The window's
// construction takes 0.97 s of it offscreen, the profiles 0.21 s.
//
// The program's child also times its phases, each on its own before the window is built (the
// window then reads the same files again, so the phases are an upper bound of their share):
// the start-up configuration with its descrambling, the sensor profiles with theirs, loading
// one translation catalogue, the window's construction, and show to first paint.
//
// Measured in the sanitized debug build (ASan and UBSan, leak checks off) on the shared 8-core
// machine under a load of about 35, median of 7: offscreen the program is painted after 3.1 s
// against 0.96 s for the minimal program (ratio 3.2); under Xvfb 3.6 s against 1.3 s (ratio
// 2.7). The window's construction dominates (2.0 s): about 1.0 s builds its value members and
// children (the sensor profiles with their descrambling about 0.2 s, the connection panel, the
// dialogs, the live plot, the file managers), 0.5 s builds the form with its nine docks and their
// panels, 0.17 s reads the start-up configuration again through its script engine and 0.12 s
// fills the connection forms' port lists; the application object with its style sheet takes
// 0.15 s, the first paint 0.1 s offscreen and 0.9 s under Xvfb; the configuration read alone and
// the catalogue take 11 ms and under 1 ms. The target, under one second to the first window, is
// for the optimised build on the CI machine.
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

// Child mode: one start-up of the program, its phases printed as "name=microseconds" on one
// line after the moments its window was mapped and painted.
int runChild(int argc, char** argv)
{
    QStringList phases;
    QElapsedTimer phase;
    const auto lap = [&phases, &phase](const char* name) {
        phases << QStringLiteral("%1=%2").arg(QLatin1String(name)).arg(phase.nsecsElapsed() / 1000);
        phase.restart();
    };
    prepareApplication(argc, argv);
    setApplicationDirectory(QStringLiteral(SKARNEL_SHIPPED_DIR));
    phase.start();
    QApplication application(argc, argv);
    setUpApplication(application);
    lap("application");
    loadStartupConfig();
    lap("configuration");
    {
        SensorProfileModel profiles(QStringLiteral("3335"));
    }
    lap("profiles");
    {
        QTranslator translator;
        translator.load(QStringLiteral("ja"), QStringLiteral(":/translations"));
    }
    lap("translation");
    qint64 mappedAt = 0;
    qint64 paintedAt = 0;
    {
        MainWindow window(systemPlatformServices());
        lap("window");
        StartupWatch watch(&window);
        window.show();
        QApplication::exec();
        lap("paint");
        mappedAt = watch.mappedAt;
        paintedAt = watch.paintedAt;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::printf("mapped=%lld painted=%lld %s\n", static_cast<long long>(mappedAt),
                static_cast<long long>(paintedAt), qPrintable(phases.join(QLatin1Char(' '))));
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
                       QStringLiteral("0"), QStringLiteral("1280x800x24")});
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

// Medians per benchmark name, for the ratio printed at the end.
QMap<QString, double>& medians()
{
    static QMap<QString, double> values;
    return values;
}

void startUp(benchmark::State& state, bool program, bool xvfb)
{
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

    std::vector<double> totals;
    std::vector<double> mapped;
    QMap<QString, std::vector<double>> phases;
    for (auto _ : state) {
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::SeparateChannels);
        const qint64 started = nowMicroseconds();
        if (program) {
            child.start(QCoreApplication::applicationFilePath(),
                        {QString::fromLatin1(kChildArgument)});
        } else {
            child.start(QStringLiteral(SKARNEL_MINIMAL_WINDOW), QStringList());
        }
        if (!child.waitForFinished(120000) || child.exitCode() != 0) {
            state.SkipWithError(child.readAllStandardError().constData());
            return;
        }
        const QStringList fields =
            QString::fromLatin1(child.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
        const qint64 mappedAt = fields.value(0).section(QLatin1Char('='), 1).toLongLong();
        const qint64 painted = fields.value(1).section(QLatin1Char('='), 1).toLongLong();
        const double seconds = double(painted - started) / 1e6;
        state.SetIterationTime(seconds);
        totals.push_back(seconds);
        mapped.push_back(double(mappedAt - started) / 1e6);
        for (const QString& field : fields.mid(2)) {
            phases[field.section(QLatin1Char('='), 0, 0)].push_back(
                field.section(QLatin1Char('='), 1).toDouble() / 1000);
        }
    }
    const auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values.empty() ? 0.0 : values[values.size() / 2];
    };
    state.counters["median_ms"] = median(totals) * 1000;
    state.counters["mapped_median_ms"] = median(mapped) * 1000;
    for (auto it = phases.cbegin(); it != phases.cend(); ++it) {
        state.counters[it.key().toStdString() + "_ms"] = median(it.value());
    }
    medians()[QStringLiteral("%1/%2").arg(int(program)).arg(int(xvfb))] = median(totals);
    medians()[QStringLiteral("mapped %1/%2").arg(int(program)).arg(int(xvfb))] = median(mapped);
}

void BM_StartUp(benchmark::State& state)
{
    startUp(state, state.range(0) != 0, state.range(1) != 0);
}
// Arguments: program (1) or minimal (0), Xvfb (1) or offscreen (0).
BENCHMARK(BM_StartUp)
    ->ArgNames({"program", "xvfb"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Iterations(7)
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
    for (int xvfb : {0, 1}) {
        for (const char* moment : {"", "mapped "}) {
            const double minimal =
                medians().value(QStringLiteral("%1%2/%3").arg(moment).arg(0).arg(xvfb));
            const double program =
                medians().value(QStringLiteral("%1%2/%3").arg(moment).arg(1).arg(xvfb));
            if (minimal > 0 && program > 0) {
                std::printf("%s, %s: program %.0f ms, minimal Qt program %.0f ms, ratio %.1f\n",
                            xvfb ? "Xvfb" : "offscreen", *moment ? "mapped" : "painted",
                            program * 1000, minimal * 1000, program / minimal);
            }
        }
    }
    return 0;
}
