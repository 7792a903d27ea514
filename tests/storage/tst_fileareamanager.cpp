#include <QAbstractButton>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "projectfixture.h"
#include "storage/araxprojectmanager.h"
#include "storage/commandgenerator.h"
#include "storage/projectfilecodec.h"
#include "support/filesizelimit.h"
#include "support/scriptedconnection.h"
#include "support/swappedname.h"

using AreaTableFixture::polygonArea;
using AreaTableFixture::squareArea;
using ProjectFixture::readFile;
using ProjectFixture::reclosed;
using ProjectFixture::writeFile;

namespace {

const QString kSaved = QStringLiteral("Project is saved successfully.");
const QString kNotSaved = QStringLiteral("Project could not be saved");
const QString kNotValid = QStringLiteral("The project file is not valid.");
const QString kChecksumWrong = QStringLiteral(
    "Its checksum is missing or does not match its content: the file was changed "
    "or damaged after it was saved.");

enum Damage
{
    WrongChecksum,
    MissingFile,
    UnservedSuffix,
    NoSensorModel,
    SpacesAroundSeparator,
    NotSupported,
    NotAllowed,
    NoDelegate
};

}  // namespace

class TestFileAreaManager : public QObject
{
    Q_OBJECT

private slots:
    void saveThenOpenRestoresProject_data();
    void saveThenOpenRestoresProject();
    void commandSectionOnlyWhenAsked_data();
    void commandSectionOnlyWhenAsked();
    void openRefused_data();
    void openRefused();
    void informationCheck_data();
    void informationCheck();
    void openWithoutRowsAppliesSettingsAndMap();
    void openWhileConnectedKeepsSensorState();
    void importAppliesLocalEdits();
    void importWithoutInformation_data();
    void importWithoutInformation();
    void importRefused_data();
    void importRefused();
    void saveFailureKeepsOldFile_data();
    void saveFailureKeepsOldFile();
    void exportOutcome_data();
    void exportOutcome();
    void filename();
    void largeProjectIsReadAsideUnderTheOverlay_data();
    void largeProjectIsReadAsideUnderTheOverlay();
    void nameSwappedForAPipeNeverHoldsTheOpen();

private:
    QString savedProject(Project& project, const QString& name);
    QTemporaryDir m_dir;
};

QString TestFileAreaManager::savedProject(Project& project, const QString& name)
{
    const QString path = m_dir.filePath(name);
    project.edit(QStringLiteral("a=7\nb=seven\nc=1"), 2, squareArea(2), QStringLiteral("In=3"));
    if (!project.manager.saveProject(path)) {
        return QString();
    }
    return path;
}

void TestFileAreaManager::saveThenOpenRestoresProject_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("perArea");
    QTest::addColumn<QStringList>("calls");

    QTest::newRow("arax") << "round.arax" << false
                          << QStringList{"supported ZX-EMU-40", "allowed ZX-EMU-40",
                                         "product ZX-EMU-40",   "per area false",
                                         "detached true",       "loaded ZX-EMU-40"};
    QTest::newRow("arx, settings per area")
        << "ROUND.ARX" << true
        << QStringList{"supported ZX-EMU-40", "allowed ZX-EMU-40", "product ZX-EMU-40",
                       "per area true",       "detached true",     "loaded ZX-EMU-40"};
}

void TestFileAreaManager::saveThenOpenRestoresProject()
{
    QFETCH(QString, name);
    QFETCH(bool, perArea);
    QFETCH(QStringList, calls);
    Project project;
    project.areas.setLocalParameterGlobal(perArea);
    project.edit(QStringLiteral("a=12\nb=twelve\nc=1"), 2, squareArea(2), QStringLiteral("In=4"));
    project.areas.setLocalContent(3, polygonArea(3));
    const QString path = m_dir.filePath(name);
    QSignalSpy renamed(&project.manager, &FileAreaManager::filenameChanged);
    QVERIFY(project.areas.hasChangedAreas());
    QVERIFY(project.settingsChanged());

    QVERIFY(project.manager.saveProject(path));
    QCOMPARE(project.messages(), QStringList{kSaved});
    QCOMPARE(project.manager.filename(), path);
    QCOMPARE(renamed.count(), 1);
    // Without a sensor the saved state is the reference for later changes.
    QVERIFY(!project.areas.hasChangedAreas());
    QVERIFY(!project.settingsChanged());
    const QStringList saved = project.state();
    const QByteArray bytes = readFile(path);

    project.edit(QStringLiteral("a=1\nb=one\nc=0"), 2, polygonArea(2), QStringLiteral("In=9"));
    project.areas.setLocalContent(3, squareArea(3));
    project.manager.resetFilename();

    QVERIFY(project.manager.openProject(path));
    QCOMPARE(project.delegate.calls, calls);
    QCOMPARE(project.manager.filename(), path);
    // A save leaves the map's reference alone; an open without a sensor sets it.
    QCOMPARE(project.state().mid(0, 6), saved.mid(0, 6));
    QCOMPARE(project.map.remote, project.map.local);
    QVERIFY(project.map.lastExceptions.isEmpty());
    QVERIFY(!project.areas.canUndo(2));

    // Written again, the opened project gives the same bytes.
    const QString again = m_dir.filePath(QStringLiteral("again.") + QFileInfo(name).suffix());
    QVERIFY(project.manager.saveProject(again));
    QCOMPARE(readFile(again), bytes);
}

void TestFileAreaManager::commandSectionOnlyWhenAsked_data()
{
    QTest::addColumn<bool>("asked");
    QTest::newRow("asked") << true;
    QTest::newRow("not asked") << false;
}

void TestFileAreaManager::commandSectionOnlyWhenAsked()
{
    QFETCH(bool, asked);
    Project project;
    project.manager.setCommandContentSupport(asked);
    project.edit(QStringLiteral("a=4"), 2, squareArea(2), QStringLiteral("In=2"));
    const QString path = m_dir.filePath(QStringLiteral("command.arax"));
    QVERIFY(project.manager.saveProject(path));

    AraxProjectManager reader;
    ProjectSections sections;
    QCOMPARE(reader.read(path, sections), ProjectManager::NoError);
    CommandGenerator generator;
    generator.setSensor(&project.device);
    generator.setAreaModel(&project.areas);
    generator.setSettingModel(&project.settings);
    const QString script = QString::fromLatin1(generator.generate());
    QCOMPARE(sections.command.join(QLatin1Char('\n')), asked ? script : QString());
    QCOMPARE(readFile(path).contains("\n[Command]\n"), asked);
    // One empty line before the checksum header, after the script or after the areas.
    const QString beforeChecksum = asked ? script : project.areas.localContent() + '\n';
    QVERIFY(readFile(path).contains(beforeChecksum.toUtf8() + "\n[Checksum]\n"));
}

void TestFileAreaManager::openRefused_data()
{
    QTest::addColumn<int>("damage");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("calls");

    // The box said the file was not valid and nothing of why.
    QTest::newRow("wrong checksum")
        << int(WrongChecksum) << QStringList{kNotValid} << QStringList();
    QTest::newRow("missing file") << int(MissingFile) << QStringList() << QStringList();
    // Passed over without a word, the open looked as if it had not been asked for.
    QTest::newRow("suffix no opener serves")
        << int(UnservedSuffix) << QStringList{kNotValid} << QStringList();
    QTest::newRow("no sensor model") << int(NoSensorModel) << QStringList() << QStringList();
    QTest::newRow("spaces around the separator")
        << int(SpacesAroundSeparator) << QStringList() << QStringList();
    QTest::newRow("product not supported")
        << int(NotSupported) << QStringList() << QStringList{"supported ZX-EMU-40"};
    QTest::newRow("other sensor connected")
        << int(NotAllowed) << QStringList()
        << QStringList{"supported ZX-EMU-40", "allowed ZX-EMU-40"};
    QTest::newRow("no delegate") << int(NoDelegate) << QStringList() << QStringList();
}

void TestFileAreaManager::openRefused()
{
    QFETCH(int, damage);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, calls);
    Project writer;
    QString path = savedProject(writer, QStringLiteral("refused.arax"));
    QVERIFY(!path.isEmpty());
    QByteArray bytes = readFile(path);

    Project project;
    project.edit(QStringLiteral("a=3"), 1, polygonArea(1), QStringLiteral("In=1"));
    project.manager.setFilename(QStringLiteral("/previous.arax"));
    switch (damage) {
        case WrongChecksum:
            bytes.replace("a=7", "a=8");
            break;
        case MissingFile:
            path = m_dir.filePath(QStringLiteral("nowhere.arax"));
            break;
        case UnservedSuffix:
            path = m_dir.filePath(QStringLiteral("refused.ara"));
            break;
        case NoSensorModel:
            bytes = reclosed(bytes.replace("Sensor_model=", "Sensor_mode="));
            break;
        case SpacesAroundSeparator:
            bytes = reclosed(bytes.replace("Sensor_model=", "Sensor_model = "));
            break;
        case NotSupported:
            project.delegate.supported = false;
            break;
        case NotAllowed:
            project.delegate.allowed = false;
            break;
        case NoDelegate:
            project.manager.setDelegate(nullptr);
            break;
    }
    if (damage != MissingFile) {
        QVERIFY(writeFile(path, bytes));
    }
    const QStringList before = project.state();

    QVERIFY(!project.manager.openProject(path));
    QCOMPARE(project.messages(), messages);
    for (const ScriptedUserDialogs::Request& request : project.dialogs.requests()) {
        QCOMPARE(request.informativeText, damage == WrongChecksum ? kChecksumWrong
                                          : damage == UnservedSuffix
                                              ? QStringLiteral("Its name does not end in .arax or "
                                                               ".arx, as a project's does: it was "
                                                               "not read.")
                                              : QString());
    }
    QCOMPARE(project.delegate.calls, calls);
    QCOMPARE(project.state(), before);
    QCOMPARE(project.manager.filename(), QStringLiteral("/previous.arax"));
}

void TestFileAreaManager::informationCheck_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("calls");

    const QStringList openedKiv{"supported KIV-64PT-07", "allowed KIV-64PT-07",
                                "product KIV-64PT-07"};
    QTest::newRow("colon separator") << QStringList{"Sensor_model:KIV-64PT-07"} << true
                                     << openedKiv + QStringList{"loaded KIV-64PT-07"};
    QTest::newRow("product in upper case") << QStringList{"Sensor_model=kiv-64pt-07"} << true
                                           << openedKiv + QStringList{"loaded KIV-64PT-07"};
    QTest::newRow("per area trimmed and any case")
        << QStringList{"Sensor_model=KIV-64PT-07", "Settings_per_area= TRUE "} << true
        << openedKiv + QStringList{"per area true", "loaded KIV-64PT-07"};
    QTest::newRow("per area yes is false")
        << QStringList{"Settings_per_area=yes", "Sensor_model=KIV-64PT-07"} << true
        << openedKiv + QStringList{"per area false", "loaded KIV-64PT-07"};
    QTest::newRow("detached after per area")
        << QStringList{"Supports_detached=true", "Sensor_model=KIV-64PT-07",
                       "Settings_per_area=false"}
        << true << openedKiv + QStringList{"per area false", "detached true", "loaded KIV-64PT-07"};
    QTest::newRow("later line overrides")
        << QStringList{"Sensor_model=A", "Sensor_model=KIV-64PT-07"} << true
        << openedKiv + QStringList{"loaded KIV-64PT-07"};
    QTest::newRow("three parts ignored")
        << QStringList{"Sensor_model=KIV-64PT-07", "Sensor_model=B=C"} << true
        << openedKiv + QStringList{"loaded KIV-64PT-07"};
    QTest::newRow("empty parts dropped") << QStringList{"Sensor_model==KIV-64PT-07"} << true
                                         << openedKiv + QStringList{"loaded KIV-64PT-07"};
    QTest::newRow("key case matters")
        << QStringList{"sensor_model=KIV-64PT-07"} << false << QStringList();
    QTest::newRow("spaces around separator")
        << QStringList{"Sensor_model = KIV-64PT-07"} << false << QStringList();
    QTest::newRow("no lines") << QStringList() << false << QStringList();
    // Saved before any model was chosen, it was refused as a project of an unknown model.
    QTest::newRow("saved without a model: the window's model")
        << QStringList{"Sensor_model=Not set", "Settings_per_area=true", "Supports_detached=false"}
        << true << QStringList{"per area true", "detached false"};
}

void TestFileAreaManager::informationCheck()
{
    QFETCH(QStringList, lines);
    QFETCH(bool, accepted);
    QFETCH(QStringList, calls);
    Project project;
    QCOMPARE(project.manager.checkOpenInformation(lines), accepted);
    QCOMPARE(project.delegate.calls, calls);
}

void TestFileAreaManager::openWithoutRowsAppliesSettingsAndMap()
{
    Project writer;
    const QString path = savedProject(writer, QStringLiteral("norows.arax"));
    QVERIFY(!path.isEmpty());

    Project project(0);
    QVERIFY(project.manager.openProject(path));
    QCOMPARE(project.areas.rowCount(), 0);
    QCOMPARE(project.settings.content(), writer.settings.content());
    QCOMPARE(project.map.local, QStringLiteral("In=3"));
}

void TestFileAreaManager::openWhileConnectedKeepsSensorState()
{
    Project writer(4, 2);
    const QString path = savedProject(writer, QStringLiteral("connected.arax"));
    QVERIFY(!path.isEmpty());

    Project project(4, 1);
    ScriptedConnection link;
    QVERIFY(link.open("scripted", 0));
    project.device.setConnection(&link);
    const QStringList remote{project.areas.remoteContent(), project.map.remote};

    QVERIFY(project.manager.openProject(path));
    // The connected sensor's region count stays in force; its copies stay the reference.
    QCOMPARE(project.areas.localArea(0)->size(), 1);
    QCOMPARE(project.areas.regionCount(), 1);
    QCOMPARE(QStringList({project.areas.remoteContent(), project.map.remote}), remote);
    QVERIFY(project.areas.hasChangedAreas());
    QVERIFY(project.settingsChanged());

    QVERIFY(project.manager.saveProject(m_dir.filePath(QStringLiteral("connected2.arax"))));
    QVERIFY(project.areas.hasChangedAreas());
    QVERIFY(project.settingsChanged());
    project.device.removeConnection();
}

void TestFileAreaManager::importAppliesLocalEdits()
{
    Project writer;
    const QString path = savedProject(writer, QStringLiteral("import.arax"));
    QVERIFY(!path.isEmpty());

    Project project;
    project.manager.setFilename(QStringLiteral("/current.arax"));
    const QString remote = project.areas.remoteContent();

    QVERIFY(project.manager.importProject(path));
    // The file's choice of area settings comes with it: an import used to leave the project's
    // own, and the next save wrote the areas otherwise than the file had them.
    QCOMPARE(project.delegate.calls,
             QStringList({"active ZX-EMU-40", "loaded ZX-EMU-40", "per area false"}));
    QCOMPARE(project.areas.localContent(), writer.areas.localContent());
    QCOMPARE(project.settings.content(), writer.settings.content());
    QCOMPARE(project.map.local, QStringLiteral("In=3"));
    // An import is a local edit: the references, the history and the file name stay.
    QCOMPARE(project.areas.remoteContent(), remote);
    QVERIFY(project.areas.isAreaChanged(2));
    QVERIFY(project.settingsChanged());
    QVERIFY(project.map.remote.isEmpty());
    QCOMPARE(project.manager.filename(), QStringLiteral("/current.arax"));
    QVERIFY(project.messages().isEmpty());
}

namespace {

// A format without [Information] that delivers fixed area lines.
class AreaLinesReader : public ProjectManager
{
public:
    AreaLinesReader(const QString& extension, const QStringList& areas)
        : m_extension(extension)
        , m_areas(areas)
    {}
    QStringList extensions() const override { return {m_extension}; }
    OperationError read(const QString&, ProjectSections& sections) override
    {
        sections.areas += m_areas;
        return NoError;
    }

private:
    QString m_extension;
    QStringList m_areas;
};

}  // namespace

void TestFileAreaManager::importWithoutInformation_data()
{
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QStringList>("areas");

    // Line by line, with the empty line between areas.
    // Suffixes no real handler serves, so the stand-in reader is the one chosen.
    QTest::newRow("old project file")
        << "oldlines"
        << (squareArea(0).split('\n') + QStringList{QString()} + polygonArea(1).split('\n') +
            QStringList{QString()} + squareArea(2).split('\n'));
    // An XML import (one entry per area, joined by the table's own separator) goes through the
    // real XML handler, which serves that suffix first; tst_projectimports covers it.
}

void TestFileAreaManager::importWithoutInformation()
{
    QFETCH(QString, extension);
    QFETCH(QStringList, areas);
    Project project;
    auto* reader = new AreaLinesReader(extension, areas);
    reader->setParent(&project.manager);
    project.manager.registerHandler(reader, FileAreaManager::ImportOperation);

    Project expected;
    expected.areas.setLocalContent(0, squareArea(0));
    expected.areas.setLocalContent(1, polygonArea(1));
    expected.areas.setLocalContent(2, squareArea(2));

    QVERIFY(
        project.manager.importProject(m_dir.filePath(QStringLiteral("a.") + extension.toUpper())));
    QVERIFY(project.delegate.calls.isEmpty());
    QCOMPARE(project.areas.localContent(), expected.areas.localContent());
    QVERIFY(project.areas.isAreaChanged(1));
}

void TestFileAreaManager::importRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<bool>("active");
    QTest::addColumn<QStringList>("messages");

    // A refused file used to be reported as imported.
    QTest::newRow("product not active") << "a.arax" << false << false << QStringList();
    QTest::newRow("wrong checksum") << "b.arax" << true << true << QStringList{kNotValid};
    QTest::newRow("suffix no importer serves")
        << "c.txt" << false << true << QStringList{kNotValid};
}

void TestFileAreaManager::importRefused()
{
    QFETCH(QString, name);
    QFETCH(bool, damaged);
    QFETCH(bool, active);
    QFETCH(QStringList, messages);
    Project writer;
    const QString saved = savedProject(writer, QStringLiteral("source.arax"));
    QVERIFY(!saved.isEmpty());
    QByteArray bytes = readFile(saved);
    if (damaged) {
        bytes.replace("In=3", "In=4");
    }
    const QString path = m_dir.filePath(name);
    QVERIFY(writeFile(path, bytes));

    Project project;
    project.delegate.active = active;
    const QStringList before = project.state();
    QVERIFY(!project.manager.importProject(path));
    QCOMPARE(project.state(), before);
    QCOMPARE(project.messages(), messages);
}

void TestFileAreaManager::saveFailureKeepsOldFile_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<qint64>("sizeLimit");
    QTest::addColumn<bool>("withMap");

    QTest::newRow("parent is a file") << "blocker/p.arax" << qint64(-1) << true;
    // A write cut short was committed all the same, replacing the project with its head.
    QTest::newRow("write cut by the file-size limit") << "old.arax" << qint64(64) << true;
    QTest::newRow("area input map missing") << "old.arax" << qint64(-1) << false;
    QTest::newRow("suffix no saver serves") << "old.pdf" << qint64(-1) << true;
}

void TestFileAreaManager::saveFailureKeepsOldFile()
{
    QFETCH(QString, target);
    QFETCH(qint64, sizeLimit);
    QFETCH(bool, withMap);
    QTemporaryDir dir;
    const QByteArray old = "old project, longer than nothing\n";
    QVERIFY(writeFile(dir.filePath(QStringLiteral("blocker")), old));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("old.arax")), old));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("old.pdf")), old));
    const QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);

    Project project;
    if (!withMap) {
        project.manager.setAreaInputMapModel(nullptr);
    }
    project.edit(QStringLiteral("a=9"), 2, squareArea(2), QStringLiteral("In=5"));
    project.manager.setFilename(QStringLiteral("/previous.arax"));
    const QStringList before = project.state();

    bool saved = true;
    {
        std::unique_ptr<FileSizeLimit> limit;
        if (sizeLimit >= 0) {
            limit.reset(new FileSizeLimit(rlim_t(sizeLimit)));
        }
        saved = project.manager.saveProject(dir.filePath(target));
    }
    QVERIFY(!saved);
    QCOMPARE(project.messages(), QStringList{kNotSaved});
    QCOMPARE(project.manager.filename(), QStringLiteral("/previous.arax"));
    QCOMPARE(project.state(), before);
    // The previous files survive and nothing is left behind beside them.
    for (const QString& file : files) {
        QCOMPARE(readFile(dir.filePath(file)), old);
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), files);
}

namespace {

class ExportStub : public ProjectManager
{
public:
    explicit ExportStub(OperationError result)
        : m_result(result)
    {}
    // A suffix no real handler serves, so this stub is the one chosen.
    QString description() const override { return QStringLiteral("Stub Export"); }
    QStringList extensions() const override { return {QStringLiteral("stubexport")}; }
    OperationError write(const QString& path) override
    {
        written = path;
        return m_result;
    }
    QString written;

private:
    OperationError m_result;
};

}  // namespace

void TestFileAreaManager::exportOutcome_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("exported");
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("written") << int(ProjectManager::NoError) << true
                             << QStringList{"Project is exported successfully."};
    QTest::newRow("no access") << int(ProjectManager::FileAccessError) << false
                               << QStringList{"Project could not be exported"};
    QTest::newRow("other error is silent")
        << int(ProjectManager::CorruptedContentError) << false << QStringList();
    QTest::newRow("no exporter") << -1 << false << QStringList{"Project could not be exported"};
}

void TestFileAreaManager::exportOutcome()
{
    QFETCH(int, result);
    QFETCH(bool, exported);
    QFETCH(QStringList, messages);
    Project project;
    project.manager.setFilename(QStringLiteral("/current.arax"));
    ExportStub* stub = nullptr;
    if (result >= 0) {
        stub = new ExportStub(ProjectManager::OperationError(result));
        stub->setParent(&project.manager);
        project.manager.registerHandler(stub, FileAreaManager::ExportOperation);
    }
    // The PDF report is registered already; the stub stands for another exporter.
    const QString path = m_dir.filePath(QStringLiteral("report.STUBEXPORT"));
    QCOMPARE(project.manager.exportProject(path), exported);
    QCOMPARE(project.messages(), messages);
    QCOMPARE(project.manager.filename(), QStringLiteral("/current.arax"));
    if (stub) {
        QCOMPARE(stub->written, path);
        // A handler registered late still receives the sources given before.
        QCOMPARE(stub->applicationRevision(), QStringLiteral("3335"));
    }
}

void TestFileAreaManager::filename()
{
    FileAreaManager manager;
    QSignalSpy changed(&manager, &FileAreaManager::filenameChanged);
    QCOMPARE(manager.filename(), QStringLiteral("*"));
    QVERIFY(!manager.hasFilename());
    manager.setFilename(QStringLiteral("/a.arax"));
    manager.setFilename(QStringLiteral("/a.arax"));
    QVERIFY(manager.hasFilename());
    manager.resetFilename();
    manager.resetFilename();
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(1).at(0).toString(), QStringLiteral("*"));
    QVERIFY(!manager.hasFilename());
}

void TestFileAreaManager::largeProjectIsReadAsideUnderTheOverlay_data()
{
    QTest::addColumn<bool>("cancel");

    QTest::newRow("read to its end") << false;
    QTest::newRow("cancelled") << true;
}

// A project of tens of megabytes was read and parsed on the interface thread: the window stood
// still for seconds, with no overlay and no way to give up.
void TestFileAreaManager::largeProjectIsReadAsideUnderTheOverlay()
{
    QFETCH(bool, cancel);
    // Six megabytes of the sensor's command script, which an open reads and never applies.
    ProjectFileContent content;
    content.productName = QStringLiteral("ZX-EMU-40");
    content.applicationVersion = QStringLiteral("3.4.1");
    content.settings = QStringLiteral("a=9\nb=nine\nc=1");
    content.areaInputMap = QStringLiteral("In=9");
    content.areas = QStringLiteral("Area=1\nType=3:Id=0:Points=0,1000|1000,1000|0,2000");
    content.command = QStringLiteral("sCMD0000000000000000000000000000000000000000000000\n")
                          .repeated(6 * 1024 * 1024 / 51);
    const QString path = m_dir.filePath(QStringLiteral("large.arax"));
    QVERIFY(writeFile(path, ProjectFileCodec::encode(ProjectFileCodec::compose(content))));

    Project project;
    project.edit(QStringLiteral("a=3"), 1, polygonArea(1), QStringLiteral("In=1"));
    project.manager.setFilename(QStringLiteral("/previous.arax"));
    const QStringList before = project.state();
    OperationProgress& overlay = project.manager.progressOverlay();
    // What the window does while the project is read: the overlay is up, and a user's Cancel.
    bool turned = false;
    bool overlaid = false;
    const QObject scope;
    QTimer::singleShot(0, &scope, [&] {
        turned = true;
        overlaid = overlay.isVisible();
        if (cancel) {
            overlay.findChild<QAbstractButton*>(QStringLiteral("cancelButton"))->click();
        }
    });
    const bool opened = project.manager.openProject(path);
    QVERIFY(turned);
    QVERIFY(overlaid);
    QVERIFY(!overlay.isVisible());
    QCOMPARE(opened, !cancel);
    QCOMPARE(project.messages(), QStringList());
    if (cancel) {
        // Nothing of the file reached the project, and the shell was asked nothing.
        QCOMPARE(project.state(), before);
        QCOMPARE(project.delegate.calls, QStringList());
        QCOMPARE(project.manager.filename(), QStringLiteral("/previous.arax"));
    } else {
        QCOMPARE(project.settings.content(), QStringLiteral("a=9\nb=nine\nc=1"));
        QCOMPARE(project.map.local, QStringLiteral("In=9"));
        QCOMPARE(project.delegate.calls.last(), QStringLiteral("loaded ZX-EMU-40"));
        QCOMPARE(project.manager.filename(), path);
    }
}

// A name looked at as a file and then opened could be a named pipe by then: the open waited for
// a writer for ever.
void TestFileAreaManager::nameSwappedForAPipeNeverHoldsTheOpen()
{
    Project writer;
    const QString saved = savedProject(writer, QStringLiteral("swapped-source.arax"));
    QVERIFY(!saved.isEmpty());
    const QString path = m_dir.filePath(QStringLiteral("swapped.arax"));
    SwappedName name;
    QVERIFY(name.start(path, readFile(saved)));
    Project project;
    int opened = 0;
    int refused = 0;
    for (int i = 0; i < 3000; ++i) {
        if (project.manager.openProject(path)) {
            ++opened;
        } else {
            ++refused;
        }
    }
    name.stop();
    QCOMPARE(name.waitedOn(), 0);
    QVERIFY(opened > 0);
    QVERIFY(refused > 0);
    // Each refusal told that the file is no project.
    const QStringList messages = project.messages();
    QCOMPARE(messages.size(), refused);
    QCOMPARE(QSet<QString>(messages.cbegin(), messages.cend()), QSet<QString>{kNotValid});
}

QTEST_MAIN(TestFileAreaManager)
#include "tst_fileareamanager.moc"
