#include "plot/variableareaplot.h"

#include <QBrush>
#include <QColor>
#include <QGraphicsItemGroup>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QPen>

#include "plot/cosmeticlineitem.h"

namespace {

// Above the live scan and the areas.
constexpr double kZValue = 10.0;
// Millimetres: the marker is a square of this side centred on the tracked point.
constexpr double kMarkerSize = 6.0;

/// Widths in pixels whatever the zoom.
QPen cosmeticPen(const char* colour, int width)
{
    QPen pen{QColor(QLatin1String(colour))};
    pen.setCosmetic(true);
    pen.setWidth(width);
    return pen;
}

}  // namespace

VariableAreaPlot::VariableAreaPlot(QObject* parent)
    : QObject(parent)
    , m_group(new QGraphicsItemGroup)
{
    m_group->setZValue(kZValue);
    // Created in this order so that the marker lies on top of the lines.
    m_ray = new CosmeticLineItem(m_group);
    m_positionLine = new CosmeticLineItem(m_group);
    m_offsetLine = new CosmeticLineItem(m_group);
    m_marker = new QGraphicsRectItem(m_group);

    QPen markerPen = cosmeticPen("deeppink", 1);
    m_marker->setPen(markerPen);
    m_marker->setBrush(QBrush(QColor(QLatin1String("deeppink"))));
    m_ray->setPen(cosmeticPen("darkviolet", 2));
    m_positionLine->setPen(cosmeticPen("mediumslateblue", 3));
    m_offsetLine->setPen(cosmeticPen("mediumblue", 3));
}

VariableAreaPlot::~VariableAreaPlot()
{
    // Nothing else deletes it: the plot takes registered items out of its scene when it goes.
    delete m_group;
}

void VariableAreaPlot::setParameter(const VariableAreaResponse& response)
{
    if (!m_ray->isVisible()) {
        return;
    }
    if (!response.present) {
        clear();
        return;
    }
    // The sensor frame, as the scan is drawn: the plot turns and mirrors the whole group. A
    // reply without geometry has no direction: its point stays at the sensor.
    const QPointF point = response.converter.totalSteps > 0
                              ? response.position(0.0, QPointF(0.0, 0.0), -1)
                              : QPointF(0.0, 0.0);
    const double half = kMarkerSize / 2.0;
    m_marker->setRect(point.x() - half, point.y() - half, kMarkerSize, kMarkerSize);
    m_ray->setLine(QLineF(QPointF(0.0, 0.0), point));
    const double position = response.linePosition;
    const double offsetPosition = double(response.linePosition) - response.lineOffset;
    m_positionLine->setLine(position, -m_maxRange, position, m_maxRange);
    m_offsetLine->setLine(offsetPosition, -m_maxRange, offsetPosition, m_maxRange);
}

void VariableAreaPlot::setVisible(bool visible)
{
    m_marker->setVisible(visible);
    m_ray->setVisible(visible);
    m_positionLine->setVisible(visible);
    m_offsetLine->setVisible(visible);
}

bool VariableAreaPlot::isVisible() const
{
    return m_ray->isVisible();
}

void VariableAreaPlot::clear()
{
    m_marker->setRect(QRectF(0.0, 0.0, 0.0, 0.0));
    m_ray->setLine(QLineF());
    m_positionLine->setLine(QLineF());
    m_offsetLine->setLine(QLineF());
}

void VariableAreaPlot::setActive(bool active)
{
    if (m_active == active) {
        return;
    }
    m_active = active;
    emit isActiveChanged(active);
}

void VariableAreaPlot::setMaxRange(double maxRange)
{
    if (m_maxRange == maxRange) {
        return;
    }
    m_maxRange = maxRange;
    emit maxRangeChanged(maxRange);
}
