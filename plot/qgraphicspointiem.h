#ifndef QGRAPHICSPOINTIEM_H
#define QGRAPHICSPOINTIEM_H

#include <QColor>
#include <QGraphicsItem>
#include <QPen>

/// One measured point: a round dot of a fixed size in screen pixels, whatever the zoom.
class QGraphicsPointIem : public QGraphicsItem
{
public:
    explicit QGraphicsPointIem(QGraphicsItem* parent = nullptr);

    /// Repaints only when the colour changes.
    void setColor(const QColor& color);
    QColor color() const { return m_color; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    /// Screen pixels across.
    float m_size = 4.0f;
    QPen m_pen;
    QColor m_color = QColor(0, 138, 255);
};

#endif
