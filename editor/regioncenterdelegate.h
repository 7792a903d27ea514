#ifndef REGIONCENTERDELEGATE_H
#define REGIONCENTERDELEGATE_H

#include <QPoint>

#include "editor/regiondelegate.h"

/// Drags the whole region by a handle kept `centerOffset` away from the region's centre; with
/// Alt held the handle moves alone and the offset changes instead.
class RegionCenterDelegate : public RegionDelegate
{
    Q_OBJECT
    Q_PROPERTY(
        QPoint centerOffset READ centerOffset WRITE setCenterOffset NOTIFY centerOffsetChanged)

public:
    using RegionDelegate::RegionDelegate;

    /// Region centre minus handle position, millimetres.
    QPoint centerOffset() const { return m_centerOffset; }

public slots:
    void setCenterOffset(QPoint centerOffset);

signals:
    void centerOffsetChanged(QPoint centerOffset);

protected:
    QPointF moveSnapped(RegionObject& region, int id, QPointF position, bool dragging,
                        bool alt) override;

private:
    QPoint m_centerOffset{100, 0};
};

#endif
