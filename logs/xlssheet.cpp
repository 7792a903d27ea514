#include "logs/xlssheet.h"

#include <algorithm>

#include "logs/xlsrkvalue.h"
#include "logs/yexcelcellblock.h"
#include "logs/yexcelrowblock.h"

namespace {

using CellBlock = YExcel::Worksheet::CellTable::RowBlock::CellBlock;

}  // namespace

XlsSheet::XlsSheet(XlsDocument* document, int index)
    : m_document(document)
    , m_index(index)
{}

XlsSheet::XlsSheet(XlsDocument* document, int index, const YExcel::Worksheet& worksheet,
                   const YExcel::Workbook::SharedStringTable& strings)
    : XlsSheet(document, index)
{
    grow(std::min<quint32>(worksheet.dimensions.lastRowPlusOne, kMaxRows),
         std::min<quint32>(worksheet.dimensions.lastColumnPlusOne, kMaxColumns));
    for (const auto& block : worksheet.cellTable.rowBlocks) {
        for (const CellBlock& record : block.cellBlocks) {
            switch (record.selector) {
                case CellBlock::kRkCode:
                    setFromRk(record.rk.row, record.rk.column, record.rk.rkValue);
                    break;
                case CellBlock::kMulRkCode:
                    for (size_t i = 0; i < record.mulRK.entries.size(); ++i) {
                        setFromRk(record.mulRK.row, record.mulRK.firstColumn + static_cast<int>(i),
                                  record.mulRK.entries[i].rkValue);
                    }
                    break;
                case CellBlock::kLabelSstCode: {
                    XlsCell* target = existing(record.labelSST.row, record.labelSST.column);
                    if (target && record.labelSST.stringIndex < strings.strings.size()) {
                        const YExcel::LargeString& text =
                            strings.strings[record.labelSST.stringIndex];
                        if (text.isWide()) {
                            target->setWideString(text.wide());
                        } else {
                            target->setString(text.narrow());
                        }
                    }
                    break;
                }
                case CellBlock::kNumberCode:
                    if (XlsCell* target = existing(record.number.row, record.number.column)) {
                        target->setDouble(record.number.value);
                    }
                    break;
                case CellBlock::kBoolErrCode:
                    if (XlsCell* target = existing(record.boolErr.row, record.boolErr.column)) {
                        if (record.boolErr.isError == 0) {
                            target->setInteger(record.boolErr.value);
                        }
                    }
                    break;
                default:
                    // Blanks and formulas leave their cells undefined.
                    break;
            }
        }
    }
}

void XlsSheet::setFromRk(int row, int column, quint32 rk)
{
    XlsCell* target = existing(row, column);
    if (!target) {
        return;
    }
    if (XlsRkValue::isInteger(rk)) {
        target->setInteger(XlsRkValue::toInteger(rk));
    } else {
        target->setDouble(XlsRkValue::toDouble(rk));
    }
}

XlsCell* XlsSheet::cell(int row, int column)
{
    if (row < 0 || row >= kMaxRows || column < 0 || column >= kMaxColumns) {
        return nullptr;
    }
    grow(std::max(m_rowCount, static_cast<quint32>(row) + 1),
         std::max(m_columnCount, static_cast<quint32>(column) + 1));
    return &m_grid[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

const XlsCell* XlsSheet::cellAt(int row, int column) const
{
    return contains(row, column) ? &m_grid[static_cast<size_t>(row)][static_cast<size_t>(column)]
                                 : nullptr;
}

XlsCell* XlsSheet::existing(int row, int column)
{
    return contains(row, column) ? &m_grid[static_cast<size_t>(row)][static_cast<size_t>(column)]
                                 : nullptr;
}

bool XlsSheet::contains(int row, int column) const
{
    return row >= 0 && column >= 0 && static_cast<quint32>(row) < m_rowCount &&
           static_cast<quint32>(column) < m_columnCount;
}

void XlsSheet::grow(quint32 rows, quint32 columns)
{
    if (columns > m_columnCount) {
        m_columnCount = columns;
        for (std::vector<XlsCell>& cells : m_grid) {
            cells.resize(columns);
        }
    }
    if (rows > m_rowCount) {
        m_rowCount = rows;
        m_grid.resize(rows, std::vector<XlsCell>(m_columnCount));
    }
}
