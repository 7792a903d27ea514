#ifndef VIEWLAYERPATHVIEW_H
#define VIEWLAYERPATHVIEW_H

#include <QPointer>
#include <QVector>

#include "areas/areatableitem.h"
#include "areas/areatablemodel.h"
#include "plot/abstractareapathview.h"
#include "plot/qgraphicsselectablepathitem.h"

/// The layers on the plot: one area drawing per row of the area table, as children of this
/// item, which draws nothing itself. The active layer is highlighted and drawn above the rest.
class ViewLayerPathView : public QGraphicsSelectablePathItem
{
    Q_OBJECT
    Q_PROPERTY(
        AreaTableItem::AreaType areaType READ areaType WRITE setAreaType NOTIFY areaTypeChanged)

public:
    explicit ViewLayerPathView(QGraphicsItem* parent = nullptr);

    AreaTableModel* areaModel() const { return m_areaModel; }
    /// Which copy of each area is drawn; a new type applies from the next rebuild.
    AreaTableItem::AreaType areaType() const { return m_areaType; }
    /// The drawing of each row, in row order.
    QVector<AbstractAreaPathView*> areaViews() const { return m_areaViews; }
    /// How the area drawings are made; the drawings are rebuilt with it.
    void setAreaViewFactory(const AbstractAreaPathView::Factory& factory);

public slots:
    void setAreaModel(AreaTableModel* areaModel);
    void setAreaType(AreaTableItem::AreaType areaType);
    /// Draws the layer of `index` active and on top, every other one inactive; -1 with true
    /// makes them all inactive. Rows without a layer are ignored.
    void setLayerActive(int index, bool state);

signals:
    void areaTypeChanged(AreaTableItem::AreaType areaType);

private slots:
    void rebuildAreaViews();
    void insertAreaViews(const QModelIndex& parent, int first, int last);
    void removeAreaViews(const QModelIndex& parent, int first, int last);

private:
    void deleteAreaViews();
    AbstractAreaPathView* createAreaView(int row);

    QPointer<AreaTableModel> m_areaModel;
    QVector<AbstractAreaPathView*> m_areaViews;
    AreaTableItem::AreaType m_areaType = AreaTableItem::RemoteAreaType;
    AbstractAreaPathView::Factory m_factory;
};

#endif
