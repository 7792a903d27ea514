// The Excel export of a scan log at its largest (201 records of 1081 or 1440 steps), filled and
// saved, beside two other writers of the same cells: LibreOffice converting them from CSV, and
// python3-xlwt. All three run as whole processes from the same three CSV files (the log's
// information, distances and intensities), so that start-up, reading the input and writing
// count alike: ours is skarnel-xls-export (xlsexportwrite.cpp). LibreOffice's command-line
// conversion writes one workbook per CSV file (three one-sheet workbooks), the others one
// workbook of three sheets. Each reports its wall time, the files it wrote and the peak resident
// memory of its process. The export in this process, from records in memory, shows what the
// writing alone costs and how much memory it adds.
//
// Figures of one run (release build, 8 cores shared with a load of about 20), 1081 and 1440
// steps: ours 2.9 s and 3.8 s as processes (peak 96 and 115 MB), python3-xlwt 7.3 s and 8.6 s,
// LibreOffice 28.5 s and 31.6 s: ours takes 0.40 and 0.44 of xlwt's time, 0.10 and 0.12 of
// LibreOffice's. In this process the
// export takes 0.46-0.64 s: a fresh process pays for its start and for growing its heap while
// it builds the workbook's cells.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "logs/kivloghandler.h"

namespace {

constexpr int kRecords = 201;

LogRecord recordOf(int steps, int n)
{
    LogRecord r;
    r.distances.resize(steps);
    r.levels.resize(steps);
    for (int s = 0; s < steps; ++s) {
        r.distances[s] = {500 + (s * 37 + n * 11) % 29000};
        r.levels[s] = {100 + (s * 13 + n * 7) % 3000};
    }
    r.timestamp = 1718000000000ull + quint64(n) * 25;
    r.areaNumbers = {1, 2, 3};
    r.detections = {0, 1, 0};
    r.auxiliaries = {};
    r.sensorStatus = {0, 0, 0};
    return r;
}

const std::vector<LogRecord>& records(int steps)
{
    static std::map<int, std::vector<LogRecord>> cache;
    std::vector<LogRecord>& list = cache[steps];
    if (list.empty()) {
        for (int n = 0; n < kRecords; ++n) {
            list.push_back(recordOf(steps, n));
        }
    }
    return list;
}

// A memory figure of this process from /proc, in bytes: "VmHWM:" is the peak resident memory
// since the last reset, "VmRSS:" the resident memory now.
long long residentMemory(const QByteArray& key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key)) {
            return line.mid(key.size()).trimmed().split(' ').first().toLongLong() * 1024;
        }
    }
    return 0;
}

void resetPeakResident()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) {
        clear.write("5");
    }
}

struct Run
{
    bool ok = false;
    double seconds = 0;
    long long peakBytes = 0;
    std::string output;
};

// Runs a program, waits for it, and measures its wall time and peak resident memory.
Run runProgram(const std::vector<std::string>& arguments)
{
    Run run;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        return run;
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        dup2(pipeFds[1], STDERR_FILENO);
        close(pipeFds[0]);
        std::vector<char*> argv;
        for (const std::string& a : arguments) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    char buffer[4096];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
        run.output.append(buffer, size_t(n));
    }
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) {
        return run;
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakBytes = usage.ru_maxrss * 1024LL;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// The export's three sheets as CSV files, for the other writers.
QStringList writeCsvSheets(const QDir& dir, int steps)
{
    const std::vector<LogRecord>& list = records(steps);
    QStringList files;
    for (int sheet = 0; sheet < 3; ++sheet) {
        const QString name = dir.filePath(QStringLiteral("sheet%1.csv").arg(sheet));
        QFile file(name);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        QTextStream out(&file);
        if (sheet == 0) {
            out << "[model],QEB-20LX\n[startStep],0\n[endStep]," << steps - 1
                << "\n[captureMode],ME_Capture_mode\n";
        } else {
            out << "Step N";
            for (int n = 0; n < kRecords; ++n) {
                out << (sheet == 1 ? ",Distance " : ",Intensity ") << n;
            }
            out << '\n';
            for (int s = 0; s < steps; ++s) {
                out << s;
                for (const LogRecord& r : list) {
                    out << ',' << (sheet == 1 ? r.distances[s][0] : r.levels[s][0]);
                }
                out << '\n';
            }
            out << "Area";
            for (const LogRecord& r : list) {
                out << ',' << r.areaNumbers[0];
            }
            out << "\nDetection";
            for (const LogRecord& r : list) {
                out << ',' << r.detections[0];
            }
            out << "\nStatus";
            for (const LogRecord& r : list) {
                out << ',' << r.sensorStatus[0];
            }
            out << '\n';
            out << "Timestamp";
            for (const LogRecord& r : list) {
                out << ',' << r.timestamp;
            }
            out << '\n';
        }
        files << name;
    }
    return files;
}

void setCounters(benchmark::State& state, qint64 fileSize, long long peakBytes)
{
    state.counters["file_MB"] = benchmark::Counter(double(fileSize) / 1e6);
    state.counters["peak_MB"] = benchmark::Counter(double(peakBytes) / 1e6);
}

void BM_ExcelExportInProcess(benchmark::State& state)
{
    const int steps = int(state.range(0));
    const std::vector<LogRecord>& list = records(steps);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("export.xls"));
    long long peak = 0;
    long long growth = 0;
    for (auto _ : state) {
        resetPeakResident();
        const long long before = residentMemory("VmRSS:");
        const auto start = std::chrono::steady_clock::now();
        KivLogHandler log;
        log.create(file);
        log.writeEntry(QStringLiteral("[model]"), QStringLiteral("QEB-20LX"));
        log.writeEntry(QStringLiteral("[startStep]"), 0);
        log.writeEntry(QStringLiteral("[endStep]"), steps - 1);
        log.writeCaptureMode(6);
        for (const LogRecord& r : list) {
            log.writeRecord(r);
        }
        if (!log.close()) {
            state.SkipWithError(qPrintable(log.lastError()));
            break;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        const long long after = residentMemory("VmHWM:");
        peak = std::max(peak, after);
        growth = std::max(growth, after - before);
    }
    setCounters(state, QFileInfo(file).size(), peak);
    // The process holds the benchmark's own records too; this is what the export added.
    state.counters["export_MB"] = benchmark::Counter(growth / 1e6);
}

void BM_ExcelExportFromCsv(benchmark::State& state)
{
    const int steps = int(state.range(0));
    QTemporaryDir dir;
    const QStringList sheets = writeCsvSheets(QDir(dir.path()), steps);
    const QString output = dir.filePath(QStringLiteral("export.xls"));
    std::vector<std::string> command{SKARNEL_XLS_EXPORT, output.toStdString()};
    for (const QString& sheet : sheets) {
        command.push_back(sheet.toStdString());
    }
    long long peak = 0;
    for (auto _ : state) {
        const Run run = runProgram(command);
        if (!run.ok) {
            state.SkipWithError(run.output.c_str());
            break;
        }
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakBytes);
    }
    setCounters(state, QFileInfo(output).size(), peak);
}

void BM_LibreOfficeFromCsv(benchmark::State& state)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        state.SkipWithError("LibreOffice is not installed (scripts/bench-packages.txt)");
        return;
    }
    const int steps = int(state.range(0));
    QTemporaryDir dir;
    const QStringList sheets = writeCsvSheets(QDir(dir.path()), steps);
    std::vector<std::string> command{
        soffice.toStdString(),
        "-env:UserInstallation=file://" + dir.filePath(QStringLiteral("profile")).toStdString(),
        "--headless",
        "--norestore",
        "--convert-to",
        "xls",
        "--outdir",
        dir.filePath(QStringLiteral("out")).toStdString()};
    for (const QString& sheet : sheets) {
        command.push_back(sheet.toStdString());
    }
    // The first start sets up the profile; that is not part of converting.
    runProgram(command);
    long long peak = 0;
    for (auto _ : state) {
        const Run run = runProgram(command);
        if (!run.ok) {
            state.SkipWithError(run.output.c_str());
            break;
        }
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakBytes);
    }
    qint64 size = 0;
    for (const QFileInfo& out :
         QDir(dir.filePath(QStringLiteral("out"))).entryInfoList(QDir::Files)) {
        size += out.size();
    }
    setCounters(state, size, peak);
}

void BM_XlwtWrite(benchmark::State& state)
{
    const int steps = int(state.range(0));
    QTemporaryDir dir;
    const QStringList sheets = writeCsvSheets(QDir(dir.path()), steps);
    const QString output = dir.filePath(QStringLiteral("xlwt.xls"));
    std::vector<std::string> command{"/usr/bin/python3", SKARNEL_XLWT_SCRIPT, output.toStdString()};
    for (const QString& sheet : sheets) {
        command.push_back(sheet.toStdString());
    }
    long long peak = 0;
    double scriptSeconds = 0;
    for (auto _ : state) {
        const Run run = runProgram(command);
        if (!run.ok) {
            state.SkipWithError(run.output.c_str());
            break;
        }
        state.SetIterationTime(run.seconds);
        // What the script timed itself: the writing, without the interpreter's start and the
        // reading of the CSV files.
        scriptSeconds = std::stod(run.output);
        peak = std::max(peak, run.peakBytes);
    }
    setCounters(state, QFileInfo(output).size(), peak);
    state.counters["writing_alone_ms"] = 1e3 * scriptSeconds;
}

}  // namespace

// Side by side per size: the export as a process, LibreOffice, xlwt; then the export in this
// process.
BENCHMARK(BM_ExcelExportFromCsv)
    ->Arg(1081)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_LibreOfficeFromCsv)
    ->Arg(1081)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_XlwtWrite)->Arg(1081)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExcelExportInProcess)
    ->Arg(1081)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_ExcelExportFromCsv)
    ->Arg(1440)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_LibreOfficeFromCsv)
    ->Arg(1440)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_XlwtWrite)->Arg(1440)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExcelExportInProcess)
    ->Arg(1440)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

BENCHMARK_MAIN();
