#include "plot/measurementplot.h"

#include <QGraphicsPathItem>
#include <QPen>

#include "plot/qgraphicslinegroup.h"
#include "plot/qgraphicspointgroup.h"
#include "plot/qgraphicsscanfillitem.h"
#include "plot/qgraphicsscanpathitem.h"

MeasurementPlot::MeasurementPlot(QGraphicsItem* parent)
    : QGraphicsItemGroup(parent)
    , m_lines(new QGraphicsLineGroup(this))
    , m_points(new QGraphicsPointGroup(this))
    , m_path(new QGraphicsScanPathItem(this))
    , m_fill(new QGraphicsScanFillItem(m_path, this))
{
    m_lines->hide();
    m_points->hide();
    // The fill draws the path item's polygon, and repaints only where a scan changed it.
    m_path->setFlag(QGraphicsItem::ItemHasNoContents);
}

void MeasurementPlot::setLineColor(const QColor& color)
{
    m_points->setColor(color);
    m_lines->setColor(color);
    QPen pen(color);
    pen.setCosmetic(true);
    m_path->setPen(pen);
}

void MeasurementPlot::setFillColor(const QColor& color)
{
    m_path->setBrush(QBrush(color, Qt::SolidPattern));
}

void MeasurementPlot::setPathVisible(bool visible)
{
    m_path->setVisible(visible);
    m_fill->setVisible(visible);
}

void MeasurementPlot::setLinesVisible(bool visible)
{
    m_lines->setVisible(visible);
}

void MeasurementPlot::setPointsVisible(bool visible)
{
    m_points->setVisible(visible);
}

void MeasurementPlot::setPoints(const QVector<QPointF>& points)
{
    if (m_path->isVisible()) {
        // The same corners as drawing a line to each point would leave: a point on the one
        // before it adds no corner.
        const QPointF sensor(0, 0);
        m_corners.resize(0);
        m_corners.reserve(points.size() + 2);
        m_corners << sensor;
        for (const QPointF& point : points) {
            if (point != m_corners.constLast()) {
                m_corners << point;
            }
        }
        if (m_corners.constLast() != sensor) {
            m_corners << sensor;
        }
        QPainterPath& path = m_paths[m_nextPath];
        path.clear();
        path.reserve(m_corners.size());
        path.addPolygon(m_corners);
        m_path->setPath(path);
        m_nextPath = 1 - m_nextPath;
        m_fill->pointsChanged(points);
    }
    if (m_points->isVisible()) {
        m_points->setPoints(points);
    }
    if (m_lines->isVisible()) {
        m_lines->setLines(points);
    }
}

void MeasurementPlot::clear()
{
    m_path->setPath(QPainterPath());
    m_fill->cleared();
    m_points->setPoints(QVector<QPointF>());
    m_lines->setLines(QVector<QPointF>());
}
