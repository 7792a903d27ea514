#include "areas/kinds/regionfieldwriter.h"

#include "sensor/valuefieldcodec.h"

namespace {

// The codec's value types used by region strings.
constexpr int kUnsignedHexadecimal = 2;
constexpr int kSignedHexadecimal = 4;

}  // namespace

RegionFieldWriter::RegionFieldWriter(char letter)
    : m_text(1, letter)
{}

void RegionFieldWriter::appendUnsigned(qint64 value, int width)
{
    const QVariant v(value);
    m_fits = m_fits && valueFitsField(v, kUnsignedHexadecimal, width);
    m_text += encodeValueField(v, kUnsignedHexadecimal, width);
}

void RegionFieldWriter::appendSigned(qint64 value, int width)
{
    const QVariant v(value);
    m_fits = m_fits && valueFitsField(v, kSignedHexadecimal, width);
    m_text += encodeValueField(v, kSignedHexadecimal, width);
}

QByteArray RegionFieldWriter::finish(bool* fits) const
{
    if (fits) {
        *fits = m_fits;
    }
    return m_text;
}
