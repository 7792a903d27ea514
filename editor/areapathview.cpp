#include "editor/areapathview.h"

#include <QBrush>
#include <QGraphicsPathItem>
#include <QPen>

#include "areas/areaobject.h"

namespace {

// Inactive layers let the active one and the live scan show through.
constexpr int kInactiveAlpha = 100;

}  // namespace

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
    if (m_area) {
        connect(m_area, &AreaObject::areachanged, this, &AreaPathView::updateRegionItems);
        updateRegionItems();
    }
}

void AreaPathView::setActive(bool state)
{
    m_active = state;
    for (int i = 0; i < m_regionItems.size(); ++i) {
        drawRegion(i);
    }
}

void AreaPathView::updateRegionItems()
{
    const int regions = m_area ? m_area->size() : 0;
    while (m_regionItems.size() < regions) {
        m_regionItems.append(new QGraphicsPathItem(this));
    }
    while (m_regionItems.size() > regions) {
        delete m_regionItems.takeLast();
    }
    for (int i = 0; i < m_regionItems.size(); ++i) {
        drawRegion(i);
    }
}

void AreaPathView::drawRegion(int index)
{
    QGraphicsPathItem* item = m_regionItems.at(index);
    if (!m_area || index >= m_area->size()) {
        return;
    }
    const AbstractRegionObject* region = m_area->at(index).data();
    QColor colour = region->color();
    if (m_active) {
        QPen pen(Qt::black);
        pen.setCosmetic(true);
        item->setPen(pen);
    } else {
        item->setPen(Qt::NoPen);
        colour.setAlpha(kInactiveAlpha);
    }
    item->setBrush(QBrush(colour, Qt::SolidPattern));
    item->setPath(region->path());
}
