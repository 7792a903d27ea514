#ifndef ROWHEIGHTDELEGATE_H
#define ROWHEIGHTDELEGATE_H

#include <QItemDelegate>

/// Draws list rows 30 pixels high, so that the product list, with its icons, is easy to hit.
class RowHeightDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    using QItemDelegate::QItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

#endif
