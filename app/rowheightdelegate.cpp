#include "app/rowheightdelegate.h"

QSize RowHeightDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(1, 30);
}
