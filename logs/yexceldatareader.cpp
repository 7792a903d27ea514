#include "logs/yexceldatareader.h"

#include <QtEndian>
#include <cstring>

namespace YExcel {

const char* DataReader::take(quint32 size)
{
    if (m_failed || size > remaining()) {
        m_failed = true;
        return nullptr;
    }
    const char* at = m_data.data() + m_position;
    m_position += size;
    return at;
}

quint8 DataReader::u8()
{
    const char* at = take(1);
    return at ? static_cast<quint8>(*at) : 0;
}

quint16 DataReader::u16()
{
    const char* at = take(2);
    return at ? qFromLittleEndian<quint16>(at) : 0;
}

quint32 DataReader::u32()
{
    const char* at = take(4);
    return at ? qFromLittleEndian<quint32>(at) : 0;
}

double DataReader::f64()
{
    const char* at = take(8);
    const quint64 bits = at ? qFromLittleEndian<quint64>(at) : 0;
    double value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

QByteArray DataReader::bytes(quint32 size)
{
    const char* at = take(size);
    return at ? QByteArray(at, static_cast<int>(size)) : QByteArray();
}

void DataReader::skip(quint32 size)
{
    take(size);
}

}  // namespace YExcel
