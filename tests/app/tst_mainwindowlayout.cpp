// The main window's face: its actions, menus, docks and tool bars, the status bar with its
// indicators, the title, and the texts after a language switch.
#include <QAction>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMovie>
#include <QPainter>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

#include "app/applicationdirectory.h"
#include "app/configfile.h"
#include "app/mainwindow.h"
#include "platform/userconfiglocation.h"
#include "sensor/qzelethernetconnection.h"
#include "tests/support/emulatorprocess.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/screenshot.h"
#include "tools/scrambler/scrambledcontainer.h"
#include "ui_mainwindow.h"

namespace {

QImage iconImage(const QIcon& icon, QIcon::State state = QIcon::Off)
{
    return icon.pixmap(QSize(32, 32), QIcon::Normal, state).toImage();
}

QImage resourceImage(const QString& path)
{
    return iconImage(QIcon(path));
}

QStringList entries(const QWidget* menu)
{
    QStringList names;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            names << QStringLiteral("|");
        } else if (action->menu()) {
            names << action->menu()->objectName();
        } else {
            names << action->objectName();
        }
    }
    return names;
}

QStringList texts(const QWidget* menu)
{
    QStringList result;
    for (QAction* action : menu->actions()) {
        result << (action->isSeparator() ? QStringLiteral("|") : action->text());
    }
    return result;
}

}  // namespace

class TestMainWindowLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void actions_data();
    void actions();
    void menus_data();
    void menus();
    void docks();
    void areaColumn();
    void areaMenus();
    void connectionToolBar();
    void indicators_data();
    void indicators();
    void statusBar();
    void title_data();
    void title();
    void language();
    void pictures();

private:
    std::unique_ptr<MainWindow> makeWindow();

    QTemporaryDir m_folder;
    FakePlatform m_platform;
    std::unique_ptr<MainWindow> m_window;
};

void TestMainWindowLayout::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setApplicationName(QStringLiteral("Skarnel"));
    QCoreApplication::setApplicationVersion(QStringLiteral("3.4.1"));
    QVERIFY(m_folder.isValid());
    setApplicationDirectory(m_folder.path());
    QVERIFY(writeScrambledFile(configFilePath(),
                               R"({"support_serial": true, "support_ethernet": true})"));
}

void TestMainWindowLayout::cleanupTestCase()
{
    // Closed while the test framework still logs, as a user closes it.
    m_window.reset();
    setApplicationDirectory(QString());
}

void TestMainWindowLayout::init()
{
    if (!m_window) {
        // Each window saves its settings when it goes; the next one must start afresh, in
        // English.
        QFile::remove(userSettingsFilePath());
        QSettings(userSettingsFilePath(), QSettings::IniFormat)
            .setValue(QStringLiteral("currentLanguage"), QStringLiteral("en_US"));
        m_window = makeWindow();
    }
}

// The rows of the read-only tables share one window; every other test starts from a new one.
void TestMainWindowLayout::cleanup()
{
    const QByteArray test = QTest::currentTestFunction();
    if ((test != "actions" && test != "menus") || QTest::currentTestFailed()) {
        m_window.reset();
    }
}

std::unique_ptr<MainWindow> TestMainWindowLayout::makeWindow()
{
    return std::make_unique<MainWindow>(m_platform.services());
}

void TestMainWindowLayout::actions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QStringList>("icons");
    QTest::addColumn<bool>("checkable");
    // -1: the operating mode decides, not the form. A hidden action also reads disabled.
    QTest::addColumn<int>("checked");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("visible");

    struct Row
    {
        const char* name;
        const char* text;
        const char* shortcut;
        const char* toolTip;
        QStringList icons;
        bool checkable;
        int checked;
        bool enabled;
        bool visible;
    };
    const QString i = QStringLiteral(":/icons/");
    // A tool tip the form does not set is the text without its mnemonic and ellipsis. The window
    // starts in monitoring mode without a sensor: no project files, no sensor commands.
    const Row rows[] = {
        {"action_Quit", "&Quit", "Ctrl+Q", "Quit", {i + "exit.png"}, false, 0, true, true},
        {"actionAbout_Skarnel",
         "&About Skarnel",
         "Ctrl+A",
         "About Skarnel",
         {i + "information.png"},
         false,
         0,
         true,
         true},
        {"actionData_table", "Data table", "Ctrl+T", "Data table", {}, true, 0, true, true},
        {"action_Open", "&Open...", "Ctrl+O", "Open", {i + "open.png"}, false, 0, false, true},
        {"action_Save", "&Save...", "Ctrl+S", "Save", {i + "save.png"}, false, 0, false, true},
        {"actionSave_As",
         "Save &As...",
         "Ctrl+Shift+S",
         "Save As",
         {i + "saveAs.png"},
         false,
         0,
         false,
         true},
        {"action_Print", "&Print", "Ctrl+P", "Print", {i + "print.png"}, false, 0, false, false},
        {"actionEdition",
         "Edition",
         "Ctrl+Alt+E",
         "Edit [Ctrl+Alt+E]",
         {i + "edition.png"},
         true,
         -1,
         true,
         true},
        {"actionMonitoring",
         "Monitoring",
         "Ctrl+Alt+M",
         "Monitor [Ctrl+Alt+M]",
         {i + "monitoring.png"},
         true,
         -1,
         true,
         true},
        {"actionEnglish", "English", "", "English", {}, true, -1, true, true},
        {"actionJapanese", "日本語", "", "日本語", {}, true, -1, true, true},
        {"actionManual", "Manual", "Ctrl+M", "Manual", {i + "help.png"}, false, 0, true, true},
        {"actionSettings",
         "Settings",
         "Ctrl+Alt+S",
         "Settings [Ctrl+Alt+S]",
         {i + "settings.png"},
         true,
         0,
         true,
         true},
        {"actionPlay",
         "Play",
         "Ctrl+0",
         "Play",
         {i + "monitor_play.png", i + "monitor_stop.png"},
         true,
         0,
         false,
         true},
        {"actionRecord", "Record", "Ctrl+1", "Record", {i + "record.png"}, true, 0, false, true},
        {"actionReplay",
         "Replay",
         "Ctrl+2",
         "Replay",
         {i + "file_play.png", i + "file_stop.png"},
         true,
         0,
         true,
         true},
        {"actionWrite",
         "Write All Settings",
         "Ctrl+Shift+W",
         "Write to sensor",
         {i + "download.png"},
         false,
         0,
         false,
         true},
        {"actionRead",
         "Read All Settings",
         "Ctrl+Shift+R",
         "Read from sensor",
         {i + "upload.png"},
         false,
         0,
         false,
         true},
        {"actionTimeSync",
         "Time Synchronization",
         "Ctrl+Shift+T",
         "Time Synchronization",
         {i + "sync.png"},
         false,
         0,
         false,
         true},
        {"actionSerial_connection",
         "Serial connection",
         "",
         "Serial connection",
         {},
         true,
         1,
         true,
         true},
        {"actionEthernet_connection",
         "Ethernet connection",
         "",
         "Ethernet connection",
         {},
         true,
         0,
         true,
         true},
        {"actionSensor_Information",
         "Sensor Information",
         "Ctrl+Shift+I",
         "Sensor Information",
         {i + "information.png"},
         false,
         0,
         false,
         true},
        {"actionSimulation",
         "I/O Simulation",
         "Ctrl+Alt+I",
         "I/O Simulation [Ctrl+Alt+I]",
         {i + "simulation.png"},
         true,
         0,
         false,
         true},
        {"actionDistance", "Distance", "Alt+D", "Distance", {}, true, 1, true, true},
        {"actionIntensity", "Intensity", "Alt+I", "Intensity", {}, true, 0, true, true},
        {"actionApplication_Settings",
         "Application Settings",
         "",
         "Application Settings",
         {i + "settings.png"},
         false,
         0,
         true,
         true},
        {"actionReboot",
         "Soft Reboot",
         "",
         "Soft Reboot",
         {i + "reload.png"},
         false,
         0,
         false,
         true},
        {"actionErrorErase", "Error Erase", "", "Error Erase", {}, false, 0, true, true},
        {"actionHysteresis_mode",
         "Hysteresis mode",
         "",
         "Hysteresis mode",
         {},
         true,
         0,
         false,
         false},
        {"actionImport",
         "Import",
         "Ctrl+Shift+O",
         "Import",
         {i + "import.png"},
         false,
         0,
         false,
         true},
        {"actionLogExtraction",
         "Log Extraction",
         "",
         "Log Extraction",
         {i + "sd.png"},
         false,
         0,
         false,
         true},
        {"actionIO_state",
         "Master Slave I/O",
         "",
         "Master Slave I/O",
         {QStringLiteral(":/MasterSlaveIOWidget/slaveIO.png")},
         true,
         0,
         false,
         false},
        {"actionSlaveSettings",
         "Master Slave Settings",
         "",
         "Master Slave Settings",
         {QStringLiteral(":/SlaveSettingWidget/master_slave.png")},
         true,
         0,
         true,
         true},
        {"actionExport", "Export", "", "Export", {i + "export.png"}, false, 0, false, true},
        // Shown only for a connected sensor that keeps an area input map; a hidden action
        // reports itself disabled.
        {"actionAreaInputMap",
         "Area Input Mapping",
         "",
         "Area Input Mapping",
         {i + "area_input_map.png"},
         true,
         0,
         false,
         false},
        {"actionSettingsReport",
         "Sensor Settings Report",
         "",
         "Sensor Settings Report",
         {i + "report.png"},
         false,
         0,
         false,
         true},
    };
    for (const Row& row : rows) {
        QTest::newRow(row.name) << QString::fromUtf8(row.text) << QString::fromLatin1(row.shortcut)
                                << QString::fromUtf8(row.toolTip) << row.icons << row.checkable
                                << row.checked << row.enabled << row.visible;
    }
}

void TestMainWindowLayout::actions()
{
    QFETCH(QString, text);
    QFETCH(QString, shortcut);
    QFETCH(QString, toolTip);
    QFETCH(QStringList, icons);
    QFETCH(bool, checkable);
    QFETCH(int, checked);
    QFETCH(bool, enabled);
    QFETCH(bool, visible);

    QAction* action = m_window->findChild<QAction*>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(action);
    QCOMPARE(action->parent(), m_window.get());
    QCOMPARE(action->text(), text);
    QCOMPARE(action->shortcut(), QKeySequence(shortcut));
    QCOMPARE(action->toolTip(), toolTip);
    QCOMPARE(action->isCheckable(), checkable);
    if (checked >= 0) {
        QCOMPARE(action->isChecked(), checked == 1);
    }
    QCOMPARE(action->isEnabled(), enabled);
    QCOMPARE(action->isVisible(), visible);

    QCOMPARE(action->icon().isNull(), icons.isEmpty());
    for (const QString& path : icons) {
        QVERIFY2(QFile::exists(path), qPrintable(path));
    }
    if (!icons.isEmpty()) {
        QCOMPARE(iconImage(action->icon()), resourceImage(icons.first()));
        // The checked state shows the second picture (Stop while playing).
        QCOMPARE(iconImage(action->icon(), QIcon::On), resourceImage(icons.last()));
    }
}

void TestMainWindowLayout::menus_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("contents");

    const auto list = [](const char* text) {
        return QString::fromLatin1(text).split(QLatin1Char(' '));
    };
    QTest::newRow("file") << "menu_File"
                          << list(
                                 "menu_New | action_Open actionImport | action_Save actionSave_As "
                                 "actionExport | action_Quit");
    QTest::newRow("view") << "menuView"
                          << list(
                                 "menuMode actionDistance actionIntensity actionData_table "
                                 "actionIO_state");
    QTest::newRow("mode") << "menuMode"
                          << list(
                                 "actionEdition actionMonitoring actionSettings actionSimulation "
                                 "actionAreaInputMap");
    QTest::newRow("connections")
        << "menuConnections"
        << list(
               "menuInterfaces | actionRead actionWrite | actionTimeSync "
               "actionSensor_Information actionLogExtraction | actionReboot | "
               "actionSettingsReport");
    QTest::newRow("interfaces") << "menuInterfaces"
                                << list("actionSerial_connection actionEthernet_connection");
    QTest::newRow("language") << "menuLanguage" << list("actionEnglish actionJapanese");
    QTest::newRow("help") << "menuHelp" << list("actionManual actionAbout_Skarnel");
    QTest::newRow("debug") << "menuDebug" << list("actionErrorErase actionHysteresis_mode");
}

void TestMainWindowLayout::menus()
{
    QFETCH(QString, menu);
    QFETCH(QStringList, contents);
    auto* found = m_window->findChild<QMenu*>(menu);
    QVERIFY(found);
    QCOMPARE(entries(found), contents);
}

void TestMainWindowLayout::docks()
{
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));

    QStringList shown;
    for (QAction* action : m_window->menuBar()->actions()) {
        if (action->isVisible()) {
            shown << action->text();
        }
    }
    QCOMPARE(shown, QStringList({"&File", "&Edit", "&View", "&Connections", "&Language", "&Help"}));

    // The Edit menu holds the area actions, then the application settings.
    QCOMPARE(texts(m_window->ui->menuEdition),
             QStringList({"Undo", "Redo", "|", "Copy", "Cut", "Paste", "Paste All", "|", "Delete",
                          "Delete All", "Reset", "Reset All", "|", "Application Settings"}));
    QCOMPARE(m_window->ui->menuEdition->actions().last(), m_window->ui->actionApplication_Settings);

    const QMainWindow::DockOptions options = m_window->dockOptions();
    QVERIFY(!(options & QMainWindow::AllowTabbedDocks));
    QVERIFY(!(options & QMainWindow::ForceTabbedDocks));
    QVERIFY(options & QMainWindow::AllowNestedDocks);
    QVERIFY(m_window->isDockNestingEnabled());

    QCOMPARE(m_window->toolDocks.size(), 9);
    for (QDockWidget* dock : qAsConst(m_window->toolDocks)) {
        QVERIFY2(!dock->isVisible(), qPrintable(dock->objectName()));
    }
    const auto features = [this](const char* name) {
        return m_window->findChild<QDockWidget*>(QString::fromLatin1(name))->features();
    };
    QVERIFY(features("logRecorderDock") & QDockWidget::DockWidgetClosable);
    QVERIFY(!(features("logRecorderDock") & QDockWidget::DockWidgetFloatable));
    QVERIFY(!(features("editionDock") & QDockWidget::DockWidgetClosable));
    QVERIFY(!(features("viewLayerDock") & QDockWidget::DockWidgetClosable));
    QVERIFY(m_window->viewLayerWidget);
    QCOMPARE(m_window->viewLayerWidget->plotAreaForm(), m_window->plotter.data());

    QCOMPARE(entries(m_window->ui->managementToolBar),
             QStringList({"menu_New", "action_Open", "action_Save", "|", "", ""}));
    QCOMPARE(m_window->ui->managementToolBar->actions().at(4),
             m_window->areaActionMenu->action(AreaActionMemu::UndoAction));
    QCOMPARE(entries(m_window->ui->modeToolBar),
             QStringList({"actionEdition", "actionMonitoring", "actionSettings", "actionSimulation",
                          "actionAreaInputMap"}));
    QCOMPARE(entries(m_window->ui->playToolBar),
             QStringList({"actionPlay", "actionRecord", "actionReplay"}));
}

void TestMainWindowLayout::areaColumn()
{
    MainWindow& window = *m_window;
    window.show();
    window.ui->editionDock->show();
    window.resize(1117, 809);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();

    QVBoxLayout* column = window.ui->areaLayout;
    QCOMPARE(column->count(), 5);
    QWidget* rows[] = {window.ui->areaLabel, window.areaInputMapLabel, column->itemAt(2)->widget(),
                       window.toolBar, window.areaSelector};
    for (int row = 0; row < 5; ++row) {
        QCOMPARE(column->itemAt(row)->widget(), rows[row]);
    }
    auto* areaToolBar = qobject_cast<QToolBar*>(rows[2]);
    QVERIFY(areaToolBar);
    QCOMPARE(areaToolBar->width(), 190);
    QVERIFY(!window.areaInputMapLabel->isVisible());
    QCOMPARE(window.areaInputMapLabel->text(), QStringLiteral("Area Input Mapping is active"));
    QCOMPARE(window.toolBar->actions(),
             QList<QAction*>({window.areaActionMenu->action(AreaActionMemu::RotateAction)}));

    // Only the list takes the column's free height; the rows above keep their natural height.
    for (QWidget* row : {rows[0], rows[2], rows[3]}) {
        QCOMPARE(row->height(), row->sizeHint().height());
    }
    QVERIFY(window.areaSelector->height() > 3 * window.toolBar->height());
}

void TestMainWindowLayout::areaMenus()
{
    MainWindow& window = *m_window;
    QVBoxLayout* column = window.ui->areaLayout;
    auto* areaToolBar = qobject_cast<QToolBar*>(column->itemAt(2)->widget());
    QVERIFY(areaToolBar);
    const QList<QAction*> entries = areaToolBar->actions();
    QCOMPARE(entries.size(), 4);
    QCOMPARE(entries.at(0), window.areaActionMenu->action(AreaActionMemu::CopyAction));
    QCOMPARE(entries.at(1), window.areaActionMenu->action(AreaActionMemu::CutAction));
    QMenu* pasteMenu = entries.at(2)->menu();
    QMenu* deleteMenu = entries.at(3)->menu();
    QVERIFY(pasteMenu && deleteMenu);

    QAction* del = window.areaActionMenu->action(AreaActionMemu::DeleteAction);
    QAction* reset = window.areaActionMenu->action(AreaActionMemu::ResetAction);
    QAction* paste = window.areaActionMenu->action(AreaActionMemu::PasteAction);
    QCOMPARE(texts(deleteMenu), QStringList({"Reset", "Reset All", "|", "Delete", "Delete All"}));
    QCOMPARE(texts(pasteMenu), QStringList({"Paste", "Paste All"}));
    QCOMPARE(deleteMenu->defaultAction(), del);
    QCOMPARE(pasteMenu->defaultAction(), paste);
    QCOMPARE(deleteMenu->title(), del->text());
    QCOMPARE(pasteMenu->title(), paste->text());
    QCOMPARE(iconImage(deleteMenu->icon()), iconImage(del->icon()));

    // The tool-bar button deletes; Reset from the list leaves the button showing Delete.
    QSignalSpy deleted(del, &QAction::triggered);
    QSignalSpy resets(reset, &QAction::triggered);
    deleteMenu->menuAction()->trigger();
    QCOMPARE(deleted.count(), 1);
    reset->trigger();
    QCOMPARE(resets.count(), 1);
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(deleteMenu->defaultAction(), del);
    QCOMPARE(deleteMenu->title(), del->text());
    QCOMPARE(iconImage(deleteMenu->icon()), iconImage(del->icon()));

    // The first area takes no paste and cannot be deleted.
    QVERIFY(deleteMenu->isEnabled() && pasteMenu->isEnabled());
    emit window.areaSelector->currentSelectionChanged(0);
    QVERIFY(!deleteMenu->isEnabled());
    QVERIFY(!pasteMenu->isEnabled());
    emit window.areaSelector->currentSelectionChanged(3);
    QVERIFY(deleteMenu->isEnabled());
    QVERIFY(pasteMenu->isEnabled());
}

void TestMainWindowLayout::connectionToolBar()
{
    MainWindow& window = *m_window;
    QAction* serial = window.ui->actionSerial_connection;
    QAction* ethernet = window.ui->actionEthernet_connection;
    QVERIFY(serial->isChecked());
    QVERIFY(window.serialToolBarAction && window.ethernetToolBarAction);
    QCOMPARE(window.ui->connectionToolBar->widgetForAction(window.serialToolBarAction),
             &window.serialConnectionWidget);
    QCOMPARE(window.ui->connectionToolBar->widgetForAction(window.ethernetToolBarAction),
             &window.ethernetConnectionWidget);
    QCOMPARE(entries(window.ui->connectionToolBar).mid(2),
             QStringList({"|", "actionSensor_Information", "|", "actionRead", "actionWrite"}));
    QVERIFY(window.serialToolBarAction->isVisible());
    QVERIFY(!window.ethernetToolBarAction->isVisible());

    ethernet->setChecked(true);
    QVERIFY(!serial->isChecked());
    QVERIFY(!window.serialToolBarAction->isVisible());
    QVERIFY(window.ethernetToolBarAction->isVisible());
    QCOMPARE(window.connectionIconKind, QStringLiteral("ether"));
    QCOMPARE(window.connectionLabel.pixmap(Qt::ReturnByValue).toImage(),
             QPixmap(QStringLiteral(":/icons/etherdisconnected.png")).toImage());

    serial->setChecked(true);
    QVERIFY(!ethernet->isChecked());
    QVERIFY(window.serialToolBarAction->isVisible());
    QVERIFY(!window.ethernetToolBarAction->isVisible());
    QCOMPARE(window.connectionIconKind, QStringLiteral("usb"));
    QCOMPARE(window.connectionLabel.pixmap(Qt::ReturnByValue).toImage(),
             QPixmap(QStringLiteral(":/icons/usbdisconnected.png")).toImage());
}

void TestMainWindowLayout::indicators_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("information");
    QTest::addColumn<QString>("connectionIcon");
    QTest::addColumn<QString>("connectionTip");
    QTest::addColumn<QString>("protectionIcon");
    QTest::addColumn<QString>("protectionTip");
    QTest::addColumn<bool>("sdVisible");
    QTest::addColumn<QString>("sdIcon");
    QTest::addColumn<QString>("identity");

    const QByteArray identity =
        "product_name,5=UAM-02:serial_number,5=20240001:firmware_version,5=1.2.3";
    const auto state = [&](const char* current, const char* sd) {
        QByteArray text = identity + ":current_state,5=" + current;
        if (sd) {
            text += QByteArray(":sdcard_state,5=") + sd + ":sdcard_status,5=card " + sd;
        }
        return text;
    };
    const QString connectedIdentity =
        QStringLiteral("Model: UAM-02, Serial: 20240001, Firmware: 1.2.3");
    const QString offlineIdentity = QStringLiteral("Model: UAM-02, Serial: --, Firmware: --");

    QTest::newRow("usb disconnected, no state")
        << false << "usb" << identity << "usbdisconnected"
        << "Sensor disconnected"
        << "nolock"
        << "Unknown state" << false << "sd_ok" << offlineIdentity;
    QTest::newRow("ether disconnected, card present")
        << false << "ether" << state("protection mode", "ready") << "etherdisconnected"
        << "Sensor disconnected"
        << "lock"
        << "Protection state" << false << "sd_ok" << offlineIdentity;
    QTest::newRow("usb connected, protection")
        << true << "usb" << state("protection mode", "ready") << "usbconnected"
        << "Sensor connected"
        << "lock"
        << "Protection state" << true << "sd_ok" << connectedIdentity;
    QTest::newRow("ether connected, no protection, no card")
        << true << "ether" << state("no-protection mode", "nocard") << "etherconnected"
        << "Sensor connected"
        << "unlock"
        << "No Protection state" << true << "sd_nok" << connectedIdentity;
    QTest::newRow("error state, card starting")
        << true << "usb" << state("error", "init") << "usbconnected"
        << "Sensor connected"
        << "error"
        << "Error state" << true << "sd_nok" << connectedIdentity;
    QTest::newRow("other state, card error")
        << true << "usb" << state("booting", "error") << "usbconnected"
        << "Sensor connected"
        << "nolock"
        << "Unknown state" << true << "sd_err" << connectedIdentity;
    QTest::newRow("connected without card state")
        << true << "usb" << state("protection mode", nullptr) << "usbconnected"
        << "Sensor connected"
        << "lock"
        << "Protection state" << false << "sd_ok" << connectedIdentity;
    QTest::newRow("no sensor read yet")
        << false << "usb" << QByteArray() << "usbdisconnected"
        << "Sensor disconnected"
        << "nolock"
        << "Unknown state" << false << "sd_ok"
        << QStringLiteral("Model: Not set, Serial: --, Firmware: --");
}

void TestMainWindowLayout::indicators()
{
    QFETCH(bool, connected);
    QFETCH(QString, kind);
    QFETCH(QByteArray, information);
    QFETCH(QString, connectionIcon);
    QFETCH(QString, connectionTip);
    QFETCH(QString, protectionIcon);
    QFETCH(QString, protectionTip);
    QFETCH(bool, sdVisible);
    QFETCH(QString, sdIcon);
    QFETCH(QString, identity);

    MainWindow& window = *m_window;
    window.show();
    EmulatorProcess emulator;
    QZelEthernetConnection link;
    if (connected) {
        QVERIFY2(emulator.start(EmulatorProcess::Tcp), qPrintable(emulator.errorString()));
        window.device.setConnection(&link);
        QVERIFY(window.device.open("127.0.0.1", long(emulator.port())));
    }
    window.device.loadInformation(information);
    window.connectionIconKind = kind;

    window.updateConnectionIcon(window.device.isConnected());
    window.updateProtectionIcon();
    window.updateSdCardIcon();
    window.updateSensorIdentityText();

    const auto image = [](const QString& name) {
        return QPixmap(QStringLiteral(":/icons/") + name + QStringLiteral(".png")).toImage();
    };
    QCOMPARE(window.connectionLabel.pixmap(Qt::ReturnByValue).toImage(), image(connectionIcon));
    QCOMPARE(window.connectionLabel.toolTip(), connectionTip);
    QCOMPARE(window.protectionLabel.pixmap(Qt::ReturnByValue).toImage(), image(protectionIcon));
    QCOMPARE(window.protectionLabel.toolTip(), protectionTip);
    QCOMPARE(window.sdCardLabel.isVisible(), sdVisible);
    QCOMPARE(window.sdCardLabel.pixmap(Qt::ReturnByValue).toImage(), image(sdIcon));
    QCOMPARE(window.sdCardLabel.toolTip(),
             QString::fromLatin1(window.device.getInformation(false)->value("sdcard_status")));
    QCOMPARE(window.messageLabel.text(), identity);
    // The taskbar button carries the connection picture too.
    QCOMPARE(iconImage(m_platform.taskbar->overlayIcon),
             resourceImage(":/icons/" + connectionIcon + ".png"));

    if (connected) {
        window.device.removeConnection();
        link.close();
    }
}

void TestMainWindowLayout::statusBar()
{
    MainWindow& window = *m_window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QList<QLabel*> order;
    for (QLabel* label : {&window.sensorErrorIconLabel, &window.sensorErrorLabel,
                          &window.messageLabel, &window.connectionLabel, &window.protectionLabel,
                          &window.sdCardLabel, &window.recordingLabel, &window.busyLabel}) {
        QCOMPARE(label->parentWidget(), window.statusBar());
        order << label;
    }
    QVERIFY(window.statusBar()->isVisible());
    // Left to right as added, whether shown or not.
    std::vector<QLabel*> sorted(order.begin(), order.end());
    for (QLabel* label : sorted) {
        label->show();
    }
    QApplication::processEvents();
    for (int i = 1; i < order.size(); ++i) {
        QVERIFY2(order[i - 1]->x() < order[i]->x(), qPrintable(QString::number(i)));
    }
    for (QLabel* label :
         {&window.connectionLabel, &window.protectionLabel, &window.sdCardLabel, &window.busyLabel,
          &window.recordingLabel, &window.sensorErrorIconLabel}) {
        QVERIFY(label->hasScaledContents());
        QCOMPARE(label->maximumSize(), QSize(20, 20));
    }
    QVERIFY(window.busyLabel.movie() && window.recordingLabel.movie());
    QVERIFY(window.busyLabel.movie()->isValid());
    QVERIFY(window.recordingLabel.movie()->isValid());
    QCOMPARE(window.busyLabel.movie()->state(), QMovie::Running);

    window.setStatusErrorText(QStringLiteral("The current area is Unset"));
    QCOMPARE(window.sensorErrorLabel.text(), QStringLiteral("<b>The current area is Unset</b>"));
    QVERIFY(window.sensorErrorLabel.isVisible());
    QVERIFY(window.sensorErrorIconLabel.isVisible());
    QCOMPARE(window.sensorErrorIconLabel.pixmap(Qt::ReturnByValue).toImage(),
             QPixmap(QStringLiteral(":/icons/error.png")).toImage());
    window.setStatusErrorText(QString());
    QVERIFY(!window.sensorErrorLabel.isVisible());
    QVERIFY(!window.sensorErrorIconLabel.isVisible());

    window.recorderStopped();
    QVERIFY(!window.recordingLabel.isVisible());
    window.recorderStarted();
    QVERIFY(window.recordingLabel.isVisible());
    window.recorderStopped();
    QVERIFY(!window.recordingLabel.isVisible());
}

void TestMainWindowLayout::title_data()
{
    QTest::addColumn<QString>("filename");
    QTest::addColumn<QByteArray>("information");
    QTest::addColumn<bool>("edition");
    QTest::addColumn<QString>("title");

    QTest::newRow("nothing, monitoring")
        << QString() << QByteArray() << false << "Skarnel 3.4.1 - * (Not set) [Monitor mode]";
    QTest::newRow("project and product, edition")
        << "/work/site.arax" << QByteArray("product_name,5=UAM-02") << true
        << "Skarnel 3.4.1 - /work/site.arax (UAM-02) [Edition mode]";
    QTest::newRow("project only, monitoring")
        << "plant.arax" << QByteArray() << false
        << "Skarnel 3.4.1 - plant.arax (Not set) [Monitor mode]";
    QTest::newRow("product only, edition") << QString() << QByteArray("product_name,5=UAM-01")
                                           << true << "Skarnel 3.4.1 - * (UAM-01) [Edition mode]";
}

void TestMainWindowLayout::title()
{
    QFETCH(QString, filename);
    QFETCH(QByteArray, information);
    QFETCH(bool, edition);
    QFETCH(QString, title);

    MainWindow& window = *m_window;
    if (!filename.isEmpty()) {
        window.fileAreaManager->setFilename(filename);
    }
    window.device.loadInformation(information);
    // The mode slots do not act yet on their own; the title follows the toggles.
    (edition ? window.ui->actionEdition : window.ui->actionMonitoring)->setChecked(true);
    window.updateWindowTitle();
    QCOMPARE(window.windowTitle(), title);
}

void TestMainWindowLayout::language()
{
    MainWindow& window = *m_window;
    const auto snapshot = [&window] {
        QStringList all;
        for (QAction* action : window.findChildren<QAction*>()) {
            if (action->parent() == &window) {
                all << action->objectName() + QLatin1Char('=') + action->text() + QLatin1Char('|') +
                           action->toolTip();
            }
        }
        for (QMenu* menu : window.findChildren<QMenu*>()) {
            if (!menu->objectName().isEmpty()) {
                all << menu->objectName() + QLatin1Char('=') + menu->title();
            }
        }
        for (QDockWidget* dock : window.findChildren<QDockWidget*>()) {
            all << dock->objectName() + QLatin1Char('=') + dock->windowTitle();
        }
        for (QToolBar* bar : window.findChildren<QToolBar*>()) {
            all << bar->objectName() + QLatin1Char('=') + bar->windowTitle();
        }
        all << window.areaInputMapLabel->text() << window.ui->areaLabel->text()
            << window.ui->regionLabel->text() << window.windowTitle() << window.messageLabel.text()
            << window.connectionLabel.toolTip();
        return all;
    };
    const QStringList english = snapshot();

    QStringList japanese;
    QVERIFY(withJapanese([&] { japanese = snapshot(); }));
    QCOMPARE(window.ui->action_Save->toolTip(), QStringLiteral("Save"));
    QCOMPARE(snapshot(), english);

    QCOMPARE(japanese.size(), english.size());
    const QStringList unchanged = {QStringLiteral("actionJapanese=日本語|日本語"),
                                   QStringLiteral("actionEnglish=English|English"),
                                   // Tool bars without a title of their own keep an empty one.
                                   QStringLiteral("areaToolBar="),
                                   QStringLiteral("rotationToolBar=")};
    for (int i = 0; i < english.size(); ++i) {
        if (unchanged.contains(english[i])) {
            QCOMPARE(japanese[i], english[i]);
        } else {
            QVERIFY2(japanese[i] != english[i], qPrintable(english[i]));
        }
    }
    QVERIFY(japanese.contains(QStringLiteral("action_Save=保存(&S)...|保存")));
    QVERIFY(japanese.contains(QStringLiteral("エリア入力マッピング：有効")));
    QVERIFY(japanese.contains(QStringLiteral("Skarnel 3.4.1 - * (未設定) [モニタモード]")));
}

void TestMainWindowLayout::pictures()
{
    MainWindow& window = *m_window;
    window.resize(1117, 809);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.device.loadInformation(
        "product_name,5=UAM-02:serial_number,5=20240001:firmware_version,5=1.2.3:"
        "current_state,5=protection mode");
    window.protectionLabel.show();
    window.busyLabel.show();
    window.recordingLabel.show();
    window.ui->editionDock->show();
    window.areaInputMapLabel->show();
    const auto refresh = [&window] {
        window.updateProtectionIcon();
        window.updateSensorIdentityText();
        // Set in each language, as the scan dispatch sets it.
        window.setStatusErrorText(MainWindow::tr("The current area is No Laser emission type"));
    };
    QCOMPARE(
        saveScreenshots(&window, QStringLiteral("mainwindow_layout"), refresh).count(QString()), 0);

    // Each menu opened under its title, painted over the window as the user sees it.
    for (QMenu* menu : {window.ui->menu_File, window.ui->menuEdition, window.ui->menuView,
                        window.ui->menuConnections, window.ui->menuLanguage, window.ui->menuHelp}) {
        const auto open = [&window, menu] {
            const QRect title = window.menuBar()->actionGeometry(menu->menuAction());
            menu->popup(window.menuBar()->mapToGlobal(title.bottomLeft()));
            QApplication::processEvents();
        };
        const auto grabWithMenu = [&window, menu](const QString& name) {
            QImage picture = window.grab().toImage();
            QPainter painter(&picture);
            painter.drawImage(window.mapFromGlobal(menu->pos()), menu->grab().toImage());
            painter.end();
            menu->hide();
            return saveScreenshot(picture, name);
        };
        const QString name = QStringLiteral("mainwindow_") + menu->objectName();
        open();
        QVERIFY(!grabWithMenu(name).isEmpty());
        QVERIFY(withJapanese([&] {
            open();
            QVERIFY(!grabWithMenu(name + QStringLiteral("_ja")).isEmpty());
        }));
    }
}

QTEST_MAIN(TestMainWindowLayout)
#include "tst_mainwindowlayout.moc"
