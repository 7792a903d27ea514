#include "editor/regionsectionsview.h"

#include <QGraphicsPathItem>
#include <QPen>

RegionSectionsView::RegionSectionsView(QGraphicsItem* parent)
    : QGraphicsItemGroup(parent)
{}

void RegionSectionsView::setRegion(RegionObject* region)
{
    if (region == m_region) {
        return;
    }
    if (m_region) {
        disconnect(m_region, nullptr, this, nullptr);
    }
    m_region = region;
    if (m_region) {
        connect(m_region, &AbstractRegionObject::regionChanged, this,
                &RegionSectionsView::updateSections);
    }
    updateSections();
}

void RegionSectionsView::updateSections()
{
    const RegionType* type = m_region ? m_region->regionType().data() : nullptr;
    // Lines of an earlier sectioned kind (or region) must not stay on a region without sections.
    const int count =
        type && (type->type() & RegionType::kSectionedBit) ? m_region->sectionCount() : 0;
    QPen pen(Qt::black);
    pen.setCosmetic(true);
    pen.setDashPattern({2, 5});
    for (int i = 0; i < count; ++i) {
        if (i == m_lines.size()) {
            auto* line = new QGraphicsPathItem;
            line->setPen(pen);
            line->setBrush(Qt::NoBrush);
            addToGroup(line);
            m_lines.append(line);
        }
        m_lines.at(i)->setPath(m_region->sectionPath(i));
        m_lines.at(i)->setVisible(true);
    }
    for (int i = count; i < m_lines.size(); ++i) {
        m_lines.at(i)->setVisible(false);
    }
}
