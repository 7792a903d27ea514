#ifndef MEASUREMENTPLOT_H
#define MEASUREMENTPLOT_H

#include <QGraphicsItemGroup>
#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QVector>

class QGraphicsLineGroup;
class QGraphicsPathItem;
class QGraphicsPointGroup;
class QGraphicsScanFillItem;

/// One series of the live scan in the sensor frame: the polygon of the free space the sensor
/// sees (sensor, then every point, back to the sensor), or dots with rays from the sensor.
/// Only the parts shown are updated, and all of them in place.
class MeasurementPlot : public QGraphicsItemGroup
{
public:
    explicit MeasurementPlot(QGraphicsItem* parent = nullptr);

    /// Outline of the polygon, dots and rays.
    void setLineColor(const QColor& color);
    /// Fill of the polygon.
    void setFillColor(const QColor& color);
    void setPathVisible(bool visible);
    void setLinesVisible(bool visible);
    void setPointsVisible(bool visible);
    /// A hidden part keeps its last picture until a scan arrives while it is shown.
    void setPoints(const QVector<QPointF>& points);
    void clear();

    QGraphicsPathItem* pathItem() const { return m_path; }
    QGraphicsLineGroup* lineGroup() const { return m_lines; }
    QGraphicsPointGroup* pointGroup() const { return m_points; }

    double sensorRotation() const { return m_rotation; }
    void setSensorRotation(double rotation) { m_rotation = rotation; }
    bool isFlipped() const { return m_flipped; }
    void setFlipped(bool flipped) { m_flipped = flipped; }

private:
    QGraphicsLineGroup* m_lines;
    QGraphicsPointGroup* m_points;
    // Holds the polygon, its pen and its brush; `m_fill` draws them.
    QGraphicsPathItem* m_path;
    QGraphicsScanFillItem* m_fill;
    /// Two paths taken in turn: the one the item does not hold is rebuilt without a new
    /// allocation, while a single path shared with the item would be copied on every scan.
    QPainterPath m_paths[2];
    int m_nextPath = 0;
    /// The polygon's corners, laid out for the path in one go: appending them point by point
    /// checks and invalidates the path with each, twice as slow as laying them out.
    QPolygonF m_corners;
    double m_rotation = 0.0;
    bool m_flipped = false;
};

#endif
