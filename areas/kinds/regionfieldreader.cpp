#include "areas/kinds/regionfieldreader.h"

#include <QVariant>

#include "sensor/valuefieldcodec.h"

namespace {

constexpr int kUnsignedHexadecimal = 2;
constexpr int kSignedHexadecimal = 4;

}  // namespace

RegionFieldReader::RegionFieldReader(const QByteArray& text, int position)
    : m_text(text)
    , m_position(position)
{}

qint64 RegionFieldReader::readUnsigned(int width)
{
    return decodeValueField(m_text, kUnsignedHexadecimal, m_position, width).toLongLong();
}

qint64 RegionFieldReader::readSigned(int width)
{
    // The codec holds a negative field as its two's complement in 64 bits.
    return decodeValueField(m_text, kSignedHexadecimal, m_position, width).toLongLong();
}
