#ifndef AREAITEMDELEGATE_H
#define AREAITEMDELEGATE_H

#include <QStyledItemDelegate>

/// Paints the state colour cell and the preview cell of the area table.
class AreaItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

#endif
