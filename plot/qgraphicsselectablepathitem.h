#ifndef QGRAPHICSSELECTABLEPATHITEM_H
#define QGRAPHICSSELECTABLEPATHITEM_H

#include <QGraphicsPathItem>
#include <QObject>

/// A path item that reports a click. Only a selectable or movable item receives presses, so
/// only subclasses that set one of those flags ever report one.
class QGraphicsSelectablePathItem : public QObject, public QGraphicsPathItem
{
    Q_OBJECT

public:
    explicit QGraphicsSelectablePathItem(QGraphicsItem* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    bool m_pressed = false;
};

#endif
