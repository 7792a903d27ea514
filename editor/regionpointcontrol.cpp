#include "editor/regionpointcontrol.h"

#include "editor/regioncontrolsdelegate.h"

RegionPointControl::RegionPointControl(QGraphicsItem* parent)
    : RegionHandleControl(new RegionControlsDelegate, parent)
{}

void RegionPointControl::removeControls(const QRectF& rectangle)
{
    RegionObject* target = region();
    if (!target || !target->isPolygonType()) {
        return;
    }
    // Positions are taken first: every removal re-places the handles while the loop runs.
    const QVector<QPointF> positions = shownPositions();
    target->beginUpdate();
    for (int i = positions.size() - 1; i >= 0; --i) {
        if (rectangle.contains(positions.at(i))) {
            target->removeVertexAt(positions.at(i).toPoint());
        }
    }
    target->endUpdate();
}

int RegionPointControl::entryCount(const RegionObject& region) const
{
    return region.vertexCount();
}

QPointF RegionPointControl::entryAt(const RegionObject& region, int index) const
{
    return QPointF(region.pointAt(index));
}

QRectF RegionPointControl::handleRect(const RegionObject& region) const
{
    return (region.typeValue() & RegionType::kDependentBit) ? kBarRect : kSquareRect;
}

void RegionPointControl::removeEntry(RegionObject& region, int index)
{
    region.removeVertex(index);
}
