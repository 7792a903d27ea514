#ifndef QGRAPHICSLINEGROUP_H
#define QGRAPHICSLINEGROUP_H

#include <QColor>
#include <QGraphicsItemGroup>
#include <QPointF>
#include <QVector>

class QGraphicsLineItem;

/// A ray from the group's origin (the sensor) to each point, in the group's own coordinates,
/// so that every ray ends on its point however the plot orients the layer. The rays are a pool
/// like the dots of `QGraphicsPointGroup`.
class QGraphicsLineGroup : public QGraphicsItemGroup
{
public:
    explicit QGraphicsLineGroup(QGraphicsItem* parent = nullptr);

    void setLines(const QVector<QPointF>& points);
    /// Given to every ray as a cosmetic pen, and to rays made later.
    void setColor(const QColor& color);
    QColor color() const { return m_color; }

private:
    QPen rayPen() const;

    QColor m_color = QColor(Qt::green);
    QVector<QGraphicsLineItem*> m_items;
};

#endif
