#ifndef BOUNDEDUNCOMPRESS_H
#define BOUNDEDUNCOMPRESS_H

#include <QByteArray>

/// The most that one packed layer of a configuration or profile file may unpack to.
constexpr int kMaxUnpackedSize = 16 * 1024 * 1024;

/// Unpacks Qt's length-plus-zlib framing (what qCompress writes and qUncompress reads), but
/// gives an empty result and a warning for anything that would unpack to more than `limit`
/// bytes, whatever its length field claims, and for damaged or truncated data.
QByteArray uncompressBounded(const QByteArray& packed, int limit = kMaxUnpackedSize);

#endif
