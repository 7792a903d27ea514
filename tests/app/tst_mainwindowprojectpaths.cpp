// Project files that reach the window other than through Open and Save: Import, Export, drops
// and the file named on the command line, against the emulator over TCP.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "app/applicationdirectory.h"
#include "app/mainwindow.h"
#include "connectingfixture.h"
#include "framework/widgetuserdialogs.h"
#include "logs/logplayerwidget.h"
#include "sensor/kivinformation.h"
#include "tests/support/heldpipe.h"
#include "tests/support/screenshot.h"
#include "ui_mainwindow.h"
#include "usersettingsfile.h"

namespace {

const char kChildFile[] = "SKARNEL_TEST_COMMAND_LINE_FILE";
const char kChildFolder[] = "SKARNEL_TEST_APPLICATION_FOLDER";

bool copyFixture(const QString& name, const QString& target)
{
    QFile::remove(target);
    return QFile::copy(QStringLiteral(SKARNEL_STORAGE_FIXTURES "/") + name, target);
}

bool writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

QByteArray head(const QString& path, int size)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(size) : QByteArray();
}

/// The first file dialog a window asked for; connecting may have asked questions before.
ScriptedUserDialogs::Request firstFileDialog(const ScriptedUserDialogs& boxes)
{
    for (const ScriptedUserDialogs::Request& request : boxes.requests()) {
        if (request.isFileDialog) {
            return request;
        }
    }
    return {};
}

/// Runs `trigger`, grabs the message box it brings up as `name` and closes it with `answer`,
/// clicked as a user would; the saved picture's path, empty when no box came up.
QString grabBox(const QString& name, QMessageBox::StandardButton answer,
                const std::function<void()>& trigger)
{
    QString saved;
    std::function<void()> grab = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(10, grab);
            return;
        }
        settleLayouts();
        saved = saveScreenshot(box->grab().toImage(), name);
        box->button(answer)->click();
    };
    QTimer::singleShot(0, grab);
    trigger();
    return saved;
}

/// Drops `paths` on `window` as a file manager would.
bool drop(QWidget* window, const QStringList& paths)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths) {
        urls.append(QUrl::fromLocalFile(path));
    }
    data.setUrls(urls);
    const QPoint centre = window->rect().center();
    QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    if (!enter.isAccepted()) {
        return false;
    }
    QDropEvent dropped(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &dropped);
    return dropped.isAccepted();
}

}  // namespace

class TestMainWindowProjectPaths : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void importOldProject();
    void importCancelledByQuestion();
    void exportByFilter_data();
    void exportByFilter();
    void dragEnter_data();
    void dragEnter();
    void dropOpensFirstProject();
    void dropImportsOnlyFirst();
    void dropRefusedByQuestion();
    void dropOfOtherEntries_data();
    void dropOfOtherEntries();
    void commandLine_data();
    void commandLine();
    void logFileCheck_data();
    void logFileCheck();
    void logFileCheckPictures();

private:
    /// A new window connected to a fresh sensor of the emulator the cases share.
    std::unique_ptr<MainWindow> connectedWindow();
    /// A project of the emulated model saved in the files folder under `name`.
    bool saveProject(const QString& name);

    ConnectingFixture m_fixture;
    QTemporaryDir m_files;
};

void TestMainWindowProjectPaths::initTestCase()
{
    QVERIFY(m_fixture.setUpFolder());
    QVERIFY(m_files.isValid());
    m_fixture.reset();
    QVERIFY(saveProject(QStringLiteral("saved.arax")));
}

void TestMainWindowProjectPaths::init()
{
    m_fixture.reset();
}

void TestMainWindowProjectPaths::cleanupTestCase()
{
    setApplicationDirectory(QString());
}

std::unique_ptr<MainWindow> TestMainWindowProjectPaths::connectedWindow()
{
    EmulatorProcess* emulator = m_fixture.sharedEmulator();
    if (!emulator) {
        return nullptr;
    }
    auto window = m_fixture.makeWindow();
    return ConnectingFixture::connectEthernet(*window, *emulator) ? std::move(window) : nullptr;
}

bool TestMainWindowProjectPaths::saveProject(const QString& name)
{
    auto window = connectedWindow();
    return window && window->fileAreaManager->saveProject(m_files.filePath(name)) &&
           QFileInfo::exists(m_files.filePath(name));
}

void TestMainWindowProjectPaths::importOldProject()
{
    const QString path = m_files.filePath(QStringLiteral("OLD.ARA"));
    QVERIFY(copyFixture(QStringLiteral("two-areas.ara"), path));
    auto window = connectedWindow();
    QVERIFY(window);
    QDir::setCurrent(QDir::tempPath());
    QVERIFY(!window->areaTableModel->hasChangedAreas());

    m_fixture.boxes->answerFileName(path);
    window->ui->actionImport->trigger();

    const ScriptedUserDialogs::Request dialog = firstFileDialog(*m_fixture.boxes);
    QVERIFY(dialog.isFileDialog);
    QCOMPARE(dialog.mode, UserDialogs::OpenFile);
    QCOMPARE(dialog.title, QStringLiteral("Import Project"));
    QVERIFY(dialog.filter.contains(QStringLiteral("*.ara")));
    // The imported areas are the user's work, in no file yet. (They are the emulated sensor's
    // output-demo areas, which the sensor does not take: no change marked for the sensor.)
    QVERIFY(window->projectRecord().holdsUnsavedWork(ProjectRecord::AreaKind));
    QCOMPARE(window->fileAreaManager->hasFilename(), false);
    QCOMPARE(QDir::currentPath(), QFileInfo(m_files.path()).canonicalFilePath());
    QVERIFY(window->ui->actionImport->isEnabled());
}

void TestMainWindowProjectPaths::importCancelledByQuestion()
{
    const QString path = m_files.filePath(QStringLiteral("OLD.ARA"));
    QVERIFY(copyFixture(QStringLiteral("two-areas.ara"), path));
    auto window = connectedWindow();
    QVERIFY(window);
    QVERIFY(window->fileAreaManager->importProject(path));
    QVERIFY(window->projectRecord().holdsUnsavedWork(ProjectRecord::AreaKind));
    const int before = m_fixture.boxes->requests().size();

    m_fixture.boxes->answer(QMessageBox::Cancel);
    window->ui->actionImport->trigger();

    // The discard question was asked and refused; no file dialog followed.
    QCOMPARE(m_fixture.boxes->requests().size(), before + 1);
    QVERIFY(!m_fixture.boxes->requests().last().isFileDialog);
    QCOMPARE(m_fixture.boxes->requests().last().informativeText,
             QStringLiteral("Do you want to discard your changes?\nEnter or Cancel keeps your "
                            "changes and imports nothing."));
}

void TestMainWindowProjectPaths::exportByFilter_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("start");

    QTest::newRow("xml") << QStringLiteral("out.xml") << QString() << QStringLiteral("out.xml")
                         << QByteArray("<?xml");
    QTest::newRow("bare name, default filter")
        << QStringLiteral("bare") << QString() << QStringLiteral("bare.pdf") << QByteArray("%PDF");
}

void TestMainWindowProjectPaths::exportByFilter()
{
    QFETCH(QString, typed);
    QFETCH(QString, filter);
    QFETCH(QString, written);
    QFETCH(QByteArray, start);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    auto window = connectedWindow();
    QVERIFY(window);
    QDir::setCurrent(QDir::tempPath());

    m_fixture.boxes->answerFileName(folder.filePath(typed), filter);
    window->ui->actionExport->trigger();

    QCOMPARE(firstFileDialog(*m_fixture.boxes).title, QStringLiteral("Export Project"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{written});
    QCOMPARE(head(folder.filePath(written), start.size()), start);
    QCOMPARE(m_fixture.boxes->requests().last().text,
             QStringLiteral("Project is exported successfully."));
    QCOMPARE(QDir::currentPath(), QFileInfo(folder.path()).canonicalFilePath());
    QVERIFY(window->ui->actionExport->isEnabled());
}

void TestMainWindowProjectPaths::dragEnter_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("text only") << QStringList{"notes.txt"} << false;
    QTest::newRow("text then project") << QStringList{"notes.txt", "p.arax"} << true;
    QTest::newRow("upper-case old format") << QStringList{"P.ARX"} << true;
    QTest::newRow("oldest format") << QStringList{"p.ara"} << true;
    QTest::newRow("no suffix") << QStringList{"arax"} << false;
}

void TestMainWindowProjectPaths::dragEnter()
{
    QFETCH(QStringList, names);
    QFETCH(bool, accepted);

    auto window = m_fixture.makeWindow();
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& name : names) {
        urls.append(QUrl::fromLocalFile(m_files.filePath(name)));
    }
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    QCOMPARE(enter.isAccepted(), accepted);
}

void TestMainWindowProjectPaths::dropOpensFirstProject()
{
    QTemporaryDir other;
    QVERIFY(other.isValid());
    const QString text = other.filePath(QStringLiteral("notes.txt"));
    QVERIFY(writeText(text, "notes"));
    const QString project = m_files.filePath(QStringLiteral("saved.arax"));
    auto window = m_fixture.makeWindow();
    QDir::setCurrent(QDir::tempPath());

    QVERIFY(drop(window.get(), {text, project}));

    QCOMPARE(window->fileAreaManager->filename(), project);
    QCOMPARE(QDir::currentPath(), QFileInfo(m_files.path()).canonicalFilePath());
}

void TestMainWindowProjectPaths::dropImportsOnlyFirst()
{
    const QString old = m_files.filePath(QStringLiteral("OLD.ARA"));
    QVERIFY(copyFixture(QStringLiteral("two-areas.ara"), old));
    auto window = connectedWindow();
    QVERIFY(window);

    QVERIFY(drop(window.get(), {old, m_files.filePath(QStringLiteral("saved.arax"))}));

    QVERIFY(window->projectRecord().holdsUnsavedWork(ProjectRecord::AreaKind));
    QCOMPARE(window->fileAreaManager->hasFilename(), false);
}

void TestMainWindowProjectPaths::dropRefusedByQuestion()
{
    const QString old = m_files.filePath(QStringLiteral("OLD.ARA"));
    QVERIFY(copyFixture(QStringLiteral("two-areas.ara"), old));
    auto window = connectedWindow();
    QVERIFY(window);
    QVERIFY(window->fileAreaManager->importProject(old));
    const QString project = m_files.filePath(QStringLiteral("saved.arax"));

    m_fixture.boxes->answer(QMessageBox::Cancel);
    QVERIFY(drop(window.get(), {project}));

    QCOMPARE(m_fixture.boxes->requests().last().informativeText,
             QStringLiteral("Do you want to discard your changes?\nEnter or Cancel keeps your "
                            "changes and opens no project."));
    QCOMPARE(window->fileAreaManager->hasFilename(), false);
    QVERIFY(window->projectRecord().holdsUnsavedWork(ProjectRecord::AreaKind));
}

void TestMainWindowProjectPaths::dropOfOtherEntries_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<int>("boxes");

    QTest::newRow("link to a project") << QStringLiteral("link") << true << 0;
    QTest::newRow("named pipe") << QStringLiteral("pipe") << false << 1;
    QTest::newRow("folder") << QStringLiteral("folder") << false << 1;
    QTest::newRow("file whose read fails") << QStringLiteral("failing") << false << 1;
}

// A project dropped on the window under a link opens as the project the link names; a named
// pipe or a folder under a project's name is no project, and a file whose every read fails gives
// none: each is told, and leaves the project open before as it was.
void TestMainWindowProjectPaths::dropOfOtherEntries()
{
    QFETCH(QString, entry);
    QFETCH(bool, opened);
    QFETCH(int, boxes);

    // In the folder of the projects: a drop makes the folder of what was dropped the current one.
    const QString path = m_files.filePath(QStringLiteral("dropped-%1.arax").arg(entry));
    const QByteArray inPipe = "Area=1\n\n";
    HeldPipe pipe;
    if (entry == QLatin1String("link")) {
        QVERIFY(QFile::link(m_files.filePath(QStringLiteral("saved.arax")), path));
    } else if (entry == QLatin1String("pipe")) {
        QVERIFY(pipe.create(path, inPipe));
    } else if (entry == QLatin1String("failing")) {
        // Reading this process's memory from its start fails every time with an I/O error.
        QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), path));
    } else {
        QVERIFY(QDir().mkdir(path));
    }
    const QString project = m_files.filePath(QStringLiteral("saved.arax"));
    auto window = m_fixture.makeWindow();
    QVERIFY(drop(window.get(), {project}));
    const int asked = m_fixture.boxes->requests().size();

    drop(window.get(), {path});

    QCOMPARE(window->fileAreaManager->filename(), opened ? path : project);
    QCOMPARE(m_fixture.boxes->requests().size() - asked, boxes);
    if (entry == QLatin1String("pipe")) {
        QCOMPARE(pipe.release(), inPipe);
    }
}

void TestMainWindowProjectPaths::commandLine_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("welcome");
    QTest::addColumn<bool>("opened");

    QTest::newRow("project opened")
        << QStringLiteral("saved.arax") << QByteArray() << false << true;
    QTest::newRow("old project imported")
        << QStringLiteral("OLD.ARA") << QByteArray() << false << false;
    QTest::newRow("failed import: no welcome either")
        << QStringLiteral("broken.ara") << QByteArray("not a project") << false << false;
    QTest::newRow("failed open: welcome")
        << QStringLiteral("broken.arax") << QByteArray("not a project") << true << false;
    QTest::newRow("other file: welcome")
        << QStringLiteral("notes.txt") << QByteArray("notes") << true << false;
    // A link stands for the project it names; a named pipe is no project and is not read.
    QTest::newRow("link to a project: opened")
        << QStringLiteral("link.arax") << QByteArray() << false << true;
    QTest::newRow("named pipe: welcome")
        << QStringLiteral("pipe.arax") << QByteArray() << true << false;
}

// The program started with one file: a child process of this test with that argument list
// builds the window and tells what followed.
void TestMainWindowProjectPaths::commandLine()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, welcome);
    QFETCH(bool, opened);

    const QString path = m_files.filePath(name);
    HeldPipe pipe;
    if (name == QLatin1String("OLD.ARA")) {
        QVERIFY(copyFixture(QStringLiteral("two-areas.ara"), path));
    } else if (name == QLatin1String("link.arax")) {
        QFile::remove(path);
        QVERIFY(QFile::link(m_files.filePath(QStringLiteral("saved.arax")), path));
    } else if (name == QLatin1String("pipe.arax")) {
        QVERIFY(pipe.create(path, "Area=1\n\n"));
    } else if (!content.isEmpty()) {
        QVERIFY(writeText(path, content));
    }
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildFile), path);
    environment.insert(QString::fromLatin1(kChildFolder), applicationDirectory());
    // The child only tells what the window did with its argument. In it, Qt's script engine
    // (behind the settings page) reports blocks of its own as leaked at exit; the window's
    // memory is checked by the tests that build it in process.
    environment.insert(
        QStringLiteral("ASAN_OPTIONS"),
        environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {path});
    QVERIFY(child.waitForFinished(60000));
    const QByteArray output = child.readAllStandardOutput();
    QVERIFY2(child.exitCode() == 0, child.readAllStandardError().right(2000).constData());
    QVERIFY2(output.contains(QByteArray("welcome=") + (welcome ? "1" : "0")), output.constData());
    QVERIFY2(output.contains(QByteArray("opened=") + (opened ? "1" : "0")), output.constData());
    QVERIFY2(output.contains("folder=" +
                             QFile::encodeName(QFileInfo(m_files.path()).canonicalFilePath())),
             output.constData());
}

void TestMainWindowProjectPaths::logFileCheck_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("productAfter");

    const int none = QMessageBox::NoButton;
    QTest::newRow("unsupported model")
        << false << QStringLiteral("ZX-NOPE-1") << none
        << QStringLiteral("This log file is not supported.") << QString();
    QTest::newRow("the sensor's own model")
        << true << QStringLiteral("ZX-EMU-40") << none << QString() << QStringLiteral("ZX-EMU-40");
    QTest::newRow("another product while connected")
        << true << QStringLiteral("ZX-EMU-10") << none
        << QStringLiteral(
               "Log files for different products cannot be played while a sensor is "
               "connected.\nConnected: ZX-EMU-40\nLog file : ZX-EMU-10")
        << QStringLiteral("ZX-EMU-40");
    QTest::newRow("no sensor, switch")
        << false << QStringLiteral("ZX-EMU-10") << int(QMessageBox::Yes)
        << QStringLiteral(
               "The log file is for (ZX-EMU-10).\n"
               "It is not compatible with the current "
               "project.")
        << QStringLiteral("ZX-EMU-10");
    QTest::newRow("no sensor, keep the project")
        << false << QStringLiteral("ZX-EMU-10") << int(QMessageBox::No)
        << QStringLiteral(
               "The log file is for (ZX-EMU-10).\nIt is not compatible with the current "
               "project.")
        << QStringLiteral("ZX-EMU-20");
}

// The player tells the window which model a log it opened was recorded with.
void TestMainWindowProjectPaths::logFileCheck()
{
    QFETCH(bool, connected);
    QFETCH(QString, model);
    QFETCH(int, answer);
    QFETCH(QString, text);
    QFETCH(QString, productAfter);

    std::unique_ptr<MainWindow> window;
    if (connected) {
        window = connectedWindow();
        QVERIFY(window);
    } else {
        window = m_fixture.makeWindow();
        window->newSensorSelected(
            window->sensorProfileModel->profile(QStringLiteral("ZX-EMU-20"), true));
        QCOMPARE(window->device.getInformation(false)->productName(), QByteArray("ZX-EMU-20"));
    }
    const int before = m_fixture.boxes->requests().size();
    if (answer != QMessageBox::NoButton) {
        m_fixture.boxes->answer(QMessageBox::StandardButton(answer));
    }

    emit window->logPlayerWidget->logFileOpened(model);

    const QList<ScriptedUserDialogs::Request> shown = m_fixture.boxes->requests().mid(before);
    if (text.isEmpty()) {
        QVERIFY(shown.isEmpty());
    } else {
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().text, text);
    }
    QCOMPARE(m_fixture.boxes->pendingAnswers(), 0);
    if (!productAfter.isEmpty()) {
        QCOMPARE(QString::fromLatin1(window->device.getInformation(false)->productName()),
                 productAfter);
    }
}

// The log check's boxes as the desktop shows them.
void TestMainWindowProjectPaths::logFileCheckPictures()
{
    auto connected = connectedWindow();
    QVERIFY(connected);
    auto offline = m_fixture.makeWindow();
    offline->newSensorSelected(
        offline->sensorProfileModel->profile(QStringLiteral("ZX-EMU-20"), true));
    WidgetUserDialogs desktop;
    connected->setDialogs(&desktop);
    offline->setDialogs(&desktop);
    for (const bool japanese : {false, true}) {
        std::unique_ptr<JapaneseCatalogue> catalogue;
        if (japanese) {
            catalogue = std::make_unique<JapaneseCatalogue>();
            QVERIFY(catalogue->isInstalled());
        }
        const QString suffix = japanese ? QStringLiteral("_ja") : QString();
        QVERIFY(!grabBox(QStringLiteral("logcheck_unsupported") + suffix, QMessageBox::Ok, [&] {
                     emit connected->logPlayerWidget->logFileOpened(QStringLiteral("ZX-NOPE-1"));
                 }).isEmpty());
        QVERIFY(!grabBox(QStringLiteral("logcheck_other_product") + suffix, QMessageBox::Ok, [&] {
                     emit connected->logPlayerWidget->logFileOpened(QStringLiteral("ZX-EMU-10"));
                 }).isEmpty());
        QVERIFY(!grabBox(QStringLiteral("logcheck_switch_question") + suffix, QMessageBox::No, [&] {
                     emit offline->logPlayerWidget->logFileOpened(QStringLiteral("ZX-EMU-10"));
                 }).isEmpty());
    }
    connected->setDialogs(m_fixture.boxes.get());
    offline->setDialogs(m_fixture.boxes.get());
}

namespace {

// The child of the command-line test: the window is built with the program's own argument list.
// The boxes of a failed open or import are the desktop's; they are closed as they come up.
int runCommandLineChild(int argc, char** argv)
{
    QApplication application(argc, argv);
    useTestSettingsLocation();
    clearUserSettings();
    setUserSetting(QStringLiteral("currentLanguage"), QStringLiteral("en_US"));
    setApplicationDirectory(qEnvironmentVariable(kChildFolder));
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            if (qobject_cast<QMessageBox*>(box)) {
                box->close();
            }
        }
    });
    closer.start(20);
    FakePlatform platform;
    MainWindow window(platform.services());
    ScriptedUserDialogs boxes;
    window.setDialogs(&boxes);
    window.show();
    QTest::qWait(800);
    auto* welcome = window.findChild<WelcomeDialog*>();
    auto* files = window.findChild<FileAreaManager*>();
    if (!welcome || !files) {
        return 1;
    }
    QTextStream out(stdout);
    out << "welcome=" << (welcome->isVisible() ? 1 : 0) << '\n'
        << "opened=" << (files->filename() == qEnvironmentVariable(kChildFile) ? 1 : 0) << '\n'
        << "folder=" << QDir::currentPath() << '\n';
    welcome->hide();
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(kChildFile)) {
        return runCommandLineChild(argc, argv);
    }
    QApplication application(argc, argv);
    TestMainWindowProjectPaths test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindowprojectpaths.moc"
