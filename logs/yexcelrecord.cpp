#include "logs/yexcelrecord.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace YExcel {

Record::Record(quint16 code, quint32 dataSize)
    : m_code(code)
    , m_dataSize(dataSize)
    , m_recordSize(dataSize + 4)
{}

Record::~Record() = default;

void Record::buildData(DataWriter&) {}

bool Record::takeData(DataReader&)
{
    return true;
}

quint32 Record::dataSize()
{
    return m_dataSize;
}

quint32 Record::recordSize()
{
    const quint32 size = dataSize();
    m_recordSize = size + 4 * static_cast<quint32>(pieceStarts(size).size());
    return m_recordSize;
}

std::vector<quint32> Record::pieceStarts(quint32 size) const
{
    // Recorded offsets are kept as they are; any piece still longer than a record may carry
    // (none that this code builds) is cut further, so every length fits its 16-bit field.
    std::vector<quint32> bounds{0};
    for (quint32 offset : m_continuationOffsets) {
        if (offset > bounds.back() && offset <= size) {
            bounds.push_back(offset);
        }
    }
    bounds.push_back(size);
    std::vector<quint32> starts;
    for (size_t i = 0; i + 1 < bounds.size(); ++i) {
        const quint32 length = bounds[i + 1] - bounds[i];
        const bool recorded = !m_continuationOffsets.empty();
        const quint32 limit = recorded ? 0xFFFF : kMaxPieceSize;
        starts.push_back(bounds[i]);
        for (quint32 cut = bounds[i] + limit; cut < bounds[i] + length; cut += limit) {
            starts.push_back(cut);
        }
    }
    if (starts.empty()) {
        starts.push_back(0);
    }
    return starts;
}

quint32 Record::writeTo(char* buffer)
{
    const quint32 size = dataSize();
    std::vector<char> built;
    built.reserve(size);
    DataWriter writer(built);
    buildData(writer);
    built.resize(size);
    m_data.swap(built);

    const std::vector<quint32> starts = pieceStarts(size);
    quint32 written = 0;
    for (size_t i = 0; i < starts.size(); ++i) {
        const quint32 end = i + 1 < starts.size() ? starts[i + 1] : size;
        const quint32 length = end - starts[i];
        qToLittleEndian<quint16>(i == 0 ? m_code : kContinueCode, buffer + written);
        qToLittleEndian<quint16>(static_cast<quint16>(length), buffer + written + 2);
        if (length > 0) {
            std::memcpy(buffer + written + 4, m_data.data() + starts[i], length);
        }
        written += 4 + length;
    }
    m_recordSize = written;
    return written;
}

quint32 Record::readFrom(const char* buffer, quint32 available)
{
    if (available < 4 || qFromLittleEndian<quint16>(buffer) != m_code) {
        return 0;
    }
    std::vector<char> data;
    std::vector<quint32> offsets;
    quint32 position = 0;
    do {
        if (position > 0) {
            offsets.push_back(static_cast<quint32>(data.size()));
        }
        const quint32 length = qFromLittleEndian<quint16>(buffer + position + 2);
        if (available - position - 4 < length) {
            return 0;
        }
        data.insert(data.end(), buffer + position + 4, buffer + position + 4 + length);
        position += 4 + length;
    } while (available - position >= 4 &&
             qFromLittleEndian<quint16>(buffer + position) == kContinueCode);

    m_data.swap(data);
    m_continuationOffsets.swap(offsets);
    m_dataSize = static_cast<quint32>(m_data.size());
    m_recordSize = position;
    DataReader reader(m_data);
    return takeData(reader) && reader.complete() ? position : 0;
}

}  // namespace YExcel
