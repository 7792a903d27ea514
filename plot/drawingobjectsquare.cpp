#include "plot/drawingobjectsquare.h"

#include <QPen>
#include <cmath>

DrawingObjectSquare::DrawingObjectSquare(QObject* parent)
    : DrawingObject(parent)
{
    QPen pen(Qt::black);
    pen.setCosmetic(true);
    m_rect.setPen(pen);
    m_rect.setBrush(Qt::NoBrush);
}

QRectF DrawingObjectSquare::normalizedRect(const QPointF& start, const QPointF& end)
{
    return QRectF(std::min(start.x(), end.x()), std::min(start.y(), end.y()),
                  std::abs(start.x() - end.x()), std::abs(start.y() - end.y()));
}

QVector<QPointF> DrawingObjectSquare::closedOutline(const QRectF& rect)
{
    const double x = rect.x();
    const double y = rect.y();
    const double w = rect.width();
    const double h = rect.height();
    return {QPointF(x, y), QPointF(x + w, y), QPointF(x + w, y + h), QPointF(x, y + h),
            QPointF(x, y)};
}

void DrawingObjectSquare::mouseMoved(const QPointF& point)
{
    if (m_drawing) {
        m_rect.setRect(normalizedRect(m_startPoint, point));
    }
}

void DrawingObjectSquare::mouseReleased(const QPointF& point, Qt::MouseButton button)
{
    Q_UNUSED(button)
    if (m_drawing && leftStartPoint(point)) {
        m_rect.setRect(QRectF());
        m_drawing = false;
        emit onSquareDrawn(closedOutline(normalizedRect(m_startPoint, point)));
        emit onDrawingReady(m_startPoint, point);
    }
    m_drawing = false;
}

void DrawingObjectSquare::cancel()
{
    m_rect.setRect(QRectF());
    m_drawing = false;
    emit onDrawingReady(QPointF(), QPointF());
}
