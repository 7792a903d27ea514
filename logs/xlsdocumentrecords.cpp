// Turning the cells into records and placing them in the stream.
#include <algorithm>

#include "logs/xlsdocument.h"
#include "logs/xlsrkvalue.h"
#include "logs/yexcelcellblock.h"
#include "logs/yexcelrowblock.h"

namespace {

using CellBlock = YExcel::Worksheet::CellTable::RowBlock::CellBlock;

constexpr quint32 kRowsPerBlock = 32;

bool rkOf(const XlsCell& cell, quint32* rk)
{
    if (cell.type() == XlsCell::Integer) {
        return XlsRkValue::fromInteger(cell.integer(), rk);
    }
    return cell.type() == XlsCell::Double && XlsRkValue::fromDouble(cell.number(), rk);
}

}  // namespace

// One cell record's worth of cells: columns first to last of a row.
struct XlsDocument::CellRun
{
    enum Kind
    {
        Rk,
        MulRk,
        Number,
        LabelSst
    };
    Kind kind = Rk;
    quint32 row = 0;
    quint32 first = 0;
    quint32 last = 0;
};

bool XlsDocument::buildRecords()
{
    m_worksheets.assign(m_sheets.size(), YExcel::Worksheet());
    YExcel::Workbook::SharedStringTable& strings = m_globals.sharedStringTable;
    strings.strings.clear();
    strings.totalCount = 0;
    strings.uniqueCount = 0;
    m_narrowStrings.clear();
    m_wideStrings.clear();
    bool built = true;
    for (size_t i = 0; i < m_sheets.size() && built; ++i) {
        if (i > 0) {
            m_worksheets[i].window2.optionFlags &= ~YExcel::Worksheet::Window2::kSelected;
        }
        built = buildSheetRecords(*m_sheets[i], m_worksheets[i]);
    }
    // Only a build needs the lookups.
    m_narrowStrings.clear();
    m_wideStrings.clear();
    return built;
}

bool XlsDocument::buildSheetRecords(const XlsSheet& sheet, YExcel::Worksheet& worksheet)
{
    const quint32 rows = sheet.rowCount();
    const quint32 columns = sheet.columnCount();
    const quint32 blocks = (rows + kRowsPerBlock - 1) / kRowsPerBlock;
    worksheet.index.lastRowPlusOne = rows;
    worksheet.index.positions.assign(std::max<quint32>(blocks, 1), 0);
    worksheet.dimensions.lastRowPlusOne = rows;
    worksheet.dimensions.lastColumnPlusOne = static_cast<quint16>(columns);
    worksheet.cellTable.rowBlocks.assign(blocks, RowBlock());

    bool anyCell = false;
    quint32 firstColumn = columns;
    std::vector<CellRun> runs;
    for (quint32 k = 0; k < blocks; ++k) {
        runs.clear();
        const quint32 end = std::min(rows, (k + 1) * kRowsPerBlock);
        for (quint32 r = k * kRowsPerBlock; r < end; ++r) {
            const std::vector<XlsCell>& cells = sheet.row(static_cast<int>(r));
            for (quint32 c = 0; c < columns;) {
                if (cells[c].type() == XlsCell::Undefined) {
                    ++c;
                    continue;
                }
                CellRun run = nextRun(cells, c);
                run.row = r;
                runs.push_back(run);
                c = run.last + 1;
            }
        }
        if (runs.empty()) {
            continue;
        }
        // Cell records are large (one of every kind each), so the block takes exactly the
        // room it needs instead of growing.
        RowBlock& block = worksheet.cellTable.rowBlocks[k];
        block.cellBlocks.reserve(runs.size());
        for (const CellRun& run : runs) {
            if (!anyCell) {
                anyCell = true;
                worksheet.index.firstRow = run.row;
                worksheet.dimensions.firstRow = run.row;
            }
            firstColumn = std::min(firstColumn, run.first);
            if (block.rows.empty() || block.rows.back().row != run.row) {
                RowBlock::Row row;
                row.row = static_cast<quint16>(run.row);
                row.firstColumn = 0;
                row.lastColumnPlusOne = static_cast<quint16>(columns);
                block.rows.push_back(row);
                block.dbCell.rowOffsets.push_back(0);
            }
            if (!appendRun(block, sheet.row(static_cast<int>(run.row)), run)) {
                return false;
            }
        }
    }
    worksheet.dimensions.firstColumn = anyCell ? static_cast<quint16>(firstColumn) : 0;
    return true;
}

XlsDocument::CellRun XlsDocument::nextRun(const std::vector<XlsCell>& cells, quint32 column)
{
    CellRun run;
    run.first = column;
    run.last = column;
    const XlsCell& cell = cells[column];
    if (cell.type() == XlsCell::String || cell.type() == XlsCell::WideString) {
        run.kind = CellRun::LabelSst;
        return run;
    }
    quint32 rk = 0;
    if (!rkOf(cell, &rk)) {
        // A run of numbers without an RK form is one NUMBER record per cell.
        run.kind = CellRun::Number;
        return run;
    }
    // Integers run with integers, doubles with doubles, each as far as the RK form reaches.
    while (run.last + 1 < cells.size() && cells[run.last + 1].type() == cell.type() &&
           rkOf(cells[run.last + 1], &rk)) {
        ++run.last;
    }
    run.kind = run.last > run.first ? CellRun::MulRk : CellRun::Rk;
    return run;
}

bool XlsDocument::appendRun(RowBlock& block, const std::vector<XlsCell>& cells, const CellRun& run)
{
    block.cellBlocks.emplace_back();
    CellBlock& record = block.cellBlocks.back();
    const quint16 row = static_cast<quint16>(run.row);
    const quint16 column = static_cast<quint16>(run.first);
    const XlsCell& cell = cells[run.first];
    switch (run.kind) {
        case CellRun::Rk:
            record.selector = CellBlock::kRkCode;
            record.rk.row = row;
            record.rk.column = column;
            rkOf(cell, &record.rk.rkValue);
            break;
        case CellRun::MulRk:
            record.selector = CellBlock::kMulRkCode;
            record.mulRK.row = row;
            record.mulRK.firstColumn = column;
            record.mulRK.lastColumn = static_cast<quint16>(run.last);
            record.mulRK.entries.resize(run.last - run.first + 1);
            for (quint32 c = run.first; c <= run.last; ++c) {
                rkOf(cells[c], &record.mulRK.entries[c - run.first].rkValue);
            }
            break;
        case CellRun::Number:
            record.selector = CellBlock::kNumberCode;
            record.number.row = row;
            record.number.column = column;
            record.number.value = cell.type() == XlsCell::Integer
                                      ? static_cast<double>(cell.integer())
                                      : cell.number();
            break;
        case CellRun::LabelSst:
            record.selector = CellBlock::kLabelSstCode;
            record.labelSST.row = row;
            record.labelSST.column = column;
            if (!stringIndex(cell, &record.labelSST.stringIndex)) {
                block.cellBlocks.pop_back();
                return false;
            }
            break;
    }
    return true;
}

bool XlsDocument::stringIndex(const XlsCell& cell, quint32* index)
{
    YExcel::Workbook::SharedStringTable& strings = m_globals.sharedStringTable;
    YExcel::LargeString text;
    if (cell.type() == XlsCell::WideString) {
        const auto found = m_wideStrings.find(cell.wideString());
        if (found != m_wideStrings.end()) {
            *index = found->second;
        } else if (text.setWide(cell.wideString())) {
            *index = strings.uniqueCount;
            m_wideStrings.emplace(cell.wideString(), *index);
        } else {
            return false;
        }
    } else {
        const auto found = m_narrowStrings.find(cell.string());
        if (found != m_narrowStrings.end()) {
            *index = found->second;
        } else if (text.setNarrow(cell.string())) {
            *index = strings.uniqueCount;
            m_narrowStrings.emplace(cell.string(), *index);
        } else {
            return false;
        }
    }
    if (*index == strings.uniqueCount) {
        strings.strings.push_back(text);
        ++strings.uniqueCount;
    }
    ++strings.totalCount;
    return true;
}

void XlsDocument::layoutOffsets()
{
    quint32 position = m_globals.size();
    for (size_t i = 0; i < m_worksheets.size() && i < m_globals.boundSheets.size(); ++i) {
        m_globals.boundSheets[i].position = position;
        layoutSheet(m_worksheets[i], position);
        position += m_worksheets[i].size();
    }
}

void XlsDocument::layoutSheet(YExcel::Worksheet& worksheet, quint32 position)
{
    quint32 offset = position + worksheet.bof.recordSize() + worksheet.index.recordSize() +
                     worksheet.dimensions.recordSize();
    std::vector<RowBlock>& blocks = worksheet.cellTable.rowBlocks;
    std::vector<quint32> rowCells;
    for (size_t k = 0; k < blocks.size(); ++k) {
        RowBlock& block = blocks[k];
        quint32 rowsSize = 0;
        for (RowBlock::Row& row : block.rows) {
            rowsSize += row.recordSize();
        }
        // The cell records of each ROW record, in the same order.
        rowCells.assign(block.rows.size(), 0);
        quint32 cellsSize = 0;
        size_t u = 0;
        for (CellBlock& cell : block.cellBlocks) {
            while (u + 1 < block.rows.size() && block.rows[u].row != cell.row()) {
                ++u;
            }
            const quint32 size = cell.size();
            rowCells[u] += size;
            cellsSize += size;
        }
        offset += rowsSize + cellsSize;
        if (k < worksheet.index.positions.size()) {
            worksheet.index.positions[k] = offset;
        }
        block.dbCell.firstRowOffset = rowsSize + cellsSize;
        block.dbCell.rowOffsets.assign(block.rows.size(), 0);
        if (!block.rows.empty()) {
            // From the second ROW record to the first cell, then from each row's first cell
            // to the next row's.
            block.dbCell.rowOffsets[0] =
                static_cast<quint16>(rowsSize - block.rows.front().recordSize());
            for (size_t v = 1; v < block.rows.size(); ++v) {
                block.dbCell.rowOffsets[v] = static_cast<quint16>(rowCells[v - 1]);
            }
        }
        offset += block.dbCell.recordSize();
    }
}
