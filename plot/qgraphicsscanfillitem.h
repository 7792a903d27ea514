#ifndef QGRAPHICSSCANFILLITEM_H
#define QGRAPHICSSCANFILLITEM_H

#include <QGraphicsItem>
#include <QRectF>
#include <QVector>

class QGraphicsPathItem;
class QRegion;

/// Draws the live scan's polygon that a path item holds (its path, pen and brush), and repaints
/// of it only what a new scan changed. A scan's points lie on the same rays from the sensor
/// scan after scan, each at its new distance, so the polygon changes only between its old and
/// its new outline: a narrow band along the outline, where the whole polygon and the grid under
/// it would otherwise be repainted 40 times a second. The path item itself draws nothing.
class QGraphicsScanFillItem : public QGraphicsItem
{
public:
    /// Draws what `source` holds; `source` lives at least as long as this item.
    QGraphicsScanFillItem(QGraphicsPathItem* source, QGraphicsItem* parent = nullptr);

    /// The scan's points have become `points` (in this item's frame: the sensor at the origin,
    /// the polygon running from it through the points and back): repaints, in every view, where
    /// the polygon changed.
    void pointsChanged(const QVector<QPointF>& points);
    /// The polygon is gone: what it covered is repainted.
    void cleared();

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget = nullptr) override;

    /// The viewport pixels of each view to repaint for a move of the points from `before` to
    /// `after` (the same count), mapped through `toViewport`: for every run of steps in which
    /// a point moved, the box around the outline before and after, widened by `margin` pixels;
    /// within `clip` unless it is null.
    static QRegion changedRegion(const QVector<QPointF>& before, const QVector<QPointF>& after,
                                 const QTransform& toViewport, int margin,
                                 const QRect& clip = QRect());

    /// `boxes`, in the order they follow the outline, merged into a region of few rectangles,
    /// within `clip` unless it is null.
    static QRegion mergedRegion(const QVector<QRect>& boxes, const QRect& clip = QRect());

    /// The union of `rects`, made at once rather than one rectangle after another.
    static QRegion unitedRegion(const QVector<QRect>& rects);

private:
    /// Grows the bounds to take in `rect`.
    void takeIn(const QRectF& rect);

    QGraphicsPathItem* m_source;
    // Every polygon shown since the last clear lies within: the bounds only grow, so that a
    // scan asks the scene for no new geometry.
    QRectF m_bounds;
    // The points the drawn polygon was made of.
    QVector<QPointF> m_points;
};

#endif
