#include "plot/drawingobject.h"

#include <cmath>

namespace {

// A release this close to the press is a click, not a drag; the tools then draw nothing.
constexpr double kSamePointTolerance = 1e-12;

}  // namespace

DrawingObject::DrawingObject(QObject* parent)
    : QObject(parent)
{}

void DrawingObject::mousePressed(const QPointF& point, Qt::MouseButton button)
{
    if (button != Qt::LeftButton) {
        return;
    }
    m_drawing = true;
    m_startPoint = point;
}

void DrawingObject::setEnabled(bool value)
{
    m_enabled = value;
    emit onEnabledChanged(value);
}

bool DrawingObject::leftStartPoint(const QPointF& point) const
{
    return std::abs(point.x() - m_startPoint.x()) > kSamePointTolerance ||
           std::abs(point.y() - m_startPoint.y()) > kSamePointTolerance;
}
