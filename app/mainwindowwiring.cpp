#include <QAction>
#include <QDockWidget>
#include <QJsonArray>
#include <QMenu>
#include <QTimer>

#include "app/mainwindow.h"
#include "editor/areapathview.h"
#include "framework/lazyiconengine.h"
#include "platform/portwatcher.h"
#include "plot/displayframe.h"
#include "plot/viewlayerwidget.h"
#include "ui_mainwindow.h"

// The connections between the panels, the managers, the device and the window, made once by
// the constructor in this order. A guarded member that is missing gets nothing.

// Adapters that come and go are told by the platform's watcher; the window acts on it when
// connecting (a link whose adapter was pulled out is closed, the port lists are refreshed).
void MainWindow::registerPortNotification()
{
    if (m_platform.portWatcher) {
        connect(m_platform.portWatcher.get(), &PortWatcher::portsChanged, this,
                &MainWindow::devicePortsChanged);
    }
}

void MainWindow::initBaudrates()
{
    if (configuration.isEmpty()) {
        return;
    }
    baudrateModel->load(configuration.value(QStringLiteral("baudrates")).toArray());
    const double defaultBaudrate =
        configuration.value(QStringLiteral("default_baudrate")).toDouble(0);
    serialConnectionWidget.setBaudrateModel(baudrateModel, defaultBaudrate);
    welcomeDialog.setBaudrateModel(baudrateModel, defaultBaudrate);
}

void MainWindow::initFileAreaManager()
{
    fileAreaManager->setDelegate(this);
    fileAreaManager->setAreaModel(areaTableModel);
    fileAreaManager->setSettingModel(settingsWidget);
    fileAreaManager->setAreaInputMapModel(areaInputMapWidget);
    fileAreaManager->setSensor(&device);
    fileAreaManager->setSensorImages(sensorImages);
    fileAreaManager->setApplicationRevision(revision());
    connect(fileAreaManager, &FileAreaManager::filenameChanged, this,
            &MainWindow::updateWindowTitle);
}

void MainWindow::initMonitorReport()
{
    monitorReportWidget->setAreaModel(areaTableModel);
    monitorReportWidget->setSettingModel(settingsWidget);
    monitorReportWidget->setAreaInputMapModel(areaInputMapWidget);
    monitorReportWidget->setSensor(&device);
    monitorReportWidget->setSensorImages(sensorImages);
    monitorReportWidget->setApplicationRevision(revision());
    connect(ui->actionSettingsReport, &QAction::triggered, this, &MainWindow::saveMonitorReport);
}

void MainWindow::initAreaSelector()
{
    areaSelector->setItemDelegate(areaItemDelegate);
    areaSelector->setOrientationRole(AbstractAreaTableModel::OrientationRole);
    areaSelector->setModel(areaTableModel);
    connect(areaSelector, &AreaTableView::currentSelectionChanged, this,
            &MainWindow::onAreaSelectionChanged);
}

// The area being edited follows the list only in edition mode; monitoring selects the area the
// sensor reports.
void MainWindow::onAreaSelectionChanged(int row)
{
    if (ui->actionEdition->isChecked() && areaView && areaTableModel) {
        areaView->setArea(areaTableModel->localArea(row));
    }
}

void MainWindow::initToolPanels()
{
    initWelcomeDialog();
    initSettingsPage();
    initAreaInputMap();
    initSimulation();
    initApplicationSettings();
    initDataTable();
    initViewLayers();
}

void MainWindow::initWelcomeDialog()
{
    welcomeDialog.setOpenAction(ui->action_Open);
    connect(&welcomeDialog, &WelcomeDialog::connectToSerialSensor, this,
            &MainWindow::connectToSerialSensor);
    connect(&welcomeDialog, &WelcomeDialog::connectToEthernetSensor, this,
            &MainWindow::connectToEthernetSensor);
}

void MainWindow::initSettingsPage()
{
    if (!settingsWidget) {
        return;
    }
    settingsWidget->setSensor(&device);
    // Its lifts of the protection count where the window's own do.
    settingsWidget->setProtectionKeeper(this);
    settingsWidget->setSensorImages(sensorImages);
    connect(settingsWidget, &SettingsDialog::settingsChanged, this,
            &MainWindow::updateSettingsIcon);
    ui->actionSettings->setIcon(LazyIconEngine::icon(QStringLiteral(":/icons/settings.png")));
}

void MainWindow::initAreaInputMap()
{
    if (!areaInputMapWidget) {
        return;
    }
    areaInputMapWidget->setSensor(&device);
    // Its lifts of the protection count where the window's own do.
    areaInputMapWidget->setProtectionKeeper(this);
    areaInputMapWidget->setSensorImages(sensorImages);
    areaInputMapWidget->setAreaModel(areaTableModel);
    // Shown once a sensor that keeps a map is connected.
    ui->actionAreaInputMap->setVisible(false);
    ui->actionAreaInputMap->setIcon(areaInputMapWidget->icon());
    connect(areaInputMapWidget, &AreaInputMapWidget::areaInputMapChanged, this,
            &MainWindow::updateAreaInputMapLabel);
    connect(areaInputMapWidget, &AreaInputMapWidget::areaInputMapChanged, this,
            &MainWindow::updateAreaInputMapIcon);
    ui->actionAreaInputMap->setIcon(
        LazyIconEngine::icon(QStringLiteral(":/icons/area_input_map.png")));
}

// The banner warns that inputs select other areas than their own number.
void MainWindow::updateAreaInputMapLabel()
{
    if (areaInputMapLabel && areaInputMapWidget) {
        areaInputMapLabel->setVisible(!areaInputMapWidget->isDefault());
    }
}

void MainWindow::initSimulation()
{
    if (simulationWidget) {
        simulationWidget->setSensor(&device);
        // It gives a sensor found out of its protection back to that state after a command.
        simulationWidget->setProtectionKeeper(this);
        // The panel's own look at the sensor misses the operations that run in steps.
        simulationWidget->setOperationRunning([this] { return isSensorWorkRunning(); });
    }
    if (settingsWidget) {
        // The settings are written right after: the simulation must be over by then.
        connect(settingsWidget, &SettingsDialog::simulationFinishRequest, this,
                &MainWindow::finishSimulation);
    }
}

void MainWindow::finishSimulation()
{
    ui->simulationDock->close();
    if (simulationWidget) {
        simulationWidget->endSimulation();
    }
}

void MainWindow::initApplicationSettings()
{
    ApplicationSettingsDialog* dialog = &applicationSettingsDialog;
    connect(dialog, &ApplicationSettingsDialog::settingsPerAreaOrRegion, areaTableModel,
            &AreaTableModel::setLocalParameterGlobal);
    connect(dialog, &ApplicationSettingsDialog::distancePlotPolygonOrPoint, &measurementPlotWidget,
            &MeasurementPlotWidget::setPlotPlygonOrPoint);
    connect(dialog, &ApplicationSettingsDialog::errorStepAsZero, &measurementPlotWidget,
            &MeasurementPlotWidget::setErrorRangeAsZero);
    connect(dialog, &ApplicationSettingsDialog::distanceOnlySupport, this,
            &MainWindow::setDistanceOnlySupport);
    connect(dialog, &ApplicationSettingsDialog::invertedInputChanged, inputOutputWidget,
            &InputOutputWidget::setInvertedInput);
    if (masterSlaveIOWidget) {
        connect(dialog, &ApplicationSettingsDialog::invertedInputChanged, masterSlaveIOWidget,
                &MasterSlaveIOWidget::setInvertedInput);
    }
    connect(dialog, &ApplicationSettingsDialog::prioritizeRecording, this,
            &MainWindow::setPrioritizeRecording);
    connect(dialog, &ApplicationSettingsDialog::checkCRC, &device, &KivDevice::setCheckCRC);
    connect(dialog, &ApplicationSettingsDialog::beepOutputActive, outputBeeper,
            &OutputBeeper::setActive);
    connect(dialog, &ApplicationSettingsDialog::beepDetectionChanged, outputBeeper,
            [this](int detection) {
                if (outputBeeper) {
                    outputBeeper->setDetectionBit(static_cast<unsigned int>(detection));
                }
            });

    inputOutputWidget->setInvertedInput(dialog->invertedInput());
    if (masterSlaveIOWidget) {
        masterSlaveIOWidget->setInvertedInput(dialog->invertedInput());
    }
    areaTableModel->setLocalParameterGlobal(dialog->isSettingsPerArea());
    measurementPlotWidget.setPlotPlygonOrPoint(dialog->isDistancePlotPolygon());
    measurementPlotWidget.setErrorRangeAsZero(dialog->isErrorStepAsZero());
    outputBeeper->setActive(dialog->isBeepOutputActive());
    outputBeeper->setDetectionBit(static_cast<unsigned int>(dialog->beepDetection()));

    // A configuration that hides the dialog also keeps its choices from taking effect: the
    // safe values hold whatever the file says.
    const bool allowed = applicationSettingsAllowed();
    setDistanceOnlySupport(allowed && dialog->isDistanceOnlySupport());
    setPrioritizeRecording(allowed && dialog->isPrioritizeRecording());
    device.setCheckCRC(!allowed || dialog->isCheckCRC());

    connect(dialog, &ApplicationSettingsDialog::orientationControlChanged, plotter,
            &PlotAreaForm::setOrientationControl);
    plotter->setOrientationControl(dialog->isOrientationControl());
}

bool MainWindow::applicationSettingsAllowed() const
{
    const QString key = QStringLiteral("application_settings");
    return !configuration.contains(key) || configuration.value(key).toBool(false);
}

void MainWindow::initDataTable()
{
    if (!tableViewWidget) {
        return;
    }
    tableViewWidget->setSensor(&device);
    connect(tableViewWidget, &TableAreaForm::rowSelected, this,
            &MainWindow::tabaleAreaStepSelected);
}

// The layers are drawn with the area editor's drawings, which the plot cannot know of itself;
// without them the table would list the areas and the plot would show none.
void MainWindow::initViewLayers()
{
    if (viewLayerWidget) {
        viewLayerWidget->setAreaViewFactory(AreaPathView::factory());
        viewLayerWidget->setAreaModel(areaTableModel);
        viewLayerWidget->setLayersActive(false);
    }
}

void MainWindow::initDockActions()
{
    connect(ui->dataTableDock, &QDockWidget::visibilityChanged, this, &MainWindow::dataDockVisible);
    ui->actionData_table->setChecked(ui->dataTableDock->isVisible());
    connect(ui->actionData_table, &QAction::toggled, ui->dataTableDock, &QWidget::setVisible);

    const QPair<QDockWidget*, QAction*> pairs[] = {{ui->ioDock, ui->actionIO_state},
                                                   {ui->settingsDock, ui->actionSettings},
                                                   {ui->areaInputMapDock, ui->actionAreaInputMap},
                                                   {ui->simulationDock, ui->actionSimulation},
                                                   {ui->logPlayerDock, ui->actionReplay},
                                                   {ui->logRecorderDock, ui->actionRecord}};
    for (const auto& pair : pairs) {
        // Open or closed, not in sight or not: a dock stacked behind another's tab is open.
        QDockWidget* dock = pair.first;
        connect(dock, &QDockWidget::visibilityChanged, pair.second,
                [dock, action = pair.second] { action->setChecked(!dock->isHidden()); });
        pair.second->setChecked(pair.first->isVisible());
        connect(pair.second, &QAction::toggled, pair.first, &QWidget::setVisible);
        pair.first->hide();
    }
    for (const auto& pair : pairs) {
        connect(pair.second, &QAction::toggled, this,
                [this, dock = pair.first](bool shown) { dockOpened(dock, shown); });
    }
    connect(ui->actionData_table, &QAction::toggled, this,
            [this](bool shown) { dockOpened(ui->dataTableDock, shown); });
}

void MainWindow::initPlotConnections()
{
    connect(plotController, &PlotControler::clicked, this,
            [this](QPointF pos, Qt::MouseButton button, Qt::KeyboardModifiers) {
                selectStepAtPlotClick(pos, button);
            });
    connect(plotController, &PlotControler::clicked, this,
            [this](QPointF pos, Qt::MouseButton button, Qt::KeyboardModifiers) {
                selectRegionAtPlotClick(pos, button);
            });
    connect(plotter, &PlotAreaForm::sensorRotationChanged, areaTableModel,
            &AreaTableModel::setRotationOffset);
    connect(plotter, &PlotAreaForm::sensorFlipped, areaTableModel, &AreaTableModel::setMirrored);
    connect(plotter, &PlotAreaForm::sensorRotationChanged, &measurementPlotWidget,
            &MeasurementPlotWidget::setRotation);
    connect(plotter, &PlotAreaForm::sensorFlipped, &measurementPlotWidget,
            &MeasurementPlotWidget::setIsFlipped);
    connect(ui->actionDistance, &QAction::triggered, &measurementPlotWidget,
            &MeasurementPlotWidget::setRangesVisible);
    connect(ui->actionIntensity, &QAction::triggered, this, &MainWindow::setIntensitiesVisible);
    clearMeasurementDisplays();
}

void MainWindow::selectStepAtPlotClick(QPointF pos, Qt::MouseButton button)
{
    if (button == Qt::LeftButton && ui->actionMonitoring->isChecked()) {
        plotSelected(pos);
    }
}

void MainWindow::selectRegionAtPlotClick(QPointF pos, Qt::MouseButton button)
{
    if (button == Qt::LeftButton && ui->actionEdition->isChecked() && areaView) {
        areaView->selectRegionOn(pos);
    }
}

void MainWindow::initSensorConnections()
{
    connect(&device, &AreaSensor::informationChanged, this, &MainWindow::sensorInformationChanged);
    connect(&device, &AreaSensor::parametersChanged, this, &MainWindow::sensorParametersChanged);
    connect(&device, &AreaSensor::parameterChanged, this, &MainWindow::sensorParameterChanged);
    connect(&device, &AreaSensor::communicationReady, this, &MainWindow::sensorCommunicationReady);
    MeasurementWorker* worker = device.measurementWorker();
    connect(worker, &MeasurementWorker::measurementStarted, this, &MainWindow::measurementStarted);
    connect(worker, &MeasurementWorker::measurementStopped, this, &MainWindow::measurementStopped);
    // The worker tells from its own thread that a cycle waits; the window takes it on the
    // interface thread, each scan with its variable area, so that both show in one repaint.
    connect(
        worker, &MeasurementWorker::cycleReady, this,
        [this] {
            QZelProtocolTransaction scan;
            QZelProtocolTransaction variableArea;
            if (device.measurementWorker()->takeCycle(&scan, &variableArea)) {
                cycleTransactionsReady(std::move(scan), std::move(variableArea));
            }
        },
        Qt::QueuedConnection);
    connect(&device, &AreaSensor::connected, this, &MainWindow::onSensorConnected);
    connect(&device, &AreaSensor::disconnected, this, &MainWindow::onSensorDisconnected);
}

void MainWindow::initLogPlayer()
{
    if (!logPlayerWidget) {
        return;
    }
    connect(logPlayerWidget, &LogPlayerWidget::logFileOpened, this, &MainWindow::logFileOpened);
    // The project a log was recorded with stands as the reference of the marks, as a sensor's
    // values would, only while no sensor is connected: what a connected sensor holds stays its
    // own, and a replay ends with the marks and the sensor's record as they were.
    connect(logPlayerWidget, &LogPlayerWidget::areaModelLoaded, this,
            [this](const QString& content) {
                if (!device.isConnected()) {
                    areaTableModel->setRemoteContent(content);
                }
            });
    connect(logPlayerWidget, &LogPlayerWidget::settingModelLoaded, this,
            [this](const QString& content) {
                if (settingsWidget && !device.isConnected()) {
                    settingsWidget->setRemoteContent(content);
                }
            });
    connect(logPlayerWidget, &LogPlayerWidget::settingModelLoaded, this,
            &MainWindow::setMasterSlaveIOFromLog);
    connect(logPlayerWidget, &LogPlayerWidget::areaInputMapModelLoaded, this,
            [this](const QString& content) {
                if (areaInputMapWidget && !device.isConnected()) {
                    areaInputMapWidget->setRemoteContent(content);
                }
            });
    connect(logPlayerWidget, &LogPlayerWidget::measurementStarted, this,
            &MainWindow::measurementStarted);
    connect(logPlayerWidget, &LogPlayerWidget::measurementStarted, this,
            &MainWindow::onLogReplayStarted);
    connect(logPlayerWidget, &LogPlayerWidget::measurementAvailable, this,
            &MainWindow::onLogMeasurement);
    connect(logPlayerWidget, &LogPlayerWidget::measurementStopped, this,
            &MainWindow::measurementStopped);
    connect(logPlayerWidget, &LogPlayerWidget::variableAreaAvailable, this,
            &MainWindow::onLogVariableArea);
}

// A scan still queued when the log was closed belongs to no open log: it is dropped.
void MainWindow::onLogMeasurement(const MeasurementResponse& measurement)
{
    if (logPlayerWidget && logPlayerWidget->isLogOpen()) {
        measurementReady(measurement);
    }
}

void MainWindow::initLogRecorder()
{
    logRecorderWidget = ui->logRecorderWidget;
    if (!logRecorderWidget) {
        return;
    }
    logRecorderWidget->setSensor(&device);
    logRecorderWidget->areaModel = areaTableModel;
    logRecorderWidget->settingsWidget = settingsWidget;
    logRecorderWidget->areaInputMapWidget = AreaInputMapPointer(areaInputMapWidget);
    connect(logRecorderWidget, &LogRecorderWidget::recordStarted, this,
            &MainWindow::recorderStarted);
    connect(logRecorderWidget, &LogRecorderWidget::recordStopped, this,
            &MainWindow::recorderStopped);
}

// Pausing the plot or the data table pauses both, the live scan and the I/O monitor; each
// pause button only shows the other's state (its setter does not report back), so the pair
// never echoes.
void MainWindow::initPlotPanels()
{
    plotter->addItem(measurementPlotWidget.itemGroup(), PlotAreaForm::MeasurementItemType);
    if (tableViewWidget) {
        connect(plotter, &PlotAreaForm::plotActive, tableViewWidget, &TableAreaForm::setActive);
        connect(tableViewWidget, &TableAreaForm::plotActive, plotter, &PlotAreaForm::setActive);
    }
    connect(plotter, &PlotAreaForm::plotActive, &measurementPlotWidget,
            &MeasurementPlotWidget::setActive);
    connect(plotter, &PlotAreaForm::plotActive, inputOutputWidget, &InputOutputWidget::setActive);
    if (tableViewWidget) {
        connect(tableViewWidget, &TableAreaForm::plotActive, &measurementPlotWidget,
                &MeasurementPlotWidget::setActive);
        connect(tableViewWidget, &TableAreaForm::plotActive, inputOutputWidget,
                &InputOutputWidget::setActive);
    }
    connect(&measurementPlotWidget, &MeasurementPlotWidget::areaOpacityChanged, plotter,
            &PlotAreaForm::setAreaOpacity);
    measurementPlotWidget.setSettingsButton(plotter->settingsButton());
    measurementPlotWidget.setSelectionVisible(ui->dataTableDock->isVisible());
}

// The overlay's points are in the sensor frame like the scan's, so its group is registered
// with the plot to turn and mirror with it; left unregistered, any rotation or flip would set
// the marker and lines apart from the scan they mark. Hidden until a sensor with a variable
// area is monitored.
void MainWindow::initVariableArea()
{
    if (!plotter || !variableAreaWidget) {
        return;
    }
    plotter->setLeftWidget(variableAreaWidget);
    variableAreaPlot.setVisible(true);
    // A second run registers the group once, not twice.
    plotter->removeItem(variableAreaPlot.itemGroup());
    plotter->addItem(variableAreaPlot.itemGroup(), PlotAreaForm::OtherItemType);
    connect(plotter, &PlotAreaForm::plotActive, &variableAreaPlot, &VariableAreaPlot::setActive,
            Qt::UniqueConnection);
    if (tableViewWidget) {
        connect(tableViewWidget, &TableAreaForm::plotActive, &variableAreaPlot,
                &VariableAreaPlot::setActive, Qt::UniqueConnection);
    }
    variableAreaWidget->hide();
    variableAreaPlot.setVisible(false);
}

// A scan comes 40 times a second and changes its numbers with nearly every one: at that pace
// nobody reads them, and each change costs a repaint. Ten changes a second still follow the
// sensor, and the last value is always the one shown.
void MainWindow::initRefreshRates()
{
    constexpr int kReadingIntervalMs = 100;
    inputOutputWidget->setRefreshInterval(kReadingIntervalMs);
    if (masterSlaveIOWidget) {
        masterSlaveIOWidget->setRefreshInterval(kReadingIntervalMs);
    }
    if (variableAreaWidget) {
        variableAreaWidget->setRefreshInterval(kReadingIntervalMs);
    }
    if (tableViewWidget) {
        tableViewWidget->setRefreshInterval(kReadingIntervalMs);
    }
    if (logRecorderWidget) {
        logRecorderWidget->setRefreshInterval(kReadingIntervalMs);
    }
    // A picture more often than the display shows one is never seen.
    m_frame.setInterval(displayFrameInterval(this));
    // A frame held back shows at the frame's end: the next scan comes later than that, and a
    // frame shown later still would hold back the scans after it, each shown on a timer of its
    // own some milliseconds after it came, until their spacing caught up.
    m_frame.setWaitsForNextChange(false);
}

void MainWindow::cancelReadWriteOperation()
{
    readWriteCanceled = true;
}

void MainWindow::setDialogs(UserDialogs* dialogs)
{
    m_dialogs = dialogs;
    // The dialogs made on first use take theirs then.
    const QList<SkarnelPlugin*> panels = {
        &connectionWidget,         m_timeSyncDialog.get(), m_logExtractorWidget.get(),
        m_sensorInformation.get(), settingsWidget,         areaInputMapWidget,
        viewLayerWidget,           simulationWidget,       logPlayerWidget,
        masterSlaveIOWidget,       logRecorderWidget,      plotter,
        sensorAreaManager,         fileAreaManager,        tableViewWidget};
    for (SkarnelPlugin* panel : panels) {
        if (panel) {
            panel->setDialogs(dialogs);
        }
    }
    // These keep no dialogs of their own to fall back on.
    if (areaView) {
        areaView->setDialogs(this->dialogs());
    }
    // Rotate All's boxes went to the desktop whatever the window was given.
    if (areaActionMenu) {
        areaActionMenu->setDialogs(this->dialogs());
    }
    measurementPlotWidget.setDialogs(this->dialogs());
}

UserDialogs* MainWindow::dialogs() const
{
    return m_dialogs ? m_dialogs : &m_desktopDialogs;
}
