#ifndef REGIONCENTERCONTROL_H
#define REGIONCENTERCONTROL_H

#include <QGraphicsPathItem>
#include <QObject>
#include <QPointF>
#include <QPointer>

#include "areas/regionobject.h"
#include "editor/regioncenterdelegate.h"

class QGraphicsLineItem;
class QGraphicsMovableItem;

/// The handle that drags a whole region away from the sensor: a red grip kept `offset` away from
/// the region's centre, a marker on the centre and a guide line between them.
class RegionCenterControl : public QObject, public QGraphicsPathItem
{
    Q_OBJECT
    Q_PROPERTY(QPointF offset READ offset WRITE setOffset NOTIFY offsetChanged)

public:
    explicit RegionCenterControl(QGraphicsItem* parent = nullptr);

    RegionObject* region() const { return m_region; }
    /// Region centre minus handle position, millimetres.
    QPointF offset() const { return m_offset; }
    QGraphicsMovableItem* handle() const { return m_handle; }
    QGraphicsPathItem* marker() const { return m_marker; }
    QGraphicsLineItem* guideLine() const { return m_line; }
    RegionCenterDelegate* delegate() const { return m_delegate; }

public slots:
    void setRegion(RegionObject* region);
    void setControlSelected(bool state);
    void setOffset(QPointF offset);

signals:
    void offsetChanged(QPointF offset);

private slots:
    void updateCenterControl();
    void centerPlaced(int id);
    void controlDeleted(int id);
    void controlSelectionChanged(int id);
    void delegateOffsetChanged(QPoint offset);

private:
    QGraphicsMovableItem* m_handle = nullptr;
    QGraphicsPathItem* m_marker = nullptr;
    QGraphicsLineItem* m_line = nullptr;
    QPointF m_offset{100, 0};
    QPointer<RegionCenterDelegate> m_delegate;
    QPointer<RegionObject> m_region;
};

#endif
