#include "logs/direntry.h"

#include <QtEndian>
#include <cstring>

DirEntry::DirEntry(const QString& entryName, Type entryType)
    : name(entryName)
    , nameLength(static_cast<quint16>((entryName.size() + 1) * 2))
    , type(entryType)
{}

void DirEntry::writeTo(char* slot) const
{
    std::memset(slot, 0, kSize);
    for (int i = 0; i < name.size() && i < kMaxNameLength; ++i) {
        qToLittleEndian<quint16>(name.at(i).unicode(), slot + 2 * i);
    }
    qToLittleEndian<quint16>(nameLength, slot + 64);
    slot[66] = static_cast<char>(type);
    slot[67] = static_cast<char>(colour);
    qToLittleEndian<qint32>(leftSibling, slot + 68);
    qToLittleEndian<qint32>(rightSibling, slot + 72);
    qToLittleEndian<qint32>(child, slot + 76);
    qToLittleEndian<qint32>(startSector, slot + 116);
    qToLittleEndian<quint32>(size, slot + 120);
}

bool DirEntry::nameLess(const QString& a, const QString& b)
{
    if (a.size() != b.size()) {
        return a.size() < b.size();
    }
    for (int i = 0; i < a.size(); ++i) {
        if (a.at(i).unicode() != b.at(i).unicode()) {
            return a.at(i).unicode() < b.at(i).unicode();
        }
    }
    return false;
}
