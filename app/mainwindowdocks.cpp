#include <QDockWidget>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <algorithm>

#include "app/mainwindow.h"
#include "ui_mainwindow.h"

// The docks that share a side of the window: one above another while the side has the height
// each needs (its tables with their rows, its buttons in sight), tabbed together where it has
// not, so that no dock is squeezed to a title and a scroll bar.

namespace {

// The height a group of docks takes beyond its tallest one: the row of their tabs.
int tabRowHeight(const QWidget* window)
{
    return window->fontMetrics().height() + 12;
}

// The width of the tab that stands for `dock` where it is tabbed with others: its whole title.
int tabWidth(const QDockWidget* dock)
{
    return dock->fontMetrics().horizontalAdvance(dock->windowTitle()) +
           dock->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, dock) + 4;
}

}  // namespace

void MainWindow::initDockTabs()
{
    setDockOptions(dockOptions() | QMainWindow::AllowTabbedDocks);
    for (QDockWidget* dock : qAsConst(toolDocks)) {
        connect(dock, &QDockWidget::visibilityChanged, this, [this, dock](bool visible) {
            // A dock behind another's tab is not visible and still open.
            if (dock->isHidden()) {
                m_dockOpened.remove(dock);
            } else if (visible && !m_dockOpened.contains(dock)) {
                m_dockOpened.insert(dock, ++m_docksOpened);
                QTimer::singleShot(0, this, &MainWindow::fitDockSides);
            }
        });
    }
}

int MainWindow::dockHeightNeeded(const QDockWidget* dock) const
{
    // The dock's panel scrolls where it must; the panel itself asks for the height that shows
    // its tables' rows and its buttons.
    const auto* area = qobject_cast<const QScrollArea*>(dock->widget());
    const QWidget* panel = area ? area->widget() : dock->widget();
    if (!panel) {
        return dock->minimumSizeHint().height();
    }
    const int frame = dock->minimumSizeHint().height() - dock->widget()->minimumSizeHint().height();
    int height = panel->minimumSizeHint().height();
    if (panel->hasHeightForWidth()) {
        height = std::max(height, panel->heightForWidth(dock->width()));
    }
    return std::max(frame, 0) + height;
}

void MainWindow::fitDockSides()
{
    if (!isVisible()) {
        return;
    }
    const int separator = style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
    // The docks of a side stand beside the plot and the bar beneath it.
    const int room = centralWidget()->height();
    for (const Qt::DockWidgetArea side : {Qt::LeftDockWidgetArea, Qt::RightDockWidgetArea}) {
        QList<QDockWidget*> docks;
        for (QDockWidget* dock : qAsConst(toolDocks)) {
            if (!dock->isHidden() && !dock->isFloating() && dockWidgetArea(dock) == side) {
                docks.append(dock);
            }
        }
        // The docks already tabbed together stand as one.
        QList<QList<QDockWidget*>> groups;
        for (QDockWidget* dock : qAsConst(docks)) {
            const bool placed =
                std::any_of(groups.cbegin(), groups.cend(),
                            [dock](const auto& group) { return group.contains(dock); });
            if (placed) {
                continue;
            }
            QList<QDockWidget*> group{dock};
            for (QDockWidget* other : tabifiedDockWidgets(dock)) {
                if (docks.contains(other)) {
                    group.append(other);
                }
            }
            groups.append(group);
        }
        const auto need = [this](const QList<QDockWidget*>& group) {
            int tallest = 0;
            for (const QDockWidget* dock : group) {
                tallest = std::max(tallest, dockHeightNeeded(dock));
            }
            return tallest + (group.size() > 1 ? tabRowHeight(this) : 0);
        };
        const auto total = [&] {
            int sum = separator * (int(groups.size()) - 1);
            for (const auto& group : qAsConst(groups)) {
                sum += need(group);
            }
            return sum;
        };
        QDockWidget* newest = nullptr;
        while (groups.size() > 1 && total() > room) {
            // The dock opened last joins the group beside which it costs the least height.
            int latest = 0;
            for (int i = 1; i < groups.size(); ++i) {
                const auto opened = [this](const QList<QDockWidget*>& group) {
                    int last = 0;
                    for (QDockWidget* dock : group) {
                        last = std::max(last, m_dockOpened.value(dock));
                    }
                    return last;
                };
                if (opened(groups.at(i)) > opened(groups.at(latest))) {
                    latest = i;
                }
            }
            const QList<QDockWidget*> moving = groups.takeAt(latest);
            int target = 0;
            int cheapest = INT_MAX;
            for (int i = 0; i < groups.size(); ++i) {
                const int cost = need(groups.at(i) + moving) - need(groups.at(i));
                if (cost < cheapest) {
                    cheapest = cost;
                    target = i;
                }
            }
            for (QDockWidget* dock : moving) {
                tabifyDockWidget(groups.at(target).last(), dock);
                groups[target].append(dock);
                if (!newest || m_dockOpened.value(dock) > m_dockOpened.value(newest)) {
                    newest = dock;
                }
            }
        }
        // The dock just opened is the one the user wants to see.
        if (newest) {
            newest->raise();
        }
        // Each group its height, and what is left in the same proportions: the window shares
        // a side out by what the docks would like, which left a table of one a row or two.
        if (groups.size() > 1) {
            QList<QDockWidget*> heads;
            QList<int> heights;
            for (const auto& group : qAsConst(groups)) {
                heads.append(group.first());
                heights.append(need(group));
            }
            resizeDocks(heads, heights, Qt::Vertical);
        }
        // The side as wide as its docks would like and their tabs need, as far as the plot
        // leaves room: a side keeps the width its docks had before, narrower than a dock opened
        // alone there would like.
        int wanted = 0;
        int current = 0;
        for (const auto& group : qAsConst(groups)) {
            int tabs = 0;
            for (const QDockWidget* dock : group) {
                wanted = std::max(wanted, dock->sizeHint().width());
                current = std::max(current, dock->width());
                tabs += tabWidth(dock);
            }
            if (group.size() > 1) {
                wanted = std::max(wanted, tabs);
            }
        }
        if (!groups.isEmpty() && current < wanted) {
            resizeDocks({groups.first().first()}, {wanted}, Qt::Horizontal);
        }
    }
}
