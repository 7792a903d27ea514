// The cell records other than the formula family.
#include "logs/yexcelcellblock.h"

namespace YExcel {

using CellBlock = Worksheet::CellTable::RowBlock::CellBlock;

CellBlock::Blank::Blank()
    : Record(0x0201, 6)
{}

void CellBlock::Blank::buildData(DataWriter& writer)
{
    writer.u16(row);
    writer.u16(column);
    writer.u16(xfIndex);
}

bool CellBlock::Blank::takeData(DataReader& reader)
{
    row = reader.u16();
    column = reader.u16();
    xfIndex = reader.u16();
    return true;
}

CellBlock::BoolErr::BoolErr()
    : Record(0x0205, 8)
{}

void CellBlock::BoolErr::buildData(DataWriter& writer)
{
    writer.u16(row);
    writer.u16(column);
    writer.u16(xfIndex);
    writer.u8(value);
    writer.u8(isError);
}

bool CellBlock::BoolErr::takeData(DataReader& reader)
{
    row = reader.u16();
    column = reader.u16();
    xfIndex = reader.u16();
    value = reader.u8();
    isError = reader.u8();
    return true;
}

CellBlock::LabelSST::LabelSST()
    : Record(0x00FD, 10)
{}

void CellBlock::LabelSST::buildData(DataWriter& writer)
{
    writer.u16(row);
    writer.u16(column);
    writer.u16(xfIndex);
    writer.u32(stringIndex);
}

bool CellBlock::LabelSST::takeData(DataReader& reader)
{
    row = reader.u16();
    column = reader.u16();
    xfIndex = reader.u16();
    stringIndex = reader.u32();
    return true;
}

CellBlock::MulBlank::MulBlank()
    : Record(0x00BE, 6)
{}

quint32 CellBlock::MulBlank::dataSize()
{
    m_dataSize = 6 + 2 * static_cast<quint32>(xfIndexes.size());
    return m_dataSize;
}

void CellBlock::MulBlank::buildData(DataWriter& writer)
{
    writer.u16(row);
    writer.u16(firstColumn);
    for (quint16 xf : xfIndexes) {
        writer.u16(xf);
    }
    writer.u16(lastColumn);
}

bool CellBlock::MulBlank::takeData(DataReader& reader)
{
    row = reader.u16();
    firstColumn = reader.u16();
    if (reader.failed() || reader.remaining() < 2 || reader.remaining() % 2 != 0) {
        return false;
    }
    xfIndexes.assign((reader.remaining() - 2) / 2, 0);
    for (quint16& xf : xfIndexes) {
        xf = reader.u16();
    }
    lastColumn = reader.u16();
    return true;
}

CellBlock::MulRK::MulRK()
    : Record(0x00BD, 6)
{}

quint32 CellBlock::MulRK::dataSize()
{
    m_dataSize = 6 + 6 * static_cast<quint32>(entries.size());
    return m_dataSize;
}

void CellBlock::MulRK::buildData(DataWriter& writer)
{
    writer.u16(row);
    writer.u16(firstColumn);
    for (const Entry& entry : entries) {
        writer.u16(entry.xfIndex);
        writer.u32(entry.rkValue);
    }
    writer.u16(lastColumn);
}

bool CellBlock::MulRK::takeData(DataReader& reader)
{
    row = reader.u16();
    firstColumn = reader.u16();
    if (reader.failed() || reader.remaining() < 2 || (reader.remaining() - 2) % 6 != 0) {
        return false;
    }
    entries.assign((reader.remaining() - 2) / 6, Entry());
    for (Entry& entry : entries) {
        entry.xfIndex = reader.u16();
        entry.rkValue = reader.u32();
    }
    lastColumn = reader.u16();
    return true;
}

CellBlock::Number::Number()
    : Record(0x0203, 14)
{}

void CellBlock::Number::buildData(DataWriter& writer)
{
    writer.u16(row);
    writer.u16(column);
    writer.u16(xfIndex);
    writer.f64(value);
}

bool CellBlock::Number::takeData(DataReader& reader)
{
    row = reader.u16();
    column = reader.u16();
    xfIndex = reader.u16();
    value = reader.f64();
    return true;
}

CellBlock::RK::RK()
    : Record(0x027E, 10)
{}

void CellBlock::RK::buildData(DataWriter& writer)
{
    writer.u16(row);
    writer.u16(column);
    writer.u16(xfIndex);
    writer.u32(rkValue);
}

bool CellBlock::RK::takeData(DataReader& reader)
{
    row = reader.u16();
    column = reader.u16();
    xfIndex = reader.u16();
    rkValue = reader.u32();
    return true;
}

}  // namespace YExcel
