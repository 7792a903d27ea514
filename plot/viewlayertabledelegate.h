#ifndef VIEWLAYERTABLEDELEGATE_H
#define VIEWLAYERTABLEDELEGATE_H

#include <QStyledItemDelegate>

/// Paints the picture cell of a layer: the area as the sensor holds it.
class ViewLayerTableDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

#endif
