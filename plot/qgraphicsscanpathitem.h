#ifndef QGRAPHICSSCANPATHITEM_H
#define QGRAPHICSSCANPATHITEM_H

#include <QGraphicsPathItem>

/// The live scan's polygon: a path item whose bounds come from the path's points and the pen's
/// width, not from stroking the whole outline as the standard item does for any pen wider than
/// nothing. The path changes with every scan, 40 times a second, and the stroke of several
/// hundred segments cost more than drawing them.
class QGraphicsScanPathItem : public QGraphicsPathItem
{
public:
    explicit QGraphicsScanPathItem(QGraphicsItem* parent = nullptr);

    QRectF boundingRect() const override;
};

#endif
