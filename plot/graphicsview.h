#ifndef GRAPHICSVIEW_H
#define GRAPHICSVIEW_H

#include <QColor>
#include <QGraphicsView>
#include <QPoint>
#include <QPointer>
#include <QTimer>

#include "plot/graphicsruler.h"

/// Shows the plot's scene with the sensor's forward axis up and its left to the left, owns the
/// zoom, reports clicks, drags and right-button rectangles in scene millimetres, frames itself
/// with two rulers and counts its repaints once a second.
class GraphicsView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit GraphicsView(QWidget* parent = nullptr);
    ~GraphicsView() override;

    /// Sets the magnification m (pixels per millimetre), keeping the orientation; never leaves
    /// the scene smaller than the fitted size. Values that are not finite and positive keep
    /// the current magnification.
    void setZoom(double m);
    /// Sets the magnification level / 1000.
    void setZoomLevel(int level);
    /// Fits the whole scene rectangle into the view.
    void zoomFit();
    /// The magnification in thousandths, as stored and shown.
    int zoomLevel() const;
    /// The magnification m in pixels per millimetre.
    double scaleFactor() const;
    /// The scene's extent over the shown extent along the view's shorter side: above 1 the view
    /// shows less than the whole scene.
    double fitRatio() const;
    /// Feeds both rulers the sensor's position and the scale of the visible part of the scene.
    void updateRulers();
    /// One zoom step in or out about the point under the mouse, unless it would pass
    /// `zoomInLimit` or zoom out beyond the fitted size; the rulers follow in either case.
    /// Returns whether the view zoomed (nothing is emitted: the caller reports the new level).
    bool zoomStep(bool zoomIn, double zoomInLimit);

    GraphicsRuler* horizontalRuler() const { return m_horizontalRuler; }
    /// The square between the two rulers, with an empty box layout for a small control.
    QWidget* rulerCorner() const { return m_cornerWidget; }
    GraphicsRuler* verticalRuler() const { return m_verticalRuler; }

signals:
    void zoomChanged(int zoom);
    /// A click: a release that ended a press without dragging, while no item held the mouse.
    void mouseReleased(QPointF point);
    /// A right-button release: the release point first, then the press point.
    void mouseReleased2(QPointF p1, QPointF p2, Qt::MouseButton button);
    void mouseMoved(QPointF point);
    /// A pointer move while dragging farther than a click.
    void plotMoved(QPointF point);
    void resized();
    void error(const QString& header, const QString& message);
    void warning(const QString& header, const QString& message);
    void information(const QString& header, const QString& message);
    void performance(const QString& id, bool value);
    void performance(const QString& id, qlonglong value);
    void performance(const QString& id);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private slots:
    void updateFPS();

private:
    /// Mirror of the scene's y axis, magnification m, then the view rotation.
    QTransform viewTransform(double m) const;
    bool itemGrabsMouse() const;

    bool m_pressed = false;
    bool m_moved = false;
    QColor m_backgroundColor = QColor(Qt::white);
    int m_rotation = -90;
    QPoint m_pressPosition;
    int m_frameCount = 0;
    QTimer m_fpsTimer;
    QPointer<QWidget> m_cornerWidget;
    QPointer<GraphicsRuler> m_horizontalRuler;
    QPointer<GraphicsRuler> m_verticalRuler;
};

#endif
