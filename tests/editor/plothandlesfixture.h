#ifndef PLOTHANDLESFIXTURE_H
#define PLOTHANDLESFIXTURE_H

#include <QApplication>
#include <QMouseEvent>
#include <QtTest>

#include "editor/regioncentercontrol.h"
#include "editor/regionpathview.h"
#include "editor/regionpointcontrol.h"
#include "editor/regionsectioncontrol.h"
#include "editor/regionsectionsview.h"
#include "plot/graphicsview.h"
#include "plot/plotareafixture.h"
#include "plot/qgraphicsmovableitem.h"
#include "regionfixture.h"

/// A region drawn on a shown plot panel with every handle the area editor puts over it, in the
/// layers the editor uses.
struct PlotHandles
{
    explicit PlotHandles(RegionObject* region)
    {
        plot.panel.setSensorMaxRange(6000);
        plot.panel.setSensorOpening(270);
        plot.panel.addItem(&path, PlotAreaForm::AreaItemType);
        plot.panel.addItem(&lines, PlotAreaForm::EditionItemType);
        plot.panel.addItem(&sections, PlotAreaForm::EditionItemType);
        plot.panel.addItem(&points, PlotAreaForm::EditionItemType);
        plot.panel.addItem(&centre, PlotAreaForm::EditionItemType);
        setRegion(region);
        plot.panel.zoomFit();
        QApplication::setActiveWindow(&plot.panel);
    }

    ~PlotHandles()
    {
        for (QGraphicsItem* item :
             QVector<QGraphicsItem*>{&path, &lines, &sections, &points, &centre}) {
            plot.panel.removeItem(item);
        }
    }

    void setRegion(RegionObject* region)
    {
        // As the region view does: section handles only over a region with sections.
        sections.setEnabled(region && region->isMultiSectionType());
        path.setRegion(region);
        path.setActive(true);
        lines.setRegion(region);
        sections.setRegion(region);
        points.setRegion(region);
        centre.setRegion(region);
    }

    QWidget* viewport() const { return plot.view().viewport(); }

    /// Where the item sits on the screen.
    QPoint at(const QGraphicsItem* item) const
    {
        return plot.view().mapFromScene(item->scenePos());
    }

    /// A mouse event at a view point with modifiers, as the user's would be delivered.
    void mouse(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QMouseEvent event(type, pos, viewport()->mapToGlobal(pos), button, buttons, modifiers);
        QApplication::sendEvent(viewport(), &event);
    }

    /// A left-button drag of an item by `offset` view pixels, in `steps` moves.
    void drag(const QGraphicsItem* item, QPoint offset, Qt::KeyboardModifiers modifiers,
              int steps = 4) const
    {
        const QPoint from = at(item);
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, modifiers);
        for (int i = 1; i <= steps; ++i) {
            mouse(QEvent::MouseMove, from + offset * i / steps, Qt::NoButton, Qt::LeftButton,
                  modifiers);
        }
        mouse(QEvent::MouseButtonRelease, from + offset, Qt::LeftButton, Qt::NoButton, modifiers);
    }

    PlotArea plot;
    RegionPathView path;
    RegionSectionsView lines;
    RegionSectionControl sections;
    RegionPointControl points;
    RegionCenterControl centre;
};

#endif
