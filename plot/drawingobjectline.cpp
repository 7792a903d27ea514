#include "plot/drawingobjectline.h"

#include <QPen>

DrawingObjectLine::DrawingObjectLine(QObject* parent)
    : DrawingObject(parent)
{
    QPen pen(Qt::black);
    pen.setCosmetic(true);
    m_line.setPen(pen);
}

void DrawingObjectLine::mouseMoved(const QPointF& point)
{
    if (m_drawing) {
        m_line.setLine(QLineF(m_startPoint, point));
    }
}

void DrawingObjectLine::mouseReleased(const QPointF& point, Qt::MouseButton button)
{
    Q_UNUSED(button)
    if (m_drawing && leftStartPoint(point)) {
        m_line.setLine(QLineF());
        m_drawing = false;
        emit onLineDrawn(m_startPoint, point);
        emit onDrawingReady(m_startPoint, point);
    }
    m_drawing = false;
}

void DrawingObjectLine::cancel()
{
    m_line.setLine(QLineF());
    m_drawing = false;
    emit onDrawingReady(QPointF(), QPointF());
}
