#ifndef REGIONDELEGATE_H
#define REGIONDELEGATE_H

#include <QObject>
#include <QPointer>

#include "areas/regionobject.h"
#include "plot/qgraphicsmovableitemdelegate.h"

/// Where a dragged region handle lands: the proposed position snapped to the grid the held keys
/// choose, written into the region by the concrete kinds. Without a region a handle goes where
/// it is moved.
class RegionDelegate : public QObject, public QGraphicsMovableItemDelegate
{
    Q_OBJECT

public:
    explicit RegionDelegate(QObject* parent = nullptr);

    RegionObject* region() const { return m_region; }

    QPointF itemMoved(int id, QPointF position, bool dragging, bool shift, bool control,
                      bool alt) override;

public slots:
    /// Not owned.
    void setRegion(RegionObject* region);

protected:
    /// 1 mm, 10 mm with Ctrl, and Shift a hundred times that; halves round toward +infinity so
    /// that a handle exactly between two steps always goes the same way.
    static QPointF snapped(QPointF position, bool shift, bool control);
    /// Only reached with a region; `position` is already snapped.
    virtual QPointF moveSnapped(RegionObject& region, int id, QPointF position, bool dragging,
                                bool alt) = 0;

private:
    QPointer<RegionObject> m_region;
};

#endif
