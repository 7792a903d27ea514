#ifndef MAINWINDOW_H
#define MAINWINDOW_H

#include <QElapsedTimer>
#include <QHash>
#include <QJsonObject>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QToolBar>
#include <QTranslator>
#include <QVector>
#include <memory>

#include "app/aboutdialog.h"
#include "app/applicationsettingsdialog.h"
#include "app/baudratemodel.h"
#include "app/connectionwidget.h"
#include "app/ethernetconnectionwidget.h"
#include "app/platformservices.h"
#include "app/sensorprofilemodel.h"
#include "app/serialconnectionwidget.h"
#include "app/welcomedialog.h"
#include "areas/areaitemdelegate.h"
#include "areas/areatablemodel.h"
#include "areas/regionfactory.h"
#include "editor/areaactionmemu.h"
#include "editor/areatableview.h"
#include "editor/areaview.h"
#include "editor/plotcontroler.h"
#include "framework/operationprogress.h"
#include "framework/settingsdialog.h"
#include "framework/translationsupport.h"
#include "logs/logextractorwidget.h"
#include "logs/logplayerwidget.h"
#include "logs/logrecorderwidget.h"
#include "panels/areainputmapwidget.h"
#include "panels/inputoutputwidget.h"
#include "panels/masterslaveiowidget.h"
#include "panels/outputbeeper.h"
#include "panels/sensorinformation.h"
#include "panels/simulationdialog.h"
#include "panels/timesyncdialog.h"
#include "plot/measurementplotwidget.h"
#include "plot/plotareaform.h"
#include "sensor/kivdevice.h"
#include "storage/areaactionrequests.h"
#include "storage/fileareamanager.h"
#include "storage/fileareamanagerdelegate.h"
#include "storage/monitorreportwidget.h"
#include "storage/sensorareamanager.h"

class QDockWidget;
class QLineEdit;
class QMenu;
class ViewLayerWidget;

namespace Ui {
class MainWindow;
}

/// The program's one window: it owns the sensor device, the area models and managers, every
/// panel and dialog, and wires them together. Its slots are spread over several source files by
/// concern (construction, layout, wiring, connecting, files).
class MainWindow : public QMainWindow, public FileAreaManagerDelegate
{
    Q_OBJECT

public:
    /// Tests hand in fakes of the desktop's services; the program passes the real ones.
    explicit MainWindow(const PlatformServices& services = systemPlatformServices(),
                        QWidget* parent = nullptr);
    ~MainWindow() override;

    bool isSensorSupported(QString product) override;
    bool isSensorActive(QString product) override;
    bool isSensorAllowed(QString product) override;
    void initInterfaceForProduct(QString product) override;
    void initInterfaceForArea(bool perArea) override;
    void fileLoaded(QString product) override;
    void initInterfaceDetached(bool detached) override;

public slots:
    /// Fits the plot and brings up the welcome dialog.
    void showWelcomeScreen();
    void connectToSensor();
    void disconnectFromSensor();
    void initVariableArea();
    void cancelReadWriteOperation();
    void settingParameterChanged(QByteArray key, QVariant value);
    void updateEditionIcon();

private:
    // Layout and texts.
    void initToolBars();
    void initializeAction();
    void initStatusBar();
    void initConnectionWidgets();
    void updateTexts();

    // Wiring.
    void registerPortNotification();
    void initBaudrates();
    void initFileAreaManager();
    void initMonitorReport();
    void initLanguage();
    void initAreaSelector();
    void initToolPanels();
    void initWelcomeDialog();
    void initSettingsPage();
    void initAreaInputMap();
    void initLogExtractor();
    void initSimulation();
    void initApplicationSettings();
    void initDataTable();
    void initViewLayers();
    void initDockActions();
    void initPlotConnections();
    void initSensorConnections();
    void initLogPlayer();
    void initLogRecorder();
    void initPlotPanels();
    void enterMonitoringMode();

    // User settings.
    void restoreSettings();
    void saveSettings();

    // Supported sensors and project files.
    void initSupportedSensors();
    void registerFileAssociation();
    /// True when a project named on the command line was opened.
    bool openFileFromArguments();

    // Construction steps that take more than a line.
    void setUpTaskbar();
    void showFileActionsWithHandlers();
    void applyInterfaceSupport();
    void hideToolsAtStart();

    std::unique_ptr<Ui::MainWindow> ui;
    ConnectionWidget connectionWidget;
    KivDevice device;
    QPointer<SettingsDialog> settingsWidget;
    QPointer<AreaInputMapWidget> areaInputMapWidget;
    QPointer<ViewLayerWidget> viewLayerWidget;
    TimeSyncDialog timeSyncDialog;
    QPointer<SimulationDialog> simulationWidget;
    QPointer<LogPlayerWidget> logPlayerWidget;
    LogExtractorWidget logExtractorWidget;
    AboutDialog aboutDialog;
    SensorInformation sensorInformation;
    QPointer<MasterSlaveIOWidget> masterSlaveIOWidget;
    QPointer<LogRecorderWidget> logRecorderWidget;
    WelcomeDialog welcomeDialog;
    SerialConnectionWidget serialConnectionWidget;
    EthernetConnectionWidget ethernetConnectionWidget;
    QPointer<SensorProfileModel> sensorProfileModel;
    QPointer<BaudrateModel> baudrateModel;
    QJsonObject configuration;
    QVector<QDockWidget*> toolDocks;
    QLabel messageLabel;
    QLabel connectionLabel;
    QLabel sdCardLabel;
    QLabel protectionLabel;
    QLabel recordingLabel;
    QLabel busyLabel;
    QLabel sensorErrorLabel;
    QLabel sensorErrorIconLabel;
    QHash<QString, QString> sensorImages;
    QPointer<PlotAreaForm> plotter;
    QPointer<InputOutputWidget> inputOutputWidget;
    QPointer<AreaTableView> areaSelector;
    QPointer<AreaActionMemu> areaActionMenu;
    QPointer<AreaView> areaView;
    QPointer<QToolBar> toolBar;
    int selectedArea = -1;
    qint64 lastScanTimestamp = 0;
    int repeatedTimestampCount = 0;
    OperationProgress operationProgress;
    ApplicationSettingsDialog applicationSettingsDialog;
    QTranslator translator;
    QPointer<QMenu> menuDebug;
    QPointer<QAction> serialToolBarAction;
    QPointer<QAction> ethernetToolBarAction;
    QString connectionIconKind = QStringLiteral("usb");
    QElapsedTimer measurementTimer;
    int selectedStep = 0;
    QString sensorSerialNumber;
    QString sensorProductName;
    MeasurementPlotWidget measurementPlotWidget;
    QString titleFormat;
    QPointer<AreaTableModel> areaTableModel;
    QPointer<AreaItemDelegate> areaItemDelegate;
    QPointer<SensorAreaManager> sensorAreaManager;
    QPointer<FileAreaManager> fileAreaManager;
    QPointer<MonitorReportWidget> monitorReportWidget;
    QPointer<QLabel> areaInputMapLabel;
    RegionFactory regionFactory;
    QString lineSeparator = QStringLiteral("\n");
    QPointer<OutputBeeper> outputBeeper;
    QPointer<PlotControler> plotController;
    std::unique_ptr<TranslationSupport> translationSupport;
    std::unique_ptr<QLineEdit> regionLabelEdit;

    bool readWriteCanceled = false;
    PlatformServices m_platform;
    // The area menu lives in editor/, which must not know storage/; this relays its two
    // single-area requests to the sensor area manager.
    QPointer<AreaActionRequests> m_areaActionRequests;
};

#endif
