// The main window as the constructor leaves it: configuration-driven actions, hidden tools,
// the start-up timers, the platform services it calls, and a clean destruction.
#include <QAction>
#include <QDockWidget>
#include <QJsonDocument>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "app/applicationdirectory.h"
#include "app/configfile.h"
#include "app/mainwindow.h"
#include "app/welcomedialog.h"
#include "editor/areatableview.h"
#include "platform/userconfiglocation.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/screenshot.h"
#include "tools/scrambler/scrambledcontainer.h"

namespace {

const char* const kToolDocks[] = {"dataTableDock",    "settingsDock",    "simulationDock",
                                  "areaInputMapDock", "viewLayerDock",   "ioDock",
                                  "logPlayerDock",    "logRecorderDock", "editionDock"};

QAction* action(QWidget& window, const char* name)
{
    auto* found = window.findChild<QAction*>(QString::fromLatin1(name));
    if (!found) {
        qFatal("no action %s", name);
    }
    return found;
}

}  // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void configuration_data();
    void configuration();
    void initialState();
    void platformServices();
    void welcomeDialogAfterStart();
    void welcomeDialogWaitsForAnOpenBox();
    void pictures();

private:
    bool writeConfiguration(const QByteArray& json);

    QTemporaryDir m_folder;
};

void TestMainWindow::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setApplicationName(QStringLiteral("Skarnel"));
    QCoreApplication::setApplicationVersion(QStringLiteral("3.4.1"));
    QVERIFY(m_folder.isValid());
    setApplicationDirectory(m_folder.path());
}

void TestMainWindow::init()
{
    QFile::remove(configFilePath());
    // Each window saves its settings when it goes; the next one must start afresh, in English.
    QFile::remove(userSettingsFilePath());
    QSettings(userSettingsFilePath(), QSettings::IniFormat)
        .setValue(QStringLiteral("currentLanguage"), QStringLiteral("en_US"));
}

void TestMainWindow::cleanupTestCase()
{
    setApplicationDirectory(QString());
}

bool TestMainWindow::writeConfiguration(const QByteArray& json)
{
    return writeScrambledFile(configFilePath(), json);
}

void TestMainWindow::configuration_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("serialEnabled");
    QTest::addColumn<bool>("ethernetEnabled");
    QTest::addColumn<QString>("checkedInterface");
    QTest::addColumn<bool>("applicationSettingsVisible");
    QTest::addColumn<bool>("importVisible");
    QTest::addColumn<bool>("reorder");

    QTest::newRow("no file") << QByteArray() << false << false << "actionSerial_connection" << true
                             << true << false;
    QTest::newRow("empty object") << QByteArray("{}") << false << false << "actionSerial_connection"
                                  << true << true << false;
    QTest::newRow("only ethernet") << QByteArray(R"({"support_ethernet": true})") << false << true
                                   << "actionEthernet_connection" << true << true << false;
    QTest::newRow("both interfaces")
        << QByteArray(R"({"support_serial": true, "support_ethernet": true})") << true << true
        << "actionSerial_connection" << true << true << false;
    QTest::newRow("application settings off")
        << QByteArray(R"({"application_settings": false})") << false << false
        << "actionSerial_connection" << false << true << false;
    QTest::newRow("application settings a string")
        << QByteArray(R"({"application_settings": "true"})") << false << false
        << "actionSerial_connection" << false << true << false;
    QTest::newRow("application settings on")
        << QByteArray(R"({"application_settings": true})") << false << false
        << "actionSerial_connection" << true << true << false;
    QTest::newRow("import off") << QByteArray(R"({"import_file": false})") << false << false
                                << "actionSerial_connection" << true << false << false;
    QTest::newRow("area reorder") << QByteArray(R"({"area_reorder": true})") << false << false
                                  << "actionSerial_connection" << true << true << true;
}

void TestMainWindow::configuration()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, serialEnabled);
    QFETCH(bool, ethernetEnabled);
    QFETCH(QString, checkedInterface);
    QFETCH(bool, applicationSettingsVisible);
    QFETCH(bool, importVisible);
    QFETCH(bool, reorder);
    if (!json.isNull()) {
        QVERIFY(writeConfiguration(json));
    }

    FakePlatform platform;
    MainWindow window(platform.services());

    QCOMPARE(action(window, "actionSerial_connection")->isEnabled(), serialEnabled);
    QCOMPARE(action(window, "actionEthernet_connection")->isEnabled(), ethernetEnabled);
    QVERIFY(window.findChild<QAction*>(checkedInterface)->isChecked());
    QCOMPARE(action(window, "actionApplication_Settings")->isVisible(), applicationSettingsVisible);
    QCOMPARE(action(window, "actionImport")->isVisible(), importVisible);
    auto* areaSelector = window.findChild<AreaTableView*>(QStringLiteral("areaSelector"));
    QVERIFY(areaSelector);
    QCOMPARE(areaSelector->isDraggable(), reorder);
    auto* welcome = window.findChild<WelcomeDialog*>();
    QVERIFY(welcome);
}

void TestMainWindow::initialState()
{
    FakePlatform platform;
    MainWindow window(platform.services());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    for (const char* name : kToolDocks) {
        auto* dock = window.findChild<QDockWidget*>(QString::fromLatin1(name));
        QVERIFY2(dock, name);
        QVERIFY2(!dock->isVisible(), name);
    }
    auto* debug = window.findChild<QMenu*>(QStringLiteral("menuDebug"));
    QVERIFY(debug);
    QVERIFY(!debug->menuAction()->isVisible());
    for (const char* name : {"action_Print", "actionIO_state", "actionHysteresis_mode"}) {
        QVERIFY2(!action(window, name)->isVisible(), name);
    }
    for (const char* name : {"actionReboot", "actionLogExtraction", "actionTimeSync",
                             "actionSensor_Information", "actionSettingsReport"}) {
        QVERIFY2(!action(window, name)->isEnabled(), name);
    }
    // Every operation has a handler in a fresh file manager, so every file action shows.
    for (const char* name : {"action_Open", "action_Save", "actionSave_As", "actionExport"}) {
        QVERIFY2(action(window, name)->isVisible(), name);
    }
    QVERIFY(action(window, "actionDistance")->isChecked());
    QVERIFY(window.findChild<QWidget*>(QStringLiteral("plotVewWidget")));
    auto* monitorList = window.findChild<AreaTableView*>(QStringLiteral("areaMonitorSelector"));
    QVERIFY(monitorList);
    QVERIFY(!monitorList->isVisible());
    QCOMPARE(window.contextMenuPolicy(), Qt::NoContextMenu);
    QVERIFY(window.acceptDrops());
}

void TestMainWindow::platformServices()
{
    FakePlatform platform;
    {
        MainWindow window(platform.services());
        QCOMPARE(platform.fileAssociation->registered,
                 QStringList({QStringLiteral(".arax"), QStringLiteral(".arx")}));
        QCOMPARE(platform.taskbar->attachCount, 1);
        QCOMPARE(platform.taskbar->overlayDescription, QStringLiteral("Skarnel"));
        QCOMPARE(platform.taskbar->buttonsEnabled.value(TaskbarProgress::PlayButton, true), false);
        QCOMPARE(platform.taskbar->buttonsEnabled.value(TaskbarProgress::StopButton, true), false);

        // Either thumbnail button toggles Play, as the Play tool button does.
        QAction* play = action(window, "actionPlay");
        platform.taskbar->click(TaskbarProgress::PlayButton);
        QVERIFY(play->isChecked());
        platform.taskbar->click(TaskbarProgress::StopButton);
        QVERIFY(!play->isChecked());
    }
    // The services outlive the window: nothing of it may still be connected to them.
    platform.taskbar->click(TaskbarProgress::PlayButton);
}

void TestMainWindow::welcomeDialogAfterStart()
{
    FakePlatform platform;
    MainWindow window(platform.services());
    window.show();
    auto* welcome = window.findChild<WelcomeDialog*>();
    QVERIFY(welcome);
    QVERIFY(!welcome->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(welcome->isVisible(), 5000);
}

// The user opened a box of the window's before the welcome dialog's time came: the dialog waits
// for it to close. Opened over the box, it took the box's place as the window's modal one.
void TestMainWindow::welcomeDialogWaitsForAnOpenBox()
{
    FakePlatform platform;
    platform.documentOpener->answer = DocumentOpener::NotFound;
    MainWindow window(platform.services());
    window.show();
    auto* welcome = window.findChild<WelcomeDialog*>();
    QVERIFY(welcome);
    QPointer<QMessageBox> box;
    bool welcomeWaited = false;
    // From the box's own event loop, once the dialog's time is well past.
    QTimer::singleShot(0, &window, [&] {
        box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QTimer::singleShot(1500, &window, [&] {
            welcomeWaited =
                box && !welcome->isVisible() && QApplication::activeModalWidget() == box;
            if (box) {
                box->button(QMessageBox::Ok)->click();
            }
        });
    });
    // The manual is missing: a box tells so.
    auto* manual = window.findChild<QAction*>(QStringLiteral("actionManual"));
    QVERIFY(manual);
    manual->trigger();
    QVERIFY(welcomeWaited);
    QTRY_VERIFY_WITH_TIMEOUT(welcome->isVisible(), 5000);
}

void TestMainWindow::pictures()
{
    QVERIFY(writeConfiguration(R"({"support_serial": true, "support_ethernet": true})"));
    FakePlatform platform;
    MainWindow window(platform.services());
    window.resize(1117, 809);
    QVERIFY(!saveScreenshots(&window, QStringLiteral("mainwindow")).contains(QString()));

    auto* welcome = window.findChild<WelcomeDialog*>();
    QTRY_VERIFY_WITH_TIMEOUT(welcome->isVisible(), 5000);
    QVERIFY(!saveScreenshots(welcome, QStringLiteral("mainwindow_welcome")).contains(QString()));
    // The dialog is a window of its own: paint its grab over the main window's, as a user sees
    // the two on the desktop.
    const auto behind = [&window, welcome](const QString& name) {
        QImage desktop = window.grab().toImage();
        const QImage dialog = welcome->grab().toImage();
        QPainter painter(&desktop);
        painter.drawImage(QRect(QPoint(), dialog.size())
                              .translated((desktop.width() - dialog.width()) / 2,
                                          (desktop.height() - dialog.height()) / 2),
                          dialog);
        painter.end();
        return saveScreenshot(desktop, name);
    };
    QVERIFY(!behind(QStringLiteral("mainwindow_behind_welcome")).isEmpty());
    QVERIFY(withJapanese(
        [&] { QVERIFY(!behind(QStringLiteral("mainwindow_behind_welcome_ja")).isEmpty()); }));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
