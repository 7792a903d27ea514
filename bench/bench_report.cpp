// A full project's settings report: the time to fill the page templates, and the time to print
// one self-contained page (style sheet and pictures inlined as data URLs, since wkhtmltopdf
// cannot read our "sensor:", "area:" and "qrc:" URLs) with our renderer and with wkhtmltopdf,
// the usual stand-alone HTML-to-PDF tool, side by side in the same run.
//
// Like is compared with like: both print as whole processes (skarnel-report-print, which
// prints one report and exits, against wkhtmltopdf), both with JavaScript off, on the same
// file, taking turns. Their ratio, ours over theirs, is the headline printed at the end with
// its goal, under 0.8, as met or missed; the "pdf_kib" counters give the size of what each
// wrote. The warm in-process print is timed on its own for reference.
//
// Measured on 17 Dec 2026 (Release, cores 6-7, load 4.7-7.5): 0.80x at main's 23dcd02, 0.80x,
// 0.86x and 0.83x with the panels' shadow unblurred (f5e38da). The blurred shadow reached both
// PDFs as about 1280 pictures of 4 by 4 or 1 by 1 pixels (all but 34 of the pictures in them),
// each encoded and its mask compressed on its own: the PDF shrank from 2.10 MB to 0.65 MB on
// both sides and our print, timed alone on the same page taking turns, from 1129 to 935 ms
// (medians of six), but wkhtmltopdf, also WebKit, gains as much, so the ratio stays. Of our
// print's time (perf, DWARF stacks) about a quarter decodes the report's pictures (50 PNG
// pictures, most of 500 by 500 pixels, 34 of them different), about a fifth puts them into the
// PDF (a JPEG of each and its alpha mask compressed), and about a fifth is the process's start
// and WebKit's set-up: nothing left that the other side does not do as well.
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QPainterPath>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include <benchmark/benchmark.h>

#include "areas/areatablemodel.h"
#include "areas/regionfactory.h"
#include "benchgoal.h"
#include "framework/parameterrecord.h"
#include "framework/settingscontainerwidget.h"
#include "framework/settingsdialog.h"
#include "sensor/kivdevice.h"
#include "storage/areainputmaptable.h"
#include "storage/reportbuilder.h"
#include "storage/reportresources.h"
#include "webprint/pdfgenerator.h"

namespace {

// Our print's time over wkhtmltopdf's, both as whole processes.
constexpr double kGoalRatio = 0.8;
constexpr int kAreas = 32;
constexpr int kInputs = 16;

const char kAreaParameters[] = R"([
    {"name": "Sensitivity", "widget_type": "spinbox", "title": {"en": "Detection mode"},
     "default_value": 0, "values": [{"min": 0}, {"max": 3}]},
    {"name": "Delay", "widget_type": "spinbox", "title": {"en": "Output delay"},
     "default_value": 0, "values": [{"min": 0}, {"max": 5000}]}
])";

const char kRegionParameters[] = R"([
    {"name": "OnDelay", "widget_type": "spinbox", "title": {"en": "On delay"},
     "default_value": 0, "values": [{"min": 0}, {"max": 5000}]},
    {"name": "Hysteresis", "widget_type": "spinbox", "title": {"en": "Hysteresis"},
     "default_value": 0, "values": [{"min": 0}, {"max": 300}]}
])";

class Map : public AreaInputMapTable
{
public:
    int count() const override { return kInputs; }
    int localArea(int input) const override { return 1 + input % (kAreas - 1); }
    int remoteArea(int input) const override { return localArea(input); }
};

/// A project as it stands without a sensor: identity and settings from the sensor profile.
struct Project
{
    Project()
    {
        device.loadInformation(
            "product_name,5=ZX-EMU-40:serial_number,5=40000001:"
            "firmware_version,5=2.0.0");
        QFile page(QStringLiteral(SKARNEL_PROFILES_DIR "/zx-emu-40.settings.json"));
        page.open(QIODevice::ReadOnly);
        settings.page()->setLanguage(QStringLiteral("en"));
        settings.setModel(QJsonDocument::fromJson(page.readAll()).array());
        // As a sensor's information leaves them: every setting shown, so the report's
        // parameter table is as long as it gets.
        for (const auto& record : settings.page()->records()) {
            record->setActive(true);
        }

        QPainterPath field;
        field.addEllipse(QPointF(), 10000, 10000);
        areas.setRegionFactory(&factory);
        areas.setFieldOfView(field);
        areas.setMaxRange(10000);
        areas.setParametersModel(QJsonDocument::fromJson(kAreaParameters).array());
        areas.setRegionParametersModel(QJsonDocument::fromJson(kRegionParameters).array());
        areas.setRegionCount(2);
        areas.setItemCount(kAreas);
        for (int row = 0; row < kAreas; ++row) {
            const int far = 1500 + 50 * row;
            areas.setLocalContent(
                row, QStringLiteral("Area=%1|Sensitivity=1|Delay=%2\n"
                                    "Type=2:Id=0:OnDelay=300:Points=500,%3|500,1000|-500,1000|"
                                    "-500,%3\n"
                                    "Type=3:Id=1:OnDelay=200:Points=-500,1000|-1500,1000|-1000,%3")
                         .arg(row)
                         .arg(row * 10)
                         .arg(far));
        }
    }

    ReportSources sources()
    {
        ReportSources result;
        result.sensor = &device;
        result.areas = &areas;
        result.settings = &settings;
        result.areaInputMap = &map;
        result.sensorImage = [](const QString&) {
            return QStringLiteral(":/OperationProgress/unknown");
        };
        result.supportAreaInputMap = true;
        result.applicationRevision = QStringLiteral("3335");
        return result;
    }

    KivDevice device;
    SettingsDialog settings;
    RegionFactory factory;
    AreaTableModel areas;
    Map map;
};

Project& project()
{
    static Project instance;
    return instance;
}

// Ours over wkhtmltopdf's time, from the paired run; 0 until it ran.
double g_processRatio = 0;

QTemporaryDir& scratch()
{
    static QTemporaryDir directory;
    return directory;
}

QString dataUrl(const QByteArray& png)
{
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

QByteArray pngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    image.save(&buffer, "PNG");
    return bytes;
}

/// The whole report as one file that needs nothing but itself.
QString selfContainedPage()
{
    static const QString path = [] {
        initReportResources();
        ReportBuilder builder(ReportBuilder::Copy::Edited);
        QString html = builder.reportHtml(project().sources());
        QFile css(QStringLiteral(":/FileAreaManager/templates/main_css"));
        css.open(QIODevice::ReadOnly);
        html.replace(QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" "
                                    "href=\"qrc:/FileAreaManager/templates/main_css\">"),
                     QStringLiteral("<style>") + QString::fromUtf8(css.readAll()) +
                         QStringLiteral("</style>"));
        QFile logo(QStringLiteral(":/FileAreaManager/logo"));
        logo.open(QIODevice::ReadOnly);
        html.replace(QStringLiteral("\"qrc:/FileAreaManager/logo\""),
                     QLatin1Char('"') + dataUrl(logo.readAll()) + QLatin1Char('"'));
        const QHash<QString, QImage> images = builder.reportImages(project().sources());
        for (auto it = images.constBegin(); it != images.constEnd(); ++it) {
            html.replace(QLatin1Char('"') + it.key() + QLatin1Char('"'),
                         QLatin1Char('"') + dataUrl(pngOf(it.value())) + QLatin1Char('"'));
        }
        const QString file = scratch().filePath(QStringLiteral("report.html"));
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write(html.toUtf8());
        return file;
    }();
    return path;
}

void BM_ReportTemplates(benchmark::State& state)
{
    ReportBuilder builder(ReportBuilder::Copy::Edited);
    const ReportSources sources = project().sources();
    for (auto _ : state) {
        benchmark::DoNotOptimize(builder.reportHtml(sources));
    }
}
BENCHMARK(BM_ReportTemplates)->Unit(benchmark::kMillisecond);

/// Runs `program` to its end; its wall time in seconds, or a negative number when it failed.
double runProcess(const QString& program, const QStringList& arguments)
{
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        return -1;
    }
    return double(timer.nsecsElapsed()) * 1e-9;
}

// Each iteration prints the report once with each program, one right after the other, so
// that the machine's load at the moment weighs on both alike; the ratio of the summed times
// is the headline.
void BM_PrintReportProcesses(benchmark::State& state)
{
    const QString theirs = QStandardPaths::findExecutable(QStringLiteral("wkhtmltopdf"));
    if (theirs.isEmpty()) {
        state.SkipWithError("wkhtmltopdf is not installed");
        return;
    }
    const QString page = selfContainedPage();
    const QString ourPdf = scratch().filePath(QStringLiteral("ours-process.pdf"));
    const QString theirPdf = scratch().filePath(QStringLiteral("wkhtmltopdf.pdf"));
    // Our side runs no scripts; without --disable-javascript wkhtmltopdf would also wait
    // 200 ms for them.
    const QStringList theirArguments{"-q",          "--disable-javascript",
                                     "--page-size", "A4",
                                     "-T",          "0",
                                     "-B",          "0",
                                     "-L",          "0",
                                     "-R",          "0",
                                     page,          theirPdf};
    double oursSeconds = 0;
    double theirsSeconds = 0;
    for (auto _ : state) {
        const double ours = runProcess(QStringLiteral(SKARNEL_REPORT_PRINT), {page, ourPdf});
        const double wk = runProcess(theirs, theirArguments);
        if (ours < 0 || wk < 0) {
            state.SkipWithError(ours < 0 ? "our print failed" : "wkhtmltopdf failed");
            return;
        }
        oursSeconds += ours;
        theirsSeconds += wk;
    }
    const double n = double(qMax<qint64>(1, state.iterations()));
    state.counters["ours_ms"] = 1000 * oursSeconds / n;
    state.counters["wkhtmltopdf_ms"] = 1000 * theirsSeconds / n;
    state.counters["ours_over_wkhtmltopdf"] = theirsSeconds > 0 ? oursSeconds / theirsSeconds : 0;
    state.counters["ours_pdf_kib"] = double(QFileInfo(ourPdf).size()) / 1024.0;
    state.counters["wkhtmltopdf_pdf_kib"] = double(QFileInfo(theirPdf).size()) / 1024.0;
    g_processRatio = theirsSeconds > 0 ? oursSeconds / theirsSeconds : 0;
}
BENCHMARK(BM_PrintReportProcesses)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PrintReport_PDFGenerator(benchmark::State& state)
{
    QFile file(selfContainedPage());
    file.open(QIODevice::ReadOnly);
    const QString html = QString::fromUtf8(file.readAll());
    PDFGenerator generator;
    generator.setFilename(scratch().filePath(QStringLiteral("ours.pdf")));
    for (auto _ : state) {
        if (!generator.generate(html)) {
            state.SkipWithError("the report was not printed");
            break;
        }
    }
}
BENCHMARK(BM_PrintReport_PDFGenerator)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (g_processRatio > 0) {
        tellUnder("report print, whole processes, ours over wkhtmltopdf's time", g_processRatio,
                  kGoalRatio, "x");
    }
    benchmark::Shutdown();
    return 0;
}
