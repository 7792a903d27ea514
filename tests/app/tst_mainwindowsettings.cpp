// The main window's user settings, its interface language, the edited-state icons of the three
// editable sections, and the slots that show the sensor panels.
#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QJsonDocument>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "app/applicationdirectory.h"
#include "app/configfile.h"
#include "app/mainwindow.h"
#include "framework/parameterrecord.h"
#include "framework/settingscontainerwidget.h"
#include "tests/areas/areatablefixture.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/screenshot.h"
#include "tools/scrambler/scrambledcontainer.h"
#include "ui_mainwindow.h"
#include "usersettingsfile.h"

namespace {

const char* const kToolDocks[] = {"dataTableDock",    "settingsDock",    "simulationDock",
                                  "areaInputMapDock", "viewLayerDock",   "ioDock",
                                  "logPlayerDock",    "logRecorderDock", "editionDock"};

// Set by the parent test for a child process that starts in a system locale of its choosing.
const char* const kChildLanguageVariable = "SKARNEL_TEST_EXPECTED_LANGUAGE";

// One setting the page shows, and a remote value for it.
const QByteArray kSettingsPage =
    R"([{"name":"a","widget_type":"textbox","values":{"max_length":20},"default_value":"5"}])";

QImage iconImage(const QIcon& icon)
{
    return icon.pixmap(QSize(32, 32)).toImage();
}

QImage resourceIcon(const QString& path)
{
    return iconImage(QIcon(path));
}

}  // namespace

class TestMainWindowSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void firstStartDefaults();
    void roundTrip();
    void otherWritersKeepTheirKeys();
    void docksHiddenAfterRestore();
    void storedLanguage_data();
    void storedLanguage();
    void systemLocale_data();
    void systemLocale();
    void startInSystemLocale();
    void switchingLanguage();
    void catalogueThatCannotLoad();
    void editedStateIcons();
    void panelShowSlots_data();
    void panelShowSlots();
    void cancelReadWrite();
    void pictures();

private:
    bool writeConfiguration(const QByteArray& json);
    void prepareAreas(MainWindow& window, int rows);
    /// Makes each of the three editable sections differ from the sensor.
    void editEverySection(MainWindow& window);

    QTemporaryDir m_folder;
    FakePlatform m_platform;
    QString m_startDirectory;
};

void TestMainWindowSettings::initTestCase()
{
    useTestSettingsLocation();
    QCoreApplication::setApplicationVersion(QStringLiteral("3.4.1"));
    QVERIFY(m_folder.isValid());
    setApplicationDirectory(m_folder.path());
    m_startDirectory = QDir::currentPath();
}

void TestMainWindowSettings::init()
{
    clearUserSettings();
    setUserSetting(QStringLiteral("currentLanguage"), QStringLiteral("en_US"));
    QVERIFY(writeConfiguration(R"({"support_serial": true, "support_ethernet": true})"));
}

void TestMainWindowSettings::cleanup()
{
    QDir::setCurrent(m_startDirectory);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestMainWindowSettings::cleanupTestCase()
{
    setApplicationDirectory(QString());
}

bool TestMainWindowSettings::writeConfiguration(const QByteArray& json)
{
    return writeScrambledFile(configFilePath(), json);
}

void TestMainWindowSettings::prepareAreas(MainWindow& window, int rows)
{
    AreaTableFixture::prepare(*window.areaTableModel, window.regionFactory, rows);
}

void TestMainWindowSettings::editEverySection(MainWindow& window)
{
    prepareAreas(window, 4);
    window.areaTableModel->setLocalContent(
        1, QStringLiteral("Area=1\nType=2:Points=500,2000|500,1000|-500,1000|-500,2000"));

    window.settingsWidget->setModel(QJsonDocument::fromJson(kSettingsPage).array());
    window.settingsWidget->setRemoteContent(QStringLiteral("a=5"));
    ParameterRecord* record =
        window.settingsWidget->page()->find([](ParameterRecord* r) { return r->name() == "a"; });
    QVERIFY(record);
    // A connected sensor that has the setting makes it take part.
    record->setActive(true);
    record->setLocalValue(QStringLiteral("7"));

    window.areaInputMapWidget->setContent(QStringLiteral("Map=00|03|03|01"), {});
}

void TestMainWindowSettings::firstStartDefaults()
{
    clearUserSettings();
    MainWindow window(m_platform.services());
    QCOMPARE(window.plotter->zoomLevel(), 50);
    QVERIFY(window.ui->actionSerial_connection->isChecked());
    QVERIFY(!window.ui->actionEthernet_connection->isChecked());
    QCOMPARE(window.plotter->sensorRotation(), 0.0);
    QVERIFY(!window.plotter->isSensorFlipped());
    QCOMPARE(window.plotter->areaOpacity(), 0);
    QCOMPARE(window.measurementPlotWidget.areaOpacity(), 0);
    QCOMPARE(QDir::currentPath(), m_startDirectory);

    // The window opens within the screen, unless its contents cannot shrink that far.
    const QSize available = window.screen()->availableGeometry().size();
    const QSize smallest = window.minimumSizeHint();
    QVERIFY2(window.width() <= qMax(available.width(), smallest.width()),
             qPrintable(QString::number(window.width())));
    QVERIFY2(window.height() <= qMax(available.height(), smallest.height()),
             qPrintable(QString::number(window.height())));
}

void TestMainWindowSettings::roundTrip()
{
    QTemporaryDir projects;
    QVERIFY(projects.isValid());
    QByteArray geometry;
    // The welcome dialog keeps the kind of the last connection asked for, or the stored one.
    setUserSetting(QStringLiteral("ConnectionTypeOnWelcome"), QStringLiteral("Ethernet"));
    {
        MainWindow window(m_platform.services());
        window.resize(700, 560);
        window.plotter->setZoomLevel(80);
        window.ui->actionEthernet_connection->setChecked(true);
        window.plotter->setSensorRotation(90);
        window.plotter->setSensorFlipped(true);
        window.measurementPlotWidget.setAreaOpacity(30);
        QDir::setCurrent(projects.path());
        geometry = window.saveGeometry();
    }
    // Every key of the window, as the destructor wrote it.
    QCOMPARE(userSetting(QStringLiteral("MainWindowGeometry")).toByteArray(), geometry);
    QVERIFY(!userSetting(QStringLiteral("MainWindowState")).toByteArray().isEmpty());
    QCOMPARE(userSetting(QStringLiteral("PlotterZoomLevel")).toInt(), 80);
    QCOMPARE(userSetting(QStringLiteral("SerialConnectionDefault")).toBool(), false);
    QCOMPARE(userSetting(QStringLiteral("CurrentPath")).toString(), projects.path());
    QCOMPARE(userSetting(QStringLiteral("SensorRotation")).toDouble(), 90.0);
    QCOMPARE(userSetting(QStringLiteral("SensorFlipped")).toBool(), true);
    QCOMPARE(userSetting(QStringLiteral("AreaOpacity")).toInt(), 30);
    QCOMPARE(userSetting(QStringLiteral("ConnectionTypeOnWelcome")).toString(),
             QStringLiteral("Ethernet"));

    QDir::setCurrent(m_startDirectory);
    MainWindow window(m_platform.services());
    QCOMPARE(window.size(), QSize(700, 560));
    QCOMPARE(window.plotter->zoomLevel(), 80);
    QVERIFY(window.ui->actionEthernet_connection->isChecked());
    QVERIFY(!window.ui->actionSerial_connection->isChecked());
    QCOMPARE(QDir::currentPath(), projects.path());
    QCOMPARE(window.plotter->sensorRotation(), 90.0);
    QVERIFY(window.plotter->isSensorFlipped());
    QCOMPARE(window.plotter->areaOpacity(), 30);
    QCOMPARE(window.measurementPlotWidget.areaOpacity(), 30);
    // The welcome window's form is built when it is first shown; the page kept goes into it.
    window.welcomeDialog.buildForm();
    QCOMPARE(window.welcomeDialog.findChild<QTabWidget*>()->currentIndex(), 1);
}

void TestMainWindowSettings::otherWritersKeepTheirKeys()
{
    const QList<QPair<QString, QVariant>> others = {
        {QStringLiteral("LastSelectedIPAdress"), QStringLiteral("10.0.0.7")},
        {QStringLiteral("SerialPort"), QStringLiteral("/dev/ttyUSB3")},
        {QStringLiteral("ConnectionRetries"), 5},
        {QStringLiteral("settings/beepDetection"), 3},
        {QStringLiteral("settings/IncludeProject"), false}};
    for (const auto& key : others) {
        setUserSetting(key.first, key.second);
    }
    {
        MainWindow window(m_platform.services());
        window.saveSettings();
    }
    for (const auto& key : others) {
        QCOMPARE(userSetting(key.first).toString(), key.second.toString());
    }
}

// The saved state shows docks; the window still starts with every tool dock hidden.
void TestMainWindowSettings::docksHiddenAfterRestore()
{
    {
        MainWindow window(m_platform.services());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.ui->actionSettings->setChecked(true);
        window.ui->actionReplay->setChecked(true);
        QVERIFY(window.ui->settingsDock->isVisible());
    }
    MainWindow window(m_platform.services());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (const char* name : kToolDocks) {
        auto* dock = window.findChild<QDockWidget*>(QString::fromLatin1(name));
        QVERIFY2(!dock->isVisible(), name);
    }
    QVERIFY(!window.ui->actionSettings->isChecked());
    QVERIFY(!window.ui->actionReplay->isChecked());
}

void TestMainWindowSettings::storedLanguage_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("japanese");
    QTest::addColumn<QString>("written");

    QTest::newRow("English") << "en_US" << false << "en_US";
    QTest::newRow("Japanese") << "ja_JP" << true << "ja_JP";
    // Only the part before the last "_" names the language; without one there is none.
    QTest::newRow("ja without country") << "ja" << false << "en_US";
    QTest::newRow("German") << "de_DE" << false << "en_US";
    QTest::newRow("Japanese, other country") << "ja_US" << true << "ja_JP";
}

void TestMainWindowSettings::storedLanguage()
{
    QFETCH(QString, stored);
    QFETCH(bool, japanese);
    QFETCH(QString, written);
    setUserSetting(QStringLiteral("currentLanguage"), stored);
    QVERIFY(writeConfiguration(R"({"support_serial": true, "support_ethernet": true,
        "release_notes": {"en": "- English notes", "ja": "- 日本語のノート"}})"));

    MainWindow window(m_platform.services());
    QCOMPARE(window.ui->actionJapanese->isChecked(), japanese);
    QCOMPARE(window.ui->actionEnglish->isChecked(), !japanese);
    QCOMPARE(userSetting(QStringLiteral("currentLanguage")).toString(), written);
    QTRY_COMPARE_WITH_TIMEOUT(window.ui->action_Save->toolTip(),
                              japanese ? QStringLiteral("保存") : QStringLiteral("Save"), 20000);
    QCOMPARE(QLocale().language(), japanese ? QLocale::Japanese : QLocale::English);
    // About's notes stayed English after a start in Japanese: made on first use, the dialog
    // missed the language change the window had taken long before.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The window's own start is over before a user reaches the menu; the language change it
    // posted at start must not reach the dialog made now.
    QCoreApplication::processEvents();
    window.ui->actionAbout_Skarnel->trigger();
    const auto* notes =
        window.aboutDialog().findChild<QLabel*>(QStringLiteral("releaseNotesLabel"));
    QVERIFY(notes);
    QVERIFY(window.aboutDialog().isVisible());
    QCOMPARE(notes->text().trimmed(),
             japanese ? QStringLiteral("日本語のノート") : QStringLiteral("English notes"));
    window.aboutDialog().close();
}

void TestMainWindowSettings::systemLocale_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QString>("expected");

    QTest::newRow("Japanese system") << QByteArray("ja_JP.UTF-8") << "ja_JP";
    QTest::newRow("German system") << QByteArray("de_DE.UTF-8") << "en_US";
    QTest::newRow("no language (C)") << QByteArray("C") << "en_US";
}

// The system locale is read once per process, so each row starts this program again.
void TestMainWindowSettings::systemLocale()
{
    QFETCH(QByteArray, locale);
    QFETCH(QString, expected);

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
    environment.insert(QStringLiteral("LANG"), QString::fromLatin1(locale));
    environment.insert(QString::fromLatin1(kChildLanguageVariable), expected);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("startInSystemLocale")});
    QVERIFY(child.waitForStarted());
    QVERIFY(child.waitForFinished(300000));
    const QByteArray output = child.readAll();
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             output.constData());
    QVERIFY2(output.contains("PASS   : TestMainWindowSettings::startInSystemLocale()"),
             output.constData());
}

void TestMainWindowSettings::startInSystemLocale()
{
    const QString expected = qEnvironmentVariable(kChildLanguageVariable);
    if (expected.isEmpty()) {
        QSKIP("started by systemLocale in a process of its own");
    }
    clearUserSettings();
    MainWindow window(m_platform.services());
    const bool japanese = expected == QLatin1String("ja_JP");
    QCOMPARE(window.ui->actionJapanese->isChecked(), japanese);
    QCOMPARE(window.ui->actionEnglish->isChecked(), !japanese);
    QCOMPARE(userSetting(QStringLiteral("currentLanguage")).toString(), expected);
    // The settings page shows the profile's titles and choices in the interface's language,
    // also in English, whose catalogue is empty, and whatever the system's language is.
    QTRY_COMPARE_WITH_TIMEOUT(window.settingsWidget->page()->language(),
                              japanese ? QStringLiteral("ja") : QStringLiteral("en"), 20000);
}

void TestMainWindowSettings::switchingLanguage()
{
    MainWindow window(m_platform.services());
    QTRY_COMPARE_WITH_TIMEOUT(window.ui->action_Save->toolTip(), QStringLiteral("Save"), 20000);

    window.ui->actionJapanese->trigger();
    QCOMPARE(userSetting(QStringLiteral("currentLanguage")).toString(), QStringLiteral("ja_JP"));
    QTRY_COMPARE_WITH_TIMEOUT(window.ui->action_Save->toolTip(), QStringLiteral("保存"), 20000);
    QVERIFY(!window.ui->actionEnglish->isChecked());
    // The message boxes' standard buttons switch with the interface.
    const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    QCOMPARE(cancel(), QStringLiteral("キャンセル"));

    window.ui->actionEnglish->trigger();
    QCOMPARE(userSetting(QStringLiteral("currentLanguage")).toString(), QStringLiteral("en_US"));
    QTRY_COMPARE_WITH_TIMEOUT(window.ui->action_Save->toolTip(), QStringLiteral("Save"), 20000);
    QCOMPARE(cancel(), QStringLiteral("Cancel"));
}

void TestMainWindowSettings::catalogueThatCannotLoad()
{
    MainWindow window(m_platform.services());
    // The program's catalogues gone, and none beside it.
    Q_CLEANUP_RESOURCE(skarnel_translations);
    QVERIFY(!window.loadTranslation(QStringLiteral("ja")));
    window.ui->actionJapanese->trigger();
    Q_INIT_RESOURCE(skarnel_translations);

    QCOMPARE(userSetting(QStringLiteral("currentLanguage")).toString(), QStringLiteral("en_US"));
    QTRY_COMPARE_WITH_TIMEOUT(window.ui->action_Save->toolTip(), QStringLiteral("Save"), 20000);
    QVERIFY(!QCoreApplication::translate("MainWindow", "Save").contains(QStringLiteral("保存")));
}

void TestMainWindowSettings::editedStateIcons()
{
    MainWindow window(m_platform.services());
    QAction* edition = window.ui->actionEdition;
    QAction* settings = window.ui->actionSettings;
    QAction* map = window.ui->actionAreaInputMap;
    QCOMPARE(iconImage(edition->icon()), resourceIcon(":/icons/edition.png"));
    QCOMPARE(iconImage(settings->icon()), resourceIcon(":/icons/settings.png"));
    QCOMPARE(iconImage(map->icon()), resourceIcon(":/icons/area_input_map.png"));
    // The clean and the edited faces must tell apart at tool-bar size.
    QVERIFY(resourceIcon(":/icons/edition.png") != resourceIcon(":/icons/edition_dirty.png"));

    editEverySection(window);
    QCOMPARE(iconImage(edition->icon()), resourceIcon(":/icons/edition_dirty.png"));
    QCOMPARE(iconImage(settings->icon()), resourceIcon(":/icons/settings_dirty.png"));
    QCOMPARE(iconImage(map->icon()), resourceIcon(":/icons/area_input_map_dirty.png"));

    window.areaTableModel->resetArea(1);
    QCOMPARE(iconImage(edition->icon()), resourceIcon(":/icons/edition.png"));
    QCOMPARE(iconImage(settings->icon()), resourceIcon(":/icons/settings_dirty.png"));
    window.settingsWidget->resetAll();
    QCOMPARE(iconImage(settings->icon()), resourceIcon(":/icons/settings.png"));
    QCOMPARE(iconImage(map->icon()), resourceIcon(":/icons/area_input_map_dirty.png"));
    window.areaInputMapWidget->resetSettings();
    QCOMPARE(iconImage(map->icon()), resourceIcon(":/icons/area_input_map.png"));
}

void TestMainWindowSettings::panelShowSlots_data()
{
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<QString>("panel");

    QTest::newRow("sensor information")
        << QByteArray("sensorInformationButtonClicked") << "SensorInformation";
    QTest::newRow("time sync") << QByteArray("timeSyncButtonClicked") << "TimeSyncDialog";
    QTest::newRow("log extraction")
        << QByteArray("logExtractionButtonClicked") << "LogExtractorWidget";
    QTest::newRow("about") << QByteArray("aboutButtonClicked") << "AboutDialog";
    QTest::newRow("application settings")
        << QByteArray("applicationSettingsButtonClicked") << "ApplicationSettingsDialog";
}

void TestMainWindowSettings::panelShowSlots()
{
    QFETCH(QByteArray, slot);
    QFETCH(QString, panel);

    MainWindow window(m_platform.services());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The start-up brings up the welcome screen a moment after the window and activates it: on
    // a loaded machine it came up after the panel and took the activation from it.
    QTRY_VERIFY_WITH_TIMEOUT(window.welcomeDialog.isVisible(), 20000);
    window.welcomeDialog.close();
    QWidget* shown = nullptr;
    for (QWidget* candidate : {static_cast<QWidget*>(&window.sensorInformation()),
                               static_cast<QWidget*>(&window.timeSyncDialog()),
                               static_cast<QWidget*>(&window.logExtractorWidget()),
                               static_cast<QWidget*>(&window.aboutDialog()),
                               static_cast<QWidget*>(&window.applicationSettingsDialog)}) {
        if (panel == QLatin1String(candidate->metaObject()->className())) {
            shown = candidate;
        }
    }
    QVERIFY(shown);
    QVERIFY(!shown->isVisible());
    QVERIFY(QMetaObject::invokeMethod(&window, slot.constData()));
    QVERIFY(shown->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(shown->isActiveWindow(), 20000);
    shown->close();
}

void TestMainWindowSettings::cancelReadWrite()
{
    MainWindow window(m_platform.services());
    QVERIFY(!window.readWriteCanceled);
    emit window.operationProgress().operationCanceled();
    QVERIFY(window.readWriteCanceled);
}

void TestMainWindowSettings::pictures()
{
    {
        MainWindow window(m_platform.services());
        window.resize(1117, 760);
        window.plotter->setZoomLevel(70);
        window.plotter->setSensorRotation(90);
        window.ui->actionEthernet_connection->setChecked(true);
    }
    MainWindow window(m_platform.services());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    editEverySection(window);
    // The map action shows for sensors that keep a map; the settings page is opened.
    window.ui->actionAreaInputMap->setVisible(true);
    window.ui->actionSettings->setChecked(true);
    window.areaInputMapLabel->setVisible(true);
    QVERIFY(window.ui->actionEthernet_connection->isChecked());
    QVERIFY(!saveScreenshots(&window, QStringLiteral("mainwindow_restored")).contains(QString()));
}

QTEST_MAIN(TestMainWindowSettings)
#include "tst_mainwindowsettings.moc"
