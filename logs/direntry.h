#ifndef DIRENTRY_H
#define DIRENTRY_H

#include <QString>

/// One 128-byte directory entry of a compound file.
struct DirEntry
{
    static constexpr int kSize = 128;
    static constexpr int kMaxNameLength = 31;

    enum Type : quint8
    {
        StorageType = 1,
        StreamType = 2,
        RootType = 5
    };

    DirEntry() = default;
    DirEntry(const QString& entryName, Type entryType);

    void writeTo(char* slot) const;

    /// The directory's own order: shorter names first, then by UTF-16 units as unsigned
    /// numbers, without case folding.
    static bool nameLess(const QString& a, const QString& b);

    QString name;
    quint16 nameLength = 0;
    Type type = StreamType;
    quint8 colour = 1;
    qint32 leftSibling = -1;
    qint32 rightSibling = -1;
    qint32 child = -1;
    qint32 startSector = -2;
    quint32 size = 0;
};

#endif
