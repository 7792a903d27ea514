#ifndef QGRAPHICSPOINTGROUP_H
#define QGRAPHICSPOINTGROUP_H

#include <QColor>
#include <QGraphicsItemGroup>
#include <QPointF>
#include <QVector>

class QGraphicsPointIem;

/// A series of dots, one per point, in the group's own coordinates. The dots are a pool: a new
/// series moves the dots already made, creates only the missing ones and hides the rest, so a
/// live scan does not create items scan after scan.
class QGraphicsPointGroup : public QGraphicsItemGroup
{
public:
    explicit QGraphicsPointGroup(QGraphicsItem* parent = nullptr);

    void setPoints(const QVector<QPointF>& points);
    /// Given to every dot, and to dots made later.
    void setColor(const QColor& color);
    QColor color() const { return m_color; }

private:
    QColor m_color;
    /// The dots in the order they serve the points; children of the group.
    QVector<QGraphicsPointIem*> m_items;
};

#endif
