#ifndef SCENE_H
#define SCENE_H

#include <QColor>
#include <QGraphicsScene>
#include <QPointer>
#include <QVector>

#include "plot/drawingobject.h"

class QPen;

/// The plot's scene, in millimetres with the sensor at the origin (x forward, y to the left).
/// Paints the sensor field, the area range, the blind zone, the grids, the axes and the
/// outline behind every item, and passes mouse input on to the enabled drawing tools.
class Scene : public QGraphicsScene
{
    Q_OBJECT
    Q_PROPERTY(QColor originLineColor READ originLineColor WRITE setOriginLineColor)
    Q_PROPERTY(QColor gridLineColor READ gridLineColor WRITE setGridLineColor)
    Q_PROPERTY(QColor sensorFieldColor READ sensorFieldColor WRITE setSensorFieldColor)
    Q_PROPERTY(QColor sensorAreaColor READ sensorAreaColor WRITE setSensorAreaColor)

public:
    explicit Scene(QObject* parent = nullptr);
    /// Takes the registered tools' items out first: they belong to the tools, not the scene.
    ~Scene() override;

    /// Ranges in millimetres, opening and rotation in degrees.
    void setRanges(double sensorMaxRange, double areaMaxRange, double areaMinRange,
                   double sensorOpening, double sensorRotation);

    double sensorMaxRange() const { return m_sensorMaxRange; }
    double areaMinRange() const { return m_areaMinRange; }
    double areaMaxRange() const { return m_areaMaxRange; }
    double sensorOpening() const { return m_sensorOpening; }
    double sensorRotation() const { return m_sensorRotation; }

    QColor originLineColor() const { return m_originLineColor; }
    QColor gridLineColor() const { return m_gridLineColor; }
    QColor sensorFieldColor() const { return m_sensorFieldColor; }
    QColor sensorAreaColor() const { return m_sensorAreaColor; }
    void setOriginLineColor(const QColor& color);
    void setGridLineColor(const QColor& color);
    void setSensorFieldColor(const QColor& color);
    void setSensorAreaColor(const QColor& color);

    /// Puts the tool's item into the scene and passes it mouse input while it is enabled.
    /// Null tools, tools without an item and tools already registered are ignored.
    void addDrawingObject(DrawingObject* object);
    /// Takes the tool's item out of the scene without deleting it.
    void removeDrawingObject(DrawingObject* object);
    /// The registered tools that still exist, in registration order.
    QVector<DrawingObject*> drawingObjects() const;

signals:
    /// After every background paint: the painted grid rectangle, its finest cell and where the
    /// rectangle starts within a cell.
    void gridUpdated(QRectF rect, double cellWidth, double left, double top);
    void mousePressed(QPointF pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void mouseReleased(QPointF pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void mouseMoved(QPointF pos, Qt::KeyboardModifiers modifiers);

protected:
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void backgroundChanged();
    void drawField(QPainter* painter);
    void drawGrid(QPainter* painter, const QRectF& grid, const QPen& pen, double cell,
                  const QRectF& exposed);
    void setColor(QColor& field, const QColor& color);

    double m_sensorMaxRange = 0.0;
    double m_areaMinRange = 0.0;
    double m_areaMaxRange = 0.0;
    double m_sensorOpening = 0.0;
    QColor m_originLineColor = QColor(50, 50, 50);
    QColor m_gridLineColor = QColor(200, 200, 200);
    QColor m_sensorFieldColor = QColor(240, 240, 240);
    QColor m_sensorAreaColor = QColor(Qt::white);
    double m_sensorRotation = 0.0;
    /// Not owned; guarded, since a tool may be destroyed while still registered.
    QVector<QPointer<DrawingObject>> m_drawingObjects;
};

#endif
