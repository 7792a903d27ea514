#include "areas/kinds/regionfieldwriter.h"

#include "sensor/kivparameter.h"
#include "sensor/valuefieldcodec.h"

RegionFieldWriter::RegionFieldWriter(char letter)
    : m_text(1, letter)
{}

void RegionFieldWriter::appendUnsigned(qint64 value, int width)
{
    const QVariant v(value);
    m_fits = m_fits && valueFitsField(v, KivParameter::UNSIGNED_HEXADECIMAL_TYPE, width);
    m_text += encodeValueField(v, KivParameter::UNSIGNED_HEXADECIMAL_TYPE, width);
}

void RegionFieldWriter::appendSigned(qint64 value, int width)
{
    const QVariant v(value);
    m_fits = m_fits && valueFitsField(v, KivParameter::SIGNED_HEXADECIMAL_TYPE, width);
    m_text += encodeValueField(v, KivParameter::SIGNED_HEXADECIMAL_TYPE, width);
}

QByteArray RegionFieldWriter::finish(bool* fits) const
{
    if (fits) {
        *fits = m_fits;
    }
    return m_text;
}
