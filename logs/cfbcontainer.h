#ifndef CFBCONTAINER_H
#define CFBCONTAINER_H

#include <QByteArray>
#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "logs/cfbheader.h"
#include "logs/direntry.h"
#include "logs/dirnode.h"
#include "logs/sectorfile.h"

/// Writes a new compound file (version 3, 512-byte sectors) with storages and streams.
///
/// The whole allocation state lives in memory; after every change the header, the allocation
/// tables and the directory are written back, so the file on disk is complete after each
/// successful call. New sectors always go at the end of the file, and sectors a change no
/// longer needs are cut out of it, so the file never holds free sectors.
///
/// Paths are "\"-separated; a leading "\" starts at the root, otherwise at the current
/// directory.
class CfbContainer
{
public:
    enum Result
    {
        Success = 1,
        /// The path has no name after its last backslash.
        NoName = -1,
        /// A storage on the path does not exist.
        NoStorage = -2,
        /// No stream at the path.
        NoEntry = -4,
        /// The name is longer than 31 UTF-16 units.
        NameTooLong = -5,
        /// The storage already holds an entry of that name.
        NameExists = -6,
        /// The file could not be written or read, or no file is open.
        FileError = -7,
        /// The small streams would need more than one mini allocation sector.
        MiniStreamFull = -8
    };

    CfbContainer();
    ~CfbContainer();

    CfbContainer(const CfbContainer&) = delete;
    CfbContainer& operator=(const CfbContainer&) = delete;

    /// Creates (or replaces) the file with an empty root storage; true when it was written.
    bool create(const QString& fileName);
    int makeStorage(const QString& path);
    int makeStream(const QString& path);
    /// Replaces the whole content of an existing stream.
    int writeStream(const QString& path, const char* data, quint32 size);
    /// Moves the current directory; Success, or NoStorage leaving it where it was.
    int changeDirectory(const QString& path);
    /// The entry at the path, or none.
    const DirEntry* findEntry(const QString& path);
    /// Closes the file and forgets everything.
    void close();
    bool isOpen() const { return m_file.isOpen(); }

private:
    static constexpr qint32 kFree = -1;
    static constexpr qint32 kEndOfChain = -2;
    static constexpr qint32 kFatSector = -3;
    static constexpr qint32 kDifatSector = -4;
    static constexpr int kEntriesPerSector = 128;
    static constexpr int kMiniSectorSize = 64;
    static constexpr quint32 kMiniStreamCutoff = 4096;

    // Paths and the directory tree.
    DirNode* walk(DirNode* from, const QString& path) const;
    DirNode* findNode(const QString& path);
    int makeEntry(const QString& path, DirEntry::Type type);
    DirEntry* root() const { return m_entries.front().get(); }

    // Chains. `start` is the owner's own field (an entry's, the root's or the header's), so
    // that the renumbering a release does while the chain is written reaches it.
    std::vector<qint32> collectChain(const std::vector<qint32>& table, qint32 start) const;
    void writeRegularChain(const char* data, quint32 size, qint32& start);
    void writeMiniChain(const char* data, quint32 size, qint32& start);
    QByteArray readRegularChain(qint32 start, quint32 size);
    int miniSectorsInUse() const;

    // Allocation.
    qint32 allocateSector();
    qint32 allocateMiniSector();
    void growFat();
    qint32 fatSectorAt(int i) const;
    int difatSectorsNeeded() const;

    // Releasing: the sectors come sorted ascending, and every stored sector number above
    // them moves down.
    void releaseSectors(std::vector<qint32> sectors);
    void cutOutSectors(const std::vector<qint32>& sectors);
    void releaseMiniSectors(const std::vector<qint32>& sectors);

    // Writing the bookkeeping back.
    void writeHeader();
    void saveTables();
    void saveDirectory();
    void writeTableSector(const std::vector<qint32>& table, int first, qint32 sector);
    int commit();

    SectorFile m_file;
    CfbHeader m_header;
    std::vector<qint32> m_fat;
    std::vector<qint32> m_miniFat;
    /// FAT sectors past the header's 109 slots, in FAT order.
    std::vector<qint32> m_extraFatSectors;
    /// The chain of DIFAT sectors that list the extra FAT sectors.
    std::vector<qint32> m_difatSectors;
    std::vector<std::unique_ptr<DirEntry>> m_entries;
    std::unique_ptr<DirNode> m_rootNode;
    DirNode* m_currentDirectory = nullptr;
    std::array<char, SectorFile::kBlockSize> m_block{};
    /// Every FAT entry below this one is in use, so allocation need not look there.
    size_t m_fatSearchStart = 0;
};

#endif
