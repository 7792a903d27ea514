#include "app/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QLineEdit>
#include <QShortcut>
#include <QTimer>

#include "app/configfile.h"
#include "framework/frameworkresources.h"
#include "framework/lazyiconengine.h"
#include "framework/taskbarprogress.h"
#include "panels/panelsresources.h"
#include "platform/fileassociation.h"
#include "plot/viewlayerwidget.h"
#include "resources/skarnelresources.h"
#include "ui_mainwindow.h"

namespace {

// Handed to every panel that reports the program's revision and build date.
const QString kBuildDate = QStringLiteral("2026-03-05");

}  // namespace

// Written into project files and reports: the program revision they were made with.
QString MainWindow::revision()
{
    return QStringLiteral("3335");
}

// The member initialisers run in declaration order and build every value member and child
// before the form exists; the panels of the form are picked up afterwards. The order matters:
// later steps hand earlier members to each other.
MainWindow::MainWindow(const PlatformServices& services, QWidget* parent)
    : QMainWindow(parent)
    , ui(std::make_unique<Ui::MainWindow>())
    , connectionWidget(this, services.serialPorts)
    , welcomeDialog(this, services.serialPorts)
    , sensorProfileModel(new SensorProfileModel(revision(), this))
    , baudrateModel(new BaudrateModel(this))
    , inputOutputWidget(new InputOutputWidget(this))
    , areaActionMenu(new AreaActionMemu(this))
    , toolBar(new QToolBar(this))
    , dirtDetectionPlot(new DirtDetectionPlotWidget(this))
    , areaTableModel(new AreaTableModel(this))
    , areaItemDelegate(new AreaItemDelegate(this))
    , sensorAreaManager(new SensorAreaManager(this))
    , fileAreaManager(new FileAreaManager(this))
    , monitorReportWidget(new MonitorReportWidget(this))
    , areaInputMapLabel(new QLabel(this))
    , outputBeeper(new OutputBeeper(this))
    , plotController(new PlotControler(this))
    , variableAreaWidget(new VariableAreaWidget(this))
    , translationSupport(std::make_unique<TranslationSupport>())
    , regionLabelEdit(std::make_unique<QLineEdit>())
    , m_platform(services)
    , m_areaActionRequests(new AreaActionRequests(this))
{
    // The form's icons come from the collections of several libraries; each is registered by
    // the library's own function, which a static link does not run by itself.
    initSkarnelResources();
    initFrameworkResources();
    initPanelsResources();
    ui->setupUi(this);

    toolDocks = {ui->dataTableDock,    ui->settingsDock,    ui->simulationDock,
                 ui->areaInputMapDock, ui->viewLayerDock,   ui->ioDock,
                 ui->logPlayerDock,    ui->logRecorderDock, ui->editionDock};
    initDockScrolling();

    titleFormat = QStringLiteral("%1 %2 - %3 (%4) [%5]")
                      .arg(QApplication::applicationName(), QApplication::applicationVersion());

    registerFileAssociation();
    setUpTaskbar();

    configuration = loadStartupConfig();

    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(true);

    registerPortNotification();
    initBaudrates();
    initSupportedSensors();

    connect(regionLabelEdit.get(), &QLineEdit::textChanged, areaTableModel.data(),
            &AreaTableModel::setRegionLabel);

    ui->actionAbout_Skarnel->setMenuRole(QAction::AboutRole);
    ui->actionApplication_Settings->setMenuRole(QAction::PreferencesRole);
    ui->action_Quit->setMenuRole(QAction::QuitRole);

    showFileActionsWithHandlers();

    plotter = ui->plotVewWidget;
    plotter->setCenterWidget(inputOutputWidget);
    masterSlaveIOWidget = ui->masterSlaveIOWidget;
    areaSelector = ui->areaSelector;

    areaSelector->setContextMenu(areaActionMenu);
    areaSelector->setDraggable(configuration.value(QStringLiteral("area_reorder")).toBool(false));
    connect(areaSelector, &AreaTableView::currentSelectionChanged, areaActionMenu,
            &AreaActionMemu::setCurrentIndex);
    ui->areaMonitorSelector->hide();

    areaTableModel->setRegionFactory(&regionFactory);
    areaTableModel->setPreviewDisabledCondition(
        [](AreaObject* area) { return area->isLaserOff(); });
    areaTableModel->setPreviewDemoCondition([](AreaObject* area) { return area->isOutputDemo(); });
    connect(areaTableModel, &AbstractAreaTableModel::AreaChanged, this,
            &MainWindow::updateEditionIcon);

    ui->actionEdition->setIcon(LazyIconEngine::icon(QStringLiteral(":/icons/edition.png")));

    areaActionMenu->setModel(areaTableModel);
    areaActionMenu->disableSensorActions();

    connect(areaActionMenu, &AreaActionMemu::readAreaTriggered, this, &MainWindow::readOneArea);
    connect(areaActionMenu, &AreaActionMemu::writeAreaTriggered, m_areaActionRequests,
            &AreaActionRequests::writeAreaTriggered);
    sensorAreaManager->setAreaModel(areaTableModel);
    sensorAreaManager->setAreaActionMenu(m_areaActionRequests);
    sensorAreaManager->setSensor(&device);
    sensorAreaManager->setSensorImages(sensorImages);

    areaView = ui->regionControlWidget;
    areaView->setPlotter(plotter);
    areaView->setSensor(&device);
    areaView->setTeachingSettings(
        configuration.value(QStringLiteral("teaching_settings")).toObject());

    plotController->setPlotter(plotter);
    plotController->setActive(true);

    tableViewWidget = ui->tableViewWidget;
    menuDebug = ui->menuDebug;
    settingsWidget = ui->settingsWidget;
    connect(settingsWidget, &SettingsDialog::parameterChanged, this,
            &MainWindow::settingParameterChanged);
    areaInputMapWidget = ui->areaInputMapWidget;
    viewLayerWidget = ui->viewLayerWidget;
    viewLayerWidget->setPlotAreaForm(plotter);
    simulationWidget = ui->simulationWidget;
    logPlayerWidget = ui->logPlayerWidget;

    initFileAreaManager();
    initProjectRecord();
    initMonitorReport();
    initLanguage();
    initAreaSelector();
    initToolPanels();
    initDockActions();
    initDockSides();
    initPlotConnections();
    initSensorConnections();
    initLogPlayer();
    initLogRecorder();
    initPlotPanels();
    initVariableArea();
    initRefreshRates();
    setDialogs(nullptr);

    initToolBars();
    initializeAction();
    initStatusBar();
    initConnectionWidgets();

    restoreSettings();
    enterMonitoringMode();

    // After the restore on purpose: docks that the saved window state showed start hidden.
    hideToolsAtStart();
    fitToAvailableScreen();

    if (configuration.contains(QStringLiteral("application_settings"))) {
        ui->actionApplication_Settings->setVisible(
            configuration.value(QStringLiteral("application_settings")).toBool());
    }
    if (configuration.contains(QStringLiteral("import_file"))) {
        ui->actionImport->setVisible(configuration.value(QStringLiteral("import_file")).toBool());
    }

    const QKeySequence connectKeys[] = {QKeySequence(QStringLiteral("Ctrl+Shift+C")),
                                        QKeySequence(QStringLiteral("Ctrl+Alt+Shift+C"))};
    for (const QKeySequence& keys : connectKeys) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &MainWindow::connectToSensor);
    }
    auto* disconnectShortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+D")), this);
    disconnectShortcut->setContext(Qt::WindowShortcut);
    connect(disconnectShortcut, &QShortcut::activated, this, &MainWindow::disconnectFromSensor);

    sequenceProgress.setSensorImages(sensorImages);

    // Whatever the project holds so far is the program's, not the user's; a project named on
    // the command line is not.
    m_record.newProject();
    if (!openFileFromArguments()) {
        QTimer::singleShot(500, this, &MainWindow::showWelcomeAtStart);
    }

    applyInterfaceSupport();

    ui->actionSensor_Information->setEnabled(false);
    ui->actionSettingsReport->setEnabled(false);
    ui->actionReboot->setEnabled(false);
    ui->actionLogExtraction->setEnabled(false);
    ui->actionTimeSync->setEnabled(false);

    QTimer::singleShot(100, this, [this] {
        if (plotter) {
            plotter->zoomFit();
        }
    });

    dirtDetectionPlot->setSensor(&device);
    dirtDetectionPlot->setSettingsDialog(settingsWidget);
    if (plotter) {
        plotter->addItem(dirtDetectionPlot->itemGroup(), PlotAreaForm::OtherItemType);
    }

    updateTexts();
}

AboutDialog& MainWindow::aboutDialog()
{
    if (!m_aboutDialog) {
        m_aboutDialog = std::make_unique<AboutDialog>(this);
        m_aboutDialog->setPluginsModel(sensorProfileModel);
        m_aboutDialog->setRevision(revision());
        m_aboutDialog->setDate(kBuildDate);
        m_aboutDialog->setReleaseNotes(
            configuration.value(QStringLiteral("release_notes")).toObject());
        // Made on first use, it missed the language the window took at start (its notes stayed
        // English in a Japanese window): it is told as the window's own panels were.
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(m_aboutDialog.get(), &change);
    }
    return *m_aboutDialog;
}

// Saves first, while every panel whose state is saved still exists; the form goes before the
// members so that no form widget outlives what it points to.
MainWindow::~MainWindow()
{
    saveSettings();
    // What the widgets tell as they are hidden and deleted (a shown dock its hiding, a player its
    // stopped replay, a table's open editor the value it commits as the focus leaves) would reach
    // a window that is no longer one.
    for (QObject* child : findChildren<QObject*>()) {
        disconnect(child, nullptr, this, nullptr);
    }
    // The live scan's items belong to the live plot, a member that goes before the plot panel;
    // the panel would take them out of its scene after they were deleted. The two overlays
    // delete their groups likewise: the variable-area plot is a member, and the dirt-detection
    // plot a child made before the form, so it goes before the panel too.
    if (plotter) {
        plotter->removeItem(measurementPlotWidget.itemGroup());
        plotter->removeItem(variableAreaPlot.itemGroup());
        if (dirtDetectionPlot) {
            plotter->removeItem(dirtDetectionPlot->itemGroup());
        }
    }
    ui.reset();
}

void MainWindow::setUpTaskbar()
{
    if (!m_platform.taskbar) {
        return;
    }
    m_platform.taskbar->attach(this);
    m_platform.taskbar->setOverlayIcon(windowIcon(), QApplication::applicationName());
    m_platform.taskbar->setThumbnailButtonEnabled(TaskbarProgress::PlayButton, false);
    m_platform.taskbar->setThumbnailButtonEnabled(TaskbarProgress::StopButton, false);
    // Both buttons start and stop the live measurement exactly like the Play tool button.
    connect(m_platform.taskbar.get(), &TaskbarProgress::thumbnailButtonClicked, this,
            [this] { ui->actionPlay->toggle(); });
}

void MainWindow::showFileActionsWithHandlers()
{
    const bool arx = configuration.value(QStringLiteral("default_suffix_arx")).toBool();
    auto handled = [this, arx](FileAreaManager::OperationTypes operation) {
        return !fileAreaManager->fileDialogFilter(operation, arx).isEmpty();
    };
    ui->actionImport->setVisible(handled(FileAreaManager::ImportOperation));
    ui->action_Open->setVisible(handled(FileAreaManager::OpenOperation));
    ui->action_Save->setVisible(handled(FileAreaManager::SaveOperation));
    ui->actionSave_As->setVisible(handled(FileAreaManager::SaveOperation));
    ui->actionExport->setVisible(handled(FileAreaManager::ExportOperation));
}

// Serial first, Ethernet second: with neither interface supported the serial action ends up
// checked, because the Ethernet step runs last.
void MainWindow::applyInterfaceSupport()
{
    const bool serial = configuration.value(QStringLiteral("support_serial")).toBool(false);
    ui->actionSerial_connection->setEnabled(serial);
    serialConnectionWidget.setEnabled(serial);
    welcomeDialog.setSerialEnabled(serial);
    if (!serial) {
        ui->actionEthernet_connection->setChecked(true);
    }

    const bool ethernet = configuration.value(QStringLiteral("support_ethernet")).toBool(false);
    ui->actionEthernet_connection->setEnabled(ethernet);
    ethernetConnectionWidget.setEnabled(ethernet);
    welcomeDialog.setEthernetEnabled(ethernet);
    if (!ethernet) {
        ui->actionSerial_connection->setChecked(true);
    }
}

void MainWindow::hideToolsAtStart()
{
    for (QDockWidget* dock : qAsConst(toolDocks)) {
        dock->hide();
    }
    ui->menuDebug->menuAction()->setVisible(false);
    ui->action_Print->setVisible(false);
    ui->actionReboot->setEnabled(false);
    ui->actionLogExtraction->setEnabled(false);
    ui->actionTimeSync->setEnabled(false);
    ui->actionSensor_Information->setEnabled(false);
    ui->actionIO_state->setVisible(false);
    ui->ioDock->hide();
    ui->actionHysteresis_mode->setVisible(false);
}
