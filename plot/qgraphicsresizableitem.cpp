#include "plot/qgraphicsresizableitem.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kHandleCount = 4;
// The corner handles are 10 x 10 pixels at every zoom.
const QRectF kHandleRect(-5, -5, 10, 10);

// Top-left, top-right, bottom-right, bottom-left, in this order, whatever the signs of the
// width and height.
QPolygonF corners(const QRectF& rect)
{
    return QPolygonF(QVector<QPointF>{rect.topLeft(), QPointF(rect.x() + rect.width(), rect.y()),
                                      QPointF(rect.x() + rect.width(), rect.y() + rect.height()),
                                      QPointF(rect.x(), rect.y() + rect.height())});
}

}  // namespace

QGraphicsResizableItem::QGraphicsResizableItem(QGraphicsItem* parent)
    : QGraphicsObject(parent)
{
    for (int i = 0; i < kHandleCount; ++i) {
        auto* handle = new QGraphicsMovableItem(kHandleRect, this);
        handle->setFlag(ItemIgnoresTransformations);
        handle->setPos(0, 0);
        handle->setDelegate(this);
        handle->setId(i);
        handle->setNormalColor(m_handleColor);
        handle->setSelectedColor(m_handleColor);
        handle->setItemShape(m_handleShape);
        m_handles.append(handle);
        m_outline.append(QPointF(0, 0));
    }
}

QGraphicsResizableItem::~QGraphicsResizableItem()
{
    // The handles call back into this item; they go before it is half destroyed.
    qDeleteAll(m_handles);
}

QRectF QGraphicsResizableItem::outlineBounds() const
{
    return m_outline.boundingRect();
}

QPolygonF QGraphicsResizableItem::polygon() const
{
    if (m_itemShape == POLYGON_SHAPE) {
        return m_outline;
    }
    return QPolygonF(outlineBounds());
}

QRectF QGraphicsResizableItem::boundingRect() const
{
    // Room for the corner handles, which stand on the outline.
    const QRectF bounds = outlineBounds();
    return QRectF(bounds.x() - 5, bounds.y() - 5, bounds.width() + 15, bounds.height() + 15);
}

QPainterPath QGraphicsResizableItem::shape() const
{
    QPainterPath path;
    switch (m_itemShape) {
        case RECTANGLE_SHAPE:
            path.addRect(outlineBounds());
            break;
        case ELLIPSE_SHAPE:
            path.addEllipse(outlineBounds());
            break;
        case POLYGON_SHAPE: {
            QPolygonF closed = m_outline;
            closed.append(m_outline.first());
            path.addPolygon(closed);
            break;
        }
    }
    return path;
}

void QGraphicsResizableItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setPen(Qt::NoPen);
    painter->setBrush(QBrush(m_color, Qt::SolidPattern));
    switch (m_itemShape) {
        case RECTANGLE_SHAPE:
            painter->drawRect(outlineBounds());
            break;
        case ELLIPSE_SHAPE:
            painter->drawEllipse(outlineBounds());
            break;
        case POLYGON_SHAPE:
            painter->drawPolygon(m_outline, Qt::OddEvenFill);
            break;
    }
}

QPointF QGraphicsResizableItem::itemMoved(int id, QPointF position, bool, bool, bool, bool)
{
    const QPointF clamped(
        std::max(m_bounds.left(), std::min(m_bounds.left() + m_bounds.width(), position.x())),
        std::max(m_bounds.top(), std::min(m_bounds.top() + m_bounds.height(), position.y())));
    itemMoved(id, clamped);
    return clamped;
}

void QGraphicsResizableItem::itemMoved(int id, const QPointF& point)
{
    if (m_itemShape == POLYGON_SHAPE) {
        QPolygonF outline = m_outline;
        if (id >= 0 && id < outline.size()) {
            outline[id] = point;
        }
        setOutline(outline);
        return;
    }
    QRectF rect = outlineBounds();
    switch (id) {
        case 0:
            rect.setTopLeft(point);
            break;
        case 1:
            rect.setTopRight(point);
            break;
        case 2:
            rect.setBottomRight(point);
            break;
        case 3:
            rect.setBottomLeft(point);
            break;
        default:
            break;
    }
    setOutline(corners(rect));
}

void QGraphicsResizableItem::setOutline(const QPolygonF& outline)
{
    prepareGeometryChange();
    m_outline = outline;
    updateHandles();
    update();
    emit shapeChanged();
}

void QGraphicsResizableItem::setColor(const QColor& color)
{
    if (color != m_color) {
        m_color = color;
        update();
    }
}

void QGraphicsResizableItem::setHandlesVisible(bool visible)
{
    for (QGraphicsMovableItem* handle : qAsConst(m_handles)) {
        handle->setVisible(visible);
    }
}

void QGraphicsResizableItem::setItemShape(ItemShape shape)
{
    if (shape == m_itemShape) {
        return;
    }
    m_itemShape = shape;
    // A quadrilateral keeps its vertices; a rectangle or an ellipse is its bounding box.
    setOutline(shape == POLYGON_SHAPE ? m_outline : corners(outlineBounds()));
}

void QGraphicsResizableItem::setRect(const QRectF& rect)
{
    if (rect == m_bounds) {
        return;
    }
    m_bounds = rect;
    setOutline(QPolygonF(QVector<QPointF>(kHandleCount, QPointF(0, 0))));
}

void QGraphicsResizableItem::updateHandles()
{
    for (int i = 0; i < m_handles.size() && i < m_outline.size(); ++i) {
        QGraphicsMovableItem* handle = m_handles.at(i);
        const QPointF vertex = m_outline.at(i);
        if (std::abs(handle->pos().x() - vertex.x()) <= 1e-12 &&
            std::abs(handle->pos().y() - vertex.y()) <= 1e-12) {
            continue;
        }
        // Without the flag the move skips the handle's itemChange, and so this delegate.
        handle->setFlag(ItemSendsScenePositionChanges, false);
        handle->setId(i);
        handle->setPos(vertex);
        handle->setFlag(ItemSendsScenePositionChanges, true);
    }
}
