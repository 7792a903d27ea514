#include "plot/tablecelldelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

TableCellDelegate::TableCellDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{}

void TableCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    const QVariant font = index.data(Qt::FontRole);
    // As the standard painting takes it: what the model's font leaves open, the view's fills;
    // its size in pixels is the one of the device painted on.
    const QFont cellFont(
        font.isValid() ? qvariant_cast<QFont>(font).resolve(option.font) : option.font,
        painter->device());
    const int dpi = painter->device()->logicalDpiY();
    if (m_glyphs.font() != cellFont || m_dpi != dpi) {
        m_glyphs = NumberGlyphs(cellFont);
        m_dpi = dpi;
    }
    // The current cell's focus frame and any selection are the standard painting's.
    const bool plain = (option.state & QStyle::State_Enabled) &&
                       !(option.state & (QStyle::State_Selected | QStyle::State_HasFocus)) &&
                       m_glyphs.covers(text);
    if (!plain) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    // The text's room as the standard painting leaves it: the cell without a margin on either
    // side. A text too wide for it, or too high for the cell, the standard painting elides.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
    const QRect room = option.rect.adjusted(margin, 0, -margin, 0);
    if (m_glyphs.width(text) > room.width() ||
        m_glyphs.ascent() + m_glyphs.descent() > room.height()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QVariant alignment = index.data(Qt::TextAlignmentRole);
    const int aligned = QStyle::visualAlignment(
        option.direction,
        alignment.isValid() ? Qt::Alignment(alignment.toInt()) : option.displayAlignment);

    const QVariant background = index.data(Qt::BackgroundRole);
    if (background.canConvert<QBrush>()) {
        painter->fillRect(option.rect, qvariant_cast<QBrush>(background));
    }
    const QVariant foreground = index.data(Qt::ForegroundRole);
    const QPalette::ColorGroup group =
        (option.state & QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
    const QColor colour = foreground.canConvert<QBrush>()
                              ? qvariant_cast<QBrush>(foreground).color()
                              : option.palette.color(group, QPalette::Text);
    const QPen pen = painter->pen();
    painter->setPen(colour);
    m_glyphs.draw(painter, room, aligned, text);
    painter->setPen(pen);
}
