#ifndef CFBHEADER_H
#define CFBHEADER_H

#include <QtGlobal>
#include <array>

/// The header block of a compound file (version 3, 512-byte sectors).
struct CfbHeader
{
    static constexpr int kHeaderDifatEntries = 109;

    /// Sets the values a new file starts with: one FAT sector (sector 0), the directory at
    /// sector 1, no mini FAT and no DIFAT sectors.
    void setDefaults();
    /// Writes the 512-byte header block.
    void writeTo(char* block) const;

    std::array<quint8, 16> clsid{};
    // 0x3B rather than the usual 0x3E: files written so far carry it and readers accept it.
    quint16 minorVersion = 0x003B;
    quint16 majorVersion = 3;
    quint16 byteOrder = 0xFFFE;
    quint16 sectorShift = 9;
    quint16 miniSectorShift = 6;
    quint32 directorySectorCount = 0;
    quint32 fatSectorCount = 1;
    qint32 firstDirectorySector = 1;
    quint32 transactionSignature = 0;
    quint32 miniStreamCutoff = 4096;
    qint32 firstMiniFatSector = -2;
    quint32 miniFatSectorCount = 0;
    qint32 firstDifatSector = -2;
    quint32 difatSectorCount = 0;
    /// Entry i is the sector number of FAT sector i, or -1.
    std::array<qint32, kHeaderDifatEntries> difat{};

    int sectorSize = 512;
    int miniSectorSize = 64;
};

#endif
