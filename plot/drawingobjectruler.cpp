#include "plot/drawingobjectruler.h"

#include <QFont>
#include <QPen>

DrawingObjectRuler::DrawingObjectRuler(QObject* parent)
    : DrawingObject(parent)
{
    QPen pen(Qt::blue);
    pen.setCosmetic(true);
    m_line.setPen(pen);

    m_label.setDefaultTextColor(Qt::magenta);
    QFont font = m_label.font();
    font.setPointSize(12);
    m_label.setFont(font);
    // The label stays upright and readable whatever the zoom, rotation or flip of the view.
    m_label.setFlag(QGraphicsItem::ItemIgnoresTransformations);

    m_group.addToGroup(&m_line);
    m_group.addToGroup(&m_label);
}

DrawingObjectRuler::~DrawingObjectRuler()
{
    // The group would delete its children, which are members and go on their own.
    m_group.removeFromGroup(&m_label);
    m_group.removeFromGroup(&m_line);
}

QString DrawingObjectRuler::lengthLabel(const QLineF& line)
{
    return QStringLiteral("%1m").arg(line.length() / 1000.0, 0, 'f', 3);
}

void DrawingObjectRuler::mouseMoved(const QPointF& point)
{
    if (!m_drawing) {
        return;
    }
    const QLineF line(m_startPoint, point);
    m_line.setLine(line);
    m_label.setPlainText(lengthLabel(line));
    m_label.setPos(line.center());
}

void DrawingObjectRuler::mouseReleased(const QPointF& point, Qt::MouseButton button)
{
    Q_UNUSED(button)
    if (m_drawing && leftStartPoint(point)) {
        m_drawing = false;
        emit onLineDrawn(m_startPoint, point);
        emit onDrawingReady(m_startPoint, point);
    }
    m_drawing = false;
}

void DrawingObjectRuler::cancel()
{
    m_line.setLine(QLineF());
    m_label.setPlainText(QString());
    m_drawing = false;
}
