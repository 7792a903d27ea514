#include "areas/areaitemdelegate.h"

#include <QPainter>

#include "areas/abstractareatablemodel.h"
#include "areas/areapreview.h"

QSize AreaItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.isValid()) {
        return index.data(Qt::SizeHintRole).toSize();
    }
    return QStyledItemDelegate::sizeHint(option, index);
}

void AreaItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    if (!index.isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // Areas run down the rows, so the column says which cell this is.
    const bool vertical =
        index.data(AbstractAreaTableModel::OrientationRole).toInt() == Qt::Vertical;
    const int position = vertical ? index.column() : index.row();
    if (position == AbstractAreaTableModel::StateColumn) {
        painter->save();
        painter->fillRect(option.rect, index.data(Qt::BackgroundRole).value<QColor>());
        painter->restore();
    } else if (position == AbstractAreaTableModel::PreviewColumn) {
        painter->save();
        if (option.state & QStyle::State_Selected) {
            painter->fillRect(option.rect, option.palette.highlight());
        }
        AreaPreview* preview =
            variantToAreaPreview(index.data(AbstractAreaTableModel::LocalPreviewRole));
        if (preview) {
            painter->setRenderHint(QPainter::Antialiasing, true);
            painter->drawImage(option.rect, preview->image(option.rect.size()));
        }
        painter->restore();
    } else {
        QStyledItemDelegate::paint(painter, option, index);
    }
}
