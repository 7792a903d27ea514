#include "logs/yexcellargestring.h"

#include <algorithm>

namespace YExcel {

namespace {

// The first continuation offset at or after a position, or none.
const quint32* nextOffset(const std::vector<quint32>& offsets, quint32 position)
{
    const auto it = std::lower_bound(offsets.begin(), offsets.end(), position);
    return it == offsets.end() ? nullptr : &*it;
}

}  // namespace

bool LargeString::setNarrow(const QByteArray& text)
{
    if (text.size() > kMaxLength) {
        return false;
    }
    m_narrow = text;
    m_wideText.clear();
    m_wide = false;
    return true;
}

bool LargeString::setWide(const QString& text)
{
    if (text.size() > kMaxLength) {
        return false;
    }
    m_wideText = text;
    m_narrow.clear();
    m_wide = true;
    return true;
}

void LargeString::write(DataWriter& writer, const std::vector<quint32>& continuationOffsets) const
{
    writer.u16(static_cast<quint16>(length()));
    writer.u8(optionByte());
    QByteArray characters;
    if (m_wide) {
        characters.reserve(m_wideText.size() * 2);
        for (QChar c : m_wideText) {
            characters.append(static_cast<char>(c.unicode() & 0xFF));
            characters.append(static_cast<char>(c.unicode() >> 8));
        }
    } else {
        characters = m_narrow;
    }
    quint32 done = 0;
    const quint32 total = static_cast<quint32>(characters.size());
    while (done < total) {
        const quint32* offset = nextOffset(continuationOffsets, writer.position());
        quint32 piece = total - done;
        if (offset && *offset - writer.position() < piece) {
            piece = *offset - writer.position();
        }
        writer.bytes(characters.constData() + done, piece);
        done += piece;
        if (done < total) {
            writer.u8(optionByte());
        }
    }
}

bool LargeString::read(DataReader& reader, const std::vector<quint32>& continuationOffsets)
{
    const quint16 count = reader.u16();
    const quint8 options = reader.u8();
    const quint32 runs = (options & 0x08) ? reader.u16() : 0;
    const quint32 extension = (options & 0x04) ? reader.u32() : 0;
    const bool wide = options & 0x01;
    const quint32 total = wide ? 2u * count : count;

    QByteArray characters;
    while (static_cast<quint32>(characters.size()) < total && !reader.failed()) {
        const quint32* offset = nextOffset(continuationOffsets, reader.position());
        if (offset && *offset == reader.position()) {
            reader.skip(1);
            continue;
        }
        quint32 piece = total - static_cast<quint32>(characters.size());
        if (offset && *offset - reader.position() < piece) {
            piece = *offset - reader.position();
        }
        characters.append(reader.bytes(piece));
    }
    reader.skip(4 * runs);
    reader.skip(extension);
    if (reader.failed()) {
        return false;
    }
    if (wide) {
        QString text;
        text.reserve(count);
        for (int i = 0; i + 1 < characters.size(); i += 2) {
            text.append(QChar(static_cast<quint8>(characters[i]) |
                              static_cast<quint8>(characters[i + 1]) << 8));
        }
        return setWide(text);
    }
    return setNarrow(characters);
}

bool LargeString::operator==(const LargeString& other) const
{
    return m_wide == other.m_wide && m_narrow == other.m_narrow && m_wideText == other.m_wideText;
}

}  // namespace YExcel
