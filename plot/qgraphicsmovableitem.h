#ifndef QGRAPHICSMOVABLEITEM_H
#define QGRAPHICSMOVABLEITEM_H

#include <QColor>
#include <QGraphicsObject>
#include <QPointF>
#include <QRectF>

class QGraphicsMovableItemDelegate;

/// A handle the user drags: a small rectangle or ellipse with an id. Every position change,
/// the user's or the code's, goes through the delegate, which decides where the handle lands;
/// presses, placements and deletions are reported by id.
class QGraphicsMovableItem : public QGraphicsObject
{
    Q_OBJECT
    Q_PROPERTY(
        double shapeRotation READ shapeRotation WRITE setShapeRotation NOTIFY shapeRotationChanged)
    Q_PROPERTY(QColor normalColor READ normalColor WRITE setNormalColor)
    Q_PROPERTY(QColor selectedColor READ selectedColor WRITE setSelectedColor)
    Q_PROPERTY(QRectF rect READ rect WRITE setRect)

public:
    enum ItemShape
    {
        RECTANGLE_SHAPE = 0,
        ELLIPSE_SHAPE = 1
    };
    Q_ENUM(ItemShape)

    explicit QGraphicsMovableItem(QGraphicsItem* parent = nullptr);
    /// The handle starts at the rectangle's top-left corner.
    QGraphicsMovableItem(const QRectF& rect, QGraphicsItem* parent = nullptr);
    QGraphicsMovableItem(double x, double y, double width, double height,
                         QGraphicsItem* parent = nullptr);

    int id() const { return m_id; }
    QRectF rect() const { return m_rect; }
    QColor normalColor() const { return m_normalColor; }
    QColor selectedColor() const { return m_selectedColor; }
    double shapeRotation() const { return m_shapeRotation; }
    ItemShape itemShape() const { return m_itemShape; }
    bool hatching() const { return m_hatching; }
    QGraphicsMovableItemDelegate* delegate() const { return m_delegate; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;

public slots:
    /// A black outline one pixel wide.
    void setHatching(bool hatching);
    void setItemShape(ItemShape itemShape);
    void setRect(QRectF rect);
    void setSelectedColor(QColor selectedColor);
    void setNormalColor(QColor normalColor);
    /// Not owned.
    void setDelegate(QGraphicsMovableItemDelegate* delegate);
    void setId(int value);
    /// Degrees; the shape turns, its bounding rectangle stays.
    void setShapeRotation(double shapeRotation);

signals:
    void selected(int id);
    /// The right button was released on the handle, or Delete, Backspace or Minus pressed.
    void deleted(int id);
    /// The left button was released on the handle.
    void placed(int id);
    void shapeRotationChanged(double shapeRotation);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void setUp();
    void takeModifiers(Qt::KeyboardModifiers modifiers);

    int m_id = 0;
    QRectF m_rect;
    bool m_pressed = false;
    bool m_dragging = false;
    bool m_shiftDown = false;
    bool m_controlDown = false;
    bool m_altDown = false;
    QPointF m_lastPosition;
    QColor m_normalColor;
    QGraphicsMovableItemDelegate* m_delegate = nullptr;
    QColor m_selectedColor{Qt::green};
    ItemShape m_itemShape = RECTANGLE_SHAPE;
    bool m_hatching = false;
    double m_shapeRotation = 0;
};

#endif
