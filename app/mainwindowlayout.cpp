#include <QAbstractButton>
#include <QActionGroup>
#include <QApplication>
#include <QCoreApplication>
#include <QDockWidget>
#include <QEvent>
#include <QLocale>
#include <QMenu>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "app/mainwindow.h"
#include "framework/panelscrollarea.h"
#include "framework/scrollwheelguard.h"
#include "framework/taskbarprogress.h"
#include "platform/portwatcher.h"
#include "ui_mainwindow.h"

// The window's face: its tool bars, menus and docks as the window arranges them, their texts in
// the interface's language, and the window's size on its screen.

namespace {

// Row indexes in the edition dock's area column once the form's label and selector are there.
const int kBannerRow = 1;
const int kAreaToolBarRow = 2;
const int kRotationToolBarRow = 3;
// Wide enough for Copy, Cut and the two drop-down buttons; the area list beneath keeps it.
const int kAreaToolBarWidth = 190;
// Beside two docks on a small screen the plot narrows to this, its bar of controls to its
// narrower form: room enough to draw on, and the docks keep their texts whole.
const int kLeastPlotWidth = 300;
// The narrowest screen on which a dock on each side of the plot, the widest ones, show whole.
const int kWholeDocksScreenWidth = 1280;

}  // namespace

void MainWindow::initToolBars()
{
    QAction* undo = areaActionMenu->action(AreaActionMemu::UndoAction);
    QAction* redo = areaActionMenu->action(AreaActionMemu::RedoAction);

    ui->managementToolBar->addAction(ui->menu_New->menuAction());
    ui->managementToolBar->addAction(ui->action_Open);
    ui->managementToolBar->addAction(ui->action_Save);
    ui->managementToolBar->addSeparator();
    ui->managementToolBar->addAction(undo);
    ui->managementToolBar->addAction(redo);

    // The two forms are shown and hidden through the tool bar's own actions for them: hiding a
    // widget that a tool bar holds would leave its slot behind.
    serialToolBarAction = ui->connectionToolBar->addWidget(&serialConnectionWidget);
    ethernetToolBarAction = ui->connectionToolBar->addWidget(&ethernetConnectionWidget);
    ui->connectionToolBar->addSeparator();
    ui->connectionToolBar->addAction(ui->actionSensor_Information);
    ui->connectionToolBar->addSeparator();
    ui->connectionToolBar->addAction(ui->actionRead);
    ui->connectionToolBar->addAction(ui->actionWrite);

    auto* modeGroup = new QActionGroup(this);
    modeGroup->setExclusive(true);
    modeGroup->addAction(ui->actionEdition);
    modeGroup->addAction(ui->actionMonitoring);
    ui->actionEdition->setChecked(false);
    ui->actionMonitoring->setChecked(false);

    ui->modeToolBar->addAction(ui->actionEdition);
    ui->modeToolBar->addAction(ui->actionMonitoring);
    ui->modeToolBar->addAction(ui->actionSettings);
    ui->modeToolBar->addAction(ui->actionSimulation);
    ui->modeToolBar->addAction(ui->actionAreaInputMap);
    ui->playToolBar->addAction(ui->actionPlay);
    ui->playToolBar->addAction(ui->actionRecord);
    ui->playToolBar->addAction(ui->actionReplay);

    areaInputMapLabel->setWordWrap(true);
    areaInputMapLabel->setFrameShape(QFrame::Box);
    areaInputMapLabel->setStyleSheet(QStringLiteral(
        "color: white; background-color: #272727; border-color: #404040; padding: 2px;"));
    areaInputMapLabel->setAlignment(Qt::AlignCenter);
    areaInputMapLabel->hide();
    ui->areaLayout->insertWidget(kBannerRow, areaInputMapLabel);

    auto* deleteMenu = new QMenu(this);
    deleteMenu->addAction(areaActionMenu->action(AreaActionMemu::ResetAction));
    deleteMenu->addAction(areaActionMenu->action(AreaActionMemu::ResetAllAction));
    deleteMenu->addSeparator();
    deleteMenu->addAction(areaActionMenu->action(AreaActionMemu::DeleteAction));
    deleteMenu->addAction(areaActionMenu->action(AreaActionMemu::DeleteAllAction));
    auto* pasteMenu = new QMenu(this);
    pasteMenu->addAction(areaActionMenu->action(AreaActionMemu::PasteAction));
    pasteMenu->addAction(areaActionMenu->action(AreaActionMemu::PasteAllAction));

    // The area menu has taken the new row already (its connection is older), so the first
    // area, which takes no paste and cannot be deleted, is known here.
    for (QMenu* menu : {deleteMenu, pasteMenu}) {
        connect(areaSelector, &AreaTableView::currentSelectionChanged, areaActionMenu,
                [this, menu](int) { menu->setEnabled(!areaActionMenu->isFirstAreaCurrent()); });
    }
    initDefaultActionMenu(deleteMenu, areaActionMenu->action(AreaActionMemu::DeleteAction));
    initDefaultActionMenu(pasteMenu, areaActionMenu->action(AreaActionMemu::PasteAction));

    auto* areaToolBar = new QToolBar(this);
    areaToolBar->setObjectName(QStringLiteral("areaToolBar"));
    areaToolBar->addAction(areaActionMenu->action(AreaActionMemu::CopyAction));
    areaToolBar->addAction(areaActionMenu->action(AreaActionMemu::CutAction));
    areaToolBar->addAction(pasteMenu->menuAction());
    areaToolBar->addAction(deleteMenu->menuAction());
    areaToolBar->setFixedWidth(kAreaToolBarWidth);
    ui->areaLayout->insertWidget(kAreaToolBarRow, areaToolBar);

    toolBar->setObjectName(QStringLiteral("rotationToolBar"));
    toolBar->addAction(areaActionMenu->action(AreaActionMemu::RotateAction));
    ui->areaLayout->insertWidget(kRotationToolBarRow, toolBar);
}

// A dock whose panel is taller than the window can give (a small screen, another dock on its
// side) would otherwise squeeze its tables and labels: it scrolls up and down as a whole. On a
// screen of a desktop's width it never scrolls sideways, which would put the buttons of its tool
// row out of reach: the dock is at least as wide as its panel at its narrowest. The plot keeps
// room enough to draw on.
void MainWindow::initDockScrolling()
{
    ui->plotVewWidget->setMinimumWidth(kLeastPlotWidth);
    // The edition dock's area column holds the area commands: it stays, and only the regions
    // beside it scroll where the dock is short. Scrolled as a whole, the dock took the commands
    // out of sight. The regions' header stays above them, as the areas' does above the areas:
    // scrolled with them, it went out of sight and the column beside the areas told nothing of
    // what it held.
    auto* regions = new PanelScrollArea(Qt::Vertical);
    regions->setObjectName(QStringLiteral("regionScroll"));
    // The regions keep the width they ask for: at their minimum the region kinds' buttons and
    // the tabs of the regions are cut, and the edition dock let itself be squeezed to it.
    regions->setKeepsContentWidth(true);
    ui->regionLayout->replaceWidget(ui->regionControlWidget, regions);
    regions->setWidget(ui->regionControlWidget);
    for (QDockWidget* dock : qAsConst(toolDocks)) {
        if (dock == ui->editionDock) {
            continue;
        }
        // The settings' fields scroll on a page of their own beneath the settings' commands:
        // that page is the part of the dock that scrolls. Scrolled once more as a whole, the
        // dock counted its fields a few pixels short.
        if (dock == ui->settingsDock) {
            ui->settingsWidget->fieldsArea()->setNarrowsToMinimum(true);
            continue;
        }
        const QList<QWidget*> commands = dockCommands(dock);
        const QString name = dock->objectName() + QStringLiteral("Scroll");
        if (!commands.isEmpty()) {
            // A panel's rows of commands stay above or beneath the part that scrolls: scrolled
            // with the rest, they were the first to go out of sight in a short dock (Apply, the
            // player's buttons and its marks'). They stay in the panel, where they belong.
            PanelScrollArea* area =
                PanelScrollArea::scrollAllBut(commands.first()->parentWidget(), commands, name);
            // Where it has to scroll sideways, its panel narrows first.
            area->setNarrowsToMinimum(true);
            continue;
        }
        QWidget* panel = dock->widget();
        auto* area = new PanelScrollArea(Qt::Vertical);
        area->setObjectName(name);
        area->setNarrowsToMinimum(true);
        dock->setWidget(area);
        area->setWidget(panel);
    }
    // The wheel that scrolls a panel passes over its combo and spin boxes without changing
    // them; only one the user put the focus on takes it.
    QCoreApplication::instance()->installEventFilter(new ScrollWheelGuard(this));
}

QList<QWidget*> MainWindow::dockCommands(const QDockWidget* dock) const
{
    if (dock == ui->logPlayerDock) {
        return ui->logPlayerWidget->commands();
    }
    if (dock == ui->simulationDock) {
        return {ui->simulationWidget->commands()};
    }
    if (dock == ui->settingsDock) {
        return {ui->settingsWidget->commands()};
    }
    if (dock == ui->areaInputMapDock) {
        return {ui->areaInputMapWidget->commands()};
    }
    if (dock == ui->dataTableDock) {
        return {ui->tableViewWidget->commands()};
    }
    if (dock == ui->editionDock) {
        // The area commands stand above the area list and the regions, which scroll alone.
        return {ui->editionDock->findChild<QToolBar*>(QStringLiteral("areaToolBar")), toolBar};
    }
    return {};
}

PanelScrollArea* MainWindow::dockScrollArea(const QDockWidget* dock) const
{
    if (dock == ui->settingsDock) {
        return ui->settingsWidget->fieldsArea();
    }
    return dock->findChild<PanelScrollArea*>(dock->objectName() + QStringLiteral("Scroll"));
}

// Beneath this width the docks beside the plot cannot all show whole: there they scroll
// sideways as a whole rather than push the window past its screen.
void MainWindow::fitDocksToScreen(const QRect& available)
{
    const Qt::Orientations directions =
        available.width() < kWholeDocksScreenWidth ? Qt::Horizontal | Qt::Vertical : Qt::Vertical;
    for (QDockWidget* dock : qAsConst(toolDocks)) {
        if (auto* area = dockScrollArea(dock)) {
            area->setScrollDirections(directions);
        }
    }
    if (auto* regions =
            ui->editionDock->findChild<PanelScrollArea*>(QStringLiteral("regionScroll"))) {
        regions->setScrollDirections(directions);
    }
    // Nor do the I/O monitor's groups beneath the plot: they wrap into rows instead.
    if (plotter) {
        plotter->setBarScrollsAcross(directions & Qt::Horizontal);
    }
}

// A dock's title bar does not scroll with its panel: the dock stays wide enough for its title,
// its buttons beside it, in the language shown.
void MainWindow::fitDockTitles()
{
    for (QDockWidget* dock : qAsConst(toolDocks)) {
        int buttons = 0;
        for (const QAbstractButton* button :
             dock->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)) {
            buttons += button->sizeHint().width();
        }
        const int margin =
            dock->style()->pixelMetric(QStyle::PM_DockWidgetTitleMargin, nullptr, dock);
        const int title = dock->fontMetrics().horizontalAdvance(dock->windowTitle());
        // As the least width of the panel, not its minimum: a minimum width stands in for the
        // width the panel's content needs, and the dock was then squeezed below that (the
        // edition dock to its title, its regions cut). A panel that does not scroll as a whole
        // is given one only where its content is narrower than the title.
        const int least = title + buttons + 4 * margin;
        if (auto* area = dockScrollArea(dock)) {
            area->setLeastWidth(least);
        } else {
            QWidget* panel = dock->widget();
            panel->setMinimumWidth(0);
            if (panel->minimumSizeHint().width() < least) {
                panel->setMinimumWidth(least);
            }
        }
    }
}

void MainWindow::initDefaultActionMenu(QMenu* menu, QAction* defaultAction)
{
    menu->setDefaultAction(defaultAction);
    connect(menu->menuAction(), &QAction::triggered, defaultAction, &QAction::trigger);
    auto showDefault = [menu] {
        if (QAction* current = menu->defaultAction()) {
            menu->setIcon(current->icon());
            menu->setTitle(current->text());
        }
    };
    // Follows a new text after a language change as well as a new default.
    connect(defaultAction, &QAction::changed, menu, showDefault);
    showDefault();
}

void MainWindow::initializeAction()
{
    ui->menuEdition->clear();
    const AreaActionMemu::AreaAction editGroups[][4] = {
        {AreaActionMemu::UndoAction, AreaActionMemu::RedoAction},
        {AreaActionMemu::CopyAction, AreaActionMemu::CutAction, AreaActionMemu::PasteAction,
         AreaActionMemu::PasteAllAction},
        {AreaActionMemu::DeleteAction, AreaActionMemu::DeleteAllAction, AreaActionMemu::ResetAction,
         AreaActionMemu::ResetAllAction}};
    const int groupSizes[] = {2, 4, 4};
    for (int group = 0; group < 3; ++group) {
        for (int i = 0; i < groupSizes[group]; ++i) {
            ui->menuEdition->addAction(areaActionMenu->action(editGroups[group][i]));
        }
        ui->menuEdition->addSeparator();
    }
    ui->menuEdition->addAction(ui->actionApplication_Settings);

    connect(ui->actionPlay, &QAction::toggled, this, &MainWindow::playActivated);
    connect(ui->action_Quit, &QAction::triggered, this, &QWidget::close);
    connect(ui->actionReboot, &QAction::triggered, this, &MainWindow::rebootButtonClicked);
    connect(ui->actionSensor_Information, &QAction::triggered, this,
            &MainWindow::sensorInformationButtonClicked);
    connect(ui->actionRead, &QAction::triggered, this, &MainWindow::readButtonClicked);
    connect(ui->actionWrite, &QAction::triggered, this, &MainWindow::writenButtonClicked);
    connect(ui->actionTimeSync, &QAction::triggered, this, &MainWindow::timeSyncButtonClicked);
    connect(ui->actionLogExtraction, &QAction::triggered, this,
            &MainWindow::logExtractionButtonClicked);
    connect(ui->actionManual, &QAction::triggered, this, &MainWindow::manualButtonClicked);
    connect(ui->actionAbout_Skarnel, &QAction::triggered, this, &MainWindow::aboutButtonClicked);
    connect(ui->actionApplication_Settings, &QAction::triggered, this,
            &MainWindow::applicationSettingsButtonClicked);
    connect(ui->actionEdition, &QAction::toggled, this, &MainWindow::editionModeToggled);
    connect(ui->actionEdition, &QAction::toggled, this, &MainWindow::updateWindowTitle);
    connect(ui->actionMonitoring, &QAction::toggled, this, &MainWindow::monitoringModeToggled);
    connect(ui->actionMonitoring, &QAction::toggled, this, &MainWindow::updateWindowTitle);
    connect(ui->action_Save, &QAction::triggered, this, &MainWindow::saveTriggered);
    connect(ui->actionSave_As, &QAction::triggered, this, &MainWindow::saveAsTriggered);
    connect(ui->action_Open, &QAction::triggered, this, &MainWindow::openTriggered);
    connect(ui->actionImport, &QAction::triggered, this, &MainWindow::importTriggered);
    connect(ui->actionExport, &QAction::triggered, this, &MainWindow::exportTriggered);
    connect(ui->actionErrorErase, &QAction::triggered, this, &MainWindow::errorEraseTriggered);
}

void MainWindow::initConnectionWidgets()
{
    connectionWidget.setLoadingSatatus(&busyLabel);
    // Looking for the machine's serial ports takes a while: done once the window has been
    // painted, or when a connect needs them before.
    connectionWidget.setSerialConnection(&serialConnectionWidget,
                                         ConnectionWidget::PortListing::Later);
    connectionWidget.setEthernetConnection(&ethernetConnectionWidget);
    connectionWidget.setSensorImages(sensorImages);

    // The port is the sensor's fixed one; the tool bar only asks for the address.
    ethernetConnectionWidget.setPortVisible(false);
    ethernetToolBarAction->setVisible(false);

    auto* interfaceGroup = new QActionGroup(this);
    interfaceGroup->setExclusive(true);
    interfaceGroup->addAction(ui->actionSerial_connection);
    interfaceGroup->addAction(ui->actionEthernet_connection);

    // An operation on the sensor holds the measurement lock, runs in steps as a whole, or is a
    // sequence of exchanges, one of which may wait right now.
    // A close put off until the operation ends goes before a reconnect that waits for the same
    // end: the close's questions come first, and a user who calls it off finds the link as the
    // loss left it, connected again then.
    connectionWidget.setOperationRunning([this] {
        return isSensorWorkRunning() || device.measurementWorker()->isLocked() ||
               device.exchangeGate().isSequenceRunning() || device.exchangeGate().isBusy() ||
               m_closeWhenIdle.isActive();
    });
    connectionWidget.setExchangeWaiting(
        [this] { return device.exchangeGate().interfaceWaitMs() >= 0; });
    // A close put off for the sensor goes on through the same kind of look.
    m_closeWhenIdle.setSingleShot(true);
    connect(&m_closeWhenIdle, &QTimer::timeout, this, &MainWindow::closeWhenIdle);
    connect(&connectionWidget, &ConnectionWidget::connexionReady, this,
            &MainWindow::connexionReady);
    connect(&connectionWidget, &ConnectionWidget::connexionLost, this,
            qOverload<QZelConnection*>(&MainWindow::connexionLost));
    connect(&connectionWidget, &ConnectionWidget::connexionError, this,
            &MainWindow::connexionError);
    connect(ui->actionSerial_connection, &QAction::toggled, this, &MainWindow::connectionToggled);
}

bool MainWindow::isSensorOperationRunning()
{
    // The worker's own exchanges do not count, as an operation stops the worker first; nor does
    // a measurement lock alone, which the log extractor holds for as long as it is open.
    // Nor does a log download: the log extractor's close stops it, and a close of the window
    // that waited for its end could wait for minutes.
    ExchangeGate& gate = device.exchangeGate();
    return m_sensorWork > 0 || gate.isSequenceRunning() || gate.interfaceWaitMs() >= 0;
}

bool MainWindow::isSensorWorkRunning() const
{
    // A log download or erase exchanges from a thread of its own, record by record: between two
    // records the gate is free, yet an exchange of ours there has its next request refused.
    return m_sensorWork > 0 ||
           (m_logExtractorWidget && m_logExtractorWidget->downloader().isRunning());
}

void MainWindow::releaseHiddenMenuMnemonics()
{
    // The menu bar claims the Alt key of every menu it holds, shown or not, and an action's
    // Alt shortcut with the same letter (Alt+D of Distance, under the hidden Debug menu) then
    // went nowhere. "&&" is a literal ampersand and stays.
    for (QAction* menu : ui->menuBar->actions()) {
        if (menu->isVisible()) {
            continue;
        }
        const QString title = menu->text();
        QString plain;
        for (int i = 0; i < title.size(); ++i) {
            if (title.at(i) != QLatin1Char('&')) {
                plain += title.at(i);
            } else if (i + 1 < title.size() && title.at(i + 1) == QLatin1Char('&')) {
                plain += QLatin1String("&&");
                ++i;
            }
        }
        menu->setText(plain);
    }
}

void MainWindow::updateTexts()
{
    ui->action_Save->setToolTip(tr("Save"));
    releaseHiddenMenuMnemonics();
    fitDockTitles();

    updateSensorIdentityText();
    updateConnectionToolTip();
    // A lost link is told in the new language; while connected the next scan tells its own.
    if (!device.isConnected()) {
        setStatusErrorText(linkLossText());
    } else if (m_areaStatus >= 0) {
        // The active area's message in the new language now: while the scan rests (paused, a
        // log replayed) no next scan would tell it again.
        showActiveAreaStatus(m_areaStatus);
    }
    updateProtectionIcon();
    updateSdCardIcon();
    updateWindowTitle();

    // The next scan selects and names the active area again, in the new language.
    selectedArea = -1;

    const QString name = QLocale().name();
    const QString language = name.left(name.lastIndexOf(QLatin1Char('_')));
    if (baudrateModel) {
        baudrateModel->setLanguage(language);
    }
    if (areaInputMapLabel) {
        areaInputMapLabel->setText(tr("Area Input Mapping is active"));
    }
    translationSupport->setLanguage(language);
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        updateTexts();
        // Longer texts (the Japanese titles) no longer fit the columns and stacks fitted for the
        // texts before: the sides are fitted afresh, as at a start in the new language. Kept as
        // they stood, the tabs showed their titles cut to a few letters.
        m_sideDocks.clear();
        m_dockSidesTimer.start();
    }
}

// The form's size suits a large screen, and a panel shown, a longer text or a geometry saved on
// a larger screen may ask for more: the window never reaches past the screen it is on, or its
// status bar and dock edges lie out of reach. What it holds scrolls instead (its docks, the row
// beneath the plot).
void MainWindow::fitToAvailableScreen()
{
    if (isMaximized() || isFullScreen()) {
        return;
    }
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    const QRect available = screen->availableGeometry();
    fitDocksToScreen(available);
    // The docks hidden since the layout last ran must stop holding the window's minimum up.
    layout()->activate();
    // The title bar and frame lie outside the widget's own size; before the window is first
    // shown the desktop has not told their size, and the style's title bar stands for them.
    QSize frame = frameGeometry().size() - geometry().size();
    if (frame.isNull()) {
        frame = QSize(0, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this));
    }
    const QSize fitting = size().boundedTo(available.size() - frame);
    if (fitting != size()) {
        resize(fitting.expandedTo(minimumSizeHint()));
    }
    // Only a shown window has a place of its own; before that the desktop chooses one.
    if (isVisible()) {
        QRect place = frameGeometry();
        place.moveRight(qMin(place.right(), available.right()));
        place.moveBottom(qMin(place.bottom(), available.bottom()));
        place.moveLeft(qMax(place.left(), available.left()));
        place.moveTop(qMax(place.top(), available.top()));
        if (place.topLeft() != frameGeometry().topLeft()) {
            move(place.topLeft());
        }
    }
}

// A dock the user opens takes its room from the plot and the row beneath it, or from the dock
// it shares its side with; where the screen has room to spare, the window grows to show them all
// whole instead, as far as the screen allows.
void MainWindow::makeRoomForDocks()
{
    // The sides again at the new width, or as they stand where the window cannot grow: their
    // fitting waits while this is due.
    m_dockSidesTimer.start();
    const QScreen* screen = this->screen();
    if (!screen || !isVisible() || isMaximized() || isFullScreen()) {
        return;
    }
    // The dock just shown has its place in the layout only once the layout has run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    layout()->activate();
    const QSize frame = frameGeometry().size() - size();
    const QSize wanted =
        size().expandedTo(sizeHint()).boundedTo(screen->availableGeometry().size() - frame);
    if (wanted != size()) {
        resize(wanted);
        fitToAvailableScreen();
    }
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (widthBeforeModeSwitch >= 0 && event->size().width() > widthBeforeModeSwitch) {
        // Not from inside the resize: the layout has not taken the new size yet.
        QTimer::singleShot(0, this, &MainWindow::restoreWidthAfterModeSwitch);
    }
    // Grown past its screen by what it holds (a dock, a longer text): back inside, once the
    // layout has taken the new size.
    if (pastScreen()) {
        m_screenFitTimer.start();
    }
}

void MainWindow::paintEvent(QPaintEvent* event)
{
    QMainWindow::paintEvent(event);
    if (!portListingScheduled) {
        portListingScheduled = true;
        // After this paint: the window is on the screen before the ports are looked for.
        QTimer::singleShot(0, this, &MainWindow::listPortsIfUnlisted);
    }
}

void MainWindow::listPortsIfUnlisted()
{
    // The watcher first: a port that comes between its look and the port box's is then told
    // and listed, not missed.
    if (m_platform.portWatcher) {
        m_platform.portWatcher->startWatching();
    }
    connectionWidget.listPortsIfUnlisted();
}

// The taskbar button belongs to the native window, which exists only once the window is shown.
void MainWindow::showEvent(QShowEvent* event)
{
    if (m_platform.taskbar) {
        m_platform.taskbar->attach(this);
    }
    event->accept();
    QMainWindow::showEvent(event);
}
