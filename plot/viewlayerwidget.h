#ifndef VIEWLAYERWIDGET_H
#define VIEWLAYERWIDGET_H

#include <QJsonArray>
#include <QPointer>

#include "areas/areatablemodel.h"
#include "framework/contentsupport.h"
#include "framework/skarnelplugin.h"
#include "plot/abstractareapathview.h"
// Complete types: the inline accessors below convert guarded pointers to them.
#include "plot/viewlayerpathview.h"
#include "plot/viewlayertablemodel.h"
#include "plot/viewlayertableview.h"

class PlotAreaForm;
class ViewLayerTableDelegate;

namespace Ui {
class ViewLayerWidget;
}

/// The "View Layer" panel, for sensors that switch between areas: every area of the area table
/// drawn as a layer over the plot, with a table to show or hide each layer and to pick the
/// active one, drawn highlighted and on top. Its choices belong to no project: its content is
/// empty.
class ViewLayerWidget : public SkarnelPlugin, public ContentSupport
{
    Q_OBJECT

public:
    explicit ViewLayerWidget(QWidget* parent = nullptr);
    /// Deletes the layers: the plot holds them but does not own them.
    ~ViewLayerWidget() override;

    QString title() const override;
    QString content() const override { return QString(); }

    /// Shows the layers on the plot and lets the table be used (true), or neither.
    void setLayersActive(bool active);
    void showAllRows();
    /// Hides or shows table rows by number; the layers themselves stay as they are.
    void setRowsHidden(const QJsonArray& rows, bool hidden);
    /// Adds the layers to that plot as area drawings, which turn and mirror with it and take
    /// its area opacity.
    void setPlotAreaForm(PlotAreaForm* form);
    /// How each area is drawn; without one the table lists the areas and the plot shows none.
    void setAreaViewFactory(const AbstractAreaPathView::Factory& factory);

    PlotAreaForm* plotAreaForm() const { return m_plotAreaForm; }
    AreaTableModel* areaModel() const { return m_areaModel; }
    ViewLayerTableModel* tableModel() const { return m_tableModel; }
    /// The table, set up first if the panel was never shown.
    ViewLayerTableView* tableView() const;
    ViewLayerPathView* pathView() const { return m_pathView; }

public slots:
    void setAreaModel(AreaTableModel* model);
    void setTableModel(ViewLayerTableModel* model);
    void setContent(const QString& content, const QStringList& exceptions) override;
    void setContent(const QString& content);
    /// Makes the layer of the index's row active; an invalid index makes every layer inactive.
    void layerActive(const QModelIndex& index);

signals:
    /// The areas listed changed; a check box toggled is not such a change.
    void areaChanged();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void setAreaSetVisible(int row, bool state);

private:
    /// Hands the layers to their table, once: on the panel's first showing or the first use of
    /// the table, whichever comes first.
    void attachTable() const;

    Ui::ViewLayerWidget* m_form = nullptr;
    QPointer<ViewLayerTableView> m_tableView;
    QPointer<ViewLayerTableModel> m_tableModel;
    QPointer<ViewLayerTableDelegate> m_delegate;
    QPointer<AreaTableModel> m_areaModel;
    QPointer<ViewLayerPathView> m_pathView;
    QPointer<PlotAreaForm> m_plotAreaForm;
    /// Whether the table has its model; the const accessor of the table sets it up too.
    mutable bool m_tableAttached = false;
};

#endif
