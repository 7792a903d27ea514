// Sector chains, allocation and release of a compound file.
#include <QtEndian>
#include <algorithm>
#include <cstring>

#include "logs/cfbcontainer.h"

namespace {

constexpr int kSectorSize = SectorFile::kBlockSize;

bool containsSector(const std::vector<qint32>& sorted, qint32 sector)
{
    return std::binary_search(sorted.begin(), sorted.end(), sector);
}

// The number a sector keeps once the sorted released ones are gone; special values stay.
qint32 renumbered(const std::vector<qint32>& sorted, qint32 sector)
{
    if (sector < 0) {
        return sector;
    }
    const auto below = std::lower_bound(sorted.begin(), sorted.end(), sector) - sorted.begin();
    return sector - static_cast<qint32>(below);
}

// Cuts the released entries out of an allocation table: links to a released sector go on to
// its first kept successor, the rest move down, and free entries refill the table's end.
void cutOutEntries(std::vector<qint32>& table, const std::vector<qint32>& sorted)
{
    const size_t length = table.size();
    std::vector<qint32> kept;
    kept.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        if (containsSector(sorted, static_cast<qint32>(i))) {
            continue;
        }
        qint32 next = table[i];
        for (size_t guard = 0; next >= 0 && containsSector(sorted, next) && guard < length;
             ++guard) {
            next = static_cast<size_t>(next) < length ? table[next] : -2;
        }
        kept.push_back(renumbered(sorted, next));
    }
    kept.resize(length, -1);
    table.swap(kept);
}

bool endsInFreeSector(const std::vector<qint32>& table, int entriesPerSector)
{
    if (static_cast<int>(table.size()) < entriesPerSector) {
        return false;
    }
    return std::all_of(table.end() - entriesPerSector, table.end(),
                       [](qint32 value) { return value == -1; });
}

}  // namespace

std::vector<qint32> CfbContainer::collectChain(const std::vector<qint32>& table, qint32 start) const
{
    std::vector<qint32> chain;
    for (qint32 sector = start;
         sector >= 0 && static_cast<size_t>(sector) < table.size() && chain.size() < table.size();
         sector = table[sector]) {
        chain.push_back(sector);
    }
    return chain;
}

void CfbContainer::writeRegularChain(const char* data, quint32 size, qint32& start)
{
    if (size == 0 && start == kEndOfChain) {
        return;
    }
    std::vector<qint32> chain = collectChain(m_fat, start);
    const size_t needed = (static_cast<size_t>(size) + kSectorSize - 1) / kSectorSize;
    if (chain.size() > needed) {
        std::vector<qint32> surplus(chain.begin() + needed, chain.end());
        if (needed == 0) {
            start = kEndOfChain;
        } else {
            m_fat[chain[needed - 1]] = kEndOfChain;
        }
        std::sort(surplus.begin(), surplus.end());
        // Releasing renumbers the sectors above the released ones, the start included.
        releaseSectors(surplus);
        chain = collectChain(m_fat, start);
    }
    for (size_t i = 0; i < needed; ++i) {
        qint32 sector;
        if (i < chain.size()) {
            sector = chain[i];
        } else {
            sector = allocateSector();
            if (i == 0) {
                start = sector;
            } else {
                m_fat[chain[i - 1]] = sector;
            }
            chain.push_back(sector);
        }
        const size_t offset = i * kSectorSize;
        const size_t piece = std::min<size_t>(kSectorSize, size - offset);
        std::memcpy(m_block.data(), data + offset, piece);
        std::memset(m_block.data() + piece, 0, kSectorSize - piece);
        m_file.writeBlock(sector + 1, m_block.data());
    }
}

QByteArray CfbContainer::readRegularChain(qint32 start, quint32 size)
{
    QByteArray bytes(static_cast<int>(size), '\0');
    const std::vector<qint32> chain = collectChain(m_fat, start);
    for (size_t i = 0; i < chain.size() && i * kSectorSize < size; ++i) {
        if (!m_file.readBlock(chain[i] + 1, m_block.data())) {
            break;
        }
        const size_t piece = std::min<size_t>(kSectorSize, size - i * kSectorSize);
        std::memcpy(bytes.data() + i * kSectorSize, m_block.data(), piece);
    }
    return bytes;
}

void CfbContainer::writeMiniChain(const char* data, quint32 size, qint32& start)
{
    DirEntry* rootEntry = root();
    if (size > 0 && rootEntry->startSector == kEndOfChain) {
        const qint32 sector = allocateSector();
        m_block.fill(0);
        m_file.writeBlock(sector + 1, m_block.data());
        rootEntry->startSector = sector;
        rootEntry->size = kSectorSize;
    }
    if (size == 0 && start == kEndOfChain) {
        return;
    }
    std::vector<qint32> chain = collectChain(m_miniFat, start);
    const size_t needed = (static_cast<size_t>(size) + kMiniSectorSize - 1) / kMiniSectorSize;
    if (chain.size() > needed) {
        std::vector<qint32> surplus(chain.begin() + needed, chain.end());
        if (needed == 0) {
            start = kEndOfChain;
        } else {
            m_miniFat[chain[needed - 1]] = kEndOfChain;
        }
        std::sort(surplus.begin(), surplus.end());
        releaseMiniSectors(surplus);
        chain = collectChain(m_miniFat, start);
    }

    QByteArray miniStream = readRegularChain(rootEntry->startSector, rootEntry->size);
    while (chain.size() < needed) {
        const qint32 sector = allocateMiniSector();
        if (chain.empty()) {
            start = sector;
        } else {
            m_miniFat[chain.back()] = sector;
        }
        chain.push_back(sector);
    }
    const int streamSize = miniSectorsInUse() * kMiniSectorSize;
    miniStream.resize(streamSize);
    for (size_t i = 0; i < chain.size(); ++i) {
        const size_t offset = i * kMiniSectorSize;
        const size_t piece = std::min<size_t>(kMiniSectorSize, size - offset);
        char* target = miniStream.data() + chain[i] * kMiniSectorSize;
        std::memcpy(target, data + offset, piece);
        std::memset(target + piece, 0, kMiniSectorSize - piece);
    }
    rootEntry->size = static_cast<quint32>(streamSize);
    writeRegularChain(miniStream.constData(), rootEntry->size, rootEntry->startSector);
}

int CfbContainer::miniSectorsInUse() const
{
    return static_cast<int>(
        std::count_if(m_miniFat.begin(), m_miniFat.end(), [](qint32 v) { return v != kFree; }));
}

qint32 CfbContainer::allocateSector()
{
    for (;;) {
        for (size_t i = m_fatSearchStart; i < m_fat.size(); ++i) {
            if (m_fat[i] == kFree) {
                m_fat[i] = kEndOfChain;
                m_fatSearchStart = i + 1;
                return static_cast<qint32>(i);
            }
        }
        m_fatSearchStart = m_fat.size();
        growFat();
    }
}

qint32 CfbContainer::allocateMiniSector()
{
    auto free = std::find(m_miniFat.begin(), m_miniFat.end(), kFree);
    if (free == m_miniFat.end()) {
        // writeStream has made sure beforehand that one mini FAT sector is enough.
        Q_ASSERT(m_miniFat.empty());
        const qint32 sector = allocateSector();
        m_header.firstMiniFatSector = sector;
        m_header.miniFatSectorCount = 1;
        m_miniFat.assign(kEntriesPerSector, kFree);
        writeTableSector(m_miniFat, 0, sector);
        free = m_miniFat.begin();
    }
    *free = kEndOfChain;
    return static_cast<qint32>(free - m_miniFat.begin());
}

void CfbContainer::growFat()
{
    // Every sector in the file is in use, so the first one the FAT does not describe yet is
    // the end of the file.
    const qint32 sector = static_cast<qint32>(m_fat.size());
    m_fat.resize(m_fat.size() + kEntriesPerSector, kFree);
    m_fat[sector] = kFatSector;
    const int index = static_cast<int>(m_header.fatSectorCount);
    if (index < CfbHeader::kHeaderDifatEntries) {
        m_header.difat[index] = sector;
    } else {
        m_extraFatSectors.push_back(sector);
    }
    ++m_header.fatSectorCount;
    m_fatSearchStart = sector + 1;

    if (static_cast<int>(m_difatSectors.size()) < difatSectorsNeeded()) {
        const qint32 difat = sector + 1;
        m_fat[difat] = kDifatSector;
        m_difatSectors.push_back(difat);
        m_header.difatSectorCount = static_cast<quint32>(m_difatSectors.size());
        m_header.firstDifatSector = m_difatSectors.front();
        m_fatSearchStart = difat + 1;
    }
    // The new table sectors take their places in the file at once, so that the file never
    // has a gap below a sector written later; saving the tables fills in their contents.
    writeTableSector(m_fat, index * kEntriesPerSector, sector);
    if (m_fat[sector + 1] == kDifatSector) {
        m_block.fill(0);
        m_file.writeBlock(sector + 2, m_block.data());
    }
}

qint32 CfbContainer::fatSectorAt(int i) const
{
    return i < CfbHeader::kHeaderDifatEntries
               ? m_header.difat[i]
               : m_extraFatSectors[i - CfbHeader::kHeaderDifatEntries];
}

int CfbContainer::difatSectorsNeeded() const
{
    const int beyond = static_cast<int>(m_header.fatSectorCount) - CfbHeader::kHeaderDifatEntries;
    const int perSector = kEntriesPerSector - 1;
    return beyond > 0 ? (beyond + perSector - 1) / perSector : 0;
}

void CfbContainer::releaseSectors(std::vector<qint32> sectors)
{
    while (!sectors.empty()) {
        cutOutSectors(sectors);
        sectors.clear();
        if (endsInFreeSector(m_fat, kEntriesPerSector)) {
            const int index = static_cast<int>(m_header.fatSectorCount) - 1;
            sectors.push_back(fatSectorAt(index));
            if (index < CfbHeader::kHeaderDifatEntries) {
                m_header.difat[index] = kFree;
            } else {
                m_extraFatSectors.pop_back();
            }
            --m_header.fatSectorCount;
            m_fat.resize(m_fat.size() - kEntriesPerSector);
        } else if (static_cast<int>(m_difatSectors.size()) > difatSectorsNeeded()) {
            sectors.push_back(m_difatSectors.back());
            m_difatSectors.pop_back();
            m_header.difatSectorCount = static_cast<quint32>(m_difatSectors.size());
            m_header.firstDifatSector =
                m_difatSectors.empty() ? kEndOfChain : m_difatSectors.front();
        }
    }
}

void CfbContainer::cutOutSectors(const std::vector<qint32>& sectors)
{
    std::vector<qint64> blocks;
    blocks.reserve(sectors.size());
    for (qint32 sector : sectors) {
        blocks.push_back(static_cast<qint64>(sector) + 1);
    }
    m_file.removeBlocks(blocks);

    cutOutEntries(m_fat, sectors);
    auto renumber = [&sectors](qint32& sector) { sector = renumbered(sectors, sector); };
    for (int i = 0; i < CfbHeader::kHeaderDifatEntries; ++i) {
        renumber(m_header.difat[i]);
    }
    std::for_each(m_extraFatSectors.begin(), m_extraFatSectors.end(), renumber);
    std::for_each(m_difatSectors.begin(), m_difatSectors.end(), renumber);
    renumber(m_header.firstDifatSector);
    renumber(m_header.firstMiniFatSector);
    renumber(m_header.firstDirectorySector);
    renumber(root()->startSector);
    for (const auto& entry : m_entries) {
        if (entry->type == DirEntry::StreamType && entry->size >= kMiniStreamCutoff) {
            renumber(entry->startSector);
        }
    }
    m_fatSearchStart = 0;
}

void CfbContainer::releaseMiniSectors(const std::vector<qint32>& sectors)
{
    if (sectors.empty()) {
        return;
    }
    DirEntry* rootEntry = root();
    const QByteArray miniStream = readRegularChain(rootEntry->startSector, rootEntry->size);
    QByteArray rebuilt;
    const int count = static_cast<int>(miniStream.size() / kMiniSectorSize);
    for (int i = 0; i < count; ++i) {
        if (!containsSector(sectors, i)) {
            rebuilt.append(miniStream.constData() + i * kMiniSectorSize, kMiniSectorSize);
        }
    }
    rootEntry->size = static_cast<quint32>(rebuilt.size());
    writeRegularChain(rebuilt.constData(), rootEntry->size, rootEntry->startSector);

    cutOutEntries(m_miniFat, sectors);
    for (const auto& entry : m_entries) {
        if (entry->type == DirEntry::StreamType && entry->size < kMiniStreamCutoff) {
            entry->startSector = renumbered(sectors, entry->startSector);
        }
    }
    if (endsInFreeSector(m_miniFat, kEntriesPerSector)) {
        const qint32 sector =
            m_header.firstMiniFatSector + static_cast<qint32>(m_header.miniFatSectorCount) - 1;
        --m_header.miniFatSectorCount;
        m_miniFat.resize(m_miniFat.size() - kEntriesPerSector);
        if (m_header.miniFatSectorCount == 0) {
            m_header.firstMiniFatSector = kEndOfChain;
        }
        releaseSectors({sector});
    }
}

void CfbContainer::writeHeader()
{
    m_header.writeTo(m_block.data());
    m_file.writeBlock(0, m_block.data());
}

void CfbContainer::writeTableSector(const std::vector<qint32>& table, int first, qint32 sector)
{
    for (int k = 0; k < kEntriesPerSector; ++k) {
        const size_t i = static_cast<size_t>(first + k);
        qToLittleEndian<qint32>(i < table.size() ? table[i] : kFree, m_block.data() + 4 * k);
    }
    m_file.writeBlock(sector + 1, m_block.data());
}

void CfbContainer::saveTables()
{
    for (int i = 0; i < static_cast<int>(m_header.fatSectorCount); ++i) {
        writeTableSector(m_fat, i * kEntriesPerSector, fatSectorAt(i));
    }
    for (int i = 0; i < static_cast<int>(m_header.miniFatSectorCount); ++i) {
        writeTableSector(m_miniFat, i * kEntriesPerSector, m_header.firstMiniFatSector + i);
    }
    // A DIFAT sector lists 127 further FAT sectors; its last slot links the next DIFAT sector.
    const int perSector = kEntriesPerSector - 1;
    for (size_t d = 0; d < m_difatSectors.size(); ++d) {
        for (int k = 0; k < perSector; ++k) {
            const size_t i = d * perSector + k;
            const qint32 value = i < m_extraFatSectors.size() ? m_extraFatSectors[i] : kFree;
            qToLittleEndian<qint32>(value, m_block.data() + 4 * k);
        }
        const qint32 next = d + 1 < m_difatSectors.size() ? m_difatSectors[d + 1] : kEndOfChain;
        qToLittleEndian<qint32>(next, m_block.data() + 4 * perSector);
        m_file.writeBlock(m_difatSectors[d] + 1, m_block.data());
    }
}

void CfbContainer::saveDirectory()
{
    const size_t entriesPerSector = kSectorSize / DirEntry::kSize;
    const size_t sectors = (m_entries.size() + entriesPerSector - 1) / entriesPerSector;
    std::vector<char> directory(sectors * kSectorSize, 0);
    for (size_t j = 0; j < m_entries.size(); ++j) {
        m_entries[j]->writeTo(directory.data() + j * DirEntry::kSize);
    }
    writeRegularChain(directory.data(), static_cast<quint32>(directory.size()),
                      m_header.firstDirectorySector);
}
