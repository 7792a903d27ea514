#include "logs/yexcelshortstring.h"

namespace YExcel {

bool ShortString::setNarrow(const QByteArray& text)
{
    if (text.size() > kMaxLength) {
        return false;
    }
    m_narrow = text;
    m_wideText.clear();
    m_wide = false;
    return true;
}

bool ShortString::setWide(const QString& text)
{
    if (text.size() > kMaxLength) {
        return false;
    }
    m_wideText = text;
    m_narrow.clear();
    m_wide = true;
    return true;
}

void ShortString::write(DataWriter& writer) const
{
    writer.u8(static_cast<quint8>(length()));
    writer.u8(m_wide ? 1 : 0);
    if (m_wide) {
        for (QChar c : m_wideText) {
            writer.u16(c.unicode());
        }
    } else {
        writer.bytes(m_narrow);
    }
}

bool ShortString::read(DataReader& reader)
{
    const quint8 count = reader.u8();
    const quint8 options = reader.u8();
    if (options & 0x01) {
        const QByteArray raw = reader.bytes(2u * count);
        QString text;
        for (int i = 0; i + 1 < raw.size(); i += 2) {
            text.append(QChar(static_cast<quint8>(raw[i]) | static_cast<quint8>(raw[i + 1]) << 8));
        }
        setWide(text);
    } else {
        setNarrow(reader.bytes(count));
    }
    return !reader.failed();
}

bool ShortString::operator==(const ShortString& other) const
{
    return m_wide == other.m_wide && m_narrow == other.m_narrow && m_wideText == other.m_wideText;
}

}  // namespace YExcel
