#ifndef TABLECELLDELEGATE_H
#define TABLECELLDELEGATE_H

#include <QStyledItemDelegate>

#include "plot/numberglyphs.h"

/// Paints the data table's cells: numbers straight from the font's glyphs (`NumberGlyphs`),
/// with the cell's background, colour and alignment as the model gives them. Every shown cell
/// is painted again with each scan, and laying each number out as text was the larger part of
/// the table's cost. Whatever a number does not cover (other texts, a number too wide for its
/// cell, which the standard painting elides) is painted the standard way.
class TableCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit TableCellDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    mutable NumberGlyphs m_glyphs;
    /// The resolution the glyphs were taken for: a font compares equal at any.
    mutable int m_dpi = 0;
};

#endif
