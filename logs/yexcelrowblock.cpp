#include "logs/yexcelrowblock.h"

#include "logs/yexcelcellblock.h"

namespace YExcel {

using RowBlock = Worksheet::CellTable::RowBlock;

RowBlock::Row::Row()
    : Record(0x0208, 16)
{}

void RowBlock::Row::buildData(DataWriter& writer)
{
    writer.u16(row);
    writer.u16(firstColumn);
    writer.u16(lastColumnPlusOne);
    writer.u16(height);
    writer.u16(reserved);
    writer.u16(unused);
    writer.u32(flags);
}

bool RowBlock::Row::takeData(DataReader& reader)
{
    row = reader.u16();
    firstColumn = reader.u16();
    lastColumnPlusOne = reader.u16();
    height = reader.u16();
    reserved = reader.u16();
    unused = reader.u16();
    flags = reader.u32();
    return true;
}

RowBlock::DBCell::DBCell()
    : Record(0x00D7, 4)
{}

quint32 RowBlock::DBCell::dataSize()
{
    m_dataSize = 4 + 2 * static_cast<quint32>(rowOffsets.size());
    return m_dataSize;
}

void RowBlock::DBCell::buildData(DataWriter& writer)
{
    writer.u32(firstRowOffset);
    for (quint16 offset : rowOffsets) {
        writer.u16(offset);
    }
}

bool RowBlock::DBCell::takeData(DataReader& reader)
{
    firstRowOffset = reader.u32();
    if (reader.failed() || reader.remaining() % 2 != 0) {
        return false;
    }
    rowOffsets.assign(reader.remaining() / 2, 0);
    for (quint16& offset : rowOffsets) {
        offset = reader.u16();
    }
    return true;
}

RowBlock::RowBlock() = default;
RowBlock::~RowBlock() = default;
RowBlock::RowBlock(const RowBlock& other) = default;
RowBlock& RowBlock::operator=(const RowBlock& other) = default;

quint32 RowBlock::size()
{
    quint32 size = dbCell.recordSize();
    for (Row& row : rows) {
        size += row.recordSize();
    }
    for (CellBlock& cell : cellBlocks) {
        size += cell.size();
    }
    return size;
}

quint32 RowBlock::writeTo(char* buffer, quint32 offset)
{
    char* at = buffer + offset;
    quint32 written = 0;
    for (Row& row : rows) {
        written += row.writeTo(at + written);
    }
    for (CellBlock& cell : cellBlocks) {
        written += cell.writeTo(at + written);
    }
    written += dbCell.writeTo(at + written);
    return written;
}

}  // namespace YExcel
