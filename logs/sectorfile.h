#ifndef SECTORFILE_H
#define SECTORFILE_H

#include <QFile>
#include <QString>
#include <vector>

/// The file under a compound file, addressed in whole 512-byte blocks.
///
/// Every block is handed to the operating system before the next one is written, so that a
/// file cut short by a crash holds every block written before it. An error is sticky: once a
/// block could not be written or read, hasError() stays true until the file is created again.
class SectorFile
{
public:
    static constexpr int kBlockSize = 512;

    SectorFile() = default;
    ~SectorFile();

    SectorFile(const SectorFile&) = delete;
    SectorFile& operator=(const SectorFile&) = delete;

    /// Creates the file, or truncates an existing one, and opens it for reading and writing.
    bool create(const QString& fileName);
    void close();
    bool isOpen() const { return m_file.isOpen(); }

    /// Writes one block; writing at or past the end grows the file to hold it.
    bool writeBlock(qint64 block, const char* data);
    /// Reads one block below the block count.
    bool readBlock(qint64 block, char* data);
    /// Cuts the given blocks (ascending, no repeats) out of the file; later blocks move down.
    bool removeBlocks(const std::vector<qint64>& blocks);

    qint64 size() const { return m_size; }
    qint64 blockCount() const { return m_blockCount; }
    bool hasError() const { return m_error; }

private:
    bool fail();

    QFile m_file;
    QString m_fileName;
    QIODevice::OpenMode m_openMode = QIODevice::NotOpen;
    int m_blockSize = kBlockSize;
    qint64 m_size = 0;
    qint64 m_blockCount = 0;
    bool m_error = false;
};

#endif
