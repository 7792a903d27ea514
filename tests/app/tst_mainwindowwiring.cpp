// The main window's wiring: which panel, model and device signal reaches which receiver once the
// constructor is done, with the values the application settings push at start.
#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QJsonArray>
#include <QMenu>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

#include "app/applicationdirectory.h"
#include "app/configfile.h"
#include "app/mainwindow.h"
#include "editor/areaactionmemu.h"
#include "plot/measurementplot.h"
#include "sensor/qzelethernetconnection.h"
#include "sensor/qzellaprotocol.h"
#include "tests/areas/areatablefixture.h"
#include "tests/support/emulatorprocess.h"
#include "tests/support/fakeplatform.h"
#include "tests/support/scripteduserdialogs.h"
#include "tools/scrambler/scrambledcontainer.h"
#include "ui_mainwindow.h"
#include "usersettingsfile.h"

namespace {

// Three regions: a large square ahead, a small square inside it, and a line off to the left.
const QString kThreeRegions = QStringLiteral(
    "Area=1\nType=3:Points=-1500,1000|-1500,3000|1500,3000|1500,1000\n"
    "Type=3:Points=-500,1500|-500,2500|500,2500|500,1500\n"
    "Type=2:Points=-3000,-500|-2000,500");

}  // namespace

class TestMainWindowWiring : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void plotClicks_data();
    void plotClicks();
    void rotationTurnsAreasAndScanTogether();
    void pausingThePlotPausesTheLiveViews();
    void applicationSettingsAtStart_data();
    void applicationSettingsAtStart();
    void applicationSettingsChanges();
    void sensorLinkTogglesInterfaces();
    void baudrates_data();
    void baudrates();
    void areaInputMapBanner();
    void areaMenusFollowTheList();
    void dockActions_data();
    void dockActions();
    void logPlayerHandsOnItsProject();
    void panelsShareTheWindowDialogs();

private:
    bool writeConfiguration(const QByteArray& json);
    /// Areas on the window's table as a connected sensor would leave them, `rows` of them with
    /// three regions each.
    void prepareAreas(MainWindow& window, int rows);

    QTemporaryDir m_folder;
    FakePlatform m_platform;
};

void TestMainWindowWiring::initTestCase()
{
    useTestSettingsLocation();
    QCoreApplication::setApplicationVersion(QStringLiteral("3.4.1"));
    QVERIFY(m_folder.isValid());
    setApplicationDirectory(m_folder.path());
}

void TestMainWindowWiring::init()
{
    clearUserSettings();
    setUserSetting(QStringLiteral("currentLanguage"), QStringLiteral("en_US"));
    QVERIFY(writeConfiguration(R"({"support_serial": true, "support_ethernet": true})"));
}

void TestMainWindowWiring::cleanupTestCase()
{
    setApplicationDirectory(QString());
}

bool TestMainWindowWiring::writeConfiguration(const QByteArray& json)
{
    return writeScrambledFile(configFilePath(), json);
}

void TestMainWindowWiring::prepareAreas(MainWindow& window, int rows)
{
    AreaTableFixture::prepare(*window.areaTableModel, window.regionFactory, rows);
    window.areaTableModel->setRegionCount(3);
}

void TestMainWindowWiring::plotClicks_data()
{
    QTest::addColumn<bool>("edition");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("selected");

    // The small square lies inside the large one: the click picks the highest index.
    QTest::newRow("edition, left") << true << int(Qt::LeftButton) << 1;
    QTest::newRow("edition, right") << true << int(Qt::RightButton) << 2;
    QTest::newRow("monitoring, left") << false << int(Qt::LeftButton) << 2;
}

void TestMainWindowWiring::plotClicks()
{
    QFETCH(bool, edition);
    QFETCH(int, button);
    QFETCH(int, selected);

    MainWindow window(m_platform.services());
    prepareAreas(window, 2);
    window.areaTableModel->setLocalContent(1, kThreeRegions);
    // The edited area follows the list in edition mode only; it is set either way here so
    // that the click alone decides.
    window.ui->actionEdition->setChecked(true);
    window.areaSelector->setCurrentSelectedIndex(1);
    QTabWidget* tabs = window.areaView->tabWidget();
    QCOMPARE(tabs->count(), 3);
    tabs->setCurrentIndex(2);
    window.ui->actionMonitoring->setChecked(!edition);
    window.ui->actionEdition->setChecked(edition);

    // Scene point ahead of the sensor, inside both squares.
    emit window.plotController->clicked(QPointF(2000, 0), Qt::MouseButton(button), Qt::NoModifier);
    QCOMPARE(tabs->currentIndex(), selected);
}

void TestMainWindowWiring::rotationTurnsAreasAndScanTogether()
{
    MainWindow window(m_platform.services());
    window.plotter->setSensorRotation(30);
    QCOMPARE(window.areaTableModel->rotationOffset(), 30.0);
    window.plotter->setSensorFlipped(true);
    QVERIFY(window.areaTableModel->isMirrored());

    // The live scan is registered on the plot, which turns it with the areas.
    bool registered = false;
    for (const PlotAreaForm::LayerItem& item : window.plotter->layerItems()) {
        registered |= item.first == window.measurementPlotWidget.itemGroup() &&
                      item.second == PlotAreaForm::MeasurementItemType;
    }
    QVERIFY(registered);
    int plots = 0;
    for (auto* item : window.measurementPlotWidget.itemGroup()->childItems()) {
        if (auto* measurement = dynamic_cast<MeasurementPlot*>(item)) {
            QCOMPARE(measurement->sensorRotation(), 30.0);
            QVERIFY(measurement->isFlipped());
            ++plots;
        }
    }
    QCOMPARE(plots, 2);
    window.plotter->setSensorFlipped(false);
    QVERIFY(!window.areaTableModel->isMirrored());
}

void TestMainWindowWiring::pausingThePlotPausesTheLiveViews()
{
    MainWindow window(m_platform.services());
    QVERIFY(window.measurementPlotWidget.isActive());
    emit window.plotter->plotActive(false);
    QVERIFY(!window.measurementPlotWidget.isActive());
    QVERIFY(!window.inputOutputWidget->isActive());
    emit window.plotter->plotActive(true);
    QVERIFY(window.measurementPlotWidget.isActive());
    QVERIFY(window.inputOutputWidget->isActive());

    // The live plot's opacity reaches the areas on the plot.
    window.measurementPlotWidget.setAreaOpacity(40);
    QCOMPARE(window.plotter->areaOpacity(), 40);
}

void TestMainWindowWiring::applicationSettingsAtStart_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("continuous");
    QTest::addColumn<bool>("distanceOnly");

    // The user chose distance only and prioritised recording; a configuration that hides the
    // dialog turns both off.
    QTest::newRow("allowed, no key") << QByteArray("{}") << true << true;
    QTest::newRow("allowed") << QByteArray(R"({"application_settings": true})") << true << true;
    QTest::newRow("not allowed") << QByteArray(R"({"application_settings": false})") << false
                                 << false;
}

void TestMainWindowWiring::applicationSettingsAtStart()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, continuous);
    QFETCH(bool, distanceOnly);
    QVERIFY(writeConfiguration(json));
    setUserSetting(QStringLiteral("settings/DistanceOnlySupport"), true);
    setUserSetting(QStringLiteral("settings/prioritizeRecording"), true);
    setUserSetting(QStringLiteral("settings/crcCheck"), false);
    setUserSetting(QStringLiteral("settings/invertedInput"), true);
    setUserSetting(QStringLiteral("settings/beepOutputActive"), true);
    setUserSetting(QStringLiteral("settings/beepDetection"), 5);

    MainWindow window(m_platform.services());
    QCOMPARE(window.device.measurementWorker()->continuous(), continuous);
    QCOMPARE(window.logExtractorWidget().isContinousMode(), continuous);
    QCOMPARE(!window.device.measurementTypes().testFlag(AreaSensor::LevelType), distanceOnly);
    QCOMPARE(window.ui->actionIntensity->isEnabled(), !distanceOnly);
    auto* protocol = window.device.findChild<QZelLAProtocol*>();
    QVERIFY(protocol);
    // On in every row: the dialog also forces a stored "off" back on when it loads.
    QVERIFY(protocol->checkCRC());

    // Values the configuration does not restrict pass as the user chose them.
    QVERIFY(window.inputOutputWidget->isInputInverted());
    QVERIFY(window.outputBeeper->isActive());
    QCOMPARE(window.outputBeeper->detectionBit(), 5u);
}

void TestMainWindowWiring::applicationSettingsChanges()
{
    MainWindow window(m_platform.services());
    ApplicationSettingsDialog& dialog = window.applicationSettingsDialog;

    // The log extractor is built after the first change and follows the second.
    emit dialog.prioritizeRecording(true);
    QVERIFY(window.device.measurementWorker()->continuous());
    QVERIFY(window.logExtractorWidget().isContinousMode());
    emit dialog.prioritizeRecording(false);
    QVERIFY(!window.device.measurementWorker()->continuous());
    QVERIFY(!window.logExtractorWidget().isContinousMode());

    window.ui->actionIntensity->setChecked(true);
    emit dialog.distanceOnlySupport(true);
    QVERIFY(!window.ui->actionIntensity->isChecked());
    QVERIFY(!window.ui->actionIntensity->isEnabled());
    emit dialog.distanceOnlySupport(false);
    QVERIFY(window.ui->actionIntensity->isEnabled());
    QVERIFY(window.device.measurementTypes().testFlag(AreaSensor::LevelType));

    emit dialog.checkCRC(false);
    QVERIFY(!window.device.findChild<QZelLAProtocol*>()->checkCRC());
    emit dialog.invertedInputChanged(true);
    QVERIFY(window.inputOutputWidget->isInputInverted());
    emit dialog.beepOutputActive(true);
    QVERIFY(window.outputBeeper->isActive());
    emit dialog.beepDetectionChanged(6);
    QCOMPARE(window.outputBeeper->detectionBit(), 6u);
    emit dialog.errorStepAsZero(true);
    QVERIFY(window.measurementPlotWidget.errorRangeAsZero());
    emit dialog.settingsPerAreaOrRegion(false);
    QVERIFY(!window.areaTableModel->localParameterGlobal());
    emit dialog.settingsPerAreaOrRegion(true);
    QVERIFY(window.areaTableModel->localParameterGlobal());
}

void TestMainWindowWiring::sensorLinkTogglesInterfaces()
{
    MainWindow window(m_platform.services());
    window.show();
    QAction* interfaces = window.ui->menuInterfaces->menuAction();
    QVERIFY(interfaces->isEnabled());
    // Start-up builds none of the dialogs that only a sensor's actions open.
    QVERIFY(!window.m_timeSyncDialog);
    QVERIFY(!window.m_logExtractorWidget);
    QVERIFY(!window.m_operationProgress);
    QVERIFY(!window.m_aboutDialog);

    EmulatorProcess emulator;
    QVERIFY2(emulator.start(EmulatorProcess::Tcp), qPrintable(emulator.errorString()));
    // The link is handed to the device once open, as the connection steps do.
    QZelEthernetConnection link;
    QVERIFY(link.open("127.0.0.1", long(emulator.port())));
    window.device.setConnection(&link);

    QVERIFY(!interfaces->isEnabled());
    for (QAction* action : {window.ui->actionReboot, window.ui->actionLogExtraction,
                            window.ui->actionTimeSync, window.ui->actionSensor_Information}) {
        QVERIFY2(action->isEnabled(), qPrintable(action->objectName()));
    }
    QVERIFY(!window.protectionLabel.isHidden());

    window.ui->actionSensor_Information->trigger();
    window.ui->actionTimeSync->trigger();
    window.ui->actionLogExtraction->trigger();
    QWidget* panels[] = {&window.sensorInformation(), &window.timeSyncDialog(),
                         &window.logExtractorWidget()};
    for (QWidget* panel : panels) {
        QVERIFY2(panel->isVisible(), panel->metaObject()->className());
    }

    window.device.removeConnection();
    link.close();
    QVERIFY(interfaces->isEnabled());
    for (QAction* action :
         {window.ui->actionReboot, window.ui->actionLogExtraction, window.ui->actionTimeSync,
          window.ui->actionSensor_Information, window.ui->actionRead, window.ui->actionWrite}) {
        QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
    }
    QVERIFY(window.protectionLabel.isHidden());
    for (QWidget* panel : panels) {
        QVERIFY2(!panel->isVisible(), panel->metaObject()->className());
    }

    // In edition mode a new link enables reading and writing every setting, for a sensor that
    // keeps areas.
    window.ui->actionEdition->setChecked(true);
    for (const char* information : {"max_areas,1=8", "max_areas,1=0"}) {
        window.device.loadInformation(information);
        QVERIFY(link.open("127.0.0.1", long(emulator.port())));
        window.device.setConnection(&link);
        const bool hasAreas = QByteArray(information).endsWith("=8");
        QCOMPARE(window.ui->actionRead->isEnabled(), hasAreas);
        QCOMPARE(window.ui->actionWrite->isEnabled(), hasAreas);
        window.device.removeConnection();
        link.close();
    }
}

void TestMainWindowWiring::baudrates_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("rows");

    QTest::newRow("empty configuration") << QByteArray() << 0;
    QTest::newRow("rates and default")
        << QByteArray(R"({"baudrates": [{"title": "38400 bps", "value": 38400},
                                         {"title": "115200 bps", "value": 115200}],
                          "default_baudrate": 115200})")
        << 2;
    QTest::newRow("rates, no default")
        << QByteArray(R"({"baudrates": [{"title": "38400 bps", "value": 38400}]})") << 1;
}

void TestMainWindowWiring::baudrates()
{
    QFETCH(QByteArray, json);
    QFETCH(int, rows);
    if (json.isEmpty()) {
        QFile::remove(configFilePath());
    } else {
        QVERIFY(writeConfiguration(json));
    }

    MainWindow window(m_platform.services());
    QCOMPARE(window.baudrateModel->rowCount(), rows);
    // The welcome dialog's form is built when it first shows; the rates reach it then.
    window.welcomeDialog.buildForm();
    const QList<QComboBox*> boxes = {
        window.serialConnectionWidget.findChild<QComboBox*>(QStringLiteral("baude_combobox_")),
        window.welcomeDialog.findChild<QComboBox*>(QStringLiteral("baude_combobox_"))};
    for (QComboBox* box : boxes) {
        QVERIFY(box);
        QCOMPARE(box->model() == window.baudrateModel.data(), rows > 0);
        QCOMPARE(box->count(), rows);
    }
}

void TestMainWindowWiring::areaInputMapBanner()
{
    MainWindow window(m_platform.services());
    prepareAreas(window, 4);
    AreaInputMapWidget& map = *window.areaInputMapWidget;
    QVERIFY(window.areaInputMapLabel->isHidden());
    QVERIFY(!window.ui->actionAreaInputMap->isVisible());

    map.setContent(QStringLiteral("Map=00|03|03|01"), {});
    QVERIFY(!window.areaInputMapLabel->isHidden());
    map.defaultSettings();
    QVERIFY(map.isDefault());
    QVERIFY(window.areaInputMapLabel->isHidden());
}

void TestMainWindowWiring::areaMenusFollowTheList()
{
    MainWindow window(m_platform.services());
    prepareAreas(window, 3);
    auto* areaToolBar = window.findChild<QToolBar*>(QStringLiteral("areaToolBar"));
    QVERIFY(areaToolBar);
    QMenu* pasteMenu = areaToolBar->actions().at(2)->menu();
    QMenu* deleteMenu = areaToolBar->actions().at(3)->menu();

    for (int row : {1, 0, 2, 0}) {
        window.areaSelector->setCurrentSelectedIndex(row);
        QCOMPARE(pasteMenu->isEnabled(), row != 0);
        QCOMPARE(deleteMenu->isEnabled(), row != 0);
    }
}

void TestMainWindowWiring::dockActions_data()
{
    QTest::addColumn<QString>("dock");
    QTest::addColumn<QString>("action");

    QTest::newRow("data table") << "dataTableDock"
                                << "actionData_table";
    QTest::newRow("I/O") << "ioDock"
                         << "actionIO_state";
    QTest::newRow("settings") << "settingsDock"
                              << "actionSettings";
    QTest::newRow("area input map") << "areaInputMapDock"
                                    << "actionAreaInputMap";
    QTest::newRow("simulation") << "simulationDock"
                                << "actionSimulation";
    QTest::newRow("replay") << "logPlayerDock"
                            << "actionReplay";
    QTest::newRow("record") << "logRecorderDock"
                            << "actionRecord";
}

void TestMainWindowWiring::dockActions()
{
    QFETCH(QString, dock);
    QFETCH(QString, action);

    MainWindow window(m_platform.services());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* pane = window.findChild<QDockWidget*>(dock);
    auto* toggle = window.findChild<QAction*>(action);
    QVERIFY(pane && toggle);
    QVERIFY(!pane->isVisible());
    QVERIFY(!toggle->isChecked());

    toggle->setChecked(true);
    QVERIFY(pane->isVisible());
    pane->close();
    QVERIFY(!toggle->isChecked());
    pane->show();
    QVERIFY(toggle->isChecked());
    if (dock == QLatin1String("dataTableDock")) {
        // The live plot marks the selected step only while the table is there to show it.
        QVERIFY(window.measurementPlotWidget.selectionLine()->isVisible());
        toggle->setChecked(false);
        QVERIFY(!window.measurementPlotWidget.selectionLine()->isVisible());
    }
    toggle->setChecked(false);
    QVERIFY(!pane->isVisible());
}

void TestMainWindowWiring::logPlayerHandsOnItsProject()
{
    MainWindow window(m_platform.services());
    prepareAreas(window, 4);
    LogPlayerWidget& player = *window.logPlayerWidget;

    emit player.areaModelLoaded(kThreeRegions);
    QVERIFY2(window.areaTableModel->remoteContent().contains(QStringLiteral("-500,1500")),
             qPrintable(window.areaTableModel->remoteContent()));
    QVERIFY(!window.areaTableModel->localContent().contains(QStringLiteral("-500,1500")));
    emit player.areaInputMapModelLoaded(QStringLiteral("Map=00|02|02|02"));
    QCOMPARE(window.areaInputMapWidget->remoteArea(3), 2);
}

void TestMainWindowWiring::panelsShareTheWindowDialogs()
{
    MainWindow window(m_platform.services());
    QVERIFY(window.dialogs());
    // One dialog made before the window is given its dialogs, one after.
    TimeSyncDialog& timeSync = window.timeSyncDialog();
    ScriptedUserDialogs scripted;
    window.setDialogs(&scripted);
    QCOMPARE(window.dialogs(), &scripted);
    const QList<SkarnelPlugin*> panels = {window.settingsWidget,
                                          window.areaInputMapWidget,
                                          window.logPlayerWidget,
                                          window.plotter,
                                          window.fileAreaManager,
                                          window.sensorAreaManager,
                                          &timeSync,
                                          &window.connectionWidget,
                                          &window.logExtractorWidget(),
                                          window.logRecorderWidget};
    for (SkarnelPlugin* panel : panels) {
        QCOMPARE(panel->dialogs(), &scripted);
    }
    // Rotate All's boxes went to the desktop.
    QCOMPARE(window.areaActionMenu->dialogs(), &scripted);
    window.setDialogs(nullptr);
    QVERIFY(window.dialogs() != &scripted);
    QVERIFY(window.settingsWidget->dialogs() != &scripted);
    QVERIFY(timeSync.dialogs() != &scripted);
    QVERIFY(window.logExtractorWidget().dialogs() != &scripted);
}

QTEST_MAIN(TestMainWindowWiring)
#include "tst_mainwindowwiring.moc"
