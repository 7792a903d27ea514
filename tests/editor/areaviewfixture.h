#ifndef AREAVIEWFIXTURE_H
#define AREAVIEWFIXTURE_H

#include <QJsonArray>
#include <QJsonObject>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include "editor/areaview.h"
#include "editor/regionview.h"
#include "plot/plotareafixture.h"
#include "regionfixture.h"

/// An area as the area table hands it to the editor: enabled (unless it is the laser-off or an
/// output-demo area), with region colours and labels.
struct EditedArea : RegionArea
{
    explicit EditedArea(const QString& text, bool detached = true)
        : RegionArea(text, detached)
    {
        QJsonArray colors;
        for (const QColor& color : {QColor(220, 40, 40), QColor(40, 160, 40), QColor(40, 80, 220),
                                    QColor(200, 160, 20)}) {
            colors.append(QJsonObject{
                {"r", color.red()}, {"g", color.green()}, {"b", color.blue()}, {"a", 180}});
        }
        area->setRegionColorModel(colors);
        area->setEnabled(true);
    }
};

/// The region editor beside a shown plot panel, its message boxes answered from a script.
struct EditorRig
{
    EditorRig()
    {
        view.setDialogs(&plot.dialogs);
        view.setPlotter(&plot.panel);
        view.resize(385, 720);
    }

    QTabWidget& tabs() const { return *view.tabWidget(); }
    RegionView* page(int index) const { return view.regionView(index); }
    QToolButton* tabButton(int index) const
    {
        return qobject_cast<QToolButton*>(tabs().tabBar()->tabButton(index, QTabBar::LeftSide));
    }
    /// Whether the plot offers its line and rectangle tools.
    bool drawToolsEnabled() const
    {
        return plot.child<QToolButton>("lineButton")->isEnabled() &&
               plot.child<QToolButton>("rectangleButton")->isEnabled();
    }

    PlotArea plot;
    AreaView view;
};

#endif
