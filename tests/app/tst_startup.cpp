#include <QAbstractButton>
#include <QApplication>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <vector>

#include "app/applicationdirectory.h"
#include "app/configfile.h"
#include "app/mainwindow.h"
#include "app/startup.h"
#include "framework/functionexecutionsupport.h"
#include "loggedmessages.h"
#include "platform/userconfiglocation.h"
#include "tools/scrambler/scrambledcontainer.h"

namespace {

// What the running program should be asked to do once its event loop runs; set by each test
// before it calls applicationMain.
std::function<void()> whileRunning;

// Waits for the application's event loop itself: the main window's constructor reads scrambled
// files, which process events, and an exit asked for before the loop runs would be lost.
void runWhileLooping()
{
    QTimer::singleShot(0, [] {
        if (QThread::currentThread()->loopLevel() == 0) {
            runWhileLooping();
            return;
        }
        whileRunning();
        // A failed check returns early; end the loop so that the test reports it.
        if (QTest::currentTestFailed()) {
            QCoreApplication::exit(99);
        }
    });
}

void onApplicationCreated()
{
    if (whileRunning) {
        runWhileLooping();
    }
}

/// argc and argv for an in-process start with the given arguments.
struct CommandLine
{
    explicit CommandLine(const QStringList& arguments)
    {
        for (const QString& argument : arguments) {
            storage.push_back(argument.toLocal8Bit());
        }
        for (QByteArray& argument : storage) {
            pointers.push_back(argument.data());
        }
        pointers.push_back(nullptr);
        argc = int(storage.size());
    }

    std::vector<QByteArray> storage;
    std::vector<char*> pointers;
    int argc = 0;
};

MainWindow* shownMainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<MainWindow*>(widget)) {
            return window->isVisible() ? window : nullptr;
        }
    }
    return nullptr;
}

/// Whether a library whose file name holds `name` is mapped into this process.
bool isMapped(const QString& name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && QString::fromLocal8Bit(maps.readAll()).contains(name);
}

}  // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // First: a library, once loaded, stays for the rest of the process.
    void scriptEngineLoadedOnFirstScript();

    void applyConfigVersion_data();
    void applyConfigVersion();
    void applyConfigSoftwareRender_data();
    void applyConfigSoftwareRender();
    void applyConfigStyle_data();
    void applyConfigStyle();

    void runsWithIdentityIconAndSettingsFolder();
    void statusBarItemsDrawNoFrame();
    void dockButtonsShowTheStylesIcons_data();
    void dockButtonsShowTheStylesIcons();
    void softwareRenderSwitch_data();
    void softwareRenderSwitch();
    void soundServiceReportedOncePerRun();
    void exitCodeIsTheEventLoops_data();
    void exitCodeIsTheEventLoops();

    void executableReadsTheConfigurationBesideIt();
    void profileIncludingALargeFileOftenStillStarts();

private:
    void writeConfig(const QByteArray& json);
    int run(const QStringList& arguments, const std::function<void()>& action);

    QScopedPointer<QTemporaryDir> m_dir;
};

void TestStartup::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    qAddPreRoutine(onApplicationCreated);
}

void TestStartup::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    setApplicationDirectory(m_dir->path());
    QCoreApplication::setApplicationVersion(QStringLiteral("3.4.1"));
    QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL, false);
}

void TestStartup::cleanup()
{
    whileRunning = nullptr;
    setApplicationDirectory(QString());
}

void TestStartup::writeConfig(const QByteArray& json)
{
    QVERIFY(writeScrambledFile(m_dir->filePath("config.set"), json));
}

int TestStartup::run(const QStringList& arguments, const std::function<void()>& action)
{
    CommandLine commandLine(arguments);
    whileRunning = action;
    return applicationMain(commandLine.argc, commandLine.pointers.data());
}

// The script engine, with the libraries it loads in turn, was a noticeable part of every start-up,
// though no window runs a script before it is shown.
void TestStartup::scriptEngineLoadedOnFirstScript()
{
    // The program's own configuration and sensor profiles, as it starts for a user.
    setApplicationDirectory(QStringLiteral(SKARNEL_SHIPPED_DIR));
    bool checked = false;
    run({"skarnel"}, [&] {
        QVERIFY(shownMainWindow());
        QVERIFY(!isMapped(QStringLiteral("libQt5Qml.so")));
        QVERIFY(!isMapped(QStringLiteral("libskarnel_scripting.so")));
        QCOMPARE(sharedFunctionExecution()
                     .callFunction(QStringLiteral("function(v) { return v + 1; }"), 1)
                     .toInt(),
                 2);
        QVERIFY(isMapped(QStringLiteral("libskarnel_scripting.so")));
        QVERIFY(isMapped(QStringLiteral("libQt5Qml.so")));
        checked = true;
        QCoreApplication::exit(0);
    });
    QVERIFY(checked);
}

void TestStartup::applyConfigVersion_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QString>("version");

    QTest::newRow("version and beta")
        << QByteArray(R"({"version": "3.5.0", "beta": "b2"})") << "3.5.0b2";
    QTest::newRow("version alone") << QByteArray(R"({"version": "3.5.0"})") << "3.5.0";
    QTest::newRow("beta alone") << QByteArray(R"({"beta": "b2"})") << "b2";
    QTest::newRow("neither, other keys") << QByteArray(R"({"support_serial": true})") << "";
    QTest::newRow("version not a text") << QByteArray(R"({"version": 4})") << "";
    QTest::newRow("empty object") << QByteArray("{}") << "3.4.1";
    QTest::newRow("not an object") << QByteArray("[1]") << "3.4.1";
    // No file at all keeps the program's own version rather than an empty one.
    QTest::newRow("no file") << QByteArray() << "3.4.1";
}

void TestStartup::applyConfigVersion()
{
    QFETCH(QByteArray, config);
    QFETCH(QString, version);

    if (!config.isNull()) {
        writeConfig(config);
    }
    LoggedMessages quiet;
    applyApplicationConfig();
    QCOMPARE(QCoreApplication::applicationVersion(), version);
}

void TestStartup::applyConfigSoftwareRender_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<bool>("software");

    QTest::newRow("true") << QByteArray(R"({"software_render": true})") << true;
    QTest::newRow("false") << QByteArray(R"({"software_render": false})") << false;
    QTest::newRow("missing") << QByteArray(R"({"version": "1"})") << false;
    QTest::newRow("text true") << QByteArray(R"({"software_render": "true"})") << false;
}

void TestStartup::applyConfigSoftwareRender()
{
    QFETCH(QByteArray, config);
    QFETCH(bool, software);

    writeConfig(config);
    applyApplicationConfig();
    QCOMPARE(QCoreApplication::testAttribute(Qt::AA_UseSoftwareOpenGL), software);
}

void TestStartup::applyConfigStyle_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QString>("style");

    // An empty name stands for the style the application picks by itself.
    QTest::newRow("known name") << QByteArray(R"({"style": "Windows"})") << "windows";
    QTest::newRow("known name, other case") << QByteArray(R"({"style": "wINDOWS"})") << "windows";
    QTest::newRow("unknown name") << QByteArray(R"({"style": "NoSuchStyle"})") << "";
    QTest::newRow("a number") << QByteArray(R"({"style": 5})") << "";
    QTest::newRow("missing") << QByteArray(R"({"version": "1"})") << "";
}

void TestStartup::applyConfigStyle()
{
    QFETCH(QByteArray, config);
    QFETCH(QString, style);

    const auto styleInUse = [this] {
        QString name;
        run({"skarnel"}, [&] {
            // The program's style wraps the one chosen, which it keeps as its child.
            QStyle* wrapped = QApplication::style()->findChild<QStyle*>();
            name = (wrapped ? wrapped : QApplication::style())->objectName();
            QCoreApplication::exit(0);
        });
        return name;
    };
    if (style.isEmpty()) {
        writeConfig("{}");
        style = styleInUse();
        QVERIFY(!style.isEmpty());
        QVERIFY(style != "windows");
    }
    writeConfig(config);
    QCOMPARE(styleInUse(), style);
}

void TestStartup::runsWithIdentityIconAndSettingsFolder()
{
    const QString settingsFolder = QFileInfo(userSettingsFilePath()).absolutePath();
    QDir(settingsFolder).removeRecursively();

    bool checked = false;
    const int exitCode = run({"skarnel"}, [&] {
        QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("Tavrin"));
        QVERIFY(QCoreApplication::organizationDomain().endsWith(".example"));
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Skarnel"));
        QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("3.4.1"));
        QVERIFY(QApplication::quitOnLastWindowClosed());
        QVERIFY(!QApplication::windowIcon().isNull());
        QVERIFY(!QCoreApplication::testAttribute(Qt::AA_UseSoftwareOpenGL));
        QVERIFY(QFileInfo(settingsFolder).isDir());
        QVERIFY(userSettingsFilePath().endsWith("/Tavrin/Skarnel/Settings.ini"));
        MainWindow* window = shownMainWindow();
        QVERIFY(window);
        checked = true;
        // Closing the one window ends the loop, as a user would.
        window->close();
    });
    QVERIFY(checked);
    QCOMPARE(exitCode, 0);
    QVERIFY(!QCoreApplication::instance());
}

// The look the program gives its status bar: its lamps and texts sit flat, each item without the
// sunken box the platform's style draws around it.
void TestStartup::statusBarItemsDrawNoFrame()
{
    // Fusion, the default here, draws no box around an item; the Windows style does.
    writeConfig(R"({"style": "Windows"})");
    QImage image;
    QRect item;
    run({"skarnel"}, [&] {
        QStatusBar bar;
        auto* label = new QLabel(QStringLiteral("0000"));
        bar.addPermanentWidget(label);
        bar.resize(300, 30);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        image = bar.grab().toImage();
        item = label->geometry().adjusted(-1, -1, 0, 0);
        QCoreApplication::exit(0);
    });
    QVERIFY(!image.isNull());
    // The style draws an item's frame on the pixels just around it; nothing else is drawn to its
    // left, where the bar's background shows.
    const QRgb background = image.pixel(item.left() - 4, item.center().y());
    for (int y = item.top(); y <= item.bottom(); ++y) {
        QCOMPARE(image.pixel(item.left(), y), background);
    }
    for (int x = item.left(); x <= item.right(); ++x) {
        QCOMPARE(image.pixel(x, item.top()), background);
    }
}

void TestStartup::dockButtonsShowTheStylesIcons_data()
{
    QTest::addColumn<QByteArray>("config");
    // Each style draws its own: an icon kept from another style, or for another button, shows.
    QTest::newRow("Fusion") << QByteArray(R"({"style": "Fusion"})");
    QTest::newRow("Windows") << QByteArray(R"({"style": "Windows"})");
}

// Every dock's float and close buttons, and the tool bars' extension button, show the icons the
// chosen style draws for them.
void TestStartup::dockButtonsShowTheStylesIcons()
{
    QFETCH(QByteArray, config);
    writeConfig(config);
    const auto image = [](const QIcon& icon) { return icon.pixmap(QSize(16, 16)).toImage(); };
    int docks = 0;
    run({"skarnel"}, [&] {
        MainWindow* window = shownMainWindow();
        QVERIFY(window);
        const QStyle* wrapped = QApplication::style()->findChild<QStyle*>();
        QVERIFY(wrapped);
        const QImage normal = image(wrapped->standardIcon(QStyle::SP_TitleBarNormalButton));
        const QImage close = image(wrapped->standardIcon(QStyle::SP_TitleBarCloseButton));
        QVERIFY(normal != close);
        for (QDockWidget* dock : window->findChildren<QDockWidget*>()) {
            dock->setFloating(true);
            dock->setFloating(false);
            const auto* floatButton =
                dock->findChild<QAbstractButton*>(QStringLiteral("qt_dockwidget_floatbutton"));
            const auto* closeButton =
                dock->findChild<QAbstractButton*>(QStringLiteral("qt_dockwidget_closebutton"));
            QVERIFY(floatButton && closeButton);
            QCOMPARE(image(floatButton->icon()), normal);
            QCOMPARE(image(closeButton->icon()), close);
            ++docks;
        }
        QCOMPARE(
            image(QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton)),
            image(wrapped->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton)));
        window->close();
    });
    QVERIFY(docks > 1);
}

void TestStartup::softwareRenderSwitch_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("lines");

    QTest::newRow("none") << QStringList{"skarnel"} << 0;
    QTest::newRow("-d") << QStringList{"skarnel", "-d"} << 1;
    QTest::newRow("-d twice") << QStringList{"skarnel", "-d", "project.arax", "-d"} << 2;
    QTest::newRow("program path -d") << QStringList{"-d"} << 1;
    QTest::newRow("capital -D") << QStringList{"skarnel", "-D"} << 0;
    QTest::newRow("--d") << QStringList{"skarnel", "--d"} << 0;
    QTest::newRow("-dd") << QStringList{"skarnel", "-dd"} << 0;
    QTest::newRow("d") << QStringList{"skarnel", "d"} << 0;
}

void TestStartup::softwareRenderSwitch()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, lines);

    LoggedMessages log;
    bool software = false;
    run(arguments, [&] {
        software = QCoreApplication::testAttribute(Qt::AA_UseSoftwareOpenGL);
        QCoreApplication::exit(0);
    });
    QCOMPARE(log.count(QtCriticalMsg, "Running with OpenGL off"), lines);
    QCOMPARE(software, lines > 0);
}

// Without a sound server Qt's sound service reported so twice when the window was built, and
// twice more every 30 s for as long as the program ran.
void TestStartup::soundServiceReportedOncePerRun()
{
    LoggedMessages log;
    for (int runs = 1; runs <= 2; ++runs) {
        run({"skarnel"}, [] {
            // What the service writes at each of its later attempts, and a warning of another
            // kind written as often.
            for (int i = 0; i < 3; ++i) {
                qWarning("PulseAudioService: pa_context_connect() failed");
                qWarning("QWidget::repaint: Recursive repaint detected");
            }
            QCoreApplication::exit(0);
        });
        QCOMPARE(log.count(QtWarningMsg, QStringLiteral("PulseAudioService:")), runs);
        QCOMPARE(log.count(QtWarningMsg, QStringLiteral("Recursive repaint")), 3 * runs);
    }
}

void TestStartup::exitCodeIsTheEventLoops_data()
{
    QTest::addColumn<int>("code");

    QTest::newRow("0") << 0;
    QTest::newRow("3") << 3;
    QTest::newRow("-1") << -1;
}

void TestStartup::exitCodeIsTheEventLoops()
{
    QFETCH(int, code);

    QPointer<MainWindow> window;
    const int exitCode = run({"skarnel"}, [&] {
        window = shownMainWindow();
        QCoreApplication::exit(code);
    });
    QCOMPARE(exitCode, code);
    QVERIFY(window.isNull());
}

void TestStartup::executableReadsTheConfigurationBesideIt()
{
    // A copy of the program in a folder of its own, with a broken configuration beside it:
    // the parse error names that file, read before the application object existed.
    const QString program = m_dir->filePath("skarnel");
    QVERIFY(QFile::copy(SKARNEL_EXECUTABLE, program));
    QVERIFY(writeScrambledFile(m_dir->filePath("config.set"), "{\"version\": }"));

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_CONFIG_HOME", m_dir->filePath("home-config"));
    environment.remove("QT_MESSAGE_PATTERN");
    process.setProcessEnvironment(environment);
    process.start(program, {"-d", "-d"});
    QVERIFY(process.waitForStarted());

    const QString settingsFolder = m_dir->filePath("home-config/Tavrin/Skarnel");
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(settingsFolder).isDir(), 30000);
    QCOMPARE(process.state(), QProcess::Running);
    process.kill();
    QVERIFY(process.waitForFinished());

    const QStringList lines =
        QString::fromLocal8Bit(process.readAllStandardError())
            .split('\n', Qt::SkipEmptyParts)
            .filter(QRegularExpression("^skarnel\\.app: .*(OpenGL|JS Error)"));
    // Both switches are written in Qt's own format: the program's pattern comes later. The
    // window reads the configuration again and tells its error in that pattern, when the
    // process lives long enough to write it.
    QCOMPARE(lines.size(), 3);
    QVERIFY2(lines.at(0).startsWith("skarnel.app: File \"" + m_dir->filePath("config.set") +
                                    "\" JS Error:"),
             qPrintable(lines.at(0)));
    QCOMPARE(lines.at(1), QStringLiteral("skarnel.app: Running with OpenGL off"));
    QCOMPARE(lines.at(2), QStringLiteral("skarnel.app: Running with OpenGL off"));
}

// A profile that included a file unpacking to nearly the whole bound a thousand times held the
// start for minutes: every include was unpacked, descrambled and expanded in full before it was
// found not to fit.
void TestStartup::profileIncludingALargeFileOftenStillStarts()
{
    QByteArray profile = "{\"parts\": [";
    for (int i = 0; i < kMaxIncludeDirectives; ++i) {
        profile += "include(fragments/big), ";
    }
    profile += "{}]}";
    QVERIFY(writeScrambledFile(m_dir->filePath("plugins/hostile.set"), profile));
    QVERIFY(writeScrambledFile(m_dir->filePath("plugins/fragments/big.set"),
                               '"' + QByteArray(kMaxExpandedSize - 64 * 1024, 'x') + '"', 3));

    LoggedMessages log;
    QElapsedTimer started;
    started.start();
    bool shown = false;
    run({"skarnel"}, [&] {
        QTRY_VERIFY_WITH_TIMEOUT(shownMainWindow(), 60000);
        shown = true;
        QCoreApplication::exit(0);
    });
    QVERIFY(shown);
    // A give-up, not a measure of speed: the start takes well under a minute under the
    // sanitizers on two cores at a load of 30.
    QVERIFY2(started.elapsed() < 10 * 60 * 1000, qPrintable(QString::number(started.elapsed())));
    QCOMPARE(log.count(QtWarningMsg, "larger than 16777216 bytes"), 1);
}

QTEST_APPLESS_MAIN(TestStartup)
#include "tst_startup.moc"
