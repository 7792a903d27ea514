#include <algorithm>

#include "logs/yexcelworkbook.h"

namespace YExcel {

namespace {

// A string that would begin with less room than this left in a piece begins the next piece.
constexpr quint32 kMinimumRoom = 12;
// After the repeated option byte a continuation piece holds this many character bytes.
constexpr quint32 kNarrowContinuation = 8223;
constexpr quint32 kWideContinuation = 8222;

}  // namespace

Workbook::SharedStringTable::SharedStringTable()
    : Record(0x00FC, 8)
{}

quint32 Workbook::SharedStringTable::dataSize()
{
    quint32 size = 8;
    quint32 pieceEnd = kMaxPieceSize;
    m_continuationOffsets.clear();
    for (const LargeString& string : strings) {
        const quint32 bytes = string.characterBytes();
        if (size + 3 + bytes <= pieceEnd) {
            size += 3 + bytes;
            continue;
        }
        if (pieceEnd - size < kMinimumRoom) {
            m_continuationOffsets.push_back(size);
            pieceEnd = size + kMaxPieceSize;
            if (size + 3 + bytes <= pieceEnd) {
                size += 3 + bytes;
                continue;
            }
        }
        // Split: only whole characters stay before the piece end.
        quint32 staying = pieceEnd - size - 3;
        if (string.isWide() && staying % 2 != 0) {
            --staying;
        }
        size += 3 + staying;
        quint32 rest = bytes - staying;
        const quint32 capacity = string.isWide() ? kWideContinuation : kNarrowContinuation;
        while (rest > 0) {
            m_continuationOffsets.push_back(size);
            pieceEnd = size + kMaxPieceSize;
            const quint32 piece = std::min(rest, capacity);
            size += 1 + piece;
            rest -= piece;
        }
    }
    m_dataSize = size;
    return size;
}

void Workbook::SharedStringTable::buildData(DataWriter& writer)
{
    writer.u32(totalCount);
    writer.u32(uniqueCount);
    for (const LargeString& string : strings) {
        string.write(writer, m_continuationOffsets);
    }
}

bool Workbook::SharedStringTable::takeData(DataReader& reader)
{
    totalCount = reader.u32();
    uniqueCount = reader.u32();
    strings.clear();
    for (quint32 i = 0; i < uniqueCount; ++i) {
        LargeString string;
        if (!string.read(reader, m_continuationOffsets)) {
            return false;
        }
        strings.push_back(string);
    }
    return true;
}

}  // namespace YExcel
