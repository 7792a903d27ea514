#include "editor/areapathview.h"

#include "areas/areaobject.h"

AreaPathView::AreaPathView(QGraphicsItem* parent)
    : AbstractAreaPathView(parent)
{}

AbstractAreaPathView::Factory AreaPathView::factory()
{
    return [](QGraphicsItem* parent) { return new AreaPathView(parent); };
}

void AreaPathView::setArea(AreaObject* area)
{
    if (area == m_area) {
        return;
    }
    if (m_area) {
        disconnect(m_area, nullptr, this, nullptr);
    }
    qDeleteAll(m_regionItems);
    m_regionItems.clear();
    m_area = area;
    if (!m_area) {
        return;
    }
    connect(m_area, &AreaObject::areachanged, this, &AreaPathView::updateRegionItems);
    for (int i = 0; i < m_area->size(); ++i) {
        appendRegionItem();
    }
}

void AreaPathView::setActive(bool state)
{
    m_active = state;
    for (RegionPathView* item : qAsConst(m_regionItems)) {
        item->setActive(state);
    }
}

void AreaPathView::updateRegionItems()
{
    const int regions = m_area ? m_area->size() : 0;
    while (m_regionItems.size() < regions) {
        appendRegionItem();
    }
    while (m_regionItems.size() > regions) {
        // The area may be telling its regions' own views about the change right now: the
        // drawing goes at once, the item once the signal is over.
        RegionPathView* item = m_regionItems.takeLast();
        item->setRegion(nullptr);
        item->hide();
        item->deleteLater();
    }
}

void AreaPathView::appendRegionItem()
{
    auto* item = new RegionPathView(this);
    item->setActive(m_active);
    item->setRegion(m_area->at(m_regionItems.size()).data());
    m_regionItems.append(item);
}
