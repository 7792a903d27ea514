#ifndef DRAWINGOBJECT_H
#define DRAWINGOBJECT_H

#include <QObject>
#include <QPointF>

class QGraphicsItem;

/// A drawing tool: turns a mouse drag on the plot (scene millimetres) into a shape, shown while
/// dragging by the tool's own graphics item.
class DrawingObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY onEnabledChanged)

public:
    explicit DrawingObject(QObject* parent = nullptr);

    bool isEnabled() const { return m_enabled; }
    /// True between a left press and the next release or cancel.
    bool isDrawing() const { return m_drawing; }
    QPointF startPoint() const { return m_startPoint; }
    /// Whether the plot's items under a press (a handle, say) take it before the tool, which
    /// then draws only from a press that no item took. Off: the tool alone takes the press.
    bool itemsFirst() const { return m_itemsFirst; }
    void setItemsFirst(bool itemsFirst) { m_itemsFirst = itemsFirst; }

    /// A left press starts a drag at `point`; other buttons do nothing.
    virtual void mousePressed(const QPointF& point, Qt::MouseButton button);
    virtual void mouseMoved(const QPointF& point) = 0;
    /// Any button ends the drag.
    virtual void mouseReleased(const QPointF& point, Qt::MouseButton button) = 0;
    virtual void cancel() = 0;
    /// The item that shows the tool's shape; owned by the tool, put into the scene by it.
    virtual QGraphicsItem* graphicsItem() = 0;

public slots:
    /// Signals even when the value does not change, so a listener can resync on demand.
    void setEnabled(bool value);

signals:
    /// A drag ended with a shape, or a line or rectangle drag was cancelled (both points (0, 0)).
    void onDrawingReady(QPointF startPoint, QPointF endPoint);
    void onEnabledChanged(bool value);

protected:
    /// Whether a release at `point` ends a drag that made a shape rather than a bare click.
    bool leftStartPoint(const QPointF& point) const;

    bool m_enabled = false;
    bool m_itemsFirst = false;
    bool m_drawing = false;
    QPointF m_startPoint;
};

#endif
