#include "logs/cfbheader.h"

#include <QtEndian>
#include <cstring>

void CfbHeader::setDefaults()
{
    *this = CfbHeader();
    difat.fill(-1);
    difat[0] = 0;
}

void CfbHeader::writeTo(char* block) const
{
    static const quint8 kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::memset(block, 0, 512);
    std::memcpy(block, kSignature, sizeof(kSignature));
    std::memcpy(block + 8, clsid.data(), clsid.size());
    qToLittleEndian<quint16>(minorVersion, block + 24);
    qToLittleEndian<quint16>(majorVersion, block + 26);
    qToLittleEndian<quint16>(byteOrder, block + 28);
    qToLittleEndian<quint16>(sectorShift, block + 30);
    qToLittleEndian<quint16>(miniSectorShift, block + 32);
    qToLittleEndian<quint32>(directorySectorCount, block + 40);
    qToLittleEndian<quint32>(fatSectorCount, block + 44);
    qToLittleEndian<qint32>(firstDirectorySector, block + 48);
    qToLittleEndian<quint32>(transactionSignature, block + 52);
    qToLittleEndian<quint32>(miniStreamCutoff, block + 56);
    qToLittleEndian<qint32>(firstMiniFatSector, block + 60);
    qToLittleEndian<quint32>(miniFatSectorCount, block + 64);
    qToLittleEndian<qint32>(firstDifatSector, block + 68);
    qToLittleEndian<quint32>(difatSectorCount, block + 72);
    for (int i = 0; i < kHeaderDifatEntries; ++i) {
        qToLittleEndian<qint32>(difat[i], block + 76 + 4 * i);
    }
}
