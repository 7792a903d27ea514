#ifndef AREAPATHVIEW_H
#define AREAPATHVIEW_H

#include <QPointer>
#include <QVector>

#include "areas/areaobject.h"
#include "editor/regionpathview.h"
#include "plot/abstractareapathview.h"

/// One whole area on the plot, one region drawing per region, kept in step with the area. It
/// draws nothing itself.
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
    QVector<RegionPathView*> regionItems() const { return m_regionItems; }

public slots:
    /// The same area again changes nothing.
    void setArea(AreaObject* area) override;
    /// Regions added later take the same look: a highlighted layer stays highlighted whole.
    void setActive(bool state) override;

private slots:
    void updateRegionItems();

private:
    void appendRegionItem();

    QPointer<AreaObject> m_area;
    QVector<RegionPathView*> m_regionItems;
    bool m_active = false;
};

#endif
