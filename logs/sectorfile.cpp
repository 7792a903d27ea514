#include "logs/sectorfile.h"

SectorFile::~SectorFile()
{
    close();
}

bool SectorFile::create(const QString& fileName)
{
    close();
    m_fileName = fileName;
    m_error = false;
    m_file.setFileName(fileName);
    m_openMode = QIODevice::ReadWrite;
    if (!m_file.open(m_openMode | QIODevice::Truncate)) {
        m_openMode = QIODevice::NotOpen;
        return fail();
    }
    m_size = m_file.size();
    m_blockCount = (m_size + m_blockSize - 1) / m_blockSize;
    return true;
}

void SectorFile::close()
{
    if (m_file.isOpen()) {
        m_file.close();
    }
    m_openMode = QIODevice::NotOpen;
    m_size = 0;
    m_blockCount = 0;
    m_blockSize = kBlockSize;
}

bool SectorFile::writeBlock(qint64 block, const char* data)
{
    if (!(m_openMode & QIODevice::WriteOnly) || block < 0) {
        return fail();
    }
    // The flush hands each block to the operating system before the next one is written; a
    // short write (a full disk, a file-size limit) shows up there at the latest.
    if (!m_file.seek(block * m_blockSize) || m_file.write(data, m_blockSize) != m_blockSize ||
        !m_file.flush()) {
        return fail();
    }
    if (block >= m_blockCount) {
        m_blockCount = block + 1;
        m_size = m_blockCount * m_blockSize;
    }
    return true;
}

bool SectorFile::readBlock(qint64 block, char* data)
{
    if (!(m_openMode & QIODevice::ReadOnly) || block < 0 || block >= m_blockCount) {
        return fail();
    }
    if (!m_file.seek(block * m_blockSize) || m_file.read(data, m_blockSize) != m_blockSize) {
        return fail();
    }
    return true;
}

bool SectorFile::removeBlocks(const std::vector<qint64>& blocks)
{
    if (blocks.empty()) {
        return true;
    }
    char buffer[kBlockSize];
    qint64 target = blocks.front();
    size_t next = 0;
    for (qint64 block = blocks.front(); block < m_blockCount; ++block) {
        if (next < blocks.size() && blocks[next] == block) {
            ++next;
            continue;
        }
        if (!readBlock(block, buffer) || !writeBlock(target, buffer)) {
            return false;
        }
        ++target;
    }
    if (!m_file.resize(target * m_blockSize)) {
        return fail();
    }
    m_blockCount = target;
    m_size = target * m_blockSize;
    return true;
}

bool SectorFile::fail()
{
    m_error = true;
    return false;
}
