#ifndef GRAPHICSRULER_H
#define GRAPHICSRULER_H

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QString>
#include <QWidget>

#include "plot/rulerscale.h"

class QFontMetricsF;
class QPaintDevice;
class QPainter;

/// A ruler beside the plot view: where the sensor is, a scale in millimetres, centimetres or
/// metres at the current zoom, and a mark that follows the pointer. Fed by the view.
class GraphicsRuler : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double origin READ origin WRITE setOrigin)
    Q_PROPERTY(double rulerUnit READ rulerUnit WRITE setRulerUnit)
    Q_PROPERTY(double rulerZoom READ rulerZoom WRITE setRulerZoom)

public:
    enum RulerType
    {
        Horizontal = 0,
        Vertical = 1
    };
    Q_ENUM(RulerType)

    enum RulerSize
    {
        HorizontalHeight = 20,
        VerticalWidth = 20
    };
    Q_ENUM(RulerSize)

    explicit GraphicsRuler(RulerType rulerType, QWidget* parent = nullptr);

    RulerType rulerType() const { return m_rulerType; }
    /// The sensor's position along the ruler, in ruler pixels.
    double origin() const { return m_origin; }
    /// Millimetres per tick unit.
    double rulerUnit() const { return m_rulerUnit; }
    /// Pixels per millimetre.
    double rulerZoom() const { return m_rulerZoom; }
    int legendScale() const { return m_legendScale; }
    QString legendUnit() const { return m_legendUnit; }
    QPoint cursorPos() const { return m_cursorPos; }
    bool mouseTrack() const { return m_mouseTrack; }
    QColor tickColor() const { return m_tickColor; }
    QColor backgroundColor() const { return m_backgroundColor; }

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

public slots:
    void setOrigin(double origin);
    void setRulerUnit(double rulerUnit);
    void setRulerZoom(double rulerZoom);
    /// Takes a global position that lies 20 pixels up and left of the pointer (the view maps
    /// viewport positions through its own widget, whose viewport sits 20 pixels in).
    void setCursorPos(QPoint cursorPos);
    void setMouseTrack(bool track);
    void setLegendScale(int scale);
    void setTickColor(QColor color);
    void setBackgroundColor(QColor color);
    void setLegendUnit(QString text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    /// Ticks every `scaleMeter` tick units, from `startPosition` pixels off the outer edge.
    void drawScaleMeter(QPainter* painter, const QRectF& rect, double scaleMeter,
                        double startPosition);
    void drawTick(QPainter* painter, const QRectF& rect, double position, double startPosition);
    /// The widget's font, made small enough for labels `height` pixels high at most.
    QFont labelFont(double height, const QPaintDevice* device) const;
    /// The value a tick's label shows, in legend units.
    qint64 labelValue(const RulerTick& tick) const;
    void drawLabels(QPainter* painter, const QRectF& rect, const QVector<RulerTick>& ticks,
                    double step, double startPosition);
    /// Draws the tick's label unless it would run into one in `taken`, to which it is added.
    void drawLabel(QPainter* painter, const QRectF& rect, const RulerTick& tick,
                   const QFontMetricsF& metrics, double startPosition, QVector<RulerSpan>* taken);

    RulerType m_rulerType;
    double m_origin = 0.0;
    double m_rulerUnit = 1.0;
    double m_rulerZoom = 1.0;
    int m_legendScale = 1;
    QString m_legendUnit;
    QPoint m_cursorPos;
    bool m_mouseTrack = false;
    bool m_drawText = false;
    QColor m_tickColor = QColor(Qt::black);
    QColor m_backgroundColor = QColor(Qt::white);
};

#endif
