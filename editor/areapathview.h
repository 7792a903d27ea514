#ifndef AREAPATHVIEW_H
#define AREAPATHVIEW_H

#include <QPointer>
#include <QVector>

#include "areas/areaobject.h"
#include "plot/abstractareapathview.h"

class QGraphicsPathItem;

/// One whole area on the plot, one child item per region, kept in step with the area. It draws
/// nothing itself; active, every region is outlined and filled solid, otherwise it is filled
/// translucent without an outline.
class AreaPathView : public AbstractAreaPathView
{
    Q_OBJECT

public:
    explicit AreaPathView(QGraphicsItem* parent = nullptr);

    /// What the view layers are given to draw each area with.
    static AbstractAreaPathView::Factory factory();

    AreaObject* area() const { return m_area; }
    bool isActive() const { return m_active; }
    /// The drawing of each region, in the area's order.
    QVector<QGraphicsPathItem*> regionItems() const { return m_regionItems; }

public slots:
    /// The same area again changes nothing.
    void setArea(AreaObject* area) override;
    void setActive(bool state) override;

private slots:
    void updateRegionItems();

private:
    void drawRegion(int index);

    QPointer<AreaObject> m_area;
    QVector<QGraphicsPathItem*> m_regionItems;
    bool m_active = false;
};

#endif
