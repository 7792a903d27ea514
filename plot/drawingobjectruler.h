#ifndef DRAWINGOBJECTRULER_H
#define DRAWINGOBJECTRULER_H

#include <QGraphicsItemGroup>
#include <QGraphicsLineItem>
#include <QGraphicsTextItem>

#include "plot/drawingobject.h"

/// Measures a distance: a line from the press point with its length in metres at its middle;
/// the measurement stays on the plot after the release until cancelled or replaced.
class DrawingObjectRuler : public DrawingObject
{
    Q_OBJECT

public:
    explicit DrawingObjectRuler(QObject* parent = nullptr);
    ~DrawingObjectRuler() override;

    void mouseMoved(const QPointF& point) override;
    void mouseReleased(const QPointF& point, Qt::MouseButton button) override;
    void cancel() override;
    QGraphicsItem* graphicsItem() override { return &m_group; }

    /// The shown line and its label, for whoever needs to read the measurement back.
    const QGraphicsLineItem& lineItem() const { return m_line; }
    const QGraphicsTextItem& labelItem() const { return m_label; }

    /// The label of a measured line of millimetres: its length in metres with three decimals.
    static QString lengthLabel(const QLineF& line);

signals:
    void onLineDrawn(QPointF startPt, QPointF endPt);

private:
    QGraphicsItemGroup m_group;
    QGraphicsLineItem m_line;
    QGraphicsTextItem m_label;
};

#endif
