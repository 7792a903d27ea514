// The workbook-globals records other than the shared string table.
#include "logs/yexcelworkbook.h"

namespace YExcel {

Workbook::Window1::Window1()
    : Record(0x003D, 18)
{}

void Workbook::Window1::buildData(DataWriter& writer)
{
    writer.u16(horizontalPosition);
    writer.u16(verticalPosition);
    writer.u16(width);
    writer.u16(height);
    writer.u16(optionFlags);
    writer.u16(activeSheet);
    writer.u16(firstVisibleTab);
    writer.u16(selectedSheetCount);
    writer.u16(tabBarRatio);
}

bool Workbook::Window1::takeData(DataReader& reader)
{
    horizontalPosition = reader.u16();
    verticalPosition = reader.u16();
    width = reader.u16();
    height = reader.u16();
    optionFlags = reader.u16();
    activeSheet = reader.u16();
    firstVisibleTab = reader.u16();
    selectedSheetCount = reader.u16();
    tabBarRatio = reader.u16();
    return true;
}

Workbook::Font::Font()
    : Record(0x0031)
{
    name.setWide(QStringLiteral("Arial"));
    m_dataSize = dataSize();
    m_recordSize = m_dataSize + 4;
}

quint32 Workbook::Font::dataSize()
{
    m_dataSize = 14 + name.size();
    return m_dataSize;
}

void Workbook::Font::buildData(DataWriter& writer)
{
    writer.u16(height);
    writer.u16(optionFlags);
    writer.u16(colourIndex);
    writer.u16(weight);
    writer.u16(escapement);
    writer.u8(underline);
    writer.u8(family);
    writer.u8(characterSet);
    writer.u8(reserved);
    name.write(writer);
}

bool Workbook::Font::takeData(DataReader& reader)
{
    height = reader.u16();
    optionFlags = reader.u16();
    colourIndex = reader.u16();
    weight = reader.u16();
    escapement = reader.u16();
    underline = reader.u8();
    family = reader.u8();
    characterSet = reader.u8();
    reserved = reader.u8();
    return name.read(reader);
}

Workbook::XF::XF()
    : Record(0x00E0, 20)
{}

void Workbook::XF::buildData(DataWriter& writer)
{
    writer.u16(fontIndex);
    writer.u16(formatIndex);
    writer.u16(typeAndProtection);
    writer.u8(alignment);
    writer.u8(rotation);
    writer.u8(indent);
    writer.u8(usedAttributes);
    writer.u32(borderStyles);
    writer.u32(borderColours);
    writer.u16(fillColours);
}

bool Workbook::XF::takeData(DataReader& reader)
{
    fontIndex = reader.u16();
    formatIndex = reader.u16();
    typeAndProtection = reader.u16();
    alignment = reader.u8();
    rotation = reader.u8();
    indent = reader.u8();
    usedAttributes = reader.u8();
    borderStyles = reader.u32();
    borderColours = reader.u32();
    fillColours = reader.u16();
    return true;
}

Workbook::Style::Style()
    : Record(0x0293, 4)
{}

quint32 Workbook::Style::dataSize()
{
    m_dataSize = isBuiltIn() ? 4 : 2 + name.size();
    return m_dataSize;
}

void Workbook::Style::buildData(DataWriter& writer)
{
    writer.u16(xfIndex);
    if (isBuiltIn()) {
        writer.u8(styleNumber);
        writer.u8(outlineLevel);
    } else {
        name.write(writer);
    }
}

bool Workbook::Style::takeData(DataReader& reader)
{
    xfIndex = reader.u16();
    if (isBuiltIn()) {
        styleNumber = reader.u8();
        outlineLevel = reader.u8();
        return true;
    }
    return name.read(reader);
}

Workbook::BoundSheet::BoundSheet()
    : Record(0x0085)
{
    name.setNarrow(QByteArrayLiteral("Sheet1"));
    m_dataSize = dataSize();
    m_recordSize = m_dataSize + 4;
}

quint32 Workbook::BoundSheet::dataSize()
{
    m_dataSize = 6 + name.size();
    return m_dataSize;
}

void Workbook::BoundSheet::buildData(DataWriter& writer)
{
    writer.u32(position);
    writer.u8(visibility);
    writer.u8(sheetType);
    name.write(writer);
}

bool Workbook::BoundSheet::takeData(DataReader& reader)
{
    position = reader.u32();
    visibility = reader.u8();
    sheetType = reader.u8();
    return name.read(reader);
}

Workbook::ExtSST::ExtSST()
    : Record(0x00FF, 2)
{}

quint32 Workbook::ExtSST::dataSize()
{
    m_dataSize = 2 + 8 * static_cast<quint32>(buckets.size());
    return m_dataSize;
}

void Workbook::ExtSST::buildData(DataWriter& writer)
{
    writer.u16(stringsPerBucket);
    for (const Bucket& bucket : buckets) {
        writer.u32(bucket.position);
        writer.u16(bucket.offset);
        writer.u16(bucket.reserved);
    }
}

bool Workbook::ExtSST::takeData(DataReader& reader)
{
    stringsPerBucket = reader.u16();
    if (reader.remaining() % 8 != 0) {
        return false;
    }
    buckets.assign(reader.remaining() / 8, Bucket());
    for (Bucket& bucket : buckets) {
        bucket.position = reader.u32();
        bucket.offset = reader.u16();
        bucket.reserved = reader.u16();
    }
    return true;
}

}  // namespace YExcel
