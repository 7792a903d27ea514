#ifndef DRAWINGOBJECTSQUARE_H
#define DRAWINGOBJECTSQUARE_H

#include <QGraphicsRectItem>
#include <QVector>

#include "plot/drawingobject.h"

/// Draws an axis-aligned rectangle spanned by the press and the release point.
class DrawingObjectSquare : public DrawingObject
{
    Q_OBJECT

public:
    explicit DrawingObjectSquare(QObject* parent = nullptr);

    void mouseMoved(const QPointF& point) override;
    void mouseReleased(const QPointF& point, Qt::MouseButton button) override;
    void cancel() override;
    QGraphicsItem* graphicsItem() override { return &m_rect; }

    /// The rectangle between two corners, with its origin at the smaller x and y whatever the
    /// direction of the drag.
    static QRectF normalizedRect(const QPointF& start, const QPointF& end);
    /// The rectangle's corners as a closed outline: five points, the first one repeated.
    static QVector<QPointF> closedOutline(const QRectF& rect);

signals:
    void onSquareDrawn(QVector<QPointF> points);

private:
    QGraphicsRectItem m_rect;
};

#endif
