#include "editor/regionsectioncontrol.h"

#include "editor/regionsectionsdelegate.h"

RegionSectionControl::RegionSectionControl(QGraphicsItem* parent)
    : RegionHandleControl(new RegionSectionsDelegate, parent)
{}

void RegionSectionControl::removeControls(const QRectF& rectangle)
{
    RegionObject* target = region();
    if (!target) {
        return;
    }
    // Positions are taken first: removing a boundary shifts the later ones onto the earlier
    // handles, and a walk over the live handles would skip every second contained boundary.
    const QVector<QPointF> positions = shownPositions();
    target->beginUpdate();
    for (const QPointF& position : positions) {
        if (rectangle.contains(position)) {
            target->removeSectionAt(position.toPoint());
        }
    }
    target->endUpdate();
}

int RegionSectionControl::entryCount(const RegionObject& region) const
{
    return region.sectionCount();
}

QPointF RegionSectionControl::entryAt(const RegionObject& region, int index) const
{
    return region.sectionAt(index);
}

QRectF RegionSectionControl::handleRect(const RegionObject&) const
{
    return kBarRect;
}

QString RegionSectionControl::toolTipAt(const RegionObject& region, int index) const
{
    if (index == 0 && region.sectionCount() < region.maxSections()) {
        return QStringLiteral("+");
    }
    return RegionHandleControl::toolTipAt(region, index);
}

void RegionSectionControl::removeEntry(RegionObject& region, int index)
{
    region.removeSection(index);
}

void RegionSectionControl::placedEdit(RegionObject& region)
{
    region.sortSections();
}
