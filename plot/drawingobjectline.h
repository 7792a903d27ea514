#ifndef DRAWINGOBJECTLINE_H
#define DRAWINGOBJECTLINE_H

#include <QGraphicsLineItem>

#include "plot/drawingobject.h"

/// Draws a straight line between the press and the release point.
class DrawingObjectLine : public DrawingObject
{
    Q_OBJECT

public:
    explicit DrawingObjectLine(QObject* parent = nullptr);

    void mouseMoved(const QPointF& point) override;
    void mouseReleased(const QPointF& point, Qt::MouseButton button) override;
    void cancel() override;
    QGraphicsItem* graphicsItem() override { return &m_line; }

signals:
    void onLineDrawn(QPointF startPt, QPointF endPt);

private:
    QGraphicsLineItem m_line;
};

#endif
