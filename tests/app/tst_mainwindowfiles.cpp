// The main window's project files: Save, Save As and Open with their file dialogs and suffix
// rules, and the answers the window gives while a project is read (whether it fits the program
// and the connected sensor), end to end against the emulator where a sensor takes part.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/applicationdirectory.h"
#include "app/configfile.h"
#include "app/mainwindow.h"
#include "app/sensorprofilemodel.h"
#include "connectingfixture.h"
#include "framework/parameterrecord.h"
#include "framework/settingfield.h"
#include "framework/settingsdialog.h"
#include "framework/widgetmanager.h"
#include "logs/logplayerwidget.h"
#include "logs/logrecordsmodel.h"
#include "sensor/kivinformation.h"
#include "sensor/qzellaprotocol.h"
#include "tests/logs/playerlog.h"
#include "tests/support/heldpipe.h"
#include "tests/support/screenshot.h"
#include "tools/scrambler/scrambledcontainer.h"
#include "ui_mainwindow.h"

namespace {

enum Command
{
    Save,
    SaveAs,
    Open,
    Import,
    /// Open through the welcome dialog's button.
    Welcome
};

// What stands under a project's name instead of a file.
enum Entry
{
    Folder,
    Pipe,
    Device,
    Huge,
    /// A file that opens and fails every read, as one on a failing stick or a share gone does.
    FailingRead,
    /// A file the user may not read.
    Forbidden
};

enum Answer
{
    Supported,
    Active,
    Allowed,
    Loaded,
    Detached,
    PerArea
};

const QString kNotSupported = QStringLiteral(
    "The project file is not supported in the current version.\n"
    "the project file is for %1");
const QString kRangeNotice = QStringLiteral(
    "The project file is for %1.\nThe connected sensor's maximum distance is the "
    "valid range.\nPlease review all areas before writing them.");
const QString kDetachedWarning = QStringLiteral(
    "The connected sensor does not support detached area mode.\nPlease check all "
    "the area settings before writing them to the sensor.");
const QString kNotValid = QStringLiteral("The project file is not valid.");
const QString kNotRead = QStringLiteral("The project file could not be read.");
const QString kFolder = QStringLiteral("It is a folder, not a file: it was not read.");
const QString kReadFailed = QStringLiteral("It could not be read: %1");
const QString kNotOpenable =
    QStringLiteral("Its name does not end in .arax or .arx, as a project's does: it was not read.");
const QString kNotImportable = QStringLiteral(
    "Its name does not end in the suffix of a format that can be imported: it was not read.");
const QString kNotAFile =
    QStringLiteral("It is not a file but a named pipe, a device or a socket: it was not read.");
const QString kTooLarge =
    QStringLiteral("It is larger than any project can be (64 MiB at most): it was not read.");
const QString kXmlUnread = QStringLiteral("Its XML could not be read as a project: %1");
const QString kAreasLeftOut = QStringLiteral(
    "Some values of this log's header are too long to read and were left out: the areas. The "
    "scans are replayed without them.");
const QString kOtherSensor = QStringLiteral(
    "The opened project is for a different sensor.\n The connected sensor: %1 \n The file "
    "sensor: %2");

/// A project file's text without its checksum, empty when it cannot be read.
QByteArray projectBody(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().chopped(4) : QByteArray();
}

/// Writes `body` as a project file, with the checksum an open checks.
bool writeProject(const QString& path, const QByteArray& body)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(body + QZelLAProtocol::checksum(body)) > body.size();
}

}  // namespace

class TestMainWindowFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void saveNames_data();
    void saveNames();
    void namedProjectSavesWithoutDialog();
    void cancelledDialogs_data();
    void cancelledDialogs();
    void openOfVanishedFile_data();
    void openOfVanishedFile();
    void refusedNonFiles_data();
    void refusedNonFiles();
    void unreadableFilesAreTold_data();
    void unreadableFilesAreTold();
    void refusedSuffix_data();
    void refusedSuffix();
    void refusedOversizedAreas_data();
    void refusedOversizedAreas();
    void refusedXmlSaysWhy_data();
    void refusedXmlSaysWhy();
    void largeProjectOpensUnderTheOverlay_data();
    void largeProjectOpensUnderTheOverlay();
    void largeSettingsSectionIsSortedOutUnderTheOverlay_data();
    void largeSettingsSectionIsSortedOutUnderTheOverlay();
    void logAreasBeyondProject_data();
    void logAreasBeyondProject();
    void logAuxiliariesKeepToTheirColumn_data();
    void logAuxiliariesKeepToTheirColumn();
    void answersWithoutSensor_data();
    void answersWithoutSensor();
    void answersWhileConnected();
    void productNamesAreUpperCase();
    void answerPictures();

private:
    /// A project saved to a file, as the window shows it.
    struct KeptProject
    {
        QString path;
        QString areas;
        QString toolTip;
        QString title;
        QString settings;
    };

    static bool answer(MainWindow& window, int which, const QString& argument);
    /// Saves the window's project as `path`; empty when that failed.
    KeptProject keepProject(const QString& path);
    /// Opens or imports `path` through the window's command, with boxes of its own.
    void runFileCommand(int command, const QString& path);
    /// With `told`, one critical box tells `header` of the file, and why: `reason`. The project
    /// kept before stays as it was, and so does what the window knows of its file.
    void checkRefused(const KeptProject& kept, bool told, const QString& reason = QString(),
                      const QString& header = kNotValid);
    /// The log times of the first scans of a log whose sensor names `auxiliaries` auxiliary
    /// outputs, as the log player's table shows them; null when the log did not open.
    QImage logTimeCells(int auxiliaries);
    void setMonitoring(bool monitoring);

    ConnectingFixture m_fixture;
    QTemporaryDir m_files;
    /// One window without a sensor serves every test that needs none.
    std::unique_ptr<MainWindow> m_window;
};

void TestMainWindowFiles::initTestCase()
{
    QVERIFY(m_fixture.setUpFolder());
    QVERIFY(m_files.isValid());
    // A product this revision no longer supports, still known to the program.
    const QString plugins = applicationDirectory() + QStringLiteral("/plugins/");
    QJsonObject old = loadJsonFile(plugins + QStringLiteral("zx-emu-10.set"));
    QVERIFY(!old.isEmpty());
    old.insert("product", "ZX-OLD-1");
    old.insert("supported", false);
    QVERIFY(
        writeScrambledFile(plugins + QStringLiteral("zx-old-1.set"), QJsonDocument(old).toJson()));
    m_fixture.reset();
    m_window = m_fixture.makeWindow(true);
}

void TestMainWindowFiles::init()
{
    m_fixture.reset();
    m_window->setDialogs(m_fixture.boxes.get());
    m_window->fileAreaManager->resetFilename();
    m_window->configuration.remove(QStringLiteral("default_suffix_arx"));
    m_window->welcomeDialog.hide();
    setMonitoring(false);
    QDir::setCurrent(QDir::tempPath());
}

void TestMainWindowFiles::cleanupTestCase()
{
    m_window.reset();
    // What the window left for deletion goes now: no test function follows to run it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    setApplicationDirectory(QString());
}

void TestMainWindowFiles::setMonitoring(bool monitoring)
{
    (monitoring ? m_window->ui->actionMonitoring : m_window->ui->actionEdition)->setChecked(true);
}

bool TestMainWindowFiles::answer(MainWindow& window, int which, const QString& argument)
{
    switch (which) {
        case Supported:
            return window.isSensorSupported(argument);
        case Active:
            return window.isSensorActive(argument);
        case Allowed:
            return window.isSensorAllowed(argument);
        case Loaded:
            window.fileLoaded(argument);
            return true;
        case Detached:
            window.initInterfaceDetached(argument == QLatin1String("true"));
            return true;
        default:
            window.initInterfaceForArea(argument == QLatin1String("true"));
            return window.applicationSettingsDialog.isSettingsPerArea();
    }
}

void TestMainWindowFiles::saveNames_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QVariant>("arx");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");

    for (int command : {Save, SaveAs}) {
        const char* name = command == Save ? "save" : "save as";
        QTest::addRow("%s: bare name, key absent", name) << command << QVariant() << "plant"
                                                         << "plant.arax";
        QTest::addRow("%s: bare name, arx", name) << command << QVariant(true) << "plant"
                                                  << "plant.arx";
        QTest::addRow("%s: bare name, arx off", name) << command << QVariant(false) << "plant"
                                                      << "plant.arax";
        QTest::addRow("%s: upper-case ARAX kept", name) << command << QVariant(true) << "PLANT.ARAX"
                                                        << "PLANT.ARAX";
        QTest::addRow("%s: other suffix, arx", name) << command << QVariant(true) << "plant.v2"
                                                     << "plant.v2.arx";
        QTest::addRow("%s: other suffix", name) << command << QVariant() << "plant.v2"
                                                << "plant.v2.arax";
    }
}

void TestMainWindowFiles::saveNames()
{
    QFETCH(int, command);
    QFETCH(QVariant, arx);
    QFETCH(QString, typed);
    QFETCH(QString, written);

    QTemporaryDir folder(m_files.filePath(QStringLiteral("save-XXXXXX")));
    QVERIFY(folder.isValid());
    if (arx.isValid()) {
        m_window->configuration.insert(QStringLiteral("default_suffix_arx"), arx.toBool());
    }
    m_fixture.boxes->answerFileName(folder.filePath(typed));
    if (command == Save) {
        m_window->saveTriggered();
    } else {
        m_window->saveAsTriggered();
    }

    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{written});
    QCOMPARE(m_window->fileAreaManager->filename(), folder.filePath(written));
    QCOMPARE(QDir::currentPath(), QDir(folder.path()).canonicalPath());
    const ScriptedUserDialogs::Request dialog = m_fixture.boxes->requests().constFirst();
    QVERIFY(dialog.isFileDialog);
    QCOMPARE(dialog.mode, UserDialogs::SaveFile);
    QCOMPARE(dialog.title, QStringLiteral("Save Project"));
    QCOMPARE(dialog.directory, QDir::tempPath());
    QCOMPARE(dialog.filter, m_window->fileAreaManager->fileDialogFilter(
                                FileAreaManager::SaveOperation, arx.toBool()));
    QCOMPARE(m_fixture.texts().constLast(), QStringLiteral("Project is saved successfully."));
    QVERIFY(m_window->ui->action_Save->isEnabled());
    QVERIFY(m_window->ui->actionSave_As->isEnabled());
}

void TestMainWindowFiles::namedProjectSavesWithoutDialog()
{
    const QString path = m_files.filePath(QStringLiteral("named.arax"));
    m_fixture.boxes->answerFileName(path);
    m_window->saveTriggered();
    QVERIFY(QFile::remove(path));

    m_window->saveTriggered();
    QVERIFY(QFileInfo::exists(path));
    int dialogs = 0;
    for (const ScriptedUserDialogs::Request& request : m_fixture.boxes->requests()) {
        dialogs += request.isFileDialog ? 1 : 0;
    }
    QCOMPARE(dialogs, 1);
}

void TestMainWindowFiles::cancelledDialogs_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("monitoring");
    QTest::addColumn<bool>("welcome");

    QTest::newRow("save") << int(Save) << false << false;
    QTest::newRow("save as") << int(SaveAs) << false << false;
    QTest::newRow("open, edition") << int(Open) << false << false;
    QTest::newRow("open, monitoring") << int(Open) << true << true;
}

void TestMainWindowFiles::cancelledDialogs()
{
    QFETCH(int, command);
    QFETCH(bool, monitoring);
    QFETCH(bool, welcome);

    setMonitoring(monitoring);
    const QStringList before = QDir(m_files.path()).entryList(QDir::Files);
    switch (command) {
        case Save:
            m_window->saveTriggered();
            break;
        case SaveAs:
            m_window->saveAsTriggered();
            break;
        default:
            m_window->openTriggered();
            break;
    }
    QCOMPARE(m_fixture.boxes->requests().size(), 1);
    QCOMPARE(m_fixture.boxes->requests().constFirst().title,
             command == Open ? QStringLiteral("Open Project") : QStringLiteral("Save Project"));
    QCOMPARE(QDir(m_files.path()).entryList(QDir::Files), before);
    QCOMPARE(m_window->fileAreaManager->filename(), QStringLiteral("*"));
    QCOMPARE(QDir::currentPath(), QDir::tempPath());
    QCOMPARE(m_window->welcomeDialog.isVisible(), welcome);
    QVERIFY(m_window->ui->actionSave_As->isEnabled() || monitoring);
}

void TestMainWindowFiles::openOfVanishedFile_data()
{
    QTest::addColumn<bool>("monitoring");

    QTest::newRow("edition") << false;
    QTest::newRow("monitoring") << true;
}

void TestMainWindowFiles::openOfVanishedFile()
{
    QFETCH(bool, monitoring);

    setMonitoring(monitoring);
    const QString path = m_files.filePath(QStringLiteral("gone.arax"));
    m_fixture.boxes->answerFileName(path);
    const QString toolTip = m_window->ui->action_Save->toolTip();
    m_window->openTriggered();

    QCOMPARE(m_fixture.boxes->requests().size(), 1);
    QCOMPARE(m_window->fileAreaManager->filename(), QStringLiteral("*"));
    QCOMPARE(m_window->ui->action_Save->toolTip(), toolTip);
    QCOMPARE(m_window->welcomeDialog.isVisible(), monitoring);
    QVERIFY(m_window->ui->action_Open->isEnabled() || monitoring);
}

void TestMainWindowFiles::refusedNonFiles_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("entry");

    QTest::newRow("open: folder") << int(Open) << "plant.arax" << int(Folder);
    QTest::newRow("open: pipe") << int(Open) << "plant.arax" << int(Pipe);
    QTest::newRow("open: pipe, arx") << int(Open) << "plant.arx" << int(Pipe);
    QTest::newRow("open: device") << int(Open) << "plant.arax" << int(Device);
    QTest::newRow("import: folder") << int(Import) << "plant.xml" << int(Folder);
    QTest::newRow("import: pipe, project") << int(Import) << "plant.arax" << int(Pipe);
    QTest::newRow("import: pipe, ara") << int(Import) << "plant.ara" << int(Pipe);
    QTest::newRow("import: pipe, zar") << int(Import) << "plant.zar" << int(Pipe);
    QTest::newRow("import: pipe, xml") << int(Import) << "plant.xml" << int(Pipe);
    QTest::newRow("import: device, zar") << int(Import) << "plant.zar" << int(Device);
    QTest::newRow("open: gigabytes") << int(Open) << "plant.arax" << int(Huge);
    QTest::newRow("import: gigabytes, xml") << int(Import) << "plant.xml" << int(Huge);
}

// A name the user picks may stand for a folder, a named pipe or a device instead of a file, or
// for a file of gigabytes. It is refused without a read: a pipe would hold the window until
// something wrote to it and closed it, a device gives bytes without end, and a file read whole
// would take more memory than there is. Each is told of, a folder too: passed over as a name
// that went away is, it looked as if the command had not been given. The project open before
// stays.
void TestMainWindowFiles::refusedNonFiles()
{
    QFETCH(int, command);
    QFETCH(QString, name);
    QFETCH(int, entry);

    QTemporaryDir folder(m_files.filePath(QStringLiteral("refused-XXXXXX")));
    QVERIFY(folder.isValid());
    const KeptProject kept = keepProject(folder.filePath(QStringLiteral("kept.arax")));
    QVERIFY(!kept.path.isEmpty());

    const QString path = folder.filePath(name);
    // A project area text: taken from the pipe, it would read as something.
    const QByteArray inPipe = "Area=1\n\n";
    HeldPipe pipe;
    switch (entry) {
        case Folder:
            QVERIFY(QDir().mkdir(path));
            break;
        case Pipe:
            QVERIFY(pipe.create(path, inPipe));
            break;
        case Huge: {
            // Sparse: it takes no room on the disk, but read whole and decoded it would take more
            // memory than a process may have.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(qint64(3) << 29));
            break;
        }
        default:
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
            break;
    }
    runFileCommand(command, path);

    if (entry == Pipe) {
        QCOMPARE(pipe.release(), inPipe);
    }
    // A pipe, a device or a huge file was refused without a word of why.
    checkRefused(kept, true,
                 entry == Huge     ? kTooLarge
                 : entry == Folder ? kFolder
                                   : kNotAFile,
                 entry == Folder ? kNotRead : kNotValid);
}

void TestMainWindowFiles::unreadableFilesAreTold_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("entry");

    QTest::newRow("open: a read that fails") << int(Open) << "plant.arax" << int(FailingRead);
    QTest::newRow("open: a read that fails, arx") << int(Open) << "plant.arx" << int(FailingRead);
    QTest::newRow("welcome: a read that fails") << int(Welcome) << "plant.arax" << int(FailingRead);
    QTest::newRow("import: a read that fails, project")
        << int(Import) << "plant.arax" << int(FailingRead);
    QTest::newRow("import: a read that fails, ara")
        << int(Import) << "plant.ara" << int(FailingRead);
    QTest::newRow("import: a read that fails, zar")
        << int(Import) << "plant.zar" << int(FailingRead);
    QTest::newRow("import: a read that fails, xml")
        << int(Import) << "plant.xml" << int(FailingRead);
    QTest::newRow("open: not the user's") << int(Open) << "plant.arax" << int(Forbidden);
    QTest::newRow("import: not the user's, xml") << int(Import) << "plant.xml" << int(Forbidden);
}

// A project file that is there and cannot be read (a read error of a failing stick or a dropped
// share, or a file the user may not read) was passed over without a word, as if the command had
// not been given. The user learns why in the system's words; the project open before, its file
// name and what the window knows of its file stay.
void TestMainWindowFiles::unreadableFilesAreTold()
{
    QFETCH(int, command);
    QFETCH(QString, name);
    QFETCH(int, entry);

    if (entry == Forbidden && ::geteuid() == 0) {
        QSKIP("Permissions do not keep the superuser from reading a file.");
    }
    QTemporaryDir folder(m_files.filePath(QStringLiteral("unreadable-XXXXXX")));
    QVERIFY(folder.isValid());
    const KeptProject kept = keepProject(folder.filePath(QStringLiteral("kept.arax")));
    QVERIFY(!kept.path.isEmpty());
    const QString path = folder.filePath(name);
    int code = EIO;
    if (entry == FailingRead) {
        // Reading this process's memory from its start fails every time with an I/O error.
        QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), path));
    } else {
        // A project's own content: only the permissions keep it from being read.
        QVERIFY(QFile::copy(kept.path, path));
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        code = EACCES;
    }

    runFileCommand(command, path);
    checkRefused(kept, true, kReadFailed.arg(QString::fromLocal8Bit(strerror(code))), kNotRead);
}

void TestMainWindowFiles::refusedSuffix_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");

    QTest::newRow("open: text") << int(Open) << "plant.txt" << kNotOpenable;
    // A format Import takes is still no project to open.
    QTest::newRow("open: xml") << int(Open) << "plant.xml" << kNotOpenable;
    QTest::newRow("open: no suffix") << int(Open) << "plant" << kNotOpenable;
    QTest::newRow("import: text") << int(Import) << "plant.txt" << kNotImportable;
}

// A file whose name no format of the command claims (typed in the dialog, or picked with "all
// files") was passed over without a word, as if the command had not been given. The project open
// before stays.
void TestMainWindowFiles::refusedSuffix()
{
    QFETCH(int, command);
    QFETCH(QString, name);
    QFETCH(QString, reason);

    QTemporaryDir folder(m_files.filePath(QStringLiteral("suffix-XXXXXX")));
    QVERIFY(folder.isValid());
    const KeptProject kept = keepProject(folder.filePath(QStringLiteral("kept.arax")));
    QVERIFY(!kept.path.isEmpty());
    const QString path = folder.filePath(name);
    // A project's own content: only the name keeps it from being read.
    QVERIFY(QFile::copy(kept.path, path));

    runFileCommand(command, path);
    checkRefused(kept, true, reason);
}

void TestMainWindowFiles::refusedOversizedAreas_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");

    QTest::newRow("zar: more areas than a project holds")
        << "plant.zar" << QByteArray("1001,1001\n\n").repeated(100);
    QTest::newRow("zar: an area of more regions than a project holds")
        << "plant.zar" << QByteArray("1001,1001\n").repeated(17) + "\n";
    // Each short line would make a region text of its own, a hundred characters long.
    QTest::newRow("zar: a megabyte of short lines")
        << "plant.zar" << QByteArray("1\n").repeated(500000) + "\n";
    QTest::newRow("zar: a megabyte of empty lines") << "plant.zar" << QByteArray(1000000, '\n');
    QTest::newRow("ara: more area headers than a project holds")
        << "plant.ara" << QByteArray("[Area1]\n").repeated(100);
    QTest::newRow("ara: a megabyte of area headers")
        << "plant.ara" << QByteArray("[Area1]\n").repeated(125000);
}

// An areas file of the sibling tool or an old project that holds more areas, or an area more
// regions, than a project may is refused as a whole, however long it goes on, and the project
// open before stays.
void TestMainWindowFiles::refusedOversizedAreas()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);

    QTemporaryDir folder(m_files.filePath(QStringLiteral("oversized-XXXXXX")));
    QVERIFY(folder.isValid());
    const KeptProject kept = keepProject(folder.filePath(QStringLiteral("kept.arax")));
    QVERIFY(!kept.path.isEmpty());
    const QString path = folder.filePath(name);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
    file.close();

    runFileCommand(Import, path);
    checkRefused(kept, true);
}

void TestMainWindowFiles::refusedXmlSaysWhy_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");

    QTest::newRow("cut short") << QByteArray("<Skarnel><Information>")
                               << "The XML document ends before it is complete (line 1, column 22)";
    QTest::newRow("line break in a setting")
        << QByteArray(
               "<Skarnel><Settings><Setting><Key>a</Key><Value>1\nb=2</Value>"
               "</Setting></Settings></Skarnel>")
        << "A key or value holds a line break (line 2, column 21)";
    QTest::newRow("entity declared")
        << QByteArray("<!DOCTYPE Skarnel [<!ENTITY a \"b\">]><Skarnel/>")
        << "Entity declarations are not accepted (line 1, column 36)";
}

// An XML project that is no project was refused without a word of why.
void TestMainWindowFiles::refusedXmlSaysWhy()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);

    QTemporaryDir folder(m_files.filePath(QStringLiteral("xml-XXXXXX")));
    QVERIFY(folder.isValid());
    const KeptProject kept = keepProject(folder.filePath(QStringLiteral("kept.arax")));
    QVERIFY(!kept.path.isEmpty());
    const QString path = folder.filePath(QStringLiteral("plant.xml"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
    file.close();

    runFileCommand(Import, path);
    checkRefused(kept, true, kXmlUnread.arg(reason));
}

void TestMainWindowFiles::largeProjectOpensUnderTheOverlay_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<bool>("japanese");

    QTest::newRow("read to its end") << false << false;
    QTest::newRow("cancelled") << true << false;
    QTest::newRow("cancelled, in Japanese") << true << true;
}

// A project of tens of megabytes was read on the interface thread: the window stood still for
// seconds, with no overlay and no way to give up. Cancelled, the project open before stays.
void TestMainWindowFiles::largeProjectOpensUnderTheOverlay()
{
    QFETCH(bool, cancel);
    QFETCH(bool, japanese);

    QTemporaryDir folder(m_files.filePath(QStringLiteral("large-XXXXXX")));
    QVERIFY(folder.isValid());
    const KeptProject kept = keepProject(folder.filePath(QStringLiteral("kept.arax")));
    QVERIFY(!kept.path.isEmpty());
    // The same project with six megabytes of the sensor's command script, which an open reads
    // and never applies.
    QByteArray body = projectBody(kept.path);
    QVERIFY(body.endsWith("[Checksum]\n"));
    body.insert(body.size() - int(sizeof("[Checksum]\n")) + 1,
                "[Command]\n" +
                    QByteArray("sCMD00000000000000000000000000000000000000000000\n")
                        .repeated(6 * 1024 * 1024 / 49) +
                    '\n');
    const QString large = folder.filePath(QStringLiteral("large.arax"));
    QVERIFY(writeProject(large, body));

    std::unique_ptr<JapaneseCatalogue> catalogue;
    if (japanese) {
        catalogue = std::make_unique<JapaneseCatalogue>();
        QVERIFY(catalogue->isInstalled());
    }
    OperationProgress& overlay = m_window->fileAreaManager->progressOverlay();
    // Looked at from the timers the interface thread runs while the project is read.
    bool overlaid = false;
    QString picture;
    QTimer look;
    look.setInterval(5);
    connect(&look, &QTimer::timeout, this, [&] {
        if (overlaid || !overlay.isVisible()) {
            return;
        }
        overlaid = true;
        if (cancel) {
            picture = saveScreenshot(&overlay, japanese ? QStringLiteral("project_open_overlay_ja")
                                                        : QStringLiteral("project_open_overlay"));
            overlay.findChild<QAbstractButton*>(QStringLiteral("cancelButton"))->click();
        }
    });
    look.start();
    runFileCommand(Open, large);
    look.stop();
    catalogue.reset();

    QVERIFY(overlaid);
    QVERIFY(!overlay.isVisible());
    if (cancel) {
        QVERIFY(!picture.isEmpty());
        // The catalogue's going gives the Save action its own tool tip again, the project's name
        // aside: a change of language does that whatever was opened.
        KeptProject expected = kept;
        if (japanese) {
            expected.toolTip = m_window->ui->action_Save->toolTip();
        }
        checkRefused(expected, false);
    } else {
        QCOMPARE(m_window->fileAreaManager->filename(), large);
        QCOMPARE(m_window->ui->action_Save->toolTip(), QStringLiteral("Save to %1").arg(large));
        QCOMPARE(m_window->areaTableModel->localContent(), kept.areas);
        QVERIFY(m_window->ui->action_Open->isEnabled());
    }
}

void TestMainWindowFiles::largeSettingsSectionIsSortedOutUnderTheOverlay_data()
{
    QTest::addColumn<bool>("cancel");

    QTest::newRow("opened to its end") << false;
    QTest::newRow("cancelled") << true;
}

// Megabytes of settings lines were applied on the interface thread once the overlay had gone,
// each line compared with every setting of the page: the window stood still for seconds, with no
// Cancel. They are sorted out with the reading now, under the overlay; what the open makes of
// them is what it made before.
void TestMainWindowFiles::largeSettingsSectionIsSortedOutUnderTheOverlay()
{
    QFETCH(bool, cancel);

    QTemporaryDir folder(m_files.filePath(QStringLiteral("settings-XXXXXX")));
    QVERIFY(folder.isValid());
    const KeptProject kept = keepProject(folder.filePath(QStringLiteral("kept.arax")));
    QVERIFY(!kept.path.isEmpty());
    const QByteArray body = projectBody(kept.path);
    const int settings = body.indexOf("[Settings]\n");
    QVERIFY(settings > 0);
    const int settingsEnd = body.indexOf("\n[", settings) + 1;
    QVERIFY(settingsEnd > settings);
    // The kept project with its settings section grown: two of the page's own settings given
    // again, the last line of each winning, among six megabytes of names the page does not have.
    const auto writeGrown = [&](const QString& name, const QByteArray& lines) {
        QByteArray grown = body;
        grown.insert(settingsEnd, lines);
        const QString path = folder.filePath(name);
        return writeProject(path, grown) ? path : QString();
    };
    const QByteArray own("port_number=2000\nsensor_name=LARGE\nport_number=2001\n");
    const QByteArray unknown =
        QByteArray("unknown_setting_00000000000000000000000000000000000000=1\n")
            .repeated(3 * 1024 * 1024 / 56);
    const QString twin = writeGrown(QStringLiteral("twin.arax"), own);
    const QString large = writeGrown(QStringLiteral("large.arax"), unknown + own + unknown);
    QVERIFY(!twin.isEmpty() && !large.isEmpty());

    SettingsDialog& page = *m_window->settingsWidget;
    struct Shown
    {
        QString settings;
        QString areas;
        QStringList changed;
        bool settingsUnsaved = false;
        QString filename;
    };
    const auto shown = [&] {
        return Shown{page.content(), m_window->areaTableModel->localContent(),
                     m_window->modifiedSectionLines(false, true),
                     m_window->m_record.isUnsaved(ProjectRecord::SettingsKind),
                     m_window->fileAreaManager->filename()};
    };
    const auto compareShown = [](const Shown& actual, const Shown& expected) {
        QCOMPARE(actual.settings, expected.settings);
        QCOMPARE(actual.areas, expected.areas);
        QCOMPARE(actual.changed, expected.changed);
        QCOMPARE(actual.settingsUnsaved, expected.settingsUnsaved);
        QCOMPARE(actual.filename, expected.filename);
    };

    Shown expected;
    if (cancel) {
        // The user's edit of the kept project, which a cancelled open must not touch.
        m_window->ui->actionSettings->trigger();
        QLineEdit* name = nullptr;
        page.page()->forEach([&name](ParameterRecord* record) {
            if (record->name() == "sensor_name" && record->parameter()) {
                name = qobject_cast<QLineEdit*>(record->parameter()->manager()->widget());
            }
        });
        QVERIFY(name && name->isEnabled());
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("TYPED7"));
        m_window->ui->actionSettings->trigger();
        expected = shown();
        QCOMPARE(page.parameterValue("sensor_name"), QVariant(QStringLiteral("TYPED7")));
        QVERIFY(!expected.changed.isEmpty());
        QVERIFY(expected.settingsUnsaved);
    } else {
        // What the same settings give without the lines the page does not have, read as before.
        runFileCommand(Open, twin);
        QCOMPARE(m_window->fileAreaManager->filename(), twin);
        expected = shown();
        expected.filename = large;
        QCOMPARE(page.parameterValue("port_number"), QVariant(2001));
        QCOMPARE(page.parameterValue("sensor_name"), QVariant(QStringLiteral("LARGE")));
        QCOMPARE(expected.areas, kept.areas);
        QVERIFY(expected.changed.isEmpty());
        QVERIFY(!expected.settingsUnsaved);
    }

    OperationProgress& overlay = m_window->fileAreaManager->progressOverlay();
    bool overlaid = false;
    QTimer look;
    look.setInterval(5);
    connect(&look, &QTimer::timeout, this, [&] {
        if (overlaid || !overlay.isVisible()) {
            return;
        }
        overlaid = true;
        if (cancel) {
            overlay.findChild<QAbstractButton*>(QStringLiteral("cancelButton"))->click();
        }
    });
    look.start();
    m_fixture.boxes = std::make_unique<ScriptedUserDialogs>();
    m_window->setDialogs(m_fixture.boxes.get());
    if (cancel) {
        // Discarding the edit is asked first; it goes only with an open that completes.
        m_fixture.boxes->answer(QMessageBox::Ok);
    }
    m_fixture.boxes->answerFileName(large);
    m_window->openTriggered();
    look.stop();

    QVERIFY(overlaid);
    QVERIFY(!overlay.isVisible());
    int boxes = 0;
    for (const ScriptedUserDialogs::Request& request : m_fixture.boxes->requests()) {
        boxes += request.isFileDialog ? 0 : 1;
    }
    QCOMPARE(boxes, cancel ? 1 : 0);
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    compareShown(shown(), expected);
    QVERIFY(m_window->ui->action_Open->isEnabled());
    if (cancel) {
        // The tests after this one start from a project without edits.
        m_fixture.boxes->answer(QMessageBox::Ok);
        m_fixture.boxes->answerFileName(kept.path);
        m_window->openTriggered();
        QVERIFY(m_window->modifiedSectionLines(false, true).isEmpty());
    }
}

void TestMainWindowFiles::logAreasBeyondProject_data()
{
    QTest::addColumn<int>("areas");
    QTest::addColumn<int>("regions");
    QTest::addColumn<bool>("taken");

    QTest::newRow("as a project holds them") << 2 << 3 << true;
    QTest::newRow("an area of more regions than a project holds") << 1 << 17 << false;
    QTest::newRow("areas of hundreds of regions") << 2 << 300 << false;
    QTest::newRow("more areas than a project holds") << 101 << 1 << false;
    // The limits themselves are a project's own.
    QTest::newRow("as many areas and regions as a project holds") << 100 << 16 << true;
}

// The areas a log was recorded with show as the sensor's areas while it replays. A record of
// more areas, or an area of more regions, than a project holds is left out with the warning a
// record too long to read gets: the area table builds every region it is given, and a record of
// a few hundred kilobytes with thousands of regions held the window for minutes. The project's
// own areas stay as they were.
void TestMainWindowFiles::logAreasBeyondProject()
{
    QFETCH(int, areas);
    QFETCH(int, regions);
    QFETCH(bool, taken);

    QStringList texts;
    for (int area = 1; area <= areas; ++area) {
        QStringList lines{QStringLiteral("Area=%1").arg(area)};
        for (int region = 0; region < regions; ++region) {
            lines << QStringLiteral("Type=3:Id=%1:Points=100,0|100,100|0,100").arg(region);
        }
        texts << lines.join(QLatin1Char('\n'));
    }
    QTemporaryDir folder(m_files.filePath(QStringLiteral("log-XXXXXX")));
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("scan.ubh"));
    QVERIFY(PlayerLog::write(path, {PlayerLog::record(0, 1000), PlayerLog::record(1, 26000)},
                             "ZX-EMU-20", QByteArray(), texts.join(QStringLiteral("\n\n"))));

    auto window = m_fixture.makeWindow();
    window->welcomeDialog.hide();
    window->newSensorSelected(
        window->sensorProfileModel->profile(QStringLiteral("ZX-EMU-20"), true));
    AreaTableModel& table = *window->areaTableModel;
    QVERIFY(table.rowCount() >= 2);
    const QString local = table.localContent();
    const int remoteRegions = table.remoteArea(1)->size();
    const int asked = m_fixture.boxes->requests().size();
    PlayerLog::open(*window->logPlayerWidget, *m_fixture.boxes, path);
    QVERIFY(window->logPlayerWidget->isLogOpen());

    bool leftOut = false;
    for (const ScriptedUserDialogs::Request& request : m_fixture.boxes->requests().mid(asked)) {
        leftOut =
            leftOut || (request.text == kAreasLeftOut && request.kind == UserDialogs::Warning);
    }
    QCOMPARE(leftOut, !taken);
    if (taken) {
        QCOMPARE(table.remoteArea(1)->size(), regions);
        return;
    }
    QCOMPARE(table.remoteArea(1)->size(), remoteRegions);
    QCOMPARE(table.localContent(), local);
}

void TestMainWindowFiles::logAuxiliariesKeepToTheirColumn_data()
{
    QTest::addColumn<int>("auxiliaries");

    QTest::newRow("sixteen") << 16;
    QTest::newRow("a thousand") << 1000;
    QTest::newRow("thirty thousand") << 30000;
}

// Each auxiliary output a log names gets a lamp in its column of the player's table. However many
// the log names, the lamps keep to that column: a log that named a thousand painted them over
// the log times beside it, and with tens of thousands each paint of the table took its time.
void TestMainWindowFiles::logAuxiliariesKeepToTheirColumn()
{
    QFETCH(int, auxiliaries);

    const QImage few = logTimeCells(2);
    QVERIFY(!few.isNull());
    const QImage many = logTimeCells(auxiliaries);
    QVERIFY(!many.isNull());
    QCOMPARE(many, few);
}

QImage TestMainWindowFiles::logTimeCells(int auxiliaries)
{
    QTemporaryDir folder(m_files.filePath(QStringLiteral("log-XXXXXX")));
    const QString path = folder.filePath(QStringLiteral("scan.ubh"));
    QVector<LogRecord> records;
    for (int i = 0; i < 10; ++i) {
        records << PlayerLog::record(i, 1000 + 25000 * quint64(i));
    }
    if (!PlayerLog::write(path, records, "ZX-EMU-20", QByteArray(";").repeated(auxiliaries - 1))) {
        return QImage();
    }
    auto window = m_fixture.makeWindow();
    window->welcomeDialog.hide();
    window->newSensorSelected(
        window->sensorProfileModel->profile(QStringLiteral("ZX-EMU-20"), true));
    LogPlayerWidget& player = *window->logPlayerWidget;
    PlayerLog::open(player, *m_fixture.boxes, path);
    if (!player.isLogOpen()) {
        return QImage();
    }
    // Held at the first scan, the table shows the same rows in both logs.
    player.controls()->findChild<QToolButton*>(QStringLiteral("stopButton"))->click();
    player.controls()->findChild<QToolButton*>(QStringLiteral("startButton"))->click();
    auto* table = player.findChild<QTableView*>();
    table->resize(900, 300);
    QRect cells;
    for (int row = 0; row < 5; ++row) {
        cells |= table->visualRect(table->model()->index(row, LogRecordsModel::LogTimeColumn));
    }
    const QImage grabbed = table->viewport()->grab().toImage();
    player.stop();
    return grabbed.copy(cells);
}

TestMainWindowFiles::KeptProject TestMainWindowFiles::keepProject(const QString& path)
{
    // A project of a sensor, with areas of its own.
    if (m_window->areaTableModel->rowCount() == 0) {
        m_window->newSensorSelected(
            m_window->sensorProfileModel->profile(QStringLiteral("ZX-EMU-20"), true));
    }
    m_fixture.boxes->answerFileName(path);
    m_window->saveTriggered();
    if (m_window->fileAreaManager->filename() != path ||
        m_window->areaTableModel->localContent().isEmpty()) {
        return KeptProject();
    }
    return {path, m_window->areaTableModel->localContent(), m_window->ui->action_Save->toolTip(),
            m_window->windowTitle(), m_window->m_record.fileCopy(ProjectRecord::SettingsKind)};
}

void TestMainWindowFiles::runFileCommand(int command, const QString& path)
{
    m_fixture.boxes = std::make_unique<ScriptedUserDialogs>();
    m_window->setDialogs(m_fixture.boxes.get());
    m_fixture.boxes->answerFileName(path);
    if (command == Open) {
        m_window->openTriggered();
    } else if (command == Welcome) {
        m_window->showWelcomeScreen();
        auto* open = m_window->welcomeDialog.findChild<QPushButton*>(QStringLiteral("openButton"));
        QVERIFY(open && open->isVisible());
        QTest::mouseClick(open, Qt::LeftButton);
    } else {
        m_window->importTriggered();
    }
}

// With `told`, one critical box tells `header` and `reason`, else none shows; nothing of the kept
// project changed.
void TestMainWindowFiles::checkRefused(const KeptProject& kept, bool told, const QString& reason,
                                       const QString& header)
{
    QStringList boxes;
    for (const ScriptedUserDialogs::Request& request : m_fixture.boxes->requests()) {
        if (!request.isFileDialog) {
            QCOMPARE(request.kind, UserDialogs::Critical);
            QCOMPARE(request.informativeText, reason);
            boxes << request.text;
        }
    }
    QCOMPARE(boxes, told ? QStringList{header} : QStringList());
    QCOMPARE(m_window->fileAreaManager->filename(), kept.path);
    QCOMPARE(m_window->areaTableModel->localContent(), kept.areas);
    QCOMPARE(m_window->ui->action_Save->toolTip(), kept.toolTip);
    QCOMPARE(m_window->windowTitle(), kept.title);
    QCOMPARE(m_window->m_record.fileCopy(ProjectRecord::SettingsKind), kept.settings);
    QCOMPARE(m_window->m_record.fileCopy(ProjectRecord::AreaKind, 0),
             m_window->m_record.windowCopy(ProjectRecord::AreaKind, 0));
    QVERIFY(!m_window->m_record.holdsUnsavedWork(ProjectRecord::AreaKind));
    QVERIFY(m_window->ui->action_Open->isEnabled());
    QVERIFY(m_window->ui->actionImport->isEnabled());
}

void TestMainWindowFiles::answersWithoutSensor_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("box");

    QTest::newRow("supported") << int(Supported) << "ZX-EMU-40" << true << QString();
    QTest::newRow("supported: no longer")
        << int(Supported) << "ZX-OLD-1" << false << kNotSupported.arg("ZX-OLD-1");
    QTest::newRow("supported: unknown")
        << int(Supported) << "ZX-NONE-9" << false << kNotSupported.arg("ZX-NONE-9");
    QTest::newRow("active: no longer supported") << int(Active) << "ZX-OLD-1" << true << QString();
    QTest::newRow("active: unknown")
        << int(Active) << "ZX-NONE-9" << false << kNotSupported.arg("ZX-NONE-9");
    QTest::newRow("allowed: any without a sensor")
        << int(Allowed) << "ZX-EMU-10" << true << QString();
    QTest::newRow("detached: no sensor to refuse") << int(Detached) << "true" << true << QString();
    QTest::newRow("per area") << int(PerArea) << "true" << true << QString();
    QTest::newRow("per region") << int(PerArea) << "false" << false << QString();
}

void TestMainWindowFiles::answersWithoutSensor()
{
    QFETCH(int, which);
    QFETCH(QString, argument);
    QFETCH(bool, result);
    QFETCH(QString, box);

    QCOMPARE(answer(*m_window, which, argument), result);
    QCOMPARE(m_fixture.texts(), box.isEmpty() ? QStringList() : QStringList{box});
    if (!box.isEmpty()) {
        const ScriptedUserDialogs::Request request = m_fixture.boxes->requests().constFirst();
        QCOMPARE(request.kind, UserDialogs::Critical);
        QCOMPARE(request.title, QCoreApplication::applicationName());
        QCOMPARE(request.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
}

void TestMainWindowFiles::answersWhileConnected()
{
    // A project of the ZX-EMU-40, saved while that sensor was connected.
    const QString project = m_files.filePath(QStringLiteral("zx40.arax"));
    {
        EmulatorProcess emulator;
        QVERIFY(ConnectingFixture::startEmulator(emulator, EmulatorProcess::Tcp));
        auto window = m_fixture.makeWindow(true);
        QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));
        // It supports detached areas: nothing to warn of.
        window->initInterfaceDetached(true);
        m_fixture.boxes->answerFileName(project);
        window->saveTriggered();
        QVERIFY(QFileInfo::exists(project));
        QCOMPARE(m_fixture.texts().constLast(), QStringLiteral("Project is saved successfully."));
    }

    // The plug-and-play variant of the ZX-EMU-20: its information reports a range of 6000 mm
    // and no detached areas.
    m_fixture.reset();
    EmulatorProcess emulator;
    QVERIFY(ConnectingFixture::startEmulator(emulator, EmulatorProcess::Tcp, {"--pnp"},
                                             QStringLiteral("hysteresis")));
    auto window = m_fixture.makeWindow(true);
    QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));
    QCOMPARE(window->device.getInformation(false)->productName(), QByteArray("ZX-EMU-20P"));

    struct Case
    {
        int which;
        QString argument;
        bool result;
        QString box;
        UserDialogs::MessageKind kind;
    };
    const QList<Case> cases{
        {Allowed, "ZX-EMU-20", true, QString(), UserDialogs::Critical},
        {Allowed, "ZX-EMU-40", false, kOtherSensor.arg("ZX-EMU-20P", "ZX-EMU-40"),
         UserDialogs::Critical},
        {Loaded, "ZX-EMU-20", true, QString(), UserDialogs::Information},
        {Loaded, "ZX-EMU-50", true, kRangeNotice.arg("ZX-EMU-50"), UserDialogs::Information},
        {Detached, "false", true, QString(), UserDialogs::Warning},
        {Detached, "true", true, kDetachedWarning, UserDialogs::Warning},
    };
    for (const Case& c : cases) {
        m_fixture.boxes = std::make_unique<ScriptedUserDialogs>();
        window->setDialogs(m_fixture.boxes.get());
        const QString label = QStringLiteral("%1 %2").arg(c.which).arg(c.argument);
        QVERIFY2(answer(*window, c.which, c.argument) == c.result, qPrintable(label));
        QVERIFY2(m_fixture.texts() == (c.box.isEmpty() ? QStringList() : QStringList{c.box}),
                 qPrintable(label));
        if (!c.box.isEmpty()) {
            QVERIFY2(m_fixture.boxes->requests().constFirst().kind == c.kind, qPrintable(label));
        }
    }

    // Opening the ZX-EMU-40's project on this sensor goes through the same answer and stops.
    m_fixture.boxes = std::make_unique<ScriptedUserDialogs>();
    window->setDialogs(m_fixture.boxes.get());
    // Without the profile's area settings the areas read at connecting count as edited.
    if (window->areaTableModel->hasChangedAreas()) {
        m_fixture.boxes->answer(QMessageBox::Ok);
    }
    m_fixture.boxes->answerFileName(project);
    window->openTriggered();
    QVERIFY(m_fixture.texts().contains(kOtherSensor.arg("ZX-EMU-20P", "ZX-EMU-40")));
    QCOMPARE(window->fileAreaManager->filename(), QStringLiteral("*"));
    QCOMPARE(QDir::currentPath(), QDir(m_files.path()).canonicalPath());
}

// The check of a project against the connected sensor upper-cases the sensor's product name:
// every product we ship a profile for, and every emulated one, is named in upper case.
void TestMainWindowFiles::productNamesAreUpperCase()
{
    const QVector<QJsonObject> profiles =
        SensorProfileModel::loadProfiles(QStringLiteral(SKARNEL_SHIPPED_DIR "/plugins"));
    QVERIFY(profiles.size() >= 4);
    for (const QJsonObject& profile : profiles) {
        const QString product = profile.value(QStringLiteral("product")).toString();
        QCOMPARE(product, product.toUpper());
    }
    const QStringList models =
        QDir(QStringLiteral(SKARNEL_EMULATOR_MODELS)).entryList({QStringLiteral("*.json")});
    QVERIFY(models.size() >= 6);
    for (const QString& name : models) {
        QFile file(QStringLiteral(SKARNEL_EMULATOR_MODELS "/") + name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonArray information =
            QJsonDocument::fromJson(file.readAll()).object().value("information").toArray();
        QString product;
        for (const QJsonValue& entry : information) {
            if (entry.toObject().value("key") == QLatin1String("product_name")) {
                product = entry.toObject().value("value").toString();
            }
        }
        QVERIFY2(!product.isEmpty(), qPrintable(name));
        QCOMPARE(product, product.toUpper());
    }
}

// The boxes of the answers as the desktop shows them, grabbed while open.
void TestMainWindowFiles::answerPictures()
{
    EmulatorProcess emulator;
    QVERIFY(ConnectingFixture::startEmulator(emulator, EmulatorProcess::Tcp, {},
                                             QStringLiteral("hysteresis")));
    auto window = m_fixture.makeWindow(true);
    QVERIFY(ConnectingFixture::connectEthernet(*window, emulator));
    window->setDialogs(nullptr);

    const auto grab = [&window](const std::function<void()>& show, const QString& name) {
        QString saved;
        QTimer::singleShot(0, window.get(), [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                return;
            }
            saved = saveScreenshot(box, name);
            box->defaultButton() ? box->defaultButton()->click() : box->accept();
        });
        show();
        QVERIFY2(!saved.isEmpty(), qPrintable(name));
    };
    const QList<QPair<QString, std::function<void()>>> boxes{
        {"mainwindow_project_not_supported", [&] { window->isSensorSupported("ZX-NONE-9"); }},
        {"mainwindow_project_other_sensor", [&] { window->isSensorAllowed("ZX-EMU-40"); }},
        {"mainwindow_project_range_notice", [&] { window->fileLoaded("ZX-EMU-50"); }},
        {"mainwindow_project_detached_warning", [&] { window->initInterfaceDetached(true); }},
    };
    for (const auto& box : boxes) {
        grab(box.second, box.first);
    }
    JapaneseCatalogue japanese;
    QVERIFY(japanese.isInstalled());
    for (const auto& box : boxes) {
        grab(box.second, box.first + QStringLiteral("_ja"));
    }
}

QTEST_MAIN(TestMainWindowFiles)
#include "tst_mainwindowfiles.moc"
