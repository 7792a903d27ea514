#ifndef AREALISTCODEC_H
#define AREALISTCODEC_H

#include <QByteArray>
#include <QString>
#include <QStringList>

/// The entries of dragged areas: each a string as QDataStream writes it (a big-endian byte
/// count, then UTF-16 big-endian), one after the other with nothing around them.
namespace AreaListCodec {

QByteArray encodeEntries(const QStringList& entries);
/// The entries of `data`; false when an entry is cut short or its byte count is odd, in which
/// case `entries` holds what was read before it.
bool decodeEntries(const QByteArray& data, QStringList* entries);
/// The non-empty parts of `text` between separators.
QStringList splitParts(const QString& text, const QString& separator);

}  // namespace AreaListCodec

#endif
