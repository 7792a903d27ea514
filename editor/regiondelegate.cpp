#include "editor/regiondelegate.h"

#include <cmath>

RegionDelegate::RegionDelegate(QObject* parent)
    : QObject(parent)
{}

QPointF RegionDelegate::itemMoved(int id, QPointF position, bool dragging, bool shift, bool control,
                                  bool alt)
{
    if (!m_region) {
        return position;
    }
    return moveSnapped(*m_region, id, snapped(position, shift, control), dragging, alt);
}

void RegionDelegate::setRegion(RegionObject* region)
{
    if (region == m_region) {
        return;
    }
    if (m_region) {
        disconnect(m_region, nullptr, this, nullptr);
    }
    m_region = region;
}

QPointF RegionDelegate::snapped(QPointF position, bool shift, bool control)
{
    double step = control ? 10.0 : 1.0;
    if (shift) {
        step *= 100.0;
    }
    return QPointF(std::floor(position.x() / step + 0.5) * step,
                   std::floor(position.y() / step + 0.5) * step);
}
