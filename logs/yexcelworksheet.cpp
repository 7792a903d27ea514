#include "logs/yexcelworksheet.h"

#include "logs/yexcelcellblock.h"
#include "logs/yexcelrowblock.h"

namespace YExcel {

Worksheet::Dimensions::Dimensions()
    : Record(0x0200, 14)
{}

void Worksheet::Dimensions::buildData(DataWriter& writer)
{
    writer.u32(firstRow);
    writer.u32(lastRowPlusOne);
    writer.u16(firstColumn);
    writer.u16(lastColumnPlusOne);
    writer.u16(reserved);
}

bool Worksheet::Dimensions::takeData(DataReader& reader)
{
    firstRow = reader.u32();
    lastRowPlusOne = reader.u32();
    firstColumn = reader.u16();
    lastColumnPlusOne = reader.u16();
    reserved = reader.u16();
    return true;
}

Worksheet::Index::Index()
    : Record(0x020B, 20)
    , positions(1, 0)
{}

quint32 Worksheet::Index::dataSize()
{
    m_dataSize = 16 + 4 * static_cast<quint32>(positions.size());
    return m_dataSize;
}

void Worksheet::Index::buildData(DataWriter& writer)
{
    writer.u32(reserved1);
    writer.u32(firstRow);
    writer.u32(lastRowPlusOne);
    writer.u32(reserved2);
    for (quint32 position : positions) {
        writer.u32(position);
    }
}

bool Worksheet::Index::takeData(DataReader& reader)
{
    reserved1 = reader.u32();
    firstRow = reader.u32();
    lastRowPlusOne = reader.u32();
    reserved2 = reader.u32();
    // The count comes from the data size, as it is written: one position per block of
    // 32 rows from row 0, which a count from the first row would miss.
    if (reader.failed() || reader.remaining() % 4 != 0) {
        return false;
    }
    positions.assign(reader.remaining() / 4, 0);
    for (quint32& position : positions) {
        position = reader.u32();
    }
    return true;
}

Worksheet::Window2::Window2()
    : Record(0x023E, 18)
{}

void Worksheet::Window2::buildData(DataWriter& writer)
{
    writer.u16(optionFlags);
    writer.u16(topRow);
    writer.u16(leftColumn);
    writer.u16(gridLineColour);
    writer.u16(reserved1);
    writer.u16(pageBreakZoom);
    writer.u16(normalZoom);
    writer.u32(reserved2);
}

bool Worksheet::Window2::takeData(DataReader& reader)
{
    optionFlags = reader.u16();
    topRow = reader.u16();
    leftColumn = reader.u16();
    gridLineColour = reader.u16();
    reserved1 = reader.u16();
    pageBreakZoom = reader.u16();
    normalZoom = reader.u16();
    reserved2 = reader.u32();
    return true;
}

Worksheet::CellTable::CellTable() = default;
Worksheet::CellTable::~CellTable() = default;
Worksheet::CellTable::CellTable(const CellTable& other) = default;
Worksheet::CellTable& Worksheet::CellTable::operator=(const CellTable& other) = default;

quint32 Worksheet::CellTable::size()
{
    quint32 size = 0;
    for (RowBlock& block : rowBlocks) {
        size += block.size();
    }
    return size;
}

quint32 Worksheet::CellTable::writeTo(char* buffer, quint32 offset)
{
    quint32 written = 0;
    for (RowBlock& block : rowBlocks) {
        written += block.writeTo(buffer, offset + written);
    }
    return written;
}

Worksheet::Worksheet()
{
    bof.version = 0x0600;
    bof.streamType = 0x0010;
    bof.build = 6560;
    bof.year = 1997;
    bof.historyFlags = 0x0000C0C9;
    bof.lowestVersion = 0x00000306;
}

quint32 Worksheet::size()
{
    return bof.recordSize() + index.recordSize() + dimensions.recordSize() + cellTable.size() +
           window2.recordSize() + eof.recordSize();
}

quint32 Worksheet::writeTo(char* buffer, quint32 offset)
{
    char* at = buffer + offset;
    quint32 written = bof.writeTo(at);
    written += index.writeTo(at + written);
    written += dimensions.writeTo(at + written);
    written += cellTable.writeTo(buffer, offset + written);
    written += window2.writeTo(at + written);
    written += eof.writeTo(at + written);
    return written;
}

}  // namespace YExcel
