#include "plot/viewlayertabledelegate.h"

#include <QPainter>

#include "areas/abstractareatablemodel.h"
#include "areas/areapreview.h"
#include "plot/viewlayertablemodel.h"

void ViewLayerTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    if (!index.isValid() || index.column() != ViewLayerTableModel::AreaImageColumn) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    painter->save();
    if (option.state & QStyle::State_Selected) {
        painter->fillRect(option.rect, option.palette.highlight());
    }
    auto* preview = index.data(AbstractAreaTableModel::RemotePreviewRole).value<AreaPreview*>();
    if (preview) {
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->drawImage(option.rect, preview->image(option.rect.size()));
    }
    painter->restore();
}
