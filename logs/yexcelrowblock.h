#ifndef YEXCELROWBLOCK_H
#define YEXCELROWBLOCK_H

#include <vector>

#include "logs/yexcelworksheet.h"

namespace YExcel {

/// Up to 32 rows: their ROW records, their cell records in row-major order (yexcelcellblock.h
/// defines a cell) and the DBCELL that indexes them.
class Worksheet::CellTable::RowBlock
{
public:
    class Row : public Record
    {
    public:
        Row();
        quint16 row = 0;
        quint16 firstColumn = 0;
        quint16 lastColumnPlusOne = 0;
        quint16 height = 0x00FF;
        quint16 reserved = 0;
        quint16 unused = 0;
        quint32 flags = 0;

    protected:
        void buildData(DataWriter& writer) override;
        bool takeData(DataReader& reader) override;
    };

    class DBCell : public Record
    {
    public:
        DBCell();
        quint32 dataSize() override;
        /// The distance back from this record to the block's first ROW record.
        quint32 firstRowOffset = 0;
        /// Per ROW record, the distance between the starts of consecutive rows' cells.
        std::vector<quint16> rowOffsets;

    protected:
        void buildData(DataWriter& writer) override;
        bool takeData(DataReader& reader) override;
    };

    class CellBlock;

    RowBlock();
    ~RowBlock();
    RowBlock(const RowBlock& other);
    RowBlock& operator=(const RowBlock& other);

    quint32 size();
    /// Writes the block at buffer + offset; returns the bytes written.
    quint32 writeTo(char* buffer, quint32 offset = 0);

    std::vector<Row> rows;
    std::vector<CellBlock> cellBlocks;
    DBCell dbCell;
};

}  // namespace YExcel

#endif
