#include "editor/regionpathview.h"

#include <QBrush>
#include <QGraphicsEffect>
#include <QPainter>
#include <QPen>
#include <cmath>

namespace {

// Inactive regions let the active one and the live scan show through.
constexpr int kInactiveAlpha = 100;
constexpr int kDecorationDarkness = 150;

}  // namespace

RegionPathView::RegionPathView(QGraphicsItem* parent)
    : QGraphicsSelectablePathItem(parent)
{}

void RegionPathView::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                           QWidget* widget)
{
    QGraphicsSelectablePathItem::paint(painter, option, widget);
    if (!m_decorationActive) {
        return;
    }
    // The pattern is undone from the world transform, so that the view's zoom never reaches
    // it: the hatch lines keep their spacing on screen.
    QBrush brush(m_decorationColor, m_decorationStyle);
    brush.setTransform(QTransform::fromScale(m_decorationScale, m_decorationScale) *
                       painter->worldTransform().inverted());
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(brush);
    painter->drawPath(path());
    painter->restore();
}

void RegionPathView::setRegion(AbstractRegionObject* region)
{
    if (region == m_region) {
        return;
    }
    if (m_region) {
        disconnect(m_region, nullptr, this, nullptr);
    }
    m_region = region;
    if (m_region) {
        connect(m_region, &AbstractRegionObject::regionChanged, this, &RegionPathView::updatePath);
        updatePath();
    }
}

void RegionPathView::setActive(bool active)
{
    if (active == m_active) {
        return;
    }
    m_active = active;
    updatePath();
    emit activeChanged(m_active);
}

void RegionPathView::setDecorationStyle(Qt::BrushStyle decorationStyle)
{
    if (decorationStyle != m_decorationStyle) {
        m_decorationStyle = decorationStyle;
        update();
        emit decorationStyleChanged(m_decorationStyle);
    }
}

void RegionPathView::setDecorationScale(double decorationScale)
{
    const double tolerance =
        1e-12 * std::max(std::abs(decorationScale), std::abs(m_decorationScale));
    if (std::abs(decorationScale - m_decorationScale) > tolerance) {
        m_decorationScale = decorationScale;
        update();
        emit decorationScaleChanged(m_decorationScale);
    }
}

void RegionPathView::setDecorationActive(bool decorationActive)
{
    if (decorationActive != m_decorationActive) {
        m_decorationActive = decorationActive;
        update();
        emit decorationActiveChanged(m_decorationActive);
    }
}

void RegionPathView::setDecorationColor(const QColor& decorationColor)
{
    if (decorationColor != m_decorationColor) {
        m_decorationColor = decorationColor;
        update();
        emit decorationColorChanged(m_decorationColor);
    }
}

void RegionPathView::updatePath()
{
    if (!m_region) {
        return;
    }
    QColor colour = m_region->color();
    if (m_active) {
        QPen pen(Qt::black);
        pen.setCosmetic(true);
        setPen(pen);
    } else {
        setPen(Qt::NoPen);
        colour.setAlpha(kInactiveAlpha);
        setGraphicsEffect(nullptr);
    }
    setBrush(QBrush(colour, Qt::SolidPattern));
    setDecorationColor(m_region->color().darker(kDecorationDarkness));
    setDecorationStyle(Qt::BDiagPattern);
    setDecorationActive(m_region->isExcludedDependent());
    setPath(m_region->path());
    update();
}
