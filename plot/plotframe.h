#ifndef PLOTFRAME_H
#define PLOTFRAME_H

#include <QFrame>
#include <QPixmap>
#include <QPointF>
#include <QPointer>

#include "plot/graphicsview.h"
#include "plot/scene.h"

class DrawingObject;

/// Holds the plot: the view and its scene. Keeps the plot's geometry (sensor range, area
/// ranges, field opening, sensor rotation and flip) and gives it to the scene, passes zoom
/// requests to the view and reports scene mouse events in the sensor frame.
class PlotFrame : public QFrame
{
    Q_OBJECT

public:
    explicit PlotFrame(QWidget* parent = nullptr);

    /// Null once gone; so are the scene and everything that needs them.
    GraphicsView* view() const { return m_view; }
    Scene* scene() const { return m_scene; }
    double sensorRotation() const { return m_sensorRotation; }
    bool isSensorFlipped() const { return m_sensorFlipped; }
    double sensorMaxRange() const { return m_sensorMaxRange; }
    double areaMaxRange() const { return m_areaMaxRange; }
    double areaMinRange() const { return m_areaMinRange; }
    int sensorOpening() const { return m_sensorOpening; }

    /// Puts a small control (the panel's maximise button) into the corner between the rulers.
    void setCornerWidget(QWidget* widget);
    /// The whole view, rulers included, as shown; empty without a view.
    QPixmap grab();
    void addDrawingObject(DrawingObject* object);
    void removeDrawingObject(DrawingObject* object);

public slots:
    /// Levels of 0 or less are ignored; without argument the smallest level, which the view
    /// widens to the fitted zoom.
    void setZoomLevel(int level = 1);
    /// Without a level (or 0 or less) one zoom step; otherwise that many thousandths more.
    void zoomIn(int level = -1);
    /// Without a level (or 0 or less) one zoom step; otherwise that many thousandths less.
    void zoomOut(int level = -1);
    void zoomFit();
    void plotzoomChanged(int level);
    void plotResized();
    void centerView(QPointF point);
    /// Hand dragging on (true) or no dragging at all, as while a drawing tool draws.
    void setDragMode(bool value);
    void setSelectionMode(bool value);
    void setSensorRotation(double sensorRotation);
    /// Both grids are always drawn.
    void setCartesianGridVisible(bool value);
    void setPolarGridVisible(bool value);
    /// A new scene square of twice the range, centred on the sensor, with the view re-centred.
    void setSensorMaxRange(int range);
    void setAreaMaxRange(int range);
    void setAreaMinRange(int range);
    void setSensorOpeneing(int opening);
    /// Only later mouse positions change: nothing drawn by the scene depends on the flip.
    void setSensorFlipped(bool sensorFlipped);

signals:
    /// Positions in the sensor frame.
    void sceneMousePressed(QPointF pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void sceneMouseReleased(QPointF pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void sceneMouseMoved(QPointF pos, Qt::KeyboardModifiers modifiers);
    /// The view's right-button drag: release point, then press point, in the scene frame.
    void graphicsMouseReleased(QPointF pt1, QPointF pt2, Qt::MouseButton button);
    void zoomChanged(int level);
    void error(const QString& header, const QString& message);
    void warning(const QString& header, const QString& message);
    void information(const QString& header, const QString& message);
    void performance(const QString& id, bool value);
    void performance(const QString& id, qlonglong value);
    void performance(const QString& id);

private:
    void zoomBy(bool zoomIn, int level);
    QPointF toSensorFrame(const QPointF& scenePoint) const;
    void updateRanges();

    QPointer<GraphicsView> m_view;
    QPointer<Scene> m_scene;
    double m_sensorMaxRange = 6000.0;
    double m_areaMaxRange = 5000.0;
    double m_areaMinRange = 0.0;
    int m_sensorOpening = 270;
    QColor m_backgroundColor = QColor(215, 215, 215);
    double m_sensorRotation = 0.0;
    bool m_sensorFlipped = false;
};

#endif
