#include "cfbimage.h"

#include <QFile>
#include <QtEndian>

CfbImage::CfbImage(const QByteArray& bytes)
    : m_bytes(bytes)
{}

CfbImage CfbImage::fromFile(const QString& fileName)
{
    QFile file(fileName);
    file.open(QIODevice::ReadOnly);
    return CfbImage(file.readAll());
}

quint16 CfbImage::u16(qint64 offset) const
{
    if (offset < 0 || offset + 2 > m_bytes.size()) {
        return 0;
    }
    return qFromLittleEndian<quint16>(m_bytes.constData() + offset);
}

qint32 CfbImage::i32(qint64 offset) const
{
    if (offset < 0 || offset + 4 > m_bytes.size()) {
        return 0;
    }
    return qFromLittleEndian<qint32>(m_bytes.constData() + offset);
}

QVector<qint32> CfbImage::fatSectors() const
{
    QVector<qint32> sectors;
    const int count = header(44);
    for (int i = 0; i < 109 && sectors.size() < count; ++i) {
        sectors.append(headerDifat(i));
    }
    qint32 difat = header(68);
    for (int guard = 0; difat >= 0 && sectors.size() < count && guard < 1000; ++guard) {
        const qint64 base = (difat + 1) * 512;
        for (int k = 0; k < 127 && sectors.size() < count; ++k) {
            sectors.append(i32(base + 4 * k));
        }
        difat = i32(base + 4 * 127);
    }
    return sectors;
}

QVector<qint32> CfbImage::fat() const
{
    QVector<qint32> table;
    for (qint32 sector : fatSectors()) {
        for (int k = 0; k < 128; ++k) {
            table.append(i32((sector + 1) * 512 + 4 * k));
        }
    }
    return table;
}

QVector<qint32> CfbImage::miniFat() const
{
    QVector<qint32> table;
    const QVector<qint32> sectors = chain(fat(), header(60));
    for (qint32 sector : sectors) {
        for (int k = 0; k < 128; ++k) {
            table.append(i32((sector + 1) * 512 + 4 * k));
        }
    }
    return table;
}

QVector<qint32> CfbImage::chain(const QVector<qint32>& table, qint32 start) const
{
    QVector<qint32> sectors;
    for (qint32 s = start; s >= 0 && s < table.size() && sectors.size() <= table.size();
         s = table[s]) {
        sectors.append(s);
    }
    return sectors;
}

QVector<CfbImage::Entry> CfbImage::directory() const
{
    QVector<Entry> entries;
    for (qint32 sector : chain(fat(), header(48))) {
        for (int j = 0; j < 4; ++j) {
            const qint64 base = (sector + 1) * 512 + 128 * j;
            Entry entry;
            entry.nameLength = u16(base + 64);
            entry.type = static_cast<quint8>(m_bytes.at(base + 66));
            if (entry.type == 0) {
                continue;
            }
            for (int i = 0; i < entry.nameLength / 2 - 1; ++i) {
                entry.name.append(QChar(u16(base + 2 * i)));
            }
            entry.colour = static_cast<quint8>(m_bytes.at(base + 67));
            entry.left = i32(base + 68);
            entry.right = i32(base + 72);
            entry.child = i32(base + 76);
            entry.start = i32(base + 116);
            entry.size = static_cast<quint32>(i32(base + 120));
            entries.append(entry);
        }
    }
    return entries;
}

QByteArray CfbImage::chainData(const QVector<qint32>& chainSectors, int sectorSize,
                               const QByteArray& container, qint64 size) const
{
    QByteArray data;
    for (qint32 s : chainSectors) {
        data.append(container.mid(static_cast<qint64>(s) * sectorSize, sectorSize));
    }
    return data.left(size);
}

QByteArray CfbImage::streamData(const Entry& entry) const
{
    const QVector<qint32> table = fat();
    if (entry.size >= 4096) {
        return chainData(chain(table, entry.start), 512, m_bytes.mid(512), entry.size);
    }
    const Entry root = directory().value(0);
    const QByteArray miniStream =
        chainData(chain(table, root.start), 512, m_bytes.mid(512), root.size);
    return chainData(chain(miniFat(), entry.start), 64, miniStream, entry.size);
}
