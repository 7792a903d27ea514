#ifndef QGRAPHICSRESIZABLEITEM_H
#define QGRAPHICSRESIZABLEITEM_H

#include <QColor>
#include <QGraphicsObject>
#include <QPolygonF>
#include <QRectF>
#include <QVector>

#include "plot/qgraphicsmovableitem.h"
#include "plot/qgraphicsmovableitemdelegate.h"

/// A filled rectangle, ellipse or quadrilateral with a handle at each of its four corners. It
/// is its handles' delegate: a dragged corner is kept inside the bounds and reshapes the
/// outline, and every change of the outline is reported.
class QGraphicsResizableItem : public QGraphicsObject, public QGraphicsMovableItemDelegate
{
    Q_OBJECT

public:
    enum ItemShape
    {
        RECTANGLE_SHAPE = 0,
        ELLIPSE_SHAPE = 1,
        POLYGON_SHAPE = 2
    };
    Q_ENUM(ItemShape)

    explicit QGraphicsResizableItem(QGraphicsItem* parent = nullptr);
    ~QGraphicsResizableItem() override;

    /// The four vertices of a quadrilateral; for a rectangle or an ellipse the closed
    /// five-point polygon of the bounding rectangle.
    QPolygonF polygon() const;
    ItemShape itemShape() const { return m_itemShape; }
    QColor color() const { return m_color; }
    /// The area the corners may be dragged in.
    QRectF rect() const { return m_bounds; }
    /// The corner handles, handle i at vertex i.
    QVector<QGraphicsMovableItem*> handles() const { return m_handles; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;

    /// Clamps a dragged corner into the bounds and moves it there.
    QPointF itemMoved(int id, QPointF position, bool dragging, bool shift, bool control,
                      bool alt) override;

public slots:
    void setColor(const QColor& color);
    /// The filled shape stays visible either way.
    void setHandlesVisible(bool visible);
    /// A rectangle or an ellipse becomes the bounding box of the current outline.
    void setItemShape(ItemShape shape);
    /// New bounds collapse the outline to the origin.
    void setRect(const QRectF& rect);
    /// Moves corner `id` (rectangle, ellipse: 0 top-left, 1 top-right, 2 bottom-right,
    /// 3 bottom-left) or vertex `id` (quadrilateral) to `point`, unclamped.
    void itemMoved(int id, const QPointF& point);
    /// Puts the four corners (or vertices) where given, unclamped; a rectangle or an ellipse
    /// takes their bounding box.
    void setOutline(const QPolygonF& outline);

signals:
    void shapeChanged();

private:
    void updateHandles();
    QRectF outlineBounds() const;

    QPolygonF m_outline;
    QVector<QGraphicsMovableItem*> m_handles;
    QColor m_color;
    QColor m_handleColor{Qt::magenta};
    QGraphicsMovableItem::ItemShape m_handleShape = QGraphicsMovableItem::ELLIPSE_SHAPE;
    ItemShape m_itemShape = RECTANGLE_SHAPE;
    QRectF m_bounds{0, 0, 0, 0};
};

#endif
