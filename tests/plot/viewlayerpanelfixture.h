#ifndef VIEWLAYERPANELFIXTURE_H
#define VIEWLAYERPANELFIXTURE_H

#include <QStyleOptionViewItem>
#include <QtTest>

#include "editor/areapathview.h"
#include "plot/viewlayerpathview.h"
#include "plot/viewlayertablemodel.h"
#include "plot/viewlayertableview.h"
#include "plot/viewlayerwidget.h"
#include "plotareafixture.h"
#include "viewlayerfixture.h"

/// The view layer panel as the main window sets it up: on a shown plot panel, over the area
/// table of a sensor with `rows` areas, drawing them with the area editor's drawings, sized
/// like its dock; shown at once unless the window keeps its dock hidden for now.
struct ViewLayers
{
    explicit ViewLayers(int rows = 5, bool shown = true)
        : areas(rows)
    {
        panel.setAreaViewFactory(AreaPathView::factory());
        panel.setPlotAreaForm(&plot.panel);
        panel.setAreaModel(&areas.table);
        panel.resize(385, 700);
        if (shown) {
            show();
        }
    }

    void show()
    {
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
    }

    ViewLayerTableView& view() const { return *panel.tableView(); }
    ViewLayerPathView& layers() const { return *panel.pathView(); }
    ViewLayerTableModel& model() const { return *panel.tableModel(); }

    AreaPathView* areaView(int row) const
    {
        return qobject_cast<AreaPathView*>(layers().areaViews().value(row));
    }

    QModelIndex cell(int row, int column) const { return model().index(row, column); }

    void click(QPoint pos) const
    {
        QTest::mouseClick(view().viewport(), Qt::LeftButton, Qt::NoModifier, pos);
    }

    void clickCell(int row, int column) const
    {
        click(view().visualRect(cell(row, column)).center());
    }

    /// Where the row's check box is drawn, as the view's style lays out the cell.
    QPoint checkBoxCentre(int row) const
    {
        QStyleOptionViewItem option;
        option.initFrom(&view());
        option.rect = view().visualRect(cell(row, ViewLayerTableModel::CheckBoxColumn));
        option.features = QStyleOptionViewItem::HasCheckIndicator;
        option.widget = &view();
        return view()
            .style()
            ->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &view())
            .center();
    }

    /// The layers active now, in row order.
    QVector<int> activeRows() const
    {
        QVector<int> rows;
        for (int row = 0; row < layers().areaViews().size(); ++row) {
            if (areaView(row)->isActive()) {
                rows.append(row);
            }
        }
        return rows;
    }

    PlotArea plot;
    AreaTableOfASensor areas;
    ViewLayerWidget panel;
};

#endif
