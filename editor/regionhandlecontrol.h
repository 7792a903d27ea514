#ifndef REGIONHANDLECONTROL_H
#define REGIONHANDLECONTROL_H

#include <QGraphicsPathItem>
#include <QObject>
#include <QPointer>
#include <QVector>

#include "areas/regionobject.h"
#include "editor/regiondelegate.h"

class QGraphicsMovableItem;

/// One handle per entry of a region (points or section boundaries), kept on the region's
/// entries as it changes. Handles are reused, never deleted, so that a region that shrinks and
/// grows again (undo, paste) keeps its items; surplus ones are hidden.
class RegionHandleControl : public QObject, public QGraphicsPathItem
{
    Q_OBJECT
    Q_PROPERTY(double rotation READ rotation WRITE setRotation NOTIFY rotationChanged)

public:
    static const QRectF kSquareRect;
    static const QRectF kBarRect;

    RegionObject* region() const { return m_region; }
    /// Degrees; the handles ignore the view's transformations, so they turn their shape.
    double rotation() const { return m_rotation; }
    RegionDelegate* delegate() const { return m_delegate; }
    /// Every handle made so far, the hidden surplus included; index = entry index.
    QVector<QGraphicsMovableItem*> controls() const { return m_controls; }

public slots:
    void setRegion(RegionObject* region);
    void setRotation(double rotation);
    void deselectAllControls();
    void selectControl(int index);
    void setControlSelected(int index, bool state);
    /// Removes the entries whose handles lie inside `rectangle` (region coordinates).
    virtual void removeControls(const QRectF& rectangle) = 0;
    /// Ends a drag: the region leaves continuous operation and closes one batch.
    void controlPlaced(int id);

signals:
    void selectionChanged(int id);
    void rotationChanged(double rotation);

protected:
    /// Takes ownership of the delegate.
    RegionHandleControl(RegionDelegate* delegate, QGraphicsItem* parent);

    virtual int entryCount(const RegionObject& region) const = 0;
    virtual QPointF entryAt(const RegionObject& region, int index) const = 0;
    virtual QRectF handleRect(const RegionObject& region) const = 0;
    virtual QString toolTipAt(const RegionObject& region, int index) const;
    virtual void removeEntry(RegionObject& region, int index) = 0;
    /// What the closing batch of a drag holds.
    virtual void placedEdit(RegionObject& region);
    /// The positions of the shown handles, taken before any removal moves them.
    QVector<QPointF> shownPositions() const;

protected slots:
    void updateControls();

private slots:
    void controlSelectionChanged(int id);
    void controlDeleted(int id);

private:
    QGraphicsMovableItem* control(int index);

    QPointer<RegionObject> m_region;
    QPointer<RegionDelegate> m_delegate;
    QVector<QGraphicsMovableItem*> m_controls;
    double m_rotation = 0;
};

#endif
