#include "plot/qgraphicsmovableitem.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <cmath>

#include "plot/qgraphicsmovableitemdelegate.h"

namespace {

bool differs(QPointF a, QPointF b)
{
    return std::abs(a.x() - b.x()) > 1e-12 || std::abs(a.y() - b.y()) > 1e-12;
}

}  // namespace

QGraphicsMovableItem::QGraphicsMovableItem(QGraphicsItem* parent)
    : QGraphicsObject(parent)
{
    setUp();
}

QGraphicsMovableItem::QGraphicsMovableItem(const QRectF& rect, QGraphicsItem* parent)
    : QGraphicsObject(parent)
    , m_rect(rect)
{
    setUp();
}

QGraphicsMovableItem::QGraphicsMovableItem(double x, double y, double width, double height,
                                           QGraphicsItem* parent)
    : QGraphicsMovableItem(QRectF(x, y, width, height), parent)
{}

void QGraphicsMovableItem::setUp()
{
    // Scene position changes are what route every move through itemChange, and with it through
    // the delegate; turning the flag off is how code moves a handle past its delegate.
    setFlags(ItemIsMovable | ItemIsSelectable | ItemIsFocusable | ItemSendsScenePositionChanges);
    setCursor(Qt::SizeAllCursor);
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
    setPos(m_rect.topLeft());
}

QRectF QGraphicsMovableItem::boundingRect() const
{
    return m_rect;
}

void QGraphicsMovableItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    painter->rotate(-m_shapeRotation);
    if (m_hatching) {
        QPen pen(Qt::black);
        pen.setCosmetic(true);
        painter->setPen(pen);
    } else {
        painter->setPen(Qt::NoPen);
    }
    QBrush brush(isSelected() ? m_selectedColor : m_normalColor, Qt::SolidPattern);
    brush.setTransform(painter->worldTransform().inverted());
    painter->setBrush(brush);
    switch (m_itemShape) {
        case RECTANGLE_SHAPE:
            painter->drawRect(m_rect);
            break;
        case ELLIPSE_SHAPE:
            painter->drawEllipse(m_rect);
            break;
    }
    painter->restore();
}

void QGraphicsMovableItem::setHatching(bool hatching)
{
    if (hatching != m_hatching) {
        m_hatching = hatching;
        update();
    }
}

void QGraphicsMovableItem::setItemShape(ItemShape itemShape)
{
    if (itemShape != m_itemShape) {
        m_itemShape = itemShape;
        update();
    }
}

void QGraphicsMovableItem::setRect(QRectF rect)
{
    if (rect != m_rect) {
        prepareGeometryChange();
        m_rect = rect;
        update();
    }
}

void QGraphicsMovableItem::setSelectedColor(QColor selectedColor)
{
    if (selectedColor != m_selectedColor) {
        m_selectedColor = selectedColor;
        update();
    }
}

void QGraphicsMovableItem::setNormalColor(QColor normalColor)
{
    if (normalColor != m_normalColor) {
        m_normalColor = normalColor;
        update();
    }
}

void QGraphicsMovableItem::setDelegate(QGraphicsMovableItemDelegate* delegate)
{
    m_delegate = delegate;
}

void QGraphicsMovableItem::setId(int value)
{
    m_id = value;
}

void QGraphicsMovableItem::setShapeRotation(double shapeRotation)
{
    if (shapeRotation != m_shapeRotation) {
        m_shapeRotation = shapeRotation;
        emit shapeRotationChanged(shapeRotation);
        update();
    }
}

void QGraphicsMovableItem::takeModifiers(Qt::KeyboardModifiers modifiers)
{
    m_shiftDown = modifiers.testFlag(Qt::ShiftModifier);
    m_controlDown = modifiers.testFlag(Qt::ControlModifier);
    m_altDown = modifiers.testFlag(Qt::AltModifier);
}

void QGraphicsMovableItem::keyPressEvent(QKeyEvent* event)
{
    QGraphicsObject::keyPressEvent(event);
    switch (event->key()) {
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
        case Qt::Key_Minus:
            emit deleted(m_id);
            break;
        default:
            break;
    }
    event->accept();
}

void QGraphicsMovableItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsObject::mousePressEvent(event);
    m_pressed = true;
    m_dragging = false;
    takeModifiers(event->modifiers());
    emit selected(m_id);
    event->accept();
}

void QGraphicsMovableItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    // The standard handling moves the item with the flags of the previous event: the first move
    // after a press reaches the delegate as not dragging, so that a plain click never edits.
    QGraphicsObject::mouseMoveEvent(event);
    m_dragging = m_pressed;
    takeModifiers(event->modifiers());
    event->accept();
}

void QGraphicsMovableItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsObject::mouseReleaseEvent(event);
    m_pressed = false;
    m_dragging = false;
    takeModifiers(event->modifiers());
    if (event->button() == Qt::LeftButton) {
        emit placed(m_id);
    } else if (event->button() == Qt::RightButton) {
        emit deleted(m_id);
    }
    event->accept();
}

QVariant QGraphicsMovableItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change != ItemPositionChange || signalsBlocked() || !m_delegate) {
        return QGraphicsObject::itemChange(change, value);
    }
    const QPointF proposed = value.toPointF();
    const QPointF rounded(std::round(proposed.x()), std::round(proposed.y()));
    // Sub-millimetre jitter of the mouse never reaches the delegate.
    if (differs(rounded, m_lastPosition)) {
        m_lastPosition = m_delegate->itemMoved(m_id, proposed, m_dragging, m_shiftDown,
                                               m_controlDown, m_altDown);
    }
    return m_lastPosition;
}
