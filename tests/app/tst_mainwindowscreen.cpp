// The main window as a user sees it on a real screen (an X server of the screen's size): started
// as the program starts it, connected to the emulator, with each dock and dialog shown in turn,
// and docks opened side by side and one above another, in both operating modes and both
// languages, the window stays inside the screen and no text of the window, its docks and its
// dialogs is cut; every button of a dock's tool row and of the bar beneath the plot is in sight
// whole; tables have room for a few rows, or their dock scrolls as a whole, and the edition
// dock alone shows rows of the region's coordinate table without its page being scrolled. It
// writes a picture of every state it checks, named after the screen's size.
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>

#include "app/applicationdirectory.h"
#include "app/mainwindow.h"
#include "app/startup.h"
#include "connectingfixture.h"
#include "framework/panelscrollarea.h"
#include "plot/plotareaform.h"
#include "plot/plotframe.h"
#include "screenfit.h"
#include "tests/support/screenshot.h"
#include "ui_mainwindow.h"

namespace {

// The failure message names the faults: a parallel run's log keeps a failed check's message but
// may cut the lines printed before it.
QString faultSummary(const QStringList& faults)
{
    return QStringLiteral("%1 faults: ").arg(faults.size()) + faults.join(QStringLiteral(" | "));
}

// Long enough for a log the player shows a table of.
const int kRecordedScans = 30;
// The plot's width beneath which no dock is worth a column of its own beside it.
const int kUsablePlotWidth = 420;
// How far the middle of the plot's view may move while the window lays itself out: rounding.
const int kViewShiftPx = 2;
// How much narrower the plot may be with the same docks arranged again: rounding.
const int kPlotWidthRoundingPx = 2;
// The rows a table shows before the docks without a table beside it get more than their least.
const int kLeastRows = 3;
// What a window manager's title bar and panel take of the screen's height.
const int kWindowFrameHeight = 30;
// Long enough for a loaded machine to run the window's pending layout.
const int kSettleTimeoutMs = 10000;

// A step of an opening order as a state's name tells it: "datatable", "no_datatable".
QString stepName(const QString& step)
{
    const bool closing = step.startsWith(QLatin1Char('-'));
    const QString name = step.mid(int(qstrlen("action")) + (closing ? 1 : 0)).toLower();
    return closing ? QStringLiteral("no_") + name : name;
}

}  // namespace

class TestMainWindowScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase()
    {
        // Closed while the test framework still logs: the window's measurement thread tells of
        // the link its emulators took with them, and a message after the last test's end went
        // to a logger already gone.
        m_window.reset();
        setApplicationDirectory(QString());
    }
    void walk();
    /// Docks opened one by one in the order a user chose, the window laid out after each: the
    /// docks end in columns or stacks of tabs in which every table shows its rows, whatever the
    /// order. A switch to edition mode brings its dock as one more. After each step the plot
    /// keeps the width it draws in as far as the screen allows, and its view stays where it was.
    void openingOrder_data();
    void openingOrder();

private:
    /// The window as the program makes and shows it.
    std::unique_ptr<MainWindow> startProgram();
    /// Checks `widget` (the window or a dialog) and keeps its picture as `state`.
    void look(QWidget* widget, const QString& state);
    /// Shows a dock through its action, looks, and closes it again.
    void lookAtDock(QAction* action, QDockWidget* dock, const QString& state,
                    const std::function<void()>& prepare = {});
    /// Opens several docks at once through their actions, looks, and closes them again.
    void lookAtDocks(const QList<QAction*>& actions, const QString& state,
                     const std::function<void()>& prepare = {});
    /// Opens every dock of `actions` at once and looks at what each shows of its tables, and at
    /// the I/O monitor beneath the plot.
    void lookAtEveryDock(const QList<QAction*>& actions, const QString& state,
                         const std::function<void()>& prepare);
    /// The docks that share their column with others where the plot has no width left for a
    /// column of their own: what they cannot show for want of height is told, not a fault.
    QList<QDockWidget*> crowdedDocks() const;
    /// A table short of a few rows while a dock without a table in its column has more than its
    /// least height: the column gave its height to fields that scroll as well.
    QStringList shortTableFaults(const QString& state) const;
    /// A dock's commands that are not whole in sight: its rows of commands (Apply, the player's
    /// operation and mark buttons, the edition dock's area commands) stay out of the part of
    /// its dock that scrolls, however short the dock.
    QStringList commandFaults(const QString& state) const;
    /// The plot narrower than the width it draws in while the window could still widen on its
    /// screen, or its view moved off what it showed in the middle before (`centre`, in the
    /// scene): a dock opened or a mode switched leaves the user looking at the same place.
    QStringList plotFaults(const QString& state, const QPointF& centre) const;
    /// The point of the scene in the middle of the plot's view.
    QPointF viewCentre() const;
    /// A dock open beside the plot, not stacked behind another dock's tab.
    bool inSight(const QDockWidget* dock) const;
    /// A dock open in the window, neither in sight nor behind a tab of a dock in sight: the user
    /// has no way to it but closing and opening it again.
    QStringList lostDockFaults(const QString& state) const;
    /// Every table in sight that shows fewer than three of its rows, rows of pictures as well:
    /// with every dock open, docks stack as tabs rather than leave a table so.
    QStringList tableRowFaults(const QString& state) const;
    /// The edition dock alone beside the plot: the current region's coordinate table shows three
    /// of its rows without the region page being scrolled, though that page may scroll.
    QStringList coordinateTableFaults(const QString& state) const;
    /// The edition dock's headers over its areas and its regions not whole in sight: scrolled
    /// out with the regions, the column beside the areas told nothing of what it held.
    QStringList editionHeaderFaults(const QString& state) const;
    /// Every dock in sight without a table that shows fewer than three of its fields whole (all
    /// of them where it has fewer): a settings page at its least height showed its tabs and no
    /// field beneath them.
    QStringList fieldFaults(const QString& state) const;
    /// A tab bar of the window's docks shown without two tabs to choose between: it draws
    /// nothing, yet takes the clicks meant for what stands beneath it.
    QStringList tabBarFaults(const QString& state) const;
    /// A part that scrolls up and down inside another that does too, in one dock: two bars side
    /// by side (a table in its dock's panel, the region tabs' page in the regions), the inner
    /// one's last rows and arrow out of the outer one's view.
    QStringList doubleBarFaults(const QString& state) const;
    /// Closes a dock stacked behind another's tab and opens it again: it is in sight at once.
    void reopenBehindTab(const QString& state);
    /// Looks at every dock of each stack of tabs in turn, chosen by its tab as a user does.
    void lookBehindTabs(const QString& state);
    /// Opens the log recorded at the start in the player, as a user does.
    void openRecordedLog();
    /// The bar beneath the plot keeps every one of the plot's own controls, in some form.
    void lookAtPlotBar(const QString& state);
    void lookAtDialog(QAction* action, QWidget* dialog, const QString& state);
    /// Every dock and dialog that the current mode offers.
    void walkMode(const QString& language);
    void recordLog();
    void setLanguage(bool japanese);
    /// Runs the events that wait and then waits for the window's docks and size to take their
    /// places, as they do in their own time (a dock placed, the window brought back inside its
    /// screen); one that never settles is a fault.
    void settle();

    ConnectingFixture m_fixture;
    std::unique_ptr<MainWindow> m_window;
    QTemporaryDir m_logs;
    QString m_screen;
    QStringList m_faults;
    /// What docks miss where the window had no room left to give them.
    QStringList m_crowded;
    /// The docks of the state looked at that have no room left.
    QList<QDockWidget*> m_crowdedDocks;
    int m_states = 0;
};

void TestMainWindowScreen::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        QSKIP("needs a screen of its own: an X server of the size to check");
    }
    QVERIFY(m_fixture.setUpFolder());
    QVERIFY(m_logs.isValid());
    // What the program sets on its application object: the style sheet draws some of the texts.
    setUpApplication(*qApp);
    const QSize size = QGuiApplication::primaryScreen()->size();
    m_screen = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

std::unique_ptr<MainWindow> TestMainWindowScreen::startProgram()
{
    m_fixture.reset();
    auto window = std::make_unique<MainWindow>(m_fixture.platform.services());
    window->setDialogs(m_fixture.boxes.get());
    window->show();
    return window;
}

void TestMainWindowScreen::look(QWidget* widget, const QString& state)
{
    QVERIFY(QTest::qWaitForWindowExposed(widget));
    settle();
    const QString name = QStringLiteral("screen_%1_%2").arg(m_screen, state);
    if (widget == m_window.get()) {
        m_crowdedDocks = crowdedDocks();
    }
    for (const QString& fault : screenFaults(widget, name)) {
        // What the height shared out among the docks of a column leaves out there: a table's
        // rows, a button beneath the part in sight. A cut text is a fault wherever it is.
        const bool crowded =
            (fault.contains(QLatin1String(": has room for ")) ||
             fault.endsWith(QLatin1String(": out of reach"))) &&
            std::any_of(m_crowdedDocks.cbegin(), m_crowdedDocks.cend(), [&](QDockWidget* dock) {
                return fault.startsWith(
                    QStringLiteral("%1: MainWindow/%2/").arg(name, dock->objectName()));
            });
        (crowded ? m_crowded : m_faults) << fault;
    }
    if (widget == m_window.get()) {
        lookAtPlotBar(name);
        // Whatever docks are open together, the tables in sight show their rows.
        m_faults << commandFaults(name) << tabBarFaults(name) << doubleBarFaults(name)
                 << tableRowFaults(name) << lostDockFaults(name);
        for (QDockWidget* dock : qAsConst(m_crowdedDocks)) {
            m_crowded << QStringLiteral(
                             "%1: %2 shares its column at %3x%4 beside a plot %5 px wide")
                             .arg(name, dock->objectName())
                             .arg(dock->width())
                             .arg(dock->height())
                             .arg(m_window->ui->plotVewWidget->width());
        }
        m_crowdedDocks.clear();
    }
    QVERIFY(!saveScreenshot(widget->grab().toImage(), name).isEmpty());
    ++m_states;
}

void TestMainWindowScreen::lookAtDock(QAction* action, QDockWidget* dock, const QString& state,
                                      const std::function<void()>& prepare)
{
    QVERIFY2(action->isVisible() && action->isEnabled(), qPrintable(action->objectName()));
    if (!dock->isVisible()) {
        action->trigger();
    }
    QTRY_VERIFY(dock->isVisible());
    if (prepare) {
        prepare();
    }
    look(m_window.get(), state);
    if (dock->isVisible() && action->isCheckable()) {
        action->trigger();
    }
}

void TestMainWindowScreen::lookAtDocks(const QList<QAction*>& actions, const QString& state,
                                       const std::function<void()>& prepare)
{
    QList<QAction*> opened;
    for (QAction* action : actions) {
        QVERIFY2(action->isVisible() && action->isEnabled(), qPrintable(action->objectName()));
        if (!action->isChecked()) {
            action->trigger();
            opened.append(action);
        }
    }
    for (QAction* action : actions) {
        QTRY_VERIFY2(action->isChecked(), qPrintable(action->objectName()));
    }
    if (prepare) {
        prepare();
    }
    look(m_window.get(), state);
    for (QAction* action : qAsConst(opened)) {
        action->trigger();
    }
}

void TestMainWindowScreen::lookAtEveryDock(const QList<QAction*>& actions, const QString& state,
                                           const std::function<void()>& prepare)
{
    lookAtDocks(actions, state, [&] {
        if (prepare) {
            prepare();
        }
        settle();
        const QString name = QStringLiteral("screen_%1_%2").arg(m_screen, state);
        const QList<QDockWidget*> crowded = crowdedDocks();
        for (QDockWidget* dock : m_window->findChildren<QDockWidget*>()) {
            if (dock->isVisible() && !dock->isFloating()) {
                m_faults << roomFaults(dock, name, crowded.contains(dock) ? &m_crowded : nullptr);
            }
        }
        m_faults << roomFaults(
            m_window->ui->plotVewWidget->findChild<QWidget*>(QStringLiteral("controlsWidget")),
            name);
        m_faults << shortTableFaults(name);
        // With every dock open, docks stack as tabs where a table would show a row or none.
        m_faults << tableRowFaults(name) << fieldFaults(name);
        // Scrolled to their ends, as a user reaching the last rows does: the commands beside the
        // part that scrolls stay in sight.
        QList<QScrollBar*> scrolled;
        for (QDockWidget* dock : m_window->findChildren<QDockWidget*>()) {
            if (const QScrollArea* area = m_window->dockScrollArea(dock)) {
                if (inSight(dock) && area->verticalScrollBar()->maximum() > 0) {
                    scrolled << area->verticalScrollBar();
                    scrolled.last()->setValue(scrolled.last()->maximum());
                }
            }
        }
        if (!scrolled.isEmpty()) {
            settle();
            m_faults << commandFaults(name + QStringLiteral("_scrolled"));
            for (QScrollBar* bar : qAsConst(scrolled)) {
                bar->setValue(0);
            }
        }
        lookBehindTabs(state);
        reopenBehindTab(name);
    });
}

void TestMainWindowScreen::reopenBehindTab(const QString& state)
{
    const Ui::MainWindow& ui = *m_window->ui;
    const QList<QPair<QDockWidget*, QAction*>> pairs = {
        {ui.dataTableDock, ui.actionData_table},  {ui.settingsDock, ui.actionSettings},
        {ui.simulationDock, ui.actionSimulation}, {ui.areaInputMapDock, ui.actionAreaInputMap},
        {ui.ioDock, ui.actionIO_state},           {ui.logPlayerDock, ui.actionReplay},
        {ui.logRecorderDock, ui.actionRecord}};
    for (const auto& pair : pairs) {
        QDockWidget* dock = pair.first;
        if (dock->isHidden() || dock->isFloating() || inSight(dock)) {
            continue;
        }
        // Closed behind another dock's tab and opened again, it went back behind that tab.
        pair.second->trigger();
        QTRY_VERIFY(dock->isHidden());
        settle();
        pair.second->trigger();
        QTRY_VERIFY(!dock->isHidden());
        settle();
        if (!inSight(dock)) {
            m_faults << QStringLiteral("%1: %2 opened again stays behind a tab")
                            .arg(state, dock->objectName());
        }
        return;
    }
}

QStringList TestMainWindowScreen::shortTableFaults(const QString& state) const
{
    const auto shownTables = [](const QDockWidget* dock) {
        QList<const QTableView*> tables;
        for (const QTableView* table : dock->findChildren<QTableView*>()) {
            if (table->isVisible()) {
                tables.append(table);
            }
        }
        return tables;
    };
    QList<const QDockWidget*> open;
    for (const QDockWidget* dock : m_window->findChildren<QDockWidget*>()) {
        if (inSight(dock)) {
            open.append(dock);
        }
    }
    QStringList faults;
    for (const QDockWidget* dock : qAsConst(open)) {
        for (const QTableView* table : shownTables(dock)) {
            const int rows = table->model() ? table->model()->rowCount() : 0;
            const int rowHeight = std::max(1, rows > 0 ? table->rowHeight(0) : 1);
            const int shown =
                table->viewport()->visibleRegion().boundingRect().height() / rowHeight;
            if (rows < kLeastRows || shown >= kLeastRows) {
                continue;
            }
            for (const QDockWidget* other : qAsConst(open)) {
                // A pixel or two is the column's rounding.
                if (other->x() == dock->x() && shownTables(other).isEmpty() &&
                    other->height() > other->minimumSizeHint().height() + 2) {
                    faults << QStringLiteral(
                                  "%1: %2 shows %3 rows while %4 stands %5 px high, "
                                  "%6 more than its least")
                                  .arg(state, dock->objectName())
                                  .arg(shown)
                                  .arg(other->objectName())
                                  .arg(other->height())
                                  .arg(other->height() - other->minimumSizeHint().height());
                }
            }
        }
    }
    return faults;
}

QStringList TestMainWindowScreen::commandFaults(const QString& state) const
{
    QStringList faults;
    for (const QDockWidget* dock : m_window->findChildren<QDockWidget*>()) {
        if (!inSight(dock)) {
            continue;
        }
        for (const QWidget* row : m_window->dockCommands(dock)) {
            QList<const QWidget*> commands = {row};
            for (const QAbstractButton* button : row->findChildren<QAbstractButton*>()) {
                commands.append(button);
            }
            for (const QWidget* command : qAsConst(commands)) {
                const QRect shown = command->visibleRegion().boundingRect();
                if (command->isVisible() && shown != command->rect()) {
                    faults << QStringLiteral("%1: %2's %3 shows %4x%5 of %6x%7")
                                  .arg(state, dock->objectName(), command->objectName())
                                  .arg(shown.width())
                                  .arg(shown.height())
                                  .arg(command->width())
                                  .arg(command->height());
                }
            }
        }
    }
    return faults;
}

QStringList TestMainWindowScreen::plotFaults(const QString& state, const QPointF& centre) const
{
    QStringList faults;
    const int plot = m_window->ui->plotVewWidget->width();
    const int frame = m_window->frameGeometry().width() - m_window->width();
    const int screen = m_window->screen()->availableGeometry().width();
    if (plot < kUsablePlotWidth && m_window->frameGeometry().width() < screen) {
        faults << QStringLiteral(
                      "%1: the plot is %2 px wide in a window of %3 px on a screen of %4")
                      .arg(state)
                      .arg(plot)
                      .arg(m_window->width() + frame)
                      .arg(screen);
    }
    const QGraphicsView* view = m_window->ui->plotVewWidget->plotFrame()->view();
    const QPoint shift = view->mapFromScene(centre) - view->viewport()->rect().center();
    if (shift.manhattanLength() > kViewShiftPx) {
        faults << QStringLiteral("%1: the plot's view moved by %2,%3 px, the sensor at %4,%5")
                      .arg(state)
                      .arg(shift.x())
                      .arg(shift.y())
                      .arg(view->mapFromScene(QPointF()).x())
                      .arg(view->mapFromScene(QPointF()).y());
    }
    return faults;
}

QPointF TestMainWindowScreen::viewCentre() const
{
    const QGraphicsView* view = m_window->ui->plotVewWidget->plotFrame()->view();
    return view->mapToScene(view->viewport()->rect().center());
}

bool TestMainWindowScreen::inSight(const QDockWidget* dock) const
{
    return dock->isVisible() && !dock->isFloating() &&
           dock->geometry().intersects(m_window->rect());
}

QStringList TestMainWindowScreen::lostDockFaults(const QString& state) const
{
    QStringList faults;
    for (QDockWidget* dock : m_window->findChildren<QDockWidget*>()) {
        if (!dock->isVisible() || dock->isFloating() || inSight(dock)) {
            continue;
        }
        const QList<QDockWidget*> tabs = m_window->tabifiedDockWidgets(dock);
        if (std::none_of(tabs.cbegin(), tabs.cend(),
                         [this](const QDockWidget* other) { return inSight(other); })) {
            faults << QStringLiteral("%1: %2 is open at %3,%4 %5x%6, out of sight")
                          .arg(state, dock->objectName())
                          .arg(dock->x())
                          .arg(dock->y())
                          .arg(dock->width())
                          .arg(dock->height());
        }
    }
    return faults;
}

QStringList TestMainWindowScreen::tableRowFaults(const QString& state) const
{
    QStringList faults;
    for (const QDockWidget* dock : m_window->findChildren<QDockWidget*>()) {
        if (!inSight(dock)) {
            continue;
        }
        for (const QTableView* table : dock->findChildren<QTableView*>()) {
            // The regions beside the area list scroll on a page of their own.
            bool paged = false;
            for (const QWidget* parent = table->parentWidget(); parent != dock;
                 parent = parent->parentWidget()) {
                paged = paged || parent->objectName() == QLatin1String("regionScroll");
            }
            if (!table->isVisible() || paged || !table->model()) {
                continue;
            }
            const int rows = table->model()->rowCount();
            const int rowHeight = std::max(1, rows > 0 ? table->rowHeight(0) : 1);
            const int shown =
                table->viewport()->visibleRegion().boundingRect().height() / rowHeight;
            if (rows >= kLeastRows && shown < kLeastRows) {
                faults << QStringLiteral("%1: %2 shows %3 of its rows, %4 wanted")
                              .arg(state,
                                   dock->objectName() + QLatin1Char('/') + table->objectName())
                              .arg(shown)
                              .arg(kLeastRows);
            }
        }
    }
    return faults;
}

QStringList TestMainWindowScreen::editionHeaderFaults(const QString& state) const
{
    QStringList faults;
    for (const QLabel* header : {m_window->ui->areaLabel, m_window->ui->regionLabel}) {
        const QRect shown = header->visibleRegion().boundingRect();
        if (!header->isVisible() || shown != header->rect()) {
            faults << QStringLiteral("%1: editionDock's %2 \"%3\" shows %4x%5 of %6x%7")
                          .arg(state, header->objectName(), header->text())
                          .arg(shown.width())
                          .arg(shown.height())
                          .arg(header->width())
                          .arg(header->height());
        }
    }
    return faults;
}

QStringList TestMainWindowScreen::coordinateTableFaults(const QString& state) const
{
    QStringList faults;
    int tables = 0;
    for (const QTableView* table : m_window->ui->editionDock->findChildren<QTableView*>()) {
        if (!table->isVisible() || !table->inherits("ControlsTable")) {
            continue;
        }
        ++tables;
        const int rows = table->model() ? table->model()->rowCount() : 0;
        const int rowHeight = std::max(
            1, rows > 0 ? table->rowHeight(0) : table->verticalHeader()->defaultSectionSize());
        const int shown = table->viewport()->visibleRegion().boundingRect().height() / rowHeight;
        if (shown < kLeastRows) {
            faults << QStringLiteral("%1: editionDock/%2 shows %3 of its rows in sight, %4 wanted")
                          .arg(state, table->objectName())
                          .arg(shown)
                          .arg(kLeastRows);
        }
    }
    if (tables == 0) {
        faults << QStringLiteral("%1: editionDock shows no coordinate table").arg(state);
    }
    return faults;
}

QStringList TestMainWindowScreen::fieldFaults(const QString& state) const
{
    // Where a value is read or set; the buttons of a command row are not fields.
    const auto isField = [](const QWidget* widget) {
        if (qobject_cast<const QLineEdit*>(widget)) {
            return !qobject_cast<const QAbstractSpinBox*>(widget->parentWidget()) &&
                   !qobject_cast<const QComboBox*>(widget->parentWidget());
        }
        return qobject_cast<const QAbstractSpinBox*>(widget) ||
               qobject_cast<const QComboBox*>(widget) || qobject_cast<const QCheckBox*>(widget) ||
               qobject_cast<const QRadioButton*>(widget) ||
               (qobject_cast<const QAbstractSlider*>(widget) &&
                !qobject_cast<const QScrollBar*>(widget));
    };
    QStringList faults;
    for (const QDockWidget* dock : m_window->findChildren<QDockWidget*>()) {
        if (!inSight(dock)) {
            continue;
        }
        const QList<QTableView*> tables = dock->findChildren<QTableView*>();
        if (std::any_of(tables.cbegin(), tables.cend(),
                        [](const QTableView* table) { return table->isVisible(); })) {
            continue;
        }
        int fields = 0;
        int whole = 0;
        for (const QWidget* widget : dock->findChildren<QWidget*>()) {
            if (isField(widget) && widget->isVisible()) {
                ++fields;
                whole += widget->visibleRegion().boundingRect() == widget->rect() ? 1 : 0;
            }
        }
        const int wanted = std::min(fields, kLeastRows);
        if (whole < wanted) {
            faults << QStringLiteral("%1: %2 shows %3 of its fields whole, %4 wanted")
                          .arg(state, dock->objectName())
                          .arg(whole)
                          .arg(wanted);
        }
    }
    return faults;
}

QStringList TestMainWindowScreen::tabBarFaults(const QString& state) const
{
    QStringList faults;
    for (const QTabBar* bar :
         m_window->findChildren<QTabBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (bar->isVisible() && bar->count() < 2 && bar->geometry().intersects(m_window->rect())) {
            faults << QStringLiteral("%1: a tab bar of %2 tabs stands at %3,%4 %5x%6")
                          .arg(state)
                          .arg(bar->count())
                          .arg(bar->x())
                          .arg(bar->y())
                          .arg(bar->width())
                          .arg(bar->height());
        }
    }
    return faults;
}

QStringList TestMainWindowScreen::doubleBarFaults(const QString& state) const
{
    // A bar that scrolls, as the user sees it: shown and with something to scroll.
    const auto scrolls = [](const QAbstractScrollArea* area) {
        const QScrollBar* bar = area->verticalScrollBar();
        return area->isVisible() && bar->isVisible() && bar->maximum() > bar->minimum();
    };
    QStringList faults;
    for (const QDockWidget* dock : m_window->findChildren<QDockWidget*>()) {
        if (!inSight(dock) || m_crowdedDocks.contains(const_cast<QDockWidget*>(dock))) {
            continue;
        }
        // Whatever scrolls inside what scrolls: a table in the dock's panel, the region tabs'
        // page in the edition dock's regions. One of the two would do, and the inner one's last
        // rows and arrow stood out of the outer one's view.
        for (const QAbstractScrollArea* inner : dock->findChildren<QAbstractScrollArea*>()) {
            if (!scrolls(inner)) {
                continue;
            }
            for (const QWidget* parent = inner->parentWidget(); parent && parent != dock;
                 parent = parent->parentWidget()) {
                const auto* outer = qobject_cast<const QAbstractScrollArea*>(parent);
                if (outer && scrolls(outer)) {
                    faults << QStringLiteral("%1: %2 scrolls by %3 px beside its %4's own bar")
                                  .arg(state, dock->objectName())
                                  .arg(outer->verticalScrollBar()->maximum())
                                  .arg(inner->objectName().isEmpty()
                                           ? QString::fromLatin1(inner->metaObject()->className())
                                           : inner->objectName());
                    break;
                }
            }
        }
    }
    return faults;
}

void TestMainWindowScreen::lookBehindTabs(const QString& state)
{
    const QList<QTabBar*> bars =
        m_window->findChildren<QTabBar*>(QString(), Qt::FindDirectChildrenOnly);
    for (int b = 0; b < bars.size(); ++b) {
        QTabBar* bar = bars.at(b);
        if (!bar->isVisible() || bar->count() < 2 ||
            !bar->geometry().intersects(m_window->rect())) {
            continue;
        }
        const int current = bar->currentIndex();
        for (int i = 0; i < bar->count(); ++i) {
            // Where each dock stands, and the plot: a tab chosen brings its dock in front in the
            // place of the one before it and moves nothing else.
            QHash<QDockWidget*, QRect> places;
            QRect front;
            for (QDockWidget* dock : m_window->findChildren<QDockWidget*>()) {
                if (inSight(dock)) {
                    places.insert(dock, dock->geometry());
                }
            }
            const QRect plot = m_window->ui->plotVewWidget->geometry();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
            QTRY_COMPARE(bar->currentIndex(), i);
            const QString tab = QStringLiteral("%1_tabs%2_%3").arg(state).arg(b).arg(i);
            look(m_window.get(), tab);
            const QString name = QStringLiteral("screen_%1_%2").arg(m_screen, tab);
            QStringList moved;
            for (QDockWidget* dock : m_window->findChildren<QDockWidget*>()) {
                if (!inSight(dock)) {
                    continue;
                }
                const auto before = places.constFind(dock);
                if (before != places.constEnd() && before.value() != dock->geometry()) {
                    moved << dock->objectName();
                }
                if (before == places.constEnd()) {
                    front = dock->geometry();
                }
            }
            if (!front.isNull() && std::none_of(places.cbegin(), places.cend(),
                                                [&](const QRect& r) { return r == front; })) {
                moved << QStringLiteral("the dock in front");
            }
            if (m_window->ui->plotVewWidget->geometry() != plot) {
                moved << QStringLiteral("the plot");
            }
            if (!moved.isEmpty()) {
                m_faults << QStringLiteral("%1: choosing tab %2 moved %3")
                                .arg(name)
                                .arg(i)
                                .arg(moved.join(QStringLiteral(", ")));
            }
            const QList<QDockWidget*> crowded = crowdedDocks();
            for (QDockWidget* dock : m_window->findChildren<QDockWidget*>()) {
                if (inSight(dock)) {
                    m_faults << roomFaults(dock, name,
                                           crowded.contains(dock) ? &m_crowded : nullptr);
                }
            }
            m_faults << tableRowFaults(name) << fieldFaults(name);
        }
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(current).center());
        QTRY_COMPARE(bar->currentIndex(), current);
    }
}

QList<QDockWidget*> TestMainWindowScreen::crowdedDocks() const
{
    QList<QDockWidget*> open;
    for (QDockWidget* dock : m_window->findChildren<QDockWidget*>()) {
        if (inSight(dock)) {
            open.append(dock);
        }
    }
    const int plot = m_window->ui->plotVewWidget->width();
    QList<QDockWidget*> crowded;
    for (QDockWidget* dock : qAsConst(open)) {
        const bool shared = std::any_of(open.cbegin(), open.cend(), [dock](QDockWidget* other) {
            return other != dock && other->x() == dock->x();
        });
        if (shared && plot - dock->minimumSizeHint().width() < kUsablePlotWidth) {
            crowded.append(dock);
        }
    }
    return crowded;
}

void TestMainWindowScreen::openRecordedLog()
{
    if (!m_window->logPlayerWidget->isLogOpen()) {
        m_fixture.boxes->answerFileName(m_logs.filePath(QStringLiteral("walk.ubh")));
        m_window->logPlayerWidget->findChild<QToolButton*>(QStringLiteral("openButton"))->click();
        QTRY_VERIFY(m_window->logPlayerWidget->isLogOpen());
    }
}

void TestMainWindowScreen::lookAtPlotBar(const QString& state)
{
    const PlotAreaForm* plot = m_window->ui->plotVewWidget;
    if (plot->plotMaximized()) {
        return;
    }
    const auto shown = [plot](const char* name) {
        const auto* widget = plot->findChild<QWidget*>(QLatin1String(name));
        return widget && widget->isVisible();
    };
    for (const char* name : {"pauseButton", "zoomOutButton", "zoomInButton", "zoomFitButton",
                             "screenshotButton", "settingsButton"}) {
        if (!shown(name)) {
            m_faults << QStringLiteral("%1: the plot's %2 is not shown").arg(state, name);
        }
    }
    if (!shown("orientationButton") && !(shown("sensorRotationDial") && shown("flipButton"))) {
        m_faults << QStringLiteral("%1: the plot cannot be turned").arg(state);
    }
}

void TestMainWindowScreen::lookAtDialog(QAction* action, QWidget* dialog, const QString& state)
{
    QVERIFY2(action->isEnabled(), qPrintable(action->objectName()));
    action->trigger();
    QTRY_VERIFY(dialog->isVisible());
    look(dialog, state);
    // Opened over the window it belongs to, not at a corner of the screen.
    const QPoint offset = dialog->frameGeometry().center() - m_window->frameGeometry().center();
    if (offset.manhattanLength() > 2 &&
        QGuiApplication::primaryScreen()->availableGeometry().contains(
            dialog->frameGeometry().translated(-offset))) {
        m_faults << QStringLiteral("%1: %2 opens %3,%4 away from the window's centre")
                        .arg(state, dialog->objectName())
                        .arg(offset.x())
                        .arg(offset.y());
    }
    dialog->close();
}

void TestMainWindowScreen::setLanguage(bool japanese)
{
    (japanese ? m_window->ui->actionJapanese : m_window->ui->actionEnglish)->trigger();
    settle();
}

void TestMainWindowScreen::settle()
{
    settleLayouts();
    if (!m_window) {
        return;
    }
    if (!QTest::qWaitFor([this] { return m_window->dockLayoutSettled(); }, kSettleTimeoutMs)) {
        m_faults << QStringLiteral("the window's layout did not settle at %1x%2")
                        .arg(m_window->width())
                        .arg(m_window->height());
    }
    settleLayouts();
}

void TestMainWindowScreen::recordLog()
{
    m_fixture.boxes->answerFileName(m_logs.filePath(QStringLiteral("walk.ubh")));
    m_window->ui->actionRecord->trigger();
    QTRY_VERIFY(m_window->ui->logRecorderDock->isVisible());
    auto* start =
        m_window->logRecorderWidget->findChild<QPushButton*>(QStringLiteral("recordStartButton"));
    start->click();
    QTRY_VERIFY(m_window->logRecorderWidget->isRecording());
    QSignalSpy added(m_window->logRecorderWidget, &LogRecorderWidget::dataAdded);
    QTRY_VERIFY_WITH_TIMEOUT(added.count() >= kRecordedScans, 30000);
    m_window->logRecorderWidget->stopRecording();
    QTRY_VERIFY(!m_window->logRecorderWidget->isRecording());
    m_window->ui->actionRecord->trigger();
}

void TestMainWindowScreen::walkMode(const QString& language)
{
    Ui::MainWindow& ui = *m_window->ui;
    const bool edition = ui.actionEdition->isChecked();
    const QString mode =
        language + (edition ? QStringLiteral("_edition") : QStringLiteral("_monitoring"));
    look(m_window.get(), mode);
    if (edition) {
        const QString name = QStringLiteral("screen_%1_%2").arg(m_screen, mode);
        m_faults << coordinateTableFaults(name) << editionHeaderFaults(name);
        // Beneath a window manager's title bar and panel the window has some 30 px less.
        const QSize whole = m_window->size();
        m_window->resize(whole.width(), whole.height() - kWindowFrameHeight);
        QTRY_COMPARE(m_window->height(), whole.height() - kWindowFrameHeight);
        settle();
        m_faults << coordinateTableFaults(name + QStringLiteral("_framed"))
                 << editionHeaderFaults(name + QStringLiteral("_framed"));
        m_window->resize(whole);
        QTRY_COMPARE(m_window->size(), whole);
        settle();
    }
    lookAtDock(ui.actionSettings, ui.settingsDock, mode + QStringLiteral("_settings"));
    lookAtDock(ui.actionData_table, ui.dataTableDock, mode + QStringLiteral("_datatable"));
    lookAtDock(ui.actionAreaInputMap, ui.areaInputMapDock, mode + QStringLiteral("_inputmap"));
    if (!edition) {
        lookAtDock(ui.actionRecord, ui.logRecorderDock, mode + QStringLiteral("_recorder"));
        lookAtDock(ui.actionIO_state, ui.ioDock, mode + QStringLiteral("_io"));
        lookAtDock(ui.actionSimulation, ui.simulationDock, mode + QStringLiteral("_simulation"));
    }
    // The player replays the log recorded at the start, while the live scan rests. A closed
    // panel may just have held the scan for an exchange with the sensor: Play is pressed once the
    // window shows the scan running again, as a user sees it before pressing.
    QTRY_VERIFY(ui.actionPlay->isChecked());
    ui.actionPlay->trigger();
    QTRY_VERIFY(!ui.actionPlay->isChecked());
    const auto openLog = [this] { openRecordedLog(); };
    // The player widened a moment after it was shown (ja, edition): its side, fitted for the
    // narrower player, stayed in two columns and the window grew past the screen.
    lookAtDock(ui.actionReplay, ui.logPlayerDock, mode + QStringLiteral("_player"), openLog);
    // Several docks at once: one more beside the plot on each side, and docks that share a side.
    if (edition) {
        lookAtDocks({ui.actionReplay, ui.actionSettings}, mode + QStringLiteral("_player_settings"),
                    openLog);
        lookAtDocks({ui.actionReplay, ui.actionAreaInputMap, ui.actionSettings},
                    mode + QStringLiteral("_player_inputmap_settings"), openLog);
        lookAtDocks({ui.actionReplay, ui.actionData_table, ui.actionSettings},
                    mode + QStringLiteral("_player_datatable_settings"), openLog);
    } else {
        lookAtDocks({ui.actionReplay, ui.actionSettings}, mode + QStringLiteral("_player_settings"),
                    openLog);
        lookAtDocks({ui.actionRecord, ui.actionReplay, ui.actionData_table, ui.actionAreaInputMap},
                    mode + QStringLiteral("_recorder_player_datatable_inputmap"), openLog);
        // Closed and opened again in one turn, two of those docks went back to their stack
        // behind the tab of a dock closed since: open, out of the window's sight.
        lookAtDocks({ui.actionRecord, ui.actionReplay}, mode + QStringLiteral("_recorder_player"));
    }
    // Every dock the mode offers, all open at once.
    QList<QAction*> every = {ui.actionSettings, ui.actionData_table, ui.actionAreaInputMap,
                             ui.actionReplay};
    if (!edition) {
        every << ui.actionRecord << ui.actionIO_state << ui.actionSimulation;
    }
    lookAtEveryDock(every, mode + QStringLiteral("_every_dock"), openLog);
    ui.actionPlay->trigger();
    QTRY_VERIFY(ui.actionPlay->isChecked());

    // The dialogs look the same in either mode.
    if (edition) {
        // Scrolled to the last areas and regions, as a user reaching them does, then out of
        // edition mode and in again: the area commands stand whole beneath the dock's title.
        for (QScrollBar* bar : ui.editionDock->findChildren<QScrollBar*>()) {
            if (bar->orientation() == Qt::Vertical && bar->isVisible()) {
                bar->setValue(bar->maximum());
            }
        }
        settle();
        ui.actionMonitoring->trigger();
        QTRY_VERIFY(!ui.editionDock->isVisible());
        settle();
        ui.actionEdition->trigger();
        QTRY_VERIFY(ui.editionDock->isVisible());
        settle();
        m_faults << commandFaults(QStringLiteral("screen_%1_%2_again").arg(m_screen, mode));
        return;
    }
    lookAtDialog(ui.actionSensor_Information, &m_window->sensorInformation(),
                 mode + QStringLiteral("_information"));
    lookAtDialog(ui.actionTimeSync, &m_window->timeSyncDialog(),
                 mode + QStringLiteral("_timesync"));
    lookAtDialog(ui.actionLogExtraction, &m_window->logExtractorWidget(),
                 mode + QStringLiteral("_extractor"));
    lookAtDialog(ui.actionApplication_Settings, &m_window->applicationSettingsDialog,
                 mode + QStringLiteral("_application"));
    lookAtDialog(ui.actionAbout_Skarnel, &m_window->aboutDialog(), mode + QStringLiteral("_about"));
}

void TestMainWindowScreen::walk()
{
    EmulatorProcess full;
    QVERIFY(ConnectingFixture::startEmulator(full, EmulatorProcess::Tcp));
    EmulatorProcess switching;
    QVERIFY(ConnectingFixture::startEmulator(switching, EmulatorProcess::Tcp, {},
                                             QStringLiteral("variable")));

    m_window = startProgram();
    QTRY_VERIFY(m_window->welcomeDialog.isVisible());
    look(&m_window->welcomeDialog, QStringLiteral("en_welcome"));
    m_window->welcomeDialog.hide();
    QVERIFY(ConnectingFixture::connectEthernet(*m_window, full));
    QList<QByteArray> requests;
    QVERIFY(ConnectingFixture::waitForScans(full, &requests));
    recordLog();

    for (bool japanese : {false, true}) {
        setLanguage(japanese);
        const QString language = japanese ? QStringLiteral("ja") : QStringLiteral("en");
        m_window->ui->actionMonitoring->trigger();
        walkMode(language);
        m_window->ui->actionEdition->trigger();
        QVERIFY(m_window->ui->actionEdition->isChecked());
        walkMode(language);
    }

    // A sensor that switches its areas itself: the view layers in monitoring mode.
    m_window->disconnectFromSensor();
    QTRY_VERIFY(!m_window->device.isConnected());
    QVERIFY(ConnectingFixture::connectEthernet(*m_window, switching));
    m_window->ui->actionMonitoring->trigger();
    QVERIFY(ConnectingFixture::waitForScans(switching, &requests));
    for (bool japanese : {false, true}) {
        setLanguage(japanese);
        QTRY_VERIFY(m_window->ui->viewLayerDock->isVisible());
        const QString language = japanese ? QStringLiteral("ja") : QStringLiteral("en");
        look(m_window.get(), language + QStringLiteral("_viewlayer"));
        // The view layers share their side with another dock, and a dock opens on the other.
        lookAtDocks({m_window->ui->actionData_table, m_window->ui->actionRecord},
                    language + QStringLiteral("_viewlayer_datatable_recorder"));
    }
    setLanguage(false);

    qInfo("%d states looked at on a %s screen", m_states, qPrintable(m_screen));
    for (const QString& table : qAsConst(m_crowded)) {
        qInfo("no room: %s", qPrintable(table));
    }
    for (const QString& fault : qAsConst(m_faults)) {
        qInfo("%s", qPrintable(fault));
    }
    QVERIFY2(m_faults.isEmpty(), qPrintable(faultSummary(m_faults)));
}

void TestMainWindowScreen::openingOrder_data()
{
    QTest::addColumn<bool>("japanese");
    QTest::addColumn<QStringList>("order");
    // Orders of a few docks, for which the screen has room enough: every dock shows what it
    // holds whole or stands as a tab, and what a crowded column leaves out is a fault there.
    const QList<QStringList> roomy = {
        {"actionRecord", "actionSimulation", "actionData_table", "actionSettings"},
        {"actionEdition", "actionSettings", "actionAreaInputMap", "actionData_table",
         "-actionData_table"},
    };
    QTest::addColumn<bool>("roomy");
    const QList<QStringList> rows = {
        // Four docks on the right, the table first: they stood in one column short of rows.
        {"actionData_table", "actionSettings", "actionAreaInputMap", "actionSimulation",
         "actionRecord"},
        {"actionSimulation", "actionAreaInputMap", "actionSettings", "actionData_table",
         "actionRecord"},
        {"actionRecord", "actionAreaInputMap", "actionData_table", "actionSimulation",
         "actionSettings", "actionIO_state"},
        // The edition controls beside the settings, either first: the plot was left a strip
        // and its view moved off the sensor.
        {"actionSettings", "actionEdition"},
        {"actionEdition", "actionSettings"},
        // The recorder on the left, then three docks on the right: Japanese texts made them
        // stand one above another, the table with two scroll bars and the settings' fields and
        // the fault group out of sight.
        {"actionRecord", "actionSimulation", "actionData_table", "actionSettings"},
        // A dock closed from a stack of tabs: the two left stood one above another again.
        {"actionEdition", "actionSettings", "actionAreaInputMap", "actionData_table",
         "-actionData_table"},
        // The area input map's titles, measured in the language before, were cut in the other.
        {"actionAreaInputMap", "actionOtherLanguage"},
        // Every dock of the right side open, then the other language: the arrangement made for
        // the English titles stayed, and the Japanese ones were cut to a few letters.
        {"actionData_table", "actionIO_state", "actionSettings", "actionSimulation",
         "actionAreaInputMap", "actionRecord", "actionOtherLanguage"},
    };
    // Orders with the sensor a master of one slave, whose I/O monitor shows a group per member:
    // measured by the one sentence a sensor working alone shows, it stood in a column too narrow
    // for its groups, or a strip beneath the others.
    const QList<QStringList> masterRows = {
        {"actionIO_state"},
        {"actionData_table", "actionSettings", "actionAreaInputMap", "actionIO_state"},
        // The other language with the groups of the monitor beneath the plot wrapped otherwise:
        // the monitor kept the height of the rows it had before, and its last row (WARN,
        // FAULT) was out of sight with no bar to reach it.
        {"actionIO_state", "actionSettings", "actionOtherLanguage"},
        // Edition mode entered a second time with the same docks: the plot was left narrower
        // than on the first entry.
        {"actionSettings", "actionIO_state", "actionData_table", "actionAreaInputMap",
         "actionEdition", "actionMonitoring", "actionEdition"},
        {"actionRecord", "actionData_table", "actionSettings", "actionSimulation",
         "actionAreaInputMap", "actionIO_state"},
    };
    QTest::addColumn<bool>("master");
    for (bool japanese : {false, true}) {
        for (bool master : {false, true}) {
            for (const QStringList& order : master ? masterRows : rows) {
                QStringList names;
                for (const QString& action : order) {
                    names << stepName(action);
                }
                QTest::addRow("%s_%s%s", japanese ? "ja" : "en", master ? "master_" : "",
                              qPrintable(names.join('_')))
                    << japanese << order << roomy.contains(order) << master;
            }
        }
    }
}

void TestMainWindowScreen::openingOrder()
{
    QFETCH(bool, japanese);
    QFETCH(QStringList, order);
    QFETCH(bool, roomy);
    QFETCH(bool, master);
    // A window started afresh, as the tester's was: no dock has a place of its own yet.
    m_window.reset();
    EmulatorProcess* emulator = m_fixture.sharedEmulator();
    QVERIFY(emulator);
    if (master) {
        QVERIFY(emulator->control("parameter sensor_role 2"));
        QVERIFY(emulator->control("parameter list_of_slaves 192168000020"));
    }
    m_window = startProgram();
    QTRY_VERIFY(m_window->welcomeDialog.isVisible());
    m_window->welcomeDialog.hide();
    QVERIFY(ConnectingFixture::connectEthernet(*m_window, *emulator));
    QList<QByteArray> requests;
    QVERIFY(ConnectingFixture::waitForScans(*emulator, &requests));
    setLanguage(japanese);
    m_window->ui->actionMonitoring->trigger();
    settle();
    m_faults.clear();
    m_crowded.clear();
    QStringList names;
    // The plot's width in each arrangement met so far, by its language, mode and open docks: the
    // same docks in the same mode are arranged as they were the first time, to a few pixels.
    QHash<QString, int> plotWidths;
    for (const QString& step : qAsConst(order)) {
        const QPointF centre = viewCentre();
        // A step of "-action" closes what the action opened before.
        const bool closing = step.startsWith(QLatin1Char('-'));
        QString actionName = closing ? step.mid(1) : step;
        if (actionName == QLatin1String("actionOtherLanguage")) {
            actionName =
                japanese ? QStringLiteral("actionEnglish") : QStringLiteral("actionJapanese");
        }
        auto* action = m_window->findChild<QAction*>(actionName);
        QVERIFY2(action && action->isVisible() && action->isEnabled(), qPrintable(actionName));
        QVERIFY2(action->isChecked() == closing, qPrintable(actionName));
        action->trigger();
        QTRY_VERIFY2(action->isChecked() != closing, qPrintable(actionName));
        names << stepName(step);
        // Looked at as it stands after each: the user sees every step.
        settle();
        const QString state = QStringLiteral("%1_order_%2")
                                  .arg(japanese ? QStringLiteral("ja") : QStringLiteral("en"),
                                       names.join(QLatin1Char('_')));
        look(m_window.get(), state);
        const QString name = QStringLiteral("screen_%1_%2").arg(m_screen, state);
        // Where the screen has room enough, a table short of its rows, a button scrolled out of
        // its dock's view or a table scrolling beside its dock's bar is a fault however the
        // docks share the side; elsewhere what a crowded column leaves out is told.
        const QList<QDockWidget*> crowded = roomy ? QList<QDockWidget*>() : crowdedDocks();
        for (QDockWidget* dock : m_window->findChildren<QDockWidget*>()) {
            if (inSight(dock)) {
                m_faults << roomFaults(dock, name, crowded.contains(dock) ? &m_crowded : nullptr);
            }
        }
        for (const QString& fault : qAsConst(m_crowded)) {
            if (roomy && !fault.contains(QLatin1String(" shares its column at "))) {
                m_faults << fault;
            } else {
                qInfo("no room: %s", qPrintable(fault));
            }
        }
        m_crowded.clear();
        m_crowdedDocks = crowded;
        m_faults << shortTableFaults(name) << doubleBarFaults(name);
        m_crowdedDocks.clear();
        m_faults << tableRowFaults(name) << fieldFaults(name) << plotFaults(name, centre);
        QStringList open;
        for (const QDockWidget* dock : m_window->findChildren<QDockWidget*>()) {
            if (dock->isVisible() && !dock->isFloating()) {
                open << dock->objectName();
            }
        }
        open.sort();
        // In the same language: other texts are other widths.
        const QString arrangement =
            QStringLiteral("%1:%2:%3")
                .arg(m_window->ui->actionJapanese->isChecked() ? QStringLiteral("ja")
                                                               : QStringLiteral("en"),
                     m_window->ui->actionEdition->isChecked() ? QStringLiteral("edition")
                                                              : QStringLiteral("monitoring"),
                     open.join(QLatin1Char(',')));
        const int plot = m_window->ui->plotVewWidget->width();
        if (plotWidths.contains(arrangement) &&
            plot < plotWidths.value(arrangement) - kPlotWidthRoundingPx) {
            m_faults << QStringLiteral(
                            "%1: the plot is %2 px wide, %3 px with the same docks "
                            "before")
                            .arg(name)
                            .arg(plot)
                            .arg(plotWidths.value(arrangement));
        }
        plotWidths.insert(arrangement, std::max(plot, plotWidths.value(arrangement)));
    }
    lookBehindTabs(QStringLiteral("%1_order_%2")
                       .arg(japanese ? QStringLiteral("ja") : QStringLiteral("en"),
                            names.join(QLatin1Char('_'))));
    for (const QString& fault : qAsConst(m_faults)) {
        qInfo("%s", qPrintable(fault));
    }
    QVERIFY2(m_faults.isEmpty(), qPrintable(faultSummary(m_faults)));
}

QTEST_MAIN(TestMainWindowScreen)
#include "tst_mainwindowscreen.moc"
