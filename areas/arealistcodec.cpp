#include "areas/arealistcodec.h"

#include <QtEndian>

namespace {

// QDataStream writes this count for a null string.
constexpr quint32 kNullString = 0xFFFFFFFFu;

}  // namespace

namespace AreaListCodec {

QByteArray encodeEntries(const QStringList& entries)
{
    QByteArray data;
    for (const QString& entry : entries) {
        uchar count[4];
        if (entry.isNull()) {
            qToBigEndian<quint32>(kNullString, count);
            data.append(reinterpret_cast<const char*>(count), 4);
            continue;
        }
        qToBigEndian<quint32>(static_cast<quint32>(entry.size()) * 2, count);
        data.append(reinterpret_cast<const char*>(count), 4);
        for (const QChar character : entry) {
            uchar unit[2];
            qToBigEndian<quint16>(character.unicode(), unit);
            data.append(reinterpret_cast<const char*>(unit), 2);
        }
    }
    return data;
}

bool decodeEntries(const QByteArray& data, QStringList* entries)
{
    entries->clear();
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
    const qint64 size = data.size();
    qint64 position = 0;
    while (position < size) {
        if (size - position < 4) {
            return false;
        }
        const quint32 count = qFromBigEndian<quint32>(bytes + position);
        position += 4;
        if (count == kNullString) {
            entries->append(QString());
            continue;
        }
        // The count comes from outside: check it against what is there before using it.
        if (count % 2 != 0 || count > static_cast<quint64>(size - position)) {
            return false;
        }
        if (count == 0) {
            // Empty, not null: the two are written differently.
            entries->append(QStringLiteral(""));
            continue;
        }
        QString entry(static_cast<int>(count / 2), Qt::Uninitialized);
        QChar* units = entry.data();
        for (quint32 i = 0; i < count / 2; ++i) {
            units[i] = QChar(qFromBigEndian<quint16>(bytes + position + 2 * i));
        }
        position += count;
        entries->append(entry);
    }
    return true;
}

QStringList splitParts(const QString& text, const QString& separator)
{
    return text.split(separator, Qt::SkipEmptyParts);
}

}  // namespace AreaListCodec
