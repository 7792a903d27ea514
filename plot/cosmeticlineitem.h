#ifndef COSMETICLINEITEM_H
#define COSMETICLINEITEM_H

#include <QGraphicsLineItem>

/// A line item whose bounds come from the line's ends and the pen's width, not from stroking
/// the line as the standard item does for any pen wider than nothing. The variable area's
/// lines move with every scan, and the view asks for the bounds of each line it draws: the
/// stroke, made each time, cost more than the line. The pens of the plot's lines are cosmetic
/// and a few pixels wide, which the view's own margin around the bounds takes in.
class CosmeticLineItem : public QGraphicsLineItem
{
public:
    explicit CosmeticLineItem(QGraphicsItem* parent = nullptr);

    QRectF boundingRect() const override;
};

#endif
