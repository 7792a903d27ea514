#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDockWidget>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <functional>

#include "app/mainwindow.h"
#include "framework/panelscrollarea.h"
#include "logs/logplayerwidget.h"
#include "panels/inputoutputwidget.h"
#include "ui_mainwindow.h"

// The docks that share a side of the window stand one above another while the side has the
// height each needs (its tables with their rows, its buttons in sight), and in columns side by
// side where it has not, as far as the plot keeps room to draw on. Left to the window, a side
// was shared out by what each dock would like, which left a table a row or none while a dock of
// a few fields beside it took half the side.

namespace {

using Column = QList<QDockWidget*>;

// The rows a table shows before the docks without tables beside it get more than their least.
constexpr int kTableRows = 3;
// Set while the sides are fitted once more after the window grew past the screen.
const char kRefitting[] = "refittingDockSides";

// The height `widget` takes where nothing in it scrolls up and down: its minimum, with every
// scroll area in it (or itself) as tall as what it shows.
int unscrolledHeight(const QWidget* widget)
{
    const auto* self = qobject_cast<const QScrollArea*>(widget);
    if (self && self->widget() && self->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) {
        const int bar = self->horizontalScrollBar()->isVisibleTo(self)
                            ? self->horizontalScrollBar()->sizeHint().height()
                            : 0;
        return unscrolledHeight(self->widget()) + 2 * self->frameWidth() + bar;
    }
    int height = widget->minimumSizeHint().height();
    if (widget->hasHeightForWidth()) {
        height = std::max(height, widget->heightForWidth(widget->width()));
    }
    for (const QScrollArea* area : widget->findChildren<QScrollArea*>()) {
        if (!area->isVisibleTo(widget)) {
            continue;
        }
        // An inner one is counted with the page that holds it.
        bool inner = false;
        for (const QWidget* parent = area->parentWidget(); parent && parent != widget;
             parent = parent->parentWidget()) {
            inner = inner || qobject_cast<const QScrollArea*>(parent);
        }
        if (!inner) {
            height += std::max(0, unscrolledHeight(area) - area->minimumSizeHint().height());
        }
    }
    return height;
}

// Every way to cut `docks`, in their order, into `count` columns of at least one dock each.
void columnCuts(const QList<QDockWidget*>& docks, int count,
                const std::function<void(const QList<Column>&)>& take)
{
    QList<Column> columns;
    std::function<void(int)> cut = [&](int from) {
        const int left = count - int(columns.size());
        if (left == 1) {
            columns.append(docks.mid(from));
            take(columns);
            columns.removeLast();
            return;
        }
        for (int end = from + 1; end <= docks.size() - (left - 1); ++end) {
            columns.append(docks.mid(from, end - from));
            cut(end);
            columns.removeLast();
        }
    };
    cut(0);
}

// What each dock of a column gets of `room`: the docks that need less than an even share get
// what they need, the others share the rest evenly. A dock of a few fields stays whole beside
// a tall one, which scrolls.
QList<int> shareOut(const QList<int>& needs, int room)
{
    QList<int> heights = needs;
    int total = 0;
    for (int need : needs) {
        total += need;
    }
    if (total <= room) {
        return heights;
    }
    QList<int> open;
    for (int i = 0; i < needs.size(); ++i) {
        open.append(i);
    }
    int left = room;
    bool settled = false;
    while (!settled && !open.isEmpty()) {
        settled = true;
        const int share = left / int(open.size());
        for (int i = 0; i < open.size(); ++i) {
            if (needs.at(open.at(i)) <= share) {
                left -= needs.at(open.at(i));
                open.removeAt(i);
                settled = false;
                break;
            }
        }
    }
    for (int i : qAsConst(open)) {
        heights[i] = std::max(1, left / int(open.size()));
    }
    return heights;
}

// What each dock of a column gets of `room` where its tables come first: every dock its least
// height (`leasts`), then, dock by dock as far as the room allows, a dock with tables the height
// that shows a few rows of each (`firsts`, 0 for a dock without any), what is left to the first
// table still short of them, then the rest shared out as above. The fields of a settings panel
// scroll as well in a short dock; a table of a row or none tells nothing.
QList<int> shareOut(const QList<int>& needs, const QList<int>& leasts, const QList<int>& firsts,
                    int room)
{
    QList<int> heights = leasts;
    int total = 0;
    for (int least : leasts) {
        total += least;
    }
    for (int i = 0; i < heights.size(); ++i) {
        const int more = firsts.at(i) - heights.at(i);
        if (more > 0 && total + more <= room) {
            heights[i] = firsts.at(i);
            total += more;
        }
    }
    // A table short of those rows still comes before the docks without one.
    for (int i = 0; i < heights.size(); ++i) {
        const int more = std::min(firsts.at(i) - heights.at(i), room - total);
        if (more > 0) {
            heights[i] += more;
            total += more;
        }
    }
    QList<int> rest;
    for (int i = 0; i < needs.size(); ++i) {
        rest.append(std::max(0, needs.at(i) - heights.at(i)));
    }
    const QList<int> more = shareOut(rest, std::max(0, room - total));
    for (int i = 0; i < heights.size(); ++i) {
        if (rest.at(i) > 0) {
            heights[i] += more.at(i);
        }
    }
    return heights;
}

// Every way to sort `count` docks into stacks, each stack listing its docks in their order and
// the stacks in the order of their first docks.
void stackCuts(int count, const std::function<void(const QList<QList<int>>&)>& take)
{
    QList<QList<int>> stacks;
    std::function<void(int)> place = [&](int dock) {
        if (dock == count) {
            take(stacks);
            return;
        }
        for (int i = 0; i < stacks.size(); ++i) {
            stacks[i].append(dock);
            place(dock + 1);
            stacks[i].removeLast();
        }
        stacks.append({dock});
        place(dock + 1);
        stacks.removeLast();
    };
    place(0);
}

// The cut of a column's docks into stacks of tabs where the column cannot show each dock's rows
// (`firsts`) one above another: as many stacks as the column holds, each as high as its tallest
// dock with the tab bar beneath; of those, the one that takes the least height. A stack may take
// docks that did not stand next to each other: a tall dock (the area input pictures) then shares
// its stack with docks of any place rather than push the others into one stack of every tab.
// A cut whose stacks show their tabs' titles whole (`titlesFit`) comes before any other: a tab
// cut to a few letters no longer tells which dock it brings in front.
// Where even one stack is too high, every dock is in it. Each stack lists its docks' indexes;
// `whole`, where given, tells whether the stacks fit the room with every title whole.
QList<QList<int>> tabStacks(const QList<int>& firsts, int tabBar, int separator, int room,
                            const std::function<bool(const QList<int>&)>& titlesFit,
                            bool* whole = nullptr)
{
    const int count = int(firsts.size());
    QList<QList<int>> best;
    int bestTotal = INT_MAX;
    bool bestFits = false;
    stackCuts(count, [&](const QList<QList<int>>& stacks) {
        int total = separator * (int(stacks.size()) - 1);
        for (const QList<int>& stack : stacks) {
            int tallest = 0;
            for (int i : stack) {
                tallest = std::max(tallest, firsts.at(i));
            }
            total += tallest + (stack.size() > 1 ? tabBar : 0);
        }
        if (total > room) {
            return;
        }
        const bool fits = std::all_of(stacks.cbegin(), stacks.cend(), [&](const QList<int>& s) {
            return s.size() < 2 || titlesFit(s);
        });
        const bool better =
            best.isEmpty() || (fits && !bestFits) ||
            (fits == bestFits &&
             (stacks.size() > best.size() || (stacks.size() == best.size() && total < bestTotal)));
        if (better) {
            best = stacks;
            bestTotal = total;
            bestFits = fits;
        }
    });
    if (whole) {
        *whole = !best.isEmpty() && bestFits;
    }
    if (best.isEmpty()) {
        best.append(QList<int>());
        for (int i = 0; i < count; ++i) {
            best.last().append(i);
        }
    }
    return best;
}

// The width the tabs of docks stacked together take with their titles whole.
int tabTitlesWidth(const QWidget* window, const QStringList& titles)
{
    QTabBar bar;
    bar.setFont(window->font());
    bar.setElideMode(Qt::ElideNone);
    for (const QString& title : titles) {
        bar.addTab(title);
    }
    return bar.sizeHint().width();
}

// The height of the tabs beneath docks stacked together.
int tabBarHeight(const QWidget* window)
{
    QTabBar bar;
    bar.setFont(window->font());
    bar.addTab(QStringLiteral("Tab"));
    return bar.sizeHint().height();
}

// A field the user reads or sets a value in; the buttons of a command row are not one.
bool isField(const QWidget* widget)
{
    if (qobject_cast<const QLineEdit*>(widget)) {
        // The one inside a spin or combo box is counted with its box.
        return !qobject_cast<const QAbstractSpinBox*>(widget->parentWidget()) &&
               !qobject_cast<const QComboBox*>(widget->parentWidget());
    }
    return qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QComboBox*>(widget) || qobject_cast<const QCheckBox*>(widget) ||
           qobject_cast<const QRadioButton*>(widget) ||
           (qobject_cast<const QAbstractSlider*>(widget) &&
            !qobject_cast<const QScrollBar*>(widget));
}

// Whether `table` is as tall as its rows whatever its place (the settings' slave list): the
// dock's height shows no more of them, and the table is read as one more field of its page.
// Measured by its rows, the settings asked for the whole page down to it.
bool fixedTable(const QTableView* table)
{
    return table->sizePolicy().verticalPolicy() == QSizePolicy::Fixed ||
           table->minimumHeight() == table->maximumHeight();
}

// The height `table` shows this many rows in, its header and frame with them.
int rowsHeight(const QTableView* table, int rows)
{
    const QAbstractItemModel* model = table->model();
    const int row = model && model->rowCount() > 0 ? table->rowHeight(0)
                                                   : table->verticalHeader()->defaultSectionSize();
    // Its header as tall as it will be: a table not laid out yet has a header of no height.
    const QHeaderView* columns = table->horizontalHeader();
    const int header =
        columns->isVisibleTo(table) ? std::max(columns->height(), columns->sizeHint().height()) : 0;
    const int bar = table->horizontalScrollBar()->isVisibleTo(table)
                        ? table->horizontalScrollBar()->sizeHint().height()
                        : 0;
    // Rows of pictures (the areas') count as rows too: one picture beside the header told too
    // little of the map to be worth the dock's place beside the plot.
    return header + rows * row + bar + 2 * table->frameWidth();
}

// Whether every table of `dock` that scrolls with the dock shows that many of its rows as the
// dock stands: its height counted a few pixels short of them where a part that scrolls holds
// more than its content's least (the player's file and progress above its table).
bool rowsInSight(const QDockWidget* dock, const QScrollArea* panel)
{
    for (const QTableView* table : dock->findChildren<QTableView*>()) {
        bool paged = false;
        for (const QWidget* parent = table->parentWidget(); parent && parent != dock;
             parent = parent->parentWidget()) {
            paged = paged || (qobject_cast<const QScrollArea*>(parent) && parent != panel);
        }
        const QAbstractItemModel* model = table->model();
        if (paged || fixedTable(table) || !table->isVisible() || !model ||
            model->rowCount() < kTableRows) {
            continue;
        }
        const int shown = table->viewport()->visibleRegion().boundingRect().height();
        if (shown < kTableRows * table->rowHeight(0)) {
            return false;
        }
    }
    return true;
}

// The height of the first row of each table of `dock` that has rows, 0 for one without. One on a
// page that scrolls of its own (the regions beside the area list) shows its rows there.
QList<int> firstRowHeights(const QDockWidget* dock, const QScrollArea* panel)
{
    QList<int> heights;
    for (const QTableView* table : dock->findChildren<QTableView*>()) {
        bool paged = false;
        for (const QWidget* parent = table->parentWidget(); parent && parent != dock;
             parent = parent->parentWidget()) {
            paged = paged || (qobject_cast<const QScrollArea*>(parent) && parent != panel);
        }
        if (paged) {
            continue;
        }
        const QAbstractItemModel* model = table->model();
        heights.append(model && model->rowCount() > 0 ? table->rowHeight(0) : 0);
    }
    return heights;
}

// Whether `dock` shows a table of its own, one that does not scroll on a page of its own nor
// has a height of its own.
bool showsTable(const QDockWidget* dock, const QScrollArea* panel)
{
    const QList<QTableView*> tables = dock->findChildren<QTableView*>();
    return std::any_of(tables.cbegin(), tables.cend(), [&](const QTableView* table) {
        bool paged = false;
        for (const QWidget* parent = table->parentWidget(); parent && parent != dock;
             parent = parent->parentWidget()) {
            paged = paged || (qobject_cast<const QScrollArea*>(parent) && parent != panel);
        }
        return !paged && !fixedTable(table) && table->isVisibleTo(dock);
    });
}

// Docks stacked or taken out of a stack change the tab bars the window's layout uses, and it
// puts the bars it no longer uses away (hidden, emptied) when it next lays itself out. A tab
// brought in front in between (a dock stacked, or raised in its stack) shows every bar the layout
// used before; showing one lays the window out on the spot, which puts some of those away, and
// the rest of that round shows them again: empty, at the place their stack had, where they take
// the clicks meant for what stands there (past the window's foot once it shrinks). Once the
// layout has run, a bar without a tab is one put away.
void hideEmptyTabBars(QMainWindow* window)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    window->layout()->activate();
    for (QTabBar* bar : window->findChildren<QTabBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (bar->count() == 0 && !bar->isHidden()) {
            bar->hide();
        }
    }
}

}  // namespace

void MainWindow::initDockSides()
{
    m_dockSidesTimer.setSingleShot(true);
    m_dockSidesTimer.setInterval(0);
    connect(&m_dockSidesTimer, &QTimer::timeout, this, &MainWindow::fitDockSides);
    m_dockRoomTimer.setSingleShot(true);
    m_dockRoomTimer.setInterval(0);
    connect(&m_dockRoomTimer, &QTimer::timeout, this, &MainWindow::makeRoomForDocks);
    m_screenFitTimer.setSingleShot(true);
    m_screenFitTimer.setInterval(0);
    connect(&m_screenFitTimer, &QTimer::timeout, this, &MainWindow::fitToAvailableScreen);
    for (QDockWidget* dock : qAsConst(toolDocks)) {
        // Several docks come and go in one turn (a mode switch): the sides are fitted once.
        connect(dock, &QDockWidget::visibilityChanged, &m_dockSidesTimer,
                qOverload<>(&QTimer::start));
        dock->installEventFilter(this);
        // A table whose rows grow once its values arrive (the areas' pictures) shows fewer of
        // them in the height its dock was given for the rows it had: the side is fitted again.
        // So does one that had no rows yet when its side was fitted (the data table opened
        // before the next scan came): measured empty, its dock kept the height of rows of
        // another size, and whether the scan came first was a matter of timing.
        for (const QTableView* table : dock->findChildren<QTableView*>()) {
            const auto refit = [this, dock] {
                if (dock->isVisible() && !dock->isFloating() && rowsResized(dock)) {
                    m_dockSidesTimer.start();
                }
            };
            connect(table->verticalHeader(), &QHeaderView::sectionResized, this, refit);
            connect(table->verticalHeader(), &QHeaderView::sectionCountChanged, this, refit);
        }
    }
    // A log opened fills the player's table, whose rows are then counted as they stand: counted
    // empty, the player kept a height that showed two of them.
    connect(ui->logPlayerWidget, &LogPlayerWidget::logFileOpened, &m_dockSidesTimer,
            qOverload<>(&QTimer::start));
}

void MainWindow::dockOpened(QDockWidget* dock, bool shown)
{
    m_openedDocks.removeAll(dock);
    if (!shown) {
        return;
    }
    // Shown again, a dock goes back to the stack of tabs it stood in when it was closed, behind
    // the tab chosen there: the user opened it to see it. The sides fitted afresh keep it in
    // front.
    m_openedDocks.append(dock);
    // The width a mode switch kept is no longer watched for: the room for the dock is made
    // below. Watched for a moment after the switch, a dock opened within it had the window
    // held to the mode's width, and one opened a moment later had not.
    widthBeforeModeSwitch = -1;
    if (!tabifiedDockWidgets(dock).isEmpty()) {
        dock->raise();
    }
    m_dockRoomTimer.start();
}

void MainWindow::raiseOpenedDocks()
{
    for (QDockWidget* dock : qAsConst(m_openedDocks)) {
        if (!dock->isHidden() && !dock->isFloating() && !tabifiedDockWidgets(dock).isEmpty()) {
            dock->raise();
        }
    }
    m_openedDocks.clear();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A dock's least size changes while it is open: the player's is a third narrower when it
    // is shown than once its contents are laid out a moment later. Fitted for the former size,
    // its side stood in columns that no longer fit beside the plot, and the window grew past the
    // screen.
    if (event->type() == QEvent::LayoutRequest) {
        const auto* dock = qobject_cast<const QDockWidget*>(watched);
        if (dock && dock->isVisible() && !dock->isFloating() &&
            (m_dockLeastSizes.value(dock) != dock->minimumSizeHint() || outgrown(dock))) {
            m_dockSidesTimer.start();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

int MainWindow::dockHeightForRows(const QDockWidget* dock) const
{
    // Down to the last of those rows; what stands beneath a table may scroll out of sight.
    const QScrollArea* panel = dockScrollArea(dock);
    const int scrolled = panel ? panel->verticalScrollBar()->value() : 0;
    int height = 0;
    for (const QTableView* table : dock->findChildren<QTableView*>()) {
        // One on a page that scrolls of its own (the regions beside the area list) shows its
        // rows there.
        bool paged = false;
        for (const QWidget* parent = table->parentWidget(); parent && parent != dock;
             parent = parent->parentWidget()) {
            paged = paged || (qobject_cast<const QScrollArea*>(parent) && parent != panel);
        }
        if (table->isVisibleTo(dock) && !paged && !fixedTable(table)) {
            const int top = table->mapTo(dock, QPoint(0, 0)).y() + scrolled;
            height = std::max(height, top + rowsHeight(table, kTableRows));
        }
    }
    // A dock of monitors (the lamps of each member of a master/slave group) shows every member
    // whole, its address with its lamps: a lamp cut or scrolled out of sight is a state the
    // user does not see.
    if (height == 0) {
        for (const InputOutputWidget* monitor : dock->findChildren<InputOutputWidget*>()) {
            const QWidget* member = monitor->parentWidget();
            if (monitor->isVisibleTo(dock) && member) {
                height = std::max(height,
                                  member->mapTo(dock, QPoint(0, member->height())).y() + scrolled);
            }
        }
    }
    // A dock without a table shows as many of its fields: at its least height, a settings page
    // showed its tabs and no field beneath them, and told the user nothing.
    if (height == 0) {
        QList<int> bottoms;
        for (const QWidget* field : dock->findChildren<QWidget*>()) {
            if (isField(field) && field->isVisibleTo(dock)) {
                int bottom = field->mapTo(dock, QPoint(0, field->height())).y() + scrolled;
                // A field on a page that scrolls of its own within the part that scrolls (the
                // settings' pages beneath their commands) is in sight once that page's foot, and
                // the frames and margins beneath it, are.
                const QScrollArea* page = nullptr;
                for (const QWidget* parent = field->parentWidget(); parent && parent != dock;
                     parent = parent->parentWidget()) {
                    const auto* area = qobject_cast<const QScrollArea*>(parent);
                    if (!page && area && area != panel) {
                        page = area;
                    }
                }
                if (page) {
                    // Beneath the page: to the foot of the part that scrolls, or of the dock
                    // where the page is the only part that scrolls (the settings').
                    const QWidget* pageView = page->viewport();
                    const int foot = panel
                                         ? panel->viewport()
                                               ->mapTo(dock, QPoint(0, panel->viewport()->height()))
                                               .y()
                                         : dock->height();
                    bottom +=
                        page->verticalScrollBar()->value() +
                        std::max(0,
                                 foot - pageView->mapTo(dock, QPoint(0, pageView->height())).y());
                }
                bottoms.append(bottom);
            }
        }
        std::sort(bottoms.begin(), bottoms.end());
        if (!bottoms.isEmpty()) {
            height = bottoms.at(std::min(int(bottoms.size()), kTableRows) - 1);
        }
    }
    if (height == 0 || !panel) {
        return height;
    }
    // With all that stands beneath the part that scrolls: its frame, the dock's margins and the
    // commands that stay in sight there (the player's). Counted short by those few pixels, the
    // last of the rows stood half under the frame.
    const QWidget* viewport = panel->viewport();
    const int viewportBottom = viewport->mapTo(dock, QPoint(0, viewport->height())).y();
    return height + std::max(0, dock->height() - viewportBottom);
}

bool MainWindow::rowsResized(const QDockWidget* dock) const
{
    const auto fitted = m_dockRowHeights.constFind(dock);
    if (fitted == m_dockRowHeights.constEnd()) {
        return false;
    }
    // Rows that go (a table emptied) are counted as they stand when the side is next fitted for
    // another reason; rows of another height, or the first rows of a table fitted empty, send
    // it to be fitted again.
    const QList<int> now = firstRowHeights(dock, dockScrollArea(dock));
    if (now.size() != fitted.value().size()) {
        return false;
    }
    for (int i = 0; i < now.size(); ++i) {
        if (now.at(i) > 0 && now.at(i) != fitted.value().at(i)) {
            return true;
        }
    }
    return false;
}

bool MainWindow::outgrown(const QDockWidget* dock) const
{
    const auto liked = m_dockLikedWidths.constFind(dock);
    const int wanted = dock->sizeHint().width();
    return liked != m_dockLikedWidths.constEnd() && wanted > liked.value() &&
           wanted > dock->width();
}

int MainWindow::dockHeightNeeded(const QDockWidget* dock) const
{
    const QWidget* panel = dock->widget();
    if (!panel) {
        return dock->minimumSizeHint().height();
    }
    // The title bar and the dock's frame.
    const int frame =
        std::max(0, dock->minimumSizeHint().height() - panel->minimumSizeHint().height());
    return frame + unscrolledHeight(panel);
}

void MainWindow::fitDockSides()
{
    if (!isVisible() || isMinimized()) {
        return;
    }
    // A dock just opened may still widen the window, which fits the sides again once it has
    // its new width. Fitted before, the sides were measured beside a plot the window was about
    // to widen, and which of the two came first was a matter of timing.
    if (m_dockRoomTimer.isActive()) {
        return;
    }
    // The docks shown or hidden since have their places once the layout has run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    layout()->activate();
    // The size the sides are measured at; the window may grow past its screen on the way and
    // come back, which is no other size to fit them for.
    const bool grownSince = width() > m_dockFitSize.width() || height() > m_dockFitSize.height();
    if (!pastScreen()) {
        m_dockFitSize = size();
    }
    const int separator = style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
    // The docks of a side stand beside the plot and the bar beneath it, in a window inside its
    // screen: docks the window put one above another may have grown it past the screen's foot.
    const QScreen* shownOn = this->screen();
    const int overflow =
        shownOn ? std::max(0, frameGeometry().height() - shownOn->availableGeometry().height()) : 0;
    const int room = centralWidget()->height() - overflow;
    bool rearrangedAny = false;
    QSet<const QDockWidget*> grown;
    const QHash<const QDockWidget*, QSize> leastBefore = m_dockLeastSizes;
    m_dockLeastSizes.clear();
    for (QDockWidget* dock : qAsConst(toolDocks)) {
        if (dock->isVisible() && !dock->isFloating()) {
            // A dock whose content came to need more room while open (the group of a sensor
            // made a master, where one sentence stood before) is fitted as one just opened:
            // kept where it stood, it stayed a strip beneath a stack of tabs.
            const auto least = leastBefore.constFind(dock);
            const bool needsMore = least != leastBefore.constEnd() &&
                                   (dock->minimumSizeHint().width() > least.value().width() ||
                                    dock->minimumSizeHint().height() > least.value().height());
            if (outgrown(dock) || rowsResized(dock) || needsMore) {
                grown.insert(dock);
            }
            m_dockLeastSizes.insert(dock, dock->minimumSizeHint());
        }
    }
    m_dockLikedWidths.clear();
    m_dockRowHeights.clear();
    for (const QDockWidget* dock : m_dockLeastSizes.keys()) {
        m_dockLikedWidths.insert(dock, dock->sizeHint().width());
        m_dockRowHeights.insert(dock, firstRowHeights(dock, dockScrollArea(dock)));
    }
    // The width of tabs with their titles whole, by their titles.
    QHash<QString, int> titleWidths;
    for (const Qt::DockWidgetArea side : {Qt::LeftDockWidgetArea, Qt::RightDockWidgetArea}) {
        QList<QDockWidget*> docks;
        for (QDockWidget* dock : qAsConst(toolDocks)) {
            if (dock->isVisible() && !dock->isFloating() && dockWidgetArea(dock) == side) {
                docks.append(dock);
            }
        }
        // A dock that joins the side has the side as wide as the side's docks would like: the
        // window gave it the width the side had, that of a wider dock gone since.
        QList<QDockWidget*>& before = m_sideDocks[side];
        // So does a dock whose content has grown past its width since (the regions of a
        // sensor just connected, longer texts in another language), else it scrolls sideways
        // while the plot has room to spare.
        const bool joined = std::any_of(docks.cbegin(), docks.cend(), [&](QDockWidget* dock) {
            return !before.contains(dock) || grown.contains(dock);
        });
        const bool changed = joined || before.size() != docks.size();
        before = docks;
        if (docks.isEmpty()) {
            continue;
        }
        // Docks stacked as tabs stay so while the side holds the same docks: the user may have
        // chosen another tab since. Once a dock comes or goes, the side is fitted afresh.
        QList<QDockWidget*> stacked;
        for (QDockWidget* dock : qAsConst(docks)) {
            for (QDockWidget* other : tabifiedDockWidgets(dock)) {
                if (docks.contains(other) && !stacked.contains(dock)) {
                    stacked.append(dock);
                }
            }
            // Shown again in a stack whose other docks are closed (those of the other mode), a
            // dock may stand behind a tab of none of them, out of the window: measured there, it
            // counted as a column of its own and the window grew past the screen for it.
            if (!dock->geometry().intersects(rect()) && !stacked.contains(dock)) {
                stacked.append(dock);
            }
        }
        // The side is fitted afresh as well while a stack has no dock of the side in front, its
        // front tab one closed since (docks of the side closed and opened again in one turn):
        // the docks behind it were open out of the window's sight.
        const bool lost = std::any_of(docks.cbegin(), docks.cend(), [&](QDockWidget* dock) {
            const QList<QDockWidget*> tabs = tabifiedDockWidgets(dock);
            return !dock->geometry().intersects(rect()) &&
                   std::none_of(tabs.cbegin(), tabs.cend(), [&](QDockWidget* other) {
                       return docks.contains(other) && other->geometry().intersects(rect());
                   });
        });
        // And once the window has grown past the size they were stacked for: stacked beside a
        // plot the window widened a moment later, they stayed in tabs beside a plot with room
        // for columns.
        if (!stacked.isEmpty() && !changed && !lost && !grownSince) {
            continue;
        }
        if (!changed) {
            // The tab the user chose stays in front, behind a dock just opened.
            for (QDockWidget* dock : qAsConst(docks)) {
                if (dock->geometry().intersects(rect()) && !m_openedDocks.contains(dock)) {
                    m_openedDocks.prepend(dock);
                }
            }
        }
        if (!stacked.isEmpty()) {
            // Out of its stack beside a dock that stands alone. Taken out of the window and put
            // back, it would be hidden on the way, and the player closes its log when hidden.
            QDockWidget* anchor = nullptr;
            // Not one in a stack with closed docks either: split beside it, a dock joined that
            // stack as one more tab.
            for (QDockWidget* dock : qAsConst(docks)) {
                if (!anchor && !stacked.contains(dock) && tabifiedDockWidgets(dock).isEmpty()) {
                    anchor = dock;
                }
            }
            for (QDockWidget* dock : qAsConst(stacked)) {
                if (dock->geometry().intersects(rect())) {
                    continue;
                }
                // Where every dock of the side stands in a stack, the first taken out goes to
                // the side's foot: added again while in the window, it is not hidden on the way.
                if (anchor) {
                    splitDockWidget(anchor, dock, Qt::Vertical);
                } else {
                    addDockWidget(side, dock);
                }
                anchor = dock;
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            layout()->activate();
            // A stack whose other docks are closed has nothing to take out: the side stays.
            if (!anchor) {
                continue;
            }
        }
        // As the user sees them: column by column, top to bottom.
        std::sort(docks.begin(), docks.end(), [](const QDockWidget* a, const QDockWidget* b) {
            return std::make_pair(a->x(), a->y()) < std::make_pair(b->x(), b->y());
        });
        // The columns the side stands in now: docks of one column share their left and right
        // edges. Docks that overlap otherwise (one beneath two columns) stand in none.
        QList<Column> shown;
        for (QDockWidget* dock : qAsConst(docks)) {
            if (shown.isEmpty() || shown.last().first()->x() != dock->x()) {
                shown.append(Column());
            }
            shown.last().append(dock);
        }
        for (int i = 0; i < shown.size(); ++i) {
            const QDockWidget* first = shown.at(i).first();
            const bool even = std::all_of(
                shown.at(i).cbegin(), shown.at(i).cend(),
                [first](const QDockWidget* dock) { return dock->width() == first->width(); });
            if (!even || (i > 0 && shown.at(i - 1).first()->geometry().right() >= first->x())) {
                shown.clear();
                break;
            }
        }
        QHash<const QDockWidget*, int> needs;
        int sideWidth = 0;
        for (const QDockWidget* dock : qAsConst(docks)) {
            needs.insert(dock, dockHeightNeeded(dock));
            sideWidth = std::max(sideWidth, dock->geometry().right() - docks.first()->x() + 1);
        }
        const auto height = [&](const Column& column) {
            int sum = separator * (int(column.size()) - 1);
            for (const QDockWidget* dock : column) {
                sum += needs.value(dock);
            }
            return sum;
        };
        const auto width = [&](const Column& column, bool least) {
            int widest = 0;
            for (const QDockWidget* dock : column) {
                widest = std::max(
                    widest, least ? dock->minimumSizeHint().width() : dock->sizeHint().width());
            }
            return widest;
        };
        const auto sideWidthOf = [&](const QList<Column>& columns, bool least) {
            int sum = separator * (int(columns.size()) - 1);
            for (const Column& column : columns) {
                sum += width(column, least);
            }
            return sum;
        };
        // The side may take what the plot can spare beyond the width it draws in, and gives back
        // what the plot lacks of it, as far as its docks' least widths allow. A window grown past
        // its screen on the way (the docks of the other mode still beside those of this one) goes
        // back inside it: what it is too wide is no room of the side's. Counted as room, it gave
        // the side its liked width, and the plot was left narrower than a start with the same
        // docks leaves it. A window never yet inside its screen (a screen too small for it) has
        // no such way back.
        const int overflowAcross =
            shownOn && m_dockFitSize.isValid()
                ? std::max(0, frameGeometry().width() - shownOn->availableGeometry().width())
                : 0;
        const int widthRoom =
            sideWidth + ui->plotVewWidget->width() - kUsablePlotWidth - overflowAcross;

        // Whether every column of `columns` too short for its docks one above another can stack
        // them as tabs, each dock with its rows or first fields in sight and every tab's title
        // whole, at the width the column is given below. Cut by heights alone, a side stood in
        // a column of the data table alone and one of four docks whose tabs no width beside it
        // could show whole.
        QHash<const QDockWidget*, int> rowHeights;
        for (const QDockWidget* dock : qAsConst(docks)) {
            rowHeights.insert(dock,
                              std::max(dock->minimumSizeHint().height(), dockHeightForRows(dock)));
        }
        const int tabBar = tabBarHeight(this);
        const auto tabsWhole = [&](const QList<Column>& columns) {
            const int least = sideWidthOf(columns, true);
            const int liked = sideWidthOf(columns, false);
            const double part =
                liked > least
                    ? std::clamp(double(widthRoom - least) / double(liked - least), 0.0, 1.0)
                    : 1.0;
            const int spare = std::max(0, widthRoom - liked);
            for (const Column& column : columns) {
                if (column.size() < 2 || height(column) <= room) {
                    continue;
                }
                const int columnWidth = width(column, true) +
                                        int(part * (width(column, false) - width(column, true))) +
                                        spare;
                QList<int> rows;
                for (const QDockWidget* dock : column) {
                    rows.append(rowHeights.value(dock));
                }
                bool whole = false;
                tabStacks(
                    rows, tabBar, separator, room,
                    [&](const QList<int>& stack) {
                        QStringList titles;
                        for (int i : stack) {
                            titles.append(column.at(i)->windowTitle());
                        }
                        const QString key = titles.join(QLatin1Char('\n'));
                        if (!titleWidths.contains(key)) {
                            titleWidths.insert(key, tabTitlesWidth(this, titles));
                        }
                        return titleWidths.value(key) <= columnWidth;
                    },
                    &whole);
                if (!whole) {
                    return false;
                }
            }
            return true;
        };
        const auto fullest = [&](const QList<Column>& columns) {
            int most = 0;
            for (const Column& column : columns) {
                most = std::max(most, height(column));
            }
            return most;
        };

        // The fewest columns in which every dock has the height it needs; where the width runs
        // out first, the most columns there is width for whose tabs show each dock and its
        // title whole, cut so that the fullest is least full.
        QList<Column> target = {docks};
        QList<Column> wholeTarget;
        if (fullest(target) > room && tabsWhole(target)) {
            wholeTarget = target;
        }
        for (int count = 2; count <= docks.size() && fullest(target) > room; ++count) {
            QList<Column> best;
            int bestHeight = INT_MAX;
            bool bestWhole = false;
            columnCuts(docks, count, [&](const QList<Column>& columns) {
                if (sideWidthOf(columns, true) > widthRoom) {
                    return;
                }
                const int most = fullest(columns);
                const bool whole = tabsWhole(columns);
                if ((whole && !bestWhole) || (whole == bestWhole && most < bestHeight)) {
                    bestHeight = most;
                    bestWhole = whole;
                    best = columns;
                }
            });
            if (best.isEmpty()) {
                break;
            }
            target = best;
            if (bestWhole) {
                wholeTarget = best;
            }
        }
        if (fullest(target) > room && !wholeTarget.isEmpty()) {
            target = wholeTarget;
        }

        if (target != shown) {
            for (int i = 1; i < target.size(); ++i) {
                splitDockWidget(target.at(i - 1).first(), target.at(i).first(), Qt::Horizontal);
            }
            for (const Column& column : qAsConst(target)) {
                for (int i = 1; i < column.size(); ++i) {
                    splitDockWidget(column.at(i - 1), column.at(i), Qt::Vertical);
                }
            }
        }

        const bool rearranged = target != shown;
        if (!rearranged && !joined && widthRoom >= sideWidth) {
            // The widths as the user left them, while the plot has its room.
            fitColumnHeights(target, needs, room);
            continue;
        }
        // Each column its width: what its docks would like where the plot keeps its room, else
        // between their least and that in the same measure.
        QList<QDockWidget*> heads;
        QList<int> widths;
        const int least = sideWidthOf(target, true);
        const int liked = sideWidthOf(target, false);
        const double part =
            liked > least ? std::clamp(double(widthRoom - least) / double(liked - least), 0.0, 1.0)
                          : 1.0;
        for (const Column& column : qAsConst(target)) {
            heads.append(column.first());
            widths.append(width(column, true) +
                          int(part * (width(column, false) - width(column, true))));
        }
        resizeDocks(heads, widths, Qt::Horizontal);
        fitColumnHeights(target, needs, room);
        // The other side measures the plot as this one left it.
        layout()->activate();
        rearrangedAny = rearrangedAny || rearranged;
    }
    raiseOpenedDocks();
    hideEmptyTabBars(this);
    // Docks the window had placed side by side had widened it past the screen: put one above
    // another, they let it go back.
    if (rearrangedAny) {
        fitToAvailableScreen();
        return;
    }
    // A dock shown in this turn may have had no place of its own yet when the sides were
    // measured; the window then put it beside another and grew past the screen. Once placed,
    // the sides are measured once more.
    const QScreen* screen = this->screen();
    if (screen && frameGeometry().width() > screen->availableGeometry().width() &&
        !property(kRefitting).toBool()) {
        setProperty(kRefitting, true);
        m_refitPending = true;
        QTimer::singleShot(0, this, [this] {
            m_refitPending = false;
            fitDockSides();
            setProperty(kRefitting, false);
        });
        return;
    }
    // Docks given the heights their rows need may have grown the window past the screen's
    // foot, and the window's own check ran before they did: back inside now that they stand,
    // and the sides fitted afresh to the height the window has then. Squeezed by the window
    // alone, the last docks of a side lost the rows they had been given.
    if (pastScreen() && !property(kRefitting).toBool()) {
        fitToAvailableScreen();
        setProperty(kRefitting, true);
        m_refitPending = true;
        m_sideDocks.clear();
        QTimer::singleShot(0, this, [this] {
            m_refitPending = false;
            fitDockSides();
            setProperty(kRefitting, false);
        });
    }
}

bool MainWindow::pastScreen() const
{
    const QScreen* screen = this->screen();
    return screen && isVisible() && !isMaximized() && !isFullScreen() &&
           !screen->availableGeometry().contains(
               QRect(frameGeometry().topLeft(), frameGeometry().size()));
}

bool MainWindow::dockLayoutSettled() const
{
    return !m_dockSidesTimer.isActive() && !m_dockRoomTimer.isActive() &&
           !m_screenFitTimer.isActive() && !m_refitPending && !pastScreen();
}

void MainWindow::fitColumnHeights(const QList<QList<QDockWidget*>>& columns,
                                  const QHash<const QDockWidget*, int>& needs, int room)
{
    const int separator = style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
    for (const Column& column : columns) {
        if (column.size() < 2) {
            continue;
        }
        QList<int> wanted;
        QList<int> leasts;
        QList<int> firsts;
        int total = 0;
        for (const QDockWidget* dock : column) {
            wanted.append(needs.value(dock));
            leasts.append(dock->minimumSizeHint().height());
            // One above another, a dock of tables is given at least the height at which it does
            // not scroll as a whole: a few pixels short of it, the dock's bar stood beside its
            // table's own. In a stack of tabs it has the height of the stack's tallest.
            const int rows = dockHeightForRows(dock);
            firsts.append(rows > 0 && showsTable(dock, dockScrollArea(dock))
                              ? std::max(rows, wanted.last())
                              : rows);
            total += wanted.last();
        }
        const int shared = room - separator * (int(column.size()) - 1);
        const int tabBar = tabBarHeight(this);
        QList<int> rows;
        QList<int> leastRows;
        QList<bool> tables;
        int rowsTotal = 0;
        for (int i = 0; i < column.size(); ++i) {
            // In a stack of tabs too: given its rows alone, a dock of tables scrolled a few pixels
            // beside its table's bar, and the table's last row and arrow stood out of sight.
            // Where the stacks that take those heights cannot show their titles whole, the docks
            // share stacks at the height of their rows.
            rows.append(std::max(leasts.at(i), firsts.at(i)));
            leastRows.append(std::max(leasts.at(i), dockHeightForRows(column.at(i))));
            tables.append(showsTable(column.at(i), dockScrollArea(column.at(i))));
            rowsTotal += std::max(leasts.at(i), firsts.at(i));
        }
        const QList<int> heights =
            total <= shared ? wanted : shareOut(wanted, leasts, firsts, shared);
        // A table shows its rows in a share of the column and scrolls the rest; a dock of fields
        // and groups left short of its height scrolls its last ones out of sight (the fault
        // simulation, the settings beyond their first three). Such a dock stands as a tab,
        // given the column's height, rather than one above another: it is shown whole there
        // as far as the column allows.
        bool fieldsWhole = true;
        const QList<int> fieldRows = leastRows;
        for (int i = 0; i < column.size(); ++i) {
            if (!tables.at(i) && heights.at(i) < wanted.at(i)) {
                fieldsWhole = false;
                rows[i] = std::max(rows.at(i), std::min(wanted.at(i), room - tabBar));
            }
        }
        if (rowsTotal <= shared && fieldsWhole) {
            // Where every dock has what it needs, each keeps it; else the tables come first.
            resizeDocks(column, heights, Qt::Vertical);
            // The window keeps a dock at a least of its own, which may exceed the one the dock
            // tells, and a dock that now needs a scroll bar beside its texts wraps them and wants
            // more height for its rows: as the column stands, a table short of its rows sends
            // the column to tabs.
            layout()->activate();
            const bool rowsShown =
                std::all_of(column.cbegin(), column.cend(), [&](QDockWidget* dock) {
                    const int first = dockHeightForRows(dock);
                    return first == 0 ||
                           (first <= dock->height() && rowsInSight(dock, dockScrollArea(dock)));
                });
            if (rowsShown) {
                continue;
            }
            for (int i = 0; i < column.size(); ++i) {
                rows[i] = std::max({rows.at(i), dockHeightForRows(column.at(i)),
                                    std::min(column.at(i)->height(), wanted.at(i))});
            }
        }
        // One above another, a table would show a row or none: docks stack as tabs, each in sight
        // with its rows when its tab is chosen.
        // Tabs too narrow for their titles widen the column as far as the plot keeps the width
        // it draws in; where that is not enough, the docks are cut into other stacks.
        layout()->activate();
        const int columnWidth = column.first()->width();
        const int spare = std::max(0, ui->plotVewWidget->width() - kUsablePlotWidth);
        const auto titlesWidth = [&](const QList<int>& stack) {
            QStringList titles;
            for (int i : stack) {
                titles.append(column.at(i)->windowTitle());
            }
            return tabTitlesWidth(this, titles);
        };
        const auto widest = [&](const QList<QList<int>>& cut) {
            int needed = 0;
            for (const QList<int>& stack : cut) {
                needed = std::max(needed, stack.size() > 1 ? titlesWidth(stack) : 0);
            }
            return needed;
        };
        QList<QList<int>> stacks =
            tabStacks(rows, tabBar, separator, room, [](const QList<int>&) { return true; });
        const auto titlesFit = [&](const QList<int>& stack) {
            return titlesWidth(stack) <= columnWidth + spare;
        };
        if (widest(stacks) > columnWidth + spare) {
            stacks = tabStacks(rows, tabBar, separator, room, titlesFit);
        }
        // Where no stacks that hold the docks of fields whole (and those of tables without a bar
        // of their own) show their tabs' titles whole, those docks share stacks at the height of
        // their first fields and rows instead: a tab cut to a few letters no longer tells which
        // dock it brings in front.
        if (widest(stacks) > columnWidth + spare && fieldRows != rows) {
            stacks = tabStacks(fieldRows, tabBar, separator, room, titlesFit);
            rows = fieldRows;
        }
        const int titles = widest(stacks);
        if (titles > columnWidth && titles <= columnWidth + spare) {
            resizeDocks({column.first()}, {titles}, Qt::Horizontal);
        }
        QList<QDockWidget*> heads;
        QList<int> stackWanted;
        QList<int> stackLeasts;
        QList<int> stackFirsts;
        int stackTotal = 0;
        for (const QList<int>& stack : stacks) {
            QDockWidget* head = column.at(stack.first());
            int need = 0;
            int least = 0;
            int first = 0;
            for (int i : stack) {
                if (i != stack.first()) {
                    tabifyDockWidget(head, column.at(i));
                }
                need = std::max(need, wanted.at(i));
                least = std::max(least, leasts.at(i));
                first = std::max(first, rows.at(i));
            }
            const int bar = stack.size() > 1 ? tabBar : 0;
            if (bar > 0) {
                // In front, the dock of the stack the user opened last, else its first.
                QDockWidget* front = head;
                for (QDockWidget* opened : qAsConst(m_openedDocks)) {
                    for (int i : stack) {
                        front = column.at(i) == opened ? opened : front;
                    }
                }
                front->raise();
            }
            heads.append(head);
            stackWanted.append(need + bar);
            stackLeasts.append(least + bar);
            stackFirsts.append(first + bar);
            stackTotal += need + bar;
        }
        const int stackShared = room - separator * (int(stacks.size()) - 1);
        QList<int> stackHeights = stackWanted;
        if (stackTotal > stackShared) {
            stackHeights = shareOut(stackWanted, stackLeasts, stackFirsts, stackShared);
            // A stack a few pixels short of its tables' rows takes them from a stack that has
            // them beyond its own: shared as they came, the area map showed its third row cut
            // above a data table with more than its rows, now and then, as the docks' sizes
            // came in one order or another.
            QList<int> stackRows;
            for (const QList<int>& stack : stacks) {
                int tableRows = 0;
                for (int i : stack) {
                    tableRows = std::max(tableRows, dockHeightForRows(column.at(i)));
                }
                stackRows.append(tableRows > 0 && stack.size() > 1 ? tableRows + tabBar
                                                                   : tableRows);
            }
            for (int s = 0; s < stacks.size(); ++s) {
                for (int t = 0; t < stacks.size() && stackHeights.at(s) < stackRows.at(s); ++t) {
                    const int spare =
                        stackHeights.at(t) - std::max({stackLeasts.at(t), stackRows.at(t), 0});
                    const int take = std::min(spare, stackRows.at(s) - stackHeights.at(s));
                    if (t != s && take > 0) {
                        stackHeights[t] -= take;
                        stackHeights[s] += take;
                    }
                }
            }
        }
        resizeDocks(heads, stackHeights, Qt::Vertical);
    }
}
