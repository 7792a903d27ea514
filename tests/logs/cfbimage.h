#ifndef CFBIMAGE_H
#define CFBIMAGE_H

#include <QByteArray>
#include <QString>
#include <QVector>

/// Reads a compound file's bytes back field by field, independently of the writer, so that
/// tests can check where everything landed.
class CfbImage
{
public:
    struct Entry
    {
        QString name;
        int nameLength = 0;
        int type = 0;
        int colour = 0;
        qint32 left = -1;
        qint32 right = -1;
        qint32 child = -1;
        qint32 start = -2;
        quint32 size = 0;
    };

    explicit CfbImage(const QByteArray& bytes);
    static CfbImage fromFile(const QString& fileName);

    qint64 fileSize() const { return m_bytes.size(); }
    /// Sectors after the header.
    qint64 sectorCount() const { return m_bytes.size() / 512 - 1; }
    quint16 u16(qint64 offset) const;
    qint32 i32(qint64 offset) const;
    qint32 header(int offset) const { return i32(offset); }
    qint32 headerDifat(int i) const { return i32(76 + 4 * i); }

    /// Every FAT sector number, from the header and the DIFAT sectors.
    QVector<qint32> fatSectors() const;
    QVector<qint32> fat() const;
    QVector<qint32> miniFat() const;
    QVector<qint32> chain(const QVector<qint32>& table, qint32 start) const;
    QByteArray sector(qint32 n) const { return m_bytes.mid((n + 1) * 512, 512); }
    QVector<Entry> directory() const;
    /// The bytes of a stream entry, from its regular or mini chain.
    QByteArray streamData(const Entry& entry) const;

private:
    QByteArray chainData(const QVector<qint32>& chainSectors, int sectorSize,
                         const QByteArray& container, qint64 size) const;

    QByteArray m_bytes;
};

#endif
