#include "editor/regioncenterdelegate.h"

void RegionCenterDelegate::setCenterOffset(QPoint centerOffset)
{
    if (centerOffset != m_centerOffset) {
        m_centerOffset = centerOffset;
        emit centerOffsetChanged(m_centerOffset);
    }
}

QPointF RegionCenterDelegate::moveSnapped(RegionObject& region, int, QPointF position, bool,
                                          bool alt)
{
    const QPoint handle = position.toPoint();
    if (alt) {
        setCenterOffset(region.center() - handle);
        return position;
    }
    region.setContinuousOperation(true);
    region.setCenter(handle + m_centerOffset);
    return QPointF(region.center() - m_centerOffset);
}
