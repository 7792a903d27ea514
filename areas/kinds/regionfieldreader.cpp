#include "areas/kinds/regionfieldreader.h"

#include <QVariant>

#include "sensor/kivparameter.h"
#include "sensor/valuefieldcodec.h"

RegionFieldReader::RegionFieldReader(const QByteArray& text, int position)
    : m_text(text)
    , m_position(position)
{}

qint64 RegionFieldReader::readUnsigned(int width)
{
    return decodeValueField(m_text, KivParameter::UNSIGNED_HEXADECIMAL_TYPE, m_position, width)
        .toLongLong();
}

qint64 RegionFieldReader::readSigned(int width)
{
    // The codec holds a negative field as its two's complement in 64 bits.
    return decodeValueField(m_text, KivParameter::SIGNED_HEXADECIMAL_TYPE, m_position, width)
        .toLongLong();
}
