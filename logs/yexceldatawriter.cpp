#include "logs/yexceldatawriter.h"

#include <QtEndian>
#include <cstring>

namespace YExcel {

void DataWriter::u8(quint8 value)
{
    m_data.push_back(static_cast<char>(value));
}

void DataWriter::u16(quint16 value)
{
    char buffer[2];
    qToLittleEndian(value, buffer);
    bytes(buffer, sizeof(buffer));
}

void DataWriter::u32(quint32 value)
{
    char buffer[4];
    qToLittleEndian(value, buffer);
    bytes(buffer, sizeof(buffer));
}

void DataWriter::f64(double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof(bits));
    char buffer[8];
    qToLittleEndian(bits, buffer);
    bytes(buffer, sizeof(buffer));
}

void DataWriter::bytes(const char* data, size_t size)
{
    m_data.insert(m_data.end(), data, data + size);
}

}  // namespace YExcel
