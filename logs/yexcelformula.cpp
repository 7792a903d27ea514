// The formula family: a formula cell and the records that may follow it.
#include "logs/yexcelcellblock.h"

namespace YExcel {

using Formula = Worksheet::CellTable::RowBlock::CellBlock::Formula;

Formula::Formula()
    : Record(0x0006, 18)
{}

quint32 Formula::dataSize()
{
    m_dataSize = 18 + static_cast<quint32>(formula.size());
    return m_dataSize;
}

void Formula::buildData(DataWriter& writer)
{
    writer.u16(row);
    writer.u16(column);
    writer.u16(xfIndex);
    writer.bytes(reinterpret_cast<const char*>(result.data()), result.size());
    writer.u16(optionFlags);
    writer.u16(unsettled);
    writer.bytes(formula);
}

bool Formula::takeData(DataReader& reader)
{
    row = reader.u16();
    column = reader.u16();
    xfIndex = reader.u16();
    for (quint8& byte : result) {
        byte = reader.u8();
    }
    optionFlags = reader.u16();
    unsettled = reader.u16();
    formula = reader.bytes(reader.failed() ? 0 : reader.remaining());
    return true;
}

Formula::Array::Array()
    : Record(0x0221, 12)
{}

quint32 Formula::Array::dataSize()
{
    m_dataSize = 12 + static_cast<quint32>(formula.size());
    return m_dataSize;
}

void Formula::Array::buildData(DataWriter& writer)
{
    writer.u16(firstRow);
    writer.u16(lastRow);
    writer.u8(firstColumn);
    writer.u8(lastColumn);
    writer.u16(optionFlags);
    writer.u32(reserved);
    writer.bytes(formula);
}

bool Formula::Array::takeData(DataReader& reader)
{
    firstRow = reader.u16();
    lastRow = reader.u16();
    firstColumn = reader.u8();
    lastColumn = reader.u8();
    optionFlags = reader.u16();
    reserved = reader.u32();
    formula = reader.bytes(reader.failed() ? 0 : reader.remaining());
    return true;
}

Formula::ShrFmla::ShrFmla()
    : ShrFmla(0x00BC)
{}

Formula::ShrFmla::ShrFmla(quint16 code)
    : Record(code, 8)
{}

quint32 Formula::ShrFmla::dataSize()
{
    m_dataSize = 8 + static_cast<quint32>(formula.size());
    return m_dataSize;
}

void Formula::ShrFmla::buildData(DataWriter& writer)
{
    writer.u16(firstRow);
    writer.u16(lastRow);
    writer.u8(firstColumn);
    writer.u8(lastColumn);
    writer.u16(reserved);
    writer.bytes(formula);
}

bool Formula::ShrFmla::takeData(DataReader& reader)
{
    firstRow = reader.u16();
    lastRow = reader.u16();
    firstColumn = reader.u8();
    lastColumn = reader.u8();
    reserved = reader.u16();
    formula = reader.bytes(reader.failed() ? 0 : reader.remaining());
    return true;
}

Formula::ShrFmla1::ShrFmla1()
    : ShrFmla(0x04BC)
{}

Formula::Table::Table()
    : Record(0x0036, 16)
{}

void Formula::Table::buildData(DataWriter& writer)
{
    writer.u16(firstRow);
    writer.u16(lastRow);
    writer.u8(firstColumn);
    writer.u8(lastColumn);
    writer.u16(optionFlags);
    for (quint16 reference : references) {
        writer.u16(reference);
    }
}

bool Formula::Table::takeData(DataReader& reader)
{
    firstRow = reader.u16();
    lastRow = reader.u16();
    firstColumn = reader.u8();
    lastColumn = reader.u8();
    optionFlags = reader.u16();
    for (quint16& reference : references) {
        reference = reader.u16();
    }
    return true;
}

Formula::String::String()
    : Record(0x0207, 0)
{}

quint32 Formula::String::dataSize()
{
    m_dataSize = static_cast<quint32>(text.size());
    return m_dataSize;
}

void Formula::String::buildData(DataWriter& writer)
{
    writer.bytes(text);
}

bool Formula::String::takeData(DataReader& reader)
{
    text = reader.bytes(reader.remaining());
    return true;
}

}  // namespace YExcel
