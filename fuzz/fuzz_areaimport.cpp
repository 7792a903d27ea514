// Arbitrary files opened and imported the way a user does it, through the project file manager
// into the area table and the area input map, with the region and area parameter models a
// sensor profile gives: ".arax" projects (opened or imported), old ".ara" projects, the sibling
// tool's ".zar" areas and ".xml" exports. No crash, no undefined behaviour; a file that is
// refused changes nothing; one that is taken leaves every row with its own number and every
// point within the sensor's range, and saved as a project and opened again gives the same
// areas. (The settings page stays out: its script engine keeps what it allocates where the leak
// check cannot see it, so a page kept across inputs reads as leaking; settings texts have a
// target of their own.)
//
// The first byte holds the settings: bits 0 and 1 pick the file type, bit 2 opens instead of
// importing (only projects open). One project serves every input: building its file handlers
// took most of the time. Each input finds it as a freshly opened project.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "areafixtures.h"
#include "areas/areaobject.h"
#include "areas/areatablemodel.h"
#include "areas/regionfactory.h"
#include "areas/regionobject.h"
#include "sensor/kivdevice.h"
#include "silentuserdialogs.h"
#include "storage/areainputmapcontent.h"
#include "storage/fileareamanager.h"
#include "storage/fileareamanagerdelegate.h"
#include "storage/projectfilecodec.h"

namespace {

const char* const kSuffixes[] = {"arax", "ara", "zar", "xml"};
constexpr int kRows = 4;
constexpr int kRegions = 3;
constexpr double kMaxRange = 6000;

const QByteArray kInformation =
    "product_name,5=ZX-EMU-40:front_step,2=10E:num_steps,2=2D0:first_step,2=000:"
    "last_step,2=21C:max_range,2=1770:range_resolution,2=1:field_of_view,2=10E:"
    "supports_detached,1=1:max_areas,1=4:max_regions,1=4";

void check(bool condition, int line = __builtin_LINE())
{
    if (!condition) {
        fprintf(stderr, "check failed on line %d\n", line);
        abort();
    }
}

/// An area input map kept as text, as the panel keeps it.
class TextAreaInputMap : public QObject, public AreaInputMapContent
{
public:
    QString content() const override { return local; }
    void setContent(const QString& content, const QStringList&) override
    {
        local = content.trimmed();
    }
    void cleanSettings() override { remote = local; }
    QObject* contentObject() override { return this; }

    QString local = QStringLiteral("Input0=1\nInput1=2");
    QString remote;
};

/// A shell that takes every product.
class AcceptingDelegate : public FileAreaManagerDelegate
{
public:
    bool isSensorSupported(QString) override { return true; }
    bool isSensorActive(QString) override { return true; }
    bool isSensorAllowed(QString) override { return true; }
    void initInterfaceForProduct(QString) override {}
    void initInterfaceForArea(bool) override {}
    void fileLoaded(QString) override {}
    void initInterfaceDetached(bool) override {}
};

/// The models of one project, wired to a file manager as the shell wires them.
struct Project
{
    Project()
    {
        device.loadInformation(kInformation);
        areas.setRegionFactory(&factory);
        areas.setFieldOfView(squareField(kMaxRange));
        areas.setMaxRange(kMaxRange);
        areas.setParametersModel(jsonArray(kAreaParameters));
        areas.setRegionParametersModel(jsonArray(kRegionParameters));
        areas.setRegionCount(kRegions);
        areas.setItemCount(kRows);
        baseline = areas.localContent();
        manager.setDialogs(&dialogs);
        manager.setSensor(&device);
        manager.setAreaModel(&areas);
        manager.setAreaInputMapModel(&map);
        manager.setDelegate(&delegate);
    }

    /// Back to the state right after construction, as if a project had just been opened.
    void reset()
    {
        areas.setLocalContent(baseline);
        areas.setRemoteContent(baseline);
        areas.cleanAreas();
        areas.resetUndoState();
        map.local = QStringLiteral("Input0=1\nInput1=2");
        map.remote = map.local;
        manager.resetFilename();
    }

    QStringList state() const
    {
        return {areas.localContent(),
                areas.remoteContent(),
                QString::number(areas.rowCount()),
                QString::number(areas.regionCount()),
                map.local,
                map.remote};
    }

    SilentUserDialogs dialogs;
    KivDevice device;
    RegionFactory factory;
    AreaTableModel areas;
    TextAreaInputMap map;
    AcceptingDelegate delegate;
    FileAreaManager manager;
    QString baseline;
};

void checkRows(const AreaTableModel& areas)
{
    check(areas.rowCount() == kRows);
    for (int row = 0; row < areas.rowCount(); ++row) {
        const QSharedPointer<AreaObject> area = areas.localArea(row);
        check(area && area->id() == row);
        for (const auto& entry : *area) {
            const auto* region = qobject_cast<const RegionObject*>(entry.data());
            for (const QPoint& point : region->points()) {
                check(std::abs(point.x()) <= kMaxRange && std::abs(point.y()) <= kMaxRange);
            }
        }
    }
}

QTemporaryDir* folder = nullptr;
Project* project = nullptr;

void tearDown()
{
    delete project;
    project = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

}  // namespace

// The report handler among the file handlers sets up WebKit, which keeps allocations for the
// whole process; with the fast unwinder only the library tells them from ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libQt5WebKit.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    // Kept for the whole run and never destroyed: the offscreen platform frees nothing at exit.
    static QApplication* application = new QApplication(*argc, *argv);
    Q_UNUSED(application)
    // In memory where there is a memory file system: every input writes two files.
    static QTemporaryDir dir(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                 ? QStringLiteral("/dev/shm/fuzz_areaimport-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/fuzz_areaimport-XXXXXX"));
    folder = &dir;
    project = new Project;
    std::atexit(tearDown);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) {
        return 0;
    }
    const QString suffix = QString::fromLatin1(kSuffixes[data[0] & 3]);
    const bool open = (data[0] & 4) != 0;
    const QString path = QDir(folder->path()).filePath(QStringLiteral("input.") + suffix);
    if (!writeFile(path, QByteArray(reinterpret_cast<const char*>(data) + 1, int(size - 1)))) {
        return 0;
    }

    project->reset();
    const QStringList before = project->state();
    const bool taken =
        open ? project->manager.openProject(path) : project->manager.importProject(path);
    if (!taken) {
        check(project->state() == before);
        return 0;
    }
    checkRows(project->areas);

    // What was taken is a project like any other: written as a project and opened again, it is
    // the same. (Written by the file codec: the project writer needs the settings page.)
    const QString saved = QDir(folder->path()).filePath(QStringLiteral("saved.arax"));
    const QString areas = project->areas.localContent();
    ProjectFileContent content;
    content.productName = QStringLiteral("ZX-EMU-40");
    content.areaInputMap = project->map.content();
    content.areas = areas;
    check(writeFile(saved, ProjectFileCodec::encode(ProjectFileCodec::compose(content))));
    check(project->manager.openProject(saved));
    check(project->areas.localContent() == areas);
    checkRows(project->areas);
    return 0;
}
