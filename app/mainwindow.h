#ifndef MAINWINDOW_H
#define MAINWINDOW_H

#include <QElapsedTimer>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QToolBar>
#include <QTranslator>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

#include "app/aboutdialog.h"
#include "app/applicationsettingsdialog.h"
#include "app/baudratemodel.h"
#include "app/connectionwidget.h"
#include "app/ethernetconnectionwidget.h"
#include "app/platformservices.h"
#include "app/projectrecord.h"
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
#include "framework/pacedrefresh.h"
#include "framework/protectionkeeper.h"
#include "framework/sequenceprogress.h"
#include "framework/settingsdialog.h"
#include "framework/translationsupport.h"
#include "framework/widgetuserdialogs.h"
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
#include "plot/dirtdetectionplotwidget.h"
#include "plot/measurementplotwidget.h"
#include "plot/plotareaform.h"
#include "plot/tableareaform.h"
#include "plot/variableareaplot.h"
#include "plot/variableareawidget.h"
#include "sensor/kivdevice.h"
#include "sensor/measurementresponse.h"
#include "sensor/qzelprotocoltransaction.h"
#include "sensor/variablearearesponse.h"
#include "storage/areaactionrequests.h"
#include "storage/fileareamanager.h"
#include "storage/fileareamanagerdelegate.h"
#include "storage/monitorreportwidget.h"
#include "storage/sensorareamanager.h"

class QDockWidget;
class PanelScrollArea;
class QLineEdit;
class QMenu;
class ViewLayerWidget;
class QZelConnection;
class LinkLoss;

namespace Ui {
class MainWindow;
}

/// The program's one window: it owns the sensor device, the area models and managers, every
/// panel and dialog, and wires them together. Its slots are spread over several source files by
/// concern (construction, layout, wiring, connecting, files).
class MainWindow : public QMainWindow, public FileAreaManagerDelegate, public ProtectionKeeper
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

    // The status-bar indicators; the connection steps and the information changes call them.
    void updateConnectionIcon(bool connected);
    void updateConnectionToolTip();
    void updateProtectionIcon();
    void updateSdCardIcon();
    void updateSensorIdentityText();
    /// Bold error text at the left of the status bar; an empty text hides it with its icon.
    void setStatusErrorText(const QString& text);
    /// The status bar's word on the active area `area` (unset, no laser, output demo).
    void showActiveAreaStatus(int area);
    /// The connection indicator and the status bar after the link came or went: a link that
    /// was lost says so until the next connection.
    void showLinkState();
    /// What the status bar says of a lost link; empty while connected or after a disconnect.
    QString linkLossText();

    /// What each section of the project holds in the window, on the sensor and in its file.
    const ProjectRecord& projectRecord() const;

    /// Where the window and its panels put their message boxes and file dialogs (not owned);
    /// null returns them to the desktop's own.
    void setDialogs(UserDialogs* dialogs);
    UserDialogs* dialogs() const;

    /// Loads the catalogue of a language code ("en", "ja") into the window's translator and
    /// makes that language the default locale; false when no catalogue could be loaded.
    bool loadTranslation(const QString& code);
    /// The text of `key` in `object` in the current language, following later switches;
    /// `defaultText` when the object has no such key.
    QString translatedText(QWidget* widget, int index, const QJsonObject& object,
                           const QString& key, const QString& defaultText);

public slots:
    /// Fits the plot and brings up the welcome dialog.
    void showWelcomeScreen();
    /// The welcome dialog of a start, once nothing else holds the window.
    void showWelcomeAtStart();
    void connectToSensor();
    void disconnectFromSensor();
    void initVariableArea();
    void cancelReadWriteOperation();
    void settingParameterChanged(QByteArray key, QVariant value);
    void saveSettings();
    void restoreSettings();
    void actionEnglishToggled(bool state);
    void actionJapaneseToggled(bool state);

    void connectToSerialSensor(QByteArray port, long baud);
    void connectToEthernetSensor(QByteArray address, ushort port);
    void sensorCommunicationReady();
    void setDistanceOnlySupport(bool value);

    void sensorInformationChanged();
    void sensorParametersChanged();
    void sensorParameterChanged(QByteArray key, QByteArray value);
    void setMasterSlaveIOFromLog(QString content);
    void setMasterSlaveSupport(bool value);
    /// Starts a new project for the model the profile describes.
    bool newSensorSelected(QJsonObject sensor);

    void logFileOpened(QString model);
    void measurementStarted();
    void measurementStopped();
    void measurementReady(MeasurementResponse measurement);
    void variableAreaReady(VariableAreaResponse variableArea);
    void measurementTransactionReady(QZelProtocolTransaction response);
    void variableAreaTransactionReady(QZelProtocolTransaction response);
    /// One worker cycle: its scan, then its variable area when there was one.
    void cycleTransactionsReady(QZelProtocolTransaction scan, QZelProtocolTransaction variableArea);
    void plotMouseMoved(QPointF pos);
    void plotSelected(QPointF point);
    void tabaleAreaStepSelected(int step);
    void dataDockVisible(bool state);
    void setIntensitiesVisible(bool value);
    void setPrioritizeRecording(bool value);
    void saveMonitorReport();

    /// Switches between the serial (true) and the Ethernet interface.
    void connectionToggled(bool state);
    void connexionReady(QZelConnection* connection);
    void connexionLost(QZelConnection* connection);
    void connexionLost();
    void connexionError(QString reason);

    void updateWindowTitle();
    void recorderStarted();
    void recorderStopped();
    void playActivated(bool state);
    void editionModeToggled(bool state);
    void monitoringModeToggled(bool state);

    void rebootButtonClicked();
    void sensorInformationButtonClicked();
    void readButtonClicked();
    void writenButtonClicked();
    void timeSyncButtonClicked();
    void logExtractionButtonClicked();
    void manualButtonClicked();
    void aboutButtonClicked();
    void applicationSettingsButtonClicked();
    void errorEraseTriggered();
    /// Reads every area again with the area-read command variant that `mode` selects.
    void changeARMode(bool mode);

    void saveTriggered();
    void saveAsTriggered();
    void openTriggered();
    void importTriggered();
    void exportTriggered();

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    /// The first paint sets off the listing of the serial ports.
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    /// The width the plot keeps before the docks beside it grow past their least widths or stand
    /// in columns: narrower, the bar beneath it wraps its groups into rows and the drawing is a
    /// strip.
    static constexpr int kUsablePlotWidth = 420;

    // Layout and texts.
    void initToolBars();
    /// A tool-bar button for `menu` that runs its default action and shows that action's face.
    void initDefaultActionMenu(QMenu* menu, QAction* defaultAction);
    void initializeAction();
    void initStatusBar();
    void initConnectionWidgets();
    /// Starts the port watcher and fills the tool bar's port box, unless done already.
    void listPortsIfUnlisted();
    /// Every dock scrolls as a whole where the window cannot give it the room it asks for.
    void initDockScrolling();
    /// The part of `dock` that scrolls as a whole; null for the edition dock, whose regions
    /// scroll alone.
    PanelScrollArea* dockScrollArea(const QDockWidget* dock) const;
    /// The rows of commands a dock keeps in sight, outside the part that scrolls.
    QList<QWidget*> dockCommands(const QDockWidget* dock) const;
    void fitDockTitles();
    /// The docks scroll sideways only on a screen too narrow to show them whole.
    void fitDocksToScreen(const QRect& available);
    /// The sides are fitted again whenever a dock comes or goes.
    void initDockSides();
    /// Puts the docks of a side one above another, or in columns where the side cannot hold
    /// them so, each with the height it needs as far as there is any.
    void fitDockSides();
    /// Shares each column's height out by what its docks need.
    void fitColumnHeights(const QList<QList<QDockWidget*>>& columns,
                          const QHash<const QDockWidget*, int>& needs, int room);
    /// Brings each dock the user opened since the sides were last fitted in front of the docks
    /// it is stacked with.
    void raiseOpenedDocks();
    /// The height `dock` shows its panel in without scrolling.
    int dockHeightNeeded(const QDockWidget* dock) const;
    /// The height `dock` shows a few rows of each of its tables in, or, without a table, a few of
    /// its fields; 0 for a dock with neither.
    int dockHeightForRows(const QDockWidget* dock) const;
    /// Whether `dock` would like more width than it had when the sides were last fitted, and
    /// more than it has.
    bool outgrown(const QDockWidget* dock) const;
    /// Whether the rows of `dock`'s tables stand higher or lower than when the sides were last
    /// fitted (pictures filled in once the sensor's values arrive, a larger font).
    bool rowsResized(const QDockWidget* dock) const;
    /// Whether the docks and the window have taken their places: no fitting waits to run, and
    /// the window lies inside its screen.
    bool dockLayoutSettled() const;
    /// Whether the window reaches past the screen it is on.
    bool pastScreen() const;
    /// A menu hidden in the menu bar keeps no mnemonic: it would take the Alt key of an action.
    void releaseHiddenMenuMnemonics();
    void updateTexts();

    // Wiring.
    void registerPortNotification();
    void initBaudrates();
    void initFileAreaManager();
    void initMonitorReport();
    void initAreaSelector();
    void initToolPanels();
    void initWelcomeDialog();
    void initSettingsPage();
    void initAreaInputMap();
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
    /// How often the live views change what they show: pictures once a frame of the display,
    /// numbers at a pace a reader can follow.
    void initRefreshRates();
    void enterMonitoringMode();

    // Connecting and tearing the link down.
    /// Readies a freshly handed-over link: waits for the sensor, checks its profile, reads its
    /// parameters; false when the link was given up (closed and taken from the device).
    bool initializeSensor(QZelConnection* connection);
    /// Reads the sensor's information up to `tries` + 1 times, `intervalMs` apart, until it
    /// reports a state it works in: 0 ready, -1 gave up, -2 cancelled or the read failed.
    int waitForSensorReady(int tries, int intervalMs);
    bool isConnectChordHeld() const;
    bool pingHost(const QString& host) const;
    /// The settings page is in the middle of writing one setting: the link may come and go
    /// under it (a setting that restarts the sensor) without the window tearing anything down.
    bool isSettingBeingWritten() const;
    /// The run of exchanges under way sends to the sensor (a write), rather than reads.
    bool isWriteUnderWay();
    void leaveMonitoringOnError();
    void setConnectedEditionState();
    void setConnectedMonitoringState();
    void setDisconnectedEditionState();
    void setDisconnectedMonitoringState();
    /// An operation on the sensor runs on the interface thread now: one in steps, a sequence of
    /// exchanges, or an exchange that waits.
    bool isSensorOperationRunning();
    /// An operation in steps or a log download or erase runs now, whether or not an exchange of
    /// it holds the link at this moment.
    bool isSensorWorkRunning() const;
    /// Closes the simulation panel and ends what it simulates at once, for an operation whose
    /// next exchange needs the sensor's own inputs and outputs.
    void finishSimulation();
    /// Goes on with a close put off until no operation runs: asks again, or brings the sensor
    /// back to rest and closes.
    void closeWhenIdle();
    /// What closing leaves on a connected sensor: no stream, no simulation, its protection.
    /// Empty when done; otherwise why the protection could not be given back.
    QString settleSensorForClose();
    /// Why the sensor of a link found gone, its loss not taken up yet, may be left without its
    /// protection ("the sensor stopped answering"); empty when it is not so left.
    QString unprotectedByUntakenLoss();
    /// Whether the user still wants to quit, told `text` of the sensors left unguarded.
    bool confirmCloseUnprotected(const QString& text);
    /// "The protection of the sensor at `address` could not be given back: `cause`." and what
    /// that leaves; one such line for each of several `addresses`.
    static QString protectionNotGivenBackText(const QStringList& addresses, const QString& cause);
    /// Which sensor a link reaches: its host and port, or its serial port; empty without one.
    static QString linkAddress(const QZelConnection* link);
    /// Which sensor `link` reaches, as the protection owed is kept: the connected sensor's
    /// identity while `link` is its link, else the link's address.
    QString sensorIdentityOf(const QZelConnection* link);
    /// The addresses of the sensors other than the connected one left without their protection.
    QStringList protectionOwedElsewhere();
    /// Takes the connected sensor out of its protection; a request that went out and was never
    /// answered leaves the sensor counted as possibly out of it (see `mayBeUnprotected`).
    bool liftProtection() override;
    /// Whether the connected sensor may be without its protection: its state says so, or a
    /// request to leave it went out unanswered since the state was last confirmed.
    bool mayBeUnprotected() override;
    /// Gives the connected sensor its protection back; confirmed, it no longer counts as
    /// possibly out of it.
    bool restoreProtection() override;
    /// In monitoring mode, a give-back that failed left the connected sensor possibly out of
    /// its protection: the next write that lifts it, or a switch back to monitoring mode, gives
    /// it back.
    bool owesProtection() override;
    /// A close given up after its last commands to the sensor: the window goes on as before.
    void stayAfterClose();
    /// Hides the windows of its own that would outlive it, for a window that goes.
    void hideOwnWindows();
    /// What the four state operations share.
    void applyLinkState(bool connected, bool monitoring);
    void enterEditionMode();
    /// Once a mode switch has settled, gives the window back the width it had before, or the
    /// least the new mode needs, or the width that leaves the plot room to draw in as far as the
    /// screen allows.
    void keepWidthAfterModeSwitch();
    void restoreWidthAfterModeSwitch();
    void showAreaEditing();
    void hideAreaEditing();
    void selectFirstAreaUnlessEditing();
    /// The profile of the supported sensors that the device's product names.
    QJsonObject currentProfile();

    // Handlers that the wiring installs.
    void devicePortsChanged();
    void onAreaSelectionChanged(int row);
    void updateAreaInputMapLabel();
    void selectStepAtPlotClick(QPointF pos, Qt::MouseButton button);
    void selectRegionAtPlotClick(QPointF pos, Qt::MouseButton button);
    void onSensorConnected();
    void onSensorDisconnected();
    void onLogReplayStarted();
    void onLogMeasurement(const MeasurementResponse& measurement);
    void onLogVariableArea(const VariableAreaResponse& variableArea);
    void clearMeasurementDisplays();
    bool applicationSettingsAllowed() const;
    /// False, with a message and monitoring mode kept checked, while a recording runs.
    bool confirmNotRecording();
    /// Checks the action of edition or monitoring mode without switching to it: the mode the
    /// sensor is left in after a switch it refused or that was cut short.
    void setModeActions(bool edition);

    // The data table, the variable-area display and the dirt-detection lines, as the dispatch,
    // the mode switches and the information changes drive them.
    /// The scan into the data table, only while its dock is shown.
    void showScanInDataViews(const MeasurementResponse& measurement);
    /// A scan whose time stamp kept repeating: the table empties, only while its dock is shown.
    void clearScanInDataViews();
    /// The variable-area overlay and its values, only while the overlay is shown and not paused.
    void showVariableArea(const VariableAreaResponse& variableArea);
    /// Empties the variable-area overlay, its values and the data table.
    void clearDataViews();
    /// The latest scan and variable area not drawn yet, into the plot, the data table and the
    /// overlay: once a frame of the display at most.
    void showFrame();
    /// The frame waiting has something new, unless a cycle is being taken, which tells it once
    /// for its scan and its variable area.
    void frameChanged();

    void selectDataTableRow(int step);
    /// Where the dirt-detection lines take their steps from.
    void setDataViewsMode(DirtDetectionPlotWidget::UpdateMode mode);
    /// The range and warning-output support of the device's information.
    void applyDataViewCapabilities();
    /// Shows or hides the variable-area overlay and its values, for sensors that have one.
    void setVariableAreaShown(bool shown);
    void updateDirtDetectionLines();

    // The unsaved-change questions; true when the user agrees to go on.
    /// What discarding the changes is for: the box says what its default, Cancel, leaves undone.
    enum DiscardFor
    {
        DiscardForNothingNamed,
        DiscardForNew,
        DiscardForOpen,
        DiscardForImport,
        DiscardForRead,
        DiscardForReplay
    };
    bool confirmDiscardChanges(DiscardFor purpose = DiscardForNothingNamed);
    bool confirmWriteToSensor();
    /// `replaceUnasked`: the project was the program's own when the connect began, before its
    /// reads took away what a transfer cut short had left in doubt.
    bool askLoadFromSensor(bool replaceUnasked);
    bool askLoadFromSensor() { return askLoadFromSensor(m_record.mayReplaceOnConnect()); }
    /// A connect's answer to a sensor of another model than the user's project.
    enum ModelChangeAnswer
    {
        ModelChangeUnasked,  ///< Nothing of the user's is lost: no question was asked.
        ModelChangeLoad,     ///< The sensor's values replace the project.
        ModelChangeKeep,     ///< The project is kept in the sensor's model's form.
        ModelChangeCancel    ///< The sensor is let go; the project stays as it is.
    };
    /// `offered`: the connect reads the sensor, so that its values may replace the project.
    ModelChangeAnswer askModelChange(const QString& projectProduct, bool offered);
    /// What the project of `projectProduct` loses in the connected sensor's model's form.
    QStringList modelChangeLosses(const QString& projectProduct);
    bool isOtherModel(const QString& projectProduct);
    // The sensor's tables wait while held; released, the window takes them (`apply`) or leaves
    // them untaken.
    void holdModelChange();
    void releaseModelChange(bool apply);
    /// The end of a connect's hold: a sensor of another model that was let go before the user
    /// agreed leaves the project's model in place.
    void endModelChangeHold(const QString& projectProduct);
    /// Sets the sensor's clock to the computer's when the user wants that on connect; true when
    /// it was set.
    bool syncSensorClock();

    // Edited-state icons.
    void updateEditionIcon();
    void updateSettingsIcon();
    void updateAreaInputMapIcon();

    // Language.
    void initLanguage();
    /// Installs the catalogue of `code` and stores `storedName` as the user's choice.
    void switchLanguage(const QString& code, const QString& storedName);
    /// The window fits the screen it is on, in size and, once shown, in place.
    void fitToAvailableScreen();
    void makeRoomForDocks();
    /// The user opened (`shown`) or closed `dock` through its action.
    void dockOpened(QDockWidget* dock, bool shown);

    // Supported sensors and project files.
    void initSupportedSensors();
    void onProductActionTriggered(const QJsonObject& profile);
    void onNewMenuTriggered();
    /// Only the connected sensor's model can be chosen while one is connected.
    void updateNewMenu();
    /// Whether two product names denote one model: equal, or one is the other with the "P" of
    /// a profile that has "has_pnp".
    static bool productMatches(const QJsonObject& profile, const QString& a, const QString& b);
    /// The product's stored information and parameters into the device; nothing for a product
    /// without a supported profile.
    void loadOfflineTables(const QString& product);

    // The capabilities of the sensor model, from its profile and information.
    void applyProfileCapabilities();
    void updateViewLabels();
    static QJsonArray defaultOutputColors();
    /// The program's revision, as the about box, the profiles and the reports give it.
    static QString revision();
    void updateMasterSlaveIO(KivInformation* information);
    /// `array` with its value references expanded against the device and the settings page.
    QJsonArray expandProfileReferences(const QJsonArray& array);
    void registerFileAssociation();
    /// True when a project named on the command line was opened (or imported: its failure has
    /// been reported already).
    bool openFileFromArguments();
    bool openFileFromArguments(const QStringList& arguments);
    /// Save's steps; true only when the project went into a file (false after a cancelled
    /// dialog or a failed write), so that closing can keep the window open.
    bool saveProjectFile();
    /// Asks for a project name to save under, with the project suffix added when it has none;
    /// empty when cancelled.
    QString askSaveProjectName();
    bool useArxSuffix() const;
    void reportUnsupportedProject(const QString& product);
    /// Read All and Write All keep both actions off and the busy sign up while they run.
    void setReadWriteBusy(bool busy);
    /// The line a read of everything the sensor holds adds when it stops before the sensor
    /// settings (`settings`) or the area input map (`map`); empty when it names neither.
    static QString notReadEither(bool settings, bool map);
    /// Tells that Read All stopped before its first part, and that the window keeps all it held.
    void reportReadAllStoppedEarly(const LinkLoss& loss, bool withMap);
    /// Reads everything the sensor holds for its settings report; false when the report must
    /// not be printed (the user was told why).
    bool readSensorForReport();
    /// Reads the areas as one part of a request of the user (a connect, Read All): the Cancel of
    /// the area read's own overlay ends the whole request, as the request's Cancel does.
    bool loadAreasAsPart();
    /// Writes everything to the sensor for a close whose question was answered with Save;
    /// false when the user cancelled the writes.
    bool writeAllBeforeClosing();
    /// Write All's parts in turn: the areas, the settings and the area input map; `closing`
    /// writes the map whether changed or not, and tells of it, as a close's Save does. False
    /// when the user cancelled the writes.
    bool writeAllParts(bool closing);
    /// The line Write All adds when it stops before the sensor settings (`withSettings`) and
    /// the area input map, naming those with changes; empty when none has.
    QString notWrittenEither(bool withSettings) const;
    /// What Write All leaves unwritten when it stops before any part has said so, on lines of
    /// their own: the areas (with `withAreas`: the areas part never began) that differ from the
    /// sensor's by name, the settings and the map when changed, and the areas the sensor does not
    /// take; empty when nothing is.
    QString unwrittenText(bool withAreas) const;
    /// Runs one part of a request of the user (Read All, Write All, a connect) that shows
    /// `overlay` of its own: the Cancel there ends the whole request.
    void runAsPart(OperationProgress& overlay, const std::function<void()>& part);

    // The dialogs built on first use, with what the window hands them.
    AboutDialog& aboutDialog();
    SensorInformation& sensorInformation();
    TimeSyncDialog& timeSyncDialog();
    LogExtractorWidget& logExtractorWidget();
    OperationProgress& operationProgress();
    /// The sensor model's log capture settings into the log extractor, once it exists.
    void applyLogExtractorCapabilities(const QJsonObject& profile);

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
    // The dialogs below are built when first needed (`timeSyncDialog()` and its kin): a window
    // that never shows them does not pay for their forms at start-up.
    std::unique_ptr<TimeSyncDialog> m_timeSyncDialog;
    QPointer<SimulationDialog> simulationWidget;
    QPointer<LogPlayerWidget> logPlayerWidget;
    std::unique_ptr<LogExtractorWidget> m_logExtractorWidget;
    std::unique_ptr<AboutDialog> m_aboutDialog;
    std::unique_ptr<SensorInformation> m_sensorInformation;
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
    /// The area whose word the status bar shows; -1 while it shows another text or none.
    int m_areaStatus = -1;
    qint64 lastScanTimestamp = 0;
    int repeatedTimestampCount = 0;
    std::unique_ptr<OperationProgress> m_operationProgress;
    // Over whatever the window waits for on the sensor that has no overlay of its own.
    SequenceProgress sequenceProgress{&device};
    QPointer<TableAreaForm> tableViewWidget;
    ApplicationSettingsDialog applicationSettingsDialog;
    QTranslator translator;
    QTranslator qtTranslator;
    QPointer<QMenu> menuDebug;
    QPointer<QAction> serialToolBarAction;
    QPointer<QAction> ethernetToolBarAction;
    QString connectionIconKind = QStringLiteral("usb");
    /// Whether the Edition, Settings and Area Input Map actions show the icons of changes.
    bool editionIconChanged = false;
    bool settingsIconChanged = false;
    bool areaInputMapIconChanged = false;
    QElapsedTimer measurementTimer;
    /// The width before the last mode switch, and since when: a window system grows the
    /// window after the switch, in its own time.
    int widthBeforeModeSwitch = -1;
    /// Fits the sides once the docks that come and go in one turn have done so.
    QTimer m_dockSidesTimer;
    /// Makes room for the docks just opened once the layout has placed them.
    QTimer m_dockRoomTimer;
    /// Brings the window back inside its screen once the layout has taken its new size.
    QTimer m_screenFitTimer;
    /// Set while the sides wait to be fitted once more after the window grew past the screen.
    bool m_refitPending = false;
    /// The docks each side held when it was last fitted.
    QHash<int, QList<QDockWidget*>> m_sideDocks;
    /// The docks the user opened since the sides were last fitted.
    QList<QDockWidget*> m_openedDocks;
    /// The window's size when the dock sides were last fitted.
    QSize m_dockFitSize;
    /// The least size each open dock had when the sides were last fitted.
    QHash<const QDockWidget*, QSize> m_dockLeastSizes;
    /// The width each open dock would like (its size hint) when the sides were last fitted.
    QHash<const QDockWidget*, int> m_dockLikedWidths;
    /// The height of the first row of each open dock's tables when the sides were last fitted.
    QHash<const QDockWidget*, QList<int>> m_dockRowHeights;
    /// The first paint has set off the listing of the serial ports.
    bool portListingScheduled = false;
    QElapsedTimer modeSwitchClock;
    int selectedStep = 0;
    QString sensorSerialNumber;
    QString sensorProductName;
    MeasurementPlotWidget measurementPlotWidget;
    QPointer<DirtDetectionPlotWidget> dirtDetectionPlot;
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
    VariableAreaPlot variableAreaPlot;
    QPointer<VariableAreaWidget> variableAreaWidget;
    // The latest scan and variable area that wait for the next frame of the display: a scan
    // reaches the monitor and the beeper at once, the pictures only once a frame.
    PacedRefresh m_frame{[this] { showFrame(); }};
    MeasurementResponse m_frameScan;
    VariableAreaResponse m_frameArea;
    bool m_frameHasScan = false;
    bool m_frameHasArea = false;
    bool m_holdingFrame = false;
    std::unique_ptr<TranslationSupport> translationSupport;
    std::unique_ptr<QLineEdit> regionLabelEdit;

    bool readWriteCanceled = false;
    // A switch refused or cut short: the mode actions go back to the mode the sensor is left in
    // before its box is shown, which is not entered again through them.
    bool m_restoringMode = false;
    // Operations on the sensor that run in steps with questions between them (connecting,
    // reading and writing everything, a restart), and the window's questions about the
    // project's changes and the Quit's: a lost link is connected again only once none runs,
    // and boxes from timers wait for them.
    int m_sensorWork = 0;
    // Closing waits for the sensor: the questions are answered, then the sensor is brought back
    // to rest from the event loop, and only then does the window accept its close.
    enum CloseStep
    {
        NotClosing,
        CloseAnswered,
        SensorSettled
    };
    CloseStep m_closeStep = NotClosing;
    // The sensor connected when the Quit was answered, which its last commands are for.
    QString m_closingIdentity;
    QString m_closingAddress;
    // The sensors left without their protection with their link down (a close the user called
    // off, a disconnect or a loss in edition mode), by their identity, with the address that
    // reached them: until that sensor is taken up again, under whichever address, or let go
    // protected, a close tells it once more, whichever sensor is connected by then.
    QMap<QString, QString> m_protectionOwed;
    // A request to leave the protection went out to the connected sensor and no answer came: a
    // sensor may take it and lose only its answer. Until its state is read or its protection
    // confirmed given back, it counts as unprotected.
    bool m_liftUnanswered = false;
    // A connect holds back the tables of a sensor of another model until the user agrees to the
    // project's taking its form; what came meanwhile is taken at the release.
    bool m_modelChangeHeld = false;
    bool m_heldInformation = false;
    bool m_heldParameters = false;
    bool m_heldCommunication = false;
    // A give-back of the protection failed (refused, unanswered) while the window was in
    // monitoring mode, which keeps the sensor protected: the window owes it until the sensor
    // confirms it or the link goes (then `m_protectionOwed` keeps it).
    bool m_giveBackOwed = false;
    // The mode the window last entered: a switch checks its action before it is made, and may
    // end in the other mode.
    bool m_editionEntered = false;
    // Which sensor is connected, as its information told once it was taken up; empty while none
    // is, or before its information came.
    QString m_connectedIdentity;
    QTimer m_closeWhenIdle;
    // Why the last link went away, while no new one has come.
    QZelConnection::LossReason m_linkLoss = QZelConnection::NotLost;
    // How long a freshly connected sensor is given to report a state it works in.
    int m_readyTries = 500;
    int m_readyIntervalMs = 25;
    PlatformServices m_platform;
    // The tests of the window's layout reach its members directly rather than through accessors
    // that nothing else would use.
    friend class TestMainWindowLayout;
    friend class TestMainWindowWiring;
    friend class TestMainWindowSettings;
    friend class TestMainWindowConnecting;
    friend class TestMainWindowLinkLoss;
    friend class TestMainWindowLinkFaults;
    friend class TestMainWindowPanelFaults;
    friend class ConnectingFixture;
    friend class TestMainWindowDispatch;
    friend class TestMainWindowModes;
    friend class TestMainWindowDispatchPictures;
    friend class LiveMainWindowBench;
    // The area menu lives in editor/, which must not know storage/; this relays its two
    // single-area requests to the sensor area manager.
    QPointer<AreaActionRequests> m_areaActionRequests;
    UserDialogs* m_dialogs = nullptr;
    mutable WidgetUserDialogs m_desktopDialogs;

    // The unsaved-change questions' shared parts. The section lines of the sections in their
    // fixed order that differ from the sensor, or with `unsavedWork` that hold work of the
    // user's that neither the file nor the sensor holds; `ignoreSettingWrite` leaves out the
    // settings while the page writes one.
    QStringList modifiedSectionLines(bool ignoreSettingWrite, bool unsavedWork = false) const;
    /// The project's three editable sections, combined as flags.
    enum ProjectSection
    {
        AreaSection = 1,
        SettingsSection = 2,
        MapSection = 4,
        AllSections = 7
    };
    /// Takes the value typed into the focused box, as leaving the box does.
    void takeTypedValue();

    // The project record and what feeds it.
    void initProjectRecord();
    /// A section's window copy, and the copy its marks compare it with, as content text.
    QString windowSection(ProjectRecord::Kind kind, int row) const;
    QString referenceSection(ProjectRecord::Kind kind, int row) const;
    /// Every area whose sensor copy is known takes it; with `read`, only the rows a read had
    /// just now. The others keep the window's.
    void takeAreasFromSensor(const std::optional<QList<int>>& read = std::nullopt);
    /// Taken before the program reshapes or replaces the areas (a sensor's model taken in, a
    /// connect): the call returned gives each area that holds what it held then its undo
    /// history back, and starts it over for the others.
    std::function<void()> keepAreaHistories() const;
    /// The area menu's Read of one area.
    void readOneArea(int row);
    /// Goes per region when the sensor's areas hold regions whose parameters differ, which
    /// per-area editing would make equal; true when it went.
    bool followSensorRegionParameters();
    bool openProjectFile(const QString& path);
    /// `discarded`: the sections whose changes the user agreed to give up for the import.
    bool importProjectFile(const QString& path, FileAreaManager::DiscardedSections discarded =
                                                    FileAreaManager::NothingDiscarded);
    /// The sections whose changes a discard question agreed to now would give up.
    FileAreaManager::DiscardedSections discardedSections() const;
    bool saveProjectAs(const QString& path);
    /// The areas the connected sensor was sent without a commit it confirmed, as the window
    /// keeps them for it, shown in the record and the area marks.
    void showSentWithoutCommit();
    /// The row no longer waits for its commit on the connected sensor.
    void forgetSentWithoutCommit(int row);
    ProjectRecord m_record;
    // Per sensor identity, the area rows sent to it without a commit it confirmed, each with
    // the packets that went, by region id. A sensor keeps such areas unused across a disconnect,
    // and reads them back as if they were in use: after a reconnect only this tells that they still
    // want their commit.
    QHash<QString, QHash<int, AreaReadWriter::Sent>> m_sentWithoutCommit;
    // The sensor last connected, which a write that a lost link cut short was writing to; kept
    // when its link goes.
    QString m_lastIdentity;
    QMessageBox::StandardButton askAboutChanges(const QString& text, const QString& informativeText,
                                                QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton);
    friend class TestMainWindowQuestions;
    friend class TestMainWindowClock;
    friend class TestMainWindowReadWrite;
    friend class TestMainWindowFiles;
    friend class TestMainWindowClosing;
    friend class TestMainWindowMaintenance;
    friend class TestMainWindowProjectPaths;
    friend class TestMainWindowCapabilities;
    friend class TestMainWindowProducts;
    friend class TestMainWindowCapabilitiesPictures;
    friend class TestMainWindowDataTable;
    friend class TestMainWindowDataTablePictures;
    friend class TestMainWindowScreen;
    friend class TestMainWindowViewLayers;
    friend class TestMainWindowChanges;
    friend class TestMainWindowShortcuts;
    friend class MainWindowDataTableBench;
};

#endif
